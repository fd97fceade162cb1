#include "programm/Ranglistenlauf.h"

#include <set>

#include "auswertung/Auswertungsbedienung.h"
#include "auswertung/Tarifvergleich.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Uebersicht.h"
#include "programm/Listenlauf.h"
#include "programm/Stapeloptionen.h"
#include "zones/Tarifstand.h"

namespace zarn {

std::vector<Auswertungsquelle> AlleLogdateien(const Kern& kern) {
    const auto& wahl = kern.fenster.AnbieterWahl;
    std::vector<std::string> anbieter;
    for (int i = 0; i < kern.verzeichnis.anzahl(); ++i) {
        anbieter.push_back(i < wahl.anzahl() ? wahl.eintraege[static_cast<std::size_t>(i)]
                                             : kern.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name);
    }
    const bool crosspoint = !kern.fenster.CrosspointDatei.empty();
    const auto alterLog = Logdateiname(kern, kern.verzeichnis.anzahl(), kern.verzeichnis.anzahl() + 1);
    const auto eintraege = Dateneintraege(anbieter, DateiVorhanden(alterLog), crosspoint);
    const int anzahl = static_cast<int>(eintraege.size());
    std::vector<Auswertungsquelle> quellen;
    std::set<std::filesystem::path> gesehen;
    for (int i = 0; i < anzahl; ++i) {
        const bool xpoint = crosspoint && i == anzahl - 1;
        auto pfad = Logdateiname(kern, i, anzahl);
        // Providers whose names agree in the first eight characters share
        // one log; its calls count once.
        std::error_code fehler;
        const auto echt = std::filesystem::weakly_canonical(pfad, fehler);
        if (!gesehen.insert(fehler ? pfad : echt).second) {
            continue;
        }
        quellen.push_back(
            {xpoint ? std::string() : eintraege[static_cast<std::size_t>(i)], std::move(pfad), xpoint});
    }
    return quellen;
}

std::vector<Ranglistenanbieter> ProfilAnbieter(const Kern& kern) {
    const auto filter = HauptfensterOptionen(kern, false, Aufrufart::Hauptfenster).filter;
    std::vector<Ranglistenanbieter> anbieter;
    for (int i = 0; i < kern.verzeichnis.anzahl(); ++i) {
        if (filter.Zeigt(kern.verzeichnis, i)) {
            const Anbieter& a = kern.verzeichnis.anbieter[static_cast<std::size_t>(i)];
            anbieter.push_back({i, a.Name, a.AktuellerTarif.Kennzahl});
        }
    }
    return anbieter;
}

int RanglisteAusgeben(Kern& kern, const Startoptionen& o, std::ostream& standardausgabe) {
    const auto zeitraum = ZeitraumAusText(o.RANGLISTE);
    if (!zeitraum) {
        // Start-up has checked it; nothing is written without a period.
        kern.plattform.Meldung("Ungültiger Zeitraum: " + o.RANGLISTE, Symbol::Fehler);
        return kUngueltigeOption;
    }
    Ranglistenauftrag auftrag;
    auftrag.von = zeitraum->von;
    auftrag.bis = zeitraum->bis;
    auftrag.quellen = AlleLogdateien(kern);
    auftrag.anbieter = ProfilAnbieter(kern);
    auftrag.rechner = [&kern](int anbieter) { return TarifvergleichBauen(kern, anbieter); };
    auftrag.mehrfach = [&kern](std::vector<int> anbieter) {
        return MehrfachvergleichBauen(kern, std::move(anbieter));
    };
    auftrag.geld = kern.Anzeige();
    const Ranglistenergebnis ergebnis = RanglisteBerechnen(auftrag, kern.plattform);
    // The CSV has no head to count them in.
    if (ergebnis.ohneDatum > 0) {
        kern.plattform.Meldung(std::to_string(ergebnis.ohneDatum) +
                                   " protokollierte Gespräche im Zeitraum haben kein gültiges Datum und sind "
                                   "in keiner Summe enthalten.",
                               Symbol::Warnung);
    }

    const auto optionen = HauptfensterOptionen(kern, false, Aufrufart::Hauptfenster);
    const Liste rangliste = RanglisteAlsListe(ergebnis);
    std::string text;
    if (GewaehltesListenformat(o) == Listenformat::Json) {
        const Liste nichtBepreist = NichtBepreisteAlsListe(ergebnis);
        const std::vector<Listenfeld> kopf = {
            {"programm", std::string(kProgrammname)},
            {"tarifstand", TarifstandAusText(kern.fenster.Tarifstandtext)},
            {"von", DatumAlsText(ergebnis.von)},
            {"bis", DatumAlsText(ergebnis.bis)},
            {"profil", optionen.profilname},
            {"eigeneVorwahl", kern.fenster.OrtVon.text},
            {"gespraeche", ergebnis.gespraeche},
            {"ohneDatum", ergebnis.ohneDatum},
            {"protokolliert", ergebnis.protokolliert},
        };
        text = JsonText(kopf, {{"zeilen", &rangliste}, {"nichtBepreist", &nichtBepreist}});
    } else {
        text = CsvText(rangliste);
    }
    if (const int status = ListeAusgeben(kern, o, text, standardausgabe); status != kErfolg) {
        return status;
    }
    // Written, but a log that could not be read is missing from it.
    return ergebnis.dateifehler ? kFehler : kErfolg;
}

} // namespace zarn
