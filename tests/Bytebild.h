#pragma once
// The one way tests, fuzzers and benchmarks build images of the program's
// binary files: little-endian fields appended in order, texts as a 16-bit
// length and their Windows-1252 bytes, and pointers patched in afterwards.
// The files count their pointers from 1, so both forms are offered.

#include "basis/Zeichensatz.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn::test {

class Bytebild {
public:
    std::vector<std::uint8_t> d;

    Bytebild() = default;
    explicit Bytebild(std::vector<std::uint8_t> bytes) : d(std::move(bytes)) {}

    Bytebild& u8(std::uint8_t b) {
        d.push_back(b);
        return *this;
    }
    Bytebild& i16(std::int32_t w) {
        const auto u = static_cast<std::uint32_t>(w);
        d.push_back(static_cast<std::uint8_t>(u));
        d.push_back(static_cast<std::uint8_t>(u >> 8));
        return *this;
    }
    Bytebild& i32(std::int32_t w) {
        for (int i = 0; i < 4; ++i) {
            d.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i)));
        }
        return *this;
    }
    Bytebild& f32(float f) {
        std::uint32_t u = 0;
        static_assert(sizeof u == sizeof f);
        std::memcpy(&u, &f, sizeof u);
        return i32(static_cast<std::int32_t>(u));
    }
    Bytebild& text(std::string_view utf8) {
        const std::string cp = Utf8NachCp1252(utf8);
        i16(static_cast<std::int32_t>(cp.size()));
        d.insert(d.end(), cp.begin(), cp.end());
        return *this;
    }

    // The 1-based position the next field will have.
    std::int32_t position() const { return static_cast<std::int32_t>(d.size()) + 1; }

    // Overwrites four bytes at a 0-based offset.
    void i32An(std::size_t offset, std::int32_t w) {
        for (std::size_t i = 0; i < 4; ++i) {
            d[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i));
        }
    }
    // The same at a 1-based file position, as the files' pointers count.
    void i32AnPosition(std::int64_t position, std::int32_t w) {
        i32An(static_cast<std::size_t>(position - 1), w);
    }
};

} // namespace zarn::test
