/*
 * Checks the call pricer Gespraechspreis and its helpers against tariff files built in memory by
 * test::TarifeDat from Tabelle values. Each case builds a one-provider directory whose current
 * tariff points at table 1 and wraps it with the bytes in a Preiskontext. It then prices a call
 * from a start second and a length, and compares the total, the unused seconds of the last unit,
 * the rest text and the pieces the call was split into. Further tests cover the per-minute quote
 * at a start time, the providers charged in one piece, the unit text, the rest text, and a tariff
 * file swapped on disk between calculations.
 */
#include "tarif/Gespraechspreis.h"

#include "Testdaten.h"
#include "basis/Datendatei.h"
#include "basis/Zahltext.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Slots;
using test::Tabelle;

// Both dates fall in one week, Wednesday and Friday, so kFreitag is followed by a Saturday, which
// the midnight cases rely on.
constexpr Datum kMittwoch = 2003y / June / 4;
constexpr Datum kFreitag = 2003y / June / 6;

// Seconds since midnight; Uhr(17, 59) is 61200 + 3540 = 64740.
double Uhr(int h, int m, int s = 0) {
    return h * 3600.0 + m * 60.0 + s;
}

// Builds a directory with a single provider at index 0 whose tariff uses table 1. The default
// validity text is a single space, which the loader tests expect back when a table loads, as
// opposed to the empty text of no tariff.
Anbieterverzeichnis Verzeichnis(const std::string& name, std::string gueltig = " ") {
    Anbieterverzeichnis v;
    Anbieter a;
    a.Name = name;
    a.AktuellerTarif.Tabellennummer = 1;
    a.AktuellerTarif.Tarifname = "Standard";
    a.AktuellerTarif.Gueltigkeitstext = std::move(gueltig);
    v.anbieter.push_back(a);
    return v;
}

// One pricing case: start is seconds since midnight, dauer the call length in seconds,
// restsekunden the paid but unused seconds of the last unit, and abschnitte the number of priced
// pieces.
struct Fall {
    const char* name;
    Tabelle tabelle;
    double start;
    double dauer;
    double preis;
    double restsekunden;
    const char* resttext;
    std::size_t abschnitte;
    const char* anbieter = "Sparruf";
    Datum datum = kMittwoch;
};

