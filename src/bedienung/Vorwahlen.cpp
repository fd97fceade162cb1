/*
 * Links the main window's number fields to the zone data. The area-code list is loaded once. Each
 * field's number is checked against that list, and ZoneBestimmen turns the two numbers into a zone
 * that it selects through ZoneAutomatischWaehlen. Whenever the list proves to be missing,
 * VorwahlFehltAnzeigen switches number entry off and sets zonen.VorwahlFehlt. Enter or leaving a
 * field leads to ZoneBestimmen, and for the destination field on to the partner comparison.
 */
#include "bedienung/Vorwahlen.h"

#include "bedienung/Laender.h"
#include "bedienung/Partner.h"
#include "tarif/Tariftabelle.h"
#include "zonen/Rufnummer.h"
#include "zonen/Zonenmeldungen.h"

#include <utility>

namespace zarn {
namespace {

// Any value other than OrtVon selects OrtNach.
Textfeld& Feld(Hauptzustand& f, Nummernfeld feld) {
    return feld == Nummernfeld::OrtVon ? f.OrtVon : f.OrtNach;
}

} // namespace

void VorwahlenLaden(Anwendung& anwendung) {
    if (!anwendung.zonen.OrtsnetzeLaden()) {
        VorwahlFehltAnzeigen(anwendung);
    }
}

void VorwahlFehltAnzeigen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.TextVon = DateiFehltMeldung("vorwahl.dat");
    f.TextVonFett = false;
    f.TextNachSichtbar = false;
    f.OrtVon.sichtbar = false;
    f.OrtNach.sichtbar = false;
    f.MnuVorwahldateiSichtbar = false;
    anwendung.zonen.VorwahlFehlt = true;
}

// A missing list gives 0, the value callers treat as an unknown code. It switches number entry off
// on the way.
int OrtsnetzSuchen(Anwendung& anwendung, std::string_view text) {
    if (!anwendung.zonen.OrtsnetzeGeladen()) {
        VorwahlFehltAnzeigen(anwendung);
        return 0;
    }
    return OrtsnetzSuchen(anwendung.zonen.Ortsnetzliste, text);
}

Vorwahlpruefung VorwahlPruefen(Anwendung& anwendung, Nummernfeld feld) {
    auto& f = anwendung.fenster;
    Textfeld& t = Feld(f, feld);
    // An empty field is neither checked nor reported.
    if (t.text.empty()) {
        return {};
    }
    bool ohneListe = false;
    const Vorwahlpruefung ergebnis = NummerPruefen(anwendung.zonen, t.text, &ohneListe);
    // NummerPruefen reports through this flag that it had no list to check against.
    if (ohneListe) {
        VorwahlFehltAnzeigen(anwendung);
    }
    // The message box and the focus move happen only for a field the user can reach. A disabled or
    // hidden field is checked silently.
    if (!ergebnis.meldung.empty() && t.aktiv && t.sichtbar) {
        anwendung.plattform.Meldung(ergebnis.meldung, Symbol::Fehler);
        f.fokus = feld == Nummernfeld::OrtVon ? Fokus::OrtVon : Fokus::OrtNach;
    }
    return ergebnis;
}

