#pragma once
// Numbers shown or stored as text take the classic BASIC form: up to 15
// significant digits, "." as decimal mark, no leading zero before the point
// (.05, -.5), exponent form "1E-05" / "1.5E+20" outside 1E-04 .. 1E+15.

#include <string>

namespace zarn {

std::string ZahlAlsText(double wert);

} // namespace zarn
