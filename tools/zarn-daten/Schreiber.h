#pragma once
// The binary writers: one Quelle in, the five files out, little-endian,
// counted strings in Windows-1252, floats as IEEE float32. The layout is
// the same for the same source, whatever the source calls its tables, so
// that build -> dump -> build gives the same bytes.
//
// tarife.dat: Tabellenzahl and the index, then for each table number in
// ascending order its domestic block (8 entries at the zone offsets), its
// foreign block (one entry per group), and the rate tables that are first
// referenced by this table number (domestic zones in offset order, then the
// groups; working day before weekend). A table named in `raten` is stored
// once however often it is referenced; a table written in place is stored
// at each place.

#include "basis/Erwartet.h"
#include "zarn-daten/Dateisatz.h"
#include "zarn-daten/Quelle.h"

#include <cstdint>
#include <map>
#include <string>

namespace zarn::daten {

struct Bauergebnis {
    Dateisatz dateien;
    // Position of each rate table in tarife.dat -> its place in the source
    // ("raten.fern" or "tabellen[2].inland.Nah.werktag"), so that `check`
    // can name source places.
    std::map<std::int32_t, std::string> ratenherkunft;
};

// Fails only when a file would grow beyond the size the program loads
// (Datendatei::kHoechstgroesse), which also keeps every position in 32 bits.
Erwartet<Bauergebnis, std::string> DateienSchreiben(const Quelle& quelle);

} // namespace zarn::daten
