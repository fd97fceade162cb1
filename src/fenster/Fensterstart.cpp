// The entry of the windows library: the program hands over its command
// line when no batch task is asked for, and the main window runs from here
// until it is closed.

#include "basis/Uhr.h"
#include "bedienung/Anwendung.h"
#include "fenster/Anzeigewaechter.h"
#include "fenster/Erststart.h"
#include "fenster/QtPlattform.h"
#include "fenster/Zarn.h"
#include "programm/Betriebsart.h"
#include "programm/EinstellungenSpeichern.h"
#include "programm/Start.h"
#include "programm/Tarifupdate.h"
#include "update/Updatewege.h"

#include <QApplication>
#include <QFont>

#include <filesystem>
#include <memory>

namespace {

// The application object, built while the guard turns a missing display
// into a German message.
std::unique_ptr<QApplication> AnwendungBauen(int& argc, char** argv) {
    const zarn::Anzeigewaechter waechter("für sein Fenster");
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int zarn_fenster_starten(int argc, char** argv) {
    const auto qtAnwendung = AnwendungBauen(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn"));
    QApplication::setQuitOnLastWindowClosed(true);
    zarn::DeutscheUebersetzungLaden();

    zarn::QtPlattform plattform;
    zarn::Systemuhr uhr;
    std::vector<std::string> argumente(argv + 1, argv + argc);
    // The folders zarn decided on; zarn-fenster started on its own is a
    // portable program folder, its working directory.
    auto ordner = zarn::UebergebeneOrdnerNehmen(argumente);
    zarn::Anwendung anwendung(ordner ? *ordner : zarn::Ordner::Portabel(std::filesystem::current_path()),
                              plattform, uhr);
    const auto optionen = zarn::StartoptionenAusArgumenten(argumente);
    const auto ergebnis = zarn::Starten(anwendung, optionen, plattform.ZwischenablageLesen());
    if (ergebnis.beenden) {
        if (ergebnis.tarifeHolen) {
            zarn::TarifeAktualisieren(anwendung, zarn::update::ProgrammUpdatewege(anwendung.ordner));
        }
        return ergebnis.rueckgabewert;
    }
    // The first start asks for the own area code before the window opens,
    // and keeps the answer at once, for batch runs started meanwhile.
    if (ergebnis.ohneEinstellungen && zarn::Erststart::Fragen(anwendung)) {
        zarn::EinstellungenSpeichern(anwendung);
    }
    zarn::Zarn fenster(anwendung);
    plattform.FensterSetzen(&fenster);
    fenster.Zeigen(ergebnis.minimiert);
    return QApplication::exec();
}
