#include "bedienung/Vorwahlexport.h"

#include "bedienung/Vorwahlen.h"
#include "zonen/Textdatei.h"
#include "zonen/Zonenmeldungen.h"

#include <filesystem>

namespace zarn {

bool Vorwahldatei(Anwendung& anwendung, const std::string& vorwahl, const std::string& pfad) {
    auto& f = anwendung.fenster;
    const int index = OrtsnetzSuchen(anwendung, vorwahl);
    if (index == 0) {
        if (pfad.empty()) {
            anwendung.plattform.Meldung(std::string(kVorwahlAngeben));
            f.fokus = Fokus::OrtVon;
        } else {
            anwendung.plattform.Meldung(UngueltigeVorwahlMeldung(vorwahl));
        }
        return false;
    }

    std::filesystem::path ziel(pfad);
    if (pfad.empty()) {
        const std::string vorschlag =
            "0" + anwendung.zonen.Ortsnetzliste[static_cast<std::size_t>(index)] + ".DAT";
        const auto gewaehlt =
            anwendung.plattform.DateiSpeichernWaehlen("Vorwahldatei erstellen ...", vorschlag, "*.*|*.*");
        if (!gewaehlt || gewaehlt->empty()) {
            return false;
        }
        ziel = *gewaehlt;
    }
    // A name from the command line, or the dialog's (absolute) choice.
    ziel = anwendung.ordner.VomAufruf(ziel);

    const auto zeilen = VorwahldateiZeilen(anwendung.zonen, vorwahl, index);
    if (!zeilen) {
        // Reported like a faulty vorwahl.dat at start-up, and also in a box:
        // with /V: there is no window whose label could tell.
        VorwahlFehltAnzeigen(anwendung);
        anwendung.plattform.Meldung(DateiFehltMeldung("vorwahl.dat"), Symbol::Fehler);
        return false;
    }
    if (!TextdateiErsetzen(ziel, *zeilen)) {
        anwendung.plattform.Meldung(SchreibfehlerMeldung(ziel.string()), Symbol::Warnung);
        return false;
    }
    return true;
}

} // namespace zarn
