/*
 * Tests the evaluation of call logs: each fixture test writes log files into its own temporary
 * folder, registers them as sources of an Auswertungsauftrag and runs AuswertungBerechnen against
 * a platform mock that records messages and hands out queued answers. The checks look at the row
 * texts, export fields, header, total text, sum and messages of the result. A table of prices
 * stands in for the price comparison and keeps every call it was asked to price. Read effort is
 * bounded through a counter of the order's event callback, which shows that the period is reached
 * by halving. Other tests cover date parsing, repair of damaged logs with a backup, and unreadable
 * sources.
 */
#include "auswertung/Auswertungsrechnung.h"

#include "PlattformAttrappe.h"
#include "auswertung/Auswertungsausgabe.h"
#include "basis/Zeichensatz.h"
#include "bedienung/Protokoll.h"
#include "protokolle/Logleser.h"
#include "protokolle/Logsaetze.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace zarn {
namespace {

using test::PlattformAttrappe;
using test::Satz;
using test::XpSatz;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

Datum D(int j, unsigned m, unsigned t) {
    return Datum{std::chrono::year(j), std::chrono::month(m), std::chrono::day(t)};
}

// Reads in binary mode, so the \r\n record ends come back byte for byte for exact comparisons.
std::string Lesen(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream s;
    s << datei.rdbuf();
    return s.str();
}

// Binary mode and truncation: the file afterwards holds exactly these bytes, with no newline
// translation.
void Schreiben(const std::filesystem::path& pfad, const std::string& bytes) {
    std::ofstream(pfad, std::ios::binary) << bytes;
}

// Prices by partner name; a name listed with a marker gets that marker.
class TabellenVergleich : public Vergleichsrechner {
public:
    // Keyed by partner name; only listed names get a price of their own.
    std::map<std::string, Vergleichspreis> preise;
    // Every call handed to Preis, in the order asked, so a test can check the last call's date,
    // start, duration and zone.
    std::vector<Vergleichsgespraech> gefragt;

    Vergleichspreis Preis(const Vergleichsgespraech& g) override {
        gefragt.push_back(g);
        const auto it = preise.find(g.name);
        // An unlisted name yields amount 0 with ZoneUnbekannt, which the rows show as "Zone?".
        return it == preise.end() ? Vergleichspreis{0, Vergleichsmarke::ZoneUnbekannt} : it->second;
    }
};

class Auswertungslauf : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name in the folder name keep parallel test processes and tests
        // apart; removing it first clears what an aborted run left behind.
        ordner = std::filesystem::temp_directory_path() /
                 ("zarn-auswertung-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        // The default order: February 2003, only the name column checked, sorted by name.
        auftrag.von = "1.2.2003";
        auftrag.bis = "28.2.2003";
        auftrag.aktuellesJahr = 2003;
        auftrag.anzeige = {false, false, false, false, true};
        auftrag.sortTyp = 4;
        // Counts each call of the order's event callback; tests compare this count with the number
        // of records to show they are not read one by one.
        auftrag.ereignisse = [this] { ++gelesen; };
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }

    std::filesystem::path Quelle(const std::string& eintrag, const std::string& bytes,
                                 bool crosspoint = false) {
        // A Crosspoint source is always the file XPOINT.LOG and has no entry name; other sources
        // take their file name from Logdateikurzname of the entry.
        const auto pfad = ordner / (crosspoint ? "XPOINT.LOG" : Logdateikurzname(eintrag));
        Schreiben(pfad, bytes);
        auftrag.quellen.push_back({crosspoint ? "" : eintrag, pfad, crosspoint});
        return pfad;
    }

    // Every run uses the same platform mock, so messages and queued answers carry over from one
    // run to the next within a test.
    Auswertungsergebnis Lauf() { return AuswertungBerechnen(auftrag, plattform); }

    static std::vector<std::pair<std::string, std::string>> Zellen(const Auswertungsergebnis& e) {
        std::vector<std::pair<std::string, std::string>> zellen;
        for (const auto& z : e.zeilen) {
            // Pairs the row text with its amount, joined to the comparison cell by "|" only when
            // the result has a comparison column, e.g. "1.00|0.80".
            zellen.emplace_back(z.zellen[0], z.zellen[1] + (e.mitVergleich ? "|" + z.zellen[2] : ""));
        }
        return zellen;
    }

