#pragma once
// The batch run /RANGLISTE: on the started program (its directory, active
// profile, partners and settings) the logged calls of the period in every
// log of the data folder are priced with each provider of the active
// profile and with the cheapest provider per call; the ranking goes to the
// /DATEI: file, replaced whole, or to standard output, as /LISTE does.

#include "auswertung/Rangliste.h"
#include "bedienung/Anwendung.h"
#include "programm/Kommandozeile.h"

#include <ostream>
#include <vector>

namespace zarn {

// Every log the evaluation window can choose, each once: each provider's,
// the old common ZARN.GEB when present, the Crosspoint log when one was
// named.
std::vector<Auswertungsquelle> AlleLogdateien(const Anwendung& anwendung);

// The providers the active profile shows, in the order of the provider
// choice.
std::vector<Ranglistenanbieter> ProfilAnbieter(const Anwendung& anwendung);

// Writes the ranking; gives the exit status (a fault has been reported).
int RanglisteAusgeben(Anwendung& anwendung, const Startoptionen& o, std::ostream& standardausgabe);

} // namespace zarn
