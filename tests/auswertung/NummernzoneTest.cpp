// The numbers of a router's call list, priced by one comparison over the
// whole list, each cost what it costs looked up alone as a typed number:
// what the comparison keeps from one number to the next (area codes found,
// zones between two codes, the country list) never changes a later number.

#include "Zonenbilder.h"
#include "auswertung/Tarifvergleich.h"
#include "bedienung/Vergleichsgrundlage.h"
#include "programm/Start.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

// Each domestic zone and each foreign group its own price a minute, so a
// number placed in another zone or country costs another amount.
test::Tabelle JeZoneEinPreis() {
    test::Tabelle t;
    for (int abstand = 0; abstand <= 56; abstand += 8) {
        const test::Slots slots{test::Slot(24, 0.01f * static_cast<float>(abstand / 8 + 1))};
        t.inland[abstand] = {slots, slots};
    }
    for (int gruppe = 1; gruppe <= 6; ++gruppe) {
        const test::Slots slots{test::Slot(24, 0.10f * static_cast<float>(gruppe))};
        t.ausland.push_back({slots, slots});
    }
    return t;
}

TEST(Nummernzone, JedeNummerWieAlleinGewaehlt) {
    test::Testanwendung t;
    // "2054" stands before "20": a number 02054… finds 2054, one 02051…
    // finds 20, so 20 alone says nothing about numbers beginning 2054.
    // 2054 is Nah from 201, 208 50km, 20 and 30 Fern.
    t.ordner.Schreiben("vorwahl.dat", test::VorwahlDat({
                                          {"201", {{{"201", "2054"}, {"208"}, {}}}},
                                          {"2054", {{{"2054", "201"}, {}, {}}}},
                                          {"20", {}},
                                          {"208", {}},
                                          {"30", {}},
                                      }));
    t.ordner.Schreiben("ausland.dat", test::AuslandDat(test::Nordamerika(), 1));
    t.ordner.Schreiben("anbieter.dat", test::AnbieterDat({{"Eins", {test::Tarif{.kennzahl = "01011"}}}}));
    t.ordner.Schreiben("tarife.dat", test::TarifeDat({JeZoneEinPreis()}));
    t.ordner.Schreiben("ZARN.INI", std::string("Von= 0201\r\n"));
    Starten(t.anwendung, StartoptionenAusArgumenten({}), std::string());
    ASSERT_EQ(t.f().OrtVon.text.substr(0, 4), "0201");

    // In an order that would mislead a cache keyed by too short a prefix:
    // 20 is found first, then numbers under 2054 and 208 follow.
    const std::vector<std::string> nummern{
        "02051 12345",  "02054 12345", "0208 777",     "02051 999",  "02054 999",  "0201 4711",
        "0043 1 23456", "001268 5551", "001 555 1234", "0043 662 1", "030 123456", "02055 1",
    };
    auto gespraech = [](const std::string& nummer) {
        return Vergleichsgespraech{2005y / May / 3, 10 * 3600, 120, "", "", nummer};
    };
    const auto liste = TarifvergleichBauen(t.anwendung, 0);
    std::vector<double> betraege;
    for (const std::string& nummer : nummern) {
        SCOPED_TRACE(nummer);
        const Vergleichspreis alleine = TarifvergleichBauen(t.anwendung, 0)->Preis(gespraech(nummer));
        const Vergleichspreis inDerListe = liste->Preis(gespraech(nummer));
        ASSERT_EQ(alleine.marke, Vergleichsmarke::Keine);
        EXPECT_EQ(inDerListe.marke, alleine.marke);
        EXPECT_EQ(inDerListe.betrag, alleine.betrag);
        betraege.push_back(alleine.betrag);
    }
    // The cases differ where the fixture says they do: 20 Fern, 2054 Nah,
    // 208 50km; Austria and Antigua abroad in their own groups.
    EXPECT_NE(betraege[0], betraege[1]);
    EXPECT_NE(betraege[1], betraege[2]);
    EXPECT_EQ(betraege[0], betraege[3]);
    EXPECT_NE(betraege[6], betraege[7]);
    EXPECT_EQ(betraege[6], betraege[9]);
}

} // namespace
} // namespace zarn
