// /RANGLISTE as a script starts it: the whole process ranks every provider
// of the data set (profile "alle Anbieter") for 100 000 generated calls of
// 2005 in four provider logs, for the year and for one week. On the real
// 2005 data set where present (ZARN_REALDATEN or beside the repository),
// else on the sample data, copied into a temporary program folder.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Anrufgenerator.h"
#include "basis/Plattform.h"
#include "programm/Start.h"
#include "basis/Uhr.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace zarn;

constexpr int kAnrufe = 100000;

class StillePlattform final : public PlattformOhneBenutzer {
public:
    Antwort Meldung(const std::string&, Symbol, Knoepfe, const std::string&) override {
        return Antwort::Nein;
    }
};

fs::path Datenordner() {
    if (const char* ordner = std::getenv("ZARN_REALDATEN"); ordner != nullptr && fs::exists(ordner)) {
        return ordner;
    }
    if (fs::exists(ZARN_REALDATEN)) {
        return ZARN_REALDATEN;
    }
    return ZARN_PROGRAMMORDNER;
}

// The program folder with the data, the program and the logs of the first
// four providers of the directory.
const fs::path& Programmordner() {
    static const fs::path ordner = [] {
        const fs::path p = fs::temp_directory_path() / ("zarn-ranglistebench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        for (const char* datei : {"anbieter.dat", "tarife.dat", "vorwahl.dat", "ausland.dat", "Datum.Dat"}) {
            fs::copy_file(Datenordner() / datei, p / datei, fs::copy_options::overwrite_existing);
        }
        fs::copy_file(fs::path(ZARN_PROGRAMMORDNER) / "zarn", p / "zarn",
                      fs::copy_options::overwrite_existing);
        std::ofstream(p / "ZARN.INI", std::ios::binary) << "AktivesProfil= alle Anbieter\r\n";
        StillePlattform plattform;
        Stelluhr uhr(std::chrono::year{2005} / std::chrono::June / 1, 36000);
        Anwendung anwendung(p, plattform, uhr);
        Starten(anwendung, StartoptionenAusArgumenten({}), std::string());
        std::vector<std::string> anbieter;
        for (int i = 0; i < 4 && i < anwendung.fenster.AnbieterWahl.anzahl(); ++i) {
            anbieter.push_back(anwendung.fenster.AnbieterWahl.eintraege[static_cast<std::size_t>(i)]);
        }
        bench::AnrufeErzeugen(p, anbieter, kAnrufe);
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() / ("zarn-ranglistebench-" + std::to_string(::getpid())));
        });
        return p;
    }();
    return ordner;
}

void Rangliste(benchmark::State& state, const std::string& zeitraum) {
    std::string programm = (Programmordner() / "zarn").string();
    std::vector<std::string> argumente = {programm, "/RANGLISTE:" + zeitraum, "/DATEI:rangliste.csv"};
    std::vector<char*> argv;
    for (auto& a : argumente) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    double cpu = 0;
    for (auto _ : state) {
        pid_t kind = 0;
        if (::posix_spawn(&kind, programm.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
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
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.SetLabel(Datenordner().string());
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
