#include "bedienung/Tabellenlauf.h"

#include "basis/Befehlszeile.h"
#include "basis/Lesedatei.h"
#include "basis/Schreibweise.h"
#include "basis/Zahltext.h"
#include "bedienung/Eingaben.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"
#include "bedienung/Profile.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Tabellendialog.h"
#include "bedienung/Vorwahlen.h"
#include "bedienung/Waehlstring.h"
#include "tabellen/Html.h"
#include "tabellen/Infoseite.h"
#include "tabellen/Tabellenseite.h"
#include "tabellen/Tabellenzellen.h"
#include "tarif/Zeittext.h"
#include "uebersicht/Uebersicht.h"

#include <unistd.h>

#include <cstdio>

namespace zarn {
namespace {

constexpr const char* kHersteller = "Zarn – Tarifvergleich für Call-by-Call";

Seitenendedaten Seitenende(const Anwendung& anwendung) {
    const auto& e = anwendung.einstellungen;
    return {anwendung.fenster.Tarifstandtext, Downloadadresse(e[Einstellung::Webseite]),
            e[Einstellung::AdresseZarn], kHersteller};
}

// The overview of each cell as a value: the call of the cell on the pass's
// date, priced on the tariffs current then, with the main window's provider
// selection and display settings; the main window itself is not touched.
class Uebersichtsquelle final : public Tabellenquelle {
public:
    Uebersichtsquelle(Anwendung& anwendung, std::function<bool()> abgebrochen)
        : anwendung_(anwendung), abgebrochen_(std::move(abgebrochen)), stand_(anwendung.tarifdaten.Tarife()),
          auslandsgruppe_(AuslandsTarifgruppeFunktion(anwendung)), zone_(anwendung.fenster.AktuelleZone),
          vorwahl_(anwendung.fenster.OrtVon.text) {
        for (const bool proMinute : {false, true}) {
            auto& o = optionen_[proMinute ? 1 : 0];
            o = HauptfensterOptionen(anwendung, proMinute, Aufrufart::Tabelle);
            o.uebersicht = true;
            o.sortiert = true;
        }
    }

    // The pass's date: the tariffs current then.
    void Tag(Datum datum) {
        datum_ = datum;
        tarife_ = &anwendung_.tarifdaten.Zuordnung(datum, vorwahl_);
    }
    const Anbieterverzeichnis& Verzeichnis() const { return *tarife_; }
    const Anbieterfilter& Filter() const { return optionen_[0].filter; }

    Uebersichtszeilen Uebersicht(const Zellaufruf& aufruf) override {
        auto ergebnis = UebersichtRechnen(*tarife_, stand_.bytes(), Gespraech(aufruf),
                                          optionen_[aufruf.proMinute ? 1 : 0]);
        // Without the headings of row 0.
        Uebersichtszeilen liste;
        if (ergebnis.zeilenImRaster) {
            liste.reserve(ergebnis.zeilen.size());
            if (ergebnis.rasterSortiert) {
                for (const int z : ergebnis.reihenfolge) {
                    liste.push_back(std::move(ergebnis.zeilen[static_cast<std::size_t>(z)].spalten));
                }
            } else {
                for (auto& zeile : ergebnis.zeilen) {
                    liste.push_back(std::move(zeile.spalten));
                }
            }
        } else if (!ergebnis.feste.empty()) {
            liste.assign(std::make_move_iterator(ergebnis.feste.begin() + 1),
                         std::make_move_iterator(ergebnis.feste.end()));
        }
        return liste;
    }

    std::optional<Tagestarif> Tarif(const Zellaufruf& aufruf, int anbieter) override {
        const auto g = Gespraech(aufruf);
        const Preiskontext kontext{tarife_, stand_.bytes(), g.zone, g.auslandsgruppe};
        Tagestarif tarif;
        if (TariftabelleLaden(kontext, tarif, datum_, anbieter).empty()) {
            return std::nullopt;
        }
        return tarif;
    }

    bool Abgebrochen() override { return abgebrochen_ && abgebrochen_(); }

private:
    Gespraechsbeschreibung Gespraech(const Zellaufruf& aufruf) const {
        Gespraechsbeschreibung g;
        g.datum = datum_;
        g.start = aufruf.start;
        g.dauer = aufruf.dauer.empty() ? 0 : ZeitTextInSekunden(aufruf.dauer, 60);
        g.zone = aufruf.spalte ? aufruf.spalte->zone : zone_;
        g.auslandsgruppe =
            aufruf.spalte && aufruf.spalte->auslandsgruppe ? aufruf.spalte->auslandsgruppe : auslandsgruppe_;
        g.eigeneVorwahl = vorwahl_;
        return g;
    }

