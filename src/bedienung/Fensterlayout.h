#pragma once
// Where the controls of the main window go for a given client size. The
// window grows its controls and fonts with its size; a size below the base
// size gets the base layout. The window itself never gets smaller than the
// size at which the texts of the fonts at hand fit (Mindestgroesse).
//
// Everything is in twips (1/1440 inch). Each rectangle is relative to its
// parent: the client area for RahmenGespraech, DauerLeiste, RahmenPartner
// and Tarif96; one of these three frames for every other control.

#include "basis/Rechteck.h"
#include "bedienung/Hauptsteuerelemente.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zarn {

// What the texts of the window need at a given font size, in twips, as the
// window measures them with the fonts it really has. The sizes of the rules
// were chosen for narrow Windows fonts; wider or taller ones get at least
// the room they need. Zero means "no need beyond the rule".
struct Textbedarf {
    int zeile = 0;        // a line of the frames' font
    int zonenknopf = 0;   // the widest zone button, mark and caption
    int betragszeile = 0; // a line of the price label's font
    int ueberschrift = 0; // the widest caption of the price panel
    bool operator==(const Textbedarf&) const = default;
};

// Measures the texts at the frames' font size and the price label's.
using Textvermessung = std::function<Textbedarf(double schriftgrad, double betragsSchriftgrad)>;

struct Fensterlayout {
    // Keyed by the controls' entries in the control table.
    std::map<Steuer, Rechteck> steuerelemente;
    // Points, for every control of the frames "Gespräch" and
    // "Gesprächs&partner".
    double schriftgrad = 8.25;
    // Points, for the big price label AnzeigeBetrag.
    double betragsSchriftgrad = 14;
    // What the texts needed at these font sizes.
    Textbedarf bedarf;
};

struct Fenstergroesse {
    int breite = 0, hoehe = 0;
    bool operator==(const Fenstergroesse&) const = default;
};

inline constexpr int kGrundbreite = 7500, kGrundhoehe = 6435;

// The frame "Gespräch" starts this far above the client area: its height
// and the slider's top are both fixed, and the slider must begin where the
// frame ends. Only the empty strip above the frame's caption is cut off.
inline constexpr int kRahmenGespraechOben = -15;

// The controls grouped by their parent (Fensterflaeche is the client
// area), as the window places them.
struct Layoutgruppe {
    Steuer eltern;
    std::vector<Steuer> elemente;
};
const std::vector<Layoutgruppe>& Layoutgruppen();

Fensterlayout LayoutBerechnen(int breiteTwips, int hoeheTwips, const Textvermessung& vermessung = {});

// What is wrong with a layout for a window of that size: a control that
// sticks out of its parent, two siblings that overlap, a text without the
// room it needs. Empty when everything fits.
std::vector<std::string> LayoutMaengel(const Fensterlayout& layout, int breiteTwips, int hoeheTwips);
// Whether LayoutMaengel is empty, without making its texts.
bool LayoutPasst(const Fensterlayout& layout, int breiteTwips, int hoeheTwips);

// The smallest window, at least the base size, whose layout has no faults;
// the window cannot be made smaller. Wide fonts make it a little larger than
// the base size.
Fenstergroesse Mindestgroesse(const Textvermessung& vermessung);

} // namespace zarn
