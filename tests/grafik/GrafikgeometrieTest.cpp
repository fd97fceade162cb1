/*
 * Tests GrafikGeometrie, which turns graph data and a view size into a Grafikbild of scales, grid
 * lines, curves, legend buttons and texts, checked in the graph's own coordinates. Daten builds
 * data by hand from one price list per row, and Ansicht builds a view of a given size. Kurve and
 * Text pick one row's lines or one text out of the result. Further tests cover the value margins
 * from Wertebereich and the read-out text from Ablesetext.
 */
#include "grafik/Grafikgeometrie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zarn {
namespace {

// Graph data built by hand: one price per sample and row.
Grafikdaten Daten(Grafikmodus modus, double von, double bis, double schritt,
                  const std::vector<std::vector<float>>& preiseJeZeile) {
    Grafikdaten d;
    d.modus = modus;
    d.achseVon = von;
    d.achseBis = bis;
    d.achseSchritt = schritt;
    // Rounded number of steps: 0 to 24 by 1 gives 24, and preis then holds schritte + 1 samples.
    d.schritte = static_cast<int>(std::lround((bis - von) / schritt));
    const std::size_t n = preiseJeZeile.size();
    d.beschriftung.assign(n, "");
    d.takt1.assign(n, 60);
    d.takt2.assign(n, 60);
    d.preis.assign(static_cast<std::size_t>(d.schritte) + 1, std::vector<float>(n, 0));
    d.restTakt = d.preis;
    d.maximum = 0;
    // -1 marks that no price has been seen yet; the first price replaces it, and later ones keep
    // the smaller value.
    d.minimum = -1;
    for (std::size_t z = 0; z < n; ++z) {
        d.beschriftung[z] = "0100" + std::to_string(z + 1) + " Anbieter";
        // Samples beyond a row's list stay 0, and prices beyond the last sample are dropped.
        for (std::size_t k = 0; k < preiseJeZeile[z].size() && k < d.preis.size(); ++k) {
            const float p = preiseJeZeile[z][k];
            d.preis[k][z] = p;
            d.maximum = std::max(d.maximum, p);
            d.minimum = d.minimum == -1 ? p : std::min(d.minimum, p);
        }
        // The legend sorts by the last price given for the row.
        d.legende.push_back(
            {"", static_cast<int>(z) + 1, preiseJeZeile[z].empty() ? 0.0 : preiseJeZeile[z].back()});
    }
    // The sort is stable, so rows with equal last prices keep their row order in the legend.
    std::stable_sort(d.legende.begin(), d.legende.end(),
                     [](const Legendeneintrag& a, const Legendeneintrag& b) { return a.wert < b.wert; });
    d.einheit = "EUR/Min";
    return d;
}

Grafikansicht Ansicht(double breite = 8895, double hoehe = 4335) {
    Grafikansicht a;
    a.flaeche = {breite, hoehe};
    a.zeitText = "09:05:00";
    a.datumText = "02.06.2003";
    return a;
}

// All lines drawn for one row; the result is empty when that row's curve is hidden.
std::vector<Grafiklinie> Kurve(const Grafikbild& bild, int zeile) {
    std::vector<Grafiklinie> linien;
    for (const auto& l : bild.linien) {
        if (l.zeile == zeile) {
            linien.push_back(l);
        }
    }
    return linien;
}

// Returns the first text with exactly this content, or nullptr; the pointer refers into bild.
const Grafiktext* Text(const Grafikbild& bild, const std::string& text) {
    for (const auto& t : bild.texte) {
        if (t.text == text) {
            return &t;
        }
    }
    return nullptr;
}

TEST(Wertebereich, RaenderUmDieGesammeltenWerte) {
    const struct {
        const char* name;
        float minimum, maximum;
        float unten, oben;
    } faelle[] = {
        {"verschieden: 5 % Rand", 0.1f, 0.2f, 0.095f, 0.205f},
        {"alle gleich", 1.0f, 1.0f, 0.95f, 1.05f},
        {"alle 0", 0.0f, 0.0f, 0.0f, 0.05f},
        {"keine Probe", -1.0f, 0.0f, -1.05f, 0.05f},
    };
    // Expected margins are 5 % of the spread on each side: 0.1 to 0.2 gives 0.095 to 0.205. With
    // no spread the margin is 5 % of the value (1 gives 0.95 to 1.05), and a value of 0 gets a top
    // of 0.05. The no-sample pair -1/0 gets 5 % of its spread of 1.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        float unten = 0;
        float oben = 0;
        Wertebereich(fall.minimum, fall.maximum, unten, oben);
        EXPECT_FLOAT_EQ(unten, fall.unten);
        EXPECT_FLOAT_EQ(oben, fall.oben);
    }
}

