/*
 * Tests loading a provider's rate table for one day and zone from tarife.dat bytes built by
 * test::TarifeDat. TariftabelleLaden and TariftabelleGueltig pick the table by the provider's
 * table number, the entry by the zone's Zonenabstand, and the weekday or weekend list by the day
 * kind. They then fill the Tagestarif windows and return the tariff's validity text, or an empty
 * text or null when any part is missing or malformed. Lower-level readers are checked for their
 * raw results, and Tarifdekodierung must load exactly what reading the file in place loads.
 */
#include "tarif/Tariftabelle.h"

#include "Testdaten.h"

#include <gtest/gtest.h>

#include <limits>

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Slots;
using test::Tabelle;

constexpr Datum kMittwoch = 2003y / June / 4;
constexpr Datum kSamstag = 2003y / June / 7;
constexpr Datum kSonntag = 2003y / June / 8; // also Whit Sunday
constexpr Datum kPfingstmontag = 2003y / June / 9;

// The same single-provider directory as elsewhere, but with a chosen table number so tests can
// point at missing or foreign tables.
Anbieterverzeichnis EinAnbieter(std::int32_t tabelle, std::string gueltig = " ") {
    Anbieterverzeichnis v;
    Anbieter a;
    a.Name = "Sparruf";
    a.AktuellerTarif.Tabellennummer = tabelle;
    a.AktuellerTarif.Tarifname = "Standard";
    a.AktuellerTarif.Gueltigkeitstext = std::move(gueltig);
    v.anbieter.push_back(a);
    return v;
}

struct Geladen {
    std::string text;
    Tagestarif tarif;
};

// Loads provider 0's table and returns both the validity text and the filled Tagestarif. gruppe
// stays empty unless a foreign-zone test passes one.
Geladen Laden(const std::vector<std::uint8_t>& tarife, const Anbieterverzeichnis& v, Datum datum, int zone,
              AuslandsTarifgruppeFn gruppe = {}) {
    Preiskontext k{&v, tarife, zone, std::move(gruppe)};
    Geladen g;
    g.text = TariftabelleLaden(k, g.tarif, datum, 0);
    return g;
}

TEST(Zonenabstand, AlleZonen) {
    // Several zones share offset 0 and two share 16; the next test shows that such zones load the
    // same entry.
    const int erwartet[13] = {0, 8, 16, 16, 24, 0, 32, 40, 48, 0, 0, 56, 0};
    for (int zone = 0; zone < 13; ++zone) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(Zonenabstand(zone), erwartet[zone]);
    }
}

TEST(TariftabelleLaden, ZonenUndTagtypWaehlenDenEintrag) {
    // Each zone and day kind gets its own price so the chosen entry shows.
    Tabelle t;
    // The entry at offset n charges 0.01 × (n/8 + 1) on weekdays and 0.1 more on weekends, so
    // offset 32 gives 0.05 and 0.15.
    for (int abstand = 0; abstand <= 56; abstand += 8) {
        t.inland[abstand] = {Slots{Slot(24, 0.01f * (abstand / 8 + 1))},
                             Slots{Slot(24, 0.1f + 0.01f * (abstand / 8 + 1))}};
    }
    const auto daten = test::TarifeDat({t});
    const auto v = EinAnbieter(1, "seit 01.01.2003");
    struct Fall {
        int zone;
        Datum datum;
        float minute;
    };
    // Saturdays, Sundays and Whit Monday load the weekend list, while a Christmas Eve on a
    // Wednesday stays on the weekday list. Every zone sharing offset 0 prices like ZoneNah.
    const Fall faelle[] = {
        {ZoneNah, kMittwoch, 0.01f},
        {Zone50km, kMittwoch, 0.02f},
        {Zone200km, kMittwoch, 0.03f},
        {ZoneFern, kMittwoch, 0.03f},
        {ZoneOrt, kMittwoch, 0.04f},
        {ZoneMobilbox, kMittwoch, 0.01f},
        {ZoneD1, kMittwoch, 0.05f},
        {ZoneD2, kMittwoch, 0.06f},
        {ZoneEPlus, kMittwoch, 0.07f},
        {ZoneService, kMittwoch, 0.01f},
        {ZoneO2, kMittwoch, 0.08f},
        {ZoneInternet, kMittwoch, 0.01f},
        {ZoneFern, kSamstag, 0.13f},
        {ZoneFern, kSonntag, 0.13f},
        {ZoneFern, kPfingstmontag, 0.13f},
        {ZoneFern, 2003y / December / 24, 0.03f},
        {ZoneFern, 2005y / December / 31, 0.13f},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message()
                     << "Zone " << f.zone << " Tag " << static_cast<unsigned>(f.datum.day()));
        const auto g = Laden(daten, v, f.datum, f.zone);
        EXPECT_EQ(g.text, "seit 01.01.2003");
        EXPECT_FLOAT_EQ(g.tarif.Fenster[0].Minutenpreis, f.minute);
        // A single slot must end at hour 24.
        EXPECT_EQ(g.tarif.Fenster[0].EndeStunde, 24);
    }
}

