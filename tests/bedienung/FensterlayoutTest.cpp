/*
 * These tests check the layout rules of the main window. LayoutBerechnen turns a client size in
 * twips, and optionally a Textvermessung, into one Rechteck per control plus font sizes;
 * LayoutMaengel lists the faults of such a layout, LayoutPasst gives a quick yes or no, and
 * Mindestgroesse finds the smallest size without faults. Gruppen names every control with the
 * parent whose coordinates its rectangle uses, and Element resolves a name through
 * SteuerelementNamens to its rectangle. Vermessung stands in for text measurement with a few font
 * profiles, so that the fit tests run without a screen.
 */
#include "bedienung/Fensterlayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace zarn {

// gtest finds this printer by argument-dependent lookup in namespace zarn, so failed comparisons
// of rectangles print as {links, oben, breite, hoehe} instead of raw bytes.
void PrintTo(const Rechteck& r, std::ostream* os) {
    *os << "{" << r.links << ", " << r.oben << ", " << r.breite << ", " << r.hoehe << "}";
}

namespace {

// A missing name or a missing rectangle is a non-fatal failure, and the caller gets a default
// rectangle so it can go on; later size checks on that rectangle then fail as well.
const Rechteck& Element(const Fensterlayout& layout, const std::string& name) {
    static const Rechteck leer;
    const Steuerelement* element = SteuerelementNamens(name);
    if (element == nullptr) {
        ADD_FAILURE() << "kein Steuerelement " << name;
        return leer;
    }
    // Rectangles are keyed by the control's id, not by its name, so the name has to be resolved
    // first.
    const auto it = layout.steuerelemente.find(element->id);
    if (it == layout.steuerelemente.end()) {
        ADD_FAILURE() << "kein Rechteck für " << name;
        return leer;
    }
    return it->second;
}

// The window looks its controls up by these names; each group shares one
// parent (empty: the client area).
struct Gruppe {
    std::string eltern;
    std::vector<std::string> namen;
};

// The groups hold 4, 26, 21 and 5 names, so a complete layout has 56 rectangles; the size check in
// AllesImRahmenUndNichtsUebereinander relies on this list having no duplicates.
std::vector<Gruppe> Gruppen() {
    Gruppe gespraech{"RahmenGespraech",
                     {"LabelDatum", "LabelVon", "LabelBis", "LabelDauer", "ZarnDatum", "Zeit0", "Zeit1",
                      "Dauer", "AnbieterWahl", "AnbieterAuto", "Info", "Hilfe", "Start", "Reset", "Auswahl",
                      "TabelleErstellen", "ZeigGrafik0", "ZeigGrafik1"}};
    // The four Minus/Plus pairs, numbered 0 to 3.
    for (int i = 0; i < 4; ++i) {
        gespraech.namen.push_back("Minus" + std::to_string(i));
        gespraech.namen.push_back("Plus" + std::to_string(i));
    }
    Gruppe partner{
        "RahmenPartner",
        {"LogPartner", "TextVon", "TextNach", "OrtVon", "OrtNach", "TarifWahl", "Wahlhilfe", "LogNow"}};
    // Gebuehren0 to Gebuehren12 inclusive, that is 13 zone controls.
    for (int i = 0; i <= 12; ++i)
        partner.namen.push_back("Gebuehren" + std::to_string(i));
    return {
        {"", {"RahmenGespraech", "DauerLeiste", "RahmenPartner", "Tarif96"}},
        gespraech,
        partner,
        {"Tarif96", {"Gueltig", "Liste", "AnzeigeBetrag", "Angaben", "Netto"}},
    };
}

// Sizes below the base 7500 x 6435 are treated per dimension: 5000 x 9000 must lay out exactly
// like 7500 x 9000, and 0 x 0 or negative widths like the base size.
TEST(LayoutBerechnen, KleinesFensterBehaeltGrundlayout) {
    // Only the dimension below the base size is raised to it.
    const struct {
        int breite, hoehe;
        int wieBreite, wieHoehe;
    } faelle[] = {
        {7500, 6435, 7500, 6435}, {0, 0, 7500, 6435},       {-300, 6000, 7500, 6435},
        {7499, 6434, 7500, 6435}, {5000, 9000, 7500, 9000}, {11000, 100, 11000, 6435},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.hoehe));
        const auto ist = LayoutBerechnen(f.breite, f.hoehe);
        // The reference is the clamped size laid out directly, so the whole map of rectangles and
        // both font sizes are compared, not just a few controls.
        const auto soll = LayoutBerechnen(f.wieBreite, f.wieHoehe);
        EXPECT_EQ(ist.steuerelemente, soll.steuerelemente);
        EXPECT_EQ(ist.schriftgrad, soll.schriftgrad);
        EXPECT_EQ(ist.betragsSchriftgrad, soll.betragsSchriftgrad);
    }
    // A grown window really differs, so the comparison above means something.
    EXPECT_NE(LayoutBerechnen(7500, 9000).steuerelemente, LayoutBerechnen(7500, 6435).steuerelemente);
    EXPECT_NE(LayoutBerechnen(11000, 6435).steuerelemente, LayoutBerechnen(7500, 6435).steuerelemente);
}

