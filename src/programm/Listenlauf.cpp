#include "programm/Listenlauf.h"

#include "basis/AllesSchreiben.h"
#include "basis/NeueDatei.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Protokoll.h"
#include "programm/Stapeloptionen.h"
#include "programm/Uebersichtsliste.h"
#include "tarif/Kalender.h"
#include "zonen/Tarifstand.h"
#include "zonen/Zonenmeldungen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zarn {
namespace {

std::string OhneRandblanks(const std::string& text) {
    const auto anfang = text.find_first_not_of(' ');
    return anfang == std::string::npos ? std::string()
                                       : text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

} // namespace

std::string TarifstandAusText(const std::string& tarifstandtext) {
    return TarifstandDatum(tarifstandtext);
}

Listenformat GewaehltesListenformat(const Startoptionen& o) {
    return o.hatFORMAT ? ListenformatAusText(o.FORMAT).value_or(Listenformat::Csv) : Listenformat::Csv;
}

int ListeAusgeben(Anwendung& anwendung, const Startoptionen& o, std::string_view text,
                  std::ostream& standardausgabe) {
    if (o.DATEI.empty()) {
        standardausgabe << text;
        standardausgabe.flush();
        return standardausgabe ? kErfolg : kFehler;
    }
    // Replaced whole by the one writer: a script reading the old list never
    // sees half a new one. A list can be made again at any time, so it need
    // not wait for the disk.
    if (auto ok = DateiAtomarErsetzen(anwendung.ordner.VomAufruf(o.DATEI), text, false); !ok) {
        anwendung.plattform.Meldung(SchreibfehlerMeldung(o.DATEI) + ": " + ok.error(), Symbol::Warnung);
        return kFehler;
    }
    return kErfolg;
}

int UebersichtslisteAusgeben(Anwendung& anwendung, const Startoptionen& o, std::ostream& standardausgabe) {
    auto& f = anwendung.fenster;
    const auto gespraech = GespraechAusEingaben(anwendung);
    if (!gespraech) {
        anwendung.plattform.Meldung("Der Preis kann nicht berechnet werden.", Symbol::Fehler);
        return kFehler;
    }
    // Without a length the overview lists the rates per minute, as the
    // window does.
    const bool proMinute = gespraech->dauer == 0;
    auto optionen = HauptfensterOptionen(anwendung, proMinute, Aufrufart::Hauptfenster);
    // The price label, as /ERGEBNIS delivers it, is the window's: with a
    // provider fixed by /A: it names that provider's price, not the
    // cheapest one of the list.
    const auto fensteroptionen = optionen;
    optionen.uebersicht = true;
    const auto stand = anwendung.tarifdaten.Tarife();
    const auto ergebnis = UebersichtRechnen(anwendung.verzeichnis, stand.bytes(), *gespraech, optionen);
    const auto preisanzeige =
        fensteroptionen.uebersicht
            ? ergebnis
            : UebersichtRechnen(anwendung.verzeichnis, stand.bytes(), *gespraech, fensteroptionen);
    // Per call the rows carry no billing intervals; the rates at the start
    // of the call do.
    Uebersichtsergebnis proMinuteErgebnis;
    if (!proMinute) {
        optionen.proMinute = true;
        proMinuteErgebnis = UebersichtRechnen(anwendung.verzeichnis, stand.bytes(), *gespraech, optionen);
    }
    const int gewaehlt = f.AnbieterAuto != 0 ? ergebnis.besterAnbieter : f.AnbieterWahl.gewaehlt;
    const Liste liste = UebersichtAlsListe(ergebnis, proMinute ? ergebnis : proMinuteErgebnis,
                                           anwendung.verzeichnis, gewaehlt);

    const std::vector<Listenfeld> kopf = {
        {"programm", std::string(kProgrammname)},
        {"tarifstand", TarifstandAusText(f.Tarifstandtext)},
        {"datum", f.ZarnDatum.text},
        {"tag", Tagesbezeichnung(f.ZarnDatum.text).value_or("")},
        {"beginn", f.Zeit[0].text},
        {"dauer", proMinute ? Listenwert() : Listenwert(static_cast<long long>(gespraech->dauer))},
        {"proMinute", proMinute},
        {"zone", static_cast<long long>(gespraech->zone)},
        {"zonenname", ZonenText(anwendung)},
        {"nummer", f.OrtNach.text},
        {"eigeneVorwahl", f.OrtVon.text},
        {"profil", optionen.profilname},
        {"netto", optionen.netto},
        {"preis", OhneRandblanks(preisanzeige.anzeigeBetrag)},
        {"guenstigsterPreis", OhneRandblanks(ergebnis.anzeigeBetrag)},
    };
    const std::string text = UebersichtslisteText(liste, kopf, GewaehltesListenformat(o));
    if (const int status = ListeAusgeben(anwendung, o, text, standardausgabe); status != kErfolg) {
        return status;
    }
    // The list of a call no provider has a tariff for is written, but it
    // holds no price.
    return ergebnis.mitTarif() ? kErfolg : kFehlertextGeliefert;
}

} // namespace zarn
