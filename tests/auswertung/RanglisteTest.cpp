/*
 * Runs RanglisteBerechnen over call logs that the fixture writes into a temporary folder, with a
 * March 2005 period and three providers plus the cheapest-per-call row. Each provider's prices
 * come from a Preistabelle that auftrag_.rechner builds from preise_. The tests check the order
 * and sums of the rows, how calls with an impossible date are counted, and the conversion of DM
 * sums to euro. They also check that damaged or unreadable logs are reported but left unchanged,
 * and that results turn into Liste rows through RanglisteAlsListe and NichtBepreisteAlsListe.
 */
#include "auswertung/Rangliste.h"

#include "PlattformAttrappe.h"
#include "auswertung/Auswertungsausgabe.h"
#include "bedienung/Protokoll.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace zarn {
namespace {

namespace fs = std::filesystem;

Datum D(int j, unsigned m, unsigned t) {
    return Datum{std::chrono::year(j), std::chrono::month(m), std::chrono::day(t)};
}

// Builds one record with zone Fern, duration 5:00 and a logged 1.00 EUR, ended by CRLF.
// LogzeileBauen takes the year minus 1900, so 2005 is passed as 105.
std::string Satz(int t, int m, int j, const std::string& zeit, const std::string& name) {
    return LogzeileBauen(t, m, j - 1900, zeit, "Fern", "5:00", name, "1.00 EUR") + "\r\n";
}

// Prices by partner name, as one provider's comparison would give them.
class Preistabelle final : public Vergleichsrechner {
public:
    explicit Preistabelle(std::map<std::string, Vergleichspreis> preise) : preise_(std::move(preise)) {}
    // Looks only at the partner name, so date, time and zone don't change the price. A name
    // missing from the map yields amount 0 with marker ZoneUnbekannt.
    Vergleichspreis Preis(const Vergleichsgespraech& g) override {
        const auto it = preise_.find(g.name);
        return it == preise_.end() ? Vergleichspreis{0, Vergleichsmarke::ZoneUnbekannt} : it->second;
    }

private:
    std::map<std::string, Vergleichspreis> preise_;
};

// Beta prices z with this marker, so Beta misses exactly one of the four March calls.
constexpr Vergleichspreis kKeinTarif{0, Vergleichsmarke::KeinTarif};

class RanglisteTest : public testing::Test {
protected:
    // The process id in the folder name keeps separate test processes apart, and remove_all clears
    // whatever an earlier run left behind before the folder is created again.
    RanglisteTest() : ordner_(fs::temp_directory_path() / ("zarn-rangliste-" + std::to_string(::getpid()))) {
        fs::remove_all(ordner_);
        fs::create_directories(ordner_);
        // Partner x twice, y and z once in March 2005; one call before and
        // one after the period; a record dated 31.02. inside it.
        Schreiben("A.GEB", Satz(28, 2, 2005, "10:00:00", "x") + Satz(1, 3, 2005, "10:00:00", "x") +
                               Satz(2, 3, 2005, "11:00:00", "y") + Satz(1, 4, 2005, "10:00:00", "x"));
        Schreiben("B.GEB", Satz(31, 2, 2005, "09:00:00", "x") + Satz(3, 3, 2005, "12:30:00", "x") +
                               Satz(4, 3, 2005, "13:00:00", "z"));
        auftrag_.von = D(2005, 3, 1);
        auftrag_.bis = D(2005, 3, 31);
        // The 31.02. record sorts between 28.02. and 01.03., so a period
        // from February on sees it.
        auftrag_.quellen = {{"A", ordner_ / "A.GEB", false}, {"B", ordner_ / "B.GEB", false}};
        // Each entry gives the provider index, the name shown in the row, and a dial prefix.
        auftrag_.anbieter = {{0, "Alpha", "010A"}, {1, "Beta", "010B"}, {2, "Gamma", "010G"}};
        // Keyed by provider index, then by partner. The kGuenstigsterJeGespraech entry holds each
        // partner's lowest price among the three: x 0.40 from Beta, y 0.90 from Gamma, z 0.30 from
        // Alpha.
        preise_ = {
            {0, {{"x", {0.50}}, {"y", {1.00}}, {"z", {0.30}}}},
            {1, {{"x", {0.40}}, {"y", {1.20}}, {"z", kKeinTarif}}},
            {2, {{"x", {0.60}}, {"y", {0.90}}, {"z", {0.35}}}},
            {kGuenstigsterJeGespraech, {{"x", {0.40}}, {"y", {0.90}}, {"z", {0.30}}}},
        };
        // Each call copies the current preise_ entry into a new Preistabelle, so a test that edits
        // preise_ before RanglisteBerechnen, as DmPreiseWerdenEuro does, changes the prices. at
        // throws for an index missing from the map.
        auftrag_.rechner = [this](int anbieter) {
            return std::make_unique<Preistabelle>(preise_.at(anbieter));
        };
    }
    ~RanglisteTest() override { fs::remove_all(ordner_); }

