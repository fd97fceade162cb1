/*
 * Copies the window positions and the main window's choices into the settings, then writes the
 * settings file, making the installed settings folder first when needed and warning the user when
 * writing fails.
 */
#include "programm/EinstellungenSpeichern.h"

#include "bedienung/Anwendung.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace zarn {

bool EinstellungenSpeichern(Anwendung& anwendung, const Fensterlagen& lagen) {
    Einstellungen& e = anwendung.einstellungen;
    // The provider window's position is stored only while it is shown; otherwise the stored values
    // stay.
    if (lagen.anbieterfenster && anwendung.auswahl.sichtbar) {
        e.ZahlSetzen(Einstellung::AnbTop, lagen.anbieterfenster->oben);
        e.ZahlSetzen(Einstellung::AnbLeft, lagen.anbieterfenster->links);
    }
    if (lagen.hauptfenster) {
        const Hauptfensterlage& haupt = *lagen.hauptfenster;
        e.ZahlSetzen(Einstellung::ZarnTop, haupt.position.oben);
        e.ZahlSetzen(Einstellung::ZarnLeft, haupt.position.links);
        // The state is always stored, but the last normal size stays in the settings when the
        // window is not normal.
        e.ZahlSetzen(Einstellung::ZarnState, haupt.zustand);
        // A minimised or maximised window's size is not the one to restore.
        if (haupt.zustand == 0) {
            e.ZahlSetzen(Einstellung::ZarnWidth, haupt.breite);
            e.ZahlSetzen(Einstellung::ZarnHeight, haupt.hoehe);
        }
    }
    const Hauptzustand& f = anwendung.fenster;
    e[Einstellung::Von] = f.OrtVon.text;
    e[Einstellung::Nach] = f.OrtNach.text;
    e[Einstellung::Anbieter] = f.AnbieterWahl.text;
    e.ZahlSetzen(Einstellung::Uebersicht, f.AnbieterAuto);
    e.SchalterSetzen(Einstellung::Netto, f.Netto);
    e[Einstellung::Partner] = f.LogPartner.text;
    e.SchalterSetzen(Einstellung::OhneAnmeldungImmer, anwendung.auswahl.Immer);
    e.SchalterSetzen(Einstellung::Keine0190, anwendung.auswahl.Kein190);

    // The user's settings folder of an installed program may not exist yet;
    // a folder named with "/I:" is the user's business.
    if (anwendung.iniDatei.parent_path() == anwendung.ordner.einstellungen) {
        // Errors are ignored here; a folder that cannot be made shows up as a failed Speichern
        // below, with its warning.
        std::error_code fehler;
        std::filesystem::create_directories(anwendung.ordner.einstellungen, fehler);
    }
    if (e.Speichern(anwendung.iniDatei)) {
        return true;
    }
    // false tells the caller the file was not written; the user has already been warned.
    anwendung.plattform.Meldung(kMeldungEinstellungenSpeichern, Symbol::Warnung);
    return false;
}

} // namespace zarn
