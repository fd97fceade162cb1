#pragma once
// Lists for scripts and spreadsheets (the whole overview of a call, the
// provider ranking of the logged calls): a table of named columns whose
// cells are numbers, texts or empty, written as CSV or as JSON. The writers
// know nothing of tariffs; whoever fills the table decides its columns.
//
//   Liste (+ head fields for JSON) ──CsvText / JsonText──> bytes

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zarn {

// An amount with the decimals it is shown with (2 for money, 4 for rates):
// CSV writes exactly these decimals, JSON the number rounded to them, so a
// spreadsheet and a script read what the window shows, not 0.94000000000001.
struct Dezimalzahl {
    double wert = 0;
    int stellen = 2;
};

// Empty, true/false, a whole number, a number with full precision, an
// amount, a text (UTF-8). A number that is not finite is written as empty.
using Listenwert = std::variant<std::monostate, bool, long long, double, Dezimalzahl, std::string>;

// The amount a shown text holds ("0.04", " 2.00", "1,50") with as many
// decimals as it shows; nullopt when the text is no plain number.
std::optional<Dezimalzahl> DezimalzahlAusText(std::string_view text);

struct Liste {
    std::vector<std::string> spalten;
    std::vector<std::vector<Listenwert>> zeilen; // as many cells as columns
};

using Listenfeld = std::pair<std::string, Listenwert>;

enum class Listenformat { Csv, Json };

// "CSV" or "JSON", letter case ignored; nullopt for anything else.
std::optional<Listenformat> ListenformatAusText(std::string_view text);

// CSV as German spreadsheet programs open it directly: UTF-8 with a
// byte-order mark, a header row of the column names, ";" between fields,
// CR LF after each row, numbers with a decimal comma. Fields holding ";",
// '"' or a line break are quoted; a text starting with "=", "+", "-", "@"
// or a tab gets a leading "'" so that no spreadsheet runs it as a formula.
std::string CsvText(const Liste& liste);

// One JSON object: the head fields in their order, then each list under its
// name as an array of objects keyed by the column names. Numbers are JSON
// numbers with the shortest text that reads back as the same double.
std::string JsonText(const std::vector<Listenfeld>& kopf,
                     const std::vector<std::pair<std::string, const Liste*>>& listen);

} // namespace zarn