    // Binary mode writes the bytes as given, so CRLF and bare LF line ends reach the log
    // unchanged.
    void Schreiben(const std::string& datei, const std::string& bytes) const {
        std::ofstream(ordner_ / datei, std::ios::binary) << bytes;
    }
    // Reads the whole file byte for byte, so a test can compare it exactly with what it wrote.
    std::string Lesen(const std::string& datei) const {
        std::ifstream ein(ordner_ / datei, std::ios::binary);
        return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    }

    fs::path ordner_;
    Ranglistenauftrag auftrag_;
    std::map<int, std::map<std::string, Vergleichspreis>> preise_;
    // Collects the messages the ranking shows, so tests can check their text, symbol and buttons.
    test::PlattformAttrappe plattform_;
};

TEST_F(RanglisteTest, ReihenfolgeSummenUndNichtBepreiste) {
    struct Fall {
        const char* name;
        int anbieter;
        double euro;
        long long bepreist;
        long long nichtBepreist;
    };
    // Complete rows cheapest first, then the one that missed a call,
    // although its sum of the rest is as low as the cheapest.
    const Fall erwartet[] = {
        {"günstigster Anbieter je Gespräch", kGuenstigsterJeGespraech, 0.40 * 2 + 0.90 + 0.30, 4, 0},
        {"Alpha", 0, 0.50 * 2 + 1.00 + 0.30, 4, 0},
        {"Gamma", 2, 0.60 * 2 + 0.90 + 0.35, 4, 0},
        {"Beta", 1, 0.40 * 2 + 1.20, 3, 1},
    };
    const auto ergebnis = RanglisteBerechnen(auftrag_, plattform_);
    // In the period: x on 01.03. and 03.03., y on 02.03., z on 04.03. The calls on 28.02., 31.02.
    // and 01.04. fall outside.
    EXPECT_EQ(ergebnis.gespraeche, 4);
    EXPECT_EQ(ergebnis.ohneDatum, 0);
    // Each record logs 1.00 EUR, so four calls in the period sum to 4.0.
    EXPECT_DOUBLE_EQ(ergebnis.protokolliert, 4.0);
    EXPECT_FALSE(ergebnis.dateifehler);
    ASSERT_EQ(ergebnis.zeilen.size(), std::size(erwartet));
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        SCOPED_TRACE(erwartet[i].name);
        const auto& zeile = ergebnis.zeilen[i];
        EXPECT_EQ(zeile.anbieter.name, erwartet[i].name);
        EXPECT_EQ(zeile.anbieter.index, erwartet[i].anbieter);
        EXPECT_NEAR(zeile.euro, erwartet[i].euro, 1e-12);
        EXPECT_EQ(zeile.bepreist, erwartet[i].bepreist);
        EXPECT_EQ(zeile.nichtBepreist, erwartet[i].nichtBepreist);
        EXPECT_EQ(zeile.benannt.size(), static_cast<std::size_t>(erwartet[i].nichtBepreist));
    }
    // Beta's single unpriced call is kept with its call and marker. GespraechsText shows KeinTarif
    // as "(Tarif?)".
    const auto& beta = ergebnis.zeilen.back().benannt.at(0);
    EXPECT_EQ(beta.gespraech.name, "z");
    EXPECT_EQ(beta.gespraech.datum, D(2005, 3, 4));
    EXPECT_EQ(beta.marke, Vergleichsmarke::KeinTarif);
    EXPECT_EQ(GespraechsText(beta), "04.03.2005 13:00:00 z (Tarif?)");
}

