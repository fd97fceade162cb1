// Batch runs as a script starts them: the whole process, from exec to exit,
// on the real 2005 data set (where present, else the sample data) copied
// into a temporary program folder. A bare C++ program that only writes a
// line is the baseline of what any process costs on the machine.

#include "Benchordner.h"
#include "Prozesslauf.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program folder of the runs, outside the repository, for the whole
// process.
const fs::path& Programmordner() {
    static const zarn::bench::Benchordner ordner{"zarn-prozessbench-" + std::to_string(::getpid())};
    static const bool programm = (ordner.ProgrammDazu(), true);
    (void)programm;
    return ordner.Pfad();
}

void Ausfuehren(benchmark::State& state, const fs::path& programm, std::vector<std::string> argumente) {
    argumente.insert(argumente.begin(), programm.string());
    zarn::bench::ProzessMessen(state, std::move(argumente));
    state.SetLabel(zarn::bench::Datenordner().string());
}

// One call described as a script would, on a weekday of the data set.
const std::vector<std::string> kGespraech = {"/N:0301234567", "/D:5:00", "/T:03.05.2005", "/U:10:00"};

void BM_ProzessErgebnis(benchmark::State& state) {
    auto argumente = kGespraech;
    // A regular file: writers refuse devices such as /dev/null.
    argumente.insert(argumente.end(), {"/ERGEBNIS", "/DATEI:" + (Programmordner() / "preis.txt").string()});
    Ausfuehren(state, Programmordner() / "zarn", argumente);
}
BENCHMARK(BM_ProzessErgebnis)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProzessListeCsv(benchmark::State& state) {
    auto argumente = kGespraech;
    argumente.insert(argumente.end(), {"/LISTE", "/DATEI:" + (Programmordner() / "liste.csv").string()});
    Ausfuehren(state, Programmordner() / "zarn", argumente);
}
BENCHMARK(BM_ProzessListeCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProzessListeJson(benchmark::State& state) {
    auto argumente = kGespraech;
    argumente.insert(argumente.end(),
                     {"/LISTE", "/FORMAT:JSON", "/DATEI:" + (Programmordner() / "liste.json").string()});
    Ausfuehren(state, Programmordner() / "zarn", argumente);
}
BENCHMARK(BM_ProzessListeJson)->Unit(benchmark::kMillisecond)->UseRealTime();

// The table of the cheapest providers as a page, with the table settings'
// defaults (their zones, every hour, both day passes). A slash begins the
// next option, so the page's name is relative: the run takes place in the
// program folder.
void BM_ProzessTabelle(benchmark::State& state) {
    const fs::path vorher = fs::current_path();
    fs::current_path(Programmordner());
    Ausfuehren(state, Programmordner() / "zarn", {"/TAB:tabelle", "/T:01.06.2005"});
    fs::current_path(vorher);
}
BENCHMARK(BM_ProzessTabelle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProzessLeer(benchmark::State& state) {
    Ausfuehren(state, ZARN_LEERPROGRAMM, {});
}
BENCHMARK(BM_ProzessLeer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
