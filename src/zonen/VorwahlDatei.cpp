/*
 * Decodes vorwahl.dat using 1-based positions; reads beyond the end give zeros. The layout is a
 * 16-bit count N at position 1, the N 32-bit record positions from position 4, the N code words
 * (code − 32768) from 4N + 4, then zone records of three counted lists. `VorwahlDateiLesen` reads
 * the code part, `ZonensatzkopfLesen` and `ZonenlistenLesen` read one record, and
 * `VorwahlDateiSchaden` checks every record through a range reader. That check visits the records
 * sorted by position, through a windowed buffer.
 */
#include "zonen/VorwahlDatei.h"

#include "basis/BinaerLeser.h"

#include <algorithm>
#include <optional>

namespace zarn {

// Example: −32567 + 32768 gives "201". Code word −32768 is code 0, and 0 is code 32768.
std::string VorwahlAusCodewort(std::int16_t codewort) {
    return std::to_string(static_cast<std::int32_t>(codewort) + 32768);
}

// The sum is taken in 32 bits before narrowing. Example: 201 gives −32567.
std::int16_t CodewortAusVorwahl(std::uint16_t vorwahl) {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(vorwahl) - 32768);
}

Erwartet<VorwahlDatei, VorwahlFehler> VorwahlDateiLesen(std::span<const std::uint8_t> vorwahlDat) {
    BinaerLeser leser(vorwahlDat);
    const std::int16_t n = leser.int16An(1);
    // The count is checked before `reserve`, so a damaged count never sizes the vectors.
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
    // Record k has its position at 4k and its code word at 4N + 4 + 2(k − 1). For N = 2, the
    // positions are at 4 and 8 and the codes at 12 and 14.
    for (std::int64_t k = 1; k <= n; ++k) {
        datei.zonensatzpositionen.push_back(leser.int32An(4 * k));
        datei.ortsnetze.push_back(VorwahlAusCodewort(leser.int16An(ersteCodeposition + 2 * (k - 1))));
    }
    return datei;
}

Erwartet<VorwahlDatei, VorwahlFehler> VorwahlDateiLesen(const Dateiinhalt* vorwahlDat) {
    if (vorwahlDat == nullptr) {
        return Unerwartet(
            VorwahlFehler{VorwahlFehlerArt::DateiFehlt, "vorwahl.dat kann nicht gelesen werden"});
    }
    return VorwahlDateiLesen(std::span<const std::uint8_t>(*vorwahlDat));
}

namespace {

// Reads small pieces of a file through a window of a few pages: the zone
// records are visited in file order, so one read serves many of them.
class Fensterleser {
public:
    // Holds the caller's reader by reference, so it lives only inside `VorwahlDateiSchaden`.
    Fensterleser(std::int64_t groesse, const Bereichsleser& lesen) : groesse_(groesse), lesen_(lesen) {}

    std::int16_t int16An(std::int64_t position) {
        // Refills unless both bytes lie in the current window. The window then starts at the
        // requested position, so the ascending record positions that follow are mostly served from
        // it.
        if (position < anfang_ || position + 2 > anfang_ + static_cast<std::int64_t>(puffer_.size())) {
            anfang_ = position;
            // The refill takes the bytes up to the end (groesse − position + 1), at least 2 so a
            // word can be formed past the end from the reader's zeros, and at most 64 KiB.
            // Example: groesse 100 and position 100 give 2 bytes.
            const std::int64_t rest = std::max<std::int64_t>(groesse_ - position + 1, 2);
            // The reader fills or zeroes every byte, so the buffer is only resized, never cleared.
            puffer_.resize(static_cast<std::size_t>(std::min<std::int64_t>(rest, kFenster)));
            lesen_(position, puffer_);
        }
        // Little-endian as everywhere in the data files; read directly, as
        // this runs three times for each of some 5 000 records at start-up.
        const auto stelle = static_cast<std::size_t>(position - anfang_);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(puffer_[stelle]) |
                                         static_cast<std::uint16_t>(puffer_[stelle + 1] << 8U));
    }

private:
    static constexpr std::int64_t kFenster = 64 * 1024;
    std::int64_t groesse_;
    const Bereichsleser& lesen_;
    std::int64_t anfang_ = 0;
    Dateiinhalt puffer_;
};

} // namespace