TEST(Gespraechspreis, TakteSlotsUndMitternacht) {
    // One slot for the whole day at 0.12. A call from 23:59 across midnight stays one piece
    // because the rate does not change, whereas two slots split it into 0.12 then 0.06 = 0.18.
    const Slots zwoelf = {Slot(24, 0.12f)};
    // 0.12 until 18:00 and 0.06 after, so 120 s from 17:59 splits into 0.12 + 0.06 = 0.18.
    // TALKLINE, in either case, is charged in one piece: 2 × 0.12 = 0.24.
    Tabelle abendBillig = test::UeberallGleich({Slot(18, 0.12f), Slot(24, 0.06f)});
    Tabelle nurWerktags;
    // Only the weekday list at the entry ZoneFern uses (16), with no weekend list. A Friday call
    // running into Saturday keeps the last Friday rate: 180 s from 23:59 is 3 × 0.12 = 0.36, in
    // two pieces.
    nurWerktags.inland[16] = {Slots{Slot(8, 0.06f), Slot(24, 0.12f)}, std::nullopt};
    Tabelle wochenendeAnders;
    // Weekend list at 0.03: 150 s from Friday 23:59 is priced as one piece at Saturday's rate,
    // three units = 0.09, leaving 30 s.
    wochenendeAnders.inland[16] = {Slots{Slot(24, 0.12f)}, Slots{Slot(24, 0.03f)}};
    // Unit rows at 0.12 per minute. 60/60 for 61 s pays two minutes, 0.24, leaving 59 s. 60/1 for
    // 61 s pays one minute plus one second at 0.002, giving 0.122. A 0-second call is charged like
    // one second: 1/1 pays 0.002 and 60/60 leaves 59 s. The expected rest text is empty only where
    // the call ends on a 1-second unit; otherwise it shows the rest, even 0s.
    const Fall faelle[] = {
        {"60/60, 61 s", test::UeberallGleich(zwoelf), Uhr(10, 0), 61, 0.24, 59, "59s", 1},
        {"60/1, 30 s", test::UeberallGleich({Slot(24, 0.12f, 60, 1)}), Uhr(10, 0), 30, 0.12, 30, "30s", 1},
        {"60/1, 61 s", test::UeberallGleich({Slot(24, 0.12f, 60, 1)}), Uhr(10, 0), 61, 0.122, 0, "", 1},
        {"1/1, 0 s", test::UeberallGleich({Slot(24, 0.12f, 1, 1)}), Uhr(10, 0), 0, 0.002, 0, "", 1},
        {"30/30, 31 s", test::UeberallGleich({Slot(24, 0.12f, 30, 30)}), Uhr(10, 0), 31, 0.12, 29, "29s", 1},
        {"10/10, 10 s", test::UeberallGleich({Slot(24, 0.12f, 10, 10)}), Uhr(10, 0), 10, 0.02, 0, "0s", 1},
        {"60/60, 0 s", test::UeberallGleich(zwoelf), Uhr(10, 0), 0, 0.12, 59, "59s", 1},
        {"Slotwechsel 17:59", abendBillig, Uhr(17, 59), 120, 0.18, 0, "0s", 2},
        {"TALKLINE ein Stueck", abendBillig, Uhr(17, 59), 120, 0.24, 0, "0s", 1, "TALKLINE"},
        {"Talkline klein geschrieben", abendBillig, Uhr(17, 59), 120, 0.24, 0, "0s", 1, "Talkline"},
        {"Verbindungspreis einmal",
         test::UeberallGleich({Slot(18, 0.12f, 60, 60, 0.10f), Slot(24, 0.06f, 60, 60, 0.50f)}), Uhr(17, 59),
         120, 0.28, 0, "0s", 2},
        {"nur Verbindungspreis", test::UeberallGleich({Slot(21, 0.05f), Slot(24, 0, 60, 60, 0.99f)}),
         Uhr(21, 0), 3600, 0.99, 0, "0s", 1},
        {"ein Slot ueber Mitternacht ein Stueck", test::UeberallGleich(zwoelf), Uhr(23, 59), 120, 0.24, 0,
         "0s", 1},
        {"zwei Slots ueber Mitternacht", test::UeberallGleich({Slot(8, 0.06f), Slot(24, 0.12f)}), Uhr(23, 59),
         120, 0.18, 0, "0s", 2},
        // The piece runs on over midnight and is charged at the next day's
        // rates as a whole, because the next day has a table.
        {"Freitag in den Samstag: ein Stueck zum Satz des Folgetags", wochenendeAnders, Uhr(23, 59), 150,
         0.09, 30, "30s", 1, "Sparruf", kFreitag},
        {"Samstag ohne Tabelle: Rest zum letzten Satz", nurWerktags, Uhr(23, 59), 180, 0.36, 0, "0s", 2,
         "Sparruf", kFreitag},
        {"ueber zwei Mitternaechte", test::UeberallGleich({Slot(12, 0.06f), Slot(24, 0.12f)}), Uhr(23, 0),
         2 * 86400, 2 * (12 * 60 * 0.06 + 12 * 60 * 0.12), 0, "0s", 5},
    };
    // The connection price is charged once, from the starting slot: 0.18 + 0.10 = 0.28. The
    // two-day call from 23:00 runs in five pieces (23–24, 0–12, 12–24, 0–12, 12–23), costing 7.2 +
    // 43.2 + 86.4 + 43.2 + 79.2 = 259.2.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto daten = test::TarifeDat({f.tabelle});
        const auto v = Verzeichnis(f.anbieter);
        const Preiskontext k{&v, daten, ZoneFern, {}};
        Tagestarif tarif;
        // Provider index 0. tarif is filled as a side effect with a day's table; after a call into
        // Saturday it holds Saturday's table.
        const auto e = Gespraechspreis(k, tarif, f.datum, 0, f.start, f.dauer);
        ASSERT_FALSE(e.keinTarif());
        EXPECT_NEAR(e.Preis, f.preis, 1e-6 + 2e-7 * f.preis); // unit prices are floats
        EXPECT_NEAR(e.Restsekunden, f.restsekunden, 1e-9);
        EXPECT_EQ(e.Resttext, f.resttext);
        EXPECT_EQ(e.Abschnitte.size(), f.abschnitte);
        // The pieces plus the single connection price must add up to the total, so no part of the
        // price lies outside Abschnitte.
        double summe = e.Verbindungspreis;
        for (const auto& a : e.Abschnitte) {
            EXPECT_EQ(a.Tarifname, "Standard");
            summe += a.Kosten;
        }
        EXPECT_NEAR(summe, e.Preis, 1e-12);
    }
}

