#include "grafik/Grafikgeometrie.h"

#include "basis/Schreibweise.h"
#include "basis/Zahltext.h"
#include "tarif/Kalender.h"
#include "tarif/Zeittext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zarn {

namespace {

// Layout of the surface, in layout units: margins of the plot area and the
// legend beside it.
constexpr double kRandLinks = 800;
constexpr double kRandRechts = 2600;
constexpr double kRandOben = 200;
constexpr double kRandUnten = 300;
constexpr double kLegendenabstand = 150;
constexpr double kKnopfLinks = 80;
constexpr double kKnopfOben = 75;
constexpr double kBeschriftungLinks = 260;
constexpr double kRandLabelEnde = 60;
// A billing interval narrower than this is drawn as a straight line.
constexpr double kKleinsterTakt = 80;
// Bounds against absurd values from damaged data: no drawing may loop long.
constexpr int kHoechstensGitterlinien = 1000;
constexpr double kHoechstensStufen = 100000;

std::size_t Index(int i) {
    return static_cast<std::size_t>(i);
}

// Collects the segments of one curve into polylines: a segment that starts
// where the last one ended continues it.
class Kurvenbauer {
public:
    Kurvenbauer(std::vector<Grafiklinie>& linien, unsigned farbe, int zeile)
        : linien_(linien), farbe_(farbe), zeile_(zeile) {}

    void Strecke(Grafikpunkt a, Grafikpunkt b) {
        if (!offen_ || linien_.back().punkte.back() != a) {
            Grafiklinie linie;
            linie.farbe = farbe_;
            linie.breite = 2;
            linie.zeile = zeile_;
            linie.punkte.push_back(a);
            linien_.push_back(std::move(linie));
            offen_ = true;
        }
        linien_.back().punkte.push_back(b);
    }

private:
    std::vector<Grafiklinie>& linien_;
    unsigned farbe_;
    int zeile_;
    bool offen_ = false;
};

struct Achse {
    double von;
    double bis;
    double schritt;
    int schritte;
};

void TagesKurve(const Grafikdaten& d, const Achse& a, std::size_t z, Kurvenbauer& kurve) {
    float x = static_cast<float>(a.von);
    for (int k = 1; k <= a.schritte; ++k) {
        x += static_cast<float>(a.schritt);
        if (x > static_cast<float>(a.bis)) {
            break;
        }
        const double xa = x - a.schritt;
        const double ya = d.preis[Index(k - 1)][z];
        const double y = d.preis[Index(k)][z];
        // A sample without a price interrupts the curve.
        if (ya > 0) {
            kurve.Strecke({xa, ya}, {x, ya});
            if (y > 0) {
                kurve.Strecke({x, ya}, {x, y});
            }
        }
    }
}

void DauerKurve(const Grafikdaten& d, const Achse& a, double skalaX, std::size_t z, Kurvenbauer& kurve) {
    const double t1 = d.takt1[z];
    const double t2 = d.takt2[z];
    float x = static_cast<float>(a.von);
    for (int k = 1; k <= a.schritte; ++k) {
        x += static_cast<float>(a.schritt);
        if (x > static_cast<float>(a.bis)) {
            break;
        }
        double xa = x - a.schritt;
        const double ya = d.preis[Index(k - 1)][z];
        const double y = d.preis[Index(k)][z];
        double rest = d.restTakt[Index(k - 1)][z];
        // The first interval ends inside this step: flat up to its end.
        if (t1 >= 1 && xa < t1 && t1 < x) {
            kurve.Strecke({xa, ya}, {t1, ya});
            xa = t1;
            rest = 0;
        }
        if (t2 / skalaX < kKleinsterTakt || t2 == 1) {
            kurve.Strecke({xa, ya}, {x, y});
            continue;
        }
        if (!(xa < x)) {
            continue;
        }
        double xs = xa;
        double ys = ya;
        if (rest > 0) {
            const double xe = std::min(xa + rest, a.bis);
            kurve.Strecke({xa, ya}, {xe, ya});
            xs = std::min(xe, static_cast<double>(x));
        }
        const double pulse = std::ceil((x - xs) / t2);
        if (!(pulse > 0) || pulse > kHoechstensStufen) {
            continue;
        }
        const double dy = (y - ya) / pulse;
        for (int p = 0; p < static_cast<int>(pulse); ++p) {
            const double xn = std::min(xs + t2, static_cast<double>(x));
            const double yn = ys + dy;
            kurve.Strecke({xs, ys}, {xs, yn});
            kurve.Strecke({xs, yn}, {xn, yn});
            xs = xn;
            ys = yn;
        }
    }
}

} // namespace

