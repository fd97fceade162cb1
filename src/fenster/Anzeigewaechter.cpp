#include "fenster/Anzeigewaechter.h"

#include "programm/Anzeige.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zarn {
namespace {

// Qt's message handler is one function for the process; the guard's state
// lives beside it for the short time the guard exists.
QtMessageHandler vorheriger = nullptr;
const char* wofuer_ = "";
bool still_ = false;

void Abfangen(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
    if (typ == QtFatalMsg) {
        if (!still_) {
            const char* display = std::getenv("DISPLAY");
            const std::string grund = display != nullptr && *display != '\0'
                                          ? std::string("DISPLAY=") + display + " antwortet nicht"
                                          : std::string("keine Anzeige erreichbar");
            std::fprintf(stderr, "zarn: Fehler: %s\n", KeineAnzeigeMeldung(wofuer_, grund).c_str());
        }
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The platform plugin's complaints on the way to that end.
    if (kontext.category != nullptr && std::strncmp(kontext.category, "qt.qpa", 6) == 0) {
        return;
    }
    if (vorheriger != nullptr) {
        vorheriger(typ, kontext, text);
    }
}

} // namespace

Anzeigewaechter::Anzeigewaechter(const char* wofuer, bool still) {
    wofuer_ = wofuer;
    still_ = still;
    vorheriger = qInstallMessageHandler(Abfangen);
}

Anzeigewaechter::~Anzeigewaechter() {
    qInstallMessageHandler(vorheriger);
    vorheriger = nullptr;
}

} // namespace zarn
