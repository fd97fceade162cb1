#pragma once
// vorwahl.dat holds the German area codes in file order and, per code, the
// position of a zone record with three lists of code prefixes (Nah, 50km,
// bis 200 km). Start-up reads the code list once (VorwahlenLaden); the zone
// determination reads the own code's zone record anew from the file at every
// call. This reader turns the bytes into those two pieces; loading, lookup
// and zone selection build on it.

#include "basis/Datendatei.h"
#include "basis/Erwartet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zarn {

// Files written for Zarn compute the position of the first code word,
// 4·(N+1), as a signed 16-bit value; a larger N makes the file faulty.
inline constexpr int kHoechsteVorwahlanzahl = 8190;

struct VorwahlDatei {
    // The N area codes as digit strings without the leading "0" ("201",
    // "2129"); file index k (1-based) is element k-1.
    std::vector<std::string> ortsnetze;
    // 1-based file position of each code's zone record; 0 = none.
    std::vector<std::int32_t> zonensatzpositionen;

    int anzahl() const { return static_cast<int>(ortsnetze.size()); }
};

enum class VorwahlFehlerArt {
    DateiFehlt,
    AnzahlUngueltig, // N <= 0 or N > kHoechsteVorwahlanzahl
    KeinZonensatz,   // zone record position 0
    ZonensatzAusserhalb,
};

struct VorwahlFehler {
    VorwahlFehlerArt art;
    std::string beschreibung; // German, names what is wrong
};

// Reads N, the record positions and the N code words. Code words beyond the
// end of the file read as zeros (code 32768), like every read beyond the end.
Erwartet<VorwahlDatei, VorwahlFehler> VorwahlDateiLesen(std::span<const std::uint8_t> vorwahlDat);
// nullptr = the file could not be opened.
Erwartet<VorwahlDatei, VorwahlFehler> VorwahlDateiLesen(const Dateiinhalt* vorwahlDat);

// Looks at the whole of a vorwahl.dat of `groesse` bytes, read through
// `lesen` (bytes from a 1-based position into the buffer, zeros beyond the
// end): the count, the position and code of every area code, and every
// zone record with its three lists. A record may be missing (position 0:
// the zone is then not determined), but one that lies before the end of
// the code list, a negative list length or a record that reaches beyond the
// end makes the file damaged: reading beyond the end yields zeros, so a cut
// file would choose wrong zones. The records are visited in file order, so
// that a reader can go through the file once. Gives why, in German;
// nullopt for a whole file.
using Bereichsleser = std::function<void(std::int64_t position, std::span<std::uint8_t> ziel)>;
std::optional<std::string> VorwahlDateiSchaden(std::int64_t groesse, const Bereichsleser& lesen);
std::optional<std::string> VorwahlDateiSchaden(std::span<const std::uint8_t> vorwahlDat);

// The digits of a stored code word (stored value = code - 32768).
std::string VorwahlAusCodewort(std::int16_t codewort);
// The stored code word of a code 0..65535.
std::int16_t CodewortAusVorwahl(std::uint16_t vorwahl);

struct Zonenlisten {
    // Nah (0), 50km (1), bis 200 km (2): code prefixes as digit strings.
    std::array<std::vector<std::string>, 3> listen;
    // The counts as stored; a negative count reads as an empty list.
    std::array<std::int16_t, 3> anzahlen{};
    // 1-based position just behind the record; beyond the file size the
    // record was partly read as zeros.
    std::int64_t ende = 0;
};

// The stored counts and the end of a record, without reading its entries:
// for looking at every record of a file (up to 8190 records of up to 3 ×
// 32767 entries in a damaged one) at the cost of three reads each.
struct Zonensatzkopf {
    std::array<std::int16_t, 3> anzahlen{};
    std::int64_t ende = 0;
};
Erwartet<Zonensatzkopf, VorwahlFehler> ZonensatzkopfLesen(std::span<const std::uint8_t> vorwahlDat,
                                                          std::int32_t position);

// Reads the three zone lists at a record position. Position 0 is no record,
// a negative one cannot be sought to; both are errors. A record beyond the
// end of the file reads as zeros (empty lists).
Erwartet<Zonenlisten, VorwahlFehler> ZonenlistenLesen(std::span<const std::uint8_t> vorwahlDat,
                                                      std::int32_t position);

} // namespace zarn
