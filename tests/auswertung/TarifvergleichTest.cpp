/*
 * Starts an Anwendung in a test program folder with three providers and a log of two calls.
 * Vergleichen then builds the comparison for one provider index and runs AuswertungBerechnen with
 * it. The tests check the total line and each call's comparison cell, that comparing leaves the
 * main window as it was, and that MehrfachvergleichBauen gives the same prices as single
 * comparisons, also when split into parts on threads. They also check that a replaced tariff file
 * counts from the next run and that DM display compares with rounded DM amounts.
 */
#include "auswertung/Tarifvergleich.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "auswertung/Auswertungsausgabe.h"
#include "auswertung/Auswertungsrechnung.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Vergleichsgrundlage.h"
#include "programm/Start.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Tarif;

// Two providers whose order turns at noon: "Morgen" costs 6 cent a minute
// until 12 and 20 after, "Mittag" 15 all day; "Ohne" has no table at all.
// One partner with a long name and zone Fern.
class Tarifvergleichslauf : public testing::Test {
protected:
    // The clock is fixed at 36000 seconds into the day, which is 10:00.
    Tarifvergleichslauf() : ordner_("tarifvergleich"), uhr_(2003y / June / 4, 36000) {
        ordner_.Schreiben("anbieter.dat",
                          test::AnbieterDat({{"Morgen", {Tarif{.kennzahl = "01011"}}},
                                             {"Mittag", {Tarif{.kennzahl = "01022", .tabelle = 2}}},
                                             {"Ohne", {Tarif{.kennzahl = "01033", .tabelle = 3}}}}));
        // Table 1 is 6 cent until 12 and 20 cent after, table 2 is 15 cent all day. Ohne's table 3
        // has no data.
        ordner_.Schreiben("tarife.dat",
                          test::TarifeDat({test::UeberallGleich({Slot(12, 0.06f), Slot(24, 0.20f)}),
                                           test::UeberallGleich({Slot(24, 0.15f)}), std::nullopt}));
        // Names the partner of the first call, whose log entry holds a longer name than the 20
        // characters that match.
        ordner_.Schreiben("ZARN.DAT", std::string("Wilhelmine von Hohenzollern, Zone 3\r\n"));
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
        // EUR on and the euro symbol off, so totals read "EUR" as in the expected texts.
        anwendung_->einstellungen[Einstellung::EUR] = "1";
        anwendung_->einstellungen[Einstellung::EuroSymbol] = "0";
        // Drops messages from starting, so only those from comparing are checked.
        plattform_.meldungen.clear();
        std::string log;
        // 10:00, 5 min: Morgen 0.30, Mittag 0.75. 14:00, 5 min: Morgen 1.00,
        // Mittag 0.75. The partner is known only by the first 20 characters.
        log +=
            LogzeileBauen(2, 6, 103, "10:00:00", "Nah", "5:00", "Wilhelmine von Hohenzollern", "0.40 EUR") +
            "\r\n";
        // Logged prices 0.40 and 0.90 give the total of 1.30 in every case below.
        log += LogzeileBauen(3, 6, 103, "14:00:00", "Fern", "5:00", "Unbekannt", "0.90 EUR") + "\r\n";
        ordner_.Schreiben("ZARN.GEB", log);
        auftrag_.von = "1.6.2003";
        auftrag_.bis = "30.6.2003";
        auftrag_.sortTyp = 0;
        auftrag_.anzeige = {true, false, false, false, false};
        // The log is the one source, read from the test folder.
        auftrag_.quellen = {{"ZARN.GEB", ordner_.pfad() / "ZARN.GEB", false}};
    }

