#pragma once
// The controls of the main window as one table: each control's object
// name, its field in the window state, the focus request that names it and
// its key, enter and leave handlers. The window finds its widgets by these
// names and copies texts, moves the focus and dispatches events in loops
// over this table; nothing here knows of Qt.
//
//   window event ──name──> Steuerelement ──handler──> Hauptzustand ──> window

#include "bedienung/Anwendung.h"
#include "bedienung/Eingabetasten.h"
#include "bedienung/Hauptzustand.h"
#include "zonen/EintragErgaenzen.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarn {

struct Steuerelement {
    std::string_view name;
    // The focus request that names this control (Keiner: none does).
    Fokus fokus = Fokus::Keiner;
    // A text field: its state. The window copies its text in before every
    // handler and the state's text, enabled and visible flags out after.
    Textfeld* (*textfeld)(Hauptzustand&) = nullptr;
    // A drop-down box: its state, copied the same way.
    Kombifeld* (*kombifeld)(Hauptzustand&) = nullptr;
    // A key that types a character (Enter 13, Backspace 8, Escape 27):
    // consumed, or the character to insert.
    Tastenwirkung (*taste)(Anwendung&, char32_t) = nullptr;
    // A key in the edit part of a completing box.
    Ergaenzung (*ergaenzen)(Anwendung&, const Eingabestand&, char32_t) = nullptr;
    // The user changed the text (typing, paste, cut); the new text is in
    // the state already. Without a handler only the text is taken.
    void (*geaendert)(Anwendung&) = nullptr;
    void (*betreten)(Anwendung&) = nullptr;
    void (*verlassen)(Anwendung&) = nullptr;
};

// Every control of the main window that holds state or handles a key, a
// focus change or a focus request, in the order of the tab sequence.
std::span<const Steuerelement> Hauptsteuerelemente();

// The control of that name; nullptr when the table has none.
const Steuerelement* SteuerelementNamens(std::string_view name);

// The object name of the control a focus request names ("Gebuehren3" for
// the zone option of fokusZone); nullopt for Keiner.
std::optional<std::string> FokusZiel(const Hauptzustand& f);

// The tab sequence in the reading order of the frames: the call inputs,
// the slider, the buttons, the partner, the numbers, the zones, the grid
// and the net box. Controls outside the table (buttons) are named too.
std::span<const std::string_view> Tabreihenfolge();

} // namespace zarn
