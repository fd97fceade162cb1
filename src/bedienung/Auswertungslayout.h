#pragma once
// Where the controls of the evaluation window go for a given inner size,
// and how large its writing is. The window grows as the main window does:
// one point of writing per 1000 twips of the smaller growth beyond the base
// size 7700 x 5000, at most 12 points, and the controls grow with it; the
// left column is as wide as its widest text needs, the grid and the total
// line take the rest. The window measures its texts with the fonts it has
// (Auswertungsbedarf); a size at which they do not fit has faults, and the
// window never gets smaller than the smallest size without any.
//
// Everything is in twips (1/1440 inch); rectangles are relative to the
// window's inner area, those of the period fields to their frame Rahmen0.

#include "basis/Rechteck.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zarn {

inline constexpr int kAuswertungGrundbreite = 7700, kAuswertungGrundhoehe = 5000;

// What the window's texts need at one font size, in twips. `breiten` is
// keyed by the controls' object names (Alle, Edit, Hinweis, Wenn, AuswListe,
// Anzeige0, …, Gesamt, Zeitraumlabel0, Zeitraum0, …); a missing name needs
// nothing.
struct Auswertungsbedarf {
    int zeile = 0;        // a line of text: labels, the total line
    int knopf = 0;        // a field, a drop-down list or a button
    int gitterzeile = 0;  // a row of the grid
    int zahlenspalte = 0; // an amount column of the grid, heading included
    std::map<std::string, int, std::less<>> breiten;
    bool operator==(const Auswertungsbedarf&) const = default;
};

using Auswertungsvermessung = std::function<Auswertungsbedarf(double schriftgrad)>;

struct Auswertungsanordnung {
    std::map<std::string, Rechteck, std::less<>> steuerelemente;
    double schriftgrad = 8.25;
    Auswertungsbedarf bedarf;
};

// The controls laid out in the window's inner area; below the base size as
// if it had that size.
Auswertungsanordnung AuswertungsanordnungBerechnen(int breite, int hoehe,
                                                   const Auswertungsvermessung& vermessung);

// What is wrong with a layout: a control outside the window (or its frame),
// two that overlap, a text without the room it needs. Empty when everything
// fits.
std::vector<std::string> AuswertungsMaengel(const Auswertungsanordnung& anordnung, int breite, int hoehe);

struct Auswertungsgroesse {
    int breite = 0, hoehe = 0;
    bool operator==(const Auswertungsgroesse&) const = default;
};
// The smallest inner size, at least the base size, whose layout has no
// faults.
Auswertungsgroesse AuswertungsMindestgroesse(const Auswertungsvermessung& vermessung);

// The grid's column widths filling its inner width exactly: the shares
// 66/13/13 with a comparison column, else 76/16, each amount column at least
// `zahlenspalte`, the first column the rest.
std::vector<int> AuswertungsSpalten(int innenbreite, bool mitVergleich, int zahlenspalte);

} // namespace zarn
