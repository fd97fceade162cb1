#pragma once
// The graph window's model: the overview each sample of the graph gets, the
// collection's order and the drawing's view taken from the main window's
// call, the range the window opens with in either mode and what of it is
// kept, and the window's place as stored. The Qt window Grafik moves values
// between its controls and these functions; it converts twips to pixels.
//
//   main window's call + range fields ──> GrafikauftragFuer ──> collection
//   (grafik/Grafikdaten.h, one GrafikUebersichtsrechner overview per sample)
//   ──> Grafikdaten + GrafikansichtFuer ──> geometry (grafik/Grafikgeometrie.h)

#include "bedienung/Anwendung.h"
#include "einstellungen/Einstellungen.h"
#include "grafik/Grafikbereich.h"
#include "grafik/Grafikdaten.h"
#include "grafik/Grafikgeometrie.h"

#include <optional>
#include <string>
#include <vector>

namespace zarn {

// The overview of the call the main window describes, for one sample's
// start and length: computed as a value, the main window's inputs and its
// last overview are not touched. No sample has a price while the date field
// holds no valid date.
Uebersichtsrechner GrafikUebersichtsrechner(Anwendung& anwendung, Grafikmodus modus);

// The collection's order: the main window's call, zone and money settings
// and the range fields as they stand.
Grafikauftrag GrafikauftragFuer(const Anwendung& anwendung, Grafikmodus modus, const Bereichsfelder& bereich);

// What the drawing needs besides the surface and the writing's widths: the
// hidden curves and the main window's start time, date and money settings.
Grafikansicht GrafikansichtFuer(const Anwendung& anwendung, std::vector<bool> ausgeblendet);

// The readout at (x, y) in graph coordinates, and every readout at the
// graph's edges (the widest of them sizes the readout's place).
std::string GrafikAblesen(const Anwendung& anwendung, const Grafikdaten& daten, double x, double y);
std::vector<std::string> GrafikAblesetexteAmRand(const Anwendung& anwendung, const Grafikdaten& daten);

// The range fields the window shows when it opens in a mode or switches to
// it: over the day always 0 to 24 by 1 (hours); over the call length the
// stored range as m:ss, and where none is stored 0:00 to 30:00 by 5:00,
// which is stored at once.
Bereichsfelder GrafikbereichOeffnen(Einstellungen& einstellungen, Grafikmodus modus);
// A normalised range over the call length is kept for the next opening;
// the day's range is fixed and never stored.
void GrafikbereichSpeichern(Einstellungen& einstellungen, Grafikmodus modus, const Grafikbereich& bereich);
// "Reset": the stored range is forgotten, the next opening stores the
// default range.
void GrafikbereichVergessen(Einstellungen& einstellungen);

// The stored size counts the frame and the title bar, which the window's
// inner area does not have (twips).
inline constexpr int kGrafikRahmenbreite = 120;
inline constexpr int kGrafikRahmenhoehe = 400;

// Twips: the frame's corner from the corner of the screen's work area, and
// the size of the window's inner area.
struct Grafikecke {
    double links = 0;
    double oben = 0;
    bool operator==(const Grafikecke&) const = default;
};
struct Grafikgroesse {
    double breite = 0;
    double hoehe = 0;
    bool operator==(const Grafikgroesse&) const = default;
};

// The window's place as stored. Each part only when all its values are
// numbers; the size only when it is larger than the frame.
struct Grafiklage {
    std::optional<Grafikecke> ecke;
    std::optional<Grafikgroesse> innen;
    bool maximiert = false;
    bool operator==(const Grafiklage&) const = default;
};

// nullopt while nothing is stored (no top edge): the window opens at its
// design size, centred on the screen.
std::optional<Grafiklage> GrafiklageLesen(const Einstellungen& einstellungen);

enum class Grafikzustand { Normal = 0, Minimiert = 1, Maximiert = 2 };

// Closing: the state is stored; a window in its normal state stores its
// place and its size with the frame as well, a minimised or maximised one
// keeps the place stored before.
void GrafiklageSchreiben(Einstellungen& einstellungen, Grafikzustand zustand, const Grafikecke& ecke,
                         const Grafikgroesse& innen);

} // namespace zarn
