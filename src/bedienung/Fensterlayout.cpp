#include "bedienung/Fensterlayout.h"

#include <algorithm>
#include <string>
#include <utility>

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

using Elemente = std::map<Steuer, Rechteck>;

struct Zuwachs {
    int dw;
    int dh;
    Textbedarf b;
};

// Room around the text of a field and of a button or box: frame and margins.
constexpr int kFeldrand = 60, kKnopfrand = 90;
// What the controls of the partner frame keep clear of its border.
constexpr int kRahmenabstand = 60;

// Label and stepper rows hold a text of the frames' font, which grows by
// about 24 twips per point; dh/40 keeps pace with the font's growth. A font
// taller than the one the rules were made for gets the height of its line.
int ZeilenHoehe(Zuwachs z) {
    return std::max(200 + Anteil(z.dh, 1, 40), z.b.zeile);
}
int FeldHoehe(Zuwachs z) {
    return std::max(285 + Anteil(z.dh, 1, 40), z.b.zeile + kFeldrand);
}
int KomboHoehe(Zuwachs z) {
    return std::max(315 + Anteil(z.dh, 1, 40), z.b.zeile + kKnopfrand);
}

// The distance of the zone button columns: at least the widest button.
int Zonenabstand(Zuwachs z) {
    return std::max(750 + Anteil(z.dw, 1, 10), z.b.zonenknopf + 15);
}

// Label row above a field: the label row ends 30 twips above the field.
constexpr int kLabelAbstand = 30;

void GespraechPlatzieren(Elemente& e, Zuwachs z) {
    // The buttons of the right part stand in four rows; the two field rows
    // of the left part share the second and the fourth of them, so both
    // halves of the frame stay level as the window grows.
    // The first row begins below the frame's caption, which a taller font
    // makes taller than the rule's 200 twips.
    const int zeilen[4] = {std::max(200 + Anteil(z.dh, 1, 36), z.b.zeile + 15), 530 + Anteil(z.dh, 1, 18),
                           950 + Anteil(z.dh, 1, 12), 1280 + Anteil(z.dh, 1, 9)};
    const int knopfHoehe = std::max(315 + Anteil(z.dh, 1, 72), z.b.zeile + kFeldrand);
    const int links1 = 4000 + Anteil(z.dw, 5, 16), breite1 = 800 + Anteil(z.dw, 1, 4);
    const int links2 = 5000 + Anteil(z.dw, 5, 8), breite2 = 1900 + Anteil(z.dw, 3, 8);
    const Steuer spalte1[4] = {Steuer::Info, Steuer::Hilfe, Steuer::Start, Steuer::Reset};
    const Steuer spalte2[4] = {Steuer::Auswahl, Steuer::TabelleErstellen, Steuer::ZeigGrafik0,
                               Steuer::ZeigGrafik1};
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

    e[Steuer::ZarnDatum] = {120, feldzeile1, feldBreite, FeldHoehe(z)};
    e[Steuer::Zeit0] = {120, feldzeile2, feldBreite, FeldHoehe(z)};
    e[Steuer::Zeit1] = {spalteAnbieter, feldzeile2, feldBreite, FeldHoehe(z)};
    e[Steuer::Dauer] = {spalteDauer, feldzeile2, feldBreite, FeldHoehe(z)};
    const int anbieterBreite = spalteDauer + feldBreite - spalteAnbieter;
    e[Steuer::AnbieterWahl] = {spalteAnbieter, feldzeile1, anbieterBreite, KomboHoehe(z)};
    // The whole width above the choice, so that "Übersicht" still fits at
    // the largest font.
    e[Steuer::AnbieterAuto] = {spalteAnbieter, labelzeile1, anbieterBreite, zeile};

    const struct {
        Steuer feld;
        Steuer label;
        int versatz;
    } felder[] = {
        {Steuer::ZarnDatum, Steuer::LabelDatum, 0},
        {Steuer::Zeit0, Steuer::LabelVon, 0},
        {Steuer::Zeit1, Steuer::LabelBis, 40},
        {Steuer::Dauer, Steuer::LabelDauer, 0},
    };
    int stufe = 0;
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
        e[Stufenknopf(stufe, false)] = {minus, oben, seite, seite};
        e[Stufenknopf(stufe, true)] = {plus, oben, seite, seite};
        ++stufe;
    }
}

