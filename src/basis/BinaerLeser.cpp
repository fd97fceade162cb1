/*
 * Sequential reads from BinaerLeser's cursor: each one reads at position_ and then moves it on by
 * the bytes it took. text() decodes a counted string that lies wholly inside the data where it
 * stands, and leaves any other to rohtext(), which zero-fills whatever lies outside.
 */
#include "basis/BinaerLeser.h"

#include "basis/Zeichensatz.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarn {

std::int16_t BinaerLeser::int16() {
    const auto wert = int16An(position_);
    position_ += 2;
    return wert;
}

std::int32_t BinaerLeser::int32() {
    const auto wert = int32An(position_);
    position_ += 4;
    return wert;
}

float BinaerLeser::float32() {
    const auto wert = float32An(position_);
    position_ += 4;
    return wert;
}

std::array<std::uint8_t, 4> BinaerLeser::bytes4() {
    std::array<std::uint8_t, 4> wert{};
    for (int i = 0; i < 4; ++i) {
        // Goes byte by byte through byteAn, so a position outside the data gives zero for that
        // byte.
        wert[static_cast<std::size_t>(i)] = byteAn(position_ + i);
    }
    position_ += 4;
    return wert;
}

std::optional<std::string> BinaerLeser::rohtext() {
    const std::int16_t laenge = int16();
    if (laenge < 0) {
        return std::nullopt;
    }
    std::string roh(static_cast<std::size_t>(laenge), '\0');
    const auto groesse = static_cast<std::int64_t>(daten_.size());
    if (position_ >= 1 && position_ <= groesse) {
        // Copies only what lies between the position and the end: with 10 bytes, position 8 and
        // length 5, it copies 3 bytes and leaves 2 zeros.
        const auto vorhanden = std::min<std::int64_t>(laenge, groesse - position_ + 1);
        std::memcpy(roh.data(), daten_.data() + (position_ - 1), static_cast<std::size_t>(vorhanden));
    }
    position_ += laenge;
    return roh;
}

std::optional<std::string> BinaerLeser::text() {
    // A text wholly inside the data is converted where it stands: every
    // tariff record holds a dozen of them, read for every choice of tariffs.
    const std::int16_t laenge = int16An(position_);
    const auto groesse = static_cast<std::int64_t>(daten_.size());
    const std::int64_t anfang = position_ + 2;
    // int16An does not move the cursor, so when the text reaches past the end, rohtext() below
    // reads the same length word again.
    if (laenge >= 0 && anfang >= 1 && anfang + laenge - 1 <= groesse) {
        position_ = anfang + laenge;
        return Cp1252NachUtf8(std::string_view(reinterpret_cast<const char*>(daten_.data()) + (anfang - 1),
                                               static_cast<std::size_t>(laenge)));
    }
    auto roh = rohtext();
    if (!roh) {
        return std::nullopt;
    }
    return Cp1252NachUtf8(*roh);
}

} // namespace zarn
