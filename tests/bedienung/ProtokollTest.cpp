/*
 * Tests for logging a call. Logdateien checks how each provider's log file name is derived and
 * where it is placed, the fallback to ZARN.GEB or a Crosspoint log, and the zone texts.
 * Protokollieren starts the whole program on a folder with two providers and one partner. It then
 * drives GespraechProtokollieren with scripted answers and inputs and compares the written records
 * column by column. Each record is date, time, zone padded to 10, duration right-aligned to 7,
 * partner cut or padded to 20 and amount in 10.
 */
#include "bedienung/Protokoll.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "basis/Zeichensatz.h"
#include "bedienung/Eingaben.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Partner.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Zeitgeber.h"
#include "programm/Start.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

#include <functional>

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Tarif;

// The columns of a record side by side, so a case shows which one it means.
std::string Satz(std::string_view datum, std::string_view zeit, std::string_view zone, std::string_view dauer,
                 std::string_view name, std::string_view betrag) {
    // No blank between zone and duration, as the padded zone column already ends in spaces.
    return std::string(datum) + " " + std::string(zeit) + " " + std::string(zone) + std::string(dauer) + " " +
           std::string(name) + " " + std::string(betrag);
}

class Logdateien : public testing::Test {
protected:
    // 36000 seconds puts the clock at 10:00:00 on 4 June 2003. The three names are also added to
    // the provider choice in the window, in the same order as the directory.
    Logdateien()
        : ordner_("logdateien"), uhr_(2003y / June / 4, 36000), anwendung_(ordner_.pfad(), plattform_, uhr_) {
        anwendung_.einstellungen.Normalisieren();
        // Dropping blanks, parentheses and dots and keeping eight characters turns both "SparFon
        // Nacht" and "Spar (Fon) Nord" into "SparFonN", and "Teuer.Ruf" into "TeuerRuf".
        for (const char* name : {"SparFon Nacht", "Spar (Fon) Nord", "Teuer.Ruf"}) {
            Anbieter a;
            a.Name = name;
            anwendung_.verzeichnis.anbieter.push_back(a);
            anwendung_.fenster.AnbieterWahl.Hinzufuegen(name);
        }
    }

    // Declared before anwendung_, whose initializer takes the folder's path, the clock and the
    // platform.
    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    Anwendung anwendung_;
};

TEST_F(Logdateien, AnbieterMitGleichemAnfangTeilenSichEineDatei) {
    EXPECT_EQ(Logdateiname(anwendung_, 0), ordner_.pfad() / "SparFonN.GEB");
    EXPECT_EQ(Logdateiname(anwendung_, 1), ordner_.pfad() / "SparFonN.GEB");
    EXPECT_EQ(Logdateiname(anwendung_, 2), ordner_.pfad() / "TeuerRuf.GEB");
}

TEST_F(Logdateien, DatenPfadIstEinPraefix) {
    struct Fall {
        std::string datenPfad;
        std::filesystem::path erwartet;
    };
    // DatenPfad is prepended as text: a relative prefix lands inside the program folder, an
    // absolute one is used as it stands, and "/var/zarn/x" yields "xTeuerRuf.GEB".
    const std::vector<Fall> faelle{
        {"", ordner_.pfad() / "TeuerRuf.GEB"},
        {"logs/", ordner_.pfad() / "logs" / "TeuerRuf.GEB"},
        {"/var/zarn/", "/var/zarn/TeuerRuf.GEB"},
        // A prefix without separator is glued to the name.
        {"/var/zarn/x", "/var/zarn/xTeuerRuf.GEB"},
    };
    for (const auto& fall : faelle) {
        anwendung_.einstellungen[Einstellung::DatenPfad] = fall.datenPfad;
        EXPECT_EQ(Logdateiname(anwendung_, 2), fall.erwartet) << fall.datenPfad;
    }
}