// The expected values fit the base 8.25 and 14 points plus one point per 1000 twips of the smaller
// growth, capped at 12 and 15: 8250 x 7185 grows by 750 in both, giving 9 and 14.75, while 20000 x
// 6435 does not grow in height and keeps the base fonts.
TEST(LayoutBerechnen, SchriftWaechstMitDemKleinerenZuwachs) {
    const struct {
        int breite, hoehe;
        double schrift, betrag;
    } faelle[] = {
        {7500, 6435, 8.25, 14},  {9500, 8435, 10.25, 15},   {15000, 12000, 12, 15},
        {20000, 6435, 8.25, 14}, {8000, 16000, 8.75, 14.5}, {8250, 7185, 9, 14.75},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.hoehe));
        const auto layout = LayoutBerechnen(f.breite, f.hoehe);
        EXPECT_DOUBLE_EQ(layout.schriftgrad, f.schrift);
        EXPECT_DOUBLE_EQ(layout.betragsSchriftgrad, f.betrag);
    }
}

TEST(LayoutBerechnen, RegelnBeiGewachsenemFenster) {
    // dw = 2400, dh = 2565. Each share is rounded on its own, halves up:
    // dh/6 = 427.5 -> 428, 5dh/6 = 2137.5 -> 2138, dh/18 = 142.5 -> 143,
    // dh/12 = 213.75 -> 214, dh/36 = 71.25 -> 71, dh/72 = 35.625 -> 36,
    // dh/40 = 64.125 -> 64, dh/20 = 128.25 -> 128, dw/18 = 133.3 -> 133.
    const auto l = LayoutBerechnen(9900, 9000);
    const auto e = [&](const char* name) { return Element(l, name); };
    const auto rechts = [](const Rechteck& r) { return r.links + r.breite; };
    // The partner frame grows by half the added width, dw/2 = 1200.
    const int partnerBreite = 3240 + 1200;
    // LogPartner is nine tenths of the frame, 3996, so a margin of 222 on each side centres it;
    // Wahlhilfe and LogNow share that margin.
    const int rand = (partnerBreite - 3996) / 2;
    // The width shares used below are dw/2 = 1200, dw/4 = 600, dw/6 = 400, dw/10 = 240, dw/12 =
    // 200, dw/24 = 100 and 5dw/16 = 750; the row-4 offset 285 is dh/9 and comes out exact.
    const struct {
        const char* regel;
        int ist, soll;
    } faelle[] = {
        {"Gespräch Breite", e("RahmenGespraech").breite, 9900 - 420},
        {"Gespräch Höhe", e("RahmenGespraech").hoehe, 1815 + 428},
        {"Gespräch endet am Schieber", e("RahmenGespraech").oben + e("RahmenGespraech").hoehe,
         e("DauerLeiste").oben},
        {"Schieber Breite", e("DauerLeiste").breite, 9900 - 660},
        {"Schieber oben", e("DauerLeiste").oben, 1800 + 428},
        {"Partner oben", e("RahmenPartner").oben, 2160 + 428},
        {"Partner Höhe", e("RahmenPartner").hoehe, 3495 + 2138},
        {"Partner Breite", e("RahmenPartner").breite, partnerBreite},
        {"Tafel links", e("Tarif96").links, rechts(e("RahmenPartner")) + 105},
        {"Tafel oben", e("Tarif96").oben, 2160 + 428},
        {"Tafel Höhe", e("Tarif96").hoehe, 3495 + 2138},
        {"Tafel Breite", e("Tarif96").breite, 9900 - e("Tarif96").links - 300},
        {"Info links", e("Info").links, 4000 + 750},
        {"Reset Breite", e("Reset").breite, 800 + 600},
        {"Auswahl links", e("Auswahl").links, 5000 + 1500},
        {"ZeigGrafik1 Breite", e("ZeigGrafik1").breite, 1900 + 900},
        {"Zeile 1 Info", e("Info").oben, 200 + 71},
        {"Zeile 1 Auswahl", e("Auswahl").oben, 200 + 71},
        {"Zeile 2 Hilfe", e("Hilfe").oben, 530 + 143},
        {"Zeile 2 TabelleErstellen", e("TabelleErstellen").oben, 530 + 143},
        {"Zeile 3 Start", e("Start").oben, 950 + 214},
        {"Zeile 3 ZeigGrafik0", e("ZeigGrafik0").oben, 950 + 214},
        {"Zeile 4 Reset", e("Reset").oben, 1280 + 285},
        {"Zeile 4 ZeigGrafik1", e("ZeigGrafik1").oben, 1280 + 285},
        {"Knopfhöhe", e("TabelleErstellen").hoehe, 315 + 36},
        {"AnbieterWahl links", e("AnbieterWahl").links, 1440 + 200},
        {"AnbieterWahl bis Dauer", rechts(e("AnbieterWahl")), rechts(e("Dauer"))},
        {"Dauer links", e("Dauer").links, 2640 + 400},
        {"Zeit1 unter AnbieterWahl", e("Zeit1").links, e("AnbieterWahl").links},
        {"Feldhöhe Datum", e("ZarnDatum").hoehe, 285 + 64},
        {"Feldhöhe OrtNach", e("OrtNach").hoehe, 285 + 64},
        {"Minus1 links", e("Minus1").links, e("Zeit0").links + 600 + 100},
        {"Plus1 links", e("Plus1").links, e("Zeit0").links + 850 + 133},
        {"Minus2 links", e("Minus2").links, e("Zeit1").links + 560 + 100},
        {"Plus2 links", e("Plus2").links, e("Zeit1").links + 810 + 133},
        {"Plus3 Seite", e("Plus3").breite, 200 + 64},
        {"Plus3 quadratisch", e("Plus3").hoehe, 200 + 64},
        {"Minus3 auf Labelzeile", e("Minus3").oben, e("LabelDauer").oben},
        {"Label über Feld links", e("LabelBis").links, e("Zeit1").links},
        {"LogPartner Breite", e("LogPartner").breite, partnerBreite * 9 / 10},
        {"LogPartner mittig", e("LogPartner").links, rand},
        {"LogPartner oben", e("LogPartner").oben, 240 + 128},
        {"Wahlhilfe links", e("Wahlhilfe").links, rand},
        {"LogNow Breite", e("LogNow").breite, partnerBreite - 2 * rand},
        {"LogNow Höhe", e("LogNow").hoehe, 315 + 128},
        {"Zonenspalten Nah-50km", e("Gebuehren1").links - e("Gebuehren0").links, 750 + 240},
        {"Zonenspalten Fern-Ort", e("Gebuehren4").links - e("Gebuehren3").links, 750 + 240},
        {"Zonenspalten D1-o2", e("Gebuehren11").links - e("Gebuehren6").links, 3 * (750 + 240)},
        {"Gueltig Höhe", e("Gueltig").hoehe, 285 + 64},
        {"Gueltig Breite", e("Gueltig").breite, e("AnzeigeBetrag").breite},
        {"Liste links", e("Liste").links, 120},
        {"Liste oben", e("Liste").oben, 240 + 64 + e("Gueltig").hoehe},
        {"Liste Höhe", e("Liste").hoehe, 2655 + 2138 - 64 - e("Gueltig").hoehe},
        {"Liste Breite", e("Liste").breite, e("AnzeigeBetrag").breite},
        {"Betrag Breite", e("AnzeigeBetrag").breite, 9900 - e("Tarif96").links - 540},
        {"Betrag oben", e("AnzeigeBetrag").oben,
         e("Tarif96").hoehe - e("AnzeigeBetrag").hoehe - e("Netto").hoehe - 50},
        {"Angaben oben", e("Angaben").oben, e("AnzeigeBetrag").oben + 360},
        {"Netto oben", e("Netto").oben, e("AnzeigeBetrag").oben + 360},
        {"Netto links", e("Netto").links, 2400 + 1200},
    };
    // EXPECT rather than ASSERT, so every broken rule is reported by its name in one run.
    for (const auto& f : faelle)
        EXPECT_EQ(f.ist, f.soll) << f.regel;
}

