/*
 * Splits a total width over three columns: the column with the largest rule width takes what is
 * left, the others get their rule or need.
 */
#include "bedienung/Spaltenbreiten.h"

#include <algorithm>

namespace zarn {

// On equal rule widths the first such column is chosen.
int Restspalte(const std::array<int, 3>& regel) {
    return static_cast<int>(std::max_element(regel.begin(), regel.end()) - regel.begin());
}

std::array<int, 3> SpaltenbreitenBerechnen(int gesamt, const Spaltenbedarf& bedarf) {
    const int rest = Restspalte(bedarf.regel);
    std::array<int, 3> breiten{};
    int belegt = 0;
    for (int s = 0; s < 3; ++s) {
        if (s != rest) {
            breiten[s] = std::max({bedarf.regel[s], bedarf.noetig[s], 1});
            belegt += breiten[s];
        }
    }
    // With gesamt 100, regel {20,50,10} and noetig {25,30,5}: column 1 rests, the others take 25
    // and 10, and column 1 gets 65, never below 25.
    const int boden = std::max(1, std::min(bedarf.regel[rest] / 2, bedarf.noetig[rest]));
    breiten[rest] = std::max(gesamt - belegt, boden);
    return breiten;
}

} // namespace zarn