    std::filesystem::path ordner;
    Auswertungsauftrag auftrag;
    PlattformAttrappe plattform;
    long long gelesen = 0;
};

// The table expects two-digit years below 80 in the 2000s and 80 to 99 in the 1900s, longer years
// taken by their last two digits (1950 and 150 both give 2050), a missing year from the given
// current year 2011, blanks around the text allowed, and failure for impossible dates, day 0,
// empty fields, trailing text and a six-digit year.
TEST(ZeitraumdatumLesen, JahreUndUngueltigeTexte) {
    struct Fall {
        const char* text;
        std::optional<Datum> erwartet;
    };
    const Fall faelle[] = {
        {"1.2.3", D(2003, 2, 1)},      {"1.2.50", D(2050, 2, 1)},  {"1.2.79", D(2079, 2, 1)},
        {"1.2.80", D(1980, 2, 1)},     {"1.2.99", D(1999, 2, 1)},  {"01.02.2003", D(2003, 2, 1)},
        {"1.2.1950", D(2050, 2, 1)},   {"1.2.150", D(2050, 2, 1)}, {"29.2.2004", D(2004, 2, 29)},
        {" 1.2.2003 ", D(2003, 2, 1)}, {"1.2", D(2011, 2, 1)},     {"29.2.2003", std::nullopt},
        {"1.13.2003", std::nullopt},   {"", std::nullopt},         {"1.2.2003x", std::nullopt},
        {"heute", std::nullopt},       {"1..2003", std::nullopt},  {"0.1.2003", std::nullopt},
        {"1.2.123456", std::nullopt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(ZeitraumdatumLesen(fall.text, 2011), fall.erwartet);
    }
}

TEST_F(Auswertungslauf, NurNameEineZeileProPartner) {
    // Meier's calls merge across zones, 1.00 + 0.25 = 1.25, and Schulz's across sources, 0.50 +
    // 0.70 = 1.20, for a total of 2.45.
    Quelle("Telekom", Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Meier", "1.00 EUR") +
                          Satz(4, 2, 2003, "11:00:00", "Fern", "3:00", "Schulz", "0.50 EUR") +
                          Satz(5, 2, 2003, "12:00:00", "Nah", "1:00", "Meier", "0.25 EUR"));
    Quelle("Arcor", Satz(6, 2, 2003, "09:00:00", "Fern", "2:00", "Schulz", "0.70 EUR"));
    const auto e = Lauf();
    EXPECT_THAT(Zellen(e), ElementsAre(std::pair<std::string, std::string>{"Meier ", "1.25"},
                                       std::pair<std::string, std::string>{"Schulz ", "1.20"}));
    EXPECT_EQ(e.gesamt, "Gesamt  2.45 EUR");
    // Without a comparison the third header cell stays empty.
    EXPECT_THAT(e.kopf, ElementsAre("Gespräche", "EUR", ""));
}

// Names sort as in a German dictionary: umlauts with their base letters,
// ß as "ss", whatever the case; the log holds them in Windows-1252.
TEST_F(Auswertungslauf, NamenMitUmlautenBeiIhrenGrundbuchstaben) {
    std::string saetze;
    for (const char* name :
         {"Zoe", "Übel", "Ölmann", "Pia", "OTTO", "ärger", "Strauß", "Anna", "Ute", "Straub"}) {
        saetze += Satz(3, 2, 2003, "10:00:00", "Fern", "1:00", name, "0.10 EUR");
    }
    Quelle("Telekom", saetze);
    const auto e = Lauf();
    std::vector<std::string> texte;
    for (const auto& z : e.zeilen) {
        texte.push_back(z.text);
    }
    // Straub comes before Strauß because ß compares as ss and b sorts before s; Ölmann comes
    // before OTTO as o-l against o-t, with case ignored.
    EXPECT_THAT(texte, ElementsAre("Anna ", "ärger ", "Ölmann ", "OTTO ", "Pia ", "Straub ", "Strauß ",
                                   "Übel ", "Ute ", "Zoe "));
}

TEST_F(Auswertungslauf, DatumUndNameNachDatumSortiert) {
    auftrag.anzeige = {true, false, false, false, true};
    auftrag.sortTyp = 0;
    Quelle("Telekom", Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Meier", "1.00 EUR") +
                          Satz(3, 2, 2003, "11:00:00", "Fern", "3:00", "Meier", "0.50 EUR") +
                          Satz(3, 2, 2003, "12:00:00", "Fern", "3:00", "Adam", "0.10 EUR") +
                          Satz(10, 2, 2003, "12:00:00", "Nah", "1:00", "Meier", "0.25 EUR"));
    auto e = Lauf();
    // The two Meier calls on 3.2. merge into one row of 1.50, and on the same day Adam comes
    // before Meier; within one year the row date has no year.
    EXPECT_THAT(Zellen(e), ElementsAre(std::pair<std::string, std::string>{"03.02 Adam ", "0.10"},
                                       std::pair<std::string, std::string>{"03.02 Meier ", "1.50"},
                                       std::pair<std::string, std::string>{"10.02 Meier ", "0.25"}));
    // The export's fields: the date always with its year, the name alone.
    ASSERT_EQ(e.zeilen.size(), 3u);
    EXPECT_THAT(e.zeilen[2].felder, ElementsAre("10.02.2003", "", "", "", "Meier"));
    // A period over a new year shows the year.
    auftrag.von = "1.12.2002";
    e = Lauf();
    ASSERT_FALSE(e.zeilen.empty());
    EXPECT_EQ(e.zeilen[0].text, "03.02.2003 Adam ");
}

TEST_F(Auswertungslauf, SchluesselfelderZeitLaengeAnbieter) {
    // Column indices are date 0, time 1, length 2, provider 3, name 4; sorting by column 2 puts
    // the length first in each row text.
    auftrag.anzeige = {false, true, true, true, false};
    auftrag.sortTyp = 2;
    Quelle("Telekom", Satz(3, 2, 2003, "9:05:00", "Fern", "5:00", "Meier", "1.00 EUR"));
    Quelle("X", XpSatz(4, 2, 2003, "18:45", "Box", "0.20", "01:05:30"), true);
    const auto e = Lauf();
    std::vector<std::string> texte;
    for (const auto& z : e.zeilen) {
        texte.push_back(z.text);
    }
    // Crosspoint's h:m:s becomes minutes; Crosspoint has no provider.
    EXPECT_THAT(texte, ElementsAre("05:00 09:05 Telekom ", "65:30 18:45  "));
    EXPECT_THAT(e.zeilen[0].felder, ElementsAre("", "09:05", "05:00", "Telekom", ""));
    EXPECT_THAT(e.zeilen[1].felder, ElementsAre("", "18:45", "65:30", "", ""));
}

TEST_F(Auswertungslauf, OhneSpalteUndBetragWirdNameGewaehltTeuersteZuerst) {
    // With no column checked and sorting by amount, the name column is checked in the result and
    // rows run from the highest amount down.
    auftrag.anzeige = {false, false, false, false, false};
    auftrag.sortTyp = kSortBetrag;
    Quelle("Telekom", Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Berta", "0.30 EUR") +
                          Satz(4, 2, 2003, "10:00:00", "Fern", "5:00", "Anton", "0.30 EUR") +
                          Satz(5, 2, 2003, "10:00:00", "Fern", "5:00", "Cäsar", "12.00 EUR") +
                          Satz(6, 2, 2003, "10:00:00", "Fern", "5:00", "Dora", "1.99 EUR"));
    const auto e = Lauf();
    EXPECT_THAT(e.anzeige, ElementsAre(false, false, false, false, true));
    std::vector<std::string> texte;
    for (const auto& z : e.zeilen) {
        texte.push_back(z.text);
    }
    // Anton and Berta tie at 0.30 and follow name order, though Berta was logged first.
    EXPECT_THAT(texte, ElementsAre("Cäsar ", "Dora ", "Anton ", "Berta "));
}

TEST_F(Auswertungslauf, SortierspalteWirdAngehaktUndSteht) {
    auftrag.anzeige = {false, false, false, false, true};
    // The unchecked sort column comes back checked, and rows follow the time (09:30 before 14:00)
    // rather than the log order.
    auftrag.sortTyp = 1; // Zeit, unchecked
    Quelle("Telekom", Satz(3, 2, 2003, "14:00:00", "Fern", "5:00", "Berta", "0.30 EUR") +
                          Satz(4, 2, 2003, "9:30:00", "Fern", "5:00", "Anton", "0.30 EUR"));
    const auto e = Lauf();
    EXPECT_THAT(e.anzeige, ElementsAre(false, true, false, false, true));
    ASSERT_EQ(e.zeilen.size(), 2u);
    EXPECT_EQ(e.zeilen[0].text, "09:30 Anton ");
    EXPECT_EQ(e.zeilen[1].text, "14:00 Berta ");
}

TEST_F(Auswertungslauf, ZeitraumBisVorVonIstEinTagUndTexteWerdenNormalisiert) {
    // With bis before von the period shrinks to the single day of von, so only B's 2.00 counts,
    // and both dates come back as dd.mm.yyyy with four-digit years.
    auftrag.von = "5.2.3";
    auftrag.bis = "1.1.3";
    Quelle("Telekom", Satz(4, 2, 2003, "10:00:00", "Fern", "5:00", "A", "1.00 EUR") +
                          Satz(5, 2, 2003, "10:00:00", "Fern", "5:00", "B", "2.00 EUR") +
                          Satz(6, 2, 2003, "10:00:00", "Fern", "5:00", "C", "4.00 EUR"));
    const auto e = Lauf();
    EXPECT_EQ(e.von, "05.02.2003");
    EXPECT_EQ(e.bis, "05.02.2003");
    EXPECT_EQ(e.gesamt, "Gesamt  2.00 EUR");
}

TEST_F(Auswertungslauf, UngueltigesDatumMeldetNurBeiText) {
    // February has no 31st, so the run ends at field 1 (bis) with one error message.
    auftrag.bis = "31.2.2003";
    auto e = Lauf();
    EXPECT_EQ(e.ende, Laufende::DatumUngueltig);
    EXPECT_EQ(e.ungueltigesFeld, 1);
    ASSERT_EQ(plattform.meldungen.size(), 1u);
    EXPECT_EQ(plattform.meldungen[0].text, "Datum ungültig!");
    EXPECT_EQ(plattform.meldungen[0].symbol, Symbol::Fehler);
    // An empty von is reported as field 0 but adds no message, since a message is shown only for a
    // text that was given.
    auftrag.von = "";
    e = Lauf();
    EXPECT_EQ(e.ungueltigesFeld, 0);
    EXPECT_EQ(plattform.meldungen.size(), 1u);
}

TEST_F(Auswertungslauf, KeineDatenOhneQuelleOderVorUndNachDemZeitraum) {
    EXPECT_TRUE(Lauf().zeilen.empty());
    Quelle("Vorher", Satz(3, 1, 2003, "10:00:00", "Fern", "5:00", "A", "1.00 EUR") +
                         Satz(31, 1, 2003, "10:00:00", "Fern", "5:00", "A", "1.00 EUR"));
    std::string nachher;
    // One source lies wholly before February and one wholly after it, so no record falls in the
    // period and the total is 0.00.
    for (int i = 0; i < 1000; ++i) {
        nachher += Satz(1, 3, 2003, "10:00:00", "Fern", "5:00", "B", "1.00 EUR");
    }
    Quelle("Nachher", nachher);
    gelesen = 0;
    const auto e = Lauf();
    EXPECT_TRUE(e.zeilen.empty());
    EXPECT_EQ(e.gesamt, "Gesamt  0.00 EUR");
    // The 1000 later records are entered by halving, not read one by one.
    EXPECT_LE(gelesen, 2 + 2 + 12);
}

TEST_F(Auswertungslauf, LesenEndetAmErstenSatzNachDemZeitraum) {
    // The 12.2. record lies behind a 1.3. record and is never reached: the total is 1.00, not
    // 5.00.
    Quelle("Telekom", Satz(10, 2, 2003, "10:00:00", "Fern", "5:00", "A", "1.00 EUR") +
                          Satz(1, 3, 2003, "10:00:00", "Fern", "5:00", "A", "2.00 EUR") +
                          Satz(12, 2, 2003, "10:00:00", "Fern", "5:00", "A", "4.00 EUR"));
    EXPECT_EQ(Lauf().gesamt, "Gesamt  1.00 EUR");
}

// The halving search must find exactly what a reader from the first record
// on would take, whatever the dates and the number of records.
TEST_F(Auswertungslauf, SucheNimmtDieSelbenSaetzeWieLinearesLesen) {
    // A fixed seed makes every round reproducible.
    std::mt19937 zufall(4711);
    for (int runde = 0; runde < 150; ++runde) {
        SCOPED_TRACE(runde);
        // The last rounds with logs of several pieces: their long steps read
        // single records.
        const bool lang = runde >= 140;
        const int anzahl =
            lang ? 2000 + static_cast<int>(zufall() % 3000) : 1 + static_cast<int>(zufall() % 60);
        std::vector<std::chrono::sys_days> tage;
        std::chrono::sys_days tag = std::chrono::sys_days(D(2003, 1, 20));
        for (int i = 0; i < anzahl; ++i) {
            // Steps of 0 to 2 days keep the dates non-decreasing with runs of equal days, and each
            // record's amount (i+1)/100 is different, so the sum shows exactly which records were
            // taken.
            tag += std::chrono::days(zufall() % 3);
            tage.push_back(tag);
        }
        const auto von =
            std::chrono::sys_days(D(2003, 1, 20)) + std::chrono::days(zufall() % (lang ? anzahl : 40));
        const auto bis = von + std::chrono::days(zufall() % 10);
        std::string bytes;
        double erwartet = 0;
        for (int i = 0; i < anzahl; ++i) {
            const Datum d{tage[static_cast<std::size_t>(i)]};
            const double betrag = (i + 1) / 100.0;
            bytes += Satz(static_cast<int>(static_cast<unsigned>(d.day())),
                          static_cast<int>(static_cast<unsigned>(d.month())), static_cast<int>(d.year()),
                          "10:00:00", "Fern", "1:00", "A", Betrag2(betrag) + " EUR");
            // What a reader from the first record on would take: every record with a day from von
            // to bis inclusive.
            if (tage[static_cast<std::size_t>(i)] >= von && tage[static_cast<std::size_t>(i)] <= bis) {
                erwartet += betrag;
            }
        }
        auftrag.quellen.clear();
        Quelle("Telekom", bytes);
        auftrag.von = DatumAlsText(Datum{von});
        auftrag.bis = DatumAlsText(Datum{bis});
        const auto e = Lauf();
        EXPECT_NEAR(e.summe, erwartet, 1e-9);
    }
}

TEST_F(Auswertungslauf, EineWocheAusEinemJahrLiestWenigeSaetze) {
    std::string bytes;
    for (auto tag = std::chrono::sys_days(D(2003, 1, 1)); tag < std::chrono::sys_days(D(2004, 1, 1));
         tag += std::chrono::days(1)) {
        const Datum d{tag};
        for (int i = 0; i < 10; ++i) {
            // 365 days with ten records of 0.10 each; 3.3. to 9.3. are 7 days, 70 records, 7.00
            // EUR.
            bytes += Satz(static_cast<int>(static_cast<unsigned>(d.day())),
                          static_cast<int>(static_cast<unsigned>(d.month())), 2003, "10:00:00", "Fern",
                          "1:00", "A", "0.10 EUR");
        }
    }
    Quelle("Telekom", bytes);
    auftrag.von = "3.3.2003";
    auftrag.bis = "9.3.2003";
    const auto e = Lauf();
    EXPECT_NEAR(e.summe, 7.0, 1e-9);
    // The bound allows the 70 records in the period plus a small number of searching reads, far
    // below the 3650 records in the file.
    EXPECT_LE(gelesen, 70 + 1 + 2 * 12 + 10);
}

TEST_F(Auswertungslauf, VergleichMitProzentUndVorzeichen) {
    struct Fall {
        double vergleich;
        const char* gesamt;
    };
    // The percentage is taken from the own total and rounded: (10.00 - 12.34) / 12.34 = -18.96%
    // gives -19%, 12.96 gives +5.02%, so +5%, and an equal price shows 0% with no sign.
    const Fall faelle[] = {
        {10.00, "Gesamt  12.34 EUR / Anbieter X  10.00 EUR (-19%)"},
        {12.96, "Gesamt  12.34 EUR / Anbieter X  12.96 EUR (+5%)"},
        {12.34, "Gesamt  12.34 EUR / Anbieter X  12.34 EUR (0%)"},
    };
    Quelle("Telekom", Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Meier", "12.34 EUR"));
    TabellenVergleich vergleich;
    auftrag.vergleich = &vergleich;
    auftrag.vergleichstext = "Anbieter X";
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.gesamt);
        vergleich.preise["Meier"] = {fall.vergleich, Vergleichsmarke::Keine};
        const auto e = Lauf();
        EXPECT_EQ(e.gesamt, fall.gesamt);
        EXPECT_THAT(e.kopf, ElementsAre("Gespräche", "EUR", "Vergl."));
    }
    ASSERT_FALSE(vergleich.gefragt.empty());
    const Vergleichsgespraech& g = vergleich.gefragt.back();
    EXPECT_EQ(g.datum, D(2003, 2, 3));
    // The comparator receives the start 10:00:00 as 36000 seconds and the duration 5:00 as 300
    // seconds.
    EXPECT_EQ(g.start, 36000);
    EXPECT_EQ(g.dauer, 300);
    EXPECT_EQ(g.zone, "Fern");
}

