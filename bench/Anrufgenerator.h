#pragma once
// A year of generated calls for the evaluation benchmarks: the calls of
// Gespraechsfolge, 10 s to 30 min, over six zone
// texts and 40 partners nobody has in ZARN.DAT (so the zone text chooses the
// zone), each in the log of one of the given provider entries in `ordner`.
// The same seed gives the same calls every run.

#include "Gespraechsfolge.h"
#include "auswertung/Auswertungsrechnung.h"
#include "bedienung/Protokoll.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace zarn::bench {

inline std::vector<Auswertungsquelle> AnrufeErzeugen(const std::filesystem::path& ordner,
                                                     const std::vector<std::string>& anbieter, int anzahl) {
    std::filesystem::create_directories(ordner);
    const std::array<std::string, 6> zonen{"Ort", "Nah", "Fern", "D1", "50km", "Fern"};
    std::vector<std::ofstream> dateien(anbieter.size());
    std::vector<Auswertungsquelle> quellen;
    for (std::size_t i = 0; i < anbieter.size(); ++i) {
        const auto pfad = ordner / Logdateikurzname(anbieter[i]);
        dateien[i].open(pfad, std::ios::binary | std::ios::trunc);
        quellen.push_back({anbieter[i], pfad, false});
    }
    Gespraechsfolge(anzahl, [&](std::chrono::year_month_day tag, int start, std::mt19937& zufall) {
        const int dauer = 10 + static_cast<int>(zufall() % 1800);
        char zeit[16];
        char laenge[16];
        char betrag[32];
        std::snprintf(zeit, sizeof zeit, "%d:%02d:%02d", start / 3600, start / 60 % 60, start % 60);
        std::snprintf(laenge, sizeof laenge, "%d:%02d", dauer / 60, dauer % 60);
        std::snprintf(betrag, sizeof betrag, "%.2f EUR", dauer * 0.0002);
        const std::size_t a = zufall() % anbieter.size();
        dateien[a] << LogzeileBauen(static_cast<int>(static_cast<unsigned>(tag.day())),
                                    static_cast<int>(static_cast<unsigned>(tag.month())), 105, zeit,
                                    zonen[zufall() % zonen.size()], laenge,
                                    "Partner " + std::to_string(zufall() % 40), betrag)
                   << "\r\n";
    });
    return quellen;
}

} // namespace zarn::bench