void PartnerPlatzieren(Elemente& e, Zuwachs z, int rahmenBreite, int rahmenHoehe) {
    const int partnerBreite = Anteil(rahmenBreite, 9, 10);
    const int rand = (rahmenBreite - partnerBreite) / 2;
    e[Steuer::LogPartner] = {rand, 240 + Anteil(z.dh, 1, 20), partnerBreite, KomboHoehe(z)};

    const int knopfHoehe = std::max(315 + Anteil(z.dh, 1, 20), z.b.zeile + kFeldrand);
    const int knopfBreite = rahmenBreite - 2 * rand;
    const int logNowOben = rahmenHoehe - 120 - knopfHoehe;
    e[Steuer::LogNow] = {rand, logNowOben, knopfBreite, knopfHoehe};
    e[Steuer::Wahlhilfe] = {rand, logNowOben - 60 - knopfHoehe, knopfBreite, knopfHoehe};

    // Four columns of zone buttons, centred; the number fields and their
    // labels span two columns each, which "eigene Vorwahl" needs. A column
    // is at least as wide as the widest zone button, so that "50km" does not
    // run under "Fern".
    const int abstand = Zonenabstand(z);
    const int spalte = abstand - 15;
    const int rasterLinks = (rahmenBreite - (4 * abstand - 15)) / 2;
    const int doppelt = abstand + spalte;

    const int zeile = ZeilenHoehe(z);
    const int labelOben = 645 + Anteil(z.dh, 1, 10);
    const int feldOben = labelOben + zeile + kLabelAbstand;
    e[Steuer::TextVon] = {rasterLinks, labelOben, doppelt, zeile};
    e[Steuer::TextNach] = {rasterLinks + 2 * abstand, labelOben, doppelt, zeile};
    e[Steuer::OrtVon] = {rasterLinks, feldOben, doppelt, FeldHoehe(z)};
    e[Steuer::OrtNach] = {rasterLinks + 2 * abstand, feldOben, doppelt, FeldHoehe(z)};

    // Nah 50km Fern Ort / D1 D2 E+ o2 / Ausland and the country choice; the
    // hidden zones fill a fourth row of their own, so they never lie under
    // a visible button.
    const int zonenOben = 1260 + Anteil(z.dh, 1, 5);
    const int zeilenAbstand = 300 + Anteil(z.dh, 1, 8);
    const int optionHoehe = std::max(255 + Anteil(z.dh, 1, 40), z.b.zeile);
    const int raster[4][4] = {{0, 1, 3, 4}, {6, 7, 8, 11}, {9, -1, -1, -1}, {2, 5, 10, 12}};
    for (int r = 0; r < 4; ++r) {
        for (int s = 0; s < 4; ++s) {
            if (raster[r][s] < 0)
                continue;
            e[Zonenknopf(raster[r][s])] = {rasterLinks + s * abstand, zonenOben + r * zeilenAbstand, spalte,
                                           optionHoehe};
        }
    }
    // "Ausland" is wider than one column.
    e[Steuer::Gebuehren9].breite = doppelt;
    // Centred on the "Ausland" row: the choice is 60 twips taller than the
    // option button at every size.
    const int auslandOben = zonenOben + 2 * zeilenAbstand;
    e[Steuer::TarifWahl] = {rasterLinks + 2 * abstand, auslandOben - 30, doppelt, KomboHoehe(z)};
}

void PreistafelPlatzieren(Elemente& e, Zuwachs z, int tafelBreite, int tafelHoehe) {
    const int breite = tafelBreite - 240;
    // The grid starts at 240 + dh/40 plus this label's height; with the
    // label at 250 + dh/40 the grid would cover its last ten twips, so the
    // label starts at 240 + dh/40 and the grid begins where it ends.
    const Rechteck gueltig = {120, 240 + Anteil(z.dh, 1, 40), breite,
                              std::max(285 + Anteil(z.dh, 1, 40), z.b.zeile)};
    e[Steuer::Gueltig] = gueltig;
    // The price label sits between the grid and the row of "Angaben" and
    // "Netto", which starts 360 below the label's top: 360 is the label's
    // height, and 190 is what the grid leaves for the row below it; the row
    // ends 50 twips above the panel's bottom. Those heights hold one line of
    // the fonts the rules were made for; the fonts grow with the window, and
    // Linux fonts are taller, so both rows are at least a line high and the
    // grid gives up what they need.
    const int betragHoehe = std::max(360, z.b.betragszeile);
    const int nettoHoehe = std::max(190, z.b.zeile);
    const int betragOben = tafelHoehe - betragHoehe - nettoHoehe - 50;
    const int listeOben = gueltig.oben + gueltig.hoehe;
    e[Steuer::Liste] = {120, listeOben, breite, betragOben - listeOben};
    e[Steuer::AnzeigeBetrag] = {120, betragOben, breite, betragHoehe};
    const int nettoLinks = 2400 + Anteil(z.dw, 1, 2);
    e[Steuer::Netto] = {nettoLinks, betragOben + betragHoehe, 120 + breite - nettoLinks, nettoHoehe};
    e[Steuer::Angaben] = {120, betragOben + betragHoehe, nettoLinks - 60 - 120, nettoHoehe};
}

} // namespace