std::optional<std::string> VorwahlDateiSchaden(std::int64_t groesse, const Bereichsleser& lesen) {
    std::array<std::uint8_t, 2> kopf{};
    lesen(1, kopf);
    // The count is read alone first, so a bad N is reported before the list is touched.
    const std::int16_t n = BinaerLeser(kopf).int16An(1);
    if (n <= 0 || n > kHoechsteVorwahlanzahl) {
        return "Anzahl der Vorwahlen " + std::to_string(n) + " liegt nicht zwischen 1 und " +
               std::to_string(kHoechsteVorwahlanzahl);
    }
    // This is the last byte of the code list. For N = 2 it is 15, and a shorter file has lost
    // codes.
    const std::int64_t listenende = 6 * static_cast<std::int64_t>(n) + 3;
    if (groesse < listenende) {
        return "die Liste der " + std::to_string(n) + " Vorwahlen reicht über das Dateiende";
    }
    Dateiinhalt stellen(4 * static_cast<std::size_t>(n));
    lesen(4, stellen);
    std::vector<std::pair<std::int32_t, int>> saetze;
    saetze.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        const std::uint8_t* b = stellen.data() + 4 * static_cast<std::size_t>(k - 1);
        const auto position = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8U) |
            (static_cast<std::uint32_t>(b[2]) << 16U) | (static_cast<std::uint32_t>(b[3]) << 24U));
        // A missing record is allowed and is not checked further.
        if (position == 0) {
            continue;
        }
        // A record must start behind the code list and at or before the last byte. Negative
        // positions fail here too, since `listenende` is positive.
        if (position <= listenende || position > groesse) {
            return "der Zonensatz der Vorwahl Nr. " + std::to_string(k) + " liegt außerhalb der Zonensätze";
        }
        // The pairs sort by position first, so the window reader moves forward through the file,
        // while k keeps the index for the message.
        saetze.emplace_back(position, k);
    }
    // Files written by the tools keep the records in index order; sorting
    // is only needed for the others.
    if (!std::is_sorted(saetze.begin(), saetze.end())) {
        std::sort(saetze.begin(), saetze.end());
    }
    Fensterleser leser(groesse, lesen);
    for (const auto& [position, k] : saetze) {
        std::int64_t p = position;
        // Each list is a count m followed by m words, so the next count lies 2 + 2m further on.
        // Only the counts are read.
        for (int liste = 0; liste < 3; ++liste) {
            const std::int16_t m = leser.int16An(p);
            if (m < 0) {
                return "eine Zonenliste der Vorwahl Nr. " + std::to_string(k) + " hat eine negative Länge";
            }
            p += 2 + 2 * static_cast<std::int64_t>(m);
        }
        // p is one past the record's last byte. Example: a record at 100 with counts 0, 0, 0 gives
        // p = 106, so its last byte is 105.
        if (p - 1 > groesse) {
            return "der Zonensatz der Vorwahl Nr. " + std::to_string(k) + " reicht über das Dateiende";
        }
    }
    return std::nullopt;
}

std::optional<std::string> VorwahlDateiSchaden(std::span<const std::uint8_t> vorwahlDat) {
    // Adapts a byte span to the range reader: position p is index p − 1, and anything outside the
    // span yields 0.
    const auto lesen = [vorwahlDat](std::int64_t position, std::span<std::uint8_t> ziel) {
        for (std::size_t i = 0; i < ziel.size(); ++i) {
            const std::int64_t stelle = position - 1 + static_cast<std::int64_t>(i);
            ziel[i] = stelle >= 0 && stelle < static_cast<std::int64_t>(vorwahlDat.size())
                          ? vorwahlDat[static_cast<std::size_t>(stelle)]
                          : 0;
        }
    };
    return VorwahlDateiSchaden(static_cast<std::int64_t>(vorwahlDat.size()), lesen);
}

namespace {

// Shared by both record readers. A positive position beyond the file is accepted and reads as
// zeros.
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
    for (auto& anzahl : kopf.anzahlen) {
        anzahl = leser.int16An(p);
        // A negative count advances like an empty list (2 bytes), as in `ZonenlistenLesen`, while
        // `anzahlen` keeps the stored value. Example: counts 2, 0, 1 at 100 give 106, 108, 112.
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
    for (std::size_t i = 0; i < zonen.listen.size(); ++i) {
        // The sequential reads start at the record's first count and advance two bytes each.
        const std::int16_t m = leser.int16();
        zonen.anzahlen[i] = m;
        // Counts are 16-bit, so a list never exceeds 32767 entries, however
        // broken the file.
        for (std::int16_t j = 0; j < m; ++j) {
            // Entries are code words converted like the area codes, so −32567 becomes "201".
            zonen.listen[i].push_back(VorwahlAusCodewort(leser.int16()));
        }
    }
    zonen.ende = leser.position();
    return zonen;
}

} // namespace zarn
