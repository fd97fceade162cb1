// The library's one export. It supplies what the update run needs from the
// real world: the address the program handed over, today's local date, the
// working directory (the program folder) and the progress window.

#include "basis/Uhr.h"
#include "update/CurlHerunterlader.h"
#include "update/Fortschrittsfenster.h"
#include "update/Tarifabruf.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

extern "C" __attribute__((visibility("default"))) std::int32_t ZarnUpdate() {
    using namespace zarn::update;
    // A program without windows of its own still gets the progress window.
    std::unique_ptr<QApplication> eigeneAnwendung;
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "ZarnUpdate";
        static char* argv[] = {name, nullptr};
        eigeneAnwendung = std::make_unique<QApplication>(argc, argv);
    }
    if (!CurlBereit()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"),
                        QStringLiteral("InternetOpen fehlgeschlagen!"), QMessageBox::Ok);
        box.exec();
        return 1;
    }
    const char* adresse = std::getenv(kUmgebungAdresse);
    const char* mitgeliefert = std::getenv(kUmgebungMitgeliefert);
    CurlHerunterlader herunterlader;
    Fortschrittsfenster fenster;
    std::error_code fehler;
    const Abrufumgebung umgebung{
        adresse != nullptr ? adresse : "",
        [] { return zarn::Systemuhr().Heute(); },
        std::filesystem::current_path(fehler),
        &herunterlader,
        &fenster,
        mitgeliefert != nullptr ? mitgeliefert : "",
    };
    return TarifeAbrufen(umgebung);
}