namespace {

Fensterlayout LayoutMitSchrift(int breite, int hoehe, double schriftgrad, double betragsSchriftgrad,
                               const Textvermessung& vermessung) {
    Zuwachs z{breite - kGrundbreite, hoehe - kGrundhoehe, {}};
    Fensterlayout layout;
    auto& e = layout.steuerelemente;
    layout.schriftgrad = schriftgrad;
    layout.betragsSchriftgrad = betragsSchriftgrad;
    if (vermessung) {
        z.b = vermessung(schriftgrad, betragsSchriftgrad);
        layout.bedarf = z.b;
    }

    // Left margin 120; the right edges of the upper frame and of the price
    // panel both lie 300 from the window's edge, the slider 120 inside the
    // frame on either side.
    e[Steuer::RahmenGespraech] = {120, kRahmenGespraechOben, breite - 420, 1815 + Anteil(z.dh, 1, 6)};
    e[Steuer::DauerLeiste] = {240, 1800 + Anteil(z.dh, 1, 6), breite - 660, 255};
    // A zone raster wider than the partner frame is a fault, not a reason
    // to narrow the price panel: the names of the providers need that room
    // more; the window grows instead, or the writing stays smaller.
    const Rechteck partner = {120, 2160 + Anteil(z.dh, 1, 6), 3240 + Anteil(z.dw, 1, 2),
                              3495 + Anteil(z.dh, 5, 6)};
    e[Steuer::RahmenPartner] = partner;
    const int tafelLinks = partner.links + partner.breite + 105;
    const Rechteck tafel = {tafelLinks, partner.oben, breite - tafelLinks - 300, partner.hoehe};
    e[Steuer::Tarif96] = tafel;

    GespraechPlatzieren(e, z);
    PartnerPlatzieren(e, z, partner.breite, partner.hoehe);
    PreistafelPlatzieren(e, z, tafel.breite, tafel.hoehe);
    return layout;
}

} // namespace

Fensterlayout LayoutBerechnen(int breiteTwips, int hoeheTwips, const Textvermessung& vermessung) {
    const int breite = std::max(breiteTwips, kGrundbreite);
    const int hoehe = std::max(hoeheTwips, kGrundhoehe);

    // One point per 1000 twips of the smaller growth. The price label keeps
    // to about a point above the rule's 14 points.
    const double mehr = std::min(breite - kGrundbreite, hoehe - kGrundhoehe) / 1000.0;
    double schriftgrad = std::min(8.25 + mehr, 12.0);
    const double betragsSchriftgrad = std::min(14.0 + mehr, 15.0);
    Fensterlayout layout = LayoutMitSchrift(breite, hoehe, schriftgrad, betragsSchriftgrad, vermessung);
    // Fonts are drawn in whole pixels, so a font grows in steps that can
    // outrun the controls' growth for a while. The writing then grows only
    // as far as the texts still fit, in quarter points, never below the
    // base size's font.
    while (vermessung && schriftgrad > 8.25 && !LayoutPasst(layout, breite, hoehe)) {
        schriftgrad = std::max(8.25, schriftgrad - 0.25);
        layout = LayoutMitSchrift(breite, hoehe, schriftgrad, betragsSchriftgrad, vermessung);
    }
    return layout;
}

