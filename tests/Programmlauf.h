#pragma once
// The built program run in a temporary program folder exactly as another
// tool would start it: from its folder, without a display, its standard error and
// output caught in stderr.txt and stdout.txt of the folder.

#include "Programmordner.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zarn::test {

struct Lauf {
    int rueckgabe = -1; // -1: ended by a signal (the time limit, a sanitizer)
    std::string fehlerausgabe;
    std::string ausgabe;
};

// The built program beside the data of the folder; with ZARN.INI the folder
// is a portable program folder.
inline void ProgrammDazu(const Programmordner& ordner) {
    namespace fs = std::filesystem;
    fs::copy_file(ZARN_PROGRAMM, ordner.pfad() / "zarn", fs::copy_options::overwrite_existing);
    fs::permissions(ordner.pfad() / "zarn", fs::perms::owner_all);
    ordner.Schreiben("ZARN.INI", std::string());
}

// The sample data and the built program copied into the folder.
inline void BeispielprogrammEinrichten(const Programmordner& ordner) {
    BeispieldatenKopieren(ordner);
    ProgrammDazu(ordner);
}

#ifdef ZARN_DATEN_PROGRAMM
// The folder's data compiled by zarn-daten from a readable JSON source
// (replacing what was there), and the program beside it. False when the
// source does not build.
inline bool QuellprogrammEinrichten(const Programmordner& ordner, const std::string& quelle) {
    ordner.Schreiben("quelle.json", quelle);
    const std::string bauen = std::string(ZARN_DATEN_PROGRAMM) + " build " +
                              (ordner.pfad() / "quelle.json").string() + " " + ordner.pfad().string() +
                              " > /dev/null";
    if (std::system(bauen.c_str()) != 0) {
        return false;
    }
    ProgrammDazu(ordner);
    return true;
}
#endif

// How a run is started where it differs from a plain run of the folder's
// program from the folder.
struct Laufart {
    std::vector<std::pair<std::string, std::string>> umgebung; // set for the run
    std::optional<std::filesystem::path> aufruf;               // the folder it starts in
    std::optional<std::filesystem::path> programm;             // another copy of the program
    uid_t benutzer = 0;      // other than 0: run with that user and group id
    unsigned zeitgrenze = 0; // seconds; a run still going then is ended (rueckgabe -1)
};

// The program runs as another tool would start it, without a display and
// without a shell; its standard error and output are caught in stderr.txt
// and stdout.txt of the folder. A test run as root sees with `benutzer`
// what an unprivileged user would.
inline Lauf ProgrammLaufen(const Programmordner& ordner, std::vector<std::string> argumente,
                           const Laufart& art = {}) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        std::string programm = art.programm.value_or(ordner.pfad() / "zarn").string();
        std::vector<char*> argv{programm.data()};
        for (auto& a : argumente) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (std::freopen((ordner.pfad() / "stderr.txt").c_str(), "w", stderr) == nullptr ||
            std::freopen((ordner.pfad() / "stdout.txt").c_str(), "w", stdout) == nullptr ||
            ::chdir(art.aufruf.value_or(ordner.pfad()).c_str()) != 0) {
            ::_exit(126);
        }
        if (art.benutzer != 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(art.benutzer) != 0 || ::setuid(art.benutzer) != 0)) {
            ::_exit(125);
        }
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        for (const auto& [name, wert] : art.umgebung) {
            ::setenv(name.c_str(), wert.c_str(), 1);
        }
        // Survives the exec: a run that blocks ends here.
        ::alarm(art.zeitgrenze);
        ::execv(programm.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ordner.Lesen("stderr.txt"),
            ordner.Lesen("stdout.txt")};
}

} // namespace zarn::test
