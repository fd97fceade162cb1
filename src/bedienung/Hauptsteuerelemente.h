#pragma once
// The controls of the main window as one table, each declared once: its
// object name, kind, parent frame, caption, maximum length, the buddy of a
// label, the focus request that names it, its field in the window state and
// its key, enter and leave handlers. The window builds its widgets in a loop
// over this table, lays them out and sets the Tab order by entry, and copies
// texts, moves the focus and dispatches events in loops over it; the click
// handlers are bound on the window side by entry. Nothing here knows of Qt.
//
//   window event ──entry──> Steuerelement ──handler──> Hauptzustand ──> window

#include "bedienung/Anwendung.h"
#include "bedienung/Eingabetasten.h"
#include "bedienung/Hauptzustand.h"
#include "zonen/EintragErgaenzen.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zarn {

// One entry per control, in the order the window creates them (which is
// the order of the focus chain before the Tab order is set).
enum class Steuer : std::uint8_t {
    Fensterflaeche,
    RahmenGespraech,
    ZarnDatum,
    Zeit0,
    Zeit1,
    Dauer,
    LabelDatum,
    LabelVon,
    LabelBis,
    LabelDauer,
    Minus0,
    Plus0,
    Minus1,
    Plus1,
    Minus2,
    Plus2,
    Minus3,
    Plus3,
    AnbieterWahl,
    AnbieterAuto,
    Info,
    Hilfe,
    Start,
    Reset,
    Auswahl,
    TabelleErstellen,
    ZeigGrafik0,
    ZeigGrafik1,
    DauerLeiste,
    RahmenPartner,
    LogPartner,
    OrtVon,
    OrtNach,
    TextVon,
    TextNach,
    Gebuehren0,
    Gebuehren1,
    Gebuehren2,
    Gebuehren3,
    Gebuehren4,
    Gebuehren5,
    Gebuehren6,
    Gebuehren7,
    Gebuehren8,
    Gebuehren9,
    Gebuehren10,
    Gebuehren11,
    Gebuehren12,
    TarifWahl,
    Wahlhilfe,
    LogNow,
    Tarif96,
    Gueltig,
    Liste,
    AnzeigeBetrag,
    Angaben,
    Netto,
    Rechnen,
};
inline constexpr std::size_t kSteuerzahl = static_cast<std::size_t>(Steuer::Rechnen) + 1;

constexpr std::size_t Index(Steuer s) {
    return static_cast<std::size_t>(s);
}

// What kind of widget a control is.
enum class Art : std::uint8_t {
    Flaeche,      // the client area that holds the three frames
    Rahmen,       // a frame with a caption
    Feld,         // a one-line text field
    Beschriftung, // a label, the access key of its buddy
    Betrag,       // the big price label
    Knopf,        // a push button that takes the focus
    Stufenknopf,  // "-" or "+" beside a field: repeats, never takes the focus
    Kombi,        // a drop-down box
    Eingabekombi, // a drop-down box the user can type into
    Schalter,     // a check box
    Zone,         // the option button of a zone
    Ausloeser,    // the hidden option that asks for the overview at once
    Leiste,       // the duration slider
    Raster,       // the price grid
};

struct Steuerelement {
    Steuer id;
    std::string_view name;
    Art art;
    // The frame it sits in; the client area's own entry names itself.
    Steuer rahmen = Steuer::Fensterflaeche;
    std::string_view beschriftung = {};
    // A text field's maximum length (0: none).
    int maxLaenge = 0;
    // A label's buddy: the control its access key moves to (itself: none).
    Steuer fuer = Steuer::Fensterflaeche;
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

// Every control of the main window, entry i being Steuer i.
std::span<const Steuerelement> Hauptsteuerelemente();

const Steuerelement& Steuereintrag(Steuer s);

// The control of that name; nullptr when the table has none.
const Steuerelement* SteuerelementNamens(std::string_view name);

// The stepper buttons of the four call fields (0 date, 1 from, 2 to,
// 3 duration) and the option buttons of the zones.
Steuer Stufenknopf(int feld, bool plus);
Steuer Zonenknopf(int zone);
// The field a stepper steps and whether it adds; nullopt for any other.
struct Stufe {
    int feld;
    bool plus;
};
std::optional<Stufe> StufeVon(Steuer s);
// The zone of a zone button; nullopt for any other control.
std::optional<int> ZoneVon(Steuer s);

// The control a focus request names (Gebuehren3 for the zone option of
// fokusZone); nullopt for Keiner.
std::optional<Steuer> FokusZiel(const Hauptzustand& f);

// The tab sequence in the reading order of the frames: the call inputs,
// the slider, the buttons, the partner, the numbers, the zones, the grid
// and the net box.
std::span<const Steuer> Tabreihenfolge();

} // namespace zarn
