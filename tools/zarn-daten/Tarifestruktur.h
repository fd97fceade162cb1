#pragma once
// tarife.dat seen as the engine reaches it: per table number its index
// entry, its domestic block and as many foreign groups as ausland.dat uses
// in that column, and every rate-table reference in one fixed order (table
// numbers ascending; domestic zones in offset order, then the groups;
// working day before weekend). The dumper names shared tables and the check
// reports in this order, the writer lays tables out in it.

#include "tarif/Tariftabelle.h"
#include "zonen/AuslandDatei.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zarn::daten {

struct Verweisort {
    int nummer = 0;
    bool ausland = false;
    int index = 0; // zone entry 0..7 (see kInlandszonen) or group 1..
    bool wochenende = false;
};

// "Tabelle 3 inland.Nah.werktag", "Tabelle 3 Gruppe 2 wochenende"
std::string OrtText(const Verweisort& ort);
// The dumper's name of a shared table: "3-Nah-werktag", "3-Gruppe2-wochenende".
std::string KanonischerName(const Verweisort& ort);

struct Tabellenbloecke {
    int nummer = 0;
    TarifeIndex index;
    std::array<Eintrag, 8> inland{}; // read when index.inland > 0
    std::vector<Eintrag> ausland;    // the groups used, read when index.ausland > 0
};

struct Ratenverweis {
    Verweisort ort;
    std::int32_t position = 0; // > 0
};

// More foreign entries than this are no tariff data but garbage; reading
// stops there instead of walking a billion entries.
inline constexpr std::size_t kHoechsteAuslandseintraege = 1'000'000;

struct Tarifestruktur {
    std::int16_t tabellenzahl = 0;
    std::vector<Tabellenbloecke> bloecke; // numbers 1..tabellenzahl
    std::vector<Ratenverweis> verweise;
    bool gekappt = false; // kHoechsteAuslandseintraege was reached
};

// Per table number k (index k, 0 unused): the highest group any country
// uses in column k of ausland.dat; only columns up to `tabellenzahl`.
std::vector<int> Gruppenzahlen(const AuslandDatei& ausland, int tabellenzahl);

Tarifestruktur TarifestrukturLesen(std::span<const std::uint8_t> tarifeDat,
                                   const std::vector<int>& gruppenzahlen);

} // namespace zarn::daten
