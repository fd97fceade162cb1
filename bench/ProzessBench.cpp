// Batch runs as a script starts them: the whole process, from exec to exit,
// on the real 2005 data set (where present, else the sample data) copied
// into a temporary program folder. A bare C++ program that only writes a
// line is the baseline of what any process costs on the machine.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Benchordner.h"

extern char** environ;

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
    std::vector<char*> argv;
    std::string name = programm.string();
    argv.push_back(name.data());
    for (auto& a : argumente) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // On a busy machine the wall time mostly measures the wait for a core;
    // the child's own CPU time and page faults say what the run costs.
    double cpu = 0;
    double seitenfehler = 0;
    for (auto _ : state) {
        pid_t kind = 0;
        if (::posix_spawn(&kind, name.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("Programm startet nicht");
            return;
        }
        int status = 0;
        rusage verbrauch{};
        ::wait4(kind, &status, 0, &verbrauch);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("Programm endet mit Fehler");
            return;
        }
        cpu += verbrauch.ru_utime.tv_sec * 1e3 + verbrauch.ru_utime.tv_usec / 1e3 +
               verbrauch.ru_stime.tv_sec * 1e3 + verbrauch.ru_stime.tv_usec / 1e3;
        seitenfehler += static_cast<double>(verbrauch.ru_minflt + verbrauch.ru_majflt);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["seitenfehler"] = benchmark::Counter(seitenfehler, benchmark::Counter::kAvgIterations);
    state.SetLabel(zarn::bench::Datenordner().string());
}

// One call described as a script would, on a weekday of the data set.
const std::vector<std::string> kGespraech = {"/N:0301234567", "/D:5:00", "/T:03.05.2005", "/U:10:00"};

void BM_ProzessErgebnis(benchmark::State& state) {
    auto argumente = kGespraech;
    argumente.insert(argumente.end(), {"/ERGEBNIS", "/DATEI:/dev/null"});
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
