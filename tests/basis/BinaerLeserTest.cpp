/*
 * Tests a little-endian reader over a byte vector with 1-based positions, its length-prefixed
 * texts converted from Windows-1252 to UTF-8, and the Windows-1252/UTF-8 conversion itself. Bytes
 * outside the data read as zero instead of failing. Each read moves the position by the bytes it
 * takes, even past the end.
 */
#include "basis/BinaerLeser.h"

#include "basis/Zeichensatz.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarn {
namespace {

TEST(BinaerLeser, LiestLittleEndianAnEinsBasiertenPositionen) {
    const std::vector<std::uint8_t> daten = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F};
    BinaerLeser leser(daten);
    EXPECT_EQ(leser.int16An(1), 0x1234);
    EXPECT_EQ(leser.int32An(3), 0x12345678);
    EXPECT_EQ(leser.float32An(7), 1.0f);
    // Reads may overlap: at position 2 the int16 takes 0x12 and then 0x78, low byte first, which
    // gives 0x7812.
    EXPECT_EQ(leser.int16An(2), 0x7812);
}

TEST(BinaerLeser, JenseitsDesEndesUndVorDemAnfangNullen) {
    const std::vector<std::uint8_t> daten = {0xFF, 0x7F, 0x01};
    BinaerLeser leser(daten);
    EXPECT_EQ(leser.int16An(3), 1);      // the high byte lies beyond the end
    EXPECT_EQ(leser.int32An(2), 0x017F); // half inside
    EXPECT_EQ(leser.int32An(100), 0);
    EXPECT_EQ(leser.int16An(0), static_cast<std::int16_t>(0xFF00)); // byte 0 lies before the file
    EXPECT_EQ(leser.int16An(-5), 0);
    EXPECT_EQ(leser.int32An(INT64_C(1) << 40), 0);
    leser.setzePosition(3);
    // From position 3 the int16 takes 0x01 and a zero from past the end, so it gives 1. The
    // position moves to 5, beyond the three bytes.
    EXPECT_EQ(leser.int16(), 1);
    EXPECT_TRUE(leser.hinterEnde());
    EXPECT_EQ(leser.int32(), 0);
}

TEST(BinaerLeser, GezaehlteTexteWerdenNachUtf8Gewandelt) {
    // "Übersicht" in Windows-1252, then "€" (0x80), then an empty string.
    std::vector<std::uint8_t> daten = {9, 0, 0xDC, 'b', 'e', 'r', 's', 'i', 'c', 'h', 't', 1, 0, 0x80, 0, 0};
    BinaerLeser leser(daten);
    EXPECT_EQ(leser.text(), "Übersicht");
    EXPECT_EQ(leser.text(), "€");
    EXPECT_EQ(leser.text(), "");
    // Each text takes a two-byte count plus its bytes: 2+9, 2+1 and 2+0 make 16, so from position
    // 1 the reader stands at 17.
    EXPECT_EQ(leser.position(), static_cast<std::int64_t>(daten.size()) + 1);
}

TEST(BinaerLeser, TextUeberDasEndeHinausWirdMitNullenAufgefuellt) {
    const std::vector<std::uint8_t> daten = {4, 0, 'a', 'b'};
    BinaerLeser leser(daten);
    const auto text = leser.rohtext();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, std::string("ab\0\0", 4));
    // The full count of 4 is consumed although two bytes are missing: 1 + 2 + 4 = 7.
    EXPECT_EQ(leser.position(), 7);
}

TEST(BinaerLeser, NegativeTextlaengeIstKeinText) {
    const std::vector<std::uint8_t> daten = {0xFF, 0xFF, 'a'};
    BinaerLeser leser(daten);
    EXPECT_FALSE(leser.text().has_value());
    // 0xFFFF reads as a count of -1. Only the two count bytes are consumed, which leaves the
    // position at 3.
    EXPECT_EQ(leser.position(), 3);
}

TEST(Zeichensatz, RundreiseAllerBytes) {
    std::string alle;
    for (int b = 0; b < 256; ++b) {
        alle.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(Utf8NachCp1252(Cp1252NachUtf8(alle)), alle);
}

TEST(Zeichensatz, NichtDarstellbaresUndKaputtesUtf8WirdFragezeichen) {
    struct Fall {
        const char* name;
        std::string utf8;
        std::string cp1252;
    };
    const Fall faelle[] = {
        {"Umlaute und Euro", "Gebühr 5 €", "Geb\xFChr 5 \x80"},
        {"Kyrillisch", "Ж", "?"},
        {"Emoji", "\xF0\x9F\x98\x80", "?"},
        {"abgeschnitten", "a\xC3", "a?"},
        {"Fortsetzungsbyte allein", "\x80x", "?x"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Utf8NachCp1252(f.utf8), f.cp1252);
    }
}

} // namespace
} // namespace zarn
