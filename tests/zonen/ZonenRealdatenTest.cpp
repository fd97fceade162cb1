// Area codes, zones and countries against the real 2005 data beside the
// repository (skipped when it is absent).

#include "Zonenbilder.h"
#include "bedienung/Laender.h"
#include "bedienung/Vorwahlen.h"
#include "bedienung/Vorwahlexport.h"
#include "tarif/Tariftabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zarn {
namespace {

// The folder comes from the build setting ZARN_REALDATEN; every test checks for vorwahl.dat and
// ausland.dat inside it before anything else touches it.
const std::filesystem::path kOrdner = ZARN_REALDATEN;

// plattform and uhr are declared before anwendung, so both already exist when anwendung's
// initializer receives them. The fixed clock makes the results the same whatever day the tests
// run.
struct Realanwendung {
    test::PlattformAttrappe plattform;
    Stelluhr uhr{std::chrono::year{2005} / 6 / 1, 12 * 3600};
    Anwendung anwendung{kOrdner, plattform, uhr};

    // Loads the area codes on construction, so each test starts with Ortsnetzliste already filled.
    Realanwendung() { VorwahlenLaden(anwendung); }
    Hauptzustand& f() { return anwendung.fenster; }
    Zonendaten& z() { return anwendung.zonen; }
};

// Being a macro, GTEST_SKIP returns from the test body that uses it, not from a helper. The test
// is skipped when either file is missing.
#define REALDATEN_ODER_UEBERSPRINGEN()                                                                       \
    if (!std::filesystem::exists(kOrdner / "vorwahl.dat") ||                                                 \
        !std::filesystem::exists(kOrdner / "ausland.dat"))                                                   \
    GTEST_SKIP() << "Realdaten fehlen: " << kOrdner

TEST(ZonenRealdaten, VorwahlenMitGetrenntenSolingenUndMannheim) {
    REALDATEN_ODER_UEBERSPRINGEN();
    Realanwendung t;
    const auto& liste = t.z().Ortsnetzliste;
    // 5216 real codes plus slot 0, the index that OrtsnetzSuchen returns for "not found", so real
    // entries start at index 1.
    ASSERT_EQ(liste.size(), 5216u + 1);
    EXPECT_FALSE(t.z().VorwahlFehlt);
    // Each Solingen code (2120 to 2129) and Mannheim code (6211 to 6218) must be its own entry. A
    // shared short code such as 212 or 621 must be absent, because the first prefix match in file
    // order would otherwise catch the longer numbers.
    for (const char* vorwahl : {"2120", "2121", "2125", "2129", "6211", "6216", "6218", "201", "30", "89"}) {
        SCOPED_TRACE(vorwahl);
        EXPECT_NE(std::find(liste.begin(), liste.end(), vorwahl), liste.end());
    }
    for (const char* fehlt : {"212", "621"}) {
        EXPECT_EQ(std::find(liste.begin(), liste.end(), fehlt), liste.end());
    }
}

TEST(ZonenRealdaten, ZonenAusEssen) {
    REALDATEN_ODER_UEBERSPRINGEN();
    struct Fall {
        const char* nach;
        int zone;
        const char* nachDanach;
        const char* land;
    };
    // Every call is made from Essen (0201). nachDanach is OrtNach after ZoneBestimmen, which puts
    // a hyphen behind the code it found: "0212912345" matches 2129 and becomes "02129-12345". land
    // is only compared for calls abroad.
    const std::vector<Fall> faelle{
        {"0201123456", ZoneOrt, "0201-123456", ""},
        {"030123456", ZoneFern, "030-123456", ""},
        {"089123", ZoneFern, "089-123", ""},
        {"0212912345", Zone50km, "02129-12345", ""}, // Haan, its own entry
        {"062195123", ZoneFern, "062195123", ""},    // looked up as 6216
        {"01711234567", ZoneD1, "0171-1234567", ""},
        {"01791234567", ZoneO2, "0179-1234567", ""},
        {"0043", ZoneAusland, "0043", "Österreich 0043"},
        {"00431234", ZoneAusland, "00431-234", "Wien 00431"},
        {"0016175551234", ZoneAusland, "001-6175551234", "USA 001"},
        {"0012125551234", ZoneAusland, "001212-5551234", "New York (USA state) 001212 ..."},
        {"0012895551234", ZoneAusland, "001289-5551234", "Kanada 001289 ..."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.nach);
        // A fresh application per case, so zone, fields and messages from the previous case cannot
        // carry over; each case reloads the area codes.
        Realanwendung t;
        t.f().OrtVon.text = "0201";
        t.f().OrtNach.text = fall.nach;
        // An empty return together with an empty platform message list means the number was
        // accepted without any complaint.
        EXPECT_EQ(ZoneBestimmen(t.anwendung), "");
        EXPECT_EQ(t.f().AktuelleZone, fall.zone);
        EXPECT_EQ(t.f().OrtNach.text, fall.nachDanach);
        if (fall.zone == ZoneAusland) {
            EXPECT_EQ(t.f().TarifWahl.text, fall.land);
        }
        EXPECT_TRUE(t.plattform.meldungen.empty());
    }
}

TEST(ZonenRealdaten, ExportierteZonenStimmenMitZoneBestimmen) {
    REALDATEN_ODER_UEBERSPRINGEN();
    // For the first hundred codes: the own code is Ort, and every code the
    // export lists under [CityCall] or [RegioCall] gives Nah or 50km.
    Realanwendung t;
    // Starts at 1 to skip the not-found slot. List entries lack the leading zero, so it is added
    // to get a dialable code such as "0201".
    for (std::size_t i = 1; i <= 100; ++i) {
        const std::string vorwahl = "0" + t.z().Ortsnetzliste[i];
        SCOPED_TRACE(vorwahl);
        // Lines before the first section header (zone still -1), empty lines and codes that
        // OrtsnetzSuchen cannot place (index 0) are passed over.
        const auto zeilen = VorwahldateiZeilen(t.z(), vorwahl, static_cast<int>(i));
        ASSERT_TRUE(zeilen.has_value());
        int zone = -1;
        for (const std::string& zeile : *zeilen) {
            if (zeile == "[CityCall]" || zeile == "[RegioCall]") {
                // A header sets the expected zone for every following line until the next header.
                zone = zeile == "[CityCall]" ? ZoneNah : Zone50km;
                continue;
            }
            if (zone < 0 || zeile.empty() || OrtsnetzSuchen(t.z().Ortsnetzliste, zeile) == 0) {
                continue;
            }
            // Both fields are set anew for every line, because ZoneBestimmen rewrites OrtNach (it
            // adds the hyphen).
            t.f().OrtVon.text = vorwahl;
            t.f().OrtNach.text = zeile;
            ZoneBestimmen(t.anwendung);
            // A list entry can be the prefix of a longer code listed earlier
            // in another zone; only codes that the entry itself names count.
            if (t.z().Ortsnetzliste[static_cast<std::size_t>(OrtsnetzSuchen(t.z().Ortsnetzliste, zeile))] ==
                zeile.substr(1)) {
                // A closer zone than the section names also passes: Ort or Nah are accepted for a
                // code listed under RegioCall.
                EXPECT_TRUE(t.f().AktuelleZone == zone || t.f().AktuelleZone == ZoneOrt ||
                            t.f().AktuelleZone == ZoneNah)
                    << zeile << " zone " << t.f().AktuelleZone;
            }
        }
        // The code called from itself must come out as the local zone.
        t.f().OrtNach.text = vorwahl;
        ZoneBestimmen(t.anwendung);
        EXPECT_EQ(t.f().AktuelleZone, ZoneOrt);
    }
    // Messages are gathered over all the calls and checked once at the end.
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

TEST(ZonenRealdaten, LaenderUndTarifgruppen) {
    REALDATEN_ODER_UEBERSPRINGEN();
    Realanwendung t;
    // Loading the countries fills both TarifWahl's entries and Vorwahlen, so their counts must
    // agree: 515 countries and 79 tariff columns.
    ASSERT_TRUE(LaenderLaden(t.anwendung));
    EXPECT_EQ(t.f().TarifWahl.anzahl(), 515);
    EXPECT_EQ(t.z().LaenderzahlAusland, 515);
    EXPECT_EQ(t.z().SpaltenzahlAusland, 79);
    ASSERT_EQ(t.z().Vorwahlen.size(), 515u);
    for (int j = 0; j < 515; ++j) {
        const auto& eintrag = t.f().TarifWahl.eintraege[static_cast<std::size_t>(j)];
        const auto& vorwahlen = t.z().Vorwahlen[static_cast<std::size_t>(j)];
        // Each Vorwahlen entry ends in a colon. An entry with more than one colon holds several
        // codes, and exactly those entries are shown with a trailing " ...", as in "Kanada 001289
        // ...".
        EXPECT_TRUE(vorwahlen.ends_with(":")) << eintrag;
        EXPECT_EQ(eintrag.ends_with(" ..."), std::count(vorwahlen.begin(), vorwahlen.end(), ':') > 1)
            << eintrag;
    }
    // With no country selected, every column gives tariff group 0.
    EXPECT_EQ(AuslandsTarifgruppe(t.anwendung, 1), 0) << "no country selected";
    t.f().TarifWahl.Waehlen(0);
    int mitGruppe = 0;
    // Columns 1 to 79 are valid, and for the first country at least one of them must carry a
    // group. Column 80, one past SpaltenzahlAusland, gives 0.
    for (std::int32_t k = 1; k <= 79; ++k) {
        const int gruppe = AuslandsTarifgruppe(t.anwendung, k);
        EXPECT_GE(gruppe, 0);
        mitGruppe += gruppe > 0 ? 1 : 0;
    }
    EXPECT_GT(mitGruppe, 0);
    EXPECT_EQ(AuslandsTarifgruppe(t.anwendung, 80), 0);
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

TEST(ZonenRealdaten, VorwahldateiFuerEssen) {
    REALDATEN_ODER_UEBERSPRINGEN();
    Realanwendung t;
    test::Programmordner ziel;
    // The export is written into a test folder and then read back as text.
    ASSERT_TRUE(Vorwahldatei(t.anwendung, "0201", (ziel.pfad() / "0201.DAT").string()));
    const std::string inhalt = ziel.Lesen("0201.DAT");
    // Lines end in CRLF. The header names the code, then comes a blank line, then the CityCall
    // section; RegioCall follows after another blank line. 0208 appearing before the RegioCall
    // header places it in the City section.
    EXPECT_TRUE(inhalt.starts_with("Ortsnetz 0201\r\n\r\n[CityCall]\r\n")) << inhalt;
    EXPECT_NE(inhalt.find("\r\n\r\n[RegioCall]\r\n"), std::string::npos);
    EXPECT_LT(inhalt.find("\r\n0208\r\n"), inhalt.find("[RegioCall]")) << "Mülheim is in Essen's City zone";
    EXPECT_TRUE(inhalt.ends_with("\r\n"));
}

} // namespace
} // namespace zarn
