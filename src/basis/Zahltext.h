#pragma once
// Numbers shown or stored as text take the classic BASIC form: up to 15
// significant digits, "." as decimal mark, no leading zero before the point
// (.05, -.5), exponent form "1E-05" / "1.5E+20" outside 1E-04 .. 1E+15.

#include <optional>
#include <string>
#include <string_view>

namespace zarn {

std::string ZahlAlsText(double wert);

// The number at the start of a field, read as far as it goes: blanks and
// tabs skipped, an optional sign, digits with "." as decimal mark ("5x" is
// 5). nullopt when there are no digits. Read by hand rather than with
// strtod, whose decimal mark follows the process locale.
std::optional<double> ZahlAmAnfang(std::string_view feld);

// A whole number written as decimal digits with an optional sign and
// surrounding blanks, as settings store them; anything else (also "5x" or
// "1.5") is no number. Huge numbers are cut to a billion, which is out of
// every range a setting is checked against.
std::optional<long> GanzeZahl(std::string_view text);

} // namespace zarn
