// The engine against the real 2005 tariff data beside the repository: every
// provider is read, gets its tariff and has rate tables the loader accepts.

#include "basis/Datendatei.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Gespraechspreis.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zarn {
namespace {

using namespace std::chrono;

TEST(Realdaten, JederAnbieterBekommtTarifUndTabellen) {
    // The folder comes from the ZARN_REALDATEN macro; without anbieter.dat there, the test is
    // skipped rather than failed.
    const std::filesystem::path ordner = ZARN_REALDATEN;
    if (!std::filesystem::exists(ordner / "anbieter.dat")) {
        GTEST_SKIP() << "Realdaten fehlen: " << ordner;
    }
    Datendatei anbieterDat(ordner / "anbieter.dat");
    Datendatei tarifeDat(ordner / "tarife.dat");
    auto verzeichnis = AnbieterLaden(anbieterDat);
    ASSERT_TRUE(verzeichnis.has_value()) << verzeichnis.error().meldung;
    // The data set is expected to hold exactly 79 providers.
    ASSERT_EQ(verzeichnis->anzahl(), 79);

    const Datum mittwoch = 2005y / June / 1;
    const auto anbieter = anbieterDat.inhalt();
    // Tariffs are assigned for the test Wednesday and the local network key of 0201; afterwards
    // every provider must have a table number above 0.
    ASSERT_TRUE(TarifeZuordnen(*verzeichnis, *anbieter, mittwoch, Ortsnetzschluessel("0201"), true));
    const auto tarife = tarifeDat.inhalt();
    ASSERT_TRUE(tarife);

    int mitFerntarif = 0;
    for (int i = 0; i < verzeichnis->anzahl(); ++i) {
        const auto& a = verzeichnis->anbieter[static_cast<std::size_t>(i)];
        SCOPED_TRACE(a.Name);
        EXPECT_GT(a.AktuellerTarif.Tabellennummer, 0);
        EXPECT_EQ(a.AktuellerTarif.Gueltigkeitstext, " "); // valid without date limits
        // Each provider's text must begin with its tariff's Kennzahl followed by a space.
        EXPECT_EQ(a.Anbietertext.substr(0, a.AktuellerTarif.Kennzahl.size() + 1),
                  a.AktuellerTarif.Kennzahl + " ");
        bool irgendeineZone = false;
        for (int zone : {ZoneNah, Zone50km, ZoneFern, ZoneOrt, ZoneD1, ZoneD2, ZoneEPlus, ZoneO2}) {
            const Preiskontext kontext{&*verzeichnis, *tarife, zone, {}};
            Tagestarif tarif;
            // A 180 s call at 10:00 in each of eight zones; a provider passes if any zone prices
            // it.
            const auto e = Gespraechspreis(kontext, tarif, mittwoch, i, 10 * 3600, 180);
            if (!e.keinTarif()) {
                irgendeineZone = true;
                EXPECT_GE(e.Preis, 0.0);
                EXPECT_LT(e.Preis, 10.0); // three minutes never cost ten euro
                mitFerntarif += zone == ZoneFern ? 1 : 0;
            }
        }
        EXPECT_TRUE(irgendeineZone);
    }
    // More than 40 of the 79 providers must price the ZoneFern call.
    EXPECT_GT(mitFerntarif, 40);
}

} // namespace
} // namespace zarn
