#include "bedienung/Vorwahlexport.h"

#include "basis/BinaerLeser.h"
#include "zones/Textdatei.h"
#include "zones/VorwahlDatei.h"
#include "bedienung/Vorwahlen.h"
#include "zones/Zonenmeldungen.h"

#include <filesystem>

namespace zarn {

std::optional<std::vector<std::string>> VorwahldateiZeilen(Anwendung& anwendung, const std::string& vorwahl,
                                                           int index) {
    const auto inhalt = anwendung.vorwahlDat.inhalt();
    if (!inhalt || index <= 0) {
        return std::nullopt;
    }
    BinaerLeser leser(*inhalt);
    const std::int32_t position = leser.int32An(4 * static_cast<std::int64_t>(index));
    if (position <= 0) {
        return std::nullopt;
    }
    leser.setzePosition(position);
    std::vector<std::string> zeilen{"Ortsnetz " + vorwahl};
    // Only the Nah and 50km lists are exported; the third is not read.
    for (const char* ueberschrift : {"[CityCall]", "[RegioCall]"}) {
        zeilen.emplace_back();
        zeilen.emplace_back(ueberschrift);
        const std::int16_t anzahl = leser.int16();
        for (std::int16_t j = 0; j < anzahl; ++j) {
            zeilen.push_back("0" + VorwahlAusCodewort(leser.int16()));
        }
    }
    return zeilen;
}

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
        const std::string vorschlag = "0" + f.Ortsnetzliste[static_cast<std::size_t>(index)] + ".DAT";
        const auto gewaehlt =
            anwendung.plattform.DateiSpeichernWaehlen("Vorwahldatei erstellen ...", vorschlag, "*.*|*.*");
        if (!gewaehlt || gewaehlt->empty()) {
            return false;
        }
        ziel = *gewaehlt;
    }
    if (ziel.is_relative()) {
        ziel = anwendung.programmordner / ziel;
    }

    const auto zeilen = VorwahldateiZeilen(anwendung, vorwahl, index);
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
