#pragma once
// Where the controls of the main window go for a given client size. The
// window grows its controls and fonts with its size; a window smaller than
// the base size keeps the base layout and is clipped.
//
// Everything is in twips (1/1440 inch). Each rectangle is relative to its
// parent: the client area for RahmenGespraech, DauerLeiste, RahmenPartner
// and Tarif96; one of these three frames for every other control.

#include <map>
#include <string>

namespace zarn {

struct Rechteck {
    int links = 0, oben = 0, breite = 0, hoehe = 0;
    bool operator==(const Rechteck&) const = default;
};

struct Fensterlayout {
    // Keyed by the controls' object names (Minus0, Gebuehren12, ...).
    std::map<std::string, Rechteck, std::less<>> steuerelemente;
    // Points, for every control of the frames "Gespräch" and
    // "Gesprächs&partner".
    double schriftgrad = 8.25;
    // Points, for the big price label AnzeigeBetrag.
    double betragsSchriftgrad = 14;
};

inline constexpr int kGrundbreite = 7500, kGrundhoehe = 6435;

// The frame "Gespräch" starts this far above the client area: its height
// and the slider's top are both fixed, and the slider must begin where the
// frame ends. Only the empty strip above the frame's caption is cut off.
inline constexpr int kRahmenGespraechOben = -15;

Fensterlayout LayoutBerechnen(int breiteTwips, int hoeheTwips);

} // namespace zarn
