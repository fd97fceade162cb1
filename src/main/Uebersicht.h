#pragma once
// The one entry into pricing. For the described call (the main window's
// date, start, length, zone and country) every provider the selection shows
// is priced, each row gets its sort key and texts, and the cheapest is
// selected and shown in the price label. With the overview switched off
// the same routine explains the selected provider instead. The result is
// kept for the other users (batch output, graph, tables, evaluation).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "main/Kern.h"
#include "main/Uebersichtsergebnis.h"

namespace zarn {

// Recalculates. Does nothing when the date field holds no valid date.
void UebersichtBerechnen(Kern& kern, bool proMinute, Aufrufart aufrufart);

// Sort key of a priced row (amount, group, fine order, name, value).
std::string Sortierschluessel(double wert, char gruppe, long long feinordnung, const std::string& anbietername);
// Ascending, letter case ignored.
bool SchluesselVor(const std::string& a, const std::string& b);

} // namespace zarn
