// /RANGLISTE /ANRUFLISTE as a script starts it: the whole process reads a
// FRITZ!Box call list of 10 000 outgoing calls of 2005 and ranks every
// provider of the data set (profile "alle Anbieter") and the cheapest per
// call. Once with the few hundred numbers a household calls, once with a
// new number for every call (each number's zone is looked up once). On the
// real 2005 data set where present, else on the sample data.

#include "Benchordner.h"
#include "Gespraechsfolge.h"
#include "Prozesslauf.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kAnrufe = 10000;

// Numbers as a router writes them: national, with +49, mobile, abroad, local
// without area code, and a few that cannot be placed.
std::string Nummer(int nummer) {
    static const std::array<const char*, 12> vorwahlen{"030",     "089",  "040",  "0221",   "069",     "0201",
                                                       "+49 711", "0171", "0160", "0043 1", "0041 44", ""};
    if (nummer % 97 == 0) {
        return "**610";
    }
    if (nummer % 89 == 0) {
        return "01805 123456";
    }
    const char* vorwahl = vorwahlen[static_cast<std::size_t>(nummer) % vorwahlen.size()];
    return std::string(vorwahl) + (*vorwahl != '\0' ? " " : "") +
           std::to_string(2000000 + nummer * 7919 % 7000000);
}

fs::path ListeSchreiben(const fs::path& ordner, int verschiedene) {
    const fs::path pfad = ordner / ("anrufliste-" + std::to_string(verschiedene) + ".csv");
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei
        << "sep=;\r\nTyp;Datum;Name;Rufnummer;Landes-/Ortsnetzbereich;Nebenstelle;Eigene Rufnummer;Dauer\r\n";
    zarn::bench::Gespraechsfolge(
        kAnrufe, [&](std::chrono::year_month_day tag, int start, std::mt19937& zufall) {
            const int minuten = 1 + static_cast<int>(zufall() % 30);
            char zeile[160];
            std::snprintf(zeile, sizeof zeile, "4;%02u.%02u.05 %02d:%02d;;%s;;DECT;0301111;%d:%02d\r\n",
                          static_cast<unsigned>(tag.day()), static_cast<unsigned>(tag.month()), start / 3600,
                          start / 60 % 60, Nummer(static_cast<int>(zufall() % verschiedene)).c_str(),
                          minuten / 60, minuten % 60);
            datei << zeile;
        });
    return pfad;
}

const fs::path& Programmordner() {
    static const zarn::bench::Benchordner ordner{"zarn-anruflistebench-" + std::to_string(::getpid())};
    static const bool fertig = [] {
        ordner.ProgrammDazu();
        return true;
    }();
    (void)fertig;
    return ordner.Pfad();
}

void Rangliste(benchmark::State& state, int verschiedene) {
    const fs::path liste = ListeSchreiben(Programmordner(), verschiedene);
    // The summary goes to standard error; the benchmark's output stays readable.
    zarn::bench::ProzessMessen(state,
                               {(Programmordner() / "zarn").string(), "/RANGLISTE:01.01.2005-31.12.2005",
                                "/ANRUFLISTE:" + liste.string(),
                                "/DATEI:" + (Programmordner() / "rangliste.csv").string()},
                               true);
    state.SetLabel(zarn::bench::Datenordner().string());
}

void BM_AnruflisteHaushalt(benchmark::State& state) {
    Rangliste(state, 300);
}
BENCHMARK(BM_AnruflisteHaushalt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnruflisteJedeNummerNeu(benchmark::State& state) {
    Rangliste(state, kAnrufe);
}
BENCHMARK(BM_AnruflisteJedeNummerNeu)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
