// The checks that only the source allows: what its slot lists and foreign
// groups mean beyond what the files show.

#include "zarn-daten/Pruefung.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace zarn::daten {
namespace {

// The program reads a table until its slot ending at 24, at most seven
// slots, whatever the source meant: a table without 24 runs on into the
// bytes behind it, slots after the 24 are never read.
void SlotlistenPruefen(const Quelle& quelle, std::vector<Befund>& befunde) {
    std::set<std::string> gesehen;
    auto slotsPruefen = [&](const Tabellenverweis& v, const std::string& ort) {
        const Slotliste* slots = &v.slots;
        std::string name = ort;
        if (v.art == Tabellenverweis::Art::Name) {
            slots = quelle.rate(v.name);
            name = "raten." + v.name;
            if (slots == nullptr || !gesehen.insert(v.name).second) {
                return;
            }
        }
        if (!v.vorhanden() || slots->empty()) {
            return;
        }
        const auto ende24 =
            std::find_if(slots->begin(), slots->end(), [](const Slot& s) { return s.bis == 24; });
        const auto index = static_cast<std::size_t>(ende24 - slots->begin());
        if (ende24 == slots->end()) {
            befunde.push_back(
                {"tarife.dat", name, "kein Slot endet um 24: das Programm liest hinter der Tabelle weiter"});
        } else if (index >= 7) {
            befunde.push_back({"tarife.dat", name,
                               "der Slot bis 24 ist der " + std::to_string(index + 1) +
                                   ".; das Programm liest höchstens sieben"});
        } else if (index + 1 < slots->size()) {
            befunde.push_back({"tarife.dat", name + "[" + std::to_string(index + 1) + "]",
                               "Slots hinter dem Slot bis 24 liest das Programm nie"});
        }
    };
    for (const auto& t : quelle.tabellen) {
        const std::string tOrt = "Tabelle " + std::to_string(t.nummer) + " ";
        for (std::size_t z = 0; z < t.inland.size(); ++z) {
            const std::string zOrt = tOrt + "inland." + std::string(kInlandszonen[z]) + ".";
            slotsPruefen(t.inland[z].werktag, zOrt + "werktag");
            slotsPruefen(t.inland[z].wochenende, zOrt + "wochenende");
        }
        for (std::size_t g = 0; g < t.ausland.size(); ++g) {
            const std::string gOrt = tOrt + "Gruppe " + std::to_string(g + 1) + " ";
            slotsPruefen(t.ausland[g].werktag, gOrt + "werktag");
            slotsPruefen(t.ausland[g].wochenende, gOrt + "wochenende");
        }
    }
}

// A foreign group no country uses is unreachable (an empty one below the
// highest group used only keeps the numbering).
void UnbenutzteGruppenPruefen(const Quelle& quelle, std::vector<Befund>& befunde) {
    for (const auto& t : quelle.tabellen) {
        if (!t.hatAusland()) {
            continue;
        }
        int hoechste = 0;
        std::set<int> benutzt;
        for (const auto& land : quelle.laender) {
            if (const auto it = land.gruppen.find(t.nummer); it != land.gruppen.end() && it->second > 0) {
                benutzt.insert(it->second);
                hoechste = std::max<int>(hoechste, it->second);
            }
        }
        for (std::size_t g = 1; g <= t.ausland.size(); ++g) {
            const int gruppe = static_cast<int>(g);
            if (benutzt.contains(gruppe) || (t.ausland[g - 1].leer() && gruppe <= hoechste)) {
                continue;
            }
            befunde.push_back(
                {"tarife.dat",
                 "Tabelle " + std::to_string(t.nummer) + " ausland[" + std::to_string(g - 1) + "]",
                 "Gruppe " + std::to_string(g) +
                     " benutzt kein Land; sie ist unerreichbar, und dump lässt sie weg"});
        }
    }
}

} // namespace

std::vector<Befund> QuellePruefen(const Quelle& quelle) {
    std::vector<Befund> befunde;
    SlotlistenPruefen(quelle, befunde);
    UnbenutzteGruppenPruefen(quelle, befunde);
    return befunde;
}

} // namespace zarn::daten
