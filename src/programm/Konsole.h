#pragma once
// Standard output and standard error as streams made on first use. A batch
// price that writes only its file then never sets up the stream machinery
// (the locale alone touches a dozen fresh memory pages at every start).
// Both write through at once, as the standard streams do.

#include <ostream>

namespace zarn {

std::ostream& Standardausgabe();
std::ostream& Fehlerausgabe();

} // namespace zarn
