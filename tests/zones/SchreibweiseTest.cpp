/*
 * Checks the UTF-8 text helpers for names. Comparison and uppercasing ignore case for umlauts too,
 * but keep ä apart from a, and ß stays ß when uppercased. Sorting treats umlauts as their base
 * letter and ignores case. The position helpers count characters, not bytes.
 */
#include "zones/Schreibweise.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(Schreibweise, GrossKleinMitUmlauten) {
    struct Fall {
        const char* a;
        const char* b;
        bool gleich;
    };
    for (const Fall& fall : {Fall{"Oma", "OMA", true}, Fall{"ärztin", "ÄRZTIN", true},
                             Fall{"müller", "MÜLLER", true}, Fall{"ß", "ß", true}, Fall{"a", "ä", false},
                             Fall{"÷", "×", false}, Fall{"Oma", "Omas", false}, Fall{"", "", true}}) {
        SCOPED_TRACE(std::string(fall.a) + " / " + fall.b);
        EXPECT_EQ(GleichOhneGrossKlein(fall.a, fall.b), fall.gleich);
        EXPECT_EQ(Grossschreibung(fall.a) == Grossschreibung(fall.b), fall.gleich);
    }
    EXPECT_EQ(Grossschreibung("straße öl é"), "STRAßE ÖL É");
}

TEST(Schreibweise, SortierungWieImWoerterbuch) {
    struct Fall {
        const char* vorher;
        const char* nachher;
    };
    // "Ärztin" sorts before "Bernd" and "Oma" before "Österreich", so Ä and Ö order like A and O.
    // "Zoe" before "zoey" shows that case is ignored and a shorter equal prefix comes first.
    for (const Fall& fall : {Fall{"anna", "Bernd"}, Fall{"Ärztin", "Bernd"}, Fall{"Oma", "Österreich"},
                             Fall{"Masse", "Maßnahme"}, Fall{"Uwe", "Zoe"}, Fall{"Zoe", "zoey"}}) {
        SCOPED_TRACE(std::string(fall.vorher) + " < " + fall.nachher);
        EXPECT_TRUE(VorInSortierung(fall.vorher, fall.nachher));
        EXPECT_FALSE(VorInSortierung(fall.nachher, fall.vorher));
    }
    // Names equal without regard to case keep the order of arrival.
    EXPECT_FALSE(VorInSortierung("oma", "Oma"));
    // Neither order holds for names that differ only in case. This keeps the comparison a strict
    // ordering that a stable sort can use.
    EXPECT_FALSE(VorInSortierung("Oma", "oma"));
}

TEST(Schreibweise, ZeichenpositionenInUtf8) {
    // Ö takes two bytes, so "Ömer" has 4 characters in 5 bytes. Character 1 starts at byte 2, and
    // an index past the end gives the byte length, 5.
    EXPECT_EQ(Zeichenzahl("Ömer"), 4u);
    EXPECT_EQ(ZeichenOffset("Ömer", 1), 2u);
    EXPECT_EQ(ZeichenOffset("Ömer", 9), 5u);
    EXPECT_EQ(Utf8Zeichen(U'€'), "€");
    EXPECT_EQ(Utf8Zeichen(U'ä'), "ä");
    EXPECT_EQ(Utf8Zeichen(U'x'), "x");
}

} // namespace
} // namespace zarn
