/*
 * Tests the country-file reader on byte images built with Bytebild. An image holds two counts
 * (countries, columns), then one row of group cells per country, then each country's name and code
 * list. The tests check the parsed counts and texts and the group lookup, including column 0 and
 * cells outside the matrix. They also check the entry and list texts built from a country. Finally
 * they check that negative counts, empty or truncated input and a missing file give an error or an
 * incomplete result, without a crash or an allocation sized from the counts alone.
 */
#include "zonen/AuslandDatei.h"

#include "Bytebild.h"
#include "basis/Zeichensatz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zarn {
namespace {

using test::Bytebild;

// Two countries, three provider columns.
Bytebild ZweiLaender() {
    Bytebild b;
    // Country count 2 and column count 3; the six cells that follow fill two rows of three.
    b.i16(2).i16(3);
    b.i16(1).i16(0).i16(2);  // Österreich: columns 1..3
    b.i16(4).i16(5).i16(-1); // Vereinigte Staaten
    // Names and code lists come after the whole matrix, one pair per country in row order.
    b.text("Österreich").text("43");
    b.text("Vereinigte Staaten").text("1:1808:1809");
    return b;
}

TEST(AuslandDatei, LiestLaenderUndGruppenmatrix) {
    const Bytebild b = ZweiLaender();
    const auto datei = AuslandDateiLesen(std::span<const std::uint8_t>(b.d));
    ASSERT_TRUE(datei.has_value()) << datei.error().beschreibung;
    EXPECT_EQ(datei->laenderzahl, 2);
    EXPECT_EQ(datei->spaltenzahl, 3);
    ASSERT_EQ(datei->laender.size(), 2u);
    EXPECT_EQ(datei->laender[0].name, "Österreich");
    EXPECT_EQ(datei->laender[1].vorwahlen, "1:1808:1809");
    // True here because every part the header announces is present.
    EXPECT_TRUE(datei->vollstaendig);
}

TEST(AuslandDatei, GruppeLiestWieDasProgramm) {
    const Bytebild b = ZweiLaender();
    const auto datei = AuslandDateiLesen(std::span<const std::uint8_t>(b.d));
    ASSERT_TRUE(datei.has_value());
    struct Fall {
        int r, k;
        std::int16_t gruppe;
    };
    // Traced against the image: row 0 holds 1,0,2 and row 1 holds 4,5,-1, so (0,3) gives 2 and
    // (1,3) gives -1.
    const Fall faelle[] = {{0, 1, 1},
                           {0, 2, 0},
                           {0, 3, 2},
                           {1, 1, 4},
                           {1, 3, -1},
                           // Column 0 reads the word before the row: T itself for the first
                           // country, the previous row's last cell for the others.
                           {0, 0, 3},
                           {1, 0, 2},
                           // Outside the matrix: no group.
                           {0, 4, 0},
                           {0, -1, 0},
                           {2, 1, 0},
                           {-1, 1, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "r=" << f.r << " k=" << f.k);
        EXPECT_EQ(datei->gruppe(f.r, f.k), f.gruppe);
    }
}

TEST(AuslandDatei, Laendereintraege) {
    struct Fall {
        Land land;
        const char* eintrag;
        const char* liste;
    };
    const Fall faelle[] = {
        {{"Österreich", "43"}, "Österreich 0043", "43:"},
        {{"Vereinigte Staaten", "1:1808"}, "Vereinigte Staaten 001 ...", "1:1808:"},
        {{"Niemandsland", ""}, "Niemandsland 00", ":"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        EXPECT_EQ(Laendereintrag(f.land), f.eintrag);
        EXPECT_EQ(Vorwahlliste(f.land), f.liste);
    }
}

TEST(AuslandDatei, KaputteDateienSindFehlerOhneAbsturz) {
    struct Fall {
        const char* name;
        Bytebild bytes;
        std::optional<AuslandFehlerArt> fehler;
    };
    const Fall faelle[] = {
        {"negative Laenderzahl", Bytebild{}.i16(-1).i16(2), AuslandFehlerArt::AnzahlNegativ},
        {"negative Spaltenzahl", Bytebild{}.i16(2).i16(-2), AuslandFehlerArt::AnzahlNegativ},
        {"negative Textlaenge", Bytebild{}.i16(1).i16(0).i16(-4), AuslandFehlerArt::TextNegativ},
        // 32767 × 32767 cells announced in four bytes: nothing may be allocated for them.
        {"riesige Matrix in leerer Datei", Bytebild{}.i16(32767).i16(32767), std::nullopt},
        {"leere Datei", Bytebild{}, std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto datei = AuslandDateiLesen(std::span<const std::uint8_t>(f.bytes.d));
        ASSERT_EQ(datei.has_value(), !f.fehler.has_value());
        if (f.fehler) {
            EXPECT_EQ(datei.error().art, *f.fehler);
            EXPECT_FALSE(datei.error().beschreibung.empty());
        } else {
            // The cell count is bounded by the input size, two bytes per cell, so the announced
            // 32767 × 32767 is never reserved.
            EXPECT_LE(datei->zellen.size(), f.bytes.d.size() / 2);
            EXPECT_EQ(datei->gruppe(5, 5), 0);
        }
    }
}

TEST(AuslandDatei, AbgeschnitteneDateiIstUnvollstaendig) {
    const Bytebild ganz = ZweiLaender();
    // Starts just past the two counts and stops one byte short of the whole image.
    for (std::size_t laenge = 4; laenge < ganz.d.size(); ++laenge) {
        SCOPED_TRACE(laenge);
        const auto datei = AuslandDateiLesen(std::span<const std::uint8_t>(ganz.d.data(), laenge));
        ASSERT_TRUE(datei.has_value());
        EXPECT_FALSE(datei->vollstaendig);
        // The country count comes from the header, so both entries exist even when their names are
        // cut off.
        EXPECT_EQ(datei->laender.size(), 2u);
        // Columns the file no longer holds read as 0 and are not counted.
        const int zellen = static_cast<int>((laenge - 4) / 2);
        EXPECT_EQ(datei->spaltenInDatei(0), std::min(zellen, 3));
        EXPECT_EQ(datei->spaltenInDatei(1), std::clamp(zellen - 3, 0, 3));
        for (int k = datei->spaltenInDatei(1) + 1; k <= 3; ++k) {
            EXPECT_EQ(datei->gruppe(1, k), 0);
        }
    }
}

TEST(AuslandDatei, FehlendeDateiIstEinFehler) {
    // The pointer cast picks the overload that takes a possibly missing file; nullptr stands for
    // no file.
    const auto datei = AuslandDateiLesen(static_cast<const Dateiinhalt*>(nullptr));
    ASSERT_FALSE(datei.has_value());
    EXPECT_EQ(datei.error().art, AuslandFehlerArt::DateiFehlt);
}

} // namespace
} // namespace zarn
