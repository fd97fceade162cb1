// Pricing speed. The overview prices one call for every provider on each
// recalculation, so both the single price and the whole round count.

#include "basis/Datendatei.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Gespraechspreis.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace zarn;
using namespace std::chrono;

// Loaded tariff data for the benchmarks. Both files sit behind unique_ptr, so moving the Datensatz
// out of `Laden` leaves each file object at the same address. `ok` is true only once tariffs have
// been assigned.
struct Datensatz {
    std::unique_ptr<Datendatei> anbieterDat;
    std::unique_ptr<Datendatei> tarifeDat;
    Anbieterverzeichnis verzeichnis;
    bool ok = false;
};

// Loads anbieter.dat and tarife.dat from `ordner` and assigns the tariffs valid on `datum`. If
// either file fails, `ok` stays false and the caller skips the benchmark.
Datensatz Laden(const std::filesystem::path& ordner, Datum datum) {
    Datensatz d;
    d.anbieterDat = std::make_unique<Datendatei>(ordner / "anbieter.dat");
    d.tarifeDat = std::make_unique<Datendatei>(ordner / "tarife.dat");
    auto v = AnbieterLaden(*d.anbieterDat);
    if (!v || !d.tarifeDat->inhalt()) {
        return d;
    }
    d.verzeichnis = std::move(*v);
    const auto inhalt = d.anbieterDat->inhalt();
    // Uses the local network "0201", the same own area code the program folder's ZARN.INI stores.
    TarifeZuordnen(d.verzeichnis, *inhalt, datum, Ortsnetzschluessel("0201"), true);
    d.ok = true;
    return d;
}

// The real 2005 data set where present, else the bundled sample data.
std::filesystem::path Datenordner() {
    // The environment may point elsewhere (a work tree beside the data).
    const char* umgebung = std::getenv("ZARN_REALDATEN");
    // An environment value overrides the compiled-in data path. If it has no tarife.dat, the
    // sample folder is used.
    const std::filesystem::path real = umgebung != nullptr ? umgebung : ZARN_REALDATEN;
    if (std::filesystem::exists(real / "tarife.dat")) {
        return real;
    }
    return ZARN_PROGRAMMORDNER;
}

constexpr Datum kDatum = 2005y / June / 1; // a Wednesday

void BM_GespraechspreisEinAnbieter(benchmark::State& state) {
    auto d = Laden(Datenordner(), kDatum);
    if (!d.ok) {
        state.SkipWithError("keine Tarifdaten");
        return;
    }
    const auto tarife = d.tarifeDat->inhalt();
    // Every price in these benchmarks is for a long-distance call.
    const Preiskontext kontext{&d.verzeichnis, *tarife, ZoneFern, {}};
    // The first provider that prices long-distance calls.
    int anbieter = -1;
    Tagestarif tarif;
    // Stops at the first provider with a tariff for a 300 s call at 10:00. The loop condition
    // `anbieter < 0` ends the search.
    for (int i = 0; i < d.verzeichnis.anzahl() && anbieter < 0; ++i) {
        if (!Gespraechspreis(kontext, tarif, kDatum, i, 10 * 3600, 300).keinTarif()) {
            anbieter = i;
        }
    }
    if (anbieter < 0) {
        state.SkipWithError("kein Anbieter mit Ferntarif");
        return;
    }
    for (auto _ : state) {
        // Timed call: 17:58 for 300 s, so it runs from 64 680 s to 64 980 s and crosses 18:00.
        auto e = Gespraechspreis(kontext, tarif, kDatum, anbieter, 17 * 3600 + 58 * 60, 300);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_GespraechspreisEinAnbieter);

void BM_GespraechspreisAlleAnbieter(benchmark::State& state) {
    auto d = Laden(Datenordner(), kDatum);
    if (!d.ok) {
        state.SkipWithError("keine Tarifdaten");
        return;
    }
    int mitTarif = 0;
    for (auto _ : state) {
        // One calculation: look at tarife.dat once, then price every provider.
        const auto tarife = d.tarifeDat->inhalt();
        const Preiskontext kontext{&d.verzeichnis, *tarife, ZoneFern, {}};
        Tagestarif tarif;
        // Reset each round, so the counter shows the providers with a tariff in one round, not a
        // total over all iterations.
        mitTarif = 0;
        for (int i = 0; i < d.verzeichnis.anzahl(); ++i) {
            auto e = Gespraechspreis(kontext, tarif, kDatum, i, 17 * 3600 + 58 * 60, 300);
            mitTarif += e.keinTarif() ? 0 : 1;
            benchmark::DoNotOptimize(e);
        }
    }
    // Provider count and priced count, to read next to the per-round time.
    state.counters["Anbieter"] = d.verzeichnis.anzahl();
    state.counters["mitTarif"] = mitTarif;
}
BENCHMARK(BM_GespraechspreisAlleAnbieter);

void BM_TarifeZuordnen(benchmark::State& state) {
    auto d = Laden(Datenordner(), kDatum);
    if (!d.ok) {
        state.SkipWithError("keine Tarifdaten");
        return;
    }
    for (auto _ : state) {
        const auto inhalt = d.anbieterDat->inhalt();
        TarifeZuordnen(d.verzeichnis, *inhalt, kDatum, Ortsnetzschluessel("0201"), true);
        // Keeps the repeated assignment from being optimised away, since its result is never read.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TarifeZuordnen);

} // namespace
