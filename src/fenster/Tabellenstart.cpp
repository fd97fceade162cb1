/*
 * Hands the table run its callbacks: the dialog for settings and file name, the partners chosen,
 * and a cancel check that brings up the wait box only for slow runs.
 */
#include "fenster/Tabellenstart.h"

#include "bedienung/Tabellenlauf.h"
#include "fenster/Gespraechspartner.h"
#include "fenster/Tabelle.h"
#include "fenster/Warten.h"

#include <QElapsedTimer>

#include <memory>

namespace zarn {

// A box that appears and vanishes within a blink only irritates: it comes
// once the run has taken this long.
constexpr qint64 kWarteboxNachMs = 400;

void TabelleErstellenZeigen(Anwendung& anwendung, QWidget* hauptfenster, Gespraechspartner* partner) {
    Tabellenrueckrufe r;
    r.dialog = [&](const std::string& vorschlag) {
        Tabelle dialog(anwendung, hauptfenster, partner, vorschlag);
        return dialog.Ausfuehren();
    };
    r.partner = [partner] {
        return partner != nullptr ? partner->Ausgewaehlt() : std::vector<std::string>();
    };
    QElapsedTimer uhr;
    std::unique_ptr<Wartelauf> lauf;
    // The clock starts at the first check, so the box appears once 400 ms have passed since then;
    // until that it returns false, afterwards only a cancel in the box makes it true.
    r.abgebrochen = [&] {
        if (!uhr.isValid()) {
            uhr.start();
        }
        if (!lauf && uhr.elapsed() >= kWarteboxNachMs) {
            lauf = std::make_unique<Wartelauf>(hauptfenster);
        }
        return lauf && !lauf->Weiter();
    };
    // When the run returns, lauf goes out of scope and its destructor hides the box and restores
    // the main window.
    AnbieterTabelleErstellen(anwendung, "", r);
}

void AnbieterInfoZeigen(Anwendung& anwendung) {
    AnbieterInfoSeiteErstellen(anwendung);
}

} // namespace zarn
