/*
 * Tests Vorwahldatei, which writes a text file for one dialling code listing the codes of its
 * [CityCall] and [RegioCall] sections, read from a vorwahl.dat built from test networks. Each case
 * builds a fresh Exportanwendung, so the code table is loaded before the call. An empty target
 * path makes the function ask the platform for a save location, and the platform double records
 * dialogs and messages. The cases cover the written content with CRLF line ends, the dialog's
 * title, proposal and filter, unknown codes from the menu or a start option, a broken or vanished
 * vorwahl.dat, and a failed write.
 */
#include "bedienung/Vorwahlexport.h"

#include "Zonenbilder.h"
#include "bedienung/Vorwahlen.h"
#include "zonen/Zonenmeldungen.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using test::Ortsnetz;

// Test application whose program folder holds a vorwahl.dat generated from the given networks;
// VorwahlenLaden runs in the constructor, so every test starts with the code table already loaded.
struct Exportanwendung : test::Testanwendung {
    explicit Exportanwendung(const std::vector<Ortsnetz>& ortsnetze = test::Ruhrgebiet()) {
        ordner.Schreiben("vorwahl.dat", test::VorwahlDat(ortsnetze));
        VorwahlenLaden(anwendung);
    }
};

TEST(Vorwahldatei, ZeilenDerNahUndRegiozone) {
    struct Fall {
        const char* vorwahl;
        const char* datei;
        std::string inhalt;
    };
    // Each expected file is the header line, a blank line, the [CityCall] section, a blank line
    // and the [RegioCall] section, every line ending in CRLF; for 0209 both lists are empty, so
    // only the two section headers remain.
    const std::vector<Fall> faelle{
        {"0201", "0201.DAT",
         "Ortsnetz 0201\r\n\r\n[CityCall]\r\n0201\r\n02054\r\n\r\n[RegioCall]\r\n0208\r\n0209\r\n"},
        // An empty 50km list leaves "[RegioCall]" as the last line.
        {"02054", "02054.DAT", "Ortsnetz 02054\r\n\r\n[CityCall]\r\n02054\r\n0201\r\n\r\n[RegioCall]\r\n"},
        // The code text is written as given, the lists are those of its entry.
        {"0201-5", "x.DAT",
         "Ortsnetz 0201-5\r\n\r\n[CityCall]\r\n0201\r\n02054\r\n\r\n[RegioCall]\r\n0208\r\n0209\r\n"},
        {"0209", "0209.DAT", "Ortsnetz 0209\r\n\r\n[CityCall]\r\n\r\n[RegioCall]\r\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.vorwahl);
        Exportanwendung t;
        // The target is filled beforehand, so the equality below proves the file is replaced as a
        // whole rather than appended to.
        t.ordner.Schreiben(fall.datei, std::string("alter Inhalt"));
        EXPECT_TRUE(Vorwahldatei(t.anwendung, fall.vorwahl, fall.datei));
        EXPECT_EQ(t.ordner.Lesen(fall.datei), fall.inhalt);
        // A successful export shows no message at all.
        EXPECT_TRUE(t.plattform.meldungen.empty());
    }
}

TEST(Vorwahldatei, MenueSchlaegtDateinamenVorUndAbbruchSchreibtNichts) {
    Exportanwendung t;
    const auto ziel = t.ordner.pfad() / "gewaehlt.txt";
    // The dialog answers are used in order: the first call sees a cancelled dialog, the second
    // receives ziel.
    t.plattform.dateiwahlen = {std::nullopt, ziel};

    // A cancelled dialog returns false and creates no file.
    EXPECT_FALSE(Vorwahldatei(t.anwendung, "0201", ""));
    EXPECT_FALSE(t.ordner.Vorhanden("gewaehlt.txt"));

    EXPECT_TRUE(Vorwahldatei(t.anwendung, "0201", ""));
    // The content at the chosen path starts with the header line of the typed code, so the chosen
    // path is used as given rather than a proposed name.
    EXPECT_TRUE(t.ordner.Lesen("gewaehlt.txt").starts_with("Ortsnetz 0201\r\n"));
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

// The dialog's proposal: "0" + the code of the entry found, not the typed text.
class Dateiwahl : public test::PlattformAttrappe {
public:
    std::vector<std::array<std::string, 3>> aufrufe;
    std::optional<std::filesystem::path> DateiSpeichernWaehlen(const std::string& titel,
                                                               const std::string& vorschlag,
                                                               const std::string& filter) override {
        aufrufe.push_back({titel, vorschlag, filter});
        return std::nullopt;
    }
};

TEST(Vorwahldatei, DialogTitelVorschlagUndFilter) {
    test::Programmordner ordner;
    ordner.Schreiben("vorwahl.dat", test::VorwahlDat(test::Ruhrgebiet()));
    Dateiwahl plattform;
    Stelluhr uhr{std::chrono::year{2005} / 5 / 2, 0};
    Anwendung anwendung(ordner.pfad(), plattform, uhr);
    VorwahlenLaden(anwendung);
    // All three inputs lead to the same proposal, so it is built from the code of the entry found,
    // whether the text has a hyphenated suffix or lacks the leading 0.
    for (const char* eingabe : {"0201", "0201-555", "201"}) {
        // The dialog override always cancels, so nothing is written and only the dialog arguments
        // are recorded.
        Vorwahldatei(anwendung, eingabe, "");
    }
    ASSERT_EQ(plattform.aufrufe.size(), 3u);
    for (const auto& aufruf : plattform.aufrufe) {
        EXPECT_EQ(aufruf, (std::array<std::string, 3>{"Vorwahldatei erstellen ...", "0201.DAT", "*.*|*.*"}));
    }
}

TEST(Vorwahldatei, UnbekannteVorwahl) {
    struct Fall {
        const char* name;
        const char* vorwahl;
        const char* pfad;
        std::string meldung;
        Fokus fokus;
    };
    // With an empty path, as from the menu, the message asks for a code and focus moves to OrtVon;
    // with a path given, as from a start option, the code is named as invalid and focus stays
    // unset.
    const std::vector<Fall> faelle{
        {"Menue", "0999", "", "Bitte geben Sie eine Vorwahl an", Fokus::OrtVon},
        {"Menue leer", "", "", "Bitte geben Sie eine Vorwahl an", Fokus::OrtVon},
        {"Startoption", "0999", "0999.DAT", "Ungültige Vorwahl: 0999", Fokus::Keiner},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Exportanwendung t;
        EXPECT_FALSE(Vorwahldatei(t.anwendung, fall.vorwahl, fall.pfad));
        // Exactly one message, with no symbol, whatever the source of the call.
        ASSERT_EQ(t.plattform.Meldungstexte(), std::vector<std::string>{fall.meldung});
        EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Keins);
        EXPECT_EQ(t.f().fokus, fall.fokus);
        EXPECT_FALSE(t.ordner.Vorhanden("0999.DAT"));
    }
}

TEST(Vorwahldatei, FehlerhafteVorwahlDatSchreibtNichts) {
    struct Fall {
        const char* name;
        const char* vorwahl;
        bool dateiLoeschen;
        const char* meldung;
    };
    // Both cases expect the missing-file message for vorwahl.dat: one asks for 0211, which has no
    // zone set in the test data, the other deletes the file after it was loaded.
    const std::string fehlerhaft = DateiFehltMeldung("vorwahl.dat");
    for (const Fall& fall : {Fall{"kein Zonensatz", "0211", false, fehlerhaft.c_str()},
                             Fall{"Datei verschwunden", "0201", true, fehlerhaft.c_str()}}) {
        SCOPED_TRACE(fall.name);
        Exportanwendung t;
        if (fall.dateiLoeschen) {
            std::filesystem::remove(t.ordner.pfad() / "vorwahl.dat");
        }
        EXPECT_FALSE(Vorwahldatei(t.anwendung, fall.vorwahl, "aus.DAT"));
        // No output file is created when the zone data cannot be read.
        EXPECT_FALSE(t.ordner.Vorhanden("aus.DAT"));
        EXPECT_EQ(t.plattform.Meldungstexte(), std::vector<std::string>{fall.meldung});
        EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Fehler);
        // The failure also sets the VorwahlFehlt flag in the zone state.
        EXPECT_TRUE(t.z().VorwahlFehlt);
    }

    // Without vorwahl.dat at all, the start-up option reports the code as
    // invalid.
    test::Testanwendung ohne;
    // Loading from a folder without vorwahl.dat leaves no entries, so 0201 is reported as an
    // invalid code rather than as a file error.
    VorwahlenLaden(ohne.anwendung);
    EXPECT_FALSE(Vorwahldatei(ohne.anwendung, "0201", "0201.DAT"));
    EXPECT_EQ(ohne.plattform.Meldungstexte(), std::vector<std::string>{"Ungültige Vorwahl: 0201"});
}

TEST(Vorwahldatei, SchreibfehlerLaesstAlteDateiStehen) {
    Exportanwendung t;
    // A directory with content at the target path makes the write fail.
    std::filesystem::create_directories(t.ordner.pfad() / "0201.DAT" / "inhalt");
    EXPECT_FALSE(Vorwahldatei(t.anwendung, "0201", "0201.DAT"));
    EXPECT_EQ(t.plattform.Meldungstexte(), std::vector<std::string>{"Fehler beim Schreiben nach " +
                                                                    (t.ordner.pfad() / "0201.DAT").string()});
    // The directory and its content survive, so a failed write removes nothing that was there.
    EXPECT_TRUE(std::filesystem::is_directory(t.ordner.pfad() / "0201.DAT" / "inhalt"));
}

} // namespace
} // namespace zarn
