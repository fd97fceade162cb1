#pragma once
// The overview of one described call as a value. Every provider the
// selection lets through is priced for the call, each row gets its texts and
// sort key, the cheapest is found, and the texts of the grid and of the price
// label are made; or, for the detail view, one provider's rate table or the
// breakdown of its price. Nothing here knows a window: the main window, the
// batch options, the call log, the evaluation, the graphs and the tables all
// describe their call and take what they need from the result.
//
//   Gespraechsbeschreibung + Uebersichtsoptionen
//     ──UebersichtRechnen──> Uebersichtsergebnis (rows, order, best, texts)

#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Geldtext.h"
#include "tarif/Kalender.h"
#include "tarif/Tariftabelle.h"
#include "uebersicht/Ausrichtung.h"
#include "uebersicht/Tarifdaten.h"
#include "uebersicht/Uebersichtsergebnis.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zarn {

// The call to price.
struct Gespraechsbeschreibung {
    Datum datum;
    double start = 0; // seconds since midnight
    double dauer = 0; // seconds
    int zone = ZoneNah;
    // Zone 9: the foreign tariff group of the country per table number
    // (empty: no foreign tariff).
    AuslandsTarifgruppeFn auslandsgruppe;
    // The own area code as typed ("0201", "0201-123456"): some tariffs are
    // offered in certain local networks only.
    std::string eigeneVorwahl;
};

// Which providers the overview lists: those selected in the active profile,
// those without registration while "Anbieter ohne Anmeldung immer in
// Übersicht zeigen" is ticked, never a "0190" one while "0190-Anb.
// ausblenden" is ticked. Class and dial prefix are those of the call's date.
struct Anbieterfilter {
    std::vector<bool> ausgewaehlt; // per provider index; missing = not selected
    bool ohneAnmeldungImmer = false;
    bool ohne0190 = false;

    bool Zeigt(const Anbieterverzeichnis& tarife, int anbieter) const;
};

// The filter of the provider selection as it is now: selected are the
// providers with an Auswahlplatz.
Anbieterfilter AuswahlFilter(const Anbieterverzeichnis& verzeichnis, bool ohneAnmeldungImmer, bool ohne0190);

struct Uebersichtsoptionen {
    Anbieterfilter filter;
    bool proMinute = false; // the rate of the start slot instead of the call's price
    bool uebersicht = true; // false: the detail view of `anbieter`
    // The provider of the detail view; in the overview the one named in the
    // price label when no provider is listed.
    int anbieter = -1;
    bool sortiert = false; // grid rows in price order (else directory order)
    bool netto = false;
    // Only what the price label's amount needs (the best or the given
    // provider, its amount, whether it has a tariff): no row, grid or label
    // texts. The evaluation prices every logged call this way.
    bool nurBetrag = false;
    // Each row with its sort key (the graph's legend orders rows by their
    // keys across samples); the overview orders its rows without them.
    bool mitSchluessel = false;
    Anzeigeeinstellungen anzeige;
    std::string profilname; // shown under the provider choice in the overview
};

// The call priced once for every provider of the directory, for comparing
// many providers at once (the ranking of the logged calls): per provider
// index the amount its detail view would show, and the amount the
// overview's label would show for the cheapest provider the filter lets
// through; nullopt where the label would say "Kein Tarif". The same values
// as UebersichtRechnen with nurBetrag, per call instead of per provider.
struct Preisvergleich {
    std::vector<std::optional<double>> anbieter; // euro gross
    std::optional<double> guenstigster;          // euro gross
};
Preisvergleich PreiseRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                             const Uebersichtsoptionen& optionen);
// The same into `vergleich`, whose buffer is reused: a caller comparing
// call after call allocates nothing.
void PreiseRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                   const Uebersichtsoptionen& optionen, Preisvergleich& vergleich);

// Prices the call on the tariffs current on its date for its own area code.
Uebersichtsergebnis UebersichtRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                                      const Uebersichtsoptionen& optionen);

// The same into `ergebnis`, an earlier result whose buffers (rows, texts)
// are reused: a caller that computes overviews one after another allocates
// nothing once they have grown. Every field is set as a fresh result's.
void UebersichtRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                       const Uebersichtsoptionen& optionen, Uebersichtsergebnis& ergebnis);

// The same on a directory whose AktuellerTarif is already chosen for the
// call's date (the main window's) and a snapshot of tarife.dat.
Uebersichtsergebnis UebersichtRechnen(const Anbieterverzeichnis& tarife,
                                      std::span<const std::uint8_t> tarifeDat,
                                      const Gespraechsbeschreibung& gespraech,
                                      const Uebersichtsoptionen& optionen);

// Sort key of a priced row (amount, group, fine order, name, value).
std::string Sortierschluessel(double wert, char gruppe, long long feinordnung,
                              const std::string& anbietername);
// Ascending, ASCII letter case ignored (VorOhneFallAscii).
bool SchluesselVor(const std::string& a, const std::string& b);

} // namespace zarn