TEST(TariftabelleLaden, SlotgrenzenUndTakte) {
    // Three slots ending at 8, 18 and 24; the first stores takts 0 and -3 and a connection price.
    const auto daten = test::TarifeDat(
        {test::UeberallGleich({Slot(8, 0.05f, 0, -3, 0.1f), Slot(18, 0.09f, 60, 1), Slot(24, 0.05f, 1, 1)})});
    const auto v = EinAnbieter(1);
    const auto g = Laden(daten, v, kMittwoch, ZoneFern);
    ASSERT_EQ(g.text, " ");
    EXPECT_EQ(g.tarif.Fenster[0].Takt1, 60); // stored 0 and -3 are used as 60
    EXPECT_EQ(g.tarif.Fenster[0].Takt2, 60);
    EXPECT_FLOAT_EQ(g.tarif.Fenster[0].Verbindungspreis, 0.1f);
    EXPECT_EQ(g.tarif.Fenster[1].Takt2, 1);
    // The last second before 8:00 is still slot 0 and 8:00 itself is slot 1, so slot ends are
    // exclusive.
    const std::pair<double, int> grenzen[] = {
        {0, 0},     {7 * 3600 + 59 * 60 + 59, 0}, {8 * 3600, 1}, {17 * 3600 + 3599, 1}, {18 * 3600, 2},
        {86399, 2},
    };
    for (const auto& [sekunden, slot] : grenzen) {
        SCOPED_TRACE(sekunden);
        EXPECT_EQ(ZeitfensterVon(g.tarif, sekunden), slot);
    }
}

