#include "programm/Listenlauf.h"

#include <fstream>

#include "calllog/Protokoll.h"
#include "main/Uebersicht.h"
#include "programm/Stapeloptionen.h"
#include "programm/Uebersichtsliste.h"
#include "tariff/Kalender.h"
#include "zones/Tarifstand.h"
#include "zones/Zonenmeldungen.h"

namespace zarn {
namespace {

std::string OhneRandblanks(const std::string& text) {
    const auto anfang = text.find_first_not_of(' ');
    return anfang == std::string::npos ? std::string()
                                       : text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

// The date part of Tarifstandtext ("02.06.2003 08:00"); "" without Datum.Dat.
std::string Tarifstand(const std::string& tarifstandtext) {
    static constexpr std::string_view kVor = " - Tarifstand ";
    const auto p = tarifstandtext.find(kVor);
    return p == std::string::npos ? std::string() : tarifstandtext.substr(p + kVor.size());
}

// Replaced whole: a script reading the old list never sees half a new one.
bool DateiErsetzen(const std::filesystem::path& pfad, const std::string& inhalt) {
    const std::filesystem::path neu = pfad.string() + ".neu";
    {
        std::ofstream aus(neu, std::ios::binary | std::ios::trunc);
        aus << inhalt;
        aus.flush();
        if (!aus) {
            std::error_code fehler;
            std::filesystem::remove(neu, fehler);
            return false;
        }
    }
    std::error_code fehler;
    std::filesystem::rename(neu, pfad, fehler);
    if (fehler) {
        std::filesystem::remove(neu, fehler);
        return false;
    }
    return true;
}

} // namespace

int UebersichtslisteAusgeben(Kern& kern, const Startoptionen& o, std::ostream& standardausgabe) {
    auto& f = kern.fenster;
    const auto gespraech = GespraechAusEingaben(kern);
    if (!gespraech) {
        kern.plattform.Meldung("Der Preis kann nicht berechnet werden.", Symbol::Fehler);
        return kFehler;
    }
    // Without a length the overview lists the rates per minute, as the
    // window does.
    const bool proMinute = gespraech->dauer == 0;
    auto optionen = HauptfensterOptionen(kern, proMinute, Aufrufart::Hauptfenster);
    optionen.uebersicht = true;
    const auto stand = kern.tarifdaten.Tarife();
    const auto ergebnis = UebersichtRechnen(kern.verzeichnis, stand.bytes(), *gespraech, optionen);
    // Per call the rows carry no billing intervals; the rates at the start
    // of the call do.
    Uebersichtsergebnis proMinuteErgebnis;
    if (!proMinute) {
        optionen.proMinute = true;
        proMinuteErgebnis = UebersichtRechnen(kern.verzeichnis, stand.bytes(), *gespraech, optionen);
    }
    const int gewaehlt = f.AnbieterAuto != 0 ? ergebnis.besterAnbieter : f.AnbieterWahl.gewaehlt;
    const Liste liste =
        UebersichtAlsListe(ergebnis, proMinute ? ergebnis : proMinuteErgebnis, kern.verzeichnis, gewaehlt);

    const std::vector<Listenfeld> kopf = {
        {"programm", std::string(kProgrammname)},
        {"tarifstand", Tarifstand(f.Tarifstandtext)},
        {"datum", f.ZarnDatum.text},
        {"tag", Tagesbezeichnung(f.ZarnDatum.text).value_or("")},
        {"beginn", f.Zeit[0].text},
        {"dauer", proMinute ? Listenwert() : Listenwert(static_cast<long long>(gespraech->dauer))},
        {"proMinute", proMinute},
        {"zone", static_cast<long long>(gespraech->zone)},
        {"zonenname", ZonenText(kern)},
        {"nummer", f.OrtNach.text},
        {"eigeneVorwahl", f.OrtVon.text},
        {"profil", optionen.profilname},
        {"netto", optionen.netto},
        {"preis", OhneRandblanks(ergebnis.anzeigeBetrag)},
    };
    const auto format = o.hatFORMAT ? ListenformatAusText(o.FORMAT).value_or(Listenformat::Csv) : Listenformat::Csv;
    const std::string text = UebersichtslisteText(liste, kopf, format);

    if (o.DATEI.empty()) {
        standardausgabe << text;
        standardausgabe.flush();
        if (!standardausgabe) {
            return kFehler;
        }
    } else {
        const std::filesystem::path datei(o.DATEI);
        if (!DateiErsetzen(datei.is_absolute() ? datei : kern.programmordner / datei, text)) {
            kern.plattform.Meldung(SchreibfehlerMeldung(o.DATEI), Symbol::Warnung);
            return kFehler;
        }
    }
    // The list of a call no provider has a tariff for is written, but it
    // holds no price.
    return ergebnis.mitTarif() ? kErfolg : kFehlertextGeliefert;
}

} // namespace zarn