double StandardTextbreite(const std::string& text) {
    // Characters, not bytes: umlauts and "€" are one character each.
    return 100.0 * static_cast<double>(Zeichenzahl(text));
}

void Wertebereich(float minimum, float maximum, float& wertUnten, float& wertOben) {
    if (maximum != minimum) {
        wertOben = maximum + (maximum - minimum) * 0.05f;
        wertUnten = minimum - (maximum - minimum) * 0.05f;
    } else if (maximum != 0) {
        wertOben = maximum * 1.05f;
        wertUnten = minimum * 0.95f;
    } else {
        wertOben = 0.05f;
        wertUnten = 0;
    }
}

namespace {

// The plot's coordinate system: the value range, and margins around the
// plot area that leave room for the axes' texts and the legend.
void MassstabSetzen(Grafikbild& bild, const Grafikdaten& d, const Grafikansicht& ansicht, const Achse& a,
                    const Textbreite& breite) {
    float wertUnten = 0;
    float wertOben = 0;
    Wertebereich(d.minimum, d.maximum, wertUnten, wertOben);
    bild.wertOben = wertOben;
    bild.wertUnten = wertUnten;
    // A surface smaller than the margins still gets a positive scale.
    // The legend's margin grows with its longest label, so that no name is
    // cut off at the right edge.
    double randRechts = kRandRechts;
    for (const Legendeneintrag& eintrag : d.legende) {
        if (Index(eintrag.zeile - 1) < d.beschriftung.size()) {
            randRechts =
                std::max(randRechts, kKnopfLinks + kBeschriftungLinks +
                                         breite(d.beschriftung[Index(eintrag.zeile - 1)]) + kRandLabelEnde);
        }
    }
    const double innenBreite = std::max(ansicht.flaeche.breite - (kRandLinks + randRechts), 100.0);
    const double innenHoehe = std::max(ansicht.flaeche.hoehe - (kRandOben + kRandUnten), 100.0);
    const double X = (a.bis - a.von) / innenBreite;
    const double Y = (bild.wertOben - bild.wertUnten) / innenHoehe;
    bild.skalaX = X;
    bild.skalaY = Y;
    bild.links = a.von - kRandLinks * X;
    bild.rechts = a.bis + randRechts * X;
    bild.oben = bild.wertOben + kRandOben * Y;
    bild.unten = bild.wertUnten - kRandUnten * Y;
}

// Legend: ascending by the last sample's price; entries closer than the
// spacing are pushed upwards.
void LegendeLegen(Grafikbild& bild, const Grafikdaten& d, const Achse& a) {
    const double X = bild.skalaX;
    const double Y = bild.skalaY;
    std::vector<std::pair<const Legendeneintrag*, double>> legende;
    double vorige = -1;
    for (const Legendeneintrag& eintrag : d.legende) {
        if (Index(eintrag.zeile - 1) >= d.beschriftung.size()) {
            continue;
        }
        double y = eintrag.wert;
        if (vorige != -1 && y - vorige < kLegendenabstand * Y) {
            y = vorige + kLegendenabstand * Y;
        }
        legende.emplace_back(&eintrag, y);
        vorige = y;
    }
    // Many rows of about the same price push the legend out at the top.
    // As many entries as the height holds stay, counted from the cheapest
    // (the ones a user looks for): the dearest fall off at the top and keep
    // their curves only. The pushed-out entries that stay come back down
    // onto the surface, keeping their order and spacing.
    double grenze = bild.oben - kKnopfOben * Y;
    const double tiefste = bild.wertUnten - kKnopfOben * Y;
    if (Y > 0 && grenze >= tiefste) {
        const auto platz =
            static_cast<std::size_t>(std::floor((grenze - tiefste) / (kLegendenabstand * Y))) + 1;
        if (legende.size() > platz) {
            legende.resize(platz);
        }
    }
    for (auto it = legende.rbegin(); it != legende.rend(); ++it) {
        if (it->second <= grenze) {
            break;
        }
        it->second = grenze;
        grenze -= kLegendenabstand * Y;
    }
    for (const auto& [eintrag, y] : legende) {
        // What no longer fits above the plot's lower edge would run into
        // the axis title.
        if (y + kKnopfOben * Y < bild.wertUnten) {
            continue;
        }
        const Grafikpunkt knopf{a.bis + kKnopfLinks * X, y + kKnopfOben * Y};
        bild.knoepfe.push_back({eintrag->zeile, knopf});
        bild.texte.push_back({{knopf.x + kBeschriftungLinks * X, knopf.y},
                              d.beschriftung[Index(eintrag->zeile - 1)],
                              KurvenFarbe(eintrag->zeile)});
    }
}

// The amounts of the horizontal grid lines.
std::vector<double> Gitterwerte(const Grafikbild& bild, const Grafikdaten& d) {
    std::vector<double> gitter;
    auto gitterLegen = [&](double v, double schritt) {
        gitter.clear();
        if (!std::isfinite(v) || !std::isfinite(schritt) || !(schritt > 0)) {
            return;
        }
        for (int i = 0; i < kHoechstensGitterlinien; ++i) {
            if (v >= bild.wertUnten && v <= bild.wertOben) {
                gitter.push_back(v);
            }
            v += schritt;
            if (v > bild.wertOben) {
                break;
            }
        }
    };
    double schritt = std::floor((d.maximum - std::floor(d.minimum)) / 10) + 1;
    while (schritt > 1.035 && bild.wertUnten + 2 * schritt > bild.wertOben) {
        schritt /= 10;
    }
    gitterLegen(std::floor(d.minimum), schritt);
    // A step of whole units leaves prices of a few cents without any
    // amount (0.13 to 0.30 € got none): then the largest step of 1, 2 or
    // 5 times a power of ten that labels at least two lines.
    const double spanne = bild.wertOben - bild.wertUnten;
    if (gitter.size() < 2 && std::isfinite(spanne) && spanne > 0) {
        for (double zehner = std::pow(10.0, std::ceil(std::log10(spanne)));
             gitter.size() < 2 && zehner > 1e-9; zehner /= 10) {
            for (const double faktor : {5.0, 2.0, 1.0}) {
                const double s = zehner * faktor / 10;
                gitter.clear();
                for (double k = std::ceil(bild.wertUnten / s - 1e-9);
                     k * s <= bild.wertOben && std::ssize(gitter) < kHoechstensGitterlinien; ++k) {
                    gitter.push_back(k * s + 0.0); // no "-0.00"
                }
                if (gitter.size() >= 2) {
                    break;
                }
            }
        }
    }
    return gitter;
}

// Horizontal grid with the amounts, and the unit of the value axis.
void WertgitterLegen(Grafikbild& bild, const Grafikdaten& d, const Grafikansicht& ansicht, const Achse& a,
                     const Textbreite& breite) {
    const double X = bild.skalaX;
    const double Y = bild.skalaY;
    const auto datum = DatumAusText(ansicht.datumText);
    for (const double v : Gitterwerte(bild, d)) {
        const std::string text = Geldtext(v, {.netto = ansicht.netto}, ansicht.anzeige, datum);
        bild.texte.push_back({{a.von - breite(text) * X - 100 * X, v + 100 * Y}, text, 0});
        bild.linien.push_back({{{a.von - 20 * X, v}, {a.bis + 20 * X, v}}, 0, 1, false, 0});
        bild.gitterwerte.push_back(v);
    }

    // Unit of the value axis, kept on the surface.
    bild.texte.push_back(
        {{std::max(a.von - breite(d.einheit) * X - 100 * X, bild.links), bild.wertOben + 200 * Y},
         d.einheit,
         0});
}

// Vertical grid: every third hour, or every step of the call length; a
// label that would run into the previous one is left out. Then the title
// of the time axis.
void ZeitgitterLegen(Grafikbild& bild, const Achse& a, bool tag, const Textbreite& breite) {
    const double X = bild.skalaX;
    const double Y = bild.skalaY;
    double ende = 0;
    float x = static_cast<float>(a.von);
    for (int k = 0; k <= a.schritte && x <= static_cast<float>(a.bis);
         ++k, x += static_cast<float>(a.schritt)) {
        if (tag && std::lround(x) % 3 != 0) {
            continue;
        }
        bild.linien.push_back({{{x, bild.wertOben}, {x, bild.wertUnten}}, 0, 1, false, 0});
        bild.zeitwerte.push_back(x);
        const std::string text = tag ? ZahlAlsText(x) : SekundenInDauerText(x);
        const double w = breite(text);
        const double links = x - w / 2 * X;
        if (links > ende || x == static_cast<float>(a.von)) {
            bild.texte.push_back({{links, bild.wertUnten - 50 * Y}, text, 0});
            ende = links + w * X;
        }
    }

    bild.texte.push_back({{a.bis + 260 * X, bild.wertUnten - 50 * Y}, tag ? "Uhrzeit" : "  Min:Sek", 0});
}

// The curve of every row that has a label and is not hidden.
void KurvenLegen(Grafikbild& bild, const Grafikdaten& d, const Grafikansicht& ansicht, const Achse& a,
                 bool tag) {
    for (std::size_t z = 0; z < d.beschriftung.size(); ++z) {
        if (d.beschriftung[z].empty() || (z < ansicht.ausgeblendet.size() && ansicht.ausgeblendet[z])) {
            continue;
        }
        const int zeile = static_cast<int>(z) + 1;
        Kurvenbauer kurve(bild.linien, KurvenFarbe(zeile), zeile);
        if (tag) {
            TagesKurve(d, a, z, kurve);
        } else {
            DauerKurve(d, a, bild.skalaX, z, kurve);
        }
    }
}

// The day's graph marks the start time of the described call.
void StartzeitMarkieren(Grafikbild& bild, const Grafikansicht& ansicht, const Textbreite& breite) {
    const double minuten = ZeitTextInSekunden(ansicht.zeitText, 60);
    const double t = minuten / 60;
    if (!std::isfinite(t)) {
        return;
    }
    bild.linien.push_back({{{t, bild.wertOben}, {t, bild.wertUnten}}, 0, 1, true, 0});
    const long long ganz = static_cast<long long>(std::floor(minuten));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", ganz / 60, ganz % 60);
    bild.texte.push_back({{t - breite(text) / 2 * bild.skalaX, bild.wertOben + 200 * bild.skalaY}, text, 0});
}

} // namespace