TEST(TariftabelleLaden, KeinTarif) {
    const auto gut = Slots{Slot(24, 0.05f)};
    struct Fall {
        const char* name;
        std::vector<std::uint8_t> daten;
        std::int32_t tabelle = 1;
        int zone = ZoneFern;
        Datum datum = kMittwoch;
    };
    // Weekday list only, so a Saturday finds nothing to load.
    Tabelle nurWerktag;
    nurWerktag.inland[16] = {gut, std::nullopt};
    Tabelle nurNah;
    nurNah.inland[0] = {gut, gut};
    // Each case must load as no tariff: a table number of 0 or past the one table, no domestic
    // block, no entry for the zone, a missing weekend list, slot ends not strictly rising, a 24
    // that only an eighth slot would reach, files too short, and an impossible date.
    std::vector<Fall> faelle = {
        {"Tabellennummer 0", test::TarifeDat({test::UeberallGleich(gut)}), 0},
        {"Tabellennummer ueber Tabellenzahl", test::TarifeDat({test::UeberallGleich(gut)}), 2},
        {"kein Inlandsblock", test::TarifeDat({std::nullopt})},
        {"Zone ohne Eintrag", test::TarifeDat({nurNah})},
        {"Wochenendtabelle fehlt", test::TarifeDat({nurWerktag}), 1, ZoneFern, kSamstag},
        {"Slotenden 8, 8, 24",
         test::TarifeDat({test::UeberallGleich({Slot(8, 1), Slot(8, 1), Slot(24, 1)})})},
        {"Slotenden fallen", test::TarifeDat({test::UeberallGleich({Slot(18, 1), Slot(8, 1), Slot(24, 1)})})},
        {"sieben Slots ohne 24",
         test::TarifeDat({test::UeberallGleich({Slot(1, 1), Slot(2, 1), Slot(3, 1), Slot(4, 1), Slot(5, 1),
                                                Slot(6, 1), Slot(7, 1), Slot(24, 1)})})},
        {"leere Datei", {}},
        {"nur Kopf", {1, 0}},
        {"ungueltiges Datum", test::TarifeDat({test::UeberallGleich(gut)}), 1, ZoneFern,
         2003y / February / 29},
    };
    // Pointers that lead into the header or beyond the end must not crash.
    auto wild = test::TarifeDat({test::UeberallGleich(gut)});
    // Overwrites header bytes 2 to 5 of a valid file; per the case names, one copy aims the block
    // pointer past the end and the other into the header.
    wild[2] = 0xFF;
    wild[3] = 0xFF;
    wild[4] = 0xFF;
    wild[5] = 0x7F;
    faelle.push_back({"Blockzeiger hinter dem Ende", wild});
    auto kopf = test::TarifeDat({test::UeberallGleich(gut)});
    kopf[2] = 1;
    kopf[3] = kopf[4] = kopf[5] = 0;
    faelle.push_back({"Blockzeiger auf den Kopf", kopf});
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto v = EinAnbieter(f.tabelle);
        EXPECT_EQ(Laden(f.daten, v, f.datum, f.zone).text, "");
    }
    const auto v = EinAnbieter(1);
    const auto daten = test::TarifeDat({test::UeberallGleich(gut)});
    Preiskontext k{&v, daten, ZoneFern, {}};
    Tagestarif t;
    // Provider indices 1 and -1 fall outside the one-provider directory.
    EXPECT_EQ(TariftabelleLaden(k, t, kMittwoch, 1), "");
    EXPECT_EQ(TariftabelleLaden(k, t, kMittwoch, -1), "");
}