TEST(GrafikGeometrie, MassstabLaesstDieRaenderFrei) {
    const Grafikdaten d = Daten(Grafikmodus::Tag, 0, 24, 1, {{0.1f, 0.2f}});
    const Grafikbild b = GrafikGeometrie(d, Ansicht(8895, 4335));
    // Of the width, 3400 units are margin (800 left of the axis, 2600 right), leaving 5495 units
    // for the 24 hours. Of the height, 500 units are margin (200 above, 300 below).
    const double X = 24.0 / (8895 - 3400);
    const double Y = (b.wertOben - b.wertUnten) / (4335 - 500);
    EXPECT_DOUBLE_EQ(b.skalaX, X);
    EXPECT_DOUBLE_EQ(b.skalaY, Y);
    EXPECT_DOUBLE_EQ(b.links, -800 * X);
    EXPECT_DOUBLE_EQ(b.rechts, 24 + 2600 * X);
    EXPECT_DOUBLE_EQ(b.oben, b.wertOben + 200 * Y);
    EXPECT_DOUBLE_EQ(b.unten, b.wertUnten - 300 * Y);
}

TEST(GrafikGeometrie, LegendeHaeltAbstandUndSchiebtNachOben) {
    // Last prices 0.100, 0.1001 (far closer than 150 units) and 0.300.
    Grafikdaten d = Daten(Grafikmodus::Tag, 0, 24, 1, {{0.3f}, {0.1f}, {0.1001f}});
    for (std::size_t k = 0; k < d.preis.size(); ++k) {
        d.preis[k] = {0.3f, 0.1f, 0.1001f};
    }
    // Ordered by price, the legend lists rows 2, 3, 1.
    d.legende = {{"", 2, 0.1f}, {"", 3, 0.1001f}, {"", 1, 0.3f}};
    d.minimum = 0.1f;
    d.maximum = 0.3f;
    const Grafikbild b = GrafikGeometrie(d, Ansicht());
    ASSERT_EQ(b.knoepfe.size(), 3u);
    const double X = b.skalaX;
    const double Y = b.skalaY;
    EXPECT_EQ(b.knoepfe[0].zeile, 2);
    // Buttons start 80 units right of the axis end and 75 units above their row's price. The label
    // starts 340 units right of the axis end, in the curve's colour.
    EXPECT_DOUBLE_EQ(b.knoepfe[0].obenLinks.x, 24 + 80 * X);
    EXPECT_NEAR(b.knoepfe[0].obenLinks.y, 0.1f + 75 * Y, 1e-9);
    // Row 3's price lies only 0.0001 above row 2's, far less than 150 units, so its button is
    // raised to exactly 150 units above the previous one.
    EXPECT_NEAR(b.knoepfe[1].obenLinks.y - b.knoepfe[0].obenLinks.y, 150 * Y, 1e-9)
        << "pushed up to the spacing";
    EXPECT_NEAR(b.knoepfe[2].obenLinks.y, 0.3f + 75 * Y, 1e-9) << "far enough apart: stays at its price";
    const Grafiktext* beschriftung = Text(b, "01003 Anbieter");
    ASSERT_NE(beschriftung, nullptr);
    EXPECT_DOUBLE_EQ(beschriftung->obenLinks.x, 24 + 340 * X);
    EXPECT_EQ(beschriftung->farbe, KurvenFarbe(3));
}

