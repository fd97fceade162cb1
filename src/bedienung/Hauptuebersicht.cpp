/*
 * Turns the main window's inputs into a call description and display options, runs the overview
 * calculation on the current tariff data, and writes the result into the window model.
 * UebersichtBerechnen is the entry point. It parses the date and reassigns tariffs only when the
 * date has changed. It then sets the provider controls and the frame caption, and passes the
 * result of UebersichtRechnen to UebersichtAnzeigen. That function copies the result into
 * anwendung.fenster and stores it for LetzteUebersicht.
 */
#include "bedienung/Hauptuebersicht.h"

#include "bedienung/Laender.h"
#include "bedienung/Profile.h"
#include "bedienung/Waehlstring.h"
#include "tarif/Zeittext.h"

#include <cmath>

namespace zarn {

std::optional<Gespraechsbeschreibung> GespraechAusEingaben(Anwendung& anwendung) {
    const auto& f = anwendung.fenster;
    const auto datum = DatumAusText(f.ZarnDatum.text);
    if (!datum) {
        return std::nullopt;
    }
    Gespraechsbeschreibung g;
    g.datum = *datum;
    g.dauer = ZeitTextInSekunden(f.Dauer.text, 60);
    // fmod keeps the start inside one day, so a time giving 91800 s starts at 5400 s (1:30).
    g.start = std::fmod(ZeitTextInSekunden(f.Zeit[0].text, 3600), 86400.0);
    g.zone = f.AktuelleZone;
    // The group function is taken for the country selected at this moment.
    g.auslandsgruppe = AuslandsTarifgruppeFunktion(anwendung);
    g.eigeneVorwahl = f.OrtVon.text;
    return g;
}

Uebersichtsoptionen HauptfensterOptionen(const Anwendung& anwendung, bool proMinute, Aufrufart aufrufart) {
    const auto& f = anwendung.fenster;
    Uebersichtsoptionen o;
    o.filter = AuswahlFilter(anwendung.verzeichnis, anwendung.auswahl.Immer, anwendung.auswahl.Kein190);
    o.proMinute = proMinute;
    // Any nonzero check box value, including the greyed 2, means overview mode.
    o.uebersicht = f.AnbieterAuto != 0;
    o.anbieter = f.AnbieterWahl.gewaehlt;
    // The table generator always sorts.
    o.sortiert =
        (anwendung.einstellungen.Schalter(Einstellung::Sortierung) && aufrufart == Aufrufart::Hauptfenster) ||
        aufrufart == Aufrufart::Tabelle;
    o.netto = f.Netto;
    o.anzeige = anwendung.Anzeige();
    const auto& profile = anwendung.einstellungen.profile();
    const int profil = anwendung.auswahl.gewaehltesProfil;
    // An index of -1 or past the end leaves profilname at its default.
    if (profil >= 0 && profil < static_cast<int>(profile.size())) {
        o.profilname = profile[static_cast<std::size_t>(profil)].name;
    }
    return o;
}

void UebersichtAnzeigen(Anwendung& anwendung, Uebersichtsergebnis ergebnis) {
    auto& f = anwendung.fenster;
    // The optional parts of the result overwrite the window only when present; otherwise the
    // previous values stay.
    if (ergebnis.gueltig) {
        f.Gueltig = *ergebnis.gueltig;
    }
    if (ergebnis.spaltenform) {
        f.ListeSpaltenfaktor = ergebnis.spaltenform->faktor;
        f.ListeAusrichtung = ergebnis.spaltenform->ausrichtung;
    }
    // The best provider is selected only in overview mode and only when one was found (index 0 or
    // more).
    if (ergebnis.uebersicht && ergebnis.besterAnbieter >= 0) {
        f.AnbieterWahl.Waehlen(ergebnis.besterAnbieter);
    }
    f.MarkierteZeile = ergebnis.markierteZeile;

    // Dial button.
    f.Wahlhilfe = "W&ähle " + WaehlstringBilden(anwendung, 1);
    // The dial button is enabled only when the dial string contains no '?', the result has a
    // tariff and the own area code is not missing.
    f.WahlhilfeAktiv =
        f.Wahlhilfe.find('?') == std::string::npos && ergebnis.mitTarif() && !anwendung.zonen.VorwahlFehlt;

    f.AnzeigeBetrag = ergebnis.anzeigeBetrag;
    f.AnzeigeBetragAusrichtung = ergebnis.anzeigeBetragAusrichtung;
    f.Ergebnistext = ergebnis.ergebnistext;
    f.Liste = ergebnis.Liste();
    // Moved in last because the lines above still read ergebnis.
    anwendung.uebersicht = std::move(ergebnis);
}

const Uebersichtsergebnis& LetzteUebersicht(const Anwendung& anwendung) {
    return anwendung.uebersicht;
}

void UebersichtBerechnen(Anwendung& anwendung, bool proMinute, Aufrufart aufrufart) {
    auto& f = anwendung.fenster;
    const auto datum = DatumAusText(f.ZarnDatum.text);
    if (!datum) {
        return;
    }
    // The main window's directory follows its date, with the selection's
    // hooks; other dates are priced through Tarifdaten::Zuordnung.
    if (!anwendung.letztesRechendatum || *anwendung.letztesRechendatum != *datum) {
        TarifeZuordnenMitAuswahl(anwendung, *datum, false);
    }
    anwendung.letztesRechendatum = *datum;
    const auto gespraech = GespraechAusEingaben(anwendung);

    f.AnbieterAutoAktiv = true;
    // The provider choice can be used only while the automatic overview is off (0).
    f.AnbieterWahl.aktiv = f.AnbieterAuto == 0;
    const auto tagesname = Tagesbezeichnung(f.ZarnDatum.text).value_or("");
    // Gives "Tarife für <day name>" in overview mode, otherwise the day name alone; the name part
    // is empty when the date text yields none.
    f.Tarif96 = f.AnbieterAuto != 0 ? "Tarife für " + tagesname : tagesname;

    const auto stand = anwendung.tarifdaten.Tarife();
    UebersichtAnzeigen(anwendung, UebersichtRechnen(anwendung.verzeichnis, stand.bytes(), *gespraech,
                                                    HauptfensterOptionen(anwendung, proMinute, aufrufart)));
}

} // namespace zarn