// The decoded tables load exactly what reading the file in place loads:
// the same answer and, slot for slot, the same Tagestarif, also where a
// table is refused half-way (the slots read until then stay written) and
// where slots keep what the previous load left.
TEST(Tarifdekodierung, LaedtWieDieDateiSelbst) {
    // Valid slots with stored takts 0 and -3, which loading replaces, plus tables broken at
    // different points: repeated ends at offset 8, a negative rate at 24, and seven slots without
    // 24 plus a NaN weekend rate at 40.
    const auto gut = Slots{Slot(8, 0.05f, 0, -3), Slot(18, 0.09f, 60, 1, 0.1f), Slot(24, 0.04f)};
    Tabelle gemischt = test::UeberallGleich(gut);
    gemischt.inland[8] = {Slots{Slot(9, 0.1f), Slot(9, 0.1f), Slot(24, 0.1f)}, std::nullopt};
    gemischt.inland[24] = {Slots{Slot(7, 0.1f), Slot(12, -1.0f), Slot(24, 0.1f)}, gut};
    gemischt.inland[40] = {
        Slots{Slot(1, 1), Slot(2, 1), Slot(3, 1), Slot(4, 1), Slot(5, 1), Slot(6, 1), Slot(7, 1)},
        Slots{Slot(24, std::numeric_limits<float>::quiet_NaN())}};
    // A three-table file whose second table is absent, an empty file and a two-byte file; a copy
    // with a damaged header is added below.
    std::vector<std::vector<std::uint8_t>> dateien = {
        test::TarifeDat({gemischt, std::nullopt, test::UeberallGleich({Slot(24, 0.02f)})}),
        {},
        {3, 0},
    };
    auto wild = dateien[0];
    wild[2] = wild[3] = wild[4] = 0xFF;
    wild[5] = 0x7F;
    dateien.push_back(wild);
    // An impossible date is among the days, so both paths must reject it alike.
    const Datum tage[] = {kMittwoch, kSamstag, kPfingstmontag, 2003y / February / 29};
    for (std::size_t d = 0; d < dateien.size(); ++d) {
        const Tarifdekodierung dekodiert(dateien[d]);
        // Table numbers 0 to 4 include 0 and numbers past the three tables.
        for (const std::int32_t tabelle : {0, 1, 2, 3, 4}) {
            for (const std::string gueltig : {"ab 1.6.", ""}) {
                const auto v = EinAnbieter(tabelle, gueltig);
                for (int zone = 0; zone < kZonenzahl; ++zone) {
                    // ZoneAusland is left out; without a group callback it loads nothing.
                    if (zone == ZoneAusland) {
                        continue;
                    }
                    for (const Datum tag : tage) {
                        SCOPED_TRACE(testing::Message()
                                     << "Datei " << d << " Tabelle " << tabelle << " Zone " << zone << " Tag "
                                     << static_cast<unsigned>(tag.day()) << " '" << gueltig << "'");
                        Preiskontext imOrt{&v, dateien[d], zone, {}};
                        Preiskontext mitDekodierung = imOrt;
                        mitDekodierung.dekodiert = &dekodiert;
                        // Left over from an earlier load.
                        Tagestarif a;
                        // Every window gets the same marker, so any window a load does not write
                        // keeps the leftover value, which must then match on both paths.
                        for (auto& f : a.Fenster) {
                            f = Slot(17, 0.33f, 7, 9, 0.2f);
                        }
                        Tagestarif b = a;
                        const std::string* textA = TariftabelleGueltig(imOrt, a, tag, 0);
                        const std::string* textB = TariftabelleGueltig(mitDekodierung, b, tag, 0);
                        // Compares pointers: both paths must return null or the same validity
                        // string object.
                        EXPECT_EQ(textA, textB);
                        EXPECT_EQ(a.Fenster, b.Fenster);
                    }
                }
            }
        }
    }
}

TEST(TariftabelleLaden, AuslandsgruppeAusDerLaenderliste) {
    Tabelle t;
    // Two foreign groups: group 1 at 0.10 all week, group 2 at 0.30 on weekdays and 0.25 on
    // weekends.
    t.ausland = {{Slots{Slot(24, 0.10f)}, Slots{Slot(24, 0.10f)}},
                 {Slots{Slot(24, 0.30f)}, Slots{Slot(24, 0.25f)}}};
    const auto daten = test::TarifeDat({std::nullopt, t});
    const auto v = EinAnbieter(2);
    std::int32_t gefragt = -1;
    auto gruppe = [&](int g) {
        // Records the value the loader asks about and answers with group g.
        return [&gefragt, g](std::int32_t k) {
            gefragt = k;
            return g;
        };
    };
    EXPECT_FLOAT_EQ(Laden(daten, v, kMittwoch, ZoneAusland, gruppe(2)).tarif.Fenster[0].Minutenpreis, 0.30f);
    // The callback is asked with 2, the same as the provider's table number.
    EXPECT_EQ(gefragt, 2);
    EXPECT_FLOAT_EQ(Laden(daten, v, kSamstag, ZoneAusland, gruppe(2)).tarif.Fenster[0].Minutenpreis, 0.25f);
    EXPECT_FLOAT_EQ(Laden(daten, v, kMittwoch, ZoneAusland, gruppe(1)).tarif.Fenster[0].Minutenpreis, 0.10f);
    // Groups count from 1, so 0 and 3 lie outside the two groups; without a callback there is no
    // group at all.
    EXPECT_EQ(Laden(daten, v, kMittwoch, ZoneAusland, gruppe(0)).text, "");
    EXPECT_EQ(Laden(daten, v, kMittwoch, ZoneAusland, gruppe(3)).text, "");
    EXPECT_EQ(Laden(daten, v, kMittwoch, ZoneAusland).text, "");
    // No domestic block for this table number.
    EXPECT_EQ(Laden(daten, v, kMittwoch, ZoneFern).text, "");
}

