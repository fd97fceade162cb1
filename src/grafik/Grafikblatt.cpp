/*
 * Lays out the sheet for a saved picture or clipboard copy: the surface is widened to fit the
 * title, drawn by GrafikGeometrie and placed below the title line. The drawing's legend buttons
 * are carried over as colour fields in sheet units. Labelled rows that got no button are listed
 * below the surface in columns, each with a field and its label, and the sheet ends half a row
 * below that list.
 */
#include "grafik/Grafikblatt.h"

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// Layout units on the sheet.
constexpr double kRand = 120;
constexpr double kZeile = 255;
constexpr double kTitelOben = 60;
constexpr double kTitelzeile = 375;
constexpr double kFeldBreite = 200; // as the window's legend button
constexpr double kFeldHoehe = 150;
constexpr double kFeldAbstand = 60;
constexpr double kSpaltenabstand = 240;

} // namespace

Grafikblatt GrafikBlatt(const Grafikdaten& d, const Grafikansicht& ansicht) {
    Grafikblatt blatt;
    const Textbreite breite = ansicht.textbreite ? ansicht.textbreite : Textbreite(StandardTextbreite);
    Grafikansicht flaeche = ansicht;
    // The title needs its own width plus a margin on each side; with the standard width of 100 per
    // character, a 60-character title asks for 6240.
    flaeche.flaeche.breite = std::max(ansicht.flaeche.breite, kRand + breite(d.titel) + kRand);
    blatt.breite = flaeche.flaeche.breite;
    blatt.flaeche = flaeche.flaeche;
    blatt.grafikOben = kTitelzeile;
    blatt.bild = GrafikGeometrie(d, flaeche);
    const Grafikbild& bild = blatt.bild;
    blatt.texte.push_back({{kRand, kTitelOben}, d.titel, 0});

    // The legend buttons become fields in the curve's colour (grey while
    // the curve is hidden), where the window shows them.
    const double sx = blatt.flaeche.breite / (bild.rechts - bild.links);
    const double sy = blatt.flaeche.hoehe / (bild.oben - bild.unten);
    std::vector<bool> beiDerKurve(d.beschriftung.size(), false);
    for (const Legendenknopf& k : bild.knoepfe) {
        const auto z = static_cast<std::size_t>(k.zeile - 1);
        if (z < beiDerKurve.size()) {
            beiDerKurve[z] = true;
        }
        // Rows with a button are marked before this check, so they stay out of the lower list even
        // when a degenerate scale leaves no field for them.
        if (!std::isfinite(sx) || !std::isfinite(sy)) {
            continue;
        }
        const bool aus = z < ansicht.ausgeblendet.size() && ansicht.ausgeblendet[z];
        blatt.felder.push_back({(k.obenLinks.x - bild.links) * sx,
                                blatt.grafikOben + (bild.oben - k.obenLinks.y) * sy, kFeldBreite, kFeldHoehe,
                                aus ? kAusgeblendetFarbe : KurvenFarbe(k.zeile)});
    }

    // The entries without room beside the plot, in the legend's order
    // (cheapest first), row by row in as many columns as the width holds.
    double spalte = 0;
    for (const Legendeneintrag& e : d.legende) {
        const auto z = static_cast<std::size_t>(e.zeile - 1);
        if (z < d.beschriftung.size() && !d.beschriftung[z].empty() && !beiDerKurve[z]) {
            blatt.untereLegende.push_back(e.zeile);
            spalte =
                std::max(spalte, kFeldBreite + kFeldAbstand + breite(d.beschriftung[z]) + kSpaltenabstand);
        }
    }
    double unten = blatt.grafikOben + blatt.flaeche.hoehe;
    if (!blatt.untereLegende.empty()) {
        const auto spalten = static_cast<std::size_t>(
            std::max(1.0, std::floor((blatt.breite - 2 * kRand + kSpaltenabstand) / spalte)));
        unten += kZeile / 2;
        blatt.texte.push_back(
            {{kRand, unten}, "Weitere Kurven, nach dem Preis am rechten Rand aufsteigend:", 0});
        unten += kZeile;
        for (std::size_t i = 0; i < blatt.untereLegende.size(); ++i) {
            const int zeile = blatt.untereLegende[i];
            const auto z = static_cast<std::size_t>(zeile - 1);
            // Filled row by row: entry i sits in column i % spalten and row i / spalten.
            const double links = kRand + static_cast<double>(i % spalten) * spalte;
            const double oben = unten + static_cast<double>(i / spalten) * kZeile;
            const bool aus = z < ansicht.ausgeblendet.size() && ansicht.ausgeblendet[z];
            blatt.felder.push_back({links, oben + (kZeile - kFeldHoehe) / 2, kFeldBreite, kFeldHoehe,
                                    aus ? kAusgeblendetFarbe : KurvenFarbe(zeile)});
            blatt.texte.push_back(
                {{links + kFeldBreite + kFeldAbstand, oben}, d.beschriftung[z], KurvenFarbe(zeile)});
        }
        // Rounded-up number of rows, e.g. 7 entries in 5 columns take 2 rows.
        unten += static_cast<double>((blatt.untereLegende.size() + spalten - 1) / spalten) * kZeile;
    }
    blatt.hoehe = unten + kZeile / 2;
    return blatt;
}

} // namespace zarn