// Child rectangles are checked against the parent's width and height only, since their coordinates
// are relative to the parent; overlap is checked only among siblings, which share one coordinate
// system.
TEST(LayoutBerechnen, AllesImRahmenUndNichtsUebereinander) {
    // Odd steps, so that shares land on halves and every rounding case is
    // met; the ends of the range are included.
    std::vector<int> breiten, hoehen;
    // The grid starts at the base size and stops below 20000 x 16000; those two ends are appended
    // afterwards.
    for (int b = kGrundbreite; b < 20000; b += 311)
        breiten.push_back(b);
    for (int h = kGrundhoehe; h < 16000; h += 257)
        hoehen.push_back(h);
    breiten.push_back(20000);
    hoehen.push_back(16000);
    // Tall and narrow, wide and flat: the growth of one dimension alone.
    breiten.push_back(40000);
    hoehen.push_back(40000);

    // The expected count is taken from the name list, so adding a control to the window means
    // adding its name in Gruppen.
    const auto gruppen = Gruppen();
    std::size_t anzahl = 0;
    for (const auto& g : gruppen)
        anzahl += g.namen.size();

    for (const int breite : breiten) {
        for (const int hoehe : hoehen) {
            const auto layout = LayoutBerechnen(breite, hoehe);
            const std::string groesse = std::to_string(breite) + " x " + std::to_string(hoehe);
            // Every name the window asks for, and no other.
            ASSERT_EQ(layout.steuerelemente.size(), anzahl) << groesse;
            for (const auto& g : gruppen) {
                // Top-level controls sit in the client area, modelled as a rectangle at the origin
                // with the window's own size.
                const Rechteck eltern =
                    g.eltern.empty() ? Rechteck{0, 0, breite, hoehe} : Element(layout, g.eltern);
                for (std::size_t i = 0; i < g.namen.size(); ++i) {
                    const auto& a = Element(layout, g.namen[i]);
                    // Only RahmenGespraech must keep a minimum distance from the top of its
                    // parent; every other control may start at 0.
                    const int obenErlaubt = g.namen[i] == "RahmenGespraech" ? kRahmenGespraechOben : 0;
                    ASSERT_TRUE(a.breite > 0 && a.hoehe > 0 && a.links >= 0 && a.oben >= obenErlaubt &&
                                a.links + a.breite <= eltern.breite && a.oben + a.hoehe <= eltern.hoehe)
                        << groesse << ": " << g.namen[i] << " " << testing::PrintToString(a) << " in "
                        << (g.eltern.empty() ? "Fenster" : g.eltern) << " " << testing::PrintToString(eltern);
                    // Each unordered pair is compared once, j running above i.
                    for (std::size_t j = i + 1; j < g.namen.size(); ++j) {
                        const auto& b = Element(layout, g.namen[j]);
                        ASSERT_FALSE(Ueberdeckt(a, b))
                            << groesse << ": " << g.namen[i] << " " << testing::PrintToString(a) << " und "
                            << g.namen[j] << " " << testing::PrintToString(b);
                    }
                }
            }
        }
    }
}

