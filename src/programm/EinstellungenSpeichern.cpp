#include "programm/EinstellungenSpeichern.h"

#include "bedienung/Anwendung.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace zarn {

bool EinstellungenSpeichern(Anwendung& anwendung, const Fensterlagen& lagen) {
    Einstellungen& e = anwendung.einstellungen;
    if (lagen.anbieterfenster && anwendung.auswahl.sichtbar) {
        e.ZahlSetzen(AnbTop, lagen.anbieterfenster->oben);
        e.ZahlSetzen(AnbLeft, lagen.anbieterfenster->links);
    }
    if (lagen.hauptfenster) {
        const Hauptfensterlage& haupt = *lagen.hauptfenster;
        e.ZahlSetzen(ZarnTop, haupt.position.oben);
        e.ZahlSetzen(ZarnLeft, haupt.position.links);
        e.ZahlSetzen(ZarnState, haupt.zustand);
        // A minimised or maximised window's size is not the one to restore.
        if (haupt.zustand == 0) {
            e.ZahlSetzen(ZarnWidth, haupt.breite);
            e.ZahlSetzen(ZarnHeight, haupt.hoehe);
        }
    }
    const Hauptzustand& f = anwendung.fenster;
    e[Von] = f.OrtVon.text;
    e[Nach] = f.OrtNach.text;
    e[AnbieterEinstellung] = f.AnbieterWahl.text;
    e.ZahlSetzen(UebersichtEinstellung, f.AnbieterAuto);
    e.SchalterSetzen(NettoEinstellung, f.Netto);
    e[Partner] = f.LogPartner.text;
    e.SchalterSetzen(OhneAnmeldungImmer, anwendung.auswahl.Immer);
    e.SchalterSetzen(Keine0190, anwendung.auswahl.Kein190);

    // The user's settings folder of an installed program may not exist yet;
    // a folder named with "/I:" is the user's business.
    if (anwendung.iniDatei.parent_path() == anwendung.ordner.einstellungen) {
        std::error_code fehler;
        std::filesystem::create_directories(anwendung.ordner.einstellungen, fehler);
    }
    if (e.Speichern(anwendung.iniDatei)) {
        return true;
    }
    anwendung.plattform.Meldung(kMeldungEinstellungenSpeichern, Symbol::Warnung);
    return false;
}

} // namespace zarn
