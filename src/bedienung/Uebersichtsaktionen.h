#pragma once
// What the user does to the overview panel: clicking rows, the box
// "Übersicht" (AnbieterAuto), the provider choice, the label above the list,
// the check box "netto" and the menus "Übersicht" and "Wählen". Each action
// only changes the state and asks for a recalculation (NeuBerechnen); the
// next tick redraws the panel.

#include "bedienung/Anwendung.h"

#include <array>
#include <string>

namespace zarn {

// A click on row `zeile` of the grid as it was last drawn (fenster.Liste).
// In the overview a provider's row switches to that provider's detail view
// and scrolls the grid to its top (ListeNachOben); in the detail view, or on
// the heading or beyond the last row, the overview comes back.
void ListeClick(Anwendung& anwendung, int zeile);
// The grid never keeps the focus.
void ListeFokus(Anwendung& anwendung);

// The box "Übersicht" was clicked; the window has put its new value into
// fenster.AnbieterAuto. Clearing it hands the focus to the provider choice.
// (Code that clears the box without the user, as the log evaluation does,
// sets the value and NeuBerechnen itself.)
void AnbieterAutoClick(Anwendung& anwendung);
// A provider was chosen in the provider choice.
void AnbieterWahlClick(Anwendung& anwendung, int index);
// Keys typed into the provider choice; all are discarded (true), Enter moves
// on to the partner box.
bool AnbieterWahlTaste(Anwendung& anwendung, char32_t taste);

// The label above the grid: in the detail view back to the overview; in the
// overview between the profile "alle Anbieter" and the one active before
// (at first "ohne Anmeldung").
void GueltigClick(Anwendung& anwendung);

// The check box "netto".
void NettoClick(Anwendung& anwendung, bool netto);

// Menu "Übersicht", items by position, separators counted (their places
// are the gaps in the numbering).
enum UebersichtEintrag : int {
    kNachAnbietern = 0,
    kNachGebuehren = 1,
    kBetraegeInDM = 3,
    kBetraegeInEuro = 4,
    kEuroZeichen = 6,
    kMinutenpreisEinheiten = 8,
    kMinutenpreisHundertstel = 9,
    kAnbieterUndTarife = 11,  // opens the provider window (the window does)
    kImmerImVordergrund = 13, // applied by the window from the check mark
    kUebersichtEintraege = 14,
};

// A click on an item of the menu "Übersicht".
void UebersichtMenueClick(Anwendung& anwendung, int eintrag);

// Check marks of the menu "Übersicht" and the captions of items 8 and 9, as
// the settings give them.
struct UebersichtMenue {
    std::array<bool, kUebersichtEintraege> haken{};
    std::string text8;
    std::string text9;

    bool operator==(const UebersichtMenue&) const = default;
};
UebersichtMenue UebersichtMenueZustand(const Anwendung& anwendung);

// Menu "Wählen", "Telefonanlage: 0 vorwählen": an outside-line 0 before the
// dial string (setting Null; its check mark is that switch).
void NullClick(Anwendung& anwendung);

} // namespace zarn