// A font as the window measures it at 96 DPI: pixel sizes rounded, then a
// line is `zeile` em high, the widest zone caption `zone` em wide (plus the
// mark of the option button) and the longest caption of the price panel
// `ueberschrift` em wide.
struct Schriftart {
    const char* name;
    double zeile, zone, ueberschrift;
};

// Turns a font profile into a measuring function: points become pixels at 96 per 72 points, and
// pixels become twips at 15 each. Example for the third profile at 8.25 points: 11 px, a line of
// ceil(12.87) = 13 px, so 195 twips.
Textvermessung Vermessung(const Schriftart& s) {
    return [s](double grad, double betragsgrad) {
        const double px = std::round(grad * 96 / 72), betragsPx = std::round(betragsgrad * 96 / 72);
        Textbedarf b;
        b.zeile = 15 * static_cast<int>(std::ceil(px * s.zeile));
        // The amount line gets 5 percent extra height; at 14 points that is 19 px, and for the
        // third profile ceil(23.34) = 24 px, so 360 twips.
        b.betragszeile = 15 * static_cast<int>(std::ceil(betragsPx * s.zeile * 1.05));
        // The 20 extra pixels cover the option button's mark (zone) or the panel's margin
        // (caption); for the third profile at 8.25 points a zone button needs (32 + 20) x 15 = 780
        // twips.
        b.zonenknopf = 15 * (static_cast<int>(std::ceil(px * s.zone)) + 20);
        b.ueberschrift = 15 * (static_cast<int>(std::ceil(px * s.ueberschrift)) + 20);
        return b;
    };
}