TEST_F(RanglisteTest, DatumOhneTagWirdGezaehltNichtVerschwiegen) {
    auftrag_.von = D(2005, 2, 1);
    const auto ergebnis = RanglisteBerechnen(auftrag_, plattform_);
    // 28.02., 31.02. and the four of March.
    EXPECT_EQ(ergebnis.gespraeche, 6);
    EXPECT_EQ(ergebnis.ohneDatum, 1);
    // A call without a valid date is neither priced nor unpriced in any row, so every row accounts
    // for exactly the dated calls.
    for (const auto& zeile : ergebnis.zeilen) {
        EXPECT_EQ(zeile.bepreist + zeile.nichtBepreist, ergebnis.gespraeche - ergebnis.ohneDatum)
            << zeile.anbieter.name;
    }
}

TEST_F(RanglisteTest, DmPreiseWerdenEuro) {
    auftrag_.geld.EUR = false;
    // Each price is doubled and read as DM. The cheapest row is then x 0.80 twice, y 1.80 and z
    // 0.60, which is 4.00 DM, expected as 4.00 / kDmProEuro euro.
    for (auto& [anbieter, preise] : preise_) {
        for (auto& [name, preis] : preise) {
            preis.betrag *= 2;
        }
    }
    const auto ergebnis = RanglisteBerechnen(auftrag_, plattform_);
    ASSERT_FALSE(ergebnis.zeilen.empty());
    EXPECT_NEAR(ergebnis.zeilen[0].euro, (0.80 * 2 + 1.80 + 0.60) / kDmProEuro, 1e-12);
}

// A damaged log is read line by line for the ranking, but a batch run never
// rewrites the user's file.
TEST_F(RanglisteTest, BeschaedigteDateiBleibtUnveraendert) {
    // The appended line has no record layout, so reading stops being clean while the four valid
    // calls stay.
    const std::string beschaedigt = Lesen("B.GEB") + "kaputt\r\n";
    Schreiben("B.GEB", beschaedigt);
    const auto ergebnis = RanglisteBerechnen(auftrag_, plattform_);
    EXPECT_EQ(Lesen("B.GEB"), beschaedigt);
    // No file of this name may appear next to the log.
    EXPECT_FALSE(fs::exists(ordner_ / "B.GE$"));
    EXPECT_EQ(ergebnis.gespraeche, 4);
    ASSERT_FALSE(plattform_.meldungen.empty());
    // The damage is reported in a message with only an OK button.
    EXPECT_EQ(plattform_.meldungen[0].knoepfe, Knoepfe::Ok);
}

TEST_F(RanglisteTest, UnlesbareDateiIstEinDateifehler) {
    // A directory stands where a log file is expected and cannot be read as one. The flag is set,
    // yet A and B still yield their four calls.
    fs::create_directory(ordner_ / "C.GEB");
    auftrag_.quellen.push_back({"C", ordner_ / "C.GEB", false});
    const auto ergebnis = RanglisteBerechnen(auftrag_, plattform_);
    EXPECT_TRUE(ergebnis.dateifehler);
    EXPECT_EQ(ergebnis.gespraeche, 4);
}