Grafikbild GrafikGeometrie(const Grafikdaten& d, const Grafikansicht& ansicht) {
    Grafikbild bild;
    const Textbreite breite = ansicht.textbreite ? ansicht.textbreite : Textbreite(StandardTextbreite);
    const bool tag = d.modus == Grafikmodus::Tag;
    Achse a{d.achseVon, d.achseBis, d.achseSchritt, d.schritte};
    if (!(a.bis > a.von)) {
        a.bis = a.von + 1;
    }
    if (!(a.schritt > 0)) {
        a.schritt = a.bis - a.von;
    }

    MassstabSetzen(bild, d, ansicht, a, breite);
    LegendeLegen(bild, d, a);
    WertgitterLegen(bild, d, ansicht, a, breite);
    ZeitgitterLegen(bild, a, tag, breite);
    KurvenLegen(bild, d, ansicht, a, tag);
    if (tag) {
        StartzeitMarkieren(bild, ansicht, breite);
    }
    return bild;
}

std::string Ablesetext(const Grafikdaten& d, double x, double y, bool netto,
                       const Anzeigeeinstellungen& anzeige, const std::string& datumText) {
    if (x < d.achseVon || x > d.achseBis || y < d.minimum || y > d.maximum) {
        return "-";
    }
    std::string einheit = d.einheit;
    while (!einheit.empty() && einheit.back() == ' ') {
        einheit.pop_back();
    }
    while (!einheit.empty() && einheit.front() == ' ') {
        einheit.erase(einheit.begin());
    }
    std::string text = Geldtext(y, {.netto = netto}, anzeige, DatumAusText(datumText)) + " " + einheit;
    if (d.modus == Grafikmodus::Dauer) {
        text += " für " + SekundenInDauerText(x);
    } else {
        text += " um " + SekundenInDauerText(x * 60);
    }
    return text;
}

std::vector<std::string> AblesetexteAmRand(const Grafikdaten& d, bool netto,
                                           const Anzeigeeinstellungen& anzeige,
                                           const std::string& datumText) {
    std::vector<std::string> texte;
    if (d.minimum < 0) {
        return texte; // nothing collected: the readout shows only "-"
    }
    for (const double y : {static_cast<double>(d.minimum), static_cast<double>(d.maximum)}) {
        for (const double x : {d.achseVon, d.achseBis}) {
            texte.push_back(Ablesetext(d, x, y, netto, anzeige, datumText));
        }
    }
    return texte;
}

} // namespace zarn
