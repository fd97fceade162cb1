#pragma once
// The dumper's reader: the five files back into a Quelle, through the same
// readers the program uses, so that the source says what the program reads
// (a rate table with seven slots and no 24, falling slot ends, a zone record
// beyond the end of the file: each comes back as it is read).

#include "basis/Erwartet.h"
#include "zarn-daten/Dateisatz.h"
#include "zarn-daten/Quelle.h"

#include <string>

namespace zarn::daten {

// Fails with a German text naming the file when the program could not load
// one (anbieter.dat damaged, vorwahl.dat or ausland.dat faulty).
Erwartet<Quelle, std::string> QuelleAusDateien(const Dateisatz& dateien);

} // namespace zarn::daten
