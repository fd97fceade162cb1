// zarn-fenster: the dynamically linked helper of the program folder that
// loads the windows library for the statically linked program. Started by
// zarn in its place it opens the main window with the user's arguments;
// with one of the internal options it reads or writes the clipboard, the
// text on standard output or standard input.

#include "basis/AllesSchreiben.h"
#include "programm/Fensterbibliothek.h"
#include "programm/Fensterstarter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The descriptor on /dev/null, so that the process that keeps a written
// clipboard alive holds none of the caller's pipes or terminals open.
void AufNull(int fd) {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, fd);
        ::close(null);
    }
}

int AblageLesen(zarn::Fensterbibliothek& fenster) {
    if (fenster.Laden()) {
        return zarn::kStarterOhneBibliothek;
    }
    using Lesen = int (*)(char*, int);
    auto lesen = reinterpret_cast<Lesen>(fenster.Funktion("zarn_zwischenablage_lesen"));
    if (lesen == nullptr) {
        return zarn::kStarterFehlschlag;
    }
    std::string puffer(zarn::kAblageHoechstgroesse, '\0');
    const int n = lesen(puffer.data(), static_cast<int>(puffer.size()));
    if (n < 0) {
        return zarn::kStarterFehlschlag;
    }
    return zarn::AllesSchreiben(STDOUT_FILENO, std::string_view(puffer.data(), static_cast<std::size_t>(n)))
               ? zarn::kStarterErfolg
               : zarn::kStarterFehlschlag;
}

int AblageSchreiben(zarn::Fensterbibliothek& fenster) {
    std::string text;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return zarn::kStarterFehlschlag;
        }
        if (n == 0) {
            break;
        }
        text.append(puffer, static_cast<std::size_t>(n));
    }
    if (const auto fehler = fenster.Laden()) {
        std::cerr << "zarn: Die Fensterbibliothek fehlt: " << *fehler << '\n';
        return zarn::kStarterOhneBibliothek;
    }
    using Schreiben = int (*)(const char*);
    auto schreiben = reinterpret_cast<Schreiben>(fenster.Funktion("zarn_zwischenablage_schreiben"));
    if (schreiben == nullptr) {
        return zarn::kStarterFehlschlag;
    }
    AufNull(STDIN_FILENO);
    AufNull(STDOUT_FILENO);
    AufNull(STDERR_FILENO);
    return schreiben(text.c_str()) == 0 ? zarn::kStarterErfolg : zarn::kStarterFehlschlag;
}

} // namespace

int main(int argc, char** argv) {
    const auto ordner = zarn::Programmordner(argv[0]);
    zarn::Fensterbibliothek fenster(ordner);
    if (argc == 2 && std::strcmp(argv[1], zarn::kStarterAblageLesen) == 0) {
        return AblageLesen(fenster);
    }
    if (argc == 2 && std::strcmp(argv[1], zarn::kStarterAblageSchreiben) == 0) {
        return AblageSchreiben(fenster);
    }

    // The window, with the folders zarn decided on and the user's arguments
    // as zarn was given them.
    std::vector<char*> argumente{argv[0]};
    int erstes = 1;
    const bool ordnerUebergeben =
        argc > zarn::kStarterOrdnerzahl + 1 && std::strcmp(argv[1], zarn::kStarterOrdner) == 0;
    if (ordnerUebergeben) {
        for (erstes = 1; erstes <= zarn::kStarterOrdnerzahl + 1; ++erstes) {
            argumente.push_back(argv[erstes]);
        }
    }
    if (argc > erstes && std::strcmp(argv[erstes], zarn::kStarterArgumente) == 0) {
        ++erstes;
    }
    for (int i = erstes; i < argc; ++i) {
        argumente.push_back(argv[i]);
    }
    const int anzahl = static_cast<int>(argumente.size());
    argumente.push_back(nullptr);

    // Started on its own: all data files lie in the program folder, which is
    // the working directory of the program. Started by zarn: zarn has made
    // the data folder the working directory.
    if (!ordnerUebergeben && ::chdir(ordner.c_str()) != 0) {
        std::cerr << "zarn: Kann nicht in den Programmordner " << ordner << " wechseln\n";
        return 1;
    }
    if (auto fehler = fenster.Laden()) {
        std::cerr << "zarn: Das Hauptfenster kann nicht geöffnet werden: " << *fehler << '\n';
        return 1;
    }
    using Starten = int (*)(int, char**);
    auto starten = reinterpret_cast<Starten>(fenster.Funktion("zarn_fenster_starten"));
    if (starten == nullptr) {
        std::cerr << "zarn: Das Hauptfenster gibt es in dieser Version noch nicht. Preise liefert\n"
                     "      zarn /N:Nummer /D:Dauer /ERGEBNIS /DATEI:Datei\n";
        return 1;
    }
    return starten(anzahl, argumente.data());
}
