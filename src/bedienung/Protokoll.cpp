#include "bedienung/Protokoll.h"

#include "basis/Anhaengen.h"
#include "basis/Lesedatei.h"
#include "basis/Zahltext.h"
#include "basis/Zeichensatz.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Partner.h"
#include "bedienung/Zeitgeber.h"
#include "tarif/Geldtext.h"
#include "tarif/Kalender.h"
#include "tarif/Tariftabelle.h"
#include "tarif/Zeittext.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace zarn {
namespace {

constexpr std::string_view kAlterLog = "ZARN.GEB";

} // namespace

std::string ZonenText(const Anwendung& anwendung) {
    const auto& f = anwendung.fenster;
    if (f.AktuelleZone == ZoneAusland || f.AktuelleZone == ZoneService) {
        const auto& wahl = f.TarifWahl;
        return wahl.gewaehlt >= 0 && wahl.gewaehlt < wahl.anzahl()
                   ? wahl.eintraege[static_cast<std::size_t>(wahl.gewaehlt)]
                   : wahl.text;
    }
    return OhneZugriffstaste(Zonenbeschriftung(f.AktuelleZone));
}

std::filesystem::path Logdateiname(const Anwendung& anwendung, int index, int datenlisteEintraege) {
    const auto& f = anwendung.fenster;
    const int anbieterzahl = anwendung.verzeichnis.anzahl();
    const std::string& datenpfad = anwendung.einstellungen[DatenPfad];
    if (index >= 0 && index < anbieterzahl) {
        const std::string& eintrag =
            index < f.AnbieterWahl.anzahl()
                ? f.AnbieterWahl.eintraege[static_cast<std::size_t>(index)]
                : anwendung.verzeichnis.anbieter[static_cast<std::size_t>(index)].Name;
        return anwendung.ordner.ImDatenordner(datenpfad + Logdateikurzname(eintrag));
    }
    const std::filesystem::path alterLog = anwendung.ordner.ImDatenordner(datenpfad + std::string(kAlterLog));
    const bool crosspoint = !f.CrosspointDatei.empty();
    if (datenlisteEintraege < 0) {
        datenlisteEintraege = anbieterzahl + (DateiVorhanden(alterLog) ? 1 : 0) + (crosspoint ? 1 : 0);
    }
    if (crosspoint && index >= anbieterzahl && index == datenlisteEintraege - 1) {
        return anwendung.ordner.ImDatenordner(f.CrosspointDatei);
    }
    return alterLog;
}

void GespraechProtokollieren(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    if (f.UhrLaeuft) {
        UhrUmschalten(anwendung);
    }
    if (ZeitTextInSekunden(f.Dauer.text, 60) == 0) {
        anwendung.plattform.Meldung(std::string(kKeineDauerMeldung), Symbol::Fehler);
        if (f.Dauer.aktiv) {
            f.fokus = Fokus::Dauer;
        }
        return;
    }
    // Neither a price nor the date columns exist without a date; checked
    // before a new partner is added for a call that cannot be logged.
    const auto datum = DatumAusText(f.ZarnDatum.text);
    if (!datum) {
        anwendung.plattform.Meldung(std::string(kDatumUngueltigMeldung), Symbol::Fehler);
        if (f.ZarnDatum.aktiv) {
            f.fokus = Fokus::ZarnDatum;
        }
        return;
    }

    if (f.LogPartner.text.empty()) {
        const auto antwort = anwendung.plattform.Eingabe(std::string(kPartnerAufforderung),
                                                         std::string(kPartnerEingabetitel), "");
        f.LogPartner.gewaehlt = -1;
        f.LogPartner.text = antwort.value_or("");
        if (f.LogPartner.text.empty()) {
            return;
        }
        PartnerPruefen(anwendung, 2);
    }
    const Partnerdaten partner = PartnerDatenLesen(anwendung);

    // The price is that of the inputs as they are now, per call: the last
    // overview may be per minute, or older than the latest input (a partner
    // just chosen changes the zone, a stopped timer the length). In the
    // overview the calculation also selects the cheapest provider in
    // AnbieterWahl, so the file and the price below belong to one provider,
    // the one the price label names.
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
    f.NeuBerechnen = false;
    const Uebersichtsergebnis& preis = LetzteUebersicht(anwendung);
    const double betrag = preis.Betrag();

    const std::filesystem::path pfad = Logdateiname(anwendung, preis.anbieter);
    if (anwendung.plattform.Meldung(ProtokollierenFrage(partner.name, pfad), Symbol::Frage,
                                    Knoepfe::OkAbbrechen) != Antwort::Ok) {
        return;
    }

    const std::string betragText = Geldtext(betrag, {.mitEinheit = true}, anwendung.Anzeige(), *datum);
    if (!LogzeileSchreiben(pfad, static_cast<int>(static_cast<unsigned>(datum->day())),
                           static_cast<int>(static_cast<unsigned>(datum->month())),
                           static_cast<int>(datum->year()) - 1900, f.Zeit[0].text, ZonenText(anwendung),
                           f.Dauer.text, partner.name, betragText)) {
        anwendung.plattform.Meldung(LogSchreibfehlerMeldung(pfad), Symbol::Fehler);
        return;
    }
    f.fokus = Fokus::Reset;
    if (anwendung.auswertungAuffrischen) {
        anwendung.auswertungAuffrischen();
    }
}

} // namespace zarn
