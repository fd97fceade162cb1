#pragma once
// The batch run /LISTE: after start-up has described the call (number or
// partner, date, start, length, provider), the whole overview of that call
// goes to the /DATEI: file, replaced whole, or to standard output.

#include <ostream>

#include "bedienung/Kern.h"
#include "programm/Kommandozeile.h"

namespace zarn {

// Writes the list; gives the exit status (a fault has been reported).
int UebersichtslisteAusgeben(Kern& kern, const Startoptionen& o, std::ostream& standardausgabe);

} // namespace zarn