TEST(Gespraechspreis, EinheitspreisInEinfacherGenauigkeit) {
    // 0.0999/60 is not exact in float; the unit price must be the float
    // quotient times the unit, not the double one.
    const auto daten = test::TarifeDat({test::UeberallGleich({Slot(24, 0.0999f, 1, 1)})});
    const auto v = Verzeichnis("Sparruf");
    const Preiskontext k{&v, daten, ZoneFern, {}};
    Tagestarif tarif;
    // Seven seconds at 1/1 and 0.0999 per minute. The expected total is 7 times the float unit,
    // and the second check shows the double quotient would give a different total.
    const auto e = Gespraechspreis(k, tarif, kMittwoch, 0, Uhr(10, 0), 7);
    const float einheit = 1.0f * (0.0999f / 60.0f);
    EXPECT_EQ(e.Preis, 7.0 * static_cast<double>(einheit));
    EXPECT_NE(e.Preis, 7.0 * (static_cast<double>(0.0999f) / 60.0));
}

TEST(Gespraechspreis, TagestarifDanachVomEndtag) {
    Tabelle t;
    t.inland[16] = {Slots{Slot(24, 0.12f)}, Slots{Slot(8, 0.01f), Slot(24, 0.03f)}};
    const auto daten = test::TarifeDat({t});
    const auto v = Verzeichnis("Sparruf");
    const Preiskontext k{&v, daten, ZoneFern, {}};
    Tagestarif tarif;
    // Friday 23:30 for an hour: the whole call uses Saturday's first slot at 0.01, 60 × 0.01 =
    // 0.60, instead of Friday's 0.12.
    const auto e = Gespraechspreis(k, tarif, kFreitag, 0, Uhr(23, 30), 3600);
    // One piece over midnight, charged at Saturday's night rate.
    EXPECT_NEAR(e.Preis, 60 * 0.01, 1e-6);
    EXPECT_EQ(tarif.Fenster[0].EndeStunde, 8); // Saturday's table
}

TEST(Gespraechspreis, KeinTarifUndUnsinnigeEingaben) {
    const auto daten = test::TarifeDat({test::UeberallGleich({Slot(24, 0.12f)})});
    const auto v = Verzeichnis("Sparruf");
    const Preiskontext k{&v, daten, ZoneFern, {}};
    Tagestarif tarif;
    // Provider index 3 lies outside the one-provider directory.
    EXPECT_TRUE(Gespraechspreis(k, tarif, kMittwoch, 3, 0, 60).keinTarif());
    const std::vector<std::uint8_t> leer;
    // No bytes at all means no tariff rather than a zero price.
    EXPECT_TRUE(Gespraechspreis({&v, leer, ZoneFern, {}}, tarif, kMittwoch, 0, 0, 60).keinTarif());
    // Negative and absurd lengths and start times stay bounded.
    EXPECT_NEAR(Gespraechspreis(k, tarif, kMittwoch, 0, -60, -5).Preis, 0.12, 1e-6);
    EXPECT_NEAR(Gespraechspreis(k, tarif, kMittwoch, 0, 86400 + 60, 60).Preis, 0.12, 1e-6);
    const auto riesig = Gespraechspreis(k, tarif, kMittwoch, 0, 0, 1e300);
    // A length of 1e300 prices exactly 366 days of minutes, 366 × 1440 × 0.12 = 63244.8.
    EXPECT_NEAR(riesig.Preis, 366 * 1440 * 0.12, 0.05);
}

TEST(Minutenpreis, SlotDerStartzeit) {
    const auto daten = test::TarifeDat({test::UeberallGleich(
        {Slot(9, 0.03f, 60, 1, 0.05f), Slot(21, 0.09f, 1, 1), Slot(24, 0, 60, 60, 0.99f)})});
    const auto v = Verzeichnis("Sparruf", "bis 31.12.2003");
    const Preiskontext k{&v, daten, ZoneFern, {}};
    Tagestarif tarif;
    struct Fall {
        double start;
        double minute, verbindung;
        int takt1, takt2;
    };
    // Slot ends are exclusive: 8:59:59 is still the first slot, 9:00 is the second, and 24:00
    // wraps to the first. The free slot at 21:00 reports takts 0/0, although stored as 60/60, and
    // only its connection price 0.99.
    const Fall faelle[] = {
        {Uhr(8, 59, 59), 0.03, 0.05, 60, 1},
        {Uhr(9, 0), 0.09, 0, 1, 1},
        {Uhr(21, 0), 0, 0.99, 0, 0},
        {Uhr(24, 0), 0.03, 0.05, 60, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.start);
        const auto e = Minutenpreis(k, tarif, kMittwoch, 0, f.start);
        // The validity text is passed through from the provider's tariff whichever slot is hit.
        EXPECT_EQ(e.Gueltigkeitstext, "bis 31.12.2003");
        EXPECT_NEAR(e.Minutenpreis, f.minute, 1e-6);
        EXPECT_NEAR(e.Verbindungspreis, f.verbindung, 1e-6);
        EXPECT_EQ(e.Takt1, f.takt1);
        EXPECT_EQ(e.Takt2, f.takt2);
    }
}

