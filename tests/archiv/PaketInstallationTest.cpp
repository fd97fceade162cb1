// What zarn-daten packs for publishing is what the update installs.

#include "Tarifarchiv.h"
#include "archiv/Archivinstallation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zarn::update {
namespace {

#if defined(ZARN_DATEN_PROGRAMM) && defined(ZARN_BEISPIELQUELLE)
TEST(PaketInstallation, TheSampleTariffsPackedByZarnDatenInstall) {
    const test::Programmordner netz;
    // The program runs through the shell with each path in single quotes and its output thrown
    // away; the date argument is the one that reappears in the archive name installed below.
    const std::string befehl = std::string("'") + ZARN_DATEN_PROGRAMM + "' paket '" + ZARN_BEISPIELQUELLE +
                               "' '" + netz.pfad().string() + "' 20050301 > /dev/null";
    ASSERT_EQ(std::system(befehl.c_str()), 0);

    const test::Programmordner programm;
    // A file the archive does not hold is written first, so the last check shows that installing
    // leaves other program files as they were.
    programm.Schreiben("vorwahl.dat", std::string("bleibt"));
    const auto ergebnis = ArchivdateiInstallieren(netz.pfad() / "tarife_20050301.zip", programm.pfad());
    ASSERT_TRUE(ergebnis.ok) << ergebnis.meldung;
    // Exactly these four names are expected, in byte order, where the capital D of Datum.Dat sorts
    // before the lowercase names.
    EXPECT_EQ(ergebnis.dateien,
              (std::vector<std::string>{"Datum.Dat", "anbieter.dat", "ausland.dat", "tarife.dat"}));
    EXPECT_EQ(programm.Lesen("vorwahl.dat"), "bleibt");
}
#endif

} // namespace
} // namespace zarn::update
