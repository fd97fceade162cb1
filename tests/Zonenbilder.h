#pragma once
// Small vorwahl.dat and ausland.dat images built in code, and an
// application object on a temporary program folder, so that each test shows
// the data it relies on.

#include "Bytebild.h"
#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Anwendung.h"
#include "zonen/VorwahlDatei.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace zarn::test {

// One area code (digits without the leading "0") with its Nah, 50km and
// bis-200-km lists; without a record its position is 0.
struct Ortsnetz {
    std::string vorwahl;
    std::array<std::vector<std::string>, 3> zonen{};
    bool ohneZonensatz = false;
};

inline std::uint16_t Codezahl(const std::string& ziffern) {
    return static_cast<std::uint16_t>(std::stoul(ziffern));
}

inline std::vector<std::uint8_t> VorwahlDat(const std::vector<Ortsnetz>& ortsnetze) {
    Bytebild b;
    b.i16(static_cast<std::int32_t>(ortsnetze.size()));
    b.d.push_back(0);
    const std::size_t positionen = b.d.size();
    for (std::size_t k = 0; k < ortsnetze.size(); ++k) {
        b.i32(0);
    }
    for (const Ortsnetz& o : ortsnetze) {
        b.i16(CodewortAusVorwahl(Codezahl(o.vorwahl)));
    }
    for (std::size_t k = 0; k < ortsnetze.size(); ++k) {
        if (ortsnetze[k].ohneZonensatz) {
            continue;
        }
        b.i32An(positionen + 4 * k, b.position());
        for (const auto& liste : ortsnetze[k].zonen) {
            b.i16(static_cast<std::int32_t>(liste.size()));
            for (const std::string& eintrag : liste) {
                b.i16(CodewortAusVorwahl(Codezahl(eintrag)));
            }
        }
    }
    return b.d;
}

// The area codes most tests use: Essen with its neighbours (208 lists the
// prefix "20" for 50km), Duesseldorf without a zone record, the split codes
// of Solingen/Haan and Mannheim/Ludwigshafen, Berlin, and 0180.
inline std::vector<Ortsnetz> Ruhrgebiet() {
    return {
        {"201", {{{"201", "2054"}, {"208", "209"}, {"211"}}}},
        {"2054", {{{"2054", "201"}, {}, {}}}},
        {"208", {{{"208"}, {"20"}, {}}}},
        {"209", {}},
        {"211", {}, true},
        {"2129", {}},
        {"212", {}},
        {"6216", {}},
        {"6211", {}},
        {"30", {}},
        {"180", {}},
    };
}

struct LandDaten {
    std::string name;
    std::string vorwahlen;             // codes without "00", ":"-separated
    std::vector<std::int16_t> gruppen; // one per provider column
};

inline std::vector<std::uint8_t> AuslandDat(const std::vector<LandDaten>& laender, int spalten) {
    Bytebild b;
    b.i16(static_cast<std::int32_t>(laender.size()));
    b.i16(spalten);
    for (const LandDaten& land : laender) {
        for (int k = 0; k < spalten; ++k) {
            b.i16(k < static_cast<int>(land.gruppen.size()) ? land.gruppen[static_cast<std::size_t>(k)] : 0);
        }
    }
    for (const LandDaten& land : laender) {
        b.text(land.name);
        b.text(land.vorwahlen);
    }
    return b.d;
}

inline std::vector<LandDaten> Nordamerika() {
    return {
        {"Österreich", "43", {3, 0}},
        {"USA", "1", {1, 2}},
        {"Antigua", "1268:1", {5, 6}},
        {"Kanada", "1", {4, 0}},
    };
}

// An application object on a program folder, with the scripted platform.
struct Testanwendung {
    Programmordner ordner;
    PlattformAttrappe plattform;
    Stelluhr uhr{std::chrono::year{2005} / std::chrono::May / 2, 12 * 3600};
    Anwendung anwendung{ordner.pfad(), plattform, uhr};

    Hauptzustand& f() { return anwendung.fenster; }
    Zonendaten& z() { return anwendung.zonen; }
    Partnerliste& p() { return anwendung.partner; }
};

} // namespace zarn::test
