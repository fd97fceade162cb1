/*
 * Looks in the environment for a named display before Qt starts, and builds the German message
 * pointing to /ERGEBNIS and /DATEI: instead.
 */
#include "programm/Anzeige.h"

#include <cstdlib>

namespace zarn {
namespace {

bool Gesetzt(const char* name) {
    const char* wert = std::getenv(name);
    // A variable set to "" counts as unset.
    return wert != nullptr && *wert != '\0';
}

} // namespace

bool AnzeigeGenannt() {
    return Gesetzt("DISPLAY") || Gesetzt("WAYLAND_DISPLAY") || Gesetzt("QT_QPA_PLATFORM");
}

std::string KeineAnzeigeMeldung(const std::string& wofuer, const std::string& grund) {
    return "Zarn braucht " + wofuer + " eine grafische Anzeige (" + grund +
           ").\nOhne Fenster liefert zarn Preise mit /ERGEBNIS und /DATEI:, zum Beispiel\n"
           "      zarn /N:0301234567 /D:5:00 /ERGEBNIS /DATEI:preis.txt\n"
           "      (zarn --help zeigt alle Optionen)";
}

} // namespace zarn
