#pragma once
// Foreign countries and the zone-change reaction.
//
//   zone 9 chosen ──GebuehrenClick──> LaenderLaden: ausland.dat → TarifWahl
//     ("name 00code[ ...]") + zonen.Vorwahlen ("code:code:"), the last country
//     (setting AuslandWahl) selected again
//   "00…" number ──LandBestimmen──> longest matching code selects the country
//     (a second country with a code of the same length only after asking)
//   pricing ──AuslandsTarifgruppe(table k)──> group of the selected country
//     in provider column k, read from the file's current contents

#include "bedienung/Anwendung.h"
#include "tarif/Tariftabelle.h"
#include "zonen/EintragErgaenzen.h"
#include "zonen/Zonendaten.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zarn {

// Fills TarifWahl and zonen.Vorwahlen from ausland.dat. On any fault: the
// "ausland.dat fehlt/fehlerhaft..." message (error icon), option 9
// disabled, empty lists, false.
bool LaenderLaden(Anwendung& anwendung);

// Foreign tariff group of the selected country in provider column k; 0 when
// no country is selected, k lies outside 0..T or ausland.dat is gone.
int AuslandsTarifgruppe(Anwendung& anwendung, std::int32_t k);

// The same as a function for the pricing, bound to the country selected now
// and to the file contents of this moment (one snapshot per calculation).
AuslandsTarifgruppeFn AuslandsTarifgruppeFunktion(Anwendung& anwendung);

// Selects the country for a number beginning with "00" (digits only);
// "" or the invalid-number message (shown when OrtNach is visible).
std::string LandBestimmen(Anwendung& anwendung, std::string_view ziffern);

// The zone-change reaction of option `index` (a click, or a selection by
// the program with ZoneAutomatisch set).
void GebuehrenClick(Anwendung& anwendung, int index);

// Enter on a zone option: to the country choice for 9 and 10, otherwise to
// the duration when it is enabled. True when the key is consumed.
bool GebuehrenTaste(Anwendung& anwendung, int index, char32_t taste);

// The reaction to a new selection in TarifWahl: remember the entry for the
// zone (AuslandWahl or ServiceWahl), recalculate, and, when the user chose
// it (TarifwahlAutomatisch not set), clear the number that no longer fits.
void TarifWahlClick(Anwendung& anwendung);

// A key in TarifWahl: Enter to the duration (when enabled), everything else
// to the type-ahead completion at any caret position; a proposed entry is
// selected as the user's choice.
Ergaenzung TarifWahlTaste(Anwendung& anwendung, const Eingabestand& stand, char32_t taste);

// Leaving TarifWahl: a text that names no entry falls back to the first
// entry; the current partner takes the choice.
void TarifWahlVerlassen(Anwendung& anwendung);

// Selects a TarifWahl entry as the program does it (TarifwahlAutomatisch
// set) and runs the reaction.
void TarifWahlAutomatischWaehlen(Anwendung& anwendung, int index);

} // namespace zarn