    // rechner is local, so auftrag_.vergleich points at it only while this call runs. The display
    // settings are read again on each call, so a change to EUR between calls takes effect.
    Auswertungsergebnis Vergleichen(int anbieter, const std::string& text) {
        const auto rechner = TarifvergleichBauen(*anwendung_, anbieter);
        auftrag_.vergleich = rechner.get();
        auftrag_.vergleichstext = text;
        auftrag_.geld = anwendung_->Anzeige();
        return AuswertungBerechnen(auftrag_, plattform_);
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    Auswertungsauftrag auftrag_;
};

TEST_F(Tarifvergleichslauf, AnbieterUndGuenstigsterJeGespraech) {
    struct Fall {
        int anbieter;
        std::string text;
        std::string gesamt;
        std::vector<std::string> zellen;
    };
    // Morgen gives 0.30 + 1.00 = 1.30, Mittag 0.75 + 0.75 = 1.50. The cheapest takes 0.30 from
    // Morgen and 0.75 from Mittag, 1.05. Index 2 has no table (Tarif?) and index 7 is no provider
    // (NoCbC), so neither gives a total.
    const std::vector<Fall> faelle{
        {0, "Morgen", "Gesamt  1.30 EUR / Morgen  1.30 EUR (0%)", {"0.30", "1.00"}},
        {1, "Mittag", "Gesamt  1.30 EUR / Mittag  1.50 EUR (+15%)", {"0.75", "0.75"}},
        // The cheapest changes between the calls: Morgen, then Mittag.
        {-1,
         std::string(kGuenstigsterAnbieter),
         "Gesamt  1.30 EUR / günstigster Anbieter  1.05 EUR (-20%)",
         {"0.30", "0.75"}},
        {2, "Ohne", "Gesamt  1.30 EUR / Vergleich nicht möglich", {"Tarif?", "Tarif?"}},
        {7, "Weg", "Gesamt  1.30 EUR / Vergleich nicht möglich", {"NoCbC", "NoCbC"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        const auto e = Vergleichen(fall.anbieter, fall.text);
        EXPECT_EQ(e.gesamt, fall.gesamt);
        ASSERT_EQ(e.zeilen.size(), fall.zellen.size());
        for (std::size_t i = 0; i < e.zeilen.size(); ++i) {
            // Cell 2 of each call's row holds the comparison price or its marker.
            EXPECT_EQ(e.zeilen[i].zellen[2], fall.zellen[i]);
        }
    }
    EXPECT_TRUE(plattform_.meldungen.empty());
}

TEST_F(Tarifvergleichslauf, OhnePartnerUndOhneBekannteZoneZoneFragezeichen) {
    // Neither the partner "Weg" nor the zone text "Österreich" places the call, so it is marked
    // Zone? and no total is possible.
    ordner_.Schreiben("ZARN.GEB",
                      LogzeileBauen(2, 6, 103, "10:00:00", "Österreich", "5:00", "Weg", "0.40 EUR") + "\r\n");
    const auto e = Vergleichen(0, "Morgen");
    ASSERT_EQ(e.zeilen.size(), 1u);
    EXPECT_EQ(e.zeilen[0].zellen[2], "Zone?");
    EXPECT_EQ(e.gesamt, "Gesamt  0.40 EUR / Vergleich nicht möglich");
}

TEST_F(Tarifvergleichslauf, HauptfensterBleibtUnberuehrt) {
    auto& f = anwendung_->fenster;
    // Set to values of its own so that any reset or overwrite by a comparison would be noticed.
    f.Dauer.text = "1:00";
    f.Zeit[0].text = "8:00:00";
    const Hauptzustand vorher = f;
    const std::string preis = f.AnzeigeBetrag;
    const auto verzeichnis = anwendung_->verzeichnis.anbieter.size();
    // Both the cheapest and a single provider are run, since each builds its comparison
    // differently.
    Vergleichen(-1, std::string(kGuenstigsterAnbieter));
    Vergleichen(1, "Mittag");
    EXPECT_EQ(f.Dauer.text, vorher.Dauer.text);
    EXPECT_EQ(f.Zeit[0].text, vorher.Zeit[0].text);
    EXPECT_EQ(f.ZarnDatum.text, vorher.ZarnDatum.text);
    EXPECT_EQ(f.AnbieterWahl.gewaehlt, vorher.AnbieterWahl.gewaehlt);
    EXPECT_EQ(f.LogPartner.gewaehlt, vorher.LogPartner.gewaehlt);
    EXPECT_EQ(f.AktuelleZone, vorher.AktuelleZone);
    EXPECT_EQ(f.AnbieterAuto, vorher.AnbieterAuto);
    EXPECT_EQ(f.AnzeigeBetrag, preis);
    EXPECT_EQ(anwendung_->verzeichnis.anbieter.size(), verzeichnis);
}

// The ranking prices each call once for all providers; every price must be
// the one the provider's own comparison gives, markers included.
TEST_F(Tarifvergleichslauf, MehrfachvergleichWieJederEinzelne) {
    // An unknown index and -1 are included, so markers and the cheapest row go through the
    // multiple path too.
    const std::vector<int> anbieter{0, 1, 2, 7, -1};
    const std::vector<Vergleichsgespraech> gespraeche{
        {2003y / June / 2, 10 * 3600, 300, "Wilhelmine von Hohenz", "Nah"},
        {2003y / June / 3, 14 * 3600, 300, "Unbekannt", "Fern"},
        {2003y / June / 3, 11 * 3600 + 59 * 60, 130, "", "Fern"},
        {2003y / June / 4, 9 * 3600, 60, "Weg", "Österreich"},
    };
    const auto mehrfach = MehrfachvergleichBauen(*anwendung_, anbieter);
    std::vector<Vergleichspreis> preise;
    for (const auto& g : gespraeche) {
        // preise is reused for every call. The size check shows Preise leaves exactly one price
        // per provider, in the order of anbieter.
        mehrfach->Preise(g, preise);
        ASSERT_EQ(preise.size(), anbieter.size());
        for (std::size_t k = 0; k < anbieter.size(); ++k) {
            const auto einzeln = TarifvergleichBauen(*anwendung_, anbieter[k])->Preis(g);
            EXPECT_EQ(preise[k].marke, einzeln.marke) << g.name << " " << anbieter[k];
            EXPECT_EQ(preise[k].betrag, einzeln.betrag) << g.name << " " << anbieter[k];
        }
    }
}

// Priced in parts on threads of their own, every call gets the prices one
// comparison gives the calls in order, each part's calls in order; the zone
// a partner or zone text chooses builds on the choice before, so the calls
// are mixed (abroad, unknown, by zone) over several days.
TEST_F(Tarifvergleichslauf, AllePreiseInTeilenWieNacheinander) {
    const std::vector<int> anbieter{0, 1, 2, 7, -1};
    const std::vector<Vergleichsgespraech> vorlagen{
        {2003y / June / 2, 10 * 3600, 300, "Wilhelmine von Hohenz", "Nah"},
        {2003y / June / 3, 14 * 3600, 300, "Unbekannt", "Fern"},
        {2003y / June / 3, 23 * 3600 + 59 * 60, 130, "", "Fern"},
        {2003y / June / 4, 9 * 3600, 60, "Weg", "Österreich"},
        {2003y / June / 4, 9 * 3600, 60, "", "Ausland"},
    };
    std::vector<Vergleichsgespraech> gespraeche;
    // Nine copies of the five templates, three days apart and starting ten minutes later each
    // time, give 45 calls.
    for (int tag = 0; tag < 9; ++tag) {
        for (const auto& v : vorlagen) {
            auto g = v;
            g.datum = std::chrono::sys_days(g.datum) + std::chrono::days(tag * 3);
            g.start += 600 * tag;
            gespraeche.push_back(g);
        }
    }
    std::vector<std::vector<Vergleichspreis>> erwartet;
    const auto nacheinander = MehrfachvergleichBauen(*anwendung_, anbieter);
    // The expected prices come from one comparison over all calls in order.
    for (const auto& g : gespraeche) {
        nacheinander->Preise(g, erwartet.emplace_back());
    }
    for (const std::size_t teile : {1u, 3u, 8u}) {
        SCOPED_TRACE(teile);
        std::vector<std::vector<Vergleichspreis>> preise(gespraeche.size());
        // 99 marks a call that no part has delivered yet.
        std::vector<std::size_t> teilVon(gespraeche.size(), 99);
        std::vector<long long> zuletzt(teile, -1);
        std::vector<bool> reihenfolge(teile, true);
        MehrfachvergleichBauen(*anwendung_, anbieter)
            ->AllePreise(gespraeche, teile,
                         [&](std::size_t t, std::size_t i, const std::vector<Vergleichspreis>& p) {
                             preise[i] = p;
                             teilVon[i] = t;
                             // A part is in order only while each index it delivers is above the
                             // last one it delivered.
                             reihenfolge[t] = reihenfolge[t] && static_cast<long long>(i) > zuletzt[t];
                             zuletzt[t] = static_cast<long long>(i);
                         });
        for (std::size_t t = 0; t < teile; ++t) {
            EXPECT_TRUE(reihenfolge[t]) << t;
            // Teilanfang splits the calls into one contiguous range per part, and each call must
            // come from the part whose range holds it.
            for (std::size_t i = Teilanfang(t, gespraeche.size(), teile);
                 i < Teilanfang(t + 1, gespraeche.size(), teile); ++i) {
                EXPECT_EQ(teilVon[i], t) << i;
            }
        }
        for (std::size_t i = 0; i < gespraeche.size(); ++i) {
            ASSERT_EQ(preise[i].size(), anbieter.size()) << i;
            for (std::size_t k = 0; k < anbieter.size(); ++k) {
                EXPECT_EQ(preise[i][k].marke, erwartet[i][k].marke) << i << " " << k;
                EXPECT_EQ(preise[i][k].betrag, erwartet[i][k].betrag) << i << " " << k;
            }
        }
    }
}

// A run holds one state of the tariff files; a file replaced by an update
// counts from the next run, as in the window's re-evaluation.
TEST_F(Tarifvergleichslauf, ErsetzteTarifdateiGiltAbDemNaechstenLauf) {
    auto e = Vergleichen(0, "Morgen");
    ASSERT_EQ(e.zeilen.size(), 2u);
    EXPECT_EQ(e.zeilen[0].zellen[2], "0.30");
    EXPECT_EQ(e.zeilen[1].zellen[2], "1.00");
    ordner_.Schreiben("tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.10f)}),
                                                     test::UeberallGleich({Slot(24, 0.15f)}), std::nullopt}));
    // Morgen now costs 10 cent all day, so both 5-minute calls cost 0.50. The new file was read
    // for this run.
    e = Vergleichen(0, "Morgen");
    ASSERT_EQ(e.zeilen.size(), 2u);
    EXPECT_EQ(e.zeilen[0].zellen[2], "0.50");
    EXPECT_EQ(e.zeilen[1].zellen[2], "0.50");
}

TEST_F(Tarifvergleichslauf, DmAnzeigeVergleichtMitDemGerundetenDmBetrag) {
    anwendung_->einstellungen[Einstellung::EUR] = "0";
    const auto e = Vergleichen(1, "Mittag");
    // 0.75 EUR each: 1.47 DM as the label shows it, summed and back in euro.
    ASSERT_EQ(e.zeilen.size(), 2u);
    EXPECT_EQ(e.zeilen[0].zellen[2], "1.47");
    // The two rounded DM amounts sum to 2.94, which is about 1.5032 euro, not the 1.50 of the
    // unrounded euro prices.
    EXPECT_NEAR(e.vergleichssumme, 2 * 1.47 / 1.95583, 1e-9);
}

} // namespace
} // namespace zarn
