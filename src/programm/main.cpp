// The program: start-up decides once where its files live (portable or
// installed) and whether this run is a batch task (a price, a dial string
// or an area-code file, without any window) or opens the main window,
// which zarn-fenster of the program's helpers brings.

#include "programm/Anzeige.h"
#include "programm/Betriebsart.h"
#include "programm/Fensterstarter.h"
#include "programm/Hilfetext.h"
#include "programm/Kommandozeile.h"
#include "programm/Konsole.h"
#include "programm/Konsolenplattform.h"
#include "programm/Ranglistenlauf.h"
#include "programm/Stapeloptionen.h"
#include "programm/Start.h"
#include "zonen/Tarifstand.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    const auto ordner = zarn::OrdnerBestimmen(zarn::StartlageErmitteln(zarn::Programmordner(argv[0])));
    std::vector<std::string> argumente(argv + 1, argv + argc);
    if (const auto auskunft = zarn::AuskunftGefragt(argumente)) {
        if (*auskunft == zarn::Auskunft::Hilfe) {
            zarn::Standardausgabe() << zarn::Kommandozeilenhilfe();
        } else {
            const auto datumDat = zarn::DateiLesen(ordner.Tarifdatei("Datum.Dat"));
            zarn::Standardausgabe() << zarn::Versionstext(zarn::Tarifstandtext(datumDat.get()))
                                    << zarn::Ordnertext(ordner);
        }
        zarn::Standardausgabe().flush();
        return zarn::Standardausgabe() ? zarn::kErfolg : zarn::kFehler;
    }
    const auto optionen = zarn::StartoptionenAusArgumenten(argumente);
    const bool stapellauf = zarn::IstStapellauf(optionen);
    // The data folder is the working directory: the portable program folder
    // as the classic program had it, and where the update library unpacks.
    // An installed batch run needs none (every path it uses is whole).
    if (ordner.art == zarn::Betriebsart::Installiert) {
        std::error_code fehler;
        std::filesystem::create_directories(ordner.daten, fehler);
    }
    if ((ordner.art == zarn::Betriebsart::Portabel || !stapellauf) && ::chdir(ordner.daten.c_str()) != 0) {
        zarn::Fehlerausgabe() << "zarn: Kann nicht in den Ordner " << ordner.daten << " wechseln\n";
        return zarn::kFehler;
    }

    if (!stapellauf) {
        if (!zarn::AnzeigeGenannt()) {
            zarn::Fehlerausgabe() << "zarn: Fehler: "
                                  << zarn::KeineAnzeigeMeldung("für sein Fenster",
                                                               "DISPLAY ist nicht gesetzt")
                                  << '\n';
            return zarn::kFehler;
        }
        return zarn::FensterstarterAusfuehren(ordner.programm, zarn::OrdnerAlsArgumente(ordner), argc, argv,
                                              zarn::Fehlerausgabe);
    }

    zarn::Konsolenplattform plattform(ordner.programm, zarn::Fehlerausgabe);
    zarn::Systemuhr uhr;
    zarn::Anwendung anwendung(ordner, plattform, uhr, false);
    const auto ergebnis = zarn::Starten(anwendung, optionen, std::nullopt);
    if (ergebnis.rangliste) {
        return zarn::RanglisteAusgeben(anwendung, optionen, zarn::Standardausgabe());
    }
    return ergebnis.rueckgabewert;
}