// From a font as narrow as the one the rules were made for to one a little
// wider and taller than the widest usual Linux desktop font.
constexpr Schriftart kSchriften[] = {
    {"schmal", 1.0, 2.2, 15.0},
    {"wie Liberation Sans", 1.15, 2.45, 17.5},
    {"wie DejaVu Sans", 1.17, 2.83, 20.5},
    {"breiter als DejaVu Sans", 1.2, 3.0, 22.0},
};

// Puts each fault on its own indented line, for readable failure messages; an empty list gives an
// empty string.
std::string Maengel(const std::vector<std::string>& maengel) {
    std::string text;
    for (const auto& m : maengel)
        text += "\n  " + m;
    return text;
}

// For every font profile the minimum size must be at least the base size, exactly minimal in each
// dimension, and followed by fault-free layouts all the way up to 30000 x 20000.
TEST(LayoutMaengel, PasstVonDerMindestgroesseAn) {
    for (const Schriftart& schrift : kSchriften) {
        SCOPED_TRACE(schrift.name);
        const Textvermessung vermessung = Vermessung(schrift);
        const Fenstergroesse mindest = Mindestgroesse(vermessung);
        ASSERT_GE(mindest.breite, kGrundbreite);
        ASSERT_GE(mindest.hoehe, kGrundhoehe);
        // The smallest size is the smallest: a pixel less in either
        // dimension, above the base size, does not fit.
        if (mindest.breite > kGrundbreite) {
            // One pixel is 15 twips, so this is the next smaller size a screen can have.
            EXPECT_FALSE(LayoutMaengel(LayoutBerechnen(mindest.breite - 15, mindest.hoehe, vermessung),
                                       mindest.breite - 15, mindest.hoehe)
                             .empty());
        }
        if (mindest.hoehe > kGrundhoehe) {
            EXPECT_FALSE(LayoutMaengel(LayoutBerechnen(mindest.breite, mindest.hoehe - 15, vermessung),
                                       mindest.breite, mindest.hoehe - 15)
                             .empty());
        }
        // The quick check agrees with the list of faults, on both sides of
        // the smallest size.
        for (int schritte = -6; schritte <= 2; ++schritte) {
            // Steps from six pixels below to two above the minimum, in width and in height
            // separately, so LayoutPasst is compared with LayoutMaengel on both failing and
            // passing sizes.
            for (const auto& [breite, hoehe] : {std::pair{mindest.breite + 15 * schritte, mindest.hoehe},
                                                std::pair{mindest.breite, mindest.hoehe + 15 * schritte}}) {
                const auto layout = LayoutBerechnen(breite, hoehe, vermessung);
                EXPECT_EQ(LayoutPasst(layout, breite, hoehe), LayoutMaengel(layout, breite, hoehe).empty())
                    << breite << " x " << hoehe;
            }
        }
        std::vector<int> breiten{mindest.breite}, hoehen{mindest.hoehe};
        for (int b = mindest.breite + 15; b < 30000; b += 487)
            breiten.push_back(b);
        for (int h = mindest.hoehe + 15; h < 20000; h += 353)
            hoehen.push_back(h);
        for (const int breite : breiten) {
            for (const int hoehe : hoehen) {
                // The partner frame rule holds with any font: 3240 plus half the growth, rounded
                // half up, e.g. a growth of 2401 gives (2401 + 1) / 2 = 1201.
                const auto layout = LayoutBerechnen(breite, hoehe, vermessung);
                const auto maengel = LayoutMaengel(layout, breite, hoehe);
                ASSERT_TRUE(maengel.empty()) << breite << " x " << hoehe << Maengel(maengel);
                // Wide zone buttons never take the price panel's width.
                ASSERT_EQ(Element(layout, "RahmenPartner").breite, 3240 + (breite - kGrundbreite + 1) / 2)
                    << breite << " x " << hoehe;
            }
        }
    }
    // The narrow font fits at the base size; the wide one needs more.
    EXPECT_EQ(Mindestgroesse(Vermessung(kSchriften[0])), (Fenstergroesse{kGrundbreite, kGrundhoehe}));
    // The widest profile must need more than the base size in at least one dimension, so the
    // search is really exercised.
    const Fenstergroesse breit = Mindestgroesse(Vermessung(kSchriften[3]));
    EXPECT_GT(breit.breite + breit.hoehe, kGrundbreite + kGrundhoehe);
}