// Indices past the three providers select extra logs. Index 3 is ZARN.GEB if that file exists or a
// list of 5 entries is given, otherwise the Crosspoint log. Index 4 is always the Crosspoint log.
// A relative Crosspoint path is resolved in the program folder. Index -1 falls back to ZARN.GEB.
TEST_F(Logdateien, HinterDenAnbieternAlterLogOderCrosspoint) {
    const auto alterLog = ordner_.pfad() / "ZARN.GEB";
    const auto crosspoint = ordner_.pfad() / "xp" / "XPOINT.LOG";
    struct Fall {
        const char* was;
        bool alterLogDa;
        std::string crosspointDatei;
        int index;
        int listeneintraege;
        std::filesystem::path erwartet;
    };
    const std::vector<Fall> faelle{
        {"nur ZARN.GEB gelistet", true, "", 3, -1, alterLog},
        {"ZARN.GEB und Crosspoint", true, "xp/XPOINT.LOG", 3, -1, alterLog},
        {"ZARN.GEB und Crosspoint, letzter", true, "xp/XPOINT.LOG", 4, -1, crosspoint},
        {"Crosspoint ohne ZARN.GEB", false, "xp/XPOINT.LOG", 3, -1, crosspoint},
        {"Liste gegeben: ZARN.GEB war gelistet", false, "xp/XPOINT.LOG", 3, 5, alterLog},
        {"Liste gegeben: letzter", false, "xp/XPOINT.LOG", 4, 5, crosspoint},
        {"Crosspoint absolut", false, crosspoint.string(), 3, -1, crosspoint},
        {"kein Anbieter gewählt", false, "xp/XPOINT.LOG", -1, -1, alterLog},
    };
    for (const auto& fall : faelle) {
        // Removed before each case so only cases with alterLogDa see ZARN.GEB.
        std::filesystem::remove(alterLog);
        if (fall.alterLogDa) {
            ordner_.Schreiben("ZARN.GEB", std::string());
        }
        anwendung_.fenster.CrosspointDatei = fall.crosspointDatei;
        EXPECT_EQ(Logdateiname(anwendung_, fall.index, fall.listeneintraege), fall.erwartet) << fall.was;
    }
}

// A directory whose name looks like a log file does not count as present.
TEST_F(Logdateien, DateiVorhanden) {
    ordner_.Schreiben("da.GEB", std::string("x"));
    std::filesystem::create_directories(ordner_.pfad() / "ordner.GEB");
    EXPECT_TRUE(DateiVorhanden(ordner_.pfad() / "da.GEB"));
    EXPECT_FALSE(DateiVorhanden(ordner_.pfad() / "fehlt.GEB"));
    EXPECT_FALSE(DateiVorhanden(ordner_.pfad() / "ordner.GEB"));
}

// With zones 9 and 10 the text is the selected TarifWahl entry, here index 1 "Türkei 0090"; the
// other zones map to fixed names. A doubled ampersand becomes one.
TEST_F(Logdateien, ZonenTextOhneZugriffstasteAuslandMitLand) {
    const std::vector<std::pair<int, std::string>> faelle{
        {0, "Nah"}, {1, "50km"}, {2, "bis 200 km"}, {3, "Fern"}, {4, "Ort"},       {5, "C-Mobilbox"},
        {6, "D1"},  {7, "D2"},   {8, "E+"},         {11, "o2"},  {12, "Internet"},
    };
    auto& f = anwendung_.fenster;
    f.TarifWahl.Hinzufuegen("Österreich 0043");
    f.TarifWahl.Hinzufuegen("Türkei 0090");
    f.TarifWahl.Waehlen(1);
    for (const auto& [zone, text] : faelle) {
        f.AktuelleZone = zone;
        EXPECT_EQ(ZonenText(anwendung_), text) << zone;
    }
    for (const int zone : {9, 10}) {
        f.AktuelleZone = zone;
        EXPECT_EQ(ZonenText(anwendung_), "Türkei 0090") << zone;
    }
    EXPECT_EQ(OhneZugriffstaste("Ein && Aus"), "Ein & Aus");
    EXPECT_EQ(OhneZugriffstaste(""), "");
}

