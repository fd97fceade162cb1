/*
 * Tests program start-up against a prepared program folder holding two providers, two flat tariff
 * tables and a tariff-stand date, with the clock fixed. Each Starten call builds a fresh Anwendung
 * on the fake platform and runs zarn::Starten with the parsed arguments. Tests then inspect the
 * window state, the platform's recorded messages and opened addresses, and the saved ZARN.INI.
 * Some drive the running application further through StartClick, ZeitgeberTick and ResetClick,
 * moving the clock between calls.
 */
#include "programm/Start.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Waehlstring.h"
#include "bedienung/Zeitgeber.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Tarif;

class Startablauf : public testing::Test {
protected:
    // The clock starts at 4 June 2003, 9:05:30.4; the fraction is dropped in the shown time
    // "9:05:30".
    Startablauf() : ordner_("start"), uhr_(2003y / June / 4, 9 * 3600 + 5 * 60 + 30.4) {
        // Sparruf uses the default table and Teuerfon table 2. Given the order of tarife.dat, that
        // means 0.06 and 0.12 per minute, which the later checks "6.00 ct/Min" and "0.24 € " for
        // two minutes bear out.
        ordner_.Schreiben("anbieter.dat",
                          test::AnbieterDat({{"Sparruf", {Tarif{.kennzahl = "01012"}}},
                                             {"Teuerfon", {Tarif{.kennzahl = "01099", .tabelle = 2}}}}));
        ordner_.Schreiben("tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.06f)}),
                                                         test::UeberallGleich({Slot(24, 0.12f)})}));
        // This date appears in the title text as "Tarifstand 02.06.2003 08:00".
        ordner_.Schreiben("Datum.Dat", std::string("2003-06-02 08:00\r\n"));
    }

    // Each call replaces the previous Anwendung, so only the folder's files and the platform's
    // records survive between starts, and tests clear the latter themselves. "alt" stands for the
    // previous clipboard content and reappears as LetzteZwischenablage.
    Startergebnis Starten(const std::vector<std::string>& argumente) {
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        return zarn::Starten(*anwendung_, StartoptionenAusArgumenten(argumente), std::string("alt"));
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    // Keeps the last started application alive so tests can read its state after Starten returns.
    std::unique_ptr<Anwendung> anwendung_;
};

// With no arguments the program follows the clock: today's date, the current time, duration 0:00
// and Sparruf's 0.06 per minute shown as "6.00 ct/Min".
TEST_F(Startablauf, ErsteBerechnungHeuteJetztDauerNull) {
    const auto e = Starten({});
    EXPECT_FALSE(e.beenden);
    const auto& f = anwendung_->fenster;
    EXPECT_EQ(f.Tarifstandtext, "Zarn V5.4a - Tarifstand 02.06.2003 08:00");
    EXPECT_EQ(f.ZarnDatum.text, "04.06.2003");
    EXPECT_EQ(f.Zeit[0].text, "9:05:30");
    EXPECT_EQ(f.Dauer.text, "0:00");
    EXPECT_TRUE(f.JetztModus);
    EXPECT_FALSE(f.NeuBerechnen);
    // Without vorwahl.dat the zone comes from the setting GebNr (default Fern).
    EXPECT_TRUE(anwendung_->zonen.VorwahlFehlt);
    EXPECT_EQ(f.AktuelleZone, 3);
    EXPECT_EQ(f.AnzeigeBetrag, "6.00 ct/Min");
    EXPECT_EQ(f.AnbieterWahl.text, "Sparruf");
    EXPECT_EQ(f.LetzteZwischenablage, "alt");
    EXPECT_TRUE(plattform_.meldungen.empty());
}

// Two minutes at Teuerfon's 0.12 gives 0.24 €. The lower-case "teuer" still selects Teuerfon and
// switches off automatic provider choice.
TEST_F(Startablauf, OptionenFuerDatumZeitDauerUndAnbieter) {
    Starten({"/T:07.06.2003", "/U:23:59:00", "/D:2:00", "/A:teuer", "/START"});
    const auto& f = anwendung_->fenster;
    EXPECT_FALSE(f.JetztModus);
    EXPECT_EQ(f.ZarnDatum.text, "07.06.2003");
    EXPECT_EQ(f.Zeit[0].text, "23:59:00");
    EXPECT_EQ(f.AnbieterAuto, 0);
    EXPECT_EQ(f.AnbieterWahl.text, "Teuerfon");
    EXPECT_EQ(f.AnzeigeBetrag, "0.24 € ");
    // "START" begins timing after the first calculation.
    EXPECT_TRUE(f.UhrLaeuft);
    EXPECT_EQ(f.StartText, "&Stop");
    EXPECT_FALSE(f.Dauer.aktiv);
}

