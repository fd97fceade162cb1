#pragma once
// The comparison prices of the evaluation, as the main window would show
// them for each logged call: the call's partner (first partner whose name
// begins with the logged one) or else its zone text chooses the zone, and
// the overview computes the price of the chosen provider, or the cheapest
// provider of the active profile for exactly that call.
//
// All of it runs on a scratch copy of the application state made when the
// comparison starts: the main window's inputs, its partner and provider
// choice, its price label and its current tariffs stay as they are, and no
// message box comes up in the middle of a run.

#include <memory>
#include <vector>

#include "auswertung/Vergleich.h"
#include "bedienung/Anwendung.h"

namespace zarn {

// anbieter: index of the provider (in the order of AnbieterWahl), or -1
// for the cheapest provider per call.
std::unique_ptr<Vergleichsrechner> TarifvergleichBauen(const Anwendung& anwendung, int anbieter);

// The comparisons of several providers (-1: the cheapest per call) at once.
std::unique_ptr<Mehrfachvergleich> MehrfachvergleichBauen(const Anwendung& anwendung,
                                                          std::vector<int> anbieter);

} // namespace zarn
