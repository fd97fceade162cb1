/*
 * Checks the area code typed at first start, adopts it, and builds the tariff-source hint for the
 * first-start dialog. ErststartVorwahlPruefen refuses text without digits or starting with "017"
 * before OrtsnetzPruefen runs; ErststartVorwahlUebernehmen then writes the accepted code to OrtVon
 * and the Von setting, determines the zone anew and requests a recalculation.
 */
#include "bedienung/Erststartfragen.h"

#include "basis/Schreibweise.h"
#include "bedienung/Vorwahlen.h"
#include "zonen/Tarifstand.h"
#include "zonen/Zonenmeldungen.h"

namespace zarn {

Erststartpruefung ErststartVorwahlPruefen(const Zonendaten& zonen, const std::string& text) {
    if (text.find_first_of("0123456789") == std::string::npos) {
        return {std::nullopt, "Bitte geben Sie Ihre Ortsnetzvorwahl an, zum Beispiel 030 für Berlin."};
    }
    // Mobile prefixes are refused before the table lookup, with an information symbol rather than
    // an error.
    if (text.starts_with("017")) {
        return {std::nullopt, std::string(kNurFestnetzMeldung), Symbol::Information};
    }
    bool ohneListe = false;
    const auto pruefung = OrtsnetzPruefen(zonen, text, &ohneListe);
    if (ohneListe) {
        return {std::nullopt, DateiFehltMeldung("vorwahl.dat")};
    }
    // An index of zero or below is refused even when OrtsnetzPruefen gave no message; otherwise
    // the list entry gets a leading "0".
    if (!pruefung.meldung.empty() || pruefung.index <= 0) {
        return {std::nullopt, pruefung.meldung};
    }
    return {"0" + zonen.Ortsnetzliste[static_cast<std::size_t>(pruefung.index)], ""};
}

void ErststartVorwahlUebernehmen(Anwendung& anwendung, const std::string& vorwahl) {
    anwendung.fenster.OrtVon.text = vorwahl;
    anwendung.einstellungen[Einstellung::Von] = vorwahl;
    ZoneBestimmen(anwendung);
    anwendung.fenster.NeuBerechnen = true;
}

std::string ErststartTarifhinweis(const Anwendung& anwendung) {
    const std::string& adresse = anwendung.einstellungen[Einstellung::UpdateAdresse];
    std::string text;
    // Only an http or https address counts as a service; anything else, empty included, gets the
    // archive instructions.
    if (adresse.starts_with("https://") || adresse.starts_with("http://")) {
        text = "Neue Tarife holt der Knopf „Update“ vom Tarifdienst " + adresse + ".";
    } else {
        text = "Es ist noch kein Tarifdienst eingestellt. Neue Tarife kommen als Tarifarchiv "
               "(tarife_JJJJMMTT.zip) über das Menü „?“ → „Tarife aus Datei installieren...“, "
               "oder vom Tarifdienst, dessen Adresse als UpdateAdresse in der Einstellungsdatei " +
               anwendung.iniDatei.string() + " steht.";
    }
    // The tariff date is appended only when one could be read.
    if (const auto stand = TarifstandDatum(anwendung.fenster.Tarifstandtext); !stand.empty()) {
        text += " Zarn rechnet jetzt mit dem Tarifstand vom " + stand + ".";
    }
    return text;
}

} // namespace zarn
