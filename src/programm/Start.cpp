#include "programm/Start.h"

#include "basis/Anhaengen.h"
#include "basis/Lesedatei.h"
#include "basis/Schreibweise.h"
#include "basis/Zeichensatz.h"
#include "bedienung/Eingaben.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"
#include "bedienung/Profile.h"
#include "bedienung/Tabellenlauf.h"
#include "bedienung/Vorwahlen.h"
#include "bedienung/Vorwahlexport.h"
#include "bedienung/Waehlen.h"
#include "bedienung/Zeitgeber.h"
#include "programm/EinstellungenSpeichern.h"
#include "programm/Konsole.h"
#include "programm/Listenlauf.h"
#include "programm/Stapeloptionen.h"
#include "zonen/Rufnummer.h"
#include "zonen/Tarifstand.h"
#include "zonen/Zonenmeldungen.h"

#include <cstdio>
#include <ostream>

namespace zarn {
namespace {

// ZARN.INI: in the settings folder, or with the "I:" prefix, which like
// every name on the command line is relative to where the command started.
std::filesystem::path IniDatei(const Anwendung& anwendung, const Startoptionen& o) {
    return o.I.empty() ? anwendung.ordner.einstellungen / "ZARN.INI"
                       : anwendung.ordner.VomAufruf(o.I + "ZARN.INI");
}

void EinstellungenAnwenden(Anwendung& anwendung) {
    auto& e = anwendung.einstellungen;
    auto& f = anwendung.fenster;
    e.Normalisieren();
    anwendung.auswahl.Immer = e.Schalter(Einstellung::OhneAnmeldungImmer);
    anwendung.auswahl.Kein190 = e.Schalter(Einstellung::Keine0190);
    f.Netto = e.Schalter(Einstellung::Netto);
    // The handler of "EURO Symbol (€)" runs once and switches the sign on.
    e.SchalterSetzen(Einstellung::EuroSymbol, e.Schalter(Einstellung::EuroSymbol));
    f.OrtVon.text = OrtsnetzSuchen(anwendung, e[Einstellung::Von]) > 0 ? e[Einstellung::Von] : "0201";
    for (int i = 0; i < f.AnbieterWahl.anzahl(); ++i) {
        if (f.AnbieterWahl.eintraege[static_cast<std::size_t>(i)] == e[Einstellung::Anbieter]) {
            f.AnbieterWahl.Waehlen(i);
            break;
        }
    }
    f.AnbieterAuto = e.Schalter(Einstellung::Uebersicht) ? 1 : 0;
}

// What the choice of the starting partner, number or zone left for a batch
// result: the message of the zone determination (the replacement text),
// and whether the zone really stands for the call asked for.
struct Startziel {
    std::string meldung;
    bool partnerUnbekannt = false; // a partner was named but is not in ZARN.DAT
    bool zoneOhneNummer = false;   // a number was given but did not choose the zone
};

Startziel StartzieleWaehlen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    const auto& e = anwendung.einstellungen;
    if (StartpartnerWaehlen(anwendung)) {
        return {};
    }
    Startziel ziel;
    ziel.partnerUnbekannt = !e[Einstellung::Partner].empty();
    if (!e[Einstellung::Nach].empty()) {
        f.OrtNach.text = e[Einstellung::Nach];
        bool ausNummer = false;
        ziel.meldung = ZoneBestimmen(anwendung, &ausNummer);
        ziel.zoneOhneNummer = !ausNummer;
        return ziel;
    }
    ZoneAutomatischWaehlen(anwendung, e.Zahl(Einstellung::GebNr, 3));
    return ziel;
}

// A batch result is only delivered when it answers the call asked for.
// The status when it does not, with its message shown; nullopt to deliver.
std::optional<int> StapelergebnisPruefen(Anwendung& anwendung, const Startoptionen& o,
                                         const Startziel& ziel) {
    auto& f = anwendung.fenster;
    if (ziel.partnerUnbekannt) {
        anwendung.plattform.Meldung("Unbekannter Gesprächspartner: " + o.P, Symbol::Fehler);
        return kUngueltigeOption;
    }
    if (ziel.zoneOhneNummer) {
        if (anwendung.zonen.VorwahlFehlt) {
            anwendung.plattform.Meldung(DateiFehltMeldung("vorwahl.dat"), Symbol::Fehler);
            return kFehler;
        }
        // A foreign number whose zone could not be chosen: ausland.dat is
        // missing or faulty (its message has been shown).
        if (anwendung.einstellungen[Einstellung::Nach].starts_with("00") && f.AktuelleZone != ZoneAusland) {
            return kFehler;
        }
    }
    if (!ziel.meldung.empty()) {
        return std::nullopt;
    }
    if (ziel.zoneOhneNummer) {
        anwendung.plattform.Meldung("Die Tarifzone der Nummer " + anwendung.einstellungen[Einstellung::Nach] +
                                        " ist unbekannt.",
                                    Symbol::Fehler);
        return kFehler;
    }
    if (f.AnzeigeBetrag.empty()) {
        // The calculation did not run: the call cannot be priced.
        anwendung.plattform.Meldung("Der Preis kann nicht berechnet werden.", Symbol::Fehler);
        return kFehler;
    }
    return std::nullopt;
}

} // namespace

