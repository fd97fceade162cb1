/*
 * Handles the dial button: an empty destination field only gets a notice, otherwise the dial
 * string is built and handed to the platform, and a nonzero result is shown as an error via
 * Waehlfehlertext.
 */
#include "dialing/Waehlen.h"

#include "dialing/Waehlstring.h"
#include "main/Kern.h"
#include "main/Uebersichtsaktionen.h"
#include "zones/Tarifstand.h"

namespace zarn {

std::string Waehlfehlertext(int ergebnis) {
    switch (ergebnis) {
    case Plattform::kKeineTelefonanwendung:
        return "Keine Windows Telefon Applikation gefunden.";
    case -3:
        return "Die Warteschlange von Wählanfragen ist voll.";
    case -4:
        return "Ungültige Telefonnummer.";
    default:
        return "Unbekannter Fehler.";
    }
}

void Waehlen(Kern& kern) {
    auto& f = kern.fenster;
    if (f.OrtNach.text.empty()) {
        kern.plattform.Meldung("Keine Telefonnummer angegeben", Symbol::Information);
        // Focus moves only to a field that can take it.
        if (f.OrtNach.aktiv && f.OrtNach.sichtbar) {
            f.fokus = Fokus::OrtNach;
        }
        return;
    }
    // AnbieterAuto is reset to 0 before AnbieterAutoClick runs, so the handler sees it off, and
    // this happens before the dial string is built.
    if (f.AnbieterAuto != 0) {
        f.AnbieterAuto = 0;
        AnbieterAutoClick(kern);
    }
    const int ergebnis = kern.plattform.Anrufen(WaehlstringBilden(kern, kWaehlform), std::string(kProgrammname));
    if (ergebnis != 0) {
        kern.plattform.Meldung("Fehler beim Wählen: " + Waehlfehlertext(ergebnis), Symbol::Keins, Knoepfe::Ok);
    }
}

} // namespace zarn
