/*
 * Converts between Windows-1252 bytes and UTF-8 with one 32-entry table for the bytes 0x80..0x9F,
 * while every other byte equals its code point. Decoding copies the leading ASCII run in one
 * piece, then encodes each remaining byte. Encoding decodes each UTF-8 sequence by its lead byte
 * and maps the code point back through the same table.
 */
#include "basis/Zeichensatz.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zarn {
namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones map to themselves.
constexpr std::array<char32_t, 32> kObereSteuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes one to three bytes only, since callers pass bytes up to 0xFF or table entries below
// 0x10000; for example 0xE9 gives C3 A9.
void Utf8Anhaengen(std::string& aus, char32_t cp) {
    if (cp < 0x80) {
        aus.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        aus.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        aus.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        aus.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        aus.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        aus.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char CodepunktNachCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    // The table is searched in order, so U+20AC at index 0 gives 0x80 and the undefined 0x81 comes
    // back as itself.
    for (std::size_t i = 0; i < kObereSteuerzeichen.size(); ++i) {
        if (kObereSteuerzeichen[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

std::string Cp1252NachUtf8(std::string_view cp1252) {
    // Most texts of the data files are plain ASCII, which is the same in
    // both code pages: copied whole, not byte by byte.
    const auto ersteHohe = std::find_if(cp1252.begin(), cp1252.end(),
                                        [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
    std::string aus(cp1252.begin(), ersteHohe);
    if (ersteHohe == cp1252.end()) {
        return aus;
    }
    // Each remaining high byte grows to two or three bytes, so the extra quarter is only a
    // starting size.
    aus.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252.substr(static_cast<std::size_t>(ersteHohe - cp1252.begin()))) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80) {
            aus.push_back(c);
        } else if (b < 0xA0) {
            Utf8Anhaengen(aus, kObereSteuerzeichen[b - 0x80]);
        } else {
            Utf8Anhaengen(aus, b);
        }
    }
    return aus;
}

std::string Utf8NachCp1252(std::string_view utf8) {
    std::string aus;
    aus.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t cp = 0;
        std::size_t laenge = 0;
        if (b < 0x80) {
            cp = b;
            laenge = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            laenge = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            laenge = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            laenge = 4;
        } else {
            aus.push_back('?');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives one '?' and ends the conversion.
        if (i + laenge > utf8.size()) {
            aus.push_back('?');
            break;
        }
        bool gueltig = true;
        for (std::size_t j = 1; j < laenge; ++j) {
            const auto f = static_cast<std::uint8_t>(utf8[i + j]);
            if ((f & 0xC0) != 0x80) {
                gueltig = false;
                break;
            }
            cp = (cp << 6) | (f & 0x3F);
        }
        if (!gueltig) {
            aus.push_back('?');
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a new lead.
            ++i;
            continue;
        }
        aus.push_back(CodepunktNachCp1252(cp));
        i += laenge;
    }
    return aus;
}

} // namespace zarn
