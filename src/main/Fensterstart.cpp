// The entry of the windows library: the program hands over its command
// line when no batch task is asked for, and the main window runs from here
// until it is closed.

#include <QApplication>
#include <QFont>

#include <filesystem>

#include "dialing/Waehlen.h"
#include "main/Kern.h"
#include "main/QtPlattform.h"
#include "main/Start.h"
#include "main/Uhr.h"
#include "main/Tarifupdate.h"
#include "main/Zarn.h"
#include "updatelib/Updatewege.h"

extern "C" __attribute__((visibility("default"))) int zarn_fenster_starten(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn"));
    QApplication::setQuitOnLastWindowClosed(true);
    zarn::DeutscheUebersetzungLaden();

    zarn::QtPlattform plattform;
    zarn::Systemuhr uhr;
    zarn::Kern kern(std::filesystem::current_path(), plattform, uhr);
    std::vector<std::string> argumente(argv + 1, argv + argc);
    const auto optionen = zarn::StartoptionenAusArgumenten(argumente);
    const auto ergebnis = zarn::Starten(kern, optionen, plattform.ZwischenablageLesen());
    if (ergebnis.beenden) {
        if (ergebnis.tarifeHolen) {
            zarn::TarifeAktualisieren(kern, zarn::update::ProgrammUpdatewege(kern.programmordner));
        }
        return ergebnis.rueckgabewert;
    }
    zarn::Zarn fenster(kern);
    plattform.FensterSetzen(&fenster);
    fenster.Zeigen(ergebnis.minimiert);
    if (ergebnis.waehlen) {
        zarn::Waehlen(kern);
        fenster.Anzeigen();
        QApplication::processEvents();
    }
    return QApplication::exec();
}
