#include "bedienung/Tabellendialog.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(ZonenAusEinstellung, KlartextsucheUndVorgabe) {
    using Z = std::array<bool, 8>;
    EXPECT_EQ(ZonenAusEinstellung("1|3|6|"), (Z{false, true, true, false, true, false, false, false}));
    // "11|" contains "1|": o2 ticks 50km as well.
    EXPECT_EQ(ZonenAusEinstellung("11|"), (Z{false, true, false, false, false, false, false, true}));
    EXPECT_EQ(ZonenAusEinstellung(""), (Z{false, true, true, false, true, false, false, false}));
    EXPECT_EQ(ZonenAusEinstellung("5|9|"), (Z{false, true, true, false, true, false, false, false}));
}

TEST(TagTypAusEinstellung, NurEinsIstDerAktuelleTag) {
    const std::pair<std::optional<int>, int> faelle[] = {{1, 1}, {0, 0}, {std::nullopt, 0}, {2, 0}, {-1, 0}};
    for (const auto& [gespeichert, wahl] : faelle) {
        EXPECT_EQ(TagTypAusEinstellung(gespeichert), wahl) << gespeichert.value_or(-99);
    }
}

TEST(ZonenAlsEinstellung, NummernInKastenreihenfolge) {
    EXPECT_EQ(ZonenAlsEinstellung({true, false, true, true, false, false, true, true}), "0|3|4|8|11|");
    EXPECT_EQ(ZonenAlsEinstellung({}), "");
}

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
