#pragma once
// The rules of the table dialog that do not need a window: which zone
// boxes a stored zone text ticks, the text stored for the ticked boxes, and
// the corrections of the hour and count fields when they are left.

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

// Leaving "Anbieter/Zelle": a value below 1 or above 99 becomes "2" (the
// window beeps); nullopt when the text stays.
std::optional<std::string> AnzahlKorrigieren(const std::string& text);

// Leaving "von" or "bis": a value below 1 or above 24 becomes "0".
std::optional<std::string> StundeKorrigieren(const std::string& text);

} // namespace zarn
