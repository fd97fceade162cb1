#pragma once
// The grid of an evaluation as a CSV file that German spreadsheet programs
// open directly: UTF-8 with byte-order mark, ";" between the cells, decimal
// comma, CR LF. One value per column, so a spreadsheet can sort and sum:
//
//   Datum (dd.mm.yyyy), Zeit, Länge, Anbieter, Name — those checked in the
//   window, in this order —, then the amount (headed with the currency),
//   "Vergl." with a comparison, and "Hinweis" (the comparison's marker,
//   "Vergleich nicht möglich", minutes rounded up).
//
// Amounts carry exactly the decimals the grid shows. The last row holds the
// totals: "Gesamt" in the first column, the sums in the amount columns.

#include "auswertung/Auswertungsrechnung.h"
#include "basis/Listenausgabe.h"

#include <filesystem>
#include <string>

namespace zarn {

Liste AuswertungAlsListe(const Auswertungsergebnis& ergebnis);
std::string AuswertungAlsCsv(const Auswertungsergebnis& ergebnis);

// Through a temporary file and a rename; false when it could not be
// written (an older file of that name is then unchanged).
bool AuswertungExportieren(const Auswertungsergebnis& ergebnis, const std::filesystem::path& pfad);

inline constexpr const char* kExportFehler = "Die Datei konnte nicht geschrieben werden: ";

} // namespace zarn
