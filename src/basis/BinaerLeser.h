#pragma once
// The one reader of Zarn's binary data files (anbieter.dat, tarife.dat,
// vorwahl.dat, ausland.dat). It implements the rules of those files once:
// little-endian integers and IEEE floats without padding, 1-based byte
// positions, zeros for every byte beyond the end of the file (and before its
// start), and counted strings (16-bit signed length, Windows-1252) that are
// handed out as UTF-8.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zarn {

class BinaerLeser {
public:
    explicit BinaerLeser(std::span<const std::uint8_t> daten) : daten_(daten) {}

    std::size_t groesse() const { return daten_.size(); }

    // Reads at a 1-based position without moving the cursor. Inline: the
    // pricing reads a rate table field by field for every provider.
    std::int16_t int16An(std::int64_t position) const {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(wortAn<2>(position)));
    }
    std::int32_t int32An(std::int64_t position) const {
        return static_cast<std::int32_t>(wortAn<4>(position));
    }
    float float32An(std::int64_t position) const { return std::bit_cast<float>(wortAn<4>(position)); }

    // Sequential reading from the cursor; each read moves it on.
    std::int64_t position() const { return position_; }
    void setzePosition(std::int64_t position) { position_ = position; }
    bool hinterEnde() const { return position_ > static_cast<std::int64_t>(daten_.size()); }

    std::int16_t int16();
    std::int32_t int32();
    float float32();
    std::array<std::uint8_t, 4> bytes4();

    // A counted string, decoded to UTF-8. A negative length is not a string:
    // the result is empty and the cursor stays behind the length word.
    std::optional<std::string> text();
    // The same, keeping the Windows-1252 bytes as they are.
    std::optional<std::string> rohtext();

private:
    std::uint8_t byteAn(std::int64_t position) const {
        if (position < 1 || position > static_cast<std::int64_t>(daten_.size())) {
            return 0;
        }
        return daten_[static_cast<std::size_t>(position - 1)];
    }
    // `N` bytes little-endian; those outside the file count as zeros.
    template <int N> std::uint32_t wortAn(std::int64_t position) const {
        std::uint32_t wert = 0;
        if (position >= 1 && position + (N - 1) <= static_cast<std::int64_t>(daten_.size())) {
            const std::uint8_t* p = daten_.data() + (position - 1);
            for (int i = 0; i < N; ++i) {
                wert |= static_cast<std::uint32_t>(p[i]) << (8 * i);
            }
            return wert;
        }
        for (int i = 0; i < N; ++i) {
            wert |= static_cast<std::uint32_t>(byteAn(position + i)) << (8 * i);
        }
        return wert;
    }

    std::span<const std::uint8_t> daten_;
    std::int64_t position_ = 1;
};

} // namespace zarn