// The measuring functions here ignore the font size and return fixed needs, so the text needs
// alone decide the heights and columns.
TEST(LayoutBerechnen, ZeilenSoHochWieDieSchrift) {
    // A font whose lines are taller than the rules' 190 and 360 twips: the
    // row below the price label and the label itself are a line high, and
    // the grid ends where the label begins.
    const Textvermessung hoch = [](double, double) { return Textbedarf{400, 0, 700, 0}; };
    for (const auto& [breite, hoehe] : {std::pair{7500, 6435}, std::pair{21000, 17000}}) {
        SCOPED_TRACE(std::to_string(breite) + " x " + std::to_string(hoehe));
        const auto l = LayoutBerechnen(breite, hoehe, hoch);
        const auto e = [&](const char* name) { return Element(l, name); };
        // The layout keeps the measurement it was built with, which LayoutMaengel later checks
        // against.
        EXPECT_EQ(l.bedarf, hoch(0, 0));
        EXPECT_GE(e("Netto").hoehe, 400);
        EXPECT_GE(e("Angaben").hoehe, 400);
        EXPECT_GE(e("AnzeigeBetrag").hoehe, 700);
        EXPECT_GE(e("LabelDatum").hoehe, 400);
        EXPECT_GE(e("Gebuehren3").hoehe, 400);
        // Input fields and buttons need the line plus 60 twips, 460 here, while labels need just
        // the line.
        EXPECT_GE(e("ZarnDatum").hoehe, 460);
        EXPECT_GE(e("Start").hoehe, 460);
        // These three equalities stack the price panel from the top down: list, amount, then Netto
        // ending 50 twips above the panel's bottom edge.
        EXPECT_EQ(e("Liste").oben + e("Liste").hoehe, e("AnzeigeBetrag").oben);
        EXPECT_EQ(e("AnzeigeBetrag").oben + e("AnzeigeBetrag").hoehe, e("Netto").oben);
        EXPECT_EQ(e("Netto").oben + e("Netto").hoehe, e("Tarif96").hoehe - 50);
    }
    // Zone columns as wide as the widest zone button.
    const Textvermessung breitezonen = [](double, double) { return Textbedarf{0, 900, 0, 0}; };
    const auto l = LayoutBerechnen(7800, 6435, breitezonen);
    // At 7800 wide the rule spacing would be 750 + 300/10 = 780, but a 900-twip zone button wins
    // and gets one pixel of gap, so the columns are 915 apart.
    EXPECT_EQ(Element(l, "Gebuehren1").links - Element(l, "Gebuehren0").links, 915);
    EXPECT_GE(Element(l, "Gebuehren1").breite, 900);
}

