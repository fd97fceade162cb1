/*
 * Checks the area code lookup and the number text helpers on small lists, without data files.
 * OrtsnetzSuchen returns the index of the first entry, in list order, that prefixes the digits
 * after one leading zero; it searches from index 1, and 0 means no match. So "02129123" gives 1
 * rather than 2, and "00201" gives 0.
 */
#include "zonen/Zonendaten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarn {
namespace {

TEST(OrtsnetzSuchen, ErsterPraefixTrefferInDateireihenfolge) {
    const std::vector<std::string> liste{"", "2129", "212", "201", "20"};
    struct Fall {
        const char* text;
        int index;
    };
    for (const Fall& fall : {Fall{"02129123", 1}, Fall{"2125", 2}, Fall{"0201", 3}, Fall{"0201-555", 3},
                             Fall{"0208", 4}, Fall{"00201", 0}, Fall{"030", 0}, Fall{"", 0}}) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(OrtsnetzSuchen(liste, fall.text), fall.index);
    }
}

TEST(Nummerntext, NurZiffernUndBindestrich) {
    std::string text = "(0201) 12-34/5 ä";
    NurZiffern(text);
    EXPECT_EQ(text, "020112345");

    struct Fall {
        const char* text;
        std::size_t position;
        const char* ergebnis;
    };
    // BindestrichEinfuegen puts '-' before the character at index position-1, and only when that
    // index lies inside the text and the text has no hyphen yet. "02015" at 5 gives "0201-5",
    // "0201" at 5 is left alone, and position 0 changes nothing.
    for (const Fall& fall :
         {Fall{"0201555", 5, "0201-555"}, Fall{"0201", 5, "0201"}, Fall{"02015", 5, "0201-5"},
          Fall{"0201-555", 5, "0201-555"}, Fall{"02-01555", 5, "02-01555"}, Fall{"abc", 1, "-abc"},
          Fall{"abc", 0, "abc"}}) {
        SCOPED_TRACE(fall.text);
        std::string t = fall.text;
        BindestrichEinfuegen(t, fall.position);
        EXPECT_EQ(t, fall.ergebnis);
    }
}

} // namespace
} // namespace zarn
