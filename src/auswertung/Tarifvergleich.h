#pragma once
// The comparison prices of the evaluation, as the main window would show
// them for each logged call: the call's partner (first partner whose name
// begins with the logged one) or else its zone text chooses the zone, and
// the overview computes the price of the chosen provider, or the cheapest
// provider of the active profile for exactly that call.
//
// The comparison starts from copies of what it needs: the tariff data with
// its current tariffs, the zone data, the partners and where the main
// window's zone choice stands. It chooses zones on those copies the way the
// main window would (the window's inputs, its partner and provider choice,
// its price label and its current tariffs stay as they are), and no
// message box comes up in the middle of a run.

#include "auswertung/Vergleich.h"
#include "partner/Partnerliste.h"
#include "tarif/Geldtext.h"
#include "uebersicht/Tarifdaten.h"
#include "uebersicht/Uebersicht.h"
#include "zonen/Zonendaten.h"

#include <memory>
#include <string>
#include <vector>

namespace zarn {

// What a comparison starts from; copied when it is built.
struct Vergleichsgrundlage {
    const Tarifdaten& tarifdaten;
    const Zonendaten& zonen;
    // The partners in the order of the main window's box, each with its slot
    // in the partner list.
    const std::vector<std::string>& partnernamen;
    const std::vector<int>& partnerslots;
    const Partnerliste& partner;
    // The main window's overview options (its provider filter) and money
    // display.
    Uebersichtsoptionen optionen;
    Anzeigeeinstellungen anzeige;
    // How many providers the provider choice lists.
    int waehlbareAnbieter = 0;
    // The main window's zone choice: zone, own area code, the entries and
    // selection of the country box, and the country last chosen abroad (the
    // setting AuslandWahl).
    int zone = 0;
    std::string eigeneVorwahl;
    const std::vector<std::string>& laender;
    int land = -1;
    std::string auslandWahl;
};

// anbieter: index of the provider (in the order of the provider choice), or
// -1 for the cheapest provider per call.
std::unique_ptr<Vergleichsrechner> TarifvergleichBauen(const Vergleichsgrundlage& grundlage, int anbieter);

// The comparisons of several providers (-1: the cheapest per call) at once.
std::unique_ptr<Mehrfachvergleich> MehrfachvergleichBauen(const Vergleichsgrundlage& grundlage,
                                                          std::vector<int> anbieter);

} // namespace zarn