    Anwendung& anwendung_;
    std::function<bool()> abgebrochen_;
    Tarifdaten::Tarifstand stand_;
    AuslandsTarifgruppeFn auslandsgruppe_;
    int zone_;
    std::string vorwahl_;
    std::array<Uebersichtsoptionen, 2> optionen_;
    Datum datum_{};
    const Anbieterverzeichnis* tarife_ = nullptr;
};

// What the run changes in the main window, to be put back afterwards.
struct Gemerkt {
    int anbieter;
    int anbieterAuto;
    std::string start;
    bool jetztModus;
    int zone;
    std::string datum;
    int partner;
    std::string partnertext;
    std::string nummer;
    std::string pfennig;
    std::string dauer;
    int land;
};

Gemerkt Merken(const Anwendung& anwendung) {
    const auto& f = anwendung.fenster;
    return {f.AnbieterWahl.gewaehlt,
            f.AnbieterAuto,
            f.Zeit[0].text,
            f.JetztModus,
            f.AktuelleZone,
            f.ZarnDatum.text,
            f.LogPartner.gewaehlt,
            f.LogPartner.text,
            f.OrtNach.text,
            anwendung.einstellungen[Einstellung::Pfennig],
            f.Dauer.text,
            f.TarifWahl.gewaehlt};
}

void Wiederherstellen(Anwendung& anwendung, const Gemerkt& g) {
    auto& f = anwendung.fenster;
    f.AnbieterAuto = g.anbieterAuto;
    if (f.AnbieterAuto == 0) {
        f.AnbieterWahl.Waehlen(g.anbieter);
    }
    f.LogPartner.Waehlen(-1);
    f.OrtNach.text.clear();
    if (g.partner >= 0 && !g.partnertext.empty()) {
        LogPartnerWaehlen(anwendung, g.partner);
    } else if (!g.nummer.empty()) {
        f.OrtNach.text = g.nummer;
        ZoneBestimmen(anwendung);
    } else {
        f.AktuelleZone = g.zone;
        f.TarifWahl.gewaehlt = g.land;
    }
    anwendung.einstellungen[Einstellung::Pfennig] = g.pfennig;
    f.ZarnDatum.text = g.datum;
    f.Zeit[0].text = g.start;
    f.Dauer.text = g.dauer;
    f.JetztModus = g.jetztModus;
    f.NeuBerechnen = true;
}

Tabellenoptionen Optionen(const Anwendung& anwendung, int typ) {
    const auto& e = anwendung.einstellungen;
    Tabellenoptionen o;
    o.typ = typ;
    o.a = e.Zahl(Einstellung::TabStart, 0);
    int d = e.Zahl(Einstellung::TabStop, 0) - o.a;
    if (d < 0) {
        d += 24;
    }
    o.a = ((o.a % 24) + 24) % 24;
    o.d = std::min(d, 23);
    o.M = std::max(1, std::min(e.Zahl(Einstellung::MinAnbieter, 1), anwendung.fenster.AnbieterWahl.anzahl()));
    o.AnbieterZeigen = AnbieteranzeigeAus(e);
    o.AnbieterLinks = e.Schalter(Einstellung::AnbieterLinks);
    o.ZeigPreis = PreisanzeigeAus(e);
    o.SekundenGenau = e.Schalter(Einstellung::SekundenGenau);
    o.AnbieterVergleich = e[Einstellung::AnbieterVergleich];
    o.AktivesProfil = e[Einstellung::AktivesProfil];
    o.Tabelle = e[Einstellung::Tabelle];
    o.Netto = anwendung.fenster.Netto;
    o.anzeige = anwendung.Anzeige();
    return o;
}

constexpr std::array<int, 8> kLcrZonen{ZoneNah, Zone50km, ZoneFern,  ZoneOrt,
                                       ZoneD1,  ZoneD2,   ZoneEPlus, ZoneO2};

std::vector<Tabellenspalte> Spalten(Anwendung& anwendung, int typ, const Tabellenrueckrufe& r) {
    std::vector<Tabellenspalte> spalten;
    auto zonenspalte = [](int zone) {
        Tabellenspalte s;
        s.zone = zone;
        s.zonentext = OhneZugriffstaste(Zonenbeschriftung(zone));
        return s;
    };
    if (typ == 4) {
        for (const int zone : kLcrZonen) {
            spalten.push_back(zonenspalte(zone));
        }
    } else if (typ == 1) {
        const std::string& zonen = anwendung.einstellungen[Einstellung::TabZonen];
        std::size_t anfang = 0;
        while (anfang < zonen.size()) {
            auto ende = zonen.find('|', anfang);
            if (ende == std::string::npos) {
                ende = zonen.size();
            }
            const long zone = GanzeZahl(std::string_view(zonen).substr(anfang, ende - anfang)).value_or(-1);
            if (zone >= 0 && zone < kZonenzahl) {
                spalten.push_back(zonenspalte(static_cast<int>(zone)));
            }
            anfang = ende + 1;
        }
        // Nothing usable stored: the zones the dialog would tick, not a
        // page without columns.
        if (spalten.empty()) {
            const auto an = ZonenAusEinstellung(zonen);
            for (std::size_t i = 0; i < kTabellenzonen.size(); ++i) {
                if (an[i]) {
                    spalten.push_back(zonenspalte(kTabellenzonen[i]));
                }
            }
        }
    } else if (typ == 2 && r.partner) {
        auto& box = anwendung.fenster.LogPartner;
        for (const std::string& name : r.partner()) {
            for (int i = 0; i < box.anzahl(); ++i) {
                if (box.eintraege[static_cast<std::size_t>(i)] == name) {
                    LogPartnerWaehlen(anwendung, i);
                    Tabellenspalte s;
                    s.partner = i;
                    s.name = name;
                    s.nummer = anwendung.fenster.OrtNach.text;
                    s.zone = anwendung.fenster.AktuelleZone;
                    s.zonentext = ZonenText(anwendung);
                    s.auslandsgruppe = AuslandsTarifgruppeFunktion(anwendung);
                    spalten.push_back(std::move(s));
                    break;
                }
            }
        }
    }
    return spalten;
}

} // namespace

std::filesystem::path Tabellendatei(const Anwendung& anwendung, const std::string& name, bool vomAufruf) {
    const std::string& prefix = anwendung.einstellungen[Einstellung::TabellenPfad];
    if (vomAufruf && prefix.empty()) {
        return anwendung.ordner.VomAufruf(name);
    }
    return anwendung.ordner.ImDatenordner(prefix + name);
}

Tabellenlaufergebnis AnbieterTabelleErstellen(Anwendung& anwendung, const std::string& argument,
                                              const Tabellenrueckrufe& r) {
    Tabellenlaufergebnis ergebnis;
    auto& e = anwendung.einstellungen;
    auto& f = anwendung.fenster;
    const bool interaktiv = argument.empty();
    std::string name = interaktiv ? "ZARN" : argument;
    DateinameBereinigen(name);
    int typ = e.Zahl(Einstellung::TabellenTyp, 1);
    if (interaktiv) {
        const auto gewaehlt = r.dialog ? r.dialog(name.substr(0, 8)) : std::nullopt;
        if (!gewaehlt) {
            typ = 0;
        } else {
            name = *gewaehlt;
            typ = e.Zahl(Einstellung::TabellenTyp, 1);
        }
    }
    if (typ < 1 || typ > 4 || name.empty()) {
        f.NeuBerechnen = true;
        return ergebnis;
    }
    DateinameBereinigen(name);
    name += typ == 4 ? ".txt" : ".htm";
    ergebnis.datei = Tabellendatei(anwendung, name, !interaktiv);
    // Looked at without waiting: a FIFO of that name has no page to add to
    // (and the writer then refuses it).
    const bool vorhanden = LesbareDatei(ergebnis.datei);

    const Gemerkt gemerkt = Merken(anwendung);
    f.JetztModus = false;
    f.AnbieterAuto = 1;
    f.LogPartner.text.clear();
    e.SchalterSetzen(Einstellung::Pfennig, true);

    Tabellenoptionen o = Optionen(anwendung, typ);
    const bool anhaengen = e.Schalter(Einstellung::TabAnhaengen) && vorhanden;
    Seitentext seite;
    if (typ != 4) {
        seite.Zeile("<html><title>Zarn - Liste der g&uuml;nstigen Telefonanbieter</title><body>");
        if (anhaengen) {
            seite.Zeile("<P>");
        }
    }

    const auto spalten = typ == 3 ? std::vector<Tabellenspalte>{} : Spalten(anwendung, typ, r);
    Uebersichtsquelle quelle(anwendung, r.abgebrochen);
    const auto start = DatumAusText(gemerkt.datum);
    std::vector<int> arten = {-1};
    if (TagTypAusEinstellung(e.Zahl(Einstellung::TabTagTyp)) == 0) {
        arten = {1, 0};
    }
    bool vergleichGefunden = false;
    Datum letztesDatum = start.value_or(Datum{});
    if (typ == 2 && spalten.empty()) {
        ergebnis.fehler = "Für die Tabelle sind keine Gesprächspartner ausgewählt.";
    } else if (!start) {
        ergebnis.fehler = "Das Datum " + gemerkt.datum + " ist ungültig.";
    }
    for (const int art : arten) {
        if (ergebnis.fehler) {
            break;
        }
        Datum datum = *start;
        if (art >= 0) {
            datum = TagSuchen(*start, art);
        }
        letztesDatum = datum;
        f.ZarnDatum.text = DatumAlsText(datum);
        quelle.Tag(datum);
        std::string titel = "G&uuml;nstigste Anbieter ";
        if (typ == 3) {
            titel += HtmlText(ZonenText(anwendung)) + " ";
        }
        titel += "am " + TagtypName(TarifTagtyp(datum));
        const Durchgang durchgang =
            typ == 3 ? DauerTabelle(o, titel, quelle.Verzeichnis(), quelle)
                     : StundenTabelle(o, spalten, titel, quelle.Verzeichnis(), datum, quelle);
        vergleichGefunden = vergleichGefunden || durchgang.vergleichGefunden;
        if (durchgang.ersatzDauerliste) {
            e[Einstellung::Tabelle] = *durchgang.ersatzDauerliste;
        }
        if (durchgang.abgebrochen) {
            ergebnis.abgebrochen = true;
            break;
        }
        if (typ == 4) {
            TextzeilenSchreiben(seite, durchgang, o.a, o.d, Wochentagsnummer(datum));
        } else {
            seite.Zeilen(durchgang.kopf);
            StundenzeilenSchreiben(seite, durchgang, o.a, o.d);
            DurchgangsfussSchreiben(seite, typ, f.ZarnDatum.text, o);
        }
    }
    if (typ != 4 && !ergebnis.fehler) {
        Fussdaten fuss;
        fuss.typ = typ;
        fuss.legendeZeigen = e.Schalter(Einstellung::AnbieterLegende);
        // The providers of the last pass's date that the overview lists.
        quelle.Tag(letztesDatum);
        const Anbieterverzeichnis& tarife = quelle.Verzeichnis();
        for (int i = 0; fuss.legendeZeigen && i < tarife.anzahl(); ++i) {
            if (quelle.Filter().Zeigt(tarife, i)) {
                fuss.legende.push_back(i);
            }
        }
        fuss.host = e[Einstellung::Webseite];
        fuss.netto = f.Netto;
        fuss.datum = letztesDatum;
        fuss.vergleichGefunden = vergleichGefunden;
        fuss.AnbieterVergleich = e[Einstellung::AnbieterVergleich];
        fuss.ZeigPreis = o.ZeigPreis;
        fuss.ende = Seitenende(anwendung);
        TabellenFuss(seite, tarife, fuss);
    }
    if (!ergebnis.fehler) {
        ergebnis.fehler = anhaengen ? DateiAnhaengen(ergebnis.datei, seite.Bytes())
                                    : DateiErsetzen(ergebnis.datei, seite.Bytes());
        ergebnis.geschrieben = !ergebnis.fehler;
    }
    Wiederherstellen(anwendung, gemerkt);
    if (ergebnis.fehler) {
        anwendung.plattform.Meldung(*ergebnis.fehler, Symbol::Fehler);
        ergebnis.abgebrochen = true;
    }
    if (interaktiv && !ergebnis.abgebrochen && e.Schalter(Einstellung::StartBrowser)) {
        ImBrowserOeffnen(anwendung, name);
    }
    return ergebnis;
}

bool AnbieterInfoSeiteErstellen(Anwendung& anwendung) {
    const auto seite = AnbieterInfoSeite(
        anwendung.verzeichnis, anwendung.einstellungen[Einstellung::Webseite], Seitenende(anwendung));
    if (const auto fehler = DateiErsetzen(Tabellendatei(anwendung, "info.htm"), seite.Bytes())) {
        anwendung.plattform.Meldung(*fehler, Symbol::Fehler);
        return false;
    }
    ImBrowserOeffnen(anwendung, "info.htm");
    return true;
}

void ImBrowserOeffnen(Anwendung& anwendung, const std::string& name) {
    const std::string ziel = Tabellendatei(anwendung, name).string();
    if (anwendung.plattform.Oeffnen(ziel)) {
        return;
    }
    if (Grossschreibung(anwendung.einstellungen[Einstellung::Browser]) == "NO") {
        return;
    }
    // "firefox --private-window": the program and its own arguments, then
    // the page.
    const auto programmStarten = [&] {
        auto woerter = BefehlTeilen(anwendung.einstellungen[Einstellung::Browser]);
        if (woerter.empty()) {
            return false;
        }
        const std::string programm = woerter.front();
        woerter.erase(woerter.begin());
        woerter.push_back(ziel);
        return anwendung.plattform.ProgrammStarten(programm, woerter);
    };
    while (!programmStarten()) {
        if (anwendung.plattform.Meldung(
                "Bitte geben Sie im folgenden Dialogfeld an, welchen Internet-Browser Zarn "
                "verwenden soll",
                Symbol::Information, Knoepfe::OkAbbrechen) != Antwort::Ok) {
            break;
        }
        const auto programm = anwendung.plattform.ProgrammWaehlen("Internet Browser");
        if (!programm) {
            break;
        }
        anwendung.einstellungen[Einstellung::Browser] = programm->string();
    }
}

} // namespace zarn
