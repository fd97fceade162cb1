#pragma once
// `check`: everything in the five files that the program relies on and
// that is violated: rate tables that give no tariff or odd prices, table
// numbers the index does not reach, validity dates the text comparison
// gets wrong, area codes the first-match lookup can never find, zone
// records that switch the zone determination off, foreign groups pointing
// past their block, counts and positions beyond the files.
//
// Places are written as `dump` would show them (anbieter[3].tarife[0],
// vorwahlen[17], laender[5], Tabelle 3 inland.Nah.werktag, raten.NAME).

#include "zarn-daten/Dateisatz.h"
#include "zarn-daten/Quelle.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zarn::daten {

struct Befund {
    std::string datei; // the data file concerned
    std::string ort;   // the place in it, "" for the file as a whole
    std::string text;  // German: what is wrong
    // The program would take the file as faulty as a whole or price from
    // values that are no amounts: `build` writes nothing then.
    bool sperrt = false;
};

// `ratenherkunft` (from the writer) names rate tables by their place in the
// source; without it they are named as the dumper names them.
std::vector<Befund> DateienPruefen(const Dateisatz& dateien,
                                   const std::map<std::int32_t, std::string>* ratenherkunft = nullptr);

// What only the source shows: slot lists that do not end with their one slot
// at 24 within seven slots (the files only show what the program then reads
// on into), and foreign groups no country uses (the dumper, which counts
// groups by the countries, would leave them out).
std::vector<Befund> QuellePruefen(const Quelle& quelle);

std::string BefundText(const Befund& befund);

// "0000-00-00" or a valid date yyyy-mm-dd.
bool GueltigkeitsdatumOk(std::string_view text);

} // namespace zarn::daten
