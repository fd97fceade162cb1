/*
 * Answers the platform's dialogs without a user: each message becomes one prefixed, terminal-safe
 * line on the stream the constructor's function gives, and every question takes the default of its
 * buttons. The clipboard is reached through the helper program in the program folder, and
 * addresses go to xdg-open.
 */
#include "programm/Konsolenplattform.h"

#include "programm/Anzeige.h"
#include "programm/Fensterstarter.h"
#include "programm/Konsole.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

namespace zarn {

Antwort Konsolenplattform::Meldung(const std::string& text, Symbol symbol, Knoepfe knoepfe,
                                   const std::string&) {
    const char* art = "";
    switch (symbol) {
    case Symbol::Fehler:
        art = "Fehler: ";
        break;
    case Symbol::Warnung:
        art = "Warnung: ";
        break;
    default:
        break;
    }
    aus_() << "zarn: " << art << Terminaltext(text) << '\n';
    // With the default answer a batch run goes on as if the first button were pressed; the return
    // after the switch covers a value outside the enumeration.
    switch (knoepfe) {
    case Knoepfe::Ok:
    case Knoepfe::OkAbbrechen:
        return Antwort::Ok;
    case Knoepfe::JaNein:
        return Antwort::Ja;
    case Knoepfe::JaNeinNeinVorgabe:
        return Antwort::Nein;
    }
    return Antwort::Ok;
}

std::optional<std::string> Konsolenplattform::ZwischenablageLesen() {
    return AblageUeberStarterLesen(ordner_);
}

bool Konsolenplattform::ZwischenablageSchreiben(const std::string& text) {
    // Writing needs a named display; without one it fails with a message and no helper is started.
    if (!AnzeigeGenannt()) {
        aus_() << "zarn: Fehler: "
               << Terminaltext(KeineAnzeigeMeldung("für die Zwischenablage", "DISPLAY ist nicht gesetzt"))
               << '\n';
        return false;
    }
    return AblageUeberStarterSchreiben(ordner_, text, aus_);
}

bool Konsolenplattform::Oeffnen(const std::string& adresse) {
    // The desktop's "open" command with the address as its one argument,
    // never through a shell; it reports whether a program took it.
    std::string programm = "xdg-open";
    // Copied into modifiable strings because posix_spawnp takes a char* array.
    std::string argument = adresse;
    char* argv[] = {programm.data(), argument.data(), nullptr};
    pid_t kind = 0;
    if (::posix_spawnp(&kind, programm.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    // Waits for the opener to end, retrying after a signal; only a normal exit with status 0
    // counts as opened, so a killed opener is a failure.
    while (::waitpid(kind, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace zarn
