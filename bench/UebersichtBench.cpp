// The overview as the evaluation, graphs and tables call it: one described
// call priced for every provider of the data set, and a thousand different
// calls in a row (other start times, lengths, zones and dates).

#include "uebersicht/Uebersicht.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace zarn;
using namespace std::chrono;

std::filesystem::path Datenordner() {
    // The environment may point elsewhere (a work tree beside the data).
    const char* umgebung = std::getenv("ZARN_REALDATEN");
    const std::filesystem::path real = umgebung != nullptr ? umgebung : ZARN_REALDATEN;
    if (std::filesystem::exists(real / "tarife.dat")) {
        return real;
    }
    return ZARN_PROGRAMMORDNER;
}

constexpr Datum kDatum = 2005y / June / 1; // a Wednesday

Uebersichtsoptionen AlleAnbieter(const Tarifdaten& daten, bool proMinute) {
    Uebersichtsoptionen o;
    o.filter.ausgewaehlt.assign(daten.verzeichnis.anbieter.size(), true);
    o.proMinute = proMinute;
    o.sortiert = true;
    o.anzeige = {true, true, false};
    return o;
}

Gespraechsbeschreibung Fernruf(Datum datum, double start, double dauer, int zone) {
    Gespraechsbeschreibung g;
    g.datum = datum;
    g.start = start;
    g.dauer = dauer;
    g.zone = zone;
    g.eigeneVorwahl = "0201";
    return g;
}

void BM_UebersichtEinGespraech(benchmark::State& state) {
    Tarifdaten daten(Datenordner());
    if (!daten.VerzeichnisLaden() || !daten.tarifeDat.inhalt()) {
        state.SkipWithError("keine Tarifdaten");
        return;
    }
    const auto optionen = AlleAnbieter(daten, state.range(0) != 0);
    const auto gespraech = Fernruf(kDatum, 17 * 3600 + 58 * 60, 300, ZoneFern);
    std::size_t zeilen = 0;
    for (auto _ : state) {
        auto e = UebersichtRechnen(daten, gespraech, optionen);
        zeilen = e.zeilen.size();
        benchmark::DoNotOptimize(e);
    }
    state.counters["Anbieter"] = static_cast<double>(zeilen);
}
BENCHMARK(BM_UebersichtEinGespraech)->Arg(0)->Arg(1)->ArgName("proMinute");

// A thousand different calls; with Arg 1 each overview into the result of
// the one before (as a caller computing many overviews does), with Arg 0
// each into a new result.
void BM_Uebersicht1000Gespraeche(benchmark::State& state) {
    Tarifdaten daten(Datenordner());
    if (!daten.VerzeichnisLaden() || !daten.tarifeDat.inhalt()) {
        state.SkipWithError("keine Tarifdaten");
        return;
    }
    const auto optionen = AlleAnbieter(daten, false);
    constexpr int kZonen[] = {ZoneNah, Zone50km, ZoneFern, ZoneOrt, ZoneD1, ZoneD2, ZoneEPlus, ZoneO2};
    std::vector<Gespraechsbeschreibung> gespraeche;
    for (int i = 0; i < 1000; ++i) {
        // Twelve dates (a day a month), every start time of the day, lengths
        // from seconds to an hour.
        const Datum datum{sys_days{kDatum} + days{30 * (i % 12)}};
        gespraeche.push_back(Fernruf(datum, (i * 7919) % 86400, 5 + (i * 37) % 3600, kZonen[i % 8]));
    }
    const bool wiederverwenden = state.range(0) != 0;
    Uebersichtsergebnis e;
    for (auto _ : state) {
        for (const auto& g : gespraeche) {
            if (wiederverwenden) {
                UebersichtRechnen(daten, g, optionen, e);
            } else {
                e = UebersichtRechnen(daten, g, optionen);
            }
            benchmark::DoNotOptimize(e);
        }
    }
    state.counters["jeUebersicht"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Uebersicht1000Gespraeche)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("wiederverwendet")
    ->Unit(benchmark::kMillisecond);

} // namespace
