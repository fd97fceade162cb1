#pragma once
// The main window's recalculation: its inputs become the description of a
// call, the overview is computed as a value (uebersicht/Uebersicht.h), and
// the result is written into the window model. The result is kept for the
// batch output and the call log.

#include "bedienung/Anwendung.h"
#include "uebersicht/Uebersicht.h"
#include "uebersicht/Uebersichtsergebnis.h"

#include <optional>

namespace zarn {

// The call the main window's inputs describe; nullopt when the date field
// holds no valid date.
std::optional<Gespraechsbeschreibung> GespraechAusEingaben(Anwendung& anwendung);

// The main window's display choices: the provider selection, overview or
// detail, order, net and money settings.
Uebersichtsoptionen HauptfensterOptionen(const Anwendung& anwendung, bool proMinute, Aufrufart aufrufart);

// Writes a result into the window model: grid, marked row, provider choice,
// price label, dial button; and keeps it as the last result.
void UebersichtAnzeigen(Anwendung& anwendung, Uebersichtsergebnis ergebnis);

// Recalculates. Does nothing when the date field holds no valid date.
void UebersichtBerechnen(Anwendung& anwendung, bool proMinute, Aufrufart aufrufart);

// The result of the last calculation.
const Uebersichtsergebnis& LetzteUebersicht(const Anwendung& anwendung);

} // namespace zarn
