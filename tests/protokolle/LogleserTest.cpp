#include "protokolle/Logleser.h"

#include "protokolle/Logzeile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace zarn {
namespace {

// A record read alone is the record read with its piece, in the first,
// a middle and the last piece, mixed in any order.
TEST(Satzleser, EinzelnerSatzWieImStueck) {
    const auto pfad =
        std::filesystem::temp_directory_path() / ("zarn-satzleser-" + std::to_string(::getpid()));
    std::string bytes;
    constexpr long long kAnzahl = 3000; // a little more than three pieces of own records
    for (long long k = 1; k <= kAnzahl; ++k) {
        char nummer[16];
        std::snprintf(nummer, sizeof nummer, "%07lld", k);
        bytes += nummer + std::string(kLogsatzlaenge - 7, ' ');
    }
    std::ofstream(pfad, std::ios::binary) << bytes;
    Logdatei datei(pfad);
    ASSERT_TRUE(datei.offen());
    Satzleser saetze(datei, kLogsatzlaenge);
    ASSERT_EQ(saetze.anzahl(), kAnzahl);
    ASSERT_LT(saetze.jeStueck(), kAnzahl / 2);
    std::mt19937 zufall(7);
    for (int i = 0; i < 2000; ++i) {
        const long long k = 1 + static_cast<long long>(zufall() % kAnzahl);
        const auto satz = (i % 2 == 0) ? saetze.EinzelnerSatz(k) : saetze.Satz(k);
        ASSERT_TRUE(satz) << k;
        ASSERT_EQ(satz->size(), kLogsatzlaenge) << k;
        ASSERT_EQ(std::stoll(std::string(satz->substr(0, 7))), k) << k;
    }
    std::filesystem::remove(pfad);
}

} // namespace
} // namespace zarn
