#pragma once
// The graph as a saved picture (PNG, SVG) or a copy on the clipboard: the
// window's title line above the surface, the surface drawn from the same
// data as in the window (with a colour field where the window has a legend
// button), and below it the legend entries that found no room beside the
// plot, so that the file alone says what it shows and names every curve.
//
//   Grafikdaten + Grafikansicht ──> GrafikBlatt ──> painter (PNG, SVG)
//
// The sheet is measured in layout units (1/1440 inch) from its top-left
// corner, downwards; the surface inside it has its own graph coordinates.

#include "grafik/Grafikgeometrie.h"

#include <string>
#include <vector>

namespace zarn {

// A filled rectangle on the sheet, with a grey border.
struct Farbfeld {
    double links = 0;
    double oben = 0;
    double breite = 0;
    double hoehe = 0;
    unsigned farbe = 0; // 0xRRGGBB
};

struct Grafikblatt {
    double breite = 0; // the whole sheet
    double hoehe = 0;
    double grafikOben = 0;          // top of the surface on the sheet; left is 0
    Zeichenflaeche flaeche;         // the surface, as wide as the sheet
    Grafikbild bild;                // the surface's drawing (graph coordinates)
    std::vector<Grafiktext> texte;  // title and lower legend (sheet units)
    std::vector<Farbfeld> felder;   // legend buttons' colours (sheet units)
    std::vector<int> untereLegende; // rows listed below the surface
};

// Colour of a legend field whose curve is hidden (the grey button).
constexpr unsigned kAusgeblendetFarbe = 0xC0C0C0;

// The sheet for a surface of ansicht.flaeche: the sheet is widened where
// the title needs more room, and the surface with it.
Grafikblatt GrafikBlatt(const Grafikdaten& daten, const Grafikansicht& ansicht);

} // namespace zarn
