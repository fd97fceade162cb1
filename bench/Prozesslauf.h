#pragma once
// A whole process as a script starts it, from exec to exit, once per
// benchmark iteration: its own CPU time and page faults as counters (on a
// busy machine the wall time mostly measures the wait for a core). A run
// that fails or ends with an error stops the benchmark with an error.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace zarn::bench {

// `argumente` with the program first. `stillerFehlerkanal`: standard error
// goes to /dev/null (a summary there would bury the benchmark's output).
inline void ProzessMessen(benchmark::State& state, std::vector<std::string> argumente,
                          bool stillerFehlerkanal = false) {
    std::vector<char*> argv;
    for (auto& a : argumente) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    if (stillerFehlerkanal) {
        posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    }
    double cpu = 0;
    double seitenfehler = 0;
    for (auto _ : state) {
        pid_t kind = 0;
        if (::posix_spawn(&kind, argv[0], &aktionen, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("Programm startet nicht");
            break;
        }
        int status = 0;
        rusage verbrauch{};
        ::wait4(kind, &status, 0, &verbrauch);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("Programm endet mit Fehler");
            break;
        }
        cpu += verbrauch.ru_utime.tv_sec * 1e3 + verbrauch.ru_utime.tv_usec / 1e3 +
               verbrauch.ru_stime.tv_sec * 1e3 + verbrauch.ru_stime.tv_usec / 1e3;
        seitenfehler += static_cast<double>(verbrauch.ru_minflt + verbrauch.ru_majflt);
    }
    posix_spawn_file_actions_destroy(&aktionen);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["seitenfehler"] = benchmark::Counter(seitenfehler, benchmark::Counter::kAvgIterations);
}

} // namespace zarn::bench
