#include "programm/Ranglistenlauf.h"

#include "auswertung/Tarifvergleich.h"
#include "bedienung/Auswertungsbedienung.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Vergleichsgrundlage.h"
#include "programm/Listenlauf.h"
#include "programm/Stapeloptionen.h"
#include "zonen/Tarifstand.h"

#include <algorithm>
#include <set>

namespace zarn {
namespace {

// The ranking's sums as a spreadsheet and a script should read them: "euro"
// to the cent instead of the double's 0.9400000000000001, "betrag" as the
// number its text shows (CSV: decimal comma, exactly two decimals).
void BetraegeAlsDezimalzahlen(Liste& liste) {
    const auto spalte = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(liste.spalten.begin(), liste.spalten.end(), name) -
                                        liste.spalten.begin());
    };
    const std::size_t euro = spalte("euro");
    const std::size_t betrag = spalte("betrag");
    for (auto& zeile : liste.zeilen) {
        if (euro < zeile.size()) {
            if (const double* wert = std::get_if<double>(&zeile[euro])) {
                zeile[euro] = Dezimalzahl{*wert, 2};
            }
        }
        if (betrag < zeile.size()) {
            if (const auto* text = std::get_if<std::string>(&zeile[betrag])) {
                if (const auto zahl = DezimalzahlAusText(*text)) {
                    zeile[betrag] = *zahl;
                }
            }
        }
    }
}

// The ranking as the chosen list format writes it: the JSON with its head
// (and the call list's, when one was ranked), else the CSV.
std::string RanglistentextBilden(const Anwendung& anwendung, const Startoptionen& o,
                                 const Ranglistenergebnis& ergebnis,
                                 const std::optional<Anrufliste>& anrufliste,
                                 const Anruflistengespraeche& listengespraeche) {
    const auto optionen = HauptfensterOptionen(anwendung, false, Aufrufart::Hauptfenster);
    Liste rangliste = RanglisteAlsListe(ergebnis);
    BetraegeAlsDezimalzahlen(rangliste);
    if (GewaehltesListenformat(o) == Listenformat::Json) {
        const Liste nichtBepreist = NichtBepreisteAlsListe(ergebnis);
        std::vector<Listenfeld> kopf = {
            {"programm", std::string(kProgrammname)},
            {"tarifstand", TarifstandAusText(anwendung.fenster.Tarifstandtext)},
            {"von", DatumAlsText(ergebnis.von)},
            {"bis", DatumAlsText(ergebnis.bis)},
            {"profil", optionen.profilname},
            {"eigeneVorwahl", anwendung.fenster.OrtVon.text},
            {"gespraeche", ergebnis.gespraeche},
            {"ohneDatum", ergebnis.ohneDatum},
            {"protokolliert", ergebnis.protokolliert},
        };
        if (anrufliste) {
            const auto felder = AnruflistenKopf(o.ANRUFLISTE, *anrufliste, listengespraeche);
            kopf.insert(kopf.end(), felder.begin(), felder.end());
        }
        const Liste nichtZuordenbar = NichtZuordenbarAlsListe(listengespraeche);
        return JsonText(kopf, {{"zeilen", &rangliste},
                               {"nichtBepreist", &nichtBepreist},
                               {"nichtZuordenbar", &nichtZuordenbar}});
    }
    return CsvText(rangliste);
}

} // namespace

std::vector<Auswertungsquelle> AlleLogdateien(const Anwendung& anwendung) {
    const auto& wahl = anwendung.fenster.AnbieterWahl;
    std::vector<std::string> anbieter;
    for (int i = 0; i < anwendung.verzeichnis.anzahl(); ++i) {
        anbieter.push_back(i < wahl.anzahl()
                               ? wahl.eintraege[static_cast<std::size_t>(i)]
                               : anwendung.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name);
    }
    const bool crosspoint = !anwendung.fenster.CrosspointDatei.empty();
    const auto alterLog =
        Logdateiname(anwendung, anwendung.verzeichnis.anzahl(), anwendung.verzeichnis.anzahl() + 1);
    // A ZARN.GEB that is there but cannot be read (no permission, a link to
    // nowhere, a folder) is a source the ranking must report, not skip.
    std::error_code fehlt;
    const bool alterLogDa =
        DateiVorhanden(alterLog) ||
        std::filesystem::symlink_status(alterLog, fehlt).type() != std::filesystem::file_type::not_found;
    const auto eintraege = Dateneintraege(anbieter, alterLogDa, crosspoint);
    const int anzahl = static_cast<int>(eintraege.size());
    std::vector<Auswertungsquelle> quellen;
    std::set<std::filesystem::path> gesehen;
    for (int i = 0; i < anzahl; ++i) {
        const bool xpoint = crosspoint && i == anzahl - 1;
        auto pfad = Logdateiname(anwendung, i, anzahl);
        // Providers whose names agree in the first eight characters share
        // one log; its calls count once.
        std::error_code fehler;
        const auto echt = std::filesystem::weakly_canonical(pfad, fehler);
        if (!gesehen.insert(fehler ? pfad : echt).second) {
            continue;
        }
        const bool pflicht = xpoint || i >= anwendung.verzeichnis.anzahl();
        quellen.push_back({xpoint ? std::string() : eintraege[static_cast<std::size_t>(i)], std::move(pfad),
                           xpoint, pflicht});
    }
    return quellen;
}