// An argument ending in a slash names the folder of XPOINT.LOG. A missing log is reported as an
// error before the date warning.
TEST_F(Startablauf, SystemdatumVor1998UndCrosspoint) {
    uhr_.Stellen(1997y / December / 31, 12 * 3600);
    Starten({"/home/nirgends/"});
    ASSERT_EQ(plattform_.meldungen.size(), 2u);
    EXPECT_EQ(plattform_.meldungen[0].text, "Kann Datei /home/nirgends/XPOINT.LOG nicht finden");
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Fehler);
    EXPECT_EQ(plattform_.meldungen[1].text,
              "Falsches Systemdatum: 31.12.1997\r\nBitte aktuelles Datum angeben, um "
              "aktuellen Tarifvergleich zu erhalten!");
    EXPECT_EQ(plattform_.meldungen[1].symbol, Symbol::Information);

    // A date given on the command line skips the check; an existing log is taken.
    plattform_.meldungen.clear();
    // An empty file is enough; the log is only looked up, not read here.
    ordner_.Schreiben("XPOINT.LOG", std::string(""));
    Starten({"/T:24.12.2003", ordner_.pfad().string() + "/"});
    EXPECT_TRUE(plattform_.meldungen.empty());
    EXPECT_EQ(anwendung_->fenster.CrosspointDatei, ordner_.pfad().string() + "/XPOINT.LOG");
}

TEST_F(Startablauf, FehlendeAnbieterdateiBeendet) {
    std::filesystem::remove(ordner_.pfad() / "anbieter.dat");
    const auto e = Starten({});
    EXPECT_TRUE(e.beenden);
    EXPECT_NE(e.rueckgabewert, 0);
    EXPECT_EQ(plattform_.Meldungstexte(),
              std::vector<std::string>{"Keine Tarifdaten vorhanden, die Datei anbieter.dat fehlt."});
}

// Timing starts at 23:59:30, so 15 seconds later the duration is 0:15, and at 00:00:30 the next
// day it is 1:00, counted across midnight. The second StartClick stops timing and moves focus to
// LogNow.
TEST_F(Startablauf, ZeitgeberUeberMitternacht) {
    uhr_.Stellen(2003y / June / 4, 23 * 3600 + 59 * 60 + 30);
    Starten({});
    auto& f = anwendung_->fenster;
    StartClick(*anwendung_);
    ASSERT_TRUE(f.UhrLaeuft);
    uhr_.Stellen(2003y / June / 4, 23 * 3600 + 59 * 60 + 45);
    ZeitgeberTick(*anwendung_, std::nullopt);
    EXPECT_EQ(f.Dauer.text, "0:15");
    uhr_.Stellen(2003y / June / 5, 30);
    ZeitgeberTick(*anwendung_, std::nullopt);
    EXPECT_EQ(f.Dauer.text, "1:00");
    EXPECT_EQ(f.ZarnDatum.text, "04.06.2003"); // the date stays while timing
    StartClick(*anwendung_);
    EXPECT_EQ(f.fokus, Fokus::LogNow);

    // Following the clock, the date moves on once after midnight.
    ResetClick(*anwendung_);
    // After reset, a tick on 6 June at 00:00:10 carries both date and time over and leaves the
    // duration at 0:00.
    uhr_.Stellen(2003y / June / 6, 10);
    ZeitgeberTick(*anwendung_, std::nullopt);
    EXPECT_EQ(f.ZarnDatum.text, "06.06.2003");
    EXPECT_EQ(f.Zeit[0].text, "0:00:10");
    EXPECT_EQ(f.Dauer.text, "0:00");
}