TEST(GrafikGeometrie, LegendeObenAusDerFlaecheRueckt) {
    // Six rows at the highest price: pushed upwards they would leave the
    // surface; they come back down below its upper edge, still in order
    // and 150 units apart.
    Grafikdaten d =
        Daten(Grafikmodus::Tag, 0, 24, 1, {{0.1f}, {0.3f}, {0.3f}, {0.3f}, {0.3f}, {0.3f}, {0.3f}});
    d.minimum = 0.1f;
    d.maximum = 0.3f;
    d.legende.clear();
    d.legende.push_back({"", 1, 0.1f});
    for (int zeile = 2; zeile <= 7; ++zeile) {
        d.legende.push_back({"", zeile, 0.3f});
    }
    const Grafikbild b = GrafikGeometrie(d, Ansicht());
    ASSERT_EQ(b.knoepfe.size(), 7u);
    EXPECT_NEAR(b.knoepfe[0].obenLinks.y, 0.1f + 75 * b.skalaY, 1e-9) << "the cheap row stays at its price";
    // The topmost button ends on the upper edge b.oben, and the ones below it stay at least 150
    // units apart.
    EXPECT_NEAR(b.knoepfe.back().obenLinks.y, b.oben, 1e-9);
    for (std::size_t i = 1; i < b.knoepfe.size(); ++i) {
        EXPECT_EQ(b.knoepfe[i].zeile, static_cast<int>(i) + 1);
        EXPECT_LE(b.knoepfe[i].obenLinks.y, b.oben + 1e-12);
        EXPECT_GE(b.knoepfe[i].obenLinks.y - b.knoepfe[i - 1].obenLinks.y, 150 * b.skalaY - 1e-9);
    }
}

TEST(GrafikGeometrie, LegendeDieNichtPasstVerliertDieTeuerstenOben) {
    // Forty rows, one cheap and the rest at one price, on a surface with
    // room for about twenty entries: the entries stack upwards from the
    // cheapest, so the cheapest keep label and button and the dearest fall
    // off at the top; none runs into the axis title, every curve is drawn.
    std::vector<std::vector<float>> preise(40, std::vector<float>{0.2f, 0.2f});
    preise[0] = {0.1f, 0.1f};
    Grafikdaten d = Daten(Grafikmodus::Tag, 0, 24, 1, preise);
    const Grafikbild b = GrafikGeometrie(d, Ansicht(8895, 3500));
    ASSERT_FALSE(b.knoepfe.empty());
    EXPECT_LT(b.knoepfe.size(), 40u);
    EXPECT_GT(b.knoepfe.size(), 10u);
    std::vector<int> mitKnopf;
    for (const auto& k : b.knoepfe) {
        // Every button lies between the lowest value and the upper edge.
        EXPECT_GE(k.obenLinks.y, b.wertUnten);
        EXPECT_LE(k.obenLinks.y, b.oben + 1e-12);
        mitKnopf.push_back(k.zeile);
    }
    // The legend's order is the price order: the rows with buttons are
    // the first ones of it, the cheapest among them.
    std::vector<int> ersteZeilen;
    // Buttons are taken in legend order, so the rows with buttons must match the first entries of
    // d.legende.
    for (std::size_t i = 0; i < mitKnopf.size(); ++i) {
        ersteZeilen.push_back(d.legende[i].zeile);
    }
    EXPECT_EQ(mitKnopf, ersteZeilen);
    EXPECT_NE(std::find(mitKnopf.begin(), mitKnopf.end(), 1), mitKnopf.end()) << "the cheapest row";
    // A curve is drawn for each of the 40 rows, even where the row's button was dropped.
    for (int zeile = 1; zeile <= 40; ++zeile) {
        EXPECT_FALSE(Kurve(b, zeile).empty()) << zeile;
    }
}

TEST(GrafikGeometrie, WaagerechtesGitter) {
    const struct {
        const char* name;
        float minimum, maximum;
        std::vector<double> gitter;
    } faelle[] = {
        // Step 1 (0.09/10 is 0, plus 1, never divided as 1 is not above
        // 1.035) would label no line, or only 0: a step of 1, 2 or 5 times
        // a power of ten labels at least two.
        {"0.01 bis 0.09", 0.01f, 0.09f, {0.02, 0.04, 0.06, 0.08}},
        {"0 bis 0.09", 0.0f, 0.09f, {0, 0.05}},
        {"0.13 bis 0.30 pro Minute", 0.13f, 0.30f, {0.2, 0.3}},
        {"2 bis 25: Schritt 3", 2.0f, 25.0f, {2, 5, 8, 11, 14, 17, 20, 23, 26}},
        {"alle 0", 0.0f, 0.0f, {0, 0.05}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Grafikdaten d = Daten(Grafikmodus::Tag, 0, 24, 1, {{fall.minimum, fall.maximum}});
        d.minimum = fall.minimum;
        d.maximum = fall.maximum;
        const Grafikbild b = GrafikGeometrie(d, Ansicht());
        ASSERT_EQ(b.gitterwerte.size(), fall.gitter.size());
        for (std::size_t i = 0; i < fall.gitter.size(); ++i) {
            EXPECT_NEAR(b.gitterwerte[i], fall.gitter[i], 1e-12);
        }
        // Each grid line has a two-decimal label that starts 100 units above the line and ends 100
        // units left of the axis, at 100 units per character. So "0.05", with 4 characters, starts
        // 500 units left of x = 0.
        for (double v : b.gitterwerte) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", v);
            const Grafiktext* t = Text(b, text);
            ASSERT_NE(t, nullptr) << text;
            EXPECT_NEAR(t->obenLinks.y, v + 100 * b.skalaY, 1e-9);
            EXPECT_NEAR(t->obenLinks.x,
                        -(100.0 * static_cast<double>(std::string(text).size()) + 100) * b.skalaX, 1e-9);
        }
    }
}

