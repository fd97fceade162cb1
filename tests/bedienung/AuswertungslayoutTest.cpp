#include "bedienung/Auswertungslayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

namespace zarn {
namespace {

// Texts that grow with the writing, as real fonts do: a line of about 24
// twips per point, and a few controls much wider than the rule's left column.
Auswertungsbedarf Bedarf(double grad, int wennBreite) {
    const auto mal = [grad](int twips) { return static_cast<int>(twips * grad / 8.25); };
    Auswertungsbedarf b;
    b.zeile = mal(200);
    b.knopf = mal(300);
    b.gitterzeile = mal(260);
    b.zahlenspalte = mal(900);
    b.breiten = {{"Wenn", mal(wennBreite)}, {"Edit", mal(1100)},   {"Alle", mal(700)},
                 {"Hinweis", mal(1400)},    {"Export", mal(1000)}, {"Anzeige0", mal(800)},
                 {"Netto", mal(700)},       {"Gesamt", mal(5000)}, {"Zeitraum0", mal(1100)}};
    return b;
}

TEST(Auswertungsanordnung, WaechstMitDemFensterUndFuelltEs) {
    struct Fall {
        const char* name;
        int breite, hoehe;
        double schrift;
    };
    const Fall faelle[] = {
        {"Grundgröße", 7700, 5000, 8.25},
        {"kleiner: wie die Grundgröße", 3000, 2000, 8.25},
        {"etwas größer", 10800, 6600, 9.75},
        {"1400 x 1000", 21000, 15000, 12.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto a = AuswertungsanordnungBerechnen(f.breite, f.hoehe, {});
        EXPECT_DOUBLE_EQ(a.schriftgrad, f.schrift);
        EXPECT_THAT(AuswertungsMaengel(a, f.breite, f.hoehe), testing::IsEmpty());
        const int breite = std::max(f.breite, kAuswertungGrundbreite);
        const int hoehe = std::max(f.hoehe, kAuswertungGrundhoehe);
        const auto& e = a.steuerelemente;
        // Grid, total line and export end at the right margin; the left
        // column grows by a fifth of the extra width.
        for (const char* name : {"NamenUebersicht", "Gesamt", "Export"}) {
            EXPECT_EQ(e.at(name).links + e.at(name).breite, breite - 120) << name;
        }
        EXPECT_EQ(e.at("AuswListe").breite, 1920 + (breite - kAuswertungGrundbreite) / 5);
        // "Alle" and the total line share the bottom row.
        EXPECT_EQ(e.at("Alle").oben, e.at("Gesamt").oben);
        EXPECT_EQ(e.at("Alle").oben + e.at("Alle").hoehe, hoehe - 120);
        EXPECT_LE(e.at("Hinweis").links + e.at("Hinweis").breite, e.at("Gesamt").links);
    }
}

// Wider texts widen the left column and make the smallest window larger;
// there nothing is cut, one pixel less is too small, and a larger window
// never shows a fault: where the grown writing would not fit, it grows less.
TEST(Auswertungsanordnung, MindestgroesseHaeltAlleTexte) {
    for (const int wenn : {1500, 4000, 6000}) {
        SCOPED_TRACE(wenn);
        const Auswertungsvermessung vermessung = [wenn](double grad) { return Bedarf(grad, wenn); };
        const Auswertungsgroesse g = AuswertungsMindestgroesse(vermessung);
        const auto an = [&](int b, int h) {
            return AuswertungsMaengel(AuswertungsanordnungBerechnen(b, h, vermessung), b, h);
        };
        EXPECT_THAT(an(g.breite, g.hoehe), testing::IsEmpty());
        // Below the base size a window is laid out as the base size.
        EXPECT_GT(g.breite, kAuswertungGrundbreite);
        EXPECT_THAT(an(g.breite - 15, g.hoehe), testing::Not(testing::IsEmpty()));
        if (g.hoehe > kAuswertungGrundhoehe) {
            EXPECT_THAT(an(g.breite, g.hoehe - 15), testing::Not(testing::IsEmpty()));
        }
        const auto a = AuswertungsanordnungBerechnen(g.breite, g.hoehe, vermessung);
        EXPECT_GE(a.steuerelemente.at("Wenn").breite, a.bedarf.breiten.at("Wenn"));
        for (const auto& [b, h] : {std::pair{g.breite + 3000, g.hoehe + 3000}, std::pair{21000, 15000},
                                   std::pair{28800, 18000}, std::pair{g.breite, 18000}}) {
            SCOPED_TRACE(std::to_string(b) + " x " + std::to_string(h));
            EXPECT_THAT(an(b, h), testing::IsEmpty());
        }
    }
}

TEST(Auswertungsanordnung, MaengelNennenWasNichtPasst) {
    const auto a = AuswertungsanordnungBerechnen(7700, 5000, [](double grad) { return Bedarf(grad, 9000); });
    const auto maengel = AuswertungsMaengel(a, 7700, 5000);
    // The left column took what "Wenn" needs; the right part is squeezed.
    EXPECT_GE(a.steuerelemente.at("Wenn").breite, a.bedarf.breiten.at("Wenn"));
    EXPECT_THAT(maengel, testing::Contains(testing::HasSubstr("Gesamt")));
}

TEST(AuswertungsSpalten, FuellenDasGitterGenau) {
    struct Fall {
        int innen;
        bool vergleich;
        int zahl;
        std::vector<int> spalten;
    };
    const Fall faelle[] = {
        {9200, false, 500, {7600, 1600}},
        {9200, true, 500, {6600, 1300, 1300}},
        // Amounts keep their room in a narrow grid.
        {3000, true, 900, {1200, 900, 900}},
        {1000, true, 900, {0, 900, 900}},
    };
    for (const Fall& f : faelle) {
        const auto s = AuswertungsSpalten(f.innen, f.vergleich, f.zahl);
        EXPECT_EQ(s, f.spalten);
        if (f.spalten[0] > 0) {
            EXPECT_EQ(std::accumulate(s.begin(), s.end(), 0), f.innen);
        }
    }
}

} // namespace
} // namespace zarn
