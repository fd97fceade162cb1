#include "zonen/Tarifstand.h"

#include <gtest/gtest.h>

#include <string>

namespace zarn {
namespace {

TEST(Tarifstand, TitelAusDerErstenZeile) {
    struct Fall {
        const char* datei;
        const char* titel;
    };
    const Fall faelle[] = {
        {"2003-06-04 12:30\r\n", "Zarn V5.4a - Tarifstand 04.06.2003 12:30"},
        {"2003-06-04 12:30", "Zarn V5.4a - Tarifstand 04.06.2003 12:30"},
        {"2003-06-04\r\n", "Zarn V5.4a - Tarifstand 04.06.2003"},
        // Longer than 9 characters gives the date, longer than 15 the time.
        {"2003-06-04 12:3\r\n", "Zarn V5.4a - Tarifstand 04.06.2003"},
        {"2003-06-0\r\n", ""},
        {"", ""},
        {"\r\n2003-06-04 12:30\r\n", ""},
        // Only the first line counts, whatever follows.
        {"2005-05-02 00:00\r\n2003-06-04 12:30\r\n", "Zarn V5.4a - Tarifstand 02.05.2005 00:00"},
        {"2005-05-02 00:00\n", "Zarn V5.4a - Tarifstand 02.05.2005 00:00"},
        // The characters are taken as they stand.
        {"abcd-ef-gh ij:kl", "Zarn V5.4a - Tarifstand gh.ef.abcd ij:kl"},
        {"2003-06-04 12:30:59", "Zarn V5.4a - Tarifstand 04.06.2003 12:30"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const std::string text = f.datei;
        const Dateiinhalt inhalt(text.begin(), text.end());
        EXPECT_EQ(Tarifstandtext(&inhalt), f.titel);
    }
}

TEST(Tarifstand, FehlendeDateiGibtLeerenTitel) {
    EXPECT_EQ(Tarifstandtext(nullptr), "");
}

TEST(Tarifstand, Windows1252WirdUtf8) {
    // "ä" (0xE4) where the time would stand.
    const std::string zeile = "2003-06-04 1\xE4:30";
    EXPECT_EQ(TarifstandtextBilden(zeile), "Zarn V5.4a - Tarifstand 04.06.2003 1ä:30");
}

} // namespace
} // namespace zarn
