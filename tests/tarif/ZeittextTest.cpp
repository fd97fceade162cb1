/*
 * Tests the time text conversions in Zeittext. ZeitTextInSekunden reads colon-separated fields:
 * the first is weighted by gewicht, and each later field's weight is the previous one divided by
 * 60. The two formatters are pinned by tables and by round trips through the parser.
 */
#include "tarif/Zeittext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

// "9:30:15" with 3600 gives 9*3600 + 30*60 + 15*1 = 34215. "1:30" with 30 gives 30: the second
// field's weight would be 0.5, below 1, so reading stops. "1:30:30" with 90 gives 90 + 30*1.5 =
// 135, because the third weight 0.025 stops it.
TEST(ZeitTextInSekunden, FelderMitAbnehmendemGewicht) {
    const struct {
        const char* text;
        double gewicht;
        double erwartet;
    } faelle[] = {
        {"", 1, 0},
        {"", 60, 0},
        {"", 3600, 0},
        {"abc", 60, 0},
        {" 5", 60, 300},
        {"1.5", 60, 90},
        {"25:00:00", 3600, 90000},
        {"9:30", 3600, 34200},
        {"9:30:15", 3600, 34215},
        {"90", 60, 5400},
        {"1:30", 60, 90},
        {"0:07", 60, 7},
        // Fields beyond the weight's reach are ignored.
        {"1:30:45", 60, 90},
        {"45:30", 1, 45},
        {"9:30:15:20", 3600, 34215},
        {"0:0:30", 3600, 30},
        {":30", 60, 30},
        {"1:", 60, 60},
        // Reading stops as soon as the weight falls below 1, not only at 0.
        {"1:30", 30, 30},
        {"1:30:30", 90, 135},
        {"", 0, 0},
        {"5", 0, 0},
    };
    for (const auto& fall : faelle) {
        // Names the text and weight, so a failure shows which row broke.
        SCOPED_TRACE(::testing::Message() << '"' << fall.text << "\" mit Gewicht " << fall.gewicht);
        EXPECT_DOUBLE_EQ(ZeitTextInSekunden(fall.text, fall.gewicht), fall.erwartet);
    }
}

// Each field's value is its leading numeric prefix: blanks, an optional sign, digits and at most
// one decimal point. A comma, an exponent or a leading letter ends it, and a sign with no digit
// after it gives 0.
TEST(ZeitTextInSekunden, FeldwertWirdVomAnfangBisZurErstenFremdenStelleGelesen) {
    const struct {
        const char* feld;
        double erwartet;
    } faelle[] = {
        {"5", 5},       {"  5", 5}, {"\t5", 5}, {"5x", 5},     {"5 3", 5},       {".5", 0.5}, {"5.", 5},
        {"1.2.3", 1.2}, {"+2", 2},  {"-2", -2}, {"-.5", -0.5}, {"- 5", 0},       {"-", 0},    {".", 0},
        {"x5", 0},      {"1,5", 1}, {"1e3", 1}, {"007", 7},    {"12.25", 12.25},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        EXPECT_DOUBLE_EQ(ZeitTextInSekunden(fall.feld, 1), fall.erwartet);
    }
    // Every field is read the same way, blanks before the number included.
    EXPECT_DOUBLE_EQ(ZeitTextInSekunden(" 9 : 05x: 3", 3600), 9 * 3600 + 5 * 60 + 3);
    // The minus belongs only to the first field: -1*60 + 30*1 = -30.
    EXPECT_DOUBLE_EQ(ZeitTextInSekunden("-1:30", 60), -30);
}

// Minutes have no upper limit and seconds are truncated to two digits. From 600000 seconds (10000
// minutes) on, only whole minutes are shown. A negative value gets one minus in front of the whole
// text.
TEST(SekundenInDauerText, MinutenUndZweistelligeSekunden) {
    const struct {
        double sekunden;
        const char* erwartet;
    } faelle[] = {
        {86400, "1440:00"}, {7, "0:07"},          {59.9, "0:59"},      {0, "0:00"},
        {60, "1:00"},       {330, "5:30"},        {599999, "9999:59"}, {599999.9, "9999:59"},
        {600000, "10000"},  {10000000, "166666"}, {-7, "-0:07"},       {-90, "-1:30"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sekunden);
        EXPECT_EQ(SekundenInDauerText(fall.sekunden), fall.erwartet);
    }
}

TEST(SekundenInDauerText, WirdMitGewicht60Zurueckgelesen) {
    // Covers every whole second of a day. ASSERT stops at the first mismatch instead of reporting
    // thousands of failures.
    for (int s = 0; s <= 86400; ++s) {
        const std::string text = SekundenInDauerText(s);
        ASSERT_EQ(ZeitTextInSekunden(text, 60), s) << text;
    }
}

// Wraps into one day, negatives included: -90000 + 2*86400 = 82800, which is 23:00:00.
TEST(SekundenInUhrzeit, UhrzeitModuloEinTag) {
    const struct {
        long long sekunden;
        const char* erwartet;
    } faelle[] = {
        {0, "0:00:00"},
        {86400, "0:00:00"},
        {3599, "0:59:59"},
        {32700, "9:05:00"},
        {86399, "23:59:59"},
        {90000, "1:00:00"},
        {36015, "10:00:15"},
        {-1, "23:59:59"},
        {-86400, "0:00:00"},
        {-90000, "23:00:00"},
        {86400LL * 1000 + 61, "0:01:01"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sekunden);
        EXPECT_EQ(SekundenInUhrzeit(fall.sekunden), fall.erwartet);
    }
}

TEST(SekundenInUhrzeit, WirdMitGewicht3600Zurueckgelesen) {
    // Hours are not zero-padded, yet every second of the day still reads back with weight 3600.
    for (long long s = 0; s < 86400; ++s) {
        const std::string text = SekundenInUhrzeit(s);
        ASSERT_EQ(ZeitTextInSekunden(text, 3600), static_cast<double>(s)) << text;
    }
}

} // namespace
} // namespace zarn
