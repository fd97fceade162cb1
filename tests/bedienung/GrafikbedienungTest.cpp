/*
 * Checks how the graph window keeps its settings and the per-provider calculator behind it. The
 * range fields come from GrafikVon, GrafikBis and GrafikSchritt, which hold seconds. In the cases
 * shown, only the duration mode reads these values or writes them back, while the day mode opens
 * at 0 to 24 by 1. GrafiklageLesen and GrafiklageSchreiben store the window's corner, outer size
 * and state, adding or removing a frame of 120 by 400 between the inner size and the stored size.
 * The Grafikrechner fixture runs one main-window calculation first, then takes samples from
 * GrafikUebersichtsrechner that must leave that window as it was.
 */
#include "bedienung/Grafikbedienung.h"

#include "Anbieteranwendung.h"
#include "PlattformAttrappe.h"
#include "bedienung/Hauptuebersicht.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Tarif;

// In duration mode the stored seconds become m:ss texts: 60 gives 1:00, 660 gives 11:00 and 120
// gives 2:00. Day mode ignores the stored values.
TEST(GrafikbereichOeffnen, TagFestDauerGespeichertOderVorgabe) {
    Einstellungen e;
    e[Einstellung::GrafikVon] = "60";
    e[Einstellung::GrafikBis] = "660";
    e[Einstellung::GrafikSchritt] = "120";
    EXPECT_EQ(GrafikbereichOeffnen(e, Grafikmodus::Tag), (Bereichsfelder{"0", "24", "1"}));
    EXPECT_EQ(GrafikbereichOeffnen(e, Grafikmodus::Dauer), (Bereichsfelder{"1:00", "11:00", "2:00"}));

    // "Reset": the next opening over the length has the default range and
    // keeps it.
    GrafikbereichVergessen(e);
    // After GrafikbereichVergessen, opening in day mode writes nothing back, so GrafikVon stays
    // empty.
    EXPECT_EQ(GrafikbereichOeffnen(e, Grafikmodus::Tag), (Bereichsfelder{"0", "24", "1"}));
    EXPECT_EQ(e[Einstellung::GrafikVon], "");
    // The duration default of 0:00 to 30:00 by 5:00 is written back in seconds as 0, 1800 and 300.
    EXPECT_EQ(GrafikbereichOeffnen(e, Grafikmodus::Dauer), (Bereichsfelder{"0:00", "30:00", "5:00"}));
    EXPECT_EQ(e[Einstellung::GrafikVon], "0");
    EXPECT_EQ(e[Einstellung::GrafikBis], "1800");
    EXPECT_EQ(e[Einstellung::GrafikSchritt], "300");
}

// Saving in day mode leaves the stored duration range alone. In duration mode the fields are
// stored as seconds (0:30 as 30, 10:30 as 630, 1:00 as 60), and reopening gives back the
// normalised fields.
TEST(GrafikbereichSpeichern, NurDieDauerBleibt) {
    Einstellungen e;
    e[Einstellung::GrafikVon] = "0";
    e[Einstellung::GrafikBis] = "1800";
    e[Einstellung::GrafikSchritt] = "300";
    // The last argument of BereichNormalisieren is false here for the day range and true below for
    // the duration range.
    const Grafikbereich tag = BereichNormalisieren({"0", "24", "1"}, false);
    GrafikbereichSpeichern(e, Grafikmodus::Tag, tag);
    EXPECT_EQ(e[Einstellung::GrafikBis], "1800");

    const Grafikbereich dauer = BereichNormalisieren({"0:30", "10:30", "1:00"}, true);
    GrafikbereichSpeichern(e, Grafikmodus::Dauer, dauer);
    EXPECT_EQ(e[Einstellung::GrafikVon], "30");
    EXPECT_EQ(e[Einstellung::GrafikBis], "630");
    EXPECT_EQ(e[Einstellung::GrafikSchritt], "60");
    EXPECT_EQ(GrafikbereichOeffnen(e, Grafikmodus::Dauer), dauer.felder);
}

