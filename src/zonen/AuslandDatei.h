#pragma once
// ausland.dat: C countries, T provider columns, a C×T matrix of foreign
// tariff groups (column k = table number k of tarife.dat) and one record per
// country with its name and its dialling codes. The country choice is filled
// from the records; the tariff-table loader asks for the group of the chosen
// country in a provider's column.

#include "basis/Datendatei.h"
#include "basis/Erwartet.h"
#include "tarif/Tariftabelle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zarn {

struct Land {
    std::string name;      // UTF-8
    std::string vorwahlen; // the codes text as stored: codes without "00", separated by ":"
};

struct AuslandDatei {
    std::int16_t laenderzahl = 0; // C
    std::int16_t spaltenzahl = 0; // T
    std::vector<Land> laender;    // C records in matrix-row order

    // Tariff group of country r (0-based) in provider column k, read the way
    // the tariff loader expects it: the 16-bit word at offset 2 + 2·(r·T + k)
    // for 0 <= k <= T (so k = 0 reads the previous row's last cell, or T
    // itself for r = 0), 0 for any other r or k. Cells beyond the end of the
    // file are 0.
    std::int16_t gruppe(int r, int k) const;

    // How many columns k = 1.. of row r the file holds; gruppe() is 0 for
    // the others. Loops over the matrix of a damaged file stop there instead
    // of walking 32767 × 32767 zeros.
    int spaltenInDatei(int r) const;

    // Words from offset 2 on (T, then the matrix), as far as the file holds
    // them; kept so that gruppe() needs no file.
    std::vector<std::int16_t> zellen;
    // The file held the whole matrix and every record.
    bool vollstaendig = true;
};

enum class AuslandFehlerArt {
    DateiFehlt,
    AnzahlNegativ, // C or T below 0
    TextNegativ,   // a counted text with a negative length
};

struct AuslandFehler {
    AuslandFehlerArt art;
    std::string beschreibung; // German, names the place
};

Erwartet<AuslandDatei, AuslandFehler> AuslandDateiLesen(std::span<const std::uint8_t> auslandDat);
// nullptr = the file could not be opened.
Erwartet<AuslandDatei, AuslandFehler> AuslandDateiLesen(const Dateiinhalt* auslandDat);

// Why a read ausland.dat counts as damaged (German), nullopt when whole:
// its matrix or records reach beyond the end (reading there yields zeros,
// so prices and country names would be wrong), or it has no country.
std::optional<std::string> AuslandDateiSchaden(const AuslandDatei& datei);

// The entry of the country choice: name + " 00" + first code, followed by
// " ..." when the country has more than one code.
std::string Laendereintrag(const Land& land);

// The codes of a country, each ending with ":", as the hidden code list
// keeps them for the longest-match search.
std::string Vorwahlliste(const Land& land);

// The foreign tariff group of the country in matrix row `land` (0-based)
// per table number, bound to one snapshot of the file: 0 for a table number
// outside 0..T, for no country (land < 0) and without the file.
AuslandsTarifgruppeFn AuslandsTarifgruppen(std::shared_ptr<const Dateiinhalt> auslandDat, int land);

} // namespace zarn