std::vector<Ranglistenanbieter> ProfilAnbieter(const Anwendung& anwendung) {
    const auto filter = HauptfensterOptionen(anwendung, false, Aufrufart::Hauptfenster).filter;
    std::vector<Ranglistenanbieter> anbieter;
    for (int i = 0; i < anwendung.verzeichnis.anzahl(); ++i) {
        if (filter.Zeigt(anwendung.verzeichnis, i)) {
            const Anbieter& a = anwendung.verzeichnis.anbieter[static_cast<std::size_t>(i)];
            anbieter.push_back({i, a.Name, a.AktuellerTarif.Kennzahl});
        }
    }
    return anbieter;
}

int RanglisteAusgeben(Anwendung& anwendung, const Startoptionen& o, std::ostream& standardausgabe) {
    const auto zeitraum = ZeitraumAusText(o.RANGLISTE);
    if (!zeitraum) {
        // Start-up has checked it; nothing is written without a period.
        anwendung.plattform.Meldung("Ungültiger Zeitraum: " + o.RANGLISTE, Symbol::Fehler);
        return kUngueltigeOption;
    }
    Ranglistenauftrag auftrag;
    auftrag.von = zeitraum->von;
    auftrag.bis = zeitraum->bis;
    auftrag.quellen = AlleLogdateien(anwendung);
    auftrag.anbieter = ProfilAnbieter(anwendung);
    auftrag.rechner = [&anwendung](int anbieter) { return TarifvergleichBauen(anwendung, anbieter); };
    auftrag.mehrfach = [&anwendung](std::vector<int> anbieter) {
        return MehrfachvergleichBauen(anwendung, std::move(anbieter));
    };
    auftrag.geld = anwendung.Anzeige();
    // A router's call list is ranked instead of the logs: its calls are the
    // same calls the logs may hold, and counting both would count them twice.
    std::optional<Anrufliste> anrufliste;
    Anruflistengespraeche listengespraeche;
    if (o.hatANRUFLISTE) {
        auto geladen = AnruflisteLaden(o.ANRUFLISTE);
        if (!geladen) {
            anwendung.plattform.Meldung(geladen.error(), Symbol::Fehler);
            return kFehler;
        }
        anrufliste = std::move(*geladen);
        listengespraeche = AnruflistenGespraeche(*anrufliste, auftrag.von, auftrag.bis,
                                                 anwendung.fenster.OrtVon.text, Partnernummern(anwendung));
        anwendung.plattform.Meldung(AnruflistenMeldung(*anrufliste, listengespraeche),
                                    anrufliste->beschaedigt > 0 ? Symbol::Warnung : Symbol::Information);
        auftrag.quellen.clear();
        auftrag.weitere = std::move(listengespraeche.gespraeche);
    }
    const Ranglistenergebnis ergebnis = RanglisteBerechnen(auftrag, anwendung.plattform);
    // The CSV has no head to count them in.
    if (ergebnis.ohneDatum > 0) {
        anwendung.plattform.Meldung(
            std::to_string(ergebnis.ohneDatum) +
                " protokollierte Gespräche im Zeitraum haben kein gültiges Datum und sind "
                "in keiner Summe enthalten.",
            Symbol::Warnung);
    }

    const std::string text = RanglistentextBilden(anwendung, o, ergebnis, anrufliste, listengespraeche);
    if (const int status = ListeAusgeben(anwendung, o, text, standardausgabe); status != kErfolg) {
        return status;
    }
    // Written, but a log that could not be read, or a damaged line of one
    // or of the call list, is missing from it. A Crosspoint folder was
    // named, but its log could not be taken at start-up (the message named it).
    const bool crosspointFehlt = !o.rest.empty() && anwendung.fenster.CrosspointDatei.empty();
    const bool listeBeschaedigt = anrufliste && anrufliste->beschaedigt > 0;
    return ergebnis.dateifehler || ergebnis.uebersprungen > 0 || crosspointFehlt || listeBeschaedigt
               ? kFehler
               : kErfolg;
}

} // namespace zarn