std::string ZoneBestimmen(Anwendung& anwendung, bool* ausNummer) {
    auto& f = anwendung.fenster;
    // Numbers typed or pasted as people write them ("089 1234567",
    // "+49 89 1234567") are read as they are meant before any check.
    f.OrtNach.text = RufnummerNormalisieren(f.OrtNach.text);
    f.OrtVon.text = RufnummerNormalisieren(f.OrtVon.text);
    bool gewaehlt = false;
    // Pointing at a local lets the rest write the flag without a null check.
    if (ausNummer == nullptr) {
        ausNummer = &gewaehlt;
    }
    *ausNummer = false;
    const Vorwahlpruefung eigene = VorwahlPruefen(anwendung, Nummernfeld::OrtVon);
    // The digits are taken before a "-" may be inserted below, for LandBestimmen.
    std::string zielziffern = f.OrtNach.text;
    NurZiffern(zielziffern);

    std::string& nach = f.OrtNach.text;
    int zone = -1;
    // "00" means abroad. The mobile and service prefixes count only if Mobilzone knows them;
    // otherwise the number falls through to the area-code check below.
    if (nach.starts_with("00")) {
        zone = ZoneAusland;
    } else if (nach.starts_with("01") || nach.starts_with("0700") || nach.starts_with("0800") ||
               nach == "02000") {
        if (const auto mobil = Mobilzone(nach)) {
            zone = *mobil;
            // For example, "01711234567" becomes "0171-1234567". A number that already has a dash
            // is left alone, so repeated calls do not add a second one.
            if (nach.size() > 4 && nach.find('-') == std::string::npos) {
                nach.insert(4, "-");
            }
        }
    }
    if (zone >= 0) {
        ZoneAutomatischWaehlen(anwendung, zone);
        std::string meldung = zone == ZoneAusland ? LandBestimmen(anwendung, zielziffern) : std::string();
        // Without ausland.dat the zone option falls back to Nah.
        *ausNummer = f.AktuelleZone == zone && meldung.empty();
        return meldung;
    }

    // The own code is checked and reported before the destination. A refused own code ends the
    // work without checking the destination.
    if (eigene.index == 0) {
        return eigene.meldung;
    }
    const Vorwahlpruefung ziel = VorwahlPruefen(anwendung, Nummernfeld::OrtNach);
    if (ziel.index == 0) {
        return ziel.meldung;
    }

    // A vanished file or a broken record ends number entry.
    const std::optional<int> gefunden = anwendung.zonen.ZoneZwischen(eigene.index, ziel.index);
    if (!gefunden) {
        VorwahlFehltAnzeigen(anwendung);
        return {};
    }
    ZoneAutomatischWaehlen(anwendung, *gefunden);
    *ausNummer = true;
    return {};
}

// The previous value is restored rather than cleared, so a caller that already had ZoneAutomatisch
// set keeps it.
void ZoneAutomatischWaehlen(Anwendung& anwendung, int zone) {
    auto& f = anwendung.fenster;
    const bool vorher = f.ZoneAutomatisch;
    f.ZoneAutomatisch = true;
    GebuehrenClick(anwendung, zone);
    f.ZoneAutomatisch = vorher;
}

bool OrtVonTaste(Anwendung& anwendung, char32_t taste) {
    auto& f = anwendung.fenster;
    // Enter moves to the destination field only when that field is enabled. Otherwise the key is
    // not consumed.
    if (taste == 13) {
        if (f.OrtNach.aktiv) {
            f.fokus = Fokus::OrtNach;
            return true;
        }
        return false;
    }
    // Codes below 64, the digits among them, reach the field; everything from 64 on is dropped.
    return taste >= 64;
}

bool OrtNachTaste(Anwendung& anwendung, char32_t taste) {
    auto& f = anwendung.fenster;
    // Enter is always consumed. Without an enabled length field, the zone and partner data are
    // determined at once.
    if (taste == 13) {
        if (f.Dauer.aktiv) {
            f.fokus = Fokus::Dauer;
        } else {
            OrtNachVerlassen(anwendung);
        }
        return true;
    }
    return taste >= 64;
}

void OrtVonVerlassen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    // An own code starting with "017" is emptied and the focus returned to it, so no zone is
    // determined from it.
    if (f.OrtVon.text.starts_with("017")) {
        anwendung.plattform.Meldung(std::string(kNurFestnetzMeldung), Symbol::Information);
        f.OrtVon.text.clear();
        f.fokus = Fokus::OrtVon;
        return;
    }
    ZoneBestimmen(anwendung);
}

void OrtNachVerlassen(Anwendung& anwendung) {
    ZoneBestimmen(anwendung);
    // The partner comparison runs only if the destination field still holds a number after the
    // zone was determined.
    if (!anwendung.fenster.OrtNach.text.empty()) {
        PartnerDatenAbgleichen(anwendung);
    }
}

} // namespace zarn
