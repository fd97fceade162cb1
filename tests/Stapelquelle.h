#pragma once
// The data of the batch tests, compiled by zarn-daten from a source small
// enough to check each price by hand: two providers, calls from Essen.

#include <string>

namespace zarn::test {

// The two rate tables of the usual case: Sparruf (table 1) is the cheaper
// everywhere, Teuerfon (table 2) the dearer; Sparruf's weekday local rate
// has the billing step 60/1.
inline constexpr const char* kZweiAnbieterTabellen = R"([
    {"nummer": 1, "inland": {
      "Fern": {"werktag": [{"bis": 24, "minute": 0.12}], "wochenende": [{"bis": 24, "minute": 0.06}]},
      "Ort": {"werktag": [{"bis": 24, "minute": 0.02, "takt": [60, 1]}], "wochenende": [{"bis": 24, "minute": 0.01}]}}},
    {"nummer": 2, "inland": {
      "Fern": {"werktag": [{"bis": 24, "minute": 0.2}], "wochenende": [{"bis": 24, "minute": 0.2}]},
      "Ort": {"werktag": [{"bis": 24, "minute": 0.05}], "wochenende": [{"bis": 24, "minute": 0.05}]}}}
  ])";

// Sparruf (01012) with table 1 and Teuerfon (01099) with table 2, as of
// 02.06.2003 08:00; the area codes of Essen (0201, with 0208 near and 0211
// within 50 km) and Berlin (030), so that from Essen Berlin is Fern; one
// country, Österreich (43). A test that needs other prices passes its own
// two tables.
inline std::string ZweiAnbieterQuelle(const std::string& tabellen = kZweiAnbieterTabellen) {
    return R"({
  "stand": "2003-06-02 08:00",
  "anbieter": [
    {"name": "Sparruf", "tarife": [{"name": "Standard", "kennzahl": "01012", "tabelle": 1, "merkmale": 1}]},
    {"name": "Teuerfon", "tarife": [{"name": "Standard", "kennzahl": "01099", "tabelle": 2, "merkmale": 1}]}
  ],
  "tabellen": )" +
           tabellen +
           R"(,
  "vorwahlen": [
    {"vorwahl": "0201", "nah": ["0201", "0208"], "50km": ["0211"], "200km": []},
    {"vorwahl": "030", "nah": ["030"], "50km": [], "200km": []}
  ],
  "auslandsspalten": 2,
  "laender": [{"name": "Österreich", "vorwahlen": ["43"], "gruppen": {}}]
})";
}

} // namespace zarn::test
