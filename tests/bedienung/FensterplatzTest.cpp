#include "bedienung/Fensterplatz.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

// A 1000 x 800 work area and a 400 x 300 window: the window fits with its
// left edge at 0..600 and its top at 0..500.
TEST(GespeicherterFensterplatz, NurWennDasFensterGanzAufDemBildschirmLiegt) {
    struct Fall {
        const char* links;
        const char* oben;
        std::optional<Fensterplatz> platz;
    };
    const Fall faelle[] = {
        {"", "100", std::nullopt},
        {"100", "200", Fensterplatz{100, 200}},
        {"0", "0", Fensterplatz{0, 0}},
        {"600", "500", Fensterplatz{600, 500}},
        {"601", "500", std::nullopt},
        {"600", "501", std::nullopt},
        {"-1", "0", std::nullopt},
        {" 150x", "20", Fensterplatz{150, 20}},
        {"abc", "", Fensterplatz{0, 0}},
        {"1e300", "0", std::nullopt},
        {"99999999999999999999", "0", std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.links) + "/" + f.oben);
        EXPECT_EQ(GespeicherterFensterplatz(f.links, f.oben, 1000, 800, 400, 300), f.platz);
    }
}

} // namespace
} // namespace zarn