// The ranking reads every call of the period however its log is laid out:
// each case changes the log's bytes but not its calls, so the ranking must
// be the one of the intact, sorted log. A damaged line is named with its
// number and counted. The call without a partner is priced by its zone
// text, which reading the log as lines without zones used to lose.
TEST_F(RanglisteTest, JedesGespraechDesZeitraumsZaehlt) {
    auto satz = [](int t, int m, const std::string& zeit, const std::string& name) {
        return LogzeileBauen(t, m, 105, zeit, "Fern", "5:00", name, "1.00 EUR");
    };
    // Index 0 lies before the period and index 4 after it. Index 2 has no partner, so the period
    // holds three calls, one of them priced only by zone.
    const std::vector<std::string> saetze = {satz(28, 2, "10:00:00", "x"), satz(1, 3, "10:00:00", "x"),
                                             satz(2, 3, "11:00:00", ""), satz(3, 3, "11:00:00", "y"),
                                             satz(1, 4, "10:00:00", "x")};
    // Joins the chosen records in the given order, each followed by the given line end.
    auto log = [&](const std::vector<std::size_t>& folge, const std::string& ende) {
        std::string bytes;
        for (const std::size_t i : folge) {
            bytes += saetze[i] + ende;
        }
        return bytes;
    };
    // The call without a partner is priced by its zone text.
    auftrag_.rechner = [this](int anbieter) {
        // With an empty partner the zone text decides: Fern costs 0.25 for every provider, any
        // other text gives ZoneUnbekannt. Named partners go to the Preistabelle.
        struct MitZone final : Vergleichsrechner {
            explicit MitZone(std::map<std::string, Vergleichspreis> preise) : innen(std::move(preise)) {}
            Vergleichspreis Preis(const Vergleichsgespraech& g) override {
                if (g.name.empty()) {
                    return g.zone == "Fern" ? Vergleichspreis{0.25}
                                            : Vergleichspreis{0, Vergleichsmarke::ZoneUnbekannt};
                }
                return innen.Preis(g);
            }
            Preistabelle innen;
        };
        return std::make_unique<MitZone>(preise_.at(anbieter));
    };
    // Keeps only source A, so every case below rewrites the one log that is read.
    auftrag_.quellen.resize(1);
    Schreiben("A.GEB", log({0, 1, 2, 3, 4}, "\r\n"));
    // The intact, sorted log gives the baseline that every case must reproduce.
    const auto erwartet = RanglisteBerechnen(auftrag_, plattform_);
    ASSERT_EQ(erwartet.gespraeche, 3);
    ASSERT_EQ(erwartet.zeilen.size(), 4u);
    for (const auto& zeile : erwartet.zeilen) {
        ASSERT_EQ(zeile.bepreist, 3) << zeile.anbieter.name;
    }
    ASSERT_TRUE(plattform_.meldungen.empty());

    std::string mitLf = saetze[0] + "\r\n";
    // A line feed replaces one byte inside the record, so the length stays that of a whole record
    // but the line splits in two.
    mitLf[40] = '\n';
    std::string vorher;
    // 2000 copies of the record from before the period make the log longer than one piece of
    // reading.
    for (int i = 0; i < 2000; ++i) {
        vorher += saetze[0] + "\r\n";
    }
    struct Fall {
        const char* name;
        std::string bytes;
        // How many lines the ranking must report as skipped.
        long long uebersprungen;
        std::string zeilen; // named in the message
    };
    const Fall faelle[] = {
        {"unsortiert", log({4, 3, 0, 2, 1}, "\r\n"), 0, ""},
        {"eine beschädigte Zeile", log({0, 1}, "\r\n") + "01.03.05 10:00\r\n" + log({2, 3, 4}, "\r\n"), 1,
         "Zeile 3."},
        {"ein Satz zu lang, einer zu kurz",
         log({0}, "\r\n") + saetze[1].substr(0, 60) + "\r\n" + "x" + saetze[4] + "\r\n" +
             log({1, 2, 3}, "\r\n"),
         2, "Zeile 2, 3."},
        {"Zeilenenden nur LF", log({0, 1, 2, 3, 4}, "\n"), 0, ""},
        {"letzte Zeile ohne Ende", log({0, 1, 2, 3, 4}, "\r\n") + saetze[1].substr(0, 9), 1, "Zeile 6."},
        {"Leerzeilen", "\r\n" + log({0, 1, 2}, "\r\n\r\n") + log({3, 4}, "\r\n"), 0, ""},
        // Whole records by length, but one holds a line end: two damaged lines.
        {"LF mitten im Satz", log({0}, "\r\n") + mitLf + log({1, 2, 3, 4}, "\r\n"), 2, "Zeile 2, 3."},
        // Longer than a piece of reading: the period spread over the
        // pieces, and a damage found only in the last piece, after the
        // period's records.
        {"lang, Zeitraum über Stücke verteilt",
         log({1}, "\r\n") + vorher + log({2, 3}, "\r\n") + vorher + log({4}, "\r\n"), 0, ""},
        {"lang, Schaden im letzten Stück", vorher + log({1, 2, 3, 4}, "\r\n") + mitLf, 2,
         "Zeile 2005, 2006."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Cleared so each case sees only its own messages.
        plattform_.meldungen.clear();
        Schreiben("A.GEB", fall.bytes);
        const auto ergebnis = RanglisteBerechnen(auftrag_, plattform_);
        EXPECT_EQ(Lesen("A.GEB"), fall.bytes);
        EXPECT_EQ(ergebnis.gespraeche, erwartet.gespraeche);
        EXPECT_DOUBLE_EQ(ergebnis.protokolliert, erwartet.protokolliert);
        EXPECT_EQ(ergebnis.uebersprungen, fall.uebersprungen);
        EXPECT_FALSE(ergebnis.dateifehler);
        ASSERT_EQ(ergebnis.zeilen.size(), erwartet.zeilen.size());
        for (std::size_t i = 0; i < erwartet.zeilen.size(); ++i) {
            EXPECT_EQ(ergebnis.zeilen[i].anbieter.name, erwartet.zeilen[i].anbieter.name);
            // Sums are compared exactly, not within a tolerance: damage or layout must not even
            // change the order in which amounts are added.
            EXPECT_EQ(ergebnis.zeilen[i].euro, erwartet.zeilen[i].euro);
            EXPECT_EQ(ergebnis.zeilen[i].bepreist, erwartet.zeilen[i].bepreist);
        }
        // A clean case shows no message. A damaged one shows exactly one warning that holds the
        // log's path and ends with the named line numbers.
        if (fall.uebersprungen == 0) {
            EXPECT_TRUE(plattform_.meldungen.empty());
            continue;
        }
        ASSERT_EQ(plattform_.meldungen.size(), 1u);
        const std::string& text = plattform_.meldungen[0].text;
        EXPECT_NE(text.find((ordner_ / "A.GEB").string()), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with(fall.zeilen)) << text;
        EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Warnung);
    }
}