// The whole command on a started program: two providers at 6 and 12 cent a
// minute all day, one partner with a long name, no area codes (zone Fern).
class Protokollieren : public testing::Test {
protected:
    // Two providers at 6 and 12 cent a minute all day, and ZARN.DAT with one partner in zone 3.
    // After the start, EUR display is on without the euro symbol, so amounts end in "EUR". Each
    // refresh of the evaluation is counted, and start messages are cleared so each test sees only
    // its own.
    Protokollieren() : ordner_("protokollieren"), uhr_(2003y / June / 4, 36000) {
        ordner_.Schreiben("anbieter.dat",
                          test::AnbieterDat({{"Spar Ruf", {Tarif{.kennzahl = "01012"}}},
                                             {"Teuer (Fon)", {Tarif{.kennzahl = "01099", .tabelle = 2}}}}));
        ordner_.Schreiben("tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.06f)}),
                                                         test::UeberallGleich({Slot(24, 0.12f)})}));
        ordner_.Schreiben("ZARN.DAT", std::string("Wilhelmine von Hohenzollern, Zone 3\r\n"));
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
        anwendung_->einstellungen[Einstellung::EUR] = "1";
        anwendung_->einstellungen[Einstellung::EuroSymbol] = "0";
        anwendung_->auswertungAuffrischen = [this] { ++auffrischungen_; };
        // The start left a per-minute overview (length 0).
        EXPECT_TRUE(anwendung_->uebersicht.proMinute);
        f().JetztModus = false;
        plattform_.meldungen.clear();
    }

    Hauptzustand& f() { return anwendung_->fenster; }

    // Partner 0 is the one from ZARN.DAT.
    void PartnerWaehlen() { LogPartnerWaehlen(*anwendung_, 0); }

    // "<fehlt>" tells a missing log apart from an empty one.
    std::string Log(const std::string& datei) const {
        return std::filesystem::exists(ordner_.pfad() / datei) ? ordner_.Lesen(datei)
                                                               : std::string("<fehlt>");
    }

    std::string Frage(const std::string& name, const std::string& datei) const {
        return "Gespräch mit " + name + "\n\rin Datei " + (ordner_.pfad() / datei).string() +
               " protokollieren?";
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    int auffrischungen_ = 0;
};

TEST_F(Protokollieren, OhneDauerNurDieMeldung) {
    PartnerWaehlen();
    GespraechProtokollieren(*anwendung_);
    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_EQ(plattform_.meldungen[0].text, "Keine Gesprächsdauer angegeben!");
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Fehler);
    EXPECT_EQ(f().fokus, Fokus::Dauer);
    EXPECT_EQ(Log("SparRuf.GEB"), "<fehlt>");
    EXPECT_EQ(auffrischungen_, 0);
}

// 5:00 at 6 cent gives 0.30 EUR, and the partner name is cut to 20 characters. Both Ok answers are
// queued at once; the second call at 23:59:00 lasts 7 seconds and is charged 0.06 EUR, one full
// minute. Records are appended with CRLF, and each success moves focus to Reset and refreshes
// once.
TEST_F(Protokollieren, ZweiGespraecheWerdenAngehaengt) {
    PartnerWaehlen();
    DauerSetzen(*anwendung_, "5:00");
    plattform_.antworten = {Antwort::Ok, Antwort::Ok};
    GespraechProtokollieren(*anwendung_);

    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_EQ(plattform_.meldungen[0].text, Frage("Wilhelmine von Hohenzollern", "SparRuf.GEB"));
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Frage);
    EXPECT_EQ(plattform_.meldungen[0].knoepfe, Knoepfe::OkAbbrechen);
    const std::string erste =
        Satz("04.06.03", "10:00:00", "Fern      ", "   5:00", "Wilhelmine von Hohen", "  0.30 EUR") + "\r\n";
    EXPECT_EQ(Log("SparRuf.GEB"), erste);
    EXPECT_EQ(f().fokus, Fokus::Reset);
    EXPECT_EQ(auffrischungen_, 1);

    f().Zeit[0].text = "23:59:00";
    DauerSetzen(*anwendung_, "0:07");
    GespraechProtokollieren(*anwendung_);
    EXPECT_EQ(Log("SparRuf.GEB"), erste +
                                      Satz("04.06.03", "23:59:00", "Fern      ", "   0:07",
                                           "Wilhelmine von Hohen", "  0.06 EUR") +
                                      "\r\n");
    EXPECT_EQ(auffrischungen_, 2);
}

TEST_F(Protokollieren, AbbrechenSchreibtNichts) {
    PartnerWaehlen();
    DauerSetzen(*anwendung_, "5:00");
    plattform_.antworten = {Antwort::Abbrechen};
    GespraechProtokollieren(*anwendung_);
    EXPECT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_EQ(Log("SparRuf.GEB"), "<fehlt>");
    EXPECT_NE(f().fokus, Fokus::Reset);
    EXPECT_EQ(auffrischungen_, 0);
}

