/*
 * Checks how the table dialog's values travel to and from the settings store. Zone ticks are read
 * from a text setting by searching for each box's number followed by "|", and are written back in
 * box order. The stored day type, the table type and the durations fall back to fixed choices when
 * the stored text does not fit. TabellendialogSchreiben followed by TabellendialogLesen must give
 * back every field unchanged. The count and hour fields are corrected on their own. Each test
 * builds an Einstellungen object directly, so no file or window is involved.
 */
#include "bedienung/Tabellendialog.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(ZonenAusEinstellung, KlartextsucheUndVorgabe) {
    using Z = std::array<bool, 8>;
    EXPECT_EQ(ZonenAusEinstellung("1|3|6|"), (Z{false, true, true, false, true, false, false, false}));
    // "11|" contains "1|": o2 ticks 50km as well.
    EXPECT_EQ(ZonenAusEinstellung("11|"), (Z{false, true, false, false, false, false, false, true}));
    // An empty setting and one naming none of the boxes' numbers both give the ticks that "1|3|6|"
    // gives: boxes 1, 2 and 4.
    EXPECT_EQ(ZonenAusEinstellung(""), (Z{false, true, true, false, true, false, false, false}));
    EXPECT_EQ(ZonenAusEinstellung("5|9|"), (Z{false, true, true, false, true, false, false, false}));
}

// Only a stored 1 gives choice 1. A stored 0, a missing value, 2 and -1 all give choice 0.
TEST(TagTypAusEinstellung, NurEinsIstDerAktuelleTag) {
    const std::pair<std::optional<int>, int> faelle[] = {{1, 1}, {0, 0}, {std::nullopt, 0}, {2, 0}, {-1, 0}};
    for (const auto& [gespeichert, wahl] : faelle) {
        // -99 marks the missing value in the failure output.
        EXPECT_EQ(TagTypAusEinstellung(gespeichert), wahl) << gespeichert.value_or(-99);
    }
}

TEST(ZonenAlsEinstellung, NummernInKastenreihenfolge) {
    // The ticked boxes 0, 2, 3, 6 and 7 carry the numbers 0, 3, 4, 8 and 11, each followed by "|".
    // All boxes unticked give an empty setting.
    EXPECT_EQ(ZonenAlsEinstellung({true, false, true, true, false, false, true, true}), "0|3|4|8|11|");
    EXPECT_EQ(ZonenAlsEinstellung({}), "");
}

// An empty or non-numeric type and a type of 0 become 1, while 9 becomes 4. Empty durations become
// the default list.
TEST(TabellendialogLesen, TypUndDauernFallenAufVorgabenZurueck) {
    const struct {
        const char* typ;
        const char* dauern;
        int typErwartet;
        const char* dauernErwartet;
    } faelle[] = {
        {"", "", 1, "0:15,5:01,60:01"},  {"0", "1:00", 1, "1:00"}, {"3", "2:00,4:00", 3, "2:00,4:00"},
        {"9", "", 4, "0:15,5:01,60:01"}, {"x", "0:30", 1, "0:30"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.typ) + " / " + fall.dauern);
        Einstellungen e;
        e[Einstellung::TabellenTyp] = fall.typ;
        e[Einstellung::Tabelle] = fall.dauern;
        const Tabellendialogwerte w = TabellendialogLesen(e);
        EXPECT_EQ(w.typ, fall.typErwartet);
        EXPECT_EQ(w.dauern, fall.dauernErwartet);
        // The default list is shown, not stored, until OK.
        EXPECT_EQ(e[Einstellung::Tabelle], fall.dauern);
    }
}

TEST(TabellendialogSchreiben, JederWertKommtInSeineEinstellungUndZurueck) {
    // Every value differs from its default and from the others, so a value
    // stored under a neighbour's key, or not at all, shows.
    Tabellendialogwerte w;
    w.typ = 3;
    w.zonen = {true, false, false, true, false, false, true, false};
    w.dauern = "1:00,2:30";
    w.vergleich = "Anbieter B";
    w.start = "7";
    w.stop = "19";
    w.tagTyp = 1;
    w.anbieter = Anbieteranzeige::NetzNr;
    w.mindestens = "3";
    w.sekundenGenau = true;
    w.anbieterLinks = true;
    w.legende = false;
    w.preis = Preisanzeige::NeueZeile;
    w.anhaengen = true;
    w.browser = false;
    Einstellungen e;
    TabellendialogSchreiben(e, w);
    EXPECT_EQ(TabellendialogLesen(e), w);
    // What the run and ZARN.INI read.
    EXPECT_EQ(e[Einstellung::TabellenTyp], "3");
    // Boxes 0, 3 and 6 are ticked in w.zonen, and they carry the numbers 0, 4 and 8.
    EXPECT_EQ(e[Einstellung::TabZonen], "0|4|8|");
    EXPECT_EQ(e[Einstellung::TabStart], "7");
    EXPECT_EQ(e[Einstellung::TabStop], "19");
    EXPECT_EQ(e[Einstellung::TabTagTyp], "1");
    EXPECT_EQ(e[Einstellung::AnbieterZeigen], "1");
    EXPECT_EQ(e[Einstellung::ZeigPreis], "1");
    EXPECT_EQ(e[Einstellung::StartBrowser], "0");

    // The other way round for the switches and choices.
    w.sekundenGenau = false;
    w.anbieterLinks = false;
    w.legende = true;
    w.anhaengen = false;
    w.browser = true;
    w.tagTyp = 0;
    w.anbieter = Anbieteranzeige::Beides;
    w.preis = Preisanzeige::Keine;
    TabellendialogSchreiben(e, w);
    EXPECT_EQ(TabellendialogLesen(e), w);
}

// Among these texts the count keeps 1 to 99 and the hour keeps 1 and 24. Every other text is
// replaced, the count by "2" and the hour by "0", and nullopt means the text stays as typed.
TEST(Feldkorrekturen, AnzahlUndStunde) {
    const struct {
        const char* text;
        std::optional<std::string> anzahl, stunde;
    } faelle[] = {
        {"0", "2", "0"},
        {"1", std::nullopt, std::nullopt},
        {"24", std::nullopt, std::nullopt},
        {"25", std::nullopt, "0"},
        {"99", std::nullopt, "0"},
        {"100", "2", "0"},
        {"abc", "2", "0"},
        {"-3", "2", "0"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(AnzahlKorrigieren(fall.text), fall.anzahl);
        EXPECT_EQ(StundeKorrigieren(fall.text), fall.stunde);
    }
}

} // namespace
} // namespace zarn
