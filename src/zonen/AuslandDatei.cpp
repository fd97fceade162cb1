/*
 * Parses ausland.dat into a country count, a column count, a group matrix, and one name and prefix
 * text per country. Only as many matrix words as the file holds are kept, and the result is marked
 * incomplete when the matrix or the texts run past the end. Lookups stay within what was read,
 * while AuslandsTarifgruppen reads the matrix straight from the raw bytes.
 */
#include "zonen/AuslandDatei.h"

#include "basis/BinaerLeser.h"

#include <algorithm>

namespace zarn {

// zellen[0] is the column-count word itself, and row r, column k is found at zellen[r *
// spaltenzahl + k] with k from 0 to spaltenzahl. An index outside the rows or beyond the cells
// read gives 0.
std::int16_t AuslandDatei::gruppe(int r, int k) const {
    if (r < 0 || r >= laenderzahl || k < 0 || k > spaltenzahl) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(static_cast<std::int64_t>(r) * spaltenzahl + k);
    return index < zellen.size() ? zellen[index] : 0;
}

// Counts how many of row r's columns the file really held: with 3 columns and 5 cells read, row 1
// gives 5 - 1 - 3 = 1.
int AuslandDatei::spaltenInDatei(int r) const {
    if (r < 0 || r >= laenderzahl) {
        return 0;
    }
    const std::int64_t vorhanden =
        static_cast<std::int64_t>(zellen.size()) - 1 - static_cast<std::int64_t>(r) * spaltenzahl;
    return static_cast<int>(std::clamp<std::int64_t>(vorhanden, 0, spaltenzahl));
}

Erwartet<AuslandDatei, AuslandFehler> AuslandDateiLesen(std::span<const std::uint8_t> auslandDat) {
    BinaerLeser leser(auslandDat);
    AuslandDatei datei;
    // Offsets are 1-based: the country count is at 1 and the column count at 3.
    datei.laenderzahl = leser.int16An(1);
    datei.spaltenzahl = leser.int16An(3);
    if (datei.laenderzahl < 0 || datei.spaltenzahl < 0) {
        return Unerwartet(AuslandFehler{AuslandFehlerArt::AnzahlNegativ,
                                        "Länderzahl " + std::to_string(datei.laenderzahl) +
                                            " oder Spaltenzahl " + std::to_string(datei.spaltenzahl) +
                                            " ist negativ"});
    }
    const std::int64_t matrixworte = static_cast<std::int64_t>(datei.laenderzahl) * datei.spaltenzahl;
    // Only what the file holds is kept: C and T are 16-bit each, and a
    // garbage file must not make us allocate gigabytes of zeros.
    const std::int64_t vorhandeneWorte = (static_cast<std::int64_t>(auslandDat.size()) - 2) / 2;
    // Counts the words from offset 3 to the end: a 10-byte file holds (10 - 2) / 2 = 4. The cap of
    // 1 + matrixworte covers the column-count word plus the matrix.
    const std::int64_t zellenzahl = std::clamp<std::int64_t>(vorhandeneWorte, 0, 1 + matrixworte);
    datei.zellen.reserve(static_cast<std::size_t>(zellenzahl));
    for (std::int64_t i = 0; i < zellenzahl; ++i) {
        datei.zellen.push_back(leser.int16An(3 + 2 * i));
    }
    // True only when the whole matrix was in the file.
    datei.vollstaendig = zellenzahl == 1 + matrixworte;

    // Country records start right after the last matrix word, 3 + 2 * matrixworte + 2 = 5 + 2 *
    // matrixworte, even when the matrix was cut short.
    leser.setzePosition(5 + 2 * matrixworte);
    datei.laender.reserve(static_cast<std::size_t>(datei.laenderzahl));
    for (int r = 0; r < datei.laenderzahl; ++r) {
        auto name = leser.text();
        // A missing name skips reading the prefixes, and the message names whichever text failed.
        auto vorwahlen = name ? leser.text() : std::nullopt;
        if (!name || !vorwahlen) {
            return Unerwartet(
                AuslandFehler{AuslandFehlerArt::TextNegativ, "Land " + std::to_string(r + 1) + ": " +
                                                                 (name ? "Vorwahlen" : "Name") +
                                                                 " hat eine negative Textlänge"});
        }
        datei.laender.push_back(Land{std::move(*name), std::move(*vorwahlen)});
    }
    // Position size + 1 means the records ended exactly at the last byte; anything beyond that was
    // read past the end.
    if (leser.position() > static_cast<std::int64_t>(auslandDat.size()) + 1) {
        datei.vollstaendig = false;
    }
    return datei;
}

// A null pointer stands for a file that could not be read.
Erwartet<AuslandDatei, AuslandFehler> AuslandDateiLesen(const Dateiinhalt* auslandDat) {
    if (auslandDat == nullptr) {
        return Unerwartet(
            AuslandFehler{AuslandFehlerArt::DateiFehlt, "ausland.dat kann nicht gelesen werden"});
    }
    return AuslandDateiLesen(std::span<const std::uint8_t>(*auslandDat));
}

std::optional<std::string> AuslandDateiSchaden(const AuslandDatei& datei) {
    if (!datei.vollstaendig) {
        return "Matrix oder Länderdatensätze reichen über das Dateiende";
    }
    if (datei.laenderzahl == 0) {
        return "keine Länder";
    }
    return std::nullopt;
}

// Shows the name, "00" and the first prefix, and a colon means more prefixes follow: prefixes
// "43:431" give "Name 0043 ...". Without a colon, substr takes the whole string.
std::string Laendereintrag(const Land& land) {
    const auto trenner = land.vorwahlen.find(':');
    std::string eintrag = land.name + " 00" + land.vorwahlen.substr(0, trenner);
    if (trenner != std::string::npos) {
        eintrag += " ...";
    }
    return eintrag;
}

// Appends a closing colon so that every prefix in the list, the last one included, ends with one.
std::string Vorwahlliste(const Land& land) {
    return land.vorwahlen + ":";
}

// With no content, or with a negative country, the function always answers 0. Otherwise the
// shared_ptr keeps the content alive and the column count is read again on each call; k outside 0
// to that count gives 0.
AuslandsTarifgruppeFn AuslandsTarifgruppen(std::shared_ptr<const Dateiinhalt> auslandDat, int land) {
    if (!auslandDat || land < 0) {
        return [](std::int32_t) { return 0; };
    }
    return [inhalt = std::move(auslandDat), land](std::int32_t k) {
        const BinaerLeser leser(*inhalt);
        const std::int16_t t = leser.int16An(3);
        if (k < 0 || k > t) {
            return 0;
        }
        return static_cast<int>(leser.int16An(3 + 2 * (static_cast<std::int64_t>(land) * t + k)));
    };
}

} // namespace zarn
