#include "bedienung/Spaltenbreiten.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(SpaltenbreitenBerechnen, ZahlenPassenGanzNamenNehmenDenRest) {
    struct Fall {
        const char* name;
        int gesamt;
        Spaltenbedarf bedarf;
        std::array<int, 3> breiten;
    };
    const Fall faelle[] = {
        // Everything fits in the rule widths: the names take the rest.
        {"passt", 300, {{160, 60, 44}, {120, 40, 30}}, {196, 60, 44}},
        // A wide price and a wide fee widen their columns, the names give way.
        {"Pf-Gebuehr", 300, {{160, 60, 44}, {150, 75, 58}}, {167, 75, 58}},
        // A tariff table: the billing texts are the widest rule column.
        {"Tariftabelle", 300, {{60, 60, 150}, {40, 70, 200}}, {60, 70, 170}},
        // A narrow grid keeps the names at their floor: half the rule width.
        {"eng", 150, {{160, 60, 44}, {200, 70, 50}}, {80, 70, 50}},
        // A short name needs less than half the rule width.
        {"kurzer Name", 100, {{160, 60, 44}, {30, 70, 50}}, {30, 70, 50}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(SpaltenbreitenBerechnen(f.gesamt, f.bedarf), f.breiten);
    }
}

} // namespace
} // namespace zarn