// Many damaged lines: the first ten are named, the rest counted.
TEST_F(RanglisteTest, VieleBeschaedigteZeilenGezaehlt) {
    std::string bytes = Lesen("A.GEB");
    for (int i = 0; i < 25; ++i) {
        bytes += "kaputt\r\n";
    }
    // A line longer than any piece the log is read in.
    bytes += std::string(200000, 'x') + "\r\n";
    Schreiben("A.GEB", bytes);
    const auto ergebnis = RanglisteBerechnen(auftrag_, plattform_);
    // Two March calls from A and two from B, unaffected by the damage at A's end.
    EXPECT_EQ(ergebnis.gespraeche, 4);
    EXPECT_EQ(ergebnis.uebersprungen, 26);
    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_TRUE(plattform_.meldungen[0].text.ends_with(
        "26 beschädigte Zeilen übersprungen: Zeile 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 und 16 weitere."))
        << plattform_.meldungen[0].text;
}

TEST(RanglisteListe, SpaltenUndBenannteGespraeche) {
    Ranglistenergebnis ergebnis;
    Ranglistenzeile zeile;
    zeile.anbieter = {3, "Delta", "010D"};
    zeile.euro = 12.5;
    zeile.bepreist = 7;
    zeile.nichtBepreist = 150;
    for (int i = 0; i < 12; ++i) {
        // The start is 3600 * i + 61 seconds, so P0 begins at 00:01:01 and P1 at 01:01:01, each on
        // day i + 1.
        Vergleichsgespraech g{D(2005, 3, static_cast<unsigned>(i + 1)), 3600.0 * i + 61, 90,
                              "P" + std::to_string(i), "Fern"};
        zeile.benannt.push_back({g, Vergleichsmarke::NichtWaehlbar});
    }
    ergebnis.zeilen.push_back(zeile);

    const Liste liste = RanglisteAlsListe(ergebnis);
    ASSERT_EQ(liste.zeilen.size(), 1u);
    const auto& z = liste.zeilen[0];
    ASSERT_EQ(z.size(), liste.spalten.size());
    // Column 5 holds the euro sum with two decimals.
    EXPECT_EQ(std::get<std::string>(z[5]), "12.50");
    const std::string benannt = std::get<std::string>(z[8]);
    // Column 8 names the unpriced calls, with NichtWaehlbar shown as NoCbC. Only P0 to P9 appear,
    // and the rest of the 150 unpriced calls is given as 150 - 10 = 140 more.
    EXPECT_TRUE(benannt.starts_with("01.03.2005 00:01:01 P0 (NoCbC), 02.03.2005 01:01:01 P1 (NoCbC)"))
        << benannt;
    EXPECT_NE(benannt.find("P9 (NoCbC)"), std::string::npos);
    EXPECT_EQ(benannt.find("P10"), std::string::npos);
    EXPECT_TRUE(benannt.ends_with(" und 140 weitere")) << benannt;

    // One row for each named call, all twelve, no matter how many of them column 8 shows.
    const Liste einzeln = NichtBepreisteAlsListe(ergebnis);
    ASSERT_EQ(einzeln.zeilen.size(), 12u);
    EXPECT_EQ(std::get<std::string>(einzeln.zeilen[11][5]), "P11");
    EXPECT_EQ(std::get<std::string>(einzeln.zeilen[11][7]), "NoCbC");
    // Column 4 holds the duration as a number, column 5 the partner and column 7 the marker text.
    EXPECT_EQ(std::get<double>(einzeln.zeilen[11][4]), 90);
}

} // namespace
} // namespace zarn
