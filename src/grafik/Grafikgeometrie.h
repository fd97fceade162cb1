#pragma once
// Where everything of the comparison graph goes: value range and scale,
// grid lines and their labels, the legend with its buttons, the curves as
// polylines and the time marker. All positions are in graph coordinates
// (hours or seconds across, euro upwards); the painter maps the rectangle
// links..rechts × unten..oben onto the drawing surface and draws the shapes
// as they are. Sizes of the Part's layout are in 1/1440 inch ("layout
// units"); texts are measured through a function, by default 100 units per
// character as the layout assumes for the window font. The right margin
// (2600 units) widens when the longest legend label needs more room.

#include "grafik/Grafikdaten.h"

#include <functional>
#include <string>
#include <vector>

namespace zarn {

struct Grafikpunkt {
    double x = 0;
    double y = 0;
    bool operator==(const Grafikpunkt&) const = default;
};

struct Grafiklinie {
    std::vector<Grafikpunkt> punkte; // a polyline
    unsigned farbe = 0;              // 0xRRGGBB
    int breite = 1;                  // pixels
    bool gepunktet = false;
    int zeile = 0; // the curve's row, 0 for grid and marker
};

struct Grafiktext {
    Grafikpunkt obenLinks; // top-left corner of the text
    std::string text;
    unsigned farbe = 0;
};

struct Legendenknopf {
    int zeile = 0;
    Grafikpunkt obenLinks;
};

struct Zeichenflaeche {
    double breite = 0; // W in layout units
    double hoehe = 0;  // H in layout units
};

struct Grafikbild {
    // The coordinate system of the surface (values grow upwards).
    double links = 0;
    double rechts = 1;
    double oben = 1;
    double unten = 0;
    double skalaX = 0; // axis units per layout unit
    double skalaY = 0; // value units per layout unit
    double wertOben = 0;
    double wertUnten = 0;
    // In drawing order: grid, then curves, then the dotted marker.
    std::vector<Grafiklinie> linien;
    std::vector<Grafiktext> texte;
    std::vector<Legendenknopf> knoepfe;
    std::vector<double> gitterwerte; // values of the horizontal grid lines
    std::vector<double> zeitwerte;   // positions of the vertical grid lines
};

// Width of a text in layout units.
using Textbreite = std::function<double(const std::string&)>;
double StandardTextbreite(const std::string& text);

struct Grafikansicht {
    Zeichenflaeche flaeche;
    std::vector<bool> ausgeblendet; // per row slot: push button tag "1"
    std::string zeitText;           // Zeit(0) for the time marker
    bool netto = false;
    Anzeigeeinstellungen anzeige;
    std::string datumText; // for net amounts
    Textbreite textbreite; // empty: StandardTextbreite
};

// Value range of the plot area from the collection's minimum and maximum:
// 5 % margins, or ±5 % of a single value, or 0..0.05 for all zero.
void Wertebereich(float minimum, float maximum, float& wertUnten, float& wertOben);

Grafikbild GrafikGeometrie(const Grafikdaten& daten, const Grafikansicht& ansicht);

// The readout under the mouse at (x, y) in graph coordinates: "-" outside
// the axis range or the collected values, else amount, unit and place.
std::string Ablesetext(const Grafikdaten& daten, double x, double y, bool netto,
                       const Anzeigeeinstellungen& anzeige, const std::string& datumText);

// The readouts at the corners of the collected range (lowest and highest
// value at the first and last axis position): the widest texts the readout
// can show for these data, so that its label can be made wide enough.
std::vector<std::string> AblesetexteAmRand(const Grafikdaten& daten, bool netto,
                                           const Anzeigeeinstellungen& anzeige, const std::string& datumText);

} // namespace zarn