std::string OhneEigeneVorwahlMeldung(const std::string& gespeichert) {
    if (gespeichert.empty()) {
        return "Keine eigene Vorwahl eingestellt: Zarn rechnet mit der Vorwahl 0201.";
    }
    return "Die eingestellte eigene Vorwahl " + gespeichert +
           " ist unbekannt: Zarn rechnet mit der Vorwahl 0201.";
}

void AnbieterWahlFuellen(Anwendung& anwendung) {
    auto& wahl = anwendung.fenster.AnbieterWahl;
    wahl.Leeren();
    for (int i = 0; i < anwendung.verzeichnis.anzahl(); ++i) {
        wahl.Hinzufuegen(anwendung.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name, i);
    }
    wahl.Waehlen(0);
}

bool Ergebnisausgabe(Anwendung& anwendung, const std::string& text, const std::string& datei,
                     const std::string& ersatz) {
    const std::string ausgabe = ersatz.empty() ? text : ersatz;
    if (datei.empty()) {
        if (anwendung.plattform.ZwischenablageSchreiben(ausgabe)) {
            return true;
        }
        anwendung.plattform.Meldung("Fehler beim Schreiben in die Zwischenablage", Symbol::Warnung);
        return false;
    }
    const auto pfad = anwendung.ordner.VomAufruf(datei);
    const std::string zeile = Utf8NachCp1252(ausgabe) + "\r\n";
    const bool ok = SatzAnhaengen(pfad, zeile);
    if (!ok) {
        anwendung.plattform.Meldung("Fehler beim Schreiben nach " + datei, Symbol::Warnung);
    }
    return ok;
}