// The font size is the rule's size only while the measured texts still fit; otherwise a smaller
// size is taken, down to the base size.
TEST(LayoutBerechnen, SchriftWaechstSoweitDieTextePassen) {
    // With room to spare the rule's size holds.
    const Textvermessung dejavu = Vermessung(kSchriften[2]);
    EXPECT_DOUBLE_EQ(LayoutBerechnen(9500, 8435, dejavu).schriftgrad, 10.25);
    EXPECT_DOUBLE_EQ(LayoutBerechnen(15000, 12000, dejavu).schriftgrad, 12);
    // A caption that fits only up to 9 points keeps the writing at 9 points;
    // one that never fits leaves the base size's font.
    const struct { double passtBis, erwartet; } faelle[] = {{9.0, 9.0}, {10.5, 10.5}, {0, 8.25}};
    // The caption needs 1000 twips up to passtBis and an impossible width above it, so the chosen
    // size shows where the search stops: at 9 or 10.5 points, or at the base 8.25 when no size
    // fits.
    for (const auto& f : faelle) {
        const Textvermessung vermessung = [&](double grad, double betrag) {
            Textbedarf b = dejavu(grad, betrag);
            b.ueberschrift = grad <= f.passtBis ? 1000 : 1000000;
            return b;
        };
        EXPECT_DOUBLE_EQ(LayoutBerechnen(15000, 12000, vermessung).schriftgrad, f.erwartet) << f.passtBis;
    }
}

// Starts from a fault-free layout at the minimum size of the third profile and breaks one rule at
// a time; each fault must be reported with the expected words in its message.
TEST(LayoutMaengel, FindetJedenFehler) {
    const Textvermessung vermessung = Vermessung(kSchriften[2]);
    const Fenstergroesse m = Mindestgroesse(vermessung);
    const Fensterlayout gut = LayoutBerechnen(m.breite, m.hoehe, vermessung);
    ASSERT_TRUE(LayoutMaengel(gut, m.breite, m.hoehe).empty())
        << Maengel(LayoutMaengel(gut, m.breite, m.hoehe));
    // The changes are captureless lambdas, so they convert to plain function pointers and fit in
    // this table.
    const struct {
        const char* fehler;
        void (*aendern)(Fensterlayout&);
        const char* meldung; // part of the expected message
    } faelle[] = {
        {"Betrag ragt unten heraus",
         [](Fensterlayout& l) { l.steuerelemente[Steuer::AnzeigeBetrag].oben += 400; }, "AnzeigeBetrag"},
        {"Netto zu niedrig", [](Fensterlayout& l) { l.steuerelemente[Steuer::Netto].hoehe = 100; },
         "Netto ist zu niedrig"},
        {"50km unter Fern",
         [](Fensterlayout& l) {
             // Gebuehren1 becomes as wide as Gebuehren3's left offset, so its right edge runs past
             // the start of Gebuehren3.
             l.steuerelemente[Steuer::Gebuehren1].breite = l.steuerelemente[Steuer::Gebuehren3].links;
         },
         "Gebuehren1"},
        {"Zonenknopf zu schmal", [](Fensterlayout& l) { l.steuerelemente[Steuer::Gebuehren6].breite -= 100; },
         "Gebuehren6 ist zu schmal"},
        {"Überschrift zu lang", [](Fensterlayout& l) { l.bedarf.ueberschrift = 100000; }, "Überschrift"},
        {"am Rand des Partnerrahmens", [](Fensterlayout& l) { l.steuerelemente[Steuer::OrtVon].links = 0; },
         "Rand"},
        {"unter der Rahmenüberschrift", [](Fensterlayout& l) { l.steuerelemente[Steuer::Gueltig].oben = 0; },
         "Gueltig"},
        {"fehlt", [](Fensterlayout& l) { l.steuerelemente.erase(Steuer::Liste); }, "Liste fehlt"},
    };
    for (const auto& f : faelle) {
        // A fresh copy for each case, so one change never hides or causes another case's fault.
        Fensterlayout schlecht = gut;
        f.aendern(schlecht);
        const auto maengel = LayoutMaengel(schlecht, m.breite, m.hoehe);
        // Only a part of the message is matched, so the wording around the control name may change
        // without breaking the test.
        EXPECT_NE(Maengel(maengel).find(f.meldung), std::string::npos) << f.fehler << ":" << Maengel(maengel);
    }
}

} // namespace
} // namespace zarn
