#pragma once
// The evaluation's comparison started from the application as it stands:
// the tariff data, zone data and partners, and where the main window's
// provider and zone choice stand (see auswertung/Tarifvergleich.h).

#include "auswertung/Anruflistenquelle.h"
#include "auswertung/Tarifvergleich.h"
#include "bedienung/Anwendung.h"

#include <memory>
#include <vector>

namespace zarn {

// The parts of the application a comparison starts from; valid while the
// application is unchanged.
Vergleichsgrundlage VergleichsgrundlageAus(const Anwendung& anwendung);

// The partners of the main window's box with their numbers as stored, for
// naming the calls of a router's call list.
std::vector<Partnernummer> Partnernummern(const Anwendung& anwendung);

// anbieter: index of the provider (in the order of AnbieterWahl), or -1
// for the cheapest provider per call.
std::unique_ptr<Vergleichsrechner> TarifvergleichBauen(const Anwendung& anwendung, int anbieter);

// The comparisons of several providers (-1: the cheapest per call) at once.
std::unique_ptr<Mehrfachvergleich> MehrfachvergleichBauen(const Anwendung& anwendung,
                                                          std::vector<int> anbieter);

} // namespace zarn