// Dialling comes before the batch result, which ends the program: a run
// that asks for both must have dialled.
TEST_F(Startablauf, WahlMitErgebnisOderNurnummerWaehltVorDemEnde) {
    // Each run must open exactly one address, starting with "tel:" (rfind at position 0 tests the
    // prefix) and containing the number.
    for (const char* ausgabe : {"/ERGEBNIS", "/NURNUMMER"}) {
        SCOPED_TRACE(ausgabe);
        plattform_.geoeffnet.clear();
        const auto e = Starten({"/WAHL", ausgabe, "/N:0301234567"});
        EXPECT_TRUE(e.beenden);
        ASSERT_EQ(plattform_.geoeffnet.size(), 1u);
        EXPECT_EQ(plattform_.geoeffnet[0].rfind("tel:", 0), 0u);
        EXPECT_NE(plattform_.geoeffnet[0].find("0301234567"), std::string::npos);
    }
    // Without the option nothing is dialled.
    plattform_.geoeffnet.clear();
    Starten({"/ERGEBNIS", "/N:0301234567"});
    EXPECT_TRUE(plattform_.geoeffnet.empty());
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

// What a switch stored in ZARN.INI means to the program, for the values a
// hand-edited file may hold: what the program shows after start-up, and the
// text the next save writes for it.
TEST_F(Startablauf, SchalterMitUngewoehnlichenWertenInDerDatei) {
    using Beobachtung = std::function<bool(const Anwendung&)>;
    // Builds an observation that reads one check mark of the overview menu.
    const auto haken = [](int eintrag) {
        return [eintrag](const Anwendung& a) { return UebersichtMenueZustand(a).haken[eintrag]; };
    };
    // For one key: how to see the switch in the started program, and the texts a save writes for
    // on and off.
    struct Schalterfall {
        const char* schluessel;
        Beobachtung an;
        const char* anText;
        const char* ausText;
        // The values the file may hold that mean "on"; every other one means off.
        std::vector<std::string> bedeutenAn;
    };
    // Holds every tested value except "0", so for these keys anything but "0" means on.
    const std::vector<std::string> nurNull = {"", "2", "-1", "1", " 1", "1 ", "ja"};
    // Vordergrund is on only for "-1". Netto, the two selection flags and Null accept "1" with a
    // leading space but not a trailing one, nor "-1". EuroSymbol and Vordergrund save "on" as
    // "-1".
    const std::vector<Schalterfall> faelle = {
        {"EUR",
         [](const Anwendung& a) { return a.fenster.AnzeigeBetrag.find("ct/Min") != std::string::npos; }, "1",
         "0", nurNull},
        {"Pfennig", [](const Anwendung& a) { return a.fenster.AnzeigeBetrag.starts_with("6.00"); }, "1", "0",
         nurNull},
        {"EuroSymbol", haken(kEuroZeichen), "-1", "0", nurNull},
        {"Sortierung", haken(kNachGebuehren), "1", "0", nurNull},
        {"Uebersicht", [](const Anwendung& a) { return a.fenster.AnbieterAuto == 1; }, "1", "0", nurNull},
        {"Vordergrund", haken(kImmerImVordergrund), "-1", "0", {"-1"}},
        {"Netto", [](const Anwendung& a) { return a.fenster.Netto; }, "1", "0", {"1", " 1"}},
        {"OhneAnmeldungImmer", [](const Anwendung& a) { return a.auswahl.Immer; }, "1", "0", {"1", " 1"}},
        {"Keine0190", [](const Anwendung& a) { return a.auswahl.Kein190; }, "1", "0", {"1", " 1"}},
        {"Null",
         [](const Anwendung& a) { return WaehlstringBilden(a, kAnzeigeform).starts_with("0,"); },
         "1",
         "0",
         {"1", " 1"}},
    };
    for (const auto& fall : faelle) {
        for (const std::string wert : {"", "0", "1", " 1", "1 ", "-1", "2", "ja"}) {
            SCOPED_TRACE(std::string(fall.schluessel) + "=" + wert);
            // The file holds only this one line, so every other setting keeps its default.
            ordner_.Schreiben("ZARN.INI", std::string(fall.schluessel) + "=" + wert + "\r\n");
            Starten({});
            const bool an =
                std::find(fall.bedeutenAn.begin(), fall.bedeutenAn.end(), wert) != fall.bedeutenAn.end();
            EXPECT_EQ(fall.an(*anwendung_), an);
            // Ending writes the settings back; each saved line is the key, "= ", the text and
            // CRLF.
            Beenden(*anwendung_);
            const std::string zeile =
                std::string(fall.schluessel) + "= " + (an ? fall.anText : fall.ausText) + "\r\n";
            // The leading newline lets the search match a first line too, and it demands that the
            // key begin a line.
            const std::string datei = "\n" + ordner_.Lesen("ZARN.INI");
            EXPECT_NE(datei.find("\n" + zeile), std::string::npos) << datei;
        }
    }
}

} // namespace
} // namespace zarn