TEST(GrafikGeometrie, SenkrechtesGitterUndBeschriftungOhneUeberlappung) {
    const struct {
        const char* name;
        Grafikmodus modus;
        double von, bis, schritt;
        double breite;
        std::vector<double> zeiten;
        std::vector<std::string> erwarteteTexte; // empty: only check overlaps
    } faelle[] = {
        {"Tag: jede dritte Stunde",
         Grafikmodus::Tag,
         0,
         24,
         1,
         8895,
         {0, 3, 6, 9, 12, 15, 18, 21, 24},
         {"0", "3", "6", "9", "12", "15", "18", "21", "24"}},
        {"Dauer: jeder Schritt",
         Grafikmodus::Dauer,
         0,
         1800,
         300,
         8895,
         {0, 300, 600, 900, 1200, 1500, 1800},
         {"0:00", "5:00", "10:00", "15:00", "20:00", "25:00", "30:00"}},
        {"Dauer, schmale Flaeche",
         Grafikmodus::Dauer,
         0,
         900,
         60,
         3400 + 1500,
         {0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660, 720, 780, 840, 900},
         {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Grafikdaten d = Daten(fall.modus, fall.von, fall.bis, fall.schritt, {{0.1f, 0.2f}});
        const Grafikbild b = GrafikGeometrie(d, Ansicht(fall.breite));
        EXPECT_EQ(b.zeitwerte, fall.zeiten);
        // The time labels are the texts on the line below the plot area.
        std::vector<const Grafiktext*> beschriftungen;
        for (const auto& t : b.texte) {
            // The axis titles "Uhrzeit" and "Min:Sek" sit on the same line, 50 units below the
            // lowest value, so they are excluded by their text.
            if (std::abs(t.obenLinks.y - (b.wertUnten - 50 * b.skalaY)) < 1e-12 &&
                t.text.find("Uhrzeit") == std::string::npos && t.text.find("Min:Sek") == std::string::npos) {
                beschriftungen.push_back(&t);
            }
        }
        if (!fall.erwarteteTexte.empty()) {
            ASSERT_EQ(beschriftungen.size(), fall.erwarteteTexte.size());
            for (std::size_t i = 0; i < beschriftungen.size(); ++i) {
                EXPECT_EQ(beschriftungen[i]->text, fall.erwarteteTexte[i]);
            }
        } else {
            EXPECT_GT(beschriftungen.size(), 1u);
            // With 1500 units for 16 minute marks not every label fits, but the first one, 0:00,
            // must stay.
            EXPECT_LT(beschriftungen.size(), fall.zeiten.size()) << "some labels must be left out";
            EXPECT_EQ(beschriftungen.front()->text, "0:00");
        }
        // Each label must start right of where the previous one ends; widths come from
        // StandardTextbreite, scaled to graph units.
        for (std::size_t i = 1; i < beschriftungen.size(); ++i) {
            const double endeVorher = beschriftungen[i - 1]->obenLinks.x +
                                      StandardTextbreite(beschriftungen[i - 1]->text) * b.skalaX;
            EXPECT_GT(beschriftungen[i]->obenLinks.x, endeVorher) << beschriftungen[i]->text;
        }
    }
}

TEST(GrafikGeometrie, TageskurveAlsTreppeMitLueckeBeiNull) {
    // 0.10 at hours 0..2, none at 3, 0.05 at 4.
    Grafikdaten d = Daten(Grafikmodus::Tag, 0, 4, 1, {{0.1f, 0.1f, 0.1f, 0.0f, 0.05f}});
    const Grafikbild b = GrafikGeometrie(d, Ansicht());
    const auto linien = Kurve(b, 1);
    ASSERT_EQ(linien.size(), 1u);
    // Vertical steps of zero height leave repeated points; the shape is
    // what counts: flat to hour 3, nothing from 3 to 4.
    std::vector<Grafikpunkt> ohneDoppelte;
    // Drops consecutive repeated points, leaving only the outline of the step line.
    for (const auto& p : linien[0].punkte) {
        if (ohneDoppelte.empty() || ohneDoppelte.back() != p) {
            ohneDoppelte.push_back(p);
        }
    }
    // The line ends at hour 3, where the price is 0, so the 0.05 at hour 4 gets no segment. The
    // line has width 2 and row 1's colour.
    EXPECT_EQ(ohneDoppelte, (std::vector<Grafikpunkt>{{0, 0.1f}, {1, 0.1f}, {2, 0.1f}, {3, 0.1f}}));
    EXPECT_EQ(linien[0].breite, 2);
    EXPECT_EQ(linien[0].farbe, KurvenFarbe(1));
}

TEST(GrafikGeometrie, DauerkurveTreppeOderGerade) {
    const struct {
        const char* name;
        int takt1;
        float takt2;
        double breite;
        std::vector<Grafikpunkt> punkte;
    } faelle[] = {
        // 60/60, 0 to 5 minutes: flat up to the first interval, then one
        // rise per minute, the rise split evenly over the pulses.
        {"60/60 Treppe",
         60,
         60,
         8895,
         {{0, 0},
          {60, 0},
          {60, 0.0625},
          {120, 0.0625},
          {120, 0.125},
          {180, 0.125},
          {180, 0.1875},
          {240, 0.1875},
          {240, 0.25},
          {300, 0.25}}},
        // The first interval of one second still counts as one.
        {"sekundengenau: Gerade", 1, 1, 8895, {{0, 0}, {1, 0}, {300, 0.25}}},
        // 60/10 at 300 s across 1500 units: 10 s are 50 units, too narrow.
        {"schmaler Takt: Gerade nach dem ersten Takt", 60, 10, 3400 + 1500, {{0, 0}, {60, 0}, {300, 0.25}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // One step of 300 s gives two samples: 0 at 0 s and 0.25 at 300 s. With 60/60 the rise
        // after the first pulse splits over (300 − 60) / 60 = 4 pulses of 0.0625 each.
        Grafikdaten d = Daten(Grafikmodus::Dauer, 0, 300, 300, {{0.0f, 0.25f}});
        d.takt1[0] = fall.takt1;
        d.takt2[0] = fall.takt2;
        // The narrow case leaves 1500 units for 300 s, 5 units per second.
        const Grafikbild b = GrafikGeometrie(d, Ansicht(fall.breite));
        const auto linien = Kurve(b, 1);
        ASSERT_EQ(linien.size(), 1u);
        ASSERT_EQ(linien[0].punkte.size(), fall.punkte.size());
        for (std::size_t i = 0; i < fall.punkte.size(); ++i) {
            EXPECT_NEAR(linien[0].punkte[i].x, fall.punkte[i].x, 1e-6) << i;
            EXPECT_NEAR(linien[0].punkte[i].y, fall.punkte[i].y, 1e-6) << i;
        }
    }
}

TEST(GrafikGeometrie, RestDesLetztenTaktsVerlaengertDieStufe) {
    // At 90 s with 60/60, 30 s of the paid pulse are left: the price stays
    // flat up to 120 s before the next rise.
    Grafikdaten d = Daten(Grafikmodus::Dauer, 90, 210, 120, {{0.1f, 0.3f}});
    // Sample 0 (90 s) of row 0 has 30 paid seconds left.
    d.restTakt[0][0] = 30;
    const Grafikbild b = GrafikGeometrie(d, Ansicht());
    const auto linien = Kurve(b, 1);
    ASSERT_EQ(linien.size(), 1u);
    // From 120 s, pulses begin at 120 and 180, so the rise of 0.2 up to 210 s splits into two
    // steps of 0.1.
    const std::vector<Grafikpunkt> erwartet = {{90, 0.1f},  {120, 0.1f}, {120, 0.2f},
                                               {180, 0.2f}, {180, 0.3f}, {210, 0.3f}};
    ASSERT_EQ(linien[0].punkte.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_NEAR(linien[0].punkte[i].x, erwartet[i].x, 1e-6) << i;
        EXPECT_NEAR(linien[0].punkte[i].y, erwartet[i].y, 1e-6) << i;
    }
}

TEST(GrafikGeometrie, AusgeblendeteKurveBehaeltLegende) {
    const Grafikdaten d = Daten(Grafikmodus::Tag, 0, 24, 1, {{0.1f, 0.2f}, {0.3f, 0.3f}});
    Grafikansicht ansicht = Ansicht();
    ansicht.ausgeblendet = {true, false};
    const Grafikbild b = GrafikGeometrie(d, ansicht);
    // Hidden row 1 loses its curve but keeps its button and its label.
    EXPECT_TRUE(Kurve(b, 1).empty());
    EXPECT_FALSE(Kurve(b, 2).empty());
    EXPECT_EQ(b.knoepfe.size(), 2u);
    EXPECT_NE(Text(b, "01001 Anbieter"), nullptr);
}

TEST(GrafikGeometrie, ZeitmarkeUndAchsentitel) {
    const struct {
        const char* zeit;
        double stunde;
        const char* text;
    } faelle[] = {
        {"09:05:00", 9 + 5.0 / 60, "9:05"},
        {"0:00:00", 0, "0:00"},
        {"23:59:59", 23 + 59.0 / 60, "23:59"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeit);
        const Grafikdaten d = Daten(Grafikmodus::Tag, 0, 24, 1, {{0.1f, 0.2f}});
        Grafikansicht ansicht = Ansicht();
        ansicht.zeitText = fall.zeit;
        const Grafikbild b = GrafikGeometrie(d, ansicht);
        // The time mark is the last line: dotted, running vertically from the top value to the
        // bottom value at the view's time in hours.
        const Grafiklinie& marke = b.linien.back();
        EXPECT_TRUE(marke.gepunktet);
        EXPECT_NEAR(marke.punkte[0].x, fall.stunde, 1e-12);
        EXPECT_EQ(marke.punkte[0].y, b.wertOben);
        EXPECT_EQ(marke.punkte[1].y, b.wertUnten);
        const Grafiktext* t = Text(b, fall.text);
        ASSERT_NE(t, nullptr);
        // The mark's label is centred on it, starting half of the text's standard width to its
        // left.
        EXPECT_NEAR(t->obenLinks.x, fall.stunde - StandardTextbreite(fall.text) / 2 * b.skalaX, 1e-12);
        EXPECT_NE(Text(b, "Uhrzeit"), nullptr);
    }
    // A duration graph gets no dotted mark, and its axis title is "  Min:Sek".
    const Grafikbild dauer =
        GrafikGeometrie(Daten(Grafikmodus::Dauer, 0, 1800, 300, {{0.1f, 0.2f}}), Ansicht());
    EXPECT_NE(Text(dauer, "  Min:Sek"), nullptr);
    EXPECT_TRUE(std::none_of(dauer.linien.begin(), dauer.linien.end(),
                             [](const Grafiklinie& l) { return l.gepunktet; }));
}

TEST(Ablesetext, WertEinheitUndOrt) {
    Grafikdaten tag = Daten(Grafikmodus::Tag, 0, 24, 1, {{0.02f, 0.08f}});
    Grafikdaten dauer = Daten(Grafikmodus::Dauer, 0, 1800, 300, {{0.0f, 1.5f}});
    dauer.einheit = "EUR ";
    const struct {
        const char* name;
        const Grafikdaten* daten;
        double x, y;
        const char* text;
    } faelle[] = {
        {"Tag", &tag, 9.5, 0.05, "0.05 EUR/Min um 9:30"}, {"links ausserhalb", &tag, -0.1, 0.05, "-"},
        {"rechts ausserhalb", &tag, 24.1, 0.05, "-"},     {"unter dem Minimum", &tag, 5, 0.01, "-"},
        {"ueber dem Maximum", &tag, 5, 0.09, "-"},        {"Dauer", &dauer, 125, 0.7, "0.70 EUR für 2:05"},
    };
    // Points left or right of the axis, or below the minimum or above the maximum, read as "-".
    // Points inside give the value with two decimals, the unit and the place: 9.5 hours is 9:30,
    // and 125 s is 2:05.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(Ablesetext(*fall.daten, fall.x, fall.y, false, {}, "02.06.2003"), fall.text);
    }
}

} // namespace
} // namespace zarn