TEST(RatentabelleLesen, MeldetEndeUndReihenfolge) {
    const auto daten = test::TarifeDat({test::UeberallGleich({Slot(8, 1, 0, 0), Slot(24, 1)})});
    // Raw readers: the index of table 1, its domestic entry, then the weekday list at that entry's
    // position.
    const auto index = TabellenIndex(daten, 1);
    const auto eintrag = EintragLesen(daten, index.inland);
    const auto tabelle = RatentabelleLesen(daten, eintrag.werktag);
    EXPECT_EQ(tabelle.anzahl, 2);
    EXPECT_TRUE(tabelle.endetUm24);
    EXPECT_TRUE(tabelle.endenSteigend);
    EXPECT_EQ(tabelle.fenster[0].Takt1, 0); // stored values, not replaced
    // A position far beyond the file still yields a seven-slot result, with both checks false,
    // leaving rejection to the caller.
    const auto nichts = RatentabelleLesen(daten, 100000);
    EXPECT_EQ(nichts.anzahl, 7);
    EXPECT_FALSE(nichts.endetUm24);
    EXPECT_FALSE(nichts.endenSteigend);
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

// A damaged or hand-made tarife.dat can hold any float as a rate. Only an
// amount prices; anything else is no tariff, never 0.00 or a sort key
// built from an undefined conversion.
TEST(Tariftabelle, RatenDieKeineBetraegeSindGebenKeinenTarif) {
    struct Fall {
        const char* name;
        float minute;
        float verbindung;
        bool tarif;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float unendlich = std::numeric_limits<float>::infinity();
    // Zero and negative zero are amounts and price. The limit kHoechsterBetrag still prices, while
    // 1000.5 lies just above it. NaN, infinities, negatives and huge values give no tariff.
    const Fall faelle[] = {
        {"gewoehnlich", 0.049f, 0.1f, true},
        {"null", 0.0f, 0.0f, true},
        {"minus null", -0.0f, 0.0f, true},
        {"Obergrenze", kHoechsterBetrag, kHoechsterBetrag, true},
        {"Minute NaN", nan, 0.0f, false},
        {"Verbindung NaN", 0.05f, nan, false},
        {"Minute unendlich", unendlich, 0.0f, false},
        {"Verbindung minus unendlich", 0.05f, -unendlich, false},
        {"Minute riesig", 1e30f, 0.0f, false},
        {"Verbindung knapp ueber der Grenze", 0.05f, 1000.5f, false},
        {"Minute negativ", -0.01f, 0.0f, false},
    };
    const auto v = EinAnbieter(1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The odd rate in the second slot: the first alone would price.
        const auto tarife = test::TarifeDat(
            {test::UeberallGleich({Slot(8, 0.02f), Slot(24, f.minute, 60, 60, f.verbindung)})});
        const Geladen g = Laden(tarife, v, kMittwoch, ZoneFern);
        // A loaded table returns the single-space validity text; a refused one returns the empty
        // text.
        EXPECT_EQ(g.text, f.tarif ? " " : "");
    }
}

TEST(Tariftabelle, BetraegeDesTarifsDieKeineSindGebenKeinenTarif) {
    const auto tarife = test::TarifeDat({test::UeberallGleich({Slot(24, 0.05f)})});
    // NaN, infinity, a negative and a huge amount each refuse the tariff, whether set as
    // Mindestumsatz or as Zusatzbetrag.
    for (const float betrag :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f, 1e30f}) {
        SCOPED_TRACE(betrag);
        for (const bool mindestumsatz : {true, false}) {
            auto v = EinAnbieter(1);
            (mindestumsatz ? v.anbieter[0].AktuellerTarif.Mindestumsatz
                           : v.anbieter[0].AktuellerTarif.Zusatzbetrag) = betrag;
            EXPECT_EQ(Laden(tarife, v, kMittwoch, ZoneFern).text, "");
        }
    }
}

} // namespace
} // namespace zarn
