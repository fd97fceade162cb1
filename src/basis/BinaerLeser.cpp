#include "basis/BinaerLeser.h"

#include "basis/Zeichensatz.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarn {

std::int16_t BinaerLeser::int16An(std::int64_t position) const {
    const auto lo = static_cast<std::uint16_t>(byteAn(position));
    const auto hi = static_cast<std::uint16_t>(byteAn(position + 1));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::uint32_t BinaerLeser::wort32An(std::int64_t position) const {
    if (position >= 1 && position + 3 <= static_cast<std::int64_t>(daten_.size())) {
        const std::uint8_t* p = daten_.data() + (position - 1);
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::uint32_t wert = 0;
    for (int i = 0; i < 4; ++i) {
        wert |= static_cast<std::uint32_t>(byteAn(position + i)) << (8 * i);
    }
    return wert;
}

std::int32_t BinaerLeser::int32An(std::int64_t position) const {
    return static_cast<std::int32_t>(wort32An(position));
}

float BinaerLeser::float32An(std::int64_t position) const {
    return std::bit_cast<float>(wort32An(position));
}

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
        const auto vorhanden = std::min<std::int64_t>(laenge, groesse - position_ + 1);
        std::memcpy(roh.data(), daten_.data() + (position_ - 1), static_cast<std::size_t>(vorhanden));
    }
    position_ += laenge;
    return roh;
}

std::optional<std::string> BinaerLeser::text() {
    auto roh = rohtext();
    if (!roh) {
        return std::nullopt;
    }
    return Cp1252NachUtf8(*roh);
}

} // namespace zarn
