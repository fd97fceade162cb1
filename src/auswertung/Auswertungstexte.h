#pragma once
// The evaluation's texts from its sums: the grid order of the rows, the
// money and comparison cells, and the total line "Gesamt".

#include "auswertung/Auswertungsrechnung.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

// Geldtext of an amount in euro without the unit and not in hundredths,
// written without the general number formatting: a year's evaluation
// writes one for every row.
std::string Geldzelle(double betrag, bool netto, const Anzeigeeinstellungen& geld, Datum datum);

// The text of the comparison cell of a row: its sum, its marker when it has
// no priced call, or the sum followed by " + " and the marker when only part
// of its calls could be priced.
std::string Vergleichszelle(const Auswertungszeile& zeile, bool netto, const Anzeigeeinstellungen& geld,
                            std::optional<Datum> datum);

// The grid order of the rows: by key, or for "Betrag" the largest sum
// first and equal sums by key, both without regard to letter case.
std::vector<std::size_t> Zeilenfolge(const std::deque<Auswertungszeile>& zeilen,
                                     const Auswertungsauftrag& auftrag, Datum waehrungsdatum);

// The total line and the totals' cells of `ergebnis` from its sums, with
// the comparison and its percentage where there is one.
void GesamtBilden(Auswertungsergebnis& ergebnis, const Auswertungsauftrag& auftrag, Datum waehrungsdatum);

} // namespace zarn