// Top and left form the corner, width and height less 120 and 400 form the inner size, and state 2
// means maximised. An empty top gives no result at all, while a top that is not a number drops
// only the corner. A width of 120, or a height that is not a usable number, drops only the size.
// Negative corners pass through unchanged.
TEST(GrafiklageLesen, JederTeilNurMitZahlen) {
    // More digits than a double holds.
    static const std::string kUnendlich(400, '9');
    const struct {
        const char* name;
        const char* oben;
        const char* links;
        const char* breite;
        const char* hoehe;
        const char* zustand;
        std::optional<Grafiklage> lage;
    } faelle[] = {
        {"nichts gespeichert", "", "300", "9000", "5000", "2", std::nullopt},
        {"alles", "200", "300", "9000", "5000", "0", Grafiklage{{{300, 200}}, {{8880, 4600}}, false}},
        {"maximiert", "200", "300", "9000", "5000", "2", Grafiklage{{{300, 200}}, {{8880, 4600}}, true}},
        {"Größe nicht größer als der Rahmen", "200", "300", "120", "5000", "0",
         Grafiklage{{{300, 200}}, std::nullopt, false}},
        {"Höhe keine Zahl", "200", "300", "9000", "hoch", "0", Grafiklage{{{300, 200}}, std::nullopt, false}},
        {"Höhe unendlich", "200", "300", "9000", kUnendlich.c_str(), "0",
         Grafiklage{{{300, 200}}, std::nullopt, false}},
        {"Ecke keine Zahl", "oben", "300", "9000", "5000", "1",
         Grafiklage{std::nullopt, {{8880, 4600}}, false}},
        {"negative Ecke bleibt (der Bildschirm entscheidet)", "-50", "-1000", "9000", "5000", "0",
         Grafiklage{{{-1000, -50}}, {{8880, 4600}}, false}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Einstellungen e;
        e[Einstellung::GrafikTop] = fall.oben;
        e[Einstellung::GrafikLeft] = fall.links;
        e[Einstellung::GrafikWidth] = fall.breite;
        e[Einstellung::GrafikHeight] = fall.hoehe;
        e[Einstellung::GrafikState] = fall.zustand;
        EXPECT_EQ(GrafiklageLesen(e), fall.lage);
    }
}

// In the normal state the inner size is stored with the frame added: 6000 plus 120 is 6120, and
// 3000 plus 400 is 3400.
TEST(GrafiklageSchreiben, NurDerNormaleZustandSpeichertSeinenPlatz) {
    Einstellungen e;
    GrafiklageSchreiben(e, Grafikzustand::Normal, {450, 75}, {6000, 3000});
    EXPECT_EQ(e[Einstellung::GrafikState], "0");
    EXPECT_EQ(e[Einstellung::GrafikLeft], "450");
    EXPECT_EQ(e[Einstellung::GrafikTop], "75");
    EXPECT_EQ(e[Einstellung::GrafikWidth], "6120");
    EXPECT_EQ(e[Einstellung::GrafikHeight], "3400");
    EXPECT_EQ(GrafiklageLesen(e), (Grafiklage{{{450, 75}}, {{6000, 3000}}, false}));

    // The minimised and maximised states keep the last normal corner and size and change only the
    // state, which ends as 2 after Maximiert. Reading back therefore gives the old place, marked
    // as maximised.
    for (const auto zustand : {Grafikzustand::Minimiert, Grafikzustand::Maximiert}) {
        GrafiklageSchreiben(e, zustand, {0, 0}, {100, 100});
        EXPECT_EQ(e[Einstellung::GrafikLeft], "450");
        EXPECT_EQ(e[Einstellung::GrafikWidth], "6120");
    }
    EXPECT_EQ(e[Einstellung::GrafikState], "2");
    EXPECT_EQ(GrafiklageLesen(e), (Grafiklage{{{450, 75}}, {{6000, 3000}}, true}));
}

// Three providers at 0.09, 0.03 and 0.06 per minute all day; the main
// window shows the second one alone, and would sort an overview.
class Grafikrechner : public testing::Test {
protected:
    // The call is set for 4 June 2003 at 10:00 with a length of one minute. Provider i uses rate
    // table i plus 1, the second provider is chosen, and Sortierung 1 asks for a sorted overview.
    Grafikrechner() : ordner_("grafikbedienung"), uhr_(2003y / June / 4, 10 * 3600) {
        const std::vector<std::pair<const char*, float>> preise = {
            {"Teuer", 0.09f}, {"Billig", 0.03f}, {"Mittel", 0.06f}};
        std::vector<test::AnbieterDaten> anbieter;
        std::vector<std::optional<test::Tabelle>> tabellen;
        for (std::size_t i = 0; i < preise.size(); ++i) {
            anbieter.push_back({preise[i].first, {Tarif{.tabelle = static_cast<std::int32_t>(i + 1)}}});
            tabellen.push_back(test::UeberallGleich({Slot(24, preise[i].second)}));
        }
        anwendung_ = test::AnwendungMitAnbietern(ordner_, plattform_, uhr_, anbieter, tabellen);
        auto& f = anwendung_->fenster;
        f.AnbieterWahl.Waehlen(1);
        f.AnbieterAuto = 0;
        anwendung_->einstellungen.Normalisieren();
        anwendung_->einstellungen[Einstellung::Sortierung] = "1";
        f.ZarnDatum.text = "04.06.2003";
        f.Zeit[0].text = "10:00:00";
        f.Dauer.text = "1:00";
        f.AktuelleZone = ZoneFern;
        // The main window has shown its call before the graph opens.
        UebersichtBerechnen(*anwendung_, false, Aufrufart::Hauptfenster);
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
};

// Over 300 seconds at 14:00, each provider costs five minutes at its rate: 5 times 0.09 is 0.45,
// then 0.15 and 0.30. The rows keep directory order although Sortierung asks for sorting, both
// modes give the same sample, and the sample's length is used instead of the main window's 1:00.
TEST_F(Grafikrechner, JederAnbieterInVerzeichnisfolgeMitDerLaengeDerProbe) {
    for (const auto modus : {Grafikmodus::Tag, Grafikmodus::Dauer}) {
        SCOPED_TRACE(static_cast<int>(modus));
        const Uebersichtsrechner rechner = GrafikUebersichtsrechner(*anwendung_, modus);
        const Uebersichtsprobe probe = rechner({.start = 14 * 3600, .dauer = 300});
        ASSERT_EQ(probe.zeilen.size(), 3u);
        const double erwartet[] = {0.45, 0.15, 0.30};
        for (std::size_t z = 0; z < 3; ++z) {
            EXPECT_TRUE(probe.zeilen[z].mitTarif);
            EXPECT_NEAR(probe.zeilen[z].wert, erwartet[z], 1e-6) << probe.zeilen[z].beschriftung;
        }
        EXPECT_NE(probe.zeilen[0].beschriftung.find("Teuer"), std::string::npos);
    }
    // The main window's choice and length stay.
    EXPECT_EQ(anwendung_->fenster.AnbieterWahl.gewaehlt, 1);
    EXPECT_EQ(anwendung_->fenster.Dauer.text, "1:00");
}

// 31 February is not a valid date, so the sample has no rows at all.
TEST_F(Grafikrechner, OhneGueltigesDatumKeinPreis) {
    anwendung_->fenster.ZarnDatum.text = "31.02.2003";
    const Uebersichtsprobe probe =
        GrafikUebersichtsrechner(*anwendung_, Grafikmodus::Dauer)({.start = 36000, .dauer = 60});
    EXPECT_TRUE(probe.zeilen.empty());
}

} // namespace
} // namespace zarn