namespace {

// A batch run's values, and a known option left over that is a repeat (of
// which the first counts); the message when one is wrong.
std::optional<std::string> StapeloptionenPruefen(const Anwendung& anwendung, const Startoptionen& o) {
    if (!IstStapellauf(o)) {
        return std::nullopt;
    }
    auto meldung = StapelwertePruefen(o);
    std::error_code fehler;
    if (!meldung && SiehtAusWieOption(o.rest) && !BeginntMitOption(o.rest) &&
        !std::filesystem::is_directory(anwendung.ordner.VomAufruf(o.rest), fehler)) {
        meldung = "Unbekannte Option: " + o.rest;
    }
    return meldung;
}

// The tariff date, the area codes and the provider directory; false (and
// `ergebnis` says to end and fetch tariffs) when anbieter.dat is unusable.
bool TarifdatenLaden(Anwendung& anwendung, const Startoptionen& o,
                     const std::optional<std::string>& zwischenablage, Startergebnis& ergebnis) {
    auto& f = anwendung.fenster;
    const auto datumDat = DateiLesen(anwendung.ordner.Tarifdatei("Datum.Dat"));
    f.Tarifstandtext = Tarifstandtext(datumDat.get());

    VorwahlenLaden(anwendung);
    f.LetzteZwischenablage = zwischenablage.value_or("");

    auto verzeichnis = AnbieterLaden(anwendung.anbieterDat);
    if (!verzeichnis) {
        anwendung.plattform.Meldung(verzeichnis.error().meldung, Symbol::Fehler);
        // The update command runs next and needs the tariff service's
        // address; the program ends after it either way.
        anwendung.iniDatei = IniDatei(anwendung, o);
        anwendung.einstellungen.Laden(anwendung.iniDatei);
        anwendung.einstellungen.Normalisieren();
        ergebnis.beenden = true;
        ergebnis.rueckgabewert = kFehler;
        ergebnis.tarifeHolen = true;
        return false;
    }
    anwendung.verzeichnis = std::move(*verzeichnis);
    AnbieterWahlFuellen(anwendung);
    return true;
}

// /V: the area code's file; the exit status of the run.
int VorwahldateiAusgeben(Anwendung& anwendung, const Startoptionen& o) {
    // Without the area-code table every code would be called invalid.
    if (anwendung.zonen.VorwahlFehlt) {
        anwendung.plattform.Meldung(DateiFehltMeldung("vorwahl.dat"), Symbol::Fehler);
        return kFehler;
    }
    const bool bekannt = OrtsnetzSuchen(anwendung.zonen.Ortsnetzliste, o.V) > 0;
    const bool ok = Vorwahldatei(anwendung, o.V, anwendung.ordner.VomAufruf(o.V + ".DAT").string());
    return ok ? kErfolg : bekannt ? kFehler : kUngueltigeOption;
}

// The partner or number, the provider, the paste switch and the Crosspoint
// folder of the command line.
void BefehlszeileUebernehmen(Anwendung& anwendung, const Startoptionen& o) {
    auto& f = anwendung.fenster;
    if (!o.P.empty()) {
        anwendung.einstellungen[Einstellung::Partner] = o.P;
        anwendung.einstellungen[Einstellung::Nach] = "";
    } else if (!o.N.empty()) {
        anwendung.einstellungen[Einstellung::Nach] = RufnummerNormalisieren(o.N);
        anwendung.einstellungen[Einstellung::Partner] = "";
    }

    if (!o.A.empty()) {
        const std::string a = Grossschreibung(o.A);
        if (a == "AUTO") {
            f.AnbieterAuto = 1;
        } else {
            for (int i = 0; i < anwendung.verzeichnis.anzahl(); ++i) {
                if (Grossschreibung(anwendung.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name)
                        .find(a) != std::string::npos) {
                    f.AnbieterWahl.Waehlen(i);
                    f.AnbieterAuto = 0;
                    break;
                }
            }
        }
    }

    f.OhneEinfuegen = o.NOPASTE;

    f.CrosspointDatei.clear();
    if (!o.rest.empty()) {
        const std::string pfad = o.rest + "XPOINT.LOG";
        const auto datei = anwendung.ordner.VomAufruf(pfad);
        if (LesbareDatei(datei)) {
            f.CrosspointDatei = datei.string();
        } else {
            anwendung.plattform.Meldung("Kann Datei " + pfad + " nicht finden", Symbol::Fehler);
        }
    }
}

// The call's length, date and time from the command line.
void GespraechSetzen(Anwendung& anwendung, const Startoptionen& o) {
    auto& f = anwendung.fenster;
    ResetClick(anwendung);
    if (!o.D.empty()) {
        DauerSetzen(anwendung, o.D);
    }
    if (!o.T.empty()) {
        f.ZarnDatum.text = o.T;
        f.JetztModus = false;
    }
    if (!o.U.empty()) {
        f.Zeit[0].text = o.U;
        f.JetztModus = false;
    }
}

// /LISTE, /ERGEBNIS or /NURNUMMER delivered; the exit status of the run.
int StapelergebnisLiefern(Anwendung& anwendung, const Startoptionen& o, const Startziel& startziel) {
    if (const auto status = StapelergebnisPruefen(anwendung, o, startziel)) {
        return *status;
    }
    if (o.LISTE) {
        if (!startziel.meldung.empty()) {
            // The number was refused (its message has been shown): no list.
            return kFehlertextGeliefert;
        }
        return UebersichtslisteAusgeben(anwendung, o, Standardausgabe());
    }
    // The price and the provider of the calculation just made.
    const Uebersichtsergebnis& preis = LetzteUebersicht(anwendung);
    const std::string text =
        o.ERGEBNIS ? preis.anzeigeBetrag : preis.kennzahl + anwendung.fenster.OrtNach.text;
    if (!Ergebnisausgabe(anwendung, text, o.DATEI, startziel.meldung)) {
        return kFehler;
    }
    if (!startziel.meldung.empty() || !preis.mitTarif()) {
        // Delivered as the program always did, but no price: the
        // number was refused, or no provider has a tariff for the call.
        return kFehlertextGeliefert;
    }
    return kErfolg;
}

void SystemdatumPruefen(Anwendung& anwendung) {
    const std::string& text = anwendung.fenster.ZarnDatum.text;
    if (const auto datum = DatumAusText(text);
        datum && *datum < Datum{std::chrono::year{1998}, std::chrono::January, std::chrono::day{1}}) {
        anwendung.plattform.Meldung(
            "Falsches Systemdatum: " + text + "\r\n" +
                "Bitte aktuelles Datum angeben, um aktuellen Tarifvergleich zu erhalten!",
            Symbol::Information);
    }
}

// /TAB: the table file; the exit status of the run.
int TabelleAusgeben(Anwendung& anwendung, const Startoptionen& o) {
    // An empty name would mean the dialog, which a batch run has not.
    if (o.TAB.empty()) {
        anwendung.plattform.Meldung("Für /TAB: fehlt der Dateiname.", Symbol::Fehler);
        return kUngueltigeOption;
    }
    // Without the window nobody picks partners: a partner table from
    // the command line has a column for every partner.
    Tabellenrueckrufe rueckrufe;
    rueckrufe.partner = [&anwendung] { return anwendung.fenster.LogPartner.eintraege; };
    const auto tabelle = AnbieterTabelleErstellen(anwendung, o.TAB, rueckrufe);
    return tabelle.geschrieben ? kErfolg : kFehler;
}

} // namespace

