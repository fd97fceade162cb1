/*
 * Checks the fixed-width call log record in both directions. It covers the short file name of a
 * provider's log, the building of one line in Windows-1252 bytes, reading a line back into a
 * record, and appending lines to a file. Every read case is a line made by LogzeileBauen plus
 * CRLF, so a change to a column width has to be made on both sides. Expected lines are assembled
 * with Satz, so each column is compared at its own width.
 */
#include "protokolle/Logzeile.h"

#include "Programmordner.h"
#include "basis/Zeichensatz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zarn {
namespace {

// The columns of a record side by side, so a case shows which one it means.
std::string Satz(std::string_view datum, std::string_view zeit, std::string_view zone, std::string_view dauer,
                 std::string_view name, std::string_view betrag) {
    // Zone and duration are joined without a blank: the duration is right-aligned in seven
    // characters, so its own padding separates it, as in "Fern      " followed by "   5:00". The
    // first case adds up to 8+1+8+1+10+7+1+20+1+10 = 67 bytes, the length the building test checks
    // against kLogzeilenlaenge.
    return std::string(datum) + " " + std::string(zeit) + " " + std::string(zone) + std::string(dauer) + " " +
           std::string(name) + " " + std::string(betrag);
}

// Blanks, brackets, dots and the other listed characters are removed from the whole entry first,
// then the text is cut to eight characters and ".GEB" is added. For example, "Tele Fon (Spar)"
// becomes "TeleFonSpar" and then "TeleFonS", while "&" is not in the set and stays.
TEST(Logdateikurzname, ZeichenEntferntDannAchtZeichenImCodepage) {
    struct Fall {
        std::string eintrag;
        std::string datei;
    };
    const std::vector<Fall> faelle{
        {"Tele Fon (Spar)", "TeleFonS.GEB"},
        {"01019 Fon.Plus", "01019Fon.GEB"},
        // Every character of the set goes, over the whole text, before the cut.
        {"a+b/c\\d*e?f,g;h.i:j{k}l[m]n(o)p", "abcdefgh.GEB"},
        {"Kurz", "Kurz.GEB"},
        {"", ".GEB"},
        // Eight Windows-1252 characters, not eight UTF-8 bytes.
        {"Müller.Fon.Plus", "MüllerFo.GEB"},
        {"Ärger & Öl", "Ärger&Öl.GEB"},
        // Characters outside the code page become "?" and are removed.
        {"Łódź Tel", "ódTel.GEB"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Logdateikurzname(fall.eintrag), fall.datei) << fall.eintrag;
    }
}

TEST(LogzeileBauen, SpaltenInWindows1252Bytes) {
    struct Fall {
        const char* was;
        int tag, monat, jahr;
        std::string zeit, zone, dauer, name, betrag;
        std::string erwartet; // Windows-1252
    };
    const std::vector<Fall> faelle{
        {"fünf Minuten, Name mit 25 Zeichen", 4, 6, 103, "10:00:00", "Fern", "5:00",
         "Abcdefghijklmnopqrstuvwxy", "0.30 EUR",
         Satz("04.06.03", "10:00:00", "Fern      ", "   5:00", "Abcdefghijklmnopqrst", "  0.30 EUR")},
        {"Umlaute und Eurozeichen zählen ein Byte", 31, 12, 99, "9:05:00", "Türkei 0090", "12:07",
         "Jörg Müller-Lüdenscheidt", "0.50 €",
         Satz("31.12.99", "9:05:00 ", Utf8NachCp1252("Türkei 009"), "  12:07",
              Utf8NachCp1252("Jörg Müller-Lüdensch"), "    0.50 \x80")},
        {"zu lange Texte behalten Anfang oder Ende", 1, 1, 100, "10:00:00x", "bis 200 km", "12345:00", "Oma",
         "123456789.00 DM",
         Satz("01.01.00", "10:00:00", "bis 200 km", "2345:00", "Oma                 ", "6789.00 DM")},
        {"Leerzeichen am Ende des Betrags zählen nicht", 9, 6, 103, "", "", "0:07", "", "1.20 € ",
         Satz("09.06.03", "        ", "          ", "   0:07", std::string(20, ' '), "    1.20 \x80")},
    };
    for (const auto& fall : faelle) {
        const std::string zeile = LogzeileBauen(fall.tag, fall.monat, fall.jahr, fall.zeit, fall.zone,
                                                fall.dauer, fall.name, fall.betrag);
        EXPECT_EQ(zeile.size(), kLogzeilenlaenge) << fall.was;
        EXPECT_EQ(zeile, fall.erwartet) << fall.was;
    }
}

// Two-digit years map back around a pivot: 79 reads as 179 and 80 as 80, so both 2079 and 1980
// survive the round trip. A DM amount is divided by 1.95583, and an amount without a unit is taken
// as a plain number.
TEST(LogzeileLesen, JahrBetragUndSpaltenZurueck) {
    struct Fall {
        const char* was;
        int jahrGeschrieben;
        std::string betrag;
        int jahrGelesen;
        double euro;
    };
    const std::vector<Fall> faelle{
        {"2003", 103, "0.30 EUR", 103, 0.30},   {"1999", 99, "0.30 €", 99, 0.30},
        {"2000", 100, "12.00 EUR", 100, 12.0},  {"2079", 179, "0.01 €", 179, 0.01},
        {"1980", 80, "1.00 EUR", 80, 1.0},      {"DM-Betrag", 103, "0.59 DM", 103, 0.59 / 1.95583},
        {"ohne Einheit", 103, "2.5", 103, 2.5},
    };
    for (const auto& fall : faelle) {
        // The CRLF is appended as in a file line, and reading has to accept it.
        const std::string zeile = LogzeileBauen(4, 6, fall.jahrGeschrieben, "10:00:00", "Türkei 0090", "5:00",
                                                "Jörg Müller-Lüdenscheidt", fall.betrag) +
                                  "\r\n";
        const auto satz = LogzeileLesen(zeile);
        ASSERT_TRUE(satz.has_value()) << fall.was;
        EXPECT_EQ(satz->tag, 4) << fall.was;
        EXPECT_EQ(satz->monat, 6) << fall.was;
        EXPECT_EQ(satz->jahrSeit1900, fall.jahrGelesen) << fall.was;
        EXPECT_NEAR(satz->betragEuro, fall.euro, 1e-12) << fall.was;
        EXPECT_EQ(satz->zeit, "10:00:00") << fall.was;
        // Zone and name come back in UTF-8, but cut at the width they were written with.
        EXPECT_EQ(satz->zone, "Türkei 009") << fall.was;
        EXPECT_EQ(satz->dauer, "   5:00") << fall.was;
        EXPECT_EQ(satz->name, "Jörg Müller-Lüdensch") << fall.was;
        // The amount text keeps its alignment blanks, counted in Windows-1252 bytes although the
        // text is returned in UTF-8. For example, "0.30 €" is six bytes there, so four blanks
        // precede it.
        EXPECT_EQ(satz->betragText, std::string(10 - Utf8NachCp1252(fall.betrag).size(), ' ') + fall.betrag)
            << fall.was;
    }
}

// Empty input, a bare CRLF and a date that is not numeric or is cut short give no record; a date
// alone is enough for one.
TEST(LogzeileLesen, KaputteZeilen) {
    EXPECT_FALSE(LogzeileLesen("").has_value());
    EXPECT_FALSE(LogzeileLesen("\r\n").has_value());
    EXPECT_FALSE(LogzeileLesen("xx.06.03 10:00:00").has_value());
    EXPECT_FALSE(LogzeileLesen("04.06.").has_value());
    // A short line still has its date; the missing columns are empty.
    const auto kurz = LogzeileLesen("04.06.03 10:00");
    ASSERT_TRUE(kurz.has_value());
    EXPECT_EQ(kurz->jahrSeit1900, 103);
    EXPECT_EQ(kurz->zeit, "10:00");
    EXPECT_EQ(kurz->name, "");
    EXPECT_EQ(kurz->betragEuro, 0);
}

// The first call creates the file and the second appends to it. Each record is the line plus CRLF,
// hence twice kLogsatzlaenge. A missing folder makes the call return false.
TEST(LogzeileSchreiben, HaengtAnUndLegtAn) {
    test::Programmordner ordner("logzeile");
    const auto pfad = ordner.pfad() / "Neu.GEB";
    ASSERT_TRUE(LogzeileSchreiben(pfad, 4, 6, 103, "10:00:00", "Fern", "5:00", "Oma", "0.30 EUR"));
    ASSERT_TRUE(LogzeileSchreiben(pfad, 5, 6, 103, "11:00:00", "Ort", "1:00", "Opa", "0.02 EUR"));
    EXPECT_EQ(ordner.Lesen("Neu.GEB"),
              LogzeileBauen(4, 6, 103, "10:00:00", "Fern", "5:00", "Oma", "0.30 EUR") + "\r\n" +
                  LogzeileBauen(5, 6, 103, "11:00:00", "Ort", "1:00", "Opa", "0.02 EUR") + "\r\n");
    EXPECT_EQ(std::filesystem::file_size(pfad), 2 * kLogsatzlaenge);
    EXPECT_FALSE(LogzeileSchreiben(ordner.pfad() / "fehlt" / "X.GEB", 4, 6, 103, "", "", "1:00", "", ""));
}

} // namespace
} // namespace zarn
