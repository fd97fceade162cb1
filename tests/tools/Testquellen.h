#pragma once
// Sources and helpers shared by the zarn-daten tests: a small clean source
// with every kind of thing the files hold, variants of it made by JSON
// Patch, a temporary folder per test, and the program run as a user runs it.

#include "Werkzeuglauf.h"
#include "zarn-daten/Dateisatz.h"
#include "zarn-daten/Quelle.h"
#include "zarn-daten/Schreiber.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace zarn::daten::test {

// Two providers with three tariffs, two table numbers with shared and
// in-place tables, four area codes (02129 before its prefix 0212), two
// countries, one with several codes. `check` finds nothing in it.
inline const char* kGrundquelle = R"({
  "stand": "2003-06-04 12:30",
  "anbieter": [
    { "name": "Fernsprech AG", "verzeichnistext1": "v1", "verzeichnistext2": "v2",
      "tarife": [
        { "name": "Standard", "kennzahl": "01011", "tabelle": 1, "gueltig_ab": "2003-01-01",
          "gueltig_bis": "2003-12-31", "merkmale": 1, "homepage": "http://fernsprech.example",
          "hotline": "0800 123", "mail": "info@fernsprech.example", "ortsnetze": "0201;0208",
          "reservewert": 7, "reservezahl": -2, "anmeldung": "http://fernsprech.example/an",
          "reservetext1": "r1", "reservetext2": "r2", "zusatzbetrag": 1.5 },
        { "name": "Spar", "kennzahl": "01011", "tabelle": 2, "merkmale": 2, "mindestumsatz": 9.5 }
      ] },
    { "name": "Zweite Leitung GmbH",
      "tarife": [ { "name": "Basis", "kennzahl": "01022", "tabelle": 2, "merkmale": 4 } ] }
  ],
  "tabellen": [
    { "nummer": 2,
      "inland": { "Ort": { "werktag": "tag", "wochenende": [ { "bis": 24, "minute": 0, "verbindung": 0.1 } ] } },
      "ausland": [ { "werktag": "eu" } ] },
    { "nummer": 1,
      "inland": {
        "Nah": { "werktag": "tag", "wochenende": "tag" },
        "Fern": { "werktag": [ { "bis": 8, "minute": 0.02 }, { "bis": 18, "minute": 0.049, "takt": [60, 1] },
                               { "bis": 24, "minute": 0.02 } ] },
        "D1": { "werktag": [ { "bis": 24, "minute": 0.19, "verbindung": 0.05, "takt": [1, 1] } ] }
      },
      "ausland": [ { "werktag": "eu", "wochenende": "eu" },
                   { "werktag": [ { "bis": 24, "minute": 0.3, "takt": [30, 30] } ] } ] }
  ],
  "raten": {
    "tag": [ { "bis": 9, "minute": 0.03 }, { "bis": 24, "minute": 0.015, "takt": [10, 10] } ],
    "eu": [ { "bis": 24, "minute": 0.0599 } ]
  },
  "vorwahlen": [
    { "vorwahl": "02129", "nah": ["0212"], "50km": ["02"] },
    { "vorwahl": "0212", "nah": ["0212", "02129"] },
    { "vorwahl": "0201", "nah": ["0201", "0208"], "50km": ["02"], "200km": ["03"] },
    { "vorwahl": "030", "nah": ["030"] }
  ],
  "laender": [
    { "name": "Österreich", "vorwahlen": ["43"], "gruppen": { "1": 1, "2": 1 } },
    { "name": "Vereinigte Staaten", "vorwahlen": ["1", "1808"], "gruppen": { "1": 2 } }
  ]
})";

// The base source with an RFC 6902 JSON Patch applied.
inline std::string Abgewandelt(const char* patch, const char* quelle = kGrundquelle) {
    return nlohmann::ordered_json::parse(quelle).patch(nlohmann::ordered_json::parse(patch)).dump(2);
}

inline Quelle QuelleAus(const std::string& text) {
    auto q = QuelleLesen(text);
    if (!q) {
        std::string alle;
        for (const auto& f : q.error()) {
            alle += f.ort + ": " + f.text + "\n";
        }
        ADD_FAILURE() << "Quelle nicht lesbar:\n" << alle;
        return {};
    }
    return std::move(*q);
}

inline Dateisatz Gebaut(const std::string& text) {
    auto gebaut = DateienSchreiben(QuelleAus(text));
    if (!gebaut) {
        ADD_FAILURE() << gebaut.error();
        return {};
    }
    return std::move(gebaut->dateien);
}

// A fresh folder below the system's temporary folder, removed afterwards.
class Temporaerordner {
public:
    Temporaerordner() {
        static std::atomic<int> zaehler{0};
        pfad_ = std::filesystem::temp_directory_path() /
                ("zarn-daten-test-" + std::to_string(::getpid()) + "-" + std::to_string(++zaehler));
        std::filesystem::remove_all(pfad_);
        std::filesystem::create_directories(pfad_);
    }
    ~Temporaerordner() {
        std::error_code ec;
        std::filesystem::remove_all(pfad_, ec);
    }
    Temporaerordner(const Temporaerordner&) = delete;
    Temporaerordner& operator=(const Temporaerordner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    std::filesystem::path operator/(const std::string& name) const { return pfad_ / name; }

private:
    std::filesystem::path pfad_;
};

// Name and contents of every file in a folder, to see that nothing changed.
inline std::map<std::string, std::string> Ordnerinhalt(const std::filesystem::path& ordner) {
    std::map<std::string, std::string> inhalt;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        const auto text = TextdateiLesen(e.path());
        inhalt[e.path().filename().string()] = text ? *text : "?";
    }
    return inhalt;
}

using Lauf = zarn::test::Werkzeuglauf; // `ausgabe`: standard output and error together

// The zarn-daten program started by the shell, as a user (or the build)
// calls it; `ausgabeziel` redirects standard output after standard error
// went with it into the result ("" keeps both there). A hang fails the
// test, not the whole test run.
inline Lauf Starten(const std::string& argumente, const std::string& ausgabeziel = "") {
    return zarn::test::WerkzeugLaufen(std::string("timeout 120 '") + ZARN_DATEN_PROGRAMM + "' " + argumente +
                                      " 2>&1 " + ausgabeziel);
}

// A path as one word of a shell command line.
inline std::string Pfad(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

} // namespace zarn::daten::test
