#pragma once
// The grid of an evaluation as a CSV file that German spreadsheet programs
// open directly: UTF-8 with byte-order mark, ";" between the cells, decimal
// comma, CR LF. Rows as the grid shows them, then the total.

#include <filesystem>
#include <string>

#include "auswertung/Auswertung.h"

namespace zarn {

std::string AuswertungAlsCsv(const Auswertungsergebnis& ergebnis);

// Through a temporary file and a rename; false when it could not be
// written (an older file of that name is then unchanged).
bool AuswertungExportieren(const Auswertungsergebnis& ergebnis, const std::filesystem::path& pfad);

inline constexpr const char* kExportFehler = "Die Datei konnte nicht geschrieben werden: ";

} // namespace zarn
