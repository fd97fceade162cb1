#pragma once
// Datum.Dat carries the date stamp of the tariff files in its first line
// ("2003-06-04 12:30"); start-up turns it into the window title.

#include "basis/Datendatei.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zarn {

inline constexpr std::string_view kProgrammname = "Zarn V5.4a";
inline constexpr const char* kTarifstandVorspann = " - Tarifstand ";

// The first line of Datum.Dat as stored (Windows-1252): everything before
// the first CR or LF, or the whole contents when there is none.
std::string DatumDatErsteZeile(std::span<const std::uint8_t> datumDat);

// Tarifstandtext from a first line (Windows-1252): "Zarn V5.4a - Tarifstand
// " + day + "." + month + "." + year when the line is longer than 9
// characters (year = characters 1-4, month 6-7, day 9-10), then " " + the
// characters 12-16 when it is longer than 15; "" for a shorter line. The
// characters are taken as they are, without checking that they are digits.
// The result is UTF-8.
std::string TarifstandtextBilden(std::string_view ersteZeile);

// The date (and time) part of a Tarifstandtext, "04.06.2003 12:30"; "" for
// an empty one.
std::string TarifstandDatum(std::string_view tarifstandtext);

// Tarifstandtext of Datum.Dat; nullptr (missing or unreadable) gives "".
std::string Tarifstandtext(const Dateiinhalt* datumDat);

} // namespace zarn
