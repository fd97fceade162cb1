/*
 * Reads tarife.dat into one block per table number plus a flat list of rate-table references, and
 * formats reference places as text. Gruppenzahlen derives from ausland.dat how many foreign groups
 * each table number needs, and its result is an input to TarifestrukturLesen. References are
 * collected during the walk, so their order follows it: tables ascending, zones 0..7, then groups,
 * working day before weekend. Entries with a position of 0 or less add no reference.
 */
#include "zarn-daten/Tarifestruktur.h"

#include "zarn-daten/Quelle.h"

#include <algorithm>

namespace zarn::daten {

std::string OrtText(const Verweisort& ort) {
    std::string text = "Tabelle " + std::to_string(ort.nummer) + " ";
    if (ort.ausland) {
        text += "Gruppe " + std::to_string(ort.index) + " ";
    } else {
        text += "inland." + std::string(kInlandszonen[static_cast<std::size_t>(ort.index)]) + ".";
    }
    return text + (ort.wochenende ? "wochenende" : "werktag");
}

std::string KanonischerName(const Verweisort& ort) {
    std::string name = std::to_string(ort.nummer) + "-";
    if (ort.ausland) {
        name += "Gruppe" + std::to_string(ort.index);
    } else {
        name += std::string(kInlandszonen[static_cast<std::size_t>(ort.index)]);
    }
    return name + (ort.wochenende ? "-wochenende" : "-werktag");
}

std::vector<int> Gruppenzahlen(const AuslandDatei& ausland, int tabellenzahl) {
    // Sized tabellenzahl+1 so that table k is index k directly; tabellenzahl 3 gives 4 slots, and
    // slot 0 stays 0.
    std::vector<int> zahlen(static_cast<std::size_t>(std::max(tabellenzahl, 0)) + 1, 0);
    for (int r = 0; r < ausland.laenderzahl; ++r) {
        // Columns past tabellenzahl are ignored, so a country can never raise a group count for a
        // table that does not exist.
        const int spalten = std::min(ausland.spaltenInDatei(r), tabellenzahl);
        for (int k = 1; k <= spalten; ++k) {
            zahlen[static_cast<std::size_t>(k)] =
                std::max<int>(zahlen[static_cast<std::size_t>(k)], ausland.gruppe(r, k));
        }
    }
    return zahlen;
}

Tarifestruktur TarifestrukturLesen(std::span<const std::uint8_t> tarifeDat,
                                   const std::vector<int>& gruppenzahlen) {
    Tarifestruktur s;
    s.tabellenzahl = Tabellenzahl(tarifeDat);
    // ort is taken by value, so setting wochenende here does not leak back to the caller.
    auto verweis = [&](const Eintrag& e, Verweisort ort) {
        if (e.werktag > 0) {
            s.verweise.push_back({ort, e.werktag});
        }
        ort.wochenende = true;
        if (e.wochenende > 0) {
            s.verweise.push_back({ort, e.wochenende});
        }
    };
    std::size_t auslandseintraege = 0;
    for (int k = 1; k <= s.tabellenzahl; ++k) {
        Tabellenbloecke b;
        b.nummer = k;
        b.index = TabellenIndex(tarifeDat, k);
        if (b.index.inland > 0) {
            for (int z = 0; z < 8; ++z) {
                b.inland[static_cast<std::size_t>(z)] =
                    EintragLesen(tarifeDat, static_cast<std::int64_t>(b.index.inland) + 8 * z);
                verweis(b.inland[static_cast<std::size_t>(z)], {k, false, z, false});
            }
        }
        // A table number past the end of gruppenzahlen reads no foreign entries.
        const int gruppen = static_cast<std::size_t>(k) < gruppenzahlen.size()
                                ? gruppenzahlen[static_cast<std::size_t>(k)]
                                : 0;
        if (b.index.ausland > 0) {
            for (int g = 1; g <= gruppen; ++g) {
                // The counter runs across all tables, so the cap limits the total. The break only
                // ends the current table, and each later foreign block breaks again on its first
                // entry.
                if (++auslandseintraege > kHoechsteAuslandseintraege) {
                    s.gekappt = true;
                    break;
                }
                // Groups are numbered from 1, so group g is at offset 8*(g-1).
                b.ausland.push_back(EintragLesen(tarifeDat, static_cast<std::int64_t>(b.index.ausland) +
                                                                8 * static_cast<std::int64_t>(g - 1)));
                verweis(b.ausland.back(), {k, true, g, false});
            }
        }
        s.bloecke.push_back(std::move(b));
    }
    return s;
}

} // namespace zarn::daten