const std::vector<Layoutgruppe>& Layoutgruppen() {
    static const std::vector<Layoutgruppe> gruppen = [] {
        using enum Steuer;
        Layoutgruppe gespraech{RahmenGespraech,
                               {LabelDatum, LabelVon, LabelBis, LabelDauer, ZarnDatum, Zeit0, Zeit1, Dauer,
                                AnbieterWahl, AnbieterAuto, Info, Hilfe, Start, Reset, Auswahl,
                                TabelleErstellen, ZeigGrafik0, ZeigGrafik1}};
        for (int i = 0; i < 4; ++i) {
            gespraech.elemente.push_back(Stufenknopf(i, false));
            gespraech.elemente.push_back(Stufenknopf(i, true));
        }
        Layoutgruppe partner{RahmenPartner,
                             {LogPartner, TextVon, TextNach, OrtVon, OrtNach, TarifWahl, Wahlhilfe, LogNow}};
        for (int i = 0; i < kZonenzahl; ++i) {
            partner.elemente.push_back(Zonenknopf(i));
        }
        return std::vector<Layoutgruppe>{
            {Fensterflaeche, {RahmenGespraech, DauerLeiste, RahmenPartner, Tarif96}},
            std::move(gespraech),
            std::move(partner),
            {Tarif96, {Gueltig, Liste, AnzeigeBetrag, Angaben, Netto}},
        };
    }();
    return gruppen;
}

namespace {

// The least height each kind of control needs for one line of text.
int Mindesthoehe(Steuer s, const Textbedarf& b) {
    switch (Steuereintrag(s).art) {
    case Art::Feld:
    case Art::Knopf:
        return b.zeile + kFeldrand;
    case Art::Kombi:
    case Art::Eingabekombi:
        return b.zeile + kKnopfrand;
    case Art::Beschriftung:
    case Art::Schalter:
    case Art::Zone:
        return b.zeile;
    case Art::Betrag:
        return b.betragszeile;
    default:
        return 0;
    }
}

std::string Name(Steuer s) {
    return std::string(Steuereintrag(s).name);
}

// The faults of a layout, each text made only when `maengel` is given;
// without it the check ends at the first fault (the search for the
// smallest window asks hundreds of times whether a layout fits).
class Pruefung {
public:
    Pruefung(const Fensterlayout& layout, int breiteTwips, int hoeheTwips, std::vector<std::string>* maengel)
        : layout_(layout), b_(layout.bedarf), breite_(std::max(breiteTwips, kGrundbreite)),
          hoehe_(std::max(hoeheTwips, kGrundhoehe)), maengel_(maengel) {}

    // True when the layout has no fault.
    bool Pruefen() {
        for (const Layoutgruppe& g : Layoutgruppen()) {
            if (!GruppePruefen(g)) {
                return false;
            }
        }
        for (int i = 0; i < kZonenzahl; ++i) {
            const Steuer zone = Zonenknopf(i);
            const Rechteck* r = Finden(zone);
            if (r != nullptr && r->breite < b_.zonenknopf) {
                Mangel([&] { return Name(zone) + " ist zu schmal für seinen Text"; });
            }
            if (!Weiter()) {
                return false;
            }
        }
        // The caption of the price panel, "Tarife für ..." with the longest
        // day name, has to fit into the panel's width.
        const Rechteck* tafel = Finden(Steuer::Tarif96);
        if (tafel != nullptr && tafel->breite < b_.ueberschrift) {
            Mangel([] { return std::string("Tarif96 ist zu schmal für seine Überschrift"); });
        }
        return fehlerfrei_;
    }

private:
    bool Weiter() const { return fehlerfrei_ || maengel_ != nullptr; }

    template <typename Text> void Mangel(Text&& text) {
        fehlerfrei_ = false;
        if (maengel_ != nullptr) {
            maengel_->push_back(text());
        }
    }

    const Rechteck* Finden(Steuer s) {
        const auto it = layout_.steuerelemente.find(s);
        if (it == layout_.steuerelemente.end()) {
            Mangel([&] { return Name(s) + " fehlt"; });
            return nullptr;
        }
        return &it->second;
    }

    bool GruppePruefen(const Layoutgruppe& g) {
        const Rechteck* eltern = g.eltern == Steuer::Fensterflaeche ? nullptr : Finden(g.eltern);
        if (!Weiter()) {
            return false;
        }
        const Rechteck flaeche = eltern != nullptr ? *eltern : Rechteck{0, 0, breite_, hoehe_};
        for (std::size_t i = 0; i < g.elemente.size(); ++i) {
            const Rechteck* a = Finden(g.elemente[i]);
            if (!Weiter()) {
                return false;
            }
            if (a == nullptr) {
                continue;
            }
            if (!ElementPruefen(g, g.elemente[i], *a, flaeche)) {
                return false;
            }
            for (std::size_t j = i + 1; j < g.elemente.size(); ++j) {
                const Rechteck* c = Finden(g.elemente[j]);
                if (c != nullptr && Ueberdeckt(*a, *c)) {
                    Mangel([&] {
                        return Name(g.elemente[i]) + " " + RechteckText(*a) + " überdeckt " +
                               Name(g.elemente[j]) + " " + RechteckText(*c);
                    });
                }
                if (!Weiter()) {
                    return false;
                }
            }
        }
        return true;
    }

