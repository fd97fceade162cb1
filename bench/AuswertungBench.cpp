// Log evaluation speed: 100 000 generated calls spread over 2005 in four
// provider logs, evaluated for the whole year and for one week. The week
// shows the halving search: it reads a few hundred records, not the year.

#include "Anrufgenerator.h"
#include "Benchordner.h"
#include "Benchplattform.h"
#include "auswertung/Auswertungsrechnung.h"
#include "auswertung/Tarifvergleich.h"
#include "basis/Plattform.h"
#include "basis/Uhr.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Vergleichsgrundlage.h"
#include "programm/Start.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using namespace zarn;
using namespace std::chrono;

constexpr int kAnrufe = 100000;

const std::vector<Auswertungsquelle>& Quellen() {
    static const std::vector<Auswertungsquelle> quellen = bench::AnrufeErzeugen(
        std::filesystem::temp_directory_path() / ("zarn-auswertung-bench-" + std::to_string(::getpid())),
        {"Telekom", "Arcor", "01051 Telecom", "Tele2"}, kAnrufe);
    return quellen;
}

// The program started on a copy of the real data (else the sample data):
// start-up must not touch the shared folder.
Anwendung* Programm() {
    static bench::StillePlattform plattform;
    static Stelluhr uhr(2005y / June / 1, 36000);
    static std::unique_ptr<Anwendung> anwendung = []() -> std::unique_ptr<Anwendung> {
        const auto ordner =
            std::filesystem::temp_directory_path() / ("zarn-auswertung-daten-" + std::to_string(::getpid()));
        std::filesystem::create_directories(ordner);
        test::DatendateienKopieren(bench::Datenordner(), ordner);
        auto k = std::make_unique<Anwendung>(ordner, plattform, uhr);
        if (Starten(*k, StartoptionenAusArgumenten({}), std::string()).beenden) {
            return nullptr;
        }
        return k;
    }();
    return anwendung.get();
}

void Auswerten(benchmark::State& state, const char* von, const char* bis, int vergleich = -2) {
    bench::StillePlattform plattform;
    Auswertungsauftrag auftrag;
    auftrag.von = von;
    auftrag.bis = bis;
    auftrag.anzeige = {true, false, false, true, true};
    auftrag.sortTyp = 0;
    auftrag.quellen = Quellen();
    Anwendung* anwendung = vergleich >= -1 ? Programm() : nullptr;
    if (vergleich >= -1 && anwendung == nullptr) {
        state.SkipWithError("keine Tarifdaten");
        return;
    }
    for (auto _ : state) {
        // A new comparison each time: its caches start empty, as in the window.
        std::unique_ptr<Vergleichsrechner> rechner;
        if (anwendung != nullptr) {
            rechner = TarifvergleichBauen(*anwendung, vergleich);
        }
        auftrag.vergleich = rechner.get();
        const auto e = AuswertungBerechnen(auftrag, plattform);
        benchmark::DoNotOptimize(e.summe);
        state.counters["Zeilen"] = static_cast<double>(e.zeilen.size());
        state.counters["Vergleich"] = e.vergleichssumme;
    }
}

void BM_AuswertungJahrOhneVergleich(benchmark::State& state) {
    Auswerten(state, "1.1.2005", "31.12.2005");
}
BENCHMARK(BM_AuswertungJahrOhneVergleich)->Unit(benchmark::kMillisecond);

void BM_AuswertungWocheOhneVergleich(benchmark::State& state) {
    Auswerten(state, "6.6.2005", "12.6.2005");
}
BENCHMARK(BM_AuswertungWocheOhneVergleich)->Unit(benchmark::kMillisecond);

void BM_AuswertungJahrMitAnbieter(benchmark::State& state) {
    Auswerten(state, "1.1.2005", "31.12.2005", 0);
}
BENCHMARK(BM_AuswertungJahrMitAnbieter)->Unit(benchmark::kMillisecond);

void BM_AuswertungJahrGuenstigsterJeGespraech(benchmark::State& state) {
    Auswerten(state, "1.1.2005", "31.12.2005", -1);
}
BENCHMARK(BM_AuswertungJahrGuenstigsterJeGespraech)->Unit(benchmark::kMillisecond);

} // namespace
