#include "zonen/Rufnummer.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(RufnummerNormalisieren, SchreibweisenDerLeuteWerdenZurEigenen) {
    struct Fall {
        const char* getippt;
        const char* nummer;
    };
    const Fall faelle[] = {
        {"089 1234567", "089-1234567"},
        {"089/1234567", "089-1234567"},
        {"089 / 123 45 67", "089-1234567"},
        {"(089) 1234567", "089-1234567"},
        {"089.1234567", "089-1234567"},
        {"089- 1234567", "089-1234567"},
        {" 089 1234567 ", "089-1234567"},
        {"+49 89 1234567", "089-1234567"},
        {"+49 (0)89 1234567", "089-1234567"},
        {"+49 (0) 89 / 12 34 567", "089-1234567"},
        {"0049 89 1234567", "089-1234567"},
        {"+4989 1234567", "089-1234567"},
        {"+49 171 1234567", "0171-1234567"},
        // A number abroad keeps its groups, only "+" becomes "00".
        {"+43 1 5123456", "0043 1 5123456"},
        {"0043 1 5123456", "0043 1 5123456"},
        {"0099 12", "0099 12"},
        // Already the program's spelling, or one group: unchanged.
        {"089-1234567", "089-1234567"},
        {"0891234567", "0891234567"},
        {"004989123", "089123"},
        // A local number has no area code to set apart.
        {"12 34 567", "1234567"},
        // Anything else is left for the checks to name.
        {"", ""},
        {"Oma", "Oma"},
        {"089 12a", "089 12a"},
        {"+", "+"},
        {"+49", "+49"},
        {"089+123", "089+123"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string("\"") + f.getippt + "\"");
        EXPECT_EQ(RufnummerNormalisieren(f.getippt), f.nummer);
    }
}

} // namespace
} // namespace zarn
