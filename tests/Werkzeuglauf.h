#pragma once
// A command line run through the shell, as a user types it, with what it
// printed: for tests that call a tool (zarn-daten, readelf) and read its
// output.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zarn::test {

struct Werkzeuglauf {
    int code = -1;       // exit status; -1 when it did not start or ended by a signal
    std::string ausgabe; // standard output (the command line decides where standard error goes)
};

inline Werkzeuglauf WerkzeugLaufen(const std::string& befehl) {
    std::FILE* rohr = ::popen(befehl.c_str(), "r");
    if (rohr == nullptr) {
        return {-1, "kann " + befehl + " nicht starten"};
    }
    std::string ausgabe;
    std::array<char, 4096> puffer;
    while (const std::size_t n = std::fread(puffer.data(), 1, puffer.size(), rohr)) {
        ausgabe.append(puffer.data(), n);
    }
    const int status = ::pclose(rohr);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ausgabe};
}

} // namespace zarn::test
