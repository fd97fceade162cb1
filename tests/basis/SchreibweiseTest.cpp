/*
 * Tests the text helpers for names. These cover comparison and upper-casing that ignore case and
 * include German umlauts, and a dictionary sort order. They also cover the sort key that folds
 * umlauts and ß, counting and locating characters in UTF-8, and ASCII-only case functions that
 * leave umlauts alone.
 */
#include "basis/Schreibweise.h"

#include "basis/Zeichensatz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // ß has no capital here and stays as it is, while É is upper-cased like the umlauts.
    EXPECT_EQ(Grossschreibung("straße öl é"), "STRAßE ÖL É");
}

TEST(Schreibweise, SortierungWieImWoerterbuch) {
    struct Fall {
        const char* vorher;
        const char* nachher;
    };
    for (const Fall& fall : {Fall{"anna", "Bernd"}, Fall{"Ärztin", "Bernd"}, Fall{"Oma", "Österreich"},
                             Fall{"Masse", "Maßnahme"}, Fall{"Uwe", "Zoe"}, Fall{"Zoe", "zoey"}}) {
        SCOPED_TRACE(std::string(fall.vorher) + " < " + fall.nachher);
        EXPECT_TRUE(VorInSortierung(fall.vorher, fall.nachher));
        EXPECT_FALSE(VorInSortierung(fall.nachher, fall.vorher));
    }
    // Names equal without regard to case keep the order of arrival.
    EXPECT_FALSE(VorInSortierung("oma", "Oma"));
    EXPECT_FALSE(VorInSortierung("Oma", "oma"));
}

// The keys under which names sort. Names are held as UTF-8 (converted from
// the Windows-1252 of the files); a lone Windows-1252 byte folds the same.
TEST(Schreibweise, NamensschluesselFaltetUmlauteUndFall) {
    struct Fall {
        std::string text;
        std::string schluessel;
    };
    const std::vector<Fall> faelle = {
        {"Ölmann", "olmann"},
        {"ölmann", "olmann"},
        {Cp1252NachUtf8("\xD6lmann"), "olmann"},
        {"\xD6lmann", "olmann"},
        {"ÄÖÜäöüß", "aouaouss"},
        {"Stra\xDF"
         "e",
         "strasse"},
        {"MÜLLER-Lüdenscheid", "muller-ludenscheid"},
        {"Émile", "émile"},
        {"\xC9mile", "émile"},
        {"5 × 3", "5 × 3"},
        {"Anna 03.02 ", "anna 03.02 "},
        {"€ 1", "€ 1"},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // Only Ä, Ö, Ü and ß are folded to plain letters. Other accented letters such as É are
        // only lower-cased, and symbols pass through unchanged.
        EXPECT_EQ(Namensschluessel(f.text), f.schluessel);
    }
}

TEST(Schreibweise, ZeichenpositionenInUtf8) {
    EXPECT_EQ(Zeichenzahl("Ömer"), 4u);
    EXPECT_EQ(ZeichenOffset("Ömer", 1), 2u);
    // Ö takes two bytes, so character 1 starts at byte 2. An index past the end gives the byte
    // length, 5.
    EXPECT_EQ(ZeichenOffset("Ömer", 9), 5u);
    EXPECT_EQ(Utf8Zeichen(U'€'), "€");
    EXPECT_EQ(Utf8Zeichen(U'ä'), "ä");
    EXPECT_EQ(Utf8Zeichen(U'x'), "x");
}

TEST(Schreibweise, NurAsciiBuchstabenWechselnDenFall) {
    struct Fall {
        const char* a;
        const char* b;
        bool gleich;
        bool aVorB;
    };
    // Umlauts keep their case here: keys and option names are ASCII, and an
    // umlaut must not match its capital by accident.
    for (const Fall& fall :
         {Fall{"Netto", "NETTO", true, false}, Fall{"ä", "Ä", false, false}, Fall{"abc", "ABD", false, true},
          Fall{"AB", "abc", false, true}, Fall{"[", "a", false, true}, Fall{"b", "A", false, false},
          Fall{"", "", true, false}}) {
        SCOPED_TRACE(std::string(fall.a) + " / " + fall.b);
        EXPECT_EQ(GleichOhneFallAscii(fall.a, fall.b), fall.gleich);
        EXPECT_EQ(KleinAscii(fall.a) == KleinAscii(fall.b), fall.gleich);
        EXPECT_EQ(GrossAscii(fall.a) == GrossAscii(fall.b), fall.gleich);
        // VorOhneFallAscii compares in lower case. [ (0x5B) comes before a (0x61), but it would
        // come after A (0x41) if upper case were used.
        EXPECT_EQ(VorOhneFallAscii(fall.a, fall.b), fall.aVorB);
    }
    EXPECT_EQ(KleinAscii("Zarn-ÄÖ 1"), "zarn-ÄÖ 1");
    EXPECT_EQ(GrossAscii("zarn-äö 1"), "ZARN-äö 1");
    EXPECT_EQ(KleinAscii('Q'), 'q');
    EXPECT_EQ(GrossAscii('@'), '@');
}

} // namespace
} // namespace zarn