    // Whether a control lies inside its parent with the height its text
    // needs; false when the check is to end here.
    bool ElementPruefen(const Layoutgruppe& g, Steuer s, const Rechteck& a, const Rechteck& flaeche) {
        const bool imFenster = g.eltern == Steuer::Fensterflaeche;
        // Only the empty strip above the caption of the frame "Gespräch"
        // may lie outside; below a frame's caption begin its controls.
        const int obenErlaubt = s == Steuer::RahmenGespraech ? kRahmenGespraechOben
                                : imFenster                  ? 0
                                                             : b_.zeile;
        if (a.breite <= 0 || a.hoehe <= 0 || a.links < 0 || a.oben < obenErlaubt ||
            a.links + a.breite > flaeche.breite || a.oben + a.hoehe > flaeche.hoehe) {
            Mangel([&] {
                return Name(s) + " " + RechteckText(a) + " ragt aus " +
                       (imFenster ? std::string("dem Fenster") : Name(g.eltern)) + " " +
                       RechteckText(flaeche);
            });
        }
        // The zone raster and the number fields keep clear of the partner
        // frame's border.
        if (g.eltern == Steuer::RahmenPartner &&
            (a.links < kRahmenabstand || a.links + a.breite > flaeche.breite - kRahmenabstand)) {
            Mangel([&] { return Name(s) + " " + RechteckText(a) + " berührt den Rand von RahmenPartner"; });
        }
        if (a.hoehe < Mindesthoehe(s, b_)) {
            Mangel([&] {
                return Name(s) + " ist zu niedrig für seinen Text: " + std::to_string(a.hoehe) + " < " +
                       std::to_string(Mindesthoehe(s, b_));
            });
        }
        return Weiter();
    }

    const Fensterlayout& layout_;
    const Textbedarf& b_;
    int breite_;
    int hoehe_;
    std::vector<std::string>* maengel_;
    bool fehlerfrei_ = true;
};

} // namespace

std::vector<std::string> LayoutMaengel(const Fensterlayout& layout, int breiteTwips, int hoeheTwips) {
    std::vector<std::string> maengel;
    Pruefung(layout, breiteTwips, hoeheTwips, &maengel).Pruefen();
    return maengel;
}

bool LayoutPasst(const Fensterlayout& layout, int breiteTwips, int hoeheTwips) {
    return Pruefung(layout, breiteTwips, hoeheTwips, nullptr).Pruefen();
}

Fenstergroesse Mindestgroesse(const Textvermessung& vermessung) {
    // In steps of a pixel (15 twips at 96 DPI). The width is searched at the
    // base height, or else in a window of ample height and then the height
    // at that width, and each once more at the other's result, so that a
    // pixel less in either dimension no longer fits. A font that fits nowhere within 400 steps keeps the
    // base size.
    constexpr int kSchritt = 15, kSchritte = 400;
    const auto passt = [&](int mehrBreite, int mehrHoehe) {
        const int breite = kGrundbreite + kSchritt * mehrBreite;
        const int hoehe = kGrundhoehe + kSchritt * mehrHoehe;
        return LayoutPasst(LayoutBerechnen(breite, hoehe, vermessung), breite, hoehe);
    };
    // The first step in 0..bis at which the other dimension's value fits.
    const auto erster = [&](int bis, auto&& pruefen) {
        for (int i = 0; i <= bis; ++i) {
            if (pruefen(i))
                return i;
        }
        return -1;
    };
    // Most fonts need only a little more width. At the base height the
    // writing keeps the base size's font, so that one measurement serves
    // every width tried.
    int breite = erster(kSchritte, [&](int w) { return passt(w, 0); });
    int hoehe = 0;
    if (breite < 0) {
        breite = erster(kSchritte, [&](int w) { return passt(w, kSchritte); });
        if (breite < 0) {
            return {kGrundbreite, kGrundhoehe};
        }
        hoehe = erster(kSchritte, [&](int h) { return passt(breite, h); });
        if (hoehe < 0) {
            return {kGrundbreite, kGrundhoehe};
        }
    }
    breite = erster(breite, [&](int w) { return passt(w, hoehe); });
    hoehe = erster(hoehe, [&](int h) { return passt(breite, h); });
    return {kGrundbreite + kSchritt * breite, kGrundhoehe + kSchritt * hoehe};
}

} // namespace zarn