TEST(TarifWechselErlaubt, VierAnbieterRechnenAmStueck) {
    // Names are matched ignoring case but as a whole, so TALKLINE2 and the empty name may still
    // change rate within a call.
    const std::pair<const char*, bool> faelle[] = {
        {"TALKLINE", false}, {"talkline", false}, {"First Telecom", false}, {"RSLCOM", false},
        {"Viatel", false},   {"TALKLINE2", true}, {"Sparruf", true},        {"", true},
    };
    for (const auto& [name, erlaubt] : faelle) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TarifWechselErlaubt(name), erlaubt);
    }
}

TEST(Taktstext, GleicheUndVerschiedeneTakte) {
    // Equal takts collapse to one number; otherwise both are shown as first/second.
    EXPECT_EQ(Taktstext(60, 60), "60s");
    EXPECT_EQ(Taktstext(60, 1), "60/1s");
    EXPECT_EQ(Taktstext(1, 1), "1s");
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

// The update replaces tarife.dat while the program runs; the next
// calculation must price with the new file although contents are cached.
TEST(Gespraechspreis, ErsetzteTarifdateiWirktBeiDerNaechstenBerechnung) {
    namespace fs = std::filesystem;
    // A folder named after the process id keeps parallel test runs apart.
    const fs::path ordner = fs::temp_directory_path() / ("zarn-ersetzt-" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    // Writes the new contents to tarife.neu and renames it over tarife.dat, so the file is
    // replaced in one step. ASSERT_NE here only leaves the lambda.
    const auto schreiben = [&](float minute) {
        const auto daten = test::TarifeDat({test::UeberallGleich({test::Slot(24, minute)})});
        const fs::path neu = ordner / "tarife.neu";
        std::FILE* f = std::fopen(neu.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(daten.data(), 1, daten.size(), f);
        std::fclose(f);
        fs::rename(neu, ordner / "tarife.dat");
    };
    const auto v = Verzeichnis("Sparruf");
    Datendatei tarifeDat(ordner / "tarife.dat");
    // Reads through the Datendatei on each call. A missing file yields no contents and so an empty
    // span, which prices as no tariff.
    const auto berechnen = [&] {
        const auto inhalt = tarifeDat.inhalt();
        const std::span<const std::uint8_t> bytes =
            inhalt ? std::span<const std::uint8_t>(*inhalt) : std::span<const std::uint8_t>();
        Tagestarif tarif;
        return Gespraechspreis({&v, bytes, ZoneFern, {}}, tarif, kMittwoch, 0, Uhr(10, 0), 60);
    };
    EXPECT_TRUE(berechnen().keinTarif());
    schreiben(0.12f);
    // Priced twice so the second run goes through the cached contents before the file changes.
    EXPECT_NEAR(berechnen().Preis, 0.12, 1e-6);
    EXPECT_NEAR(berechnen().Preis, 0.12, 1e-6);
    schreiben(0.06f);
    EXPECT_NEAR(berechnen().Preis, 0.06, 1e-6);
    // Once the file is removed, the cached contents must no longer price.
    fs::remove(ordner / "tarife.dat");
    EXPECT_TRUE(berechnen().keinTarif());
    fs::remove_all(ordner);
}

// The rest text takes a short way for whole seconds; it must give what
// the number text gives for every rest, whole or not.
TEST(Restsekundentext, WieDerZahltext) {
    // Values on both sides of the cent rounding edge (0.004/0.005, 41.994/41.995), signed zero,
    // values around 1e9 and a negative, where a whole-second path could diverge from the general
    // one.
    for (const double rest : {0.0, -0.0, 0.004, 0.005, 1.0, 41.994, 41.995, 42.0, 59.5, 3599.0, 1e9 - 1, 1e9,
                              1e9 + 0.25, 1e12, -3.0}) {
        SCOPED_TRACE(rest);
        // Expected text: the rest rounded to cents, formatted by ZahlAlsText, with s appended.
        EXPECT_EQ(Restsekundentext(rest), ZahlAlsText(std::round(rest * 100.0) / 100.0) + "s");
    }
}

} // namespace
} // namespace zarn
