/*
 * Handles the overview part of the main window: the list, the provider choice and its automatic
 * switch, the validity and net buttons, and the overview menu. Each handler changes window fields
 * or settings and sets NeuBerechnen, so the next calculation shows the change. ListeClick always
 * ends in AnbieterAutoClick, and GueltigClick does when it leaves manual choice. The menu state is
 * derived from the same switches the menu sets, so each pair of entries is ticked exclusively.
 */
#include "bedienung/Uebersichtsaktionen.h"

#include "bedienung/Eingabetasten.h"
#include "bedienung/Profile.h"
#include "tarif/Geldtext.h"

namespace zarn {
namespace {

// The provider choice holds names; a row's provider is found by the text
// after the first blank of its first column ("01013 Name").
int AnbieterDerZeile(const Anwendung& anwendung, int zeile) {
    const auto& f = anwendung.fenster;
    // Row 0 and rows past the list give -1.
    if (zeile < 1 || zeile >= static_cast<int>(f.Liste.size())) {
        return -1;
    }
    const std::string& spalte = f.Liste[static_cast<std::size_t>(zeile)][0];
    const std::size_t blank = spalte.find(' ');
    // "01013 Name" gives "Name"; text without a blank is used whole.
    const std::string name = blank == std::string::npos ? spalte : spalte.substr(blank + 1);
    for (int i = 0; i < f.AnbieterWahl.anzahl(); ++i) {
        if (f.AnbieterWahl.eintraege[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

} // namespace

void ListeClick(Anwendung& anwendung, int zeile) {
    auto& f = anwendung.fenster;
    // The grid shows what the last calculation drew, so that calculation's
    // form decides what a row means, even if the box was changed since.
    const int anbieter = anwendung.uebersicht.uebersicht ? AnbieterDerZeile(anwendung, zeile) : -1;
    // A row with a known provider fixes the choice. Any other row, or a grid that was not an
    // overview, switches back to automatic.
    if (anbieter >= 0) {
        f.AnbieterWahl.Waehlen(anbieter);
        f.AnbieterAuto = 0;
        f.ListeNachOben = true;
    } else {
        f.AnbieterAuto = 1;
    }
    AnbieterAutoClick(anwendung);
}

void ListeFokus(Anwendung& anwendung) {
    if (anwendung.fenster.AnbieterAutoAktiv) {
        anwendung.fenster.fokus = Fokus::AnbieterAuto;
    }
}

void AnbieterAutoClick(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.NeuBerechnen = true;
    // Only with manual choice is the provider box enabled and given the focus.
    if (f.AnbieterAuto == 0) {
        f.AnbieterWahl.aktiv = true;
        f.fokus = Fokus::AnbieterWahl;
    }
}

void AnbieterWahlClick(Anwendung& anwendung, int index) {
    anwendung.fenster.AnbieterWahl.Waehlen(index);
    anwendung.fenster.NeuBerechnen = true;
}

bool AnbieterWahlTaste(Anwendung& anwendung, char32_t taste) {
    // Enter moves on to the partner box when it is active. Every key returns true.
    if (taste == kEingabetaste && anwendung.fenster.LogPartner.aktiv) {
        anwendung.fenster.fokus = Fokus::LogPartner;
    }
    return true;
}

void GueltigClick(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.NeuBerechnen = true;
    // From manual choice, a click only returns to automatic choice; the profile is left alone.
    if (f.AnbieterAuto == 0) {
        f.AnbieterAuto = 1;
        AnbieterAutoClick(anwendung);
        return;
    }
    std::string& aktiv = anwendung.einstellungen[AktivesProfil];
    // It toggles between all providers and the remembered profile. With profile "X" active, a
    // click remembers X and shows all; the next click restores X, or kProfilOhneAnmeldung when
    // none was remembered.
    if (aktiv != kProfilAlleAnbieter) {
        f.GemerktesProfil = aktiv;
        aktiv = kProfilAlleAnbieter;
    } else {
        aktiv = f.GemerktesProfil.empty() ? std::string(kProfilOhneAnmeldung) : f.GemerktesProfil;
    }
    ProfilAnwenden(anwendung, -1, -1);
}

void NettoClick(Anwendung& anwendung, bool netto) {
    anwendung.fenster.Netto = netto;
    anwendung.fenster.NeuBerechnen = true;
}

void UebersichtMenueClick(Anwendung& anwendung, int eintrag) {
    auto& e = anwendung.einstellungen;
    switch (eintrag) {
    case kNachAnbietern:
        e.SchalterSetzen(Sortierung, false);
        break;
    case kNachGebuehren:
        e.SchalterSetzen(Sortierung, true);
        break;
    case kBetraegeInDM:
        e.SchalterSetzen(EUR, false);
        break;
    case kBetraegeInEuro:
        e.SchalterSetzen(EUR, true);
        break;
    case kEuroZeichen:
        e.SchalterUmschalten(EuroSymbol);
        break;
    case kMinutenpreisEinheiten:
        e.SchalterSetzen(Pfennig, false);
        break;
    case kMinutenpreisHundertstel:
        e.SchalterSetzen(Pfennig, true);
        break;
    case kImmerImVordergrund:
        e.SchalterUmschalten(Vordergrund);
        break;
    // Unknown entries change nothing but still trigger a new calculation.
    default:
        break;
    }
    anwendung.fenster.NeuBerechnen = true;
}

UebersichtMenue UebersichtMenueZustand(const Anwendung& anwendung) {
    const auto& e = anwendung.einstellungen;
    UebersichtMenue menue;
    // Each pair of entries comes from one switch, so exactly one of the pair is ticked.
    menue.haken[kNachAnbietern] = !e.Schalter(Sortierung);
    menue.haken[kNachGebuehren] = !menue.haken[kNachAnbietern];
    menue.haken[kBetraegeInEuro] = e.Schalter(EUR);
    menue.haken[kBetraegeInDM] = !menue.haken[kBetraegeInEuro];
    menue.haken[kEuroZeichen] = e.Schalter(EuroSymbol);
    menue.haken[kMinutenpreisHundertstel] = e.Schalter(Pfennig);
    menue.haken[kMinutenpreisEinheiten] = !menue.haken[kMinutenpreisHundertstel];
    menue.haken[kImmerImVordergrund] = e.Schalter(Vordergrund);
    const Anzeigeeinstellungen anzeige = anwendung.Anzeige();
    // The two unit labels follow the current display settings, hundredths for the second.
    menue.text8 = "Minutenpreis in " + Einheitentext({}, anzeige);
    menue.text9 = "Minutenpreis in " + Einheitentext({.inHundertsteln = true}, anzeige);
    return menue;
}

void NullClick(Anwendung& anwendung) {
    anwendung.einstellungen.SchalterUmschalten(Null);
    anwendung.fenster.NeuBerechnen = true;
}

} // namespace zarn
