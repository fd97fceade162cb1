#include "basis/Zahltext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace zarn {
namespace {

TEST(ZahlAlsText, KlassischeBasicForm) {
    const struct {
        double wert;
        const char* erwartet;
    } faelle[] = {
        {0, "0"},
        {-0.0, "0"},
        {2, "2"},
        {-2, "-2"},
        {100, "100"},
        {1.5, "1.5"},
        {0.05, ".05"},
        {-0.5, "-.5"},
        {1234.5, "1234.5"},
        // 15 significant digits hide the binary representation error.
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {123456789012345, "123456789012345"},
        {0.0001, ".0001"},
        {1e-5, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.erwartet);
        EXPECT_EQ(ZahlAlsText(fall.wert), fall.erwartet);
    }
}

// Settings hold whole numbers the program wrote itself; a hand-edited value
// counts only when the whole field is a number, so "5x" does not turn a
// broken entry into a plausible one.
TEST(GanzeZahl, NurGanzeFelder) {
    const struct {
        const char* text;
        std::optional<long> erwartet;
    } faelle[] = {
        {"0", 0},
        {"12", 12},
        {"  12  ", 12},
        {"+5", 5},
        {"-3", -3},
        {"007", 7},
        {"99999999999999999999", 1'000'000'000L},
        {"-99999999999999999999", -1'000'000'000L},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"5x", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"\t5", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(GanzeZahl(fall.text), fall.erwartet);
    }
}

// The number at the start of a field, as dates and amounts of the data
// files are read: whole numbers take a short way, which must give the same
// double as the general one, up to where a double stops being exact.
TEST(ZahlAmAnfang, GanzeUndGebrocheneZahlen) {
    const struct {
        const char* text;
        std::optional<double> erwartet;
    } faelle[] = {
        {"2005", 2005.0},
        {"05", 5.0},
        {"  12abc", 12.0},
        {"\t+7", 7.0},
        {"-3;", -3.0},
        {"1.5", 1.5},
        {"5.", 5.0},
        {".25", 0.25},
        {"-.5x", -0.5},
        {"123456789012345", 123456789012345.0},
        {"1234567890123456789", 1234567890123456789.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(ZahlAmAnfang(fall.text), fall.erwartet);
    }
    EXPECT_TRUE(std::signbit(*ZahlAmAnfang("-0")));
}

} // namespace
} // namespace zarn
