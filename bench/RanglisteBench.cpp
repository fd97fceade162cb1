// /RANGLISTE as a script starts it: the whole process ranks every provider
// of the data set (profile "alle Anbieter") for 100 000 generated calls of
// 2005 in four provider logs, for the year and for one week. On the real
// 2005 data set where present (ZARN_REALDATEN or beside the repository),
// else on the sample data, copied into a temporary program folder.

#include "Anrufgenerator.h"
#include "Benchordner.h"
#include "Benchplattform.h"
#include "Prozesslauf.h"
#include "basis/Plattform.h"
#include "basis/Uhr.h"
#include "programm/Start.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zarn;

constexpr int kAnrufe = 100000;

// The program folder with the data, the program and the logs of the first
// four providers of the directory.
const fs::path& Programmordner() {
    static const fs::path ordner = [] {
        static const bench::Benchordner benchordner{"zarn-ranglistebench-" + std::to_string(::getpid())};
        benchordner.ProgrammDazu();
        const fs::path& p = benchordner.Pfad();
        bench::StillePlattform plattform;
        Stelluhr uhr(std::chrono::year{2005} / std::chrono::June / 1, 36000);
        Anwendung anwendung(p, plattform, uhr);
        Starten(anwendung, StartoptionenAusArgumenten({}), std::string());
        std::vector<std::string> anbieter;
        for (int i = 0; i < 4 && i < anwendung.fenster.AnbieterWahl.anzahl(); ++i) {
            anbieter.push_back(anwendung.fenster.AnbieterWahl.eintraege[static_cast<std::size_t>(i)]);
        }
        bench::AnrufeErzeugen(p, anbieter, kAnrufe);
        return p;
    }();
    return ordner;
}

void Rangliste(benchmark::State& state, const std::string& zeitraum) {
    bench::ProzessMessen(state, {(Programmordner() / "zarn").string(), "/RANGLISTE:" + zeitraum,
                                 "/DATEI:" + (Programmordner() / "rangliste.csv").string()});
    state.SetLabel(bench::Datenordner().string());
}

void BM_RanglisteJahr(benchmark::State& state) {
    Rangliste(state, "01.01.2005-31.12.2005");
}
BENCHMARK(BM_RanglisteJahr)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RanglisteWoche(benchmark::State& state) {
    Rangliste(state, "06.06.2005-12.06.2005");
}
BENCHMARK(BM_RanglisteWoche)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