// An empty or cancelled name ends the command silently: no message, no file, no new partner.
TEST_F(Protokollieren, OhnePartnerFragtDieEingabeUndLeerOderAbbruchBeendet) {
    DauerSetzen(*anwendung_, "5:00");
    ASSERT_TRUE(f().LogPartner.text.empty());
    for (const auto& antwort : {std::optional<std::string>(""), std::optional<std::string>()}) {
        plattform_.eingaben = {antwort};
        GespraechProtokollieren(*anwendung_);
    }
    ASSERT_EQ(plattform_.eingabeaufrufe.size(), 2u);
    EXPECT_EQ(plattform_.eingabeaufrufe[0].aufforderung, "Gesprächspartner angegeben");
    EXPECT_EQ(plattform_.eingabeaufrufe[0].titel, "Log");
    EXPECT_TRUE(plattform_.meldungen.empty());
    EXPECT_EQ(Log("SparRuf.GEB"), "<fehlt>");
    EXPECT_EQ(f().LogPartner.anzahl(), 1);
    EXPECT_FALSE(f().PartnerGeaendert);
}

// A name typed at the prompt is added as a partner at once and marked changed, with zone 3 and
// empty further fields; "Oma" is padded to 20 in the record.
TEST_F(Protokollieren, NeuerPartnerAusDerEingabeWirdOhneFrageAngelegt) {
    DauerSetzen(*anwendung_, "5:00");
    plattform_.eingaben = {std::string("Oma")};
    plattform_.antworten = {Antwort::Ok};
    GespraechProtokollieren(*anwendung_);
    // Only the logging question, no "Neuer Gesprächspartner?".
    EXPECT_EQ(plattform_.Meldungstexte(), std::vector<std::string>{Frage("Oma", "SparRuf.GEB")});
    ASSERT_EQ(f().LogPartner.anzahl(), 2);
    EXPECT_EQ(PartnerDatenLesen(*anwendung_), (Partnerdaten{"Oma", "", 3, ""}));
    EXPECT_TRUE(f().PartnerGeaendert);
    EXPECT_EQ(Log("SparRuf.GEB"),
              Satz("04.06.03", "10:00:00", "Fern      ", "   5:00", "Oma                 ", "  0.30 EUR") +
                  "\r\n");
}

// The clock runs 125 seconds and one tick shows "2:05". Logging stops the clock and re-enables the
// duration field. The record is charged 0.18 EUR, three started minutes at 6 cent.
TEST_F(Protokollieren, EineLaufendeUhrWirdZuerstAngehalten) {
    PartnerWaehlen();
    StartClick(*anwendung_);
    ASSERT_TRUE(f().UhrLaeuft);
    uhr_.Stellen(2003y / June / 4, 36000 + 125);
    ZeitgeberTick(*anwendung_, std::string());
    ASSERT_EQ(f().Dauer.text, "2:05");
    plattform_.antworten = {Antwort::Ok};
    GespraechProtokollieren(*anwendung_);
    EXPECT_FALSE(f().UhrLaeuft);
    EXPECT_EQ(f().StartText, "&Start");
    EXPECT_TRUE(f().Dauer.aktiv);
    EXPECT_EQ(Log("SparRuf.GEB"),
              Satz("04.06.03", "10:00:00", "Fern      ", "   2:05", "Wilhelmine von Hohen", "  0.18 EUR") +
                  "\r\n");
}

TEST_F(Protokollieren, EineUhrOhneDauerWirdAngehaltenUndGemeldet) {
    PartnerWaehlen();
    StartClick(*anwendung_);
    GespraechProtokollieren(*anwendung_);
    EXPECT_FALSE(f().UhrLaeuft);
    EXPECT_EQ(plattform_.Meldungstexte(), std::vector<std::string>{"Keine Gesprächsdauer angegeben!"});
    EXPECT_EQ(f().fokus, Fokus::Dauer);
}