Startergebnis Starten(Anwendung& anwendung, const Startoptionen& o,
                      const std::optional<std::string>& zwischenablage) {
    Startergebnis ergebnis;
    auto& f = anwendung.fenster;

    if (const auto meldung = StapeloptionenPruefen(anwendung, o)) {
        anwendung.plattform.Meldung(*meldung, Symbol::Fehler);
        ergebnis.beenden = true;
        ergebnis.rueckgabewert = kUngueltigeOption;
        return ergebnis;
    }
    if (!TarifdatenLaden(anwendung, o, zwischenablage, ergebnis)) {
        return ergebnis;
    }

    anwendung.iniDatei = IniDatei(anwendung, o);
    std::error_code fehler;
    ergebnis.ohneEinstellungen = !std::filesystem::exists(anwendung.iniDatei, fehler);
    anwendung.einstellungen.Laden(anwendung.iniDatei);
    EinstellungenAnwenden(anwendung);
    if (IstStapellauf(o) && !o.hatV && f.OrtVon.text != anwendung.einstellungen[Einstellung::Von]) {
        // A batch run asks nobody: it prices from Essen, and says so.
        anwendung.plattform.Meldung(OhneEigeneVorwahlMeldung(anwendung.einstellungen[Einstellung::Von]),
                                    Symbol::Information);
    }

    if (o.hatV) {
        ergebnis.beenden = true;
        ergebnis.rueckgabewert = VorwahldateiAusgeben(anwendung, o);
        return ergebnis;
    }

    BefehlszeileUebernehmen(anwendung, o);
    PartnerLaden(anwendung);
    f.Ergebnistext = f.Tarifstandtext;
    const Startziel startziel = StartzieleWaehlen(anwendung);

    f.StartAbgeschlossen = true;
    ergebnis.minimiert = o.MIN;

    GespraechSetzen(anwendung, o);
    f.NeuBerechnen = true;
    // The clipboard is not new at this first tick.
    ZeitgeberTick(anwendung, f.LetzteZwischenablage);

    // The caller writes the ranking (RanglisteAusgeben, programm/
    // Ranglistenlauf) on the state started here.
    if (o.hatRANGLISTE) {
        ergebnis.beenden = true;
        ergebnis.rangliste = true;
        return ergebnis;
    }

    // Dialled before a batch result is delivered, which ends the program.
    if (o.WAHL) {
        Waehlen(anwendung);
    }

    if (o.LISTE || o.ERGEBNIS || o.NURNUMMER) {
        ergebnis.beenden = true;
        ergebnis.rueckgabewert = StapelergebnisLiefern(anwendung, o, startziel);
        return ergebnis;
    }

    if (o.T.empty()) {
        SystemdatumPruefen(anwendung);
    }

    if (o.hatTAB) {
        ergebnis.beenden = true;
        ergebnis.rueckgabewert = TabelleAusgeben(anwendung, o);
        return ergebnis;
    }

    if (o.START) {
        StartClick(anwendung);
    }
    return ergebnis;
}

void Beenden(Anwendung& anwendung, const Fensterlagen& lagen) {
    anwendung.fenster.Endeanforderung = true;
    EinstellungenSpeichern(anwendung, lagen);
    if (anwendung.fenster.PartnerGeaendert) {
        PartnerSpeichern(anwendung);
    }
}

} // namespace zarn
