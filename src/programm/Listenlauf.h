#pragma once
// The batch run /LISTE: after start-up has described the call (number or
// partner, date, start, length, provider), the whole overview of that call
// goes to the /DATEI: file, replaced whole, or to standard output.

#include "basis/Listenausgabe.h"
#include "bedienung/Anwendung.h"
#include "programm/Kommandozeile.h"

#include <ostream>
#include <string>
#include <string_view>

namespace zarn {

// Writes the list; gives the exit status (a fault has been reported).
int UebersichtslisteAusgeben(Anwendung& anwendung, const Startoptionen& o, std::ostream& standardausgabe);

// The format /FORMAT: names (CSV without it).
Listenformat GewaehltesListenformat(const Startoptionen& o);

// The date part of the tariff date text ("02.06.2003 08:00"); "" without
// Datum.Dat.
std::string TarifstandAusText(const std::string& tarifstandtext);

// A list's text to the /DATEI: file (relative to the program folder),
// replaced whole, or to standard output without /DATEI:. kErfolg, or
// kFehler when it could not be written (the message has been shown).
int ListeAusgeben(Anwendung& anwendung, const Startoptionen& o, std::string_view text,
                  std::ostream& standardausgabe);

} // namespace zarn
