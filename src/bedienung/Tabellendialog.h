#pragma once
// The table dialog's model: what it shows from the settings when it opens
// and stores on OK (the run, bedienung/Tabellenlauf.h, reads them from
// there), which zone boxes a stored zone text ticks, and the corrections of
// the hour and count fields when they are left. The Qt dialog Tabelle moves
// these values between its controls and the functions here.

#include "einstellungen/Einstellungen.h"
#include "tabellen/Tabellenzellen.h"

#include <array>
#include <optional>
#include <string>

namespace zarn {

// Zone numbers of the zone boxes "Nah" .. "o2" in box order.
inline constexpr std::array<int, 8> kTabellenzonen{0, 1, 3, 4, 6, 7, 8, 11};
inline constexpr std::array<const char*, 8> kTabellenzonennamen{"Nah", "50km", "Fern", "Ort",
                                                                "D1",  "D2",   "E+",   "o2"};

// A box is ticked when the text contains its number followed by "|"
// (plain text search: "11|" ticks the box of 1 as well); when none is,
// "50km", "Fern" and "D1" are.
std::array<bool, 8> ZonenAusEinstellung(const std::string& tabZonen);

// The day choice stored in `TabTagTyp`: 1 "aktueller Tag"; 0 "Werktag+
// Wochenende" for 0 and for anything else, an empty or damaged value too,
// so that the dialog shows what a table from the command line does.
int TagTypAusEinstellung(std::optional<int> tabTagTyp);

// The numbers of the ticked boxes in box order, each followed by "|".
std::string ZonenAlsEinstellung(const std::array<bool, 8>& angekreuzt);

// The dialog's controls as values.
struct Tabellendialogwerte {
    int typ = 1;                 // "Tabellentyp" 1 .. 4
    std::array<bool, 8> zonen{}; // the zone boxes of type 1
    std::string dauern;          // "Gesprächsdauer" of type 3
    std::string vergleich;       // "Vergleichen mit": a provider's name
    std::string start;           // hours "von" and "bis"
    std::string stop;
    int tagTyp = 0; // 0 "Werktag+Wochenende", 1 the current day
    Anbieteranzeige anbieter = Anbieteranzeige::Name;
    std::string mindestens; // "Mindestens … Anbieter/Zelle"
    bool sekundenGenau = false;
    bool anbieterLinks = false;
    bool legende = false;
    Preisanzeige preis = Preisanzeige::Keine;
    bool anhaengen = false;
    bool browser = false;

    bool operator==(const Tabellendialogwerte&) const = default;
};

// Opening: a stored type outside 1 .. 4 is taken as the nearest, none as
// 1; no stored call lengths show the lengths a table has by default; the
// zone boxes and the day as ZonenAusEinstellung and TagTypAusEinstellung
// read them, the provider and price display as a run does.
Tabellendialogwerte TabellendialogLesen(const Einstellungen& einstellungen);
// OK: everything stored as the run reads it.
void TabellendialogSchreiben(Einstellungen& einstellungen, const Tabellendialogwerte& werte);

// Leaving "Anbieter/Zelle": a value below 1 or above 99 becomes "2" (the
// window beeps); nullopt when the text stays.
std::optional<std::string> AnzahlKorrigieren(const std::string& text);

// Leaving "von" or "bis": a value below 1 or above 24 becomes "0".
std::optional<std::string> StundeKorrigieren(const std::string& text);

} // namespace zarn
