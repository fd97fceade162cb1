#include "bedienung/Fensterlayout.h"

#include <algorithm>
#include <string>

namespace zarn {
namespace {

// The share zaehler/nenner of an extra size, rounded to the nearest twip
// (halves up). Each share is rounded on its own and the rules only add whole
// twips to it, so a share that two rules use is the same number in both and
// edges meant to meet (frame bottom and slider top, grid and price label)
// meet exactly instead of overlapping by a rounding twip.
int Anteil(int d, int zaehler, int nenner) {
    return static_cast<int>((2LL * d * zaehler + nenner) / (2LL * nenner));
}

using Elemente = std::map<std::string, Rechteck, std::less<>>;

struct Zuwachs {
    int dw;
    int dh;
};

// Label and stepper rows hold a text of the frames' font, which grows by
// about 24 twips per point; dh/40 keeps pace with the font's growth.
int ZeilenHoehe(Zuwachs z) { return 200 + Anteil(z.dh, 1, 40); }
int FeldHoehe(Zuwachs z) { return 285 + Anteil(z.dh, 1, 40); }
int KomboHoehe(Zuwachs z) { return 315 + Anteil(z.dh, 1, 40); }

// Label row above a field: the label row ends 30 twips above the field.
constexpr int kLabelAbstand = 30;

void GespraechPlatzieren(Elemente& e, Zuwachs z) {
    // The buttons of the right part stand in four rows; the two field rows
    // of the left part share the second and the fourth of them, so both
    // halves of the frame stay level as the window grows.
    const int zeilen[4] = {200 + Anteil(z.dh, 1, 36), 530 + Anteil(z.dh, 1, 18), 950 + Anteil(z.dh, 1, 12),
                           1280 + Anteil(z.dh, 1, 9)};
    const int knopfHoehe = 315 + Anteil(z.dh, 1, 72);
    const int links1 = 4000 + Anteil(z.dw, 5, 16), breite1 = 800 + Anteil(z.dw, 1, 4);
    const int links2 = 5000 + Anteil(z.dw, 5, 8), breite2 = 1900 + Anteil(z.dw, 3, 8);
    const char* spalte1[4] = {"Info", "Hilfe", "Start", "Reset"};
    const char* spalte2[4] = {"Auswahl", "TabelleErstellen", "ZeigGrafik0", "ZeigGrafik1"};
    for (int i = 0; i < 4; ++i) {
        e[spalte1[i]] = {links1, zeilen[i], breite1, knopfHoehe};
        e[spalte2[i]] = {links2, zeilen[i], breite2, knopfHoehe};
    }

    const int feldzeile1 = zeilen[1], feldzeile2 = zeilen[3];
    const int zeile = ZeilenHoehe(z);
    const int labelzeile1 = feldzeile1 - kLabelAbstand - zeile;
    // Field pitch grows by dw/12, so the fields grow by as much and keep
    // their gaps.
    const int feldBreite = 1080 + Anteil(z.dw, 1, 12);
    const int spalteAnbieter = 1440 + Anteil(z.dw, 1, 12);
    const int spalteDauer = 2640 + Anteil(z.dw, 1, 6);

    e["ZarnDatum"] = {120, feldzeile1, feldBreite, FeldHoehe(z)};
    e["Zeit0"] = {120, feldzeile2, feldBreite, FeldHoehe(z)};
    e["Zeit1"] = {spalteAnbieter, feldzeile2, feldBreite, FeldHoehe(z)};
    e["Dauer"] = {spalteDauer, feldzeile2, feldBreite, FeldHoehe(z)};
    const int anbieterBreite = spalteDauer + feldBreite - spalteAnbieter;
    e["AnbieterWahl"] = {spalteAnbieter, feldzeile1, anbieterBreite, KomboHoehe(z)};
    // The whole width above the choice, so that "Übersicht" still fits at
    // the largest font.
    e["AnbieterAuto"] = {spalteAnbieter, labelzeile1, anbieterBreite, zeile};

    const struct {
        const char* feld;
        const char* label;
        const char* minus;
        const char* plus;
        int versatz;
    } felder[] = {
        {"ZarnDatum", "LabelDatum", "Minus0", "Plus0", 0},
        {"Zeit0", "LabelVon", "Minus1", "Plus1", 0},
        {"Zeit1", "LabelBis", "Minus2", "Plus2", 40},
        {"Dauer", "LabelDauer", "Minus3", "Plus3", 0},
    };
    for (const auto& f : felder) {
        const Rechteck feld = e[f.feld];
        const int oben = feld.oben - kLabelAbstand - zeile;
        const int minus = feld.links + 600 + Anteil(z.dw, 1, 24) - f.versatz;
        const int plus = feld.links + 850 + Anteil(z.dw, 1, 18) - f.versatz;
        // The side grows with the height, the distance of the two buttons
        // only with the width: in a tall, narrow window "-" would run into
        // "+", so the side stops one pixel short of it.
        const int seite = std::min(200 + Anteil(z.dh, 1, 40), plus - minus - 15);
        e[f.label] = {feld.links, oben, minus - kLabelAbstand - feld.links, zeile};
        e[f.minus] = {minus, oben, seite, seite};
        e[f.plus] = {plus, oben, seite, seite};
    }
}

void PartnerPlatzieren(Elemente& e, Zuwachs z, int rahmenBreite, int rahmenHoehe) {
    const int partnerBreite = Anteil(rahmenBreite, 9, 10);
    const int rand = (rahmenBreite - partnerBreite) / 2;
    e["LogPartner"] = {rand, 240 + Anteil(z.dh, 1, 20), partnerBreite, KomboHoehe(z)};

    const int knopfHoehe = 315 + Anteil(z.dh, 1, 20);
    const int knopfBreite = rahmenBreite - 2 * rand;
    const int logNowOben = rahmenHoehe - 120 - knopfHoehe;
    e["LogNow"] = {rand, logNowOben, knopfBreite, knopfHoehe};
    e["Wahlhilfe"] = {rand, logNowOben - 60 - knopfHoehe, knopfBreite, knopfHoehe};

    // Four columns of zone buttons, centred; the number fields and their
    // labels span two columns each, which "eigene Vorwahl" needs.
    const int abstand = 750 + Anteil(z.dw, 1, 10);
    const int spalte = abstand - 15;
    const int rasterLinks = (rahmenBreite - (4 * abstand - 15)) / 2;
    const int doppelt = abstand + spalte;

    const int zeile = ZeilenHoehe(z);
    const int labelOben = 645 + Anteil(z.dh, 1, 10);
    const int feldOben = labelOben + zeile + kLabelAbstand;
    e["TextVon"] = {rasterLinks, labelOben, doppelt, zeile};
    e["TextNach"] = {rasterLinks + 2 * abstand, labelOben, doppelt, zeile};
    e["OrtVon"] = {rasterLinks, feldOben, doppelt, FeldHoehe(z)};
    e["OrtNach"] = {rasterLinks + 2 * abstand, feldOben, doppelt, FeldHoehe(z)};

    // Nah 50km Fern Ort / D1 D2 E+ o2 / Ausland and the country choice; the
    // hidden zones fill a fourth row of their own, so they never lie under
    // a visible button.
    const int zonenOben = 1260 + Anteil(z.dh, 1, 5);
    const int zeilenAbstand = 300 + Anteil(z.dh, 1, 8);
    const int optionHoehe = 255 + Anteil(z.dh, 1, 40);
    const int raster[4][4] = {{0, 1, 3, 4}, {6, 7, 8, 11}, {9, -1, -1, -1}, {2, 5, 10, 12}};
    for (int r = 0; r < 4; ++r) {
        for (int s = 0; s < 4; ++s) {
            if (raster[r][s] < 0) continue;
            e["Gebuehren" + std::to_string(raster[r][s])] = {rasterLinks + s * abstand, zonenOben + r * zeilenAbstand,
                                                             spalte, optionHoehe};
        }
    }
    // "Ausland" is wider than one column.
    e["Gebuehren9"].breite = doppelt;
    // Centred on the "Ausland" row: the choice is 60 twips taller than the
    // option button at every size.
    const int auslandOben = zonenOben + 2 * zeilenAbstand;
    e["TarifWahl"] = {rasterLinks + 2 * abstand, auslandOben - 30, doppelt, KomboHoehe(z)};
}

void PreistafelPlatzieren(Elemente& e, Zuwachs z, int tafelBreite, int tafelHoehe) {
    const int breite = tafelBreite - 240;
    // The grid starts at 240 + dh/40 plus this label's height; with the
    // label at 250 + dh/40 the grid would cover its last ten twips, so the
    // label starts at 240 + dh/40 and the grid begins where it ends.
    const Rechteck gueltig = {120, 240 + Anteil(z.dh, 1, 40), breite, 285 + Anteil(z.dh, 1, 40)};
    e["Gueltig"] = gueltig;
    e["Liste"] = {120, 240 + Anteil(z.dh, 1, 40) + gueltig.hoehe, breite,
                  2655 + Anteil(z.dh, 5, 6) - Anteil(z.dh, 1, 40) - gueltig.hoehe};
    // The price label sits between the grid and the row of "Angaben" and
    // "Netto", which starts 360 below the label's top: 360 is therefore the
    // label's height at every size, and 190 is what the grid leaves for the
    // row below it. The row ends 50 twips above the panel's bottom.
    constexpr int betragHoehe = 360, nettoHoehe = 190;
    const int betragOben = tafelHoehe - betragHoehe - nettoHoehe - 50;
    e["AnzeigeBetrag"] = {120, betragOben, breite, betragHoehe};
    const int nettoLinks = 2400 + Anteil(z.dw, 1, 2);
    e["Netto"] = {nettoLinks, betragOben + 360, 120 + breite - nettoLinks, nettoHoehe};
    e["Angaben"] = {120, betragOben + 360, nettoLinks - 60 - 120, nettoHoehe};
}

} // namespace

Fensterlayout LayoutBerechnen(int breiteTwips, int hoeheTwips) {
    const int breite = std::max(breiteTwips, kGrundbreite);
    const int hoehe = std::max(hoeheTwips, kGrundhoehe);
    const Zuwachs z{breite - kGrundbreite, hoehe - kGrundhoehe};

    Fensterlayout layout;
    auto& e = layout.steuerelemente;

    // Left margin 120; the right edges of the upper frame and of the price
    // panel both lie 300 from the window's edge, the slider 120 inside the
    // frame on either side.
    e["RahmenGespraech"] = {120, kRahmenGespraechOben, breite - 420, 1815 + Anteil(z.dh, 1, 6)};
    e["DauerLeiste"] = {240, 1800 + Anteil(z.dh, 1, 6), breite - 660, 255};
    const Rechteck partner = {120, 2160 + Anteil(z.dh, 1, 6), 3240 + Anteil(z.dw, 1, 2), 3495 + Anteil(z.dh, 5, 6)};
    e["RahmenPartner"] = partner;
    const int tafelLinks = partner.links + partner.breite + 105;
    const Rechteck tafel = {tafelLinks, partner.oben, breite - tafelLinks - 300, partner.hoehe};
    e["Tarif96"] = tafel;

    GespraechPlatzieren(e, z);
    PartnerPlatzieren(e, z, partner.breite, partner.hoehe);
    PreistafelPlatzieren(e, z, tafel.breite, tafel.hoehe);

    // One point per 1000 twips of the smaller growth. The price label cannot
    // grow taller than 360 twips (see above), which holds a line of about
    // 15 points.
    const double mehr = std::min(z.dw, z.dh) / 1000.0;
    layout.schriftgrad = std::min(8.25 + mehr, 12.0);
    layout.betragsSchriftgrad = std::min(14.0 + mehr, 15.0);
    return layout;
}

} // namespace zarn