TEST_F(Auswertungslauf, MarkenUndGemischteZeilen) {
    auftrag.anzeige = {true, false, false, false, true};
    auftrag.sortTyp = 0;
    Quelle("Telekom", Satz(3, 2, 2003, "10:00:00", "Österreich", "5:00", "Weg", "1.00 EUR") +
                          Satz(3, 2, 2003, "11:00:00", "Fern", "5:00", "Meier", "0.50 EUR") +
                          Satz(3, 2, 2003, "12:00:00", "Fern", "5:00", "Meier", "0.50 EUR") +
                          Satz(4, 2, 2003, "12:00:00", "Fern", "5:00", "Ohne", "0.50 EUR"));
    TabellenVergleich vergleich;
    vergleich.preise["Meier"] = {0.40, Vergleichsmarke::Keine};
    vergleich.preise["Ohne"] = {0, Vergleichsmarke::KeinTarif};
    auftrag.vergleich = &vergleich;
    auftrag.vergleichstext = "Anbieter X";
    auto e = Lauf();
    // Meier's two priced calls add up to 0.40 + 0.40 = 0.80, the unlisted Weg shows "Zone?", and
    // KeinTarif shows "Tarif?".
    EXPECT_THAT(Zellen(e), ElementsAre(std::pair<std::string, std::string>{"03.02 Meier ", "1.00|0.80"},
                                       std::pair<std::string, std::string>{"03.02 Weg ", "1.00|Zone?"},
                                       std::pair<std::string, std::string>{"04.02 Ohne ", "0.50|Tarif?"}));
    // One marked call anywhere replaces the comparison total with "Vergleich nicht möglich".
    EXPECT_EQ(e.gesamt, "Gesamt  2.50 EUR / Vergleich nicht möglich");

    // By name only, Meier's priced calls and a marked one share a row.
    auftrag.anzeige = {false, false, false, false, true};
    auftrag.sortTyp = 4;
    auftrag.quellen.clear();
    Quelle("Arcor", Satz(3, 2, 2003, "11:00:00", "Fern", "5:00", "Meier", "0.50 EUR") +
                        Satz(3, 2, 2003, "12:00:00", "Fern", "5:00", "Meier", "0.50 EUR"));
    vergleich.preise["Meier"] = {0.40, Vergleichsmarke::Keine};
    int aufruf = 0;
    struct Wechselnd : Vergleichsrechner {
        int& n;
        explicit Wechselnd(int& n) : n(n) {}
        Vergleichspreis Preis(const Vergleichsgespraech&) override {
            // The first call is priced and the second is marked NichtWaehlbar, so the merged row
            // shows the price plus the marker.
            return ++n == 1 ? Vergleichspreis{0.40, Vergleichsmarke::Keine}
                            : Vergleichspreis{0, Vergleichsmarke::NichtWaehlbar};
        }
    } wechselnd(aufruf);
    auftrag.vergleich = &wechselnd;
    e = Lauf();
    EXPECT_THAT(Zellen(e), ElementsAre(std::pair<std::string, std::string>{"Meier ", "1.00|0.40 + NoCbC"}));
}