// The price is always the per-call price of the provider whose file is
// written, whatever the last drawn overview showed.
TEST_F(Protokollieren, PreisUndDateiGehoerenZumSelbenAnbieter) {
    struct Fall {
        const char* was;
        std::function<void(Anwendung&)> vorher;
        std::string datei;
        std::string betrag;
    };
    const std::vector<Fall> faelle{
        {"Übersicht, letzte Rechnung pro Minute", [](Anwendung&) {}, "SparRuf.GEB", "  0.30 EUR"},
        {"Detail eines teuren Anbieters, noch nicht gerechnet",
         [](Anwendung& k) {
             k.fenster.AnbieterAuto = 0;
             AnbieterAutoClick(k);
             AnbieterWahlClick(k, 1);
         },
         "TeuerFon.GEB", "  0.60 EUR"},
        {"zurück zur Übersicht nach gerechnetem Detail",
         [](Anwendung& k) {
             k.fenster.AnbieterAuto = 0;
             AnbieterWahlClick(k, 1);
             ZeitgeberTick(k, std::string());
             k.fenster.AnbieterAuto = 1;
             AnbieterAutoClick(k);
         },
         "SparRuf.GEB", "  0.30 EUR"},
        {"Anzeige in DM", [](Anwendung& k) { k.einstellungen[Einstellung::EUR] = "0"; }, "SparRuf.GEB",
         "   0.59 DM"},
        {"netto angezeigt, brutto protokolliert", [](Anwendung& k) { k.fenster.Netto = true; }, "SparRuf.GEB",
         "  0.30 EUR"},
    };
    for (const auto& fall : faelle) {
        std::filesystem::remove(ordner_.pfad() / "SparRuf.GEB");
        std::filesystem::remove(ordner_.pfad() / "TeuerFon.GEB");
        f().AnbieterAuto = 1;
        f().Netto = false;
        anwendung_->einstellungen[Einstellung::EUR] = "1";
        UebersichtBerechnen(*anwendung_, true, Aufrufart::Hauptfenster);
        PartnerWaehlen();
        DauerSetzen(*anwendung_, "5:00");
        fall.vorher(*anwendung_);
        plattform_.antworten = {Antwort::Ok};
        GespraechProtokollieren(*anwendung_);
        const std::string log = Log(fall.datei);
        // Date 8, blank, time 8, blank, zone 10, duration 7, blank and name 20 with a blank add up
        // to 57, where the 10-character amount starts.
        ASSERT_EQ(log.size(), kLogsatzlaenge) << fall.was << ": " << log;
        EXPECT_EQ(log.substr(57, 10), fall.betrag) << fall.was;
    }
}

// A DM amount is read back as euro by dividing by 1.95583, and the year 2003 is stored as 103.
TEST_F(Protokollieren, DmBetragWirdAlsEuroZurueckgelesen) {
    anwendung_->einstellungen[Einstellung::EUR] = "0";
    PartnerWaehlen();
    DauerSetzen(*anwendung_, "5:00");
    plattform_.antworten = {Antwort::Ok};
    GespraechProtokollieren(*anwendung_);
    const auto satz = LogzeileLesen(Log("SparRuf.GEB"));
    ASSERT_TRUE(satz.has_value());
    EXPECT_EQ(satz->betragText, "   0.59 DM");
    EXPECT_NEAR(satz->betragEuro, 0.59 / 1.95583, 1e-12);
    EXPECT_EQ(satz->jahrSeit1900, 103);
}

// The folder "fehlt" does not exist, so the confirmed write fails: the second message reports the
// full path, and focus and refresh count stay unchanged.
TEST_F(Protokollieren, FehlerBeimSchreibenWirdGemeldet) {
    anwendung_->einstellungen[Einstellung::DatenPfad] = "fehlt/";
    PartnerWaehlen();
    DauerSetzen(*anwendung_, "5:00");
    plattform_.antworten = {Antwort::Ok};
    GespraechProtokollieren(*anwendung_);
    const auto pfad = ordner_.pfad() / "fehlt" / "SparRuf.GEB";
    ASSERT_EQ(plattform_.meldungen.size(), 2u);
    EXPECT_EQ(plattform_.meldungen[1].text, "Fehler beim Schreiben der Logdatei " + pfad.string());
    EXPECT_EQ(plattform_.meldungen[1].symbol, Symbol::Fehler);
    EXPECT_NE(f().fokus, Fokus::Reset);
    EXPECT_EQ(auffrischungen_, 0);
}

// An invalid date is rejected before any partner prompt, with focus moved to the date field and
// nothing written.
TEST_F(Protokollieren, UngueltigesDatumLegtKeinenPartnerAn) {
    DauerSetzen(*anwendung_, "5:00");
    f().ZarnDatum.text = "31.02.2003";
    GespraechProtokollieren(*anwendung_);
    EXPECT_EQ(plattform_.Meldungstexte(), std::vector<std::string>{"Datum ungültig!"});
    EXPECT_TRUE(plattform_.eingabeaufrufe.empty());
    EXPECT_EQ(f().fokus, Fokus::ZarnDatum);
    EXPECT_EQ(Log("SparRuf.GEB"), "<fehlt>");
}

} // namespace
} // namespace zarn
