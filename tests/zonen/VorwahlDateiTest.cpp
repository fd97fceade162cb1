/*
 * Tests the area-code file reader on byte images built with Bytebild. An image holds a count, an
 * unused byte, one record position per code, the code words, then zone records. VorwahlDateiLesen
 * gives the codes and positions. ZonenlistenLesen reads the record at a position as length-led
 * lists of code words, and ZonensatzkopfLesen reads only its counts and end. The cases cover the
 * code-word encoding, the allowed count range and a missing file. They also cover record positions
 * that are 0, negative or past the end, negative list lengths and every truncation of the image.
 */
#include "zonen/VorwahlDatei.h"

#include "Bytebild.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zarn {
namespace {

using test::Bytebild;

// Two codes, 201 with a zone record and 2129 without: N, the unused byte,
// the positions, the code words, then the record.
Bytebild ZweiVorwahlen() {
    Bytebild b;
    // Positions count from 1: the record starts after 2+1+4+4+2+2 = 15 bytes, so it sits at
    // position 16; the second code's position is 0.
    b.i16(2).u8(0).i32(16).i32(0);
    b.i16(CodewortAusVorwahl(201)).i16(CodewortAusVorwahl(2129));
    b.i16(2).i16(CodewortAusVorwahl(201)).i16(CodewortAusVorwahl(208));
    b.i16(1).i16(CodewortAusVorwahl(2));
    // The record holds a list of two codes, a list of one, and an empty list.
    b.i16(0);
    return b;
}

TEST(VorwahlDatei, LiestVorwahlenUndZonensatzpositionen) {
    const Bytebild b = ZweiVorwahlen();
    const auto datei = VorwahlDateiLesen(std::span<const std::uint8_t>(b.d));
    ASSERT_TRUE(datei.has_value()) << datei.error().beschreibung;
    EXPECT_EQ(datei->ortsnetze, (std::vector<std::string>{"201", "2129"}));
    EXPECT_EQ(datei->zonensatzpositionen, (std::vector<std::int32_t>{16, 0}));

    const auto zonen = ZonenlistenLesen(b.d, 16);
    ASSERT_TRUE(zonen.has_value());
    EXPECT_EQ(zonen->listen[0], (std::vector<std::string>{"201", "208"}));
    EXPECT_EQ(zonen->listen[1], (std::vector<std::string>{"2"}));
    EXPECT_TRUE(zonen->listen[2].empty());
    // The record's end is the builder's position after the last word written.
    EXPECT_EQ(zonen->ende, b.position());
}

TEST(VorwahlDatei, CodewortIstVorwahlMinus32768) {
    struct Fall {
        std::int16_t wort;
        const char* ziffern;
    };
    // 201 is stored as -32567 (bytes C9 80); the range is 0..65535.
    for (const Fall& f : {Fall{-32567, "201"}, Fall{-32768, "0"}, Fall{0, "32768"}, Fall{32767, "65535"}}) {
        SCOPED_TRACE(f.ziffern);
        EXPECT_EQ(VorwahlAusCodewort(f.wort), f.ziffern);
        // The code word is the code minus 32768, e.g. 201 - 32768 = -32567.
        EXPECT_EQ(CodewortAusVorwahl(static_cast<std::uint16_t>(std::stoul(f.ziffern))), f.wort);
    }
}

TEST(VorwahlDatei, AnzahlAusserhalbVonEinsBis8190IstFehlerhaft) {
    struct Fall {
        std::int16_t n;
        bool ok;
    };
    // 0 and 8191 lie just outside the allowed range, and 1 and 8190 lie at its edges inside it.
    for (const Fall& f : {Fall{0, false}, Fall{-1, false}, Fall{8191, false}, Fall{32767, false},
                          Fall{1, true}, Fall{8190, true}}) {
        SCOPED_TRACE(f.n);
        Bytebild b;
        b.i16(f.n);
        const auto datei = VorwahlDateiLesen(std::span<const std::uint8_t>(b.d));
        ASSERT_EQ(datei.has_value(), f.ok);
        if (!f.ok) {
            EXPECT_EQ(datei.error().art, VorwahlFehlerArt::AnzahlUngueltig);
            // The error text names the rejected count.
            EXPECT_NE(datei.error().beschreibung.find(std::to_string(f.n)), std::string::npos);
        } else {
            // The rest of the file is missing: every code reads as zeros.
            EXPECT_EQ(datei->anzahl(), f.n);
            // Missing bytes read as a zero word, which decodes to "32768", and as position 0.
            EXPECT_EQ(datei->ortsnetze.back(), "32768");
            EXPECT_EQ(datei->zonensatzpositionen.back(), 0);
        }
    }
}

TEST(VorwahlDatei, FehlendeDateiIstEinFehler) {
    const auto datei = VorwahlDateiLesen(static_cast<const Dateiinhalt*>(nullptr));
    ASSERT_FALSE(datei.has_value());
    EXPECT_EQ(datei.error().art, VorwahlFehlerArt::DateiFehlt);
}

TEST(VorwahlDatei, ZonensatzpositionNullOderNegativIstKeinSatz) {
    const Bytebild b = ZweiVorwahlen();
    // Position 0 means no record, while a negative position is out of range; the head reader
    // reports the same two errors.
    const auto null = ZonenlistenLesen(b.d, 0);
    ASSERT_FALSE(null.has_value());
    EXPECT_EQ(null.error().art, VorwahlFehlerArt::KeinZonensatz);
    const auto negativ = ZonenlistenLesen(b.d, -5);
    ASSERT_FALSE(negativ.has_value());
    EXPECT_EQ(negativ.error().art, VorwahlFehlerArt::ZonensatzAusserhalb);
    EXPECT_EQ(ZonensatzkopfLesen(b.d, 0).error().art, VorwahlFehlerArt::KeinZonensatz);
    EXPECT_EQ(ZonensatzkopfLesen(b.d, -5).error().art, VorwahlFehlerArt::ZonensatzAusserhalb);
}

TEST(VorwahlDatei, ZonensatzHinterDemEndeHatLeereListen) {
    const Bytebild b = ZweiVorwahlen();
    const auto zonen = ZonenlistenLesen(b.d, 100000);
    ASSERT_TRUE(zonen.has_value());
    for (const auto& liste : zonen->listen) {
        EXPECT_TRUE(liste.empty());
    }
    // The end is still computed from the position alone, here beyond the data.
    EXPECT_GT(zonen->ende - 1, static_cast<std::int64_t>(b.d.size()));
}

TEST(VorwahlDatei, NegativeListenlaengeIstLeerUndDieNaechsteFolgtDirekt) {
    Bytebild b;
    // Record at position 1: the length -3 reads no codes, the next word directly starts the second
    // list, and anzahlen keeps -3.
    b.i16(-3).i16(1).i16(CodewortAusVorwahl(89)).i16(0);
    const auto zonen = ZonenlistenLesen(b.d, 1);
    ASSERT_TRUE(zonen.has_value());
    const auto kopf = ZonensatzkopfLesen(b.d, 1);
    ASSERT_TRUE(kopf.has_value());
    EXPECT_EQ(kopf->ende, zonen->ende);
    EXPECT_EQ(kopf->ende, b.position());
    EXPECT_TRUE(zonen->listen[0].empty());
    EXPECT_EQ(zonen->anzahlen[0], -3);
    EXPECT_EQ(zonen->listen[1], (std::vector<std::string>{"89"}));
    EXPECT_TRUE(zonen->listen[2].empty());
}

TEST(VorwahlDatei, JedesAbgeschnitteneStueckWirdOhneAbsturzGelesen) {
    const Bytebild b = ZweiVorwahlen();
    for (std::size_t laenge = 0; laenge <= b.d.size(); ++laenge) {
        SCOPED_TRACE(laenge);
        const std::span<const std::uint8_t> stueck(b.d.data(), laenge);
        const auto datei = VorwahlDateiLesen(stueck);
        // Zero bytes hold no count, so only this length fails.
        if (laenge == 0) {
            EXPECT_FALSE(datei.has_value());
            continue;
        }
        ASSERT_TRUE(datei.has_value());
        for (auto position : datei->zonensatzpositionen) {
            // Only positive positions name a record; 0 and negatives are errors, as tested above.
            if (position > 0) {
                const auto zonen = ZonenlistenLesen(stueck, position);
                ASSERT_TRUE(zonen.has_value());
                // The first list never gains codes from truncation; it holds at most the two
                // written.
                EXPECT_LE(zonen->listen[0].size(), 2u);
                // The head alone gives the same counts and end.
                const auto kopf = ZonensatzkopfLesen(stueck, position);
                ASSERT_TRUE(kopf.has_value());
                EXPECT_EQ(kopf->anzahlen, zonen->anzahlen);
                EXPECT_EQ(kopf->ende, zonen->ende);
            }
        }
    }
}

} // namespace
} // namespace zarn