TEST_F(Auswertungslauf, DmAnzeigeUndNetto) {
    auftrag.geld.EUR = false;
    Quelle("Telekom", Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Meier", "1.16 EUR"));
    TabellenVergleich vergleich;
    // In the display currency, as the price label shows it.
    vergleich.preise["Meier"] = {2.27, Vergleichsmarke::Keine}; // 1.16 EUR gross in DM
    auftrag.vergleich = &vergleich;
    auftrag.vergleichstext = "Y";
    auftrag.netto = true;
    const auto e = Lauf();
    // Net, both sides round to 1.96 DM, but the comparison is slightly higher, so the rounded 0%
    // keeps its plus sign.
    EXPECT_EQ(e.gesamt, "Gesamt  1.96 DM / Y  1.96 DM (+0%)");
    EXPECT_THAT(Zellen(e), ElementsAre(std::pair<std::string, std::string>{"Meier ", "1.96|1.96"}));
}

TEST_F(Auswertungslauf, GuenstigsterAnbieterImGesamttext) {
    Quelle("Telekom", Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Meier", "2.00 EUR"));
    TabellenVergleich vergleich;
    vergleich.preise["Meier"] = {1.00, Vergleichsmarke::Keine};
    auftrag.vergleich = &vergleich;
    auftrag.vergleichstext = std::string(kGuenstigsterAnbieter);
    // The constant appears as "günstigster Anbieter"; 1.00 against 2.00 gives -50%.
    EXPECT_EQ(Lauf().gesamt, "Gesamt  2.00 EUR / günstigster Anbieter  1.00 EUR (-50%)");
}

TEST_F(Auswertungslauf, CrosspointSaetze) {
    Quelle("",
           XpSatz(3, 2, 2003, "08:15", "Box", "0.20", "00:02:10") +
               XpSatz(4, 2, 2003, "08:15", "Box", "0.30", "00:02:10"),
           true);
    const auto e = Lauf();
    // Both Crosspoint records go to the one partner Box: 0.20 + 0.30 = 0.50.
    EXPECT_THAT(Zellen(e), ElementsAre(std::pair<std::string, std::string>{"Box ", "0.50"}));
}

TEST_F(Auswertungslauf, ReparaturLaesstSicherungBytegleich) {
    // A record was cut short, a blank line crept in, the last record is
    // incomplete: 69 does not divide the length.
    const std::string kaputt =
        Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Meier", "1.00 EUR") +
        Satz(4, 2, 2003, "11:00:00", "Nah", "2:00", "Schulz", "0.50 EUR").substr(0, 62) + "\r\n\n" +
        Satz(5, 2, 2003, "12:00:00", "Ort", "1:00", "Meier", "1.96 DM") +
        Satz(5, 3, 2003, "12:00:00", "Ort", "1:00", "Spaet", "9.00 EUR").substr(0, 40);
    const auto pfad = Quelle("ZARN", kaputt);
    Schreiben(ordner / "ZARN.GE$", "alte Sicherung");
    // Answers the repair question with yes.
    plattform.antworten.push_back(Antwort::Ja);
    const auto e = Lauf();

    // The backup holds the damaged bytes unchanged and replaces the older backup of the same name.
    EXPECT_EQ(Lesen(ordner / "ZARN.GE$"), kaputt);
    const std::string neu = Lesen(pfad);
    const auto zeilen = Zeilen(neu);
    ASSERT_EQ(zeilen.size(), 4u);
    // The repaired file is four full lines of equal length, each amount written in DM.
    EXPECT_EQ(neu.size() % kLogsatzlaenge, 0u);
    for (const auto zeile : zeilen) {
        EXPECT_EQ(zeile.size(), kLogzeilenlaenge);
        EXPECT_TRUE(zeile.ends_with(" DM")) << zeile;
    }
    EXPECT_EQ(zeilen[0].substr(0, 8), "03.02.03");
    EXPECT_EQ(zeilen[0].substr(57), "   1.96 DM");
    EXPECT_EQ(zeilen[2].substr(57), "   1.96 DM"); // 1.96 DM read as 1.00 EUR
    ASSERT_EQ(plattform.meldungen.size(), 2u);
    EXPECT_EQ(plattform.meldungen[0].text, "Das Format der Datei " + pfad.string() +
                                               " ist fehlerhaft.\n\rSoll die Datei repariert werden?");
    EXPECT_EQ(plattform.meldungen[0].symbol, Symbol::Frage);
    EXPECT_EQ(plattform.meldungen[1].text,
              "Die fehlerhafte Datei wurde in " + (ordner / "ZARN.GE$").string() + " umbenannt.");
    // The sum is 1.00 + 0.50 EUR plus 1.96 DM in EUR; the cut-short March record lies outside the
    // period.
    EXPECT_NEAR(e.summe, 1.5 + 1.96 / 1.95583, 1e-9);

    // The repaired file is whole again: no question the next time.
    const auto wieder = Lauf();
    EXPECT_EQ(plattform.meldungen.size(), 2u);
    // The second run reads the rounded DM texts, so the sum is only close to 2.5.
    EXPECT_NEAR(wieder.summe, 2.5, 0.01); // now from rounded DM texts
}

TEST_F(Auswertungslauf, AbgelehnteOderGescheiterteReparaturAendertNichts) {
    const std::string kaputt = Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Meier", "1.00 EUR") + "x";
    const auto pfad = Quelle("ZARN", kaputt);
    // A refusal leaves the file as it is and writes no backup, while the readable record still
    // counts 1.00.
    plattform.antworten.push_back(Antwort::Nein);
    EXPECT_NEAR(Lauf().summe, 1.0, 1e-9);
    EXPECT_EQ(Lesen(pfad), kaputt);
    EXPECT_FALSE(std::filesystem::exists(ordner / "ZARN.GE$"));

    // The backup's name is taken by a folder: nothing may change.
    std::filesystem::create_directories(ordner / "ZARN.GE$" / "inhalt");
    plattform.antworten.push_back(Antwort::Ja);
    EXPECT_NEAR(Lauf().summe, 1.0, 1e-9);
    EXPECT_EQ(Lesen(pfad), kaputt);
    EXPECT_TRUE(std::filesystem::exists(ordner / "ZARN.GE$" / "inhalt"));
    // Two repair questions and a final error saying the file is unchanged.
    ASSERT_EQ(plattform.meldungen.size(), 3u);
    EXPECT_EQ(plattform.meldungen[2].symbol, Symbol::Fehler);
    EXPECT_THAT(plattform.meldungen[2].text, HasSubstr("unverändert"));
    // No intermediate file whose name holds .GEB. or .GE$. may stay behind after the failed
    // repair.
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
        EXPECT_THAT(eintrag.path().filename().string(), ::testing::Not(HasSubstr(".GEB.")));
        EXPECT_THAT(eintrag.path().filename().string(), ::testing::Not(HasSubstr(".GE$.")));
    }
}

TEST_F(Auswertungslauf, BeschaedigtesCrosspointLogWirdNurGemeldet) {
    const std::string kaputt = XpSatz(3, 2, 2003, "08:15", "Box", "0.20", "00:02:10") + "\r\n" +
                               XpSatz(4, 2, 2003, "08:15", "Box", "0.30", "00:02:10");
    const auto pfad = Quelle("", kaputt, true);
    // A damaged Crosspoint log only produces an information message with no repair question; both
    // records still count and the file stays as it was.
    const auto e = Lauf();
    ASSERT_EQ(plattform.meldungen.size(), 1u);
    EXPECT_EQ(plattform.meldungen[0].symbol, Symbol::Information);
    EXPECT_EQ(plattform.meldungen[0].text, "Das Format der Datei " + pfad.string() + " ist fehlerhaft.");
    EXPECT_NEAR(e.summe, 0.5, 1e-9);
    EXPECT_EQ(Lesen(pfad), kaputt);
}

TEST_F(Auswertungslauf, DateifehlerOhneHaengen) {
    std::filesystem::create_directories(ordner / "ORDNER.GEB");
    auftrag.quellen.push_back({"Ordner", ordner / "ORDNER.GEB", false});
    // A FIFO must not make the run hang, as opening one for reading blocks until a writer appears.
    ASSERT_EQ(::mkfifo((ordner / "FIFO.GEB").c_str(), 0600), 0);
    auftrag.quellen.push_back({"Fifo", ordner / "FIFO.GEB", false});
    auftrag.quellen.push_back({"Fehlt", ordner / "FEHLT.GEB", false});
    Quelle("Telekom", Satz(3, 2, 2003, "10:00:00", "Fern", "5:00", "Meier", "1.00 EUR"));
    const auto e = Lauf();
    // Three unusable sources produce two file-error messages, and the valid source still gives
    // 1.00.
    ASSERT_EQ(plattform.meldungen.size(), 2u);
    EXPECT_EQ(plattform.meldungen[0].text, "Dateifehler!");
    EXPECT_EQ(plattform.meldungen[1].text, "Dateifehler!");
    EXPECT_EQ(plattform.meldungen[1].symbol, Symbol::Fehler);
    EXPECT_NEAR(e.summe, 1.0, 1e-9);
}

} // namespace
} // namespace zarn
