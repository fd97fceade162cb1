/*
 * Checks the year_month_day printer that failed assertions use, both on its own and inside
 * optional and vector, against the exact text gtest shows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

TEST(Pruefausgabe, DatenErscheinenAlsKalenderdatum) {
    struct Fall {
        year_month_day datum;
        const char* text;
    };
    // Year 998 shows the padding to four digits; 30 February shows that an invalid date still
    // prints its fields, followed by the marker.
    const Fall faelle[] = {
        {2005y / June / 1, "2005-06-01"},
        {year{998} / December / 31, "0998-12-31"},
        {2005y / February / 30, "2005-02-30 (kein gültiges Datum)"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(testing::PrintToString(f.datum), f.text);
    }
    // Inside the containers assertions compare, too.
    EXPECT_EQ(testing::PrintToString(std::optional<year_month_day>(2005y / June / 1)), "(2005-06-01)");
    EXPECT_EQ(testing::PrintToString(std::vector<year_month_day>{2005y / June / 1, 2005y / June / 4}),
              "{ 2005-06-01, 2005-06-04 }");
}

} // namespace
