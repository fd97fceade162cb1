/*
 * Decodes vorwahl.dat. The file begins with a 16-bit count N, followed by N 32-bit zone-record
 * positions and N 16-bit code words. VorwahlDateiLesen checks N and collects every position and
 * code. ZonensatzkopfLesen and ZonenlistenLesen each take one position and walk the counted lists
 * stored there: the first only measures them, the second decodes their code words. A code word
 * stores a code as its value minus 32768, and the two converters translate between the forms.
 */
#include "zones/VorwahlDatei.h"

#include "basis/BinaerLeser.h"

#include <algorithm>
#include <optional>

namespace zarn {

// The value is widened to 32 bits before adding, which avoids int16 overflow. For example, -32738
// gives "30" and -32768 gives "0". The result has no leading zero, so callers add "0" themselves.
std::string VorwahlAusCodewort(std::int16_t codewort) {
    return std::to_string(static_cast<std::int32_t>(codewort) + 32768);
}

// The inverse of VorwahlAusCodewort: 30 becomes -32738.
std::int16_t CodewortAusVorwahl(std::uint16_t vorwahl) {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(vorwahl) - 32768);
}

// The count is read at position 1, the k-th zone-record position at 4·k and the k-th code word at
// 4·N+4+2·(k−1). With N = 2, the positions sit at 4 and 8 and the codes at 12 and 14. N is checked
// against 1..kHoechsteVorwahlanzahl before anything is reserved, so a damaged count cannot request
// a huge allocation.
Erwartet<VorwahlDatei, VorwahlFehler> VorwahlDateiLesen(std::span<const std::uint8_t> vorwahlDat) {
    BinaerLeser leser(vorwahlDat);
    const std::int16_t n = leser.int16An(1);
    if (n <= 0 || n > kHoechsteVorwahlanzahl) {
        return Unerwartet(
            VorwahlFehler{VorwahlFehlerArt::AnzahlUngueltig, "Anzahl der Vorwahlen " + std::to_string(n) +
                                                                 " liegt nicht zwischen 1 und " +
                                                                 std::to_string(kHoechsteVorwahlanzahl)});
    }
    VorwahlDatei datei;
    datei.ortsnetze.reserve(static_cast<std::size_t>(n));
    datei.zonensatzpositionen.reserve(static_cast<std::size_t>(n));
    // Positions from offset 3, code words from offset 4·N+3.
    const std::int64_t ersteCodeposition = 4 * static_cast<std::int64_t>(n) + 4;
    for (std::int64_t k = 1; k <= n; ++k) {
        datei.zonensatzpositionen.push_back(leser.int32An(4 * k));
        datei.ortsnetze.push_back(VorwahlAusCodewort(leser.int16An(ersteCodeposition + 2 * (k - 1))));
    }
    return datei;
}

// A null pointer means the file could not be read at all, and gives DateiFehlt rather than a count
// error.
Erwartet<VorwahlDatei, VorwahlFehler> VorwahlDateiLesen(const Dateiinhalt* vorwahlDat) {
    if (vorwahlDat == nullptr) {
        return Unerwartet(
            VorwahlFehler{VorwahlFehlerArt::DateiFehlt, "vorwahl.dat kann nicht gelesen werden"});
    }
    return VorwahlDateiLesen(std::span<const std::uint8_t>(*vorwahlDat));
}

namespace {

// Zero and negative positions are told apart: 0 is a code without a zone record, while a negative
// value points before the start of the file.
std::optional<VorwahlFehler> PositionPruefen(std::int32_t position) {
    if (position == 0) {
        return VorwahlFehler{VorwahlFehlerArt::KeinZonensatz, "Vorwahl ohne Zonensatz"};
    }
    if (position < 0) {
        return VorwahlFehler{VorwahlFehlerArt::ZonensatzAusserhalb,
                             "Zonensatzposition " + std::to_string(position) + " liegt vor dem Dateianfang"};
    }
    return std::nullopt;
}

} // namespace

Erwartet<Zonensatzkopf, VorwahlFehler> ZonensatzkopfLesen(std::span<const std::uint8_t> vorwahlDat,
                                                          std::int32_t position) {
    if (auto fehler = PositionPruefen(position)) {
        return Unerwartet(std::move(*fehler));
    }
    const BinaerLeser leser(vorwahlDat);
    Zonensatzkopf kopf;
    std::int64_t p = position;
    // Each list is a 16-bit count followed by that many 16-bit words. A negative count is kept in
    // anzahlen but stepped over as if it were 0. For example, counts 3, 0 and 1 starting at
    // position 100 move p to 108, 110 and 114, so ende is 114.
    for (auto& anzahl : kopf.anzahlen) {
        anzahl = leser.int16An(p);
        p += 2 + 2 * static_cast<std::int64_t>(std::max<std::int16_t>(anzahl, 0));
    }
    kopf.ende = p;
    return kopf;
}

Erwartet<Zonenlisten, VorwahlFehler> ZonenlistenLesen(std::span<const std::uint8_t> vorwahlDat,
                                                      std::int32_t position) {
    if (auto fehler = PositionPruefen(position)) {
        return Unerwartet(std::move(*fehler));
    }
    BinaerLeser leser(vorwahlDat);
    leser.setzePosition(position);
    Zonenlisten zonen;
    // Reads one word after another from the record position. A negative count leaves its list
    // empty, because the inner loop does not run, and only the count word is consumed.
    for (std::size_t i = 0; i < zonen.listen.size(); ++i) {
        const std::int16_t m = leser.int16();
        zonen.anzahlen[i] = m;
        // Counts are 16-bit, so a list never exceeds 32767 entries, however
        // broken the file.
        for (std::int16_t j = 0; j < m; ++j) {
            zonen.listen[i].push_back(VorwahlAusCodewort(leser.int16()));
        }
    }
    // ende is the reader's position just after the last word read.
    zonen.ende = leser.position();
    return zonen;
}

} // namespace zarn
