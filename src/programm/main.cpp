// The program: start-up decides once whether this run is a batch task (a
// price, a dial string or an area-code file, without any window) or opens
// the main window, which zarn-fenster of the program folder brings.

#include <unistd.h>

#include <filesystem>

#include "programm/Fensterstarter.h"
#include "programm/Kommandozeile.h"
#include "programm/Konsole.h"
#include "programm/Konsolenplattform.h"
#include "programm/Start.h"
#include "zones/Tarifstand.h"
#include "programm/Anzeige.h"
#include "programm/Hilfetext.h"
#include "programm/Ranglistenlauf.h"
#include "programm/Stapeloptionen.h"

int main(int argc, char** argv) {
    const auto ordner = zarn::Programmordner(argv[0]);
    std::vector<std::string> argumente(argv + 1, argv + argc);
    if (const auto auskunft = zarn::AuskunftGefragt(argumente)) {
        if (*auskunft == zarn::Auskunft::Hilfe) {
            zarn::Standardausgabe() << zarn::Kommandozeilenhilfe();
        } else {
            const auto datumDat = zarn::DateiLesen(ordner / "Datum.Dat");
            zarn::Standardausgabe() << zarn::Versionstext(zarn::Tarifstandtext(datumDat.get()));
        }
        zarn::Standardausgabe().flush();
        return zarn::Standardausgabe() ? zarn::kErfolg : zarn::kFehler;
    }
    // All data files lie in the program folder, which is the working
    // directory of the program.
    if (::chdir(ordner.c_str()) != 0) {
        zarn::Fehlerausgabe() << "zarn: Kann nicht in den Programmordner " << ordner << " wechseln\n";
        return 1;
    }
    const auto optionen = zarn::StartoptionenAusArgumenten(argumente);

    if (!zarn::IstStapellauf(optionen)) {
        if (!zarn::AnzeigeGenannt()) {
            zarn::Fehlerausgabe() << "zarn: Fehler: "
                                  << zarn::KeineAnzeigeMeldung("für sein Fenster",
                                                               "DISPLAY ist nicht gesetzt")
                                  << '\n';
            return zarn::kFehler;
        }
        return zarn::FensterstarterAusfuehren(ordner, argc, argv, zarn::Fehlerausgabe);
    }

    zarn::Konsolenplattform plattform(ordner, zarn::Fehlerausgabe);
    zarn::Systemuhr uhr;
    zarn::Anwendung anwendung(ordner, plattform, uhr);
    const auto ergebnis = zarn::Starten(anwendung, optionen, std::nullopt);
    if (ergebnis.rangliste) {
        return zarn::RanglisteAusgeben(anwendung, optionen, zarn::Standardausgabe());
    }
    return ergebnis.rueckgabewert;
}
