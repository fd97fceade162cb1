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
#include <string>
#include <vector>

namespace zarn::test {

struct Lauf {
    int rueckgabe = -1;
    std::string fehlerausgabe;
    std::string ausgabe;
};

// The sample data and the built program copied into the folder.
inline void BeispielprogrammEinrichten(const Programmordner& ordner) {
    namespace fs = std::filesystem;
    BeispieldatenKopieren(ordner);
    fs::copy_file(ZARN_PROGRAMM, ordner.pfad() / "zarn");
    fs::permissions(ordner.pfad() / "zarn", fs::perms::owner_all);
    // With ZARN.INI the folder is a portable program folder.
    ordner.Schreiben("ZARN.INI", std::string());
}

// `benutzer` other than 0: the program runs with that user and group id
// (a test run as root sees what an unprivileged user would).
inline Lauf ProgrammLaufen(const Programmordner& ordner, std::vector<std::string> argumente,
                           uid_t benutzer = 0) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        std::string programm = (ordner.pfad() / "zarn").string();
        std::vector<char*> argv{programm.data()};
        for (auto& a : argumente) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (std::freopen((ordner.pfad() / "stderr.txt").c_str(), "w", stderr) == nullptr ||
            std::freopen((ordner.pfad() / "stdout.txt").c_str(), "w", stdout) == nullptr ||
            ::chdir(ordner.pfad().c_str()) != 0) {
            ::_exit(126);
        }
        if (benutzer != 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(benutzer) != 0 || ::setuid(benutzer) != 0)) {
            ::_exit(125);
        }
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::execv(programm.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ordner.Lesen("stderr.txt"),
            ordner.Lesen("stdout.txt")};
}

} // namespace zarn::test
