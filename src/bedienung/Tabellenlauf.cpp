/*
 * Writes the provider table. AnbieterTabelleErstellen takes type and file name from the dialog or
 * the argument, and saves the main window's call with Merken. It then puts the window into a fixed
 * pricing mode and builds columns and Tabellenoptionen from the stored settings. For each day
 * pass, Uebersichtsquelle prices every cell by recomputing the overview on that pass's date,
 * without changing the window. The page text collects the passes and, for HTML types, a footer,
 * and then replaces or is appended to the file. Every path past Merken ends in Wiederherstellen
 * before an error is shown or the browser is started.
 */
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

// The footer data shared by the table page and the info page.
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
    // The tariff state, foreign group function, zone and own area code are read once here. Window
    // changes made later in the run therefore do not reach the cells.
    Uebersichtsquelle(Anwendung& anwendung, std::function<bool()> abgebrochen)
        : anwendung_(anwendung), abgebrochen_(std::move(abgebrochen)), stand_(anwendung.tarifdaten.Tarife()),
          auslandsgruppe_(AuslandsTarifgruppeFunktion(anwendung)), zone_(anwendung.fenster.AktuelleZone),
          vorwahl_(anwendung.fenster.OrtVon.text) {
        // Index 0 holds the options for totals and index 1 those for per-minute prices; Uebersicht
        // picks one by aufruf.proMinute. Both always compute a sorted overview.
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
        // tarife_ starts as null. Tag must run before Uebersicht, Tarif or Verzeichnis.
        tarife_ = &anwendung_.tarifdaten.Zuordnung(datum, vorwahl_);
    }
    const Anbieterverzeichnis& Verzeichnis() const { return *tarife_; }
    const Anbieterfilter& Filter() const { return optionen_[0].filter; }

    Uebersichtszeilen Uebersicht(const Zellaufruf& aufruf) override {
        // ergebnis_ is replaced for every cell. The pointers returned below point into it, so they
        // hold only until the next Uebersicht call.
        ergebnis_ = UebersichtRechnen(*tarife_, stand_.bytes(), Gespraech(aufruf),
                                      optionen_[aufruf.proMinute ? 1 : 0]);
        // The rows the grid would list (none when the best has no tariff).
        Uebersichtszeilen liste;
        if (ergebnis_.zeilenImRaster) {
            liste.reserve(ergebnis_.zeilen.size());
            if (ergebnis_.rasterSortiert) {
                // reihenfolge holds indices into zeilen, in sorted order.
                for (const int z : ergebnis_.reihenfolge) {
                    liste.push_back(&ergebnis_.zeilen[static_cast<std::size_t>(z)]);
                }
            } else {
                for (const auto& zeile : ergebnis_.zeilen) {
                    liste.push_back(&zeile);
                }
            }
        }
        return liste;
    }

    std::optional<Tagestarif> Tarif(const Zellaufruf& aufruf, int anbieter) override {
        const auto g = Gespraech(aufruf);
        const Preiskontext kontext{tarife_, stand_.bytes(), g.zone, g.auslandsgruppe};
        Tagestarif tarif;
        // An empty result means the provider has no tariff for this call and date.
        if (TariftabelleLaden(kontext, tarif, datum_, anbieter).empty()) {
            return std::nullopt;
        }
        return tarif;
    }

    // Without a callback the run is never cancelled.
    bool Abgebrochen() override { return abgebrochen_ && abgebrochen_(); }

private:
    Gespraechsbeschreibung Gespraech(const Zellaufruf& aufruf) const {
        Gespraechsbeschreibung g;
        g.datum = datum_;
        g.start = aufruf.start;
        // An empty duration prices a call of 0 seconds.
        g.dauer = aufruf.dauer.empty() ? 0 : ZeitTextInSekunden(aufruf.dauer, 60);
        // A column's own zone overrides the window's. Its foreign group is used only when it is
        // set.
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
    Uebersichtsergebnis ergebnis_; // the last cell's, which its rows point into
};

// What the run changes in the main window, to be put back afterwards.
struct Gemerkt {
    // The provider choice index, restored only when the automatic switch was off.
    int anbieter;
    int anbieterAuto;
    std::string start;
    bool jetztModus;
    int zone;
    std::string datum;
    int partner;
    std::string partnertext;
    std::string nummer;
    // The Pfennig setting, which the run forces on.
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

// The call target comes back in one of three ways: the remembered partner if one was chosen with
// text, else the typed number with its zone determined again, else zone and country directly. The
// time fields and NeuBerechnen follow, so the next calculation shows the restored call.
void Wiederherstellen(Anwendung& anwendung, const Gemerkt& g) {
    auto& f = anwendung.fenster;
    f.AnbieterAuto = g.anbieterAuto;
    if (f.AnbieterAuto == 0) {
        f.AnbieterWahl.Waehlen(g.anbieter);
    }
    // Partner choice and number are cleared first, so a branch that sets neither leaves them
    // empty.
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
    // The span is taken before `a` is wrapped. Start 22 and stop 6 give d = -16 + 24 = 8. Start 5
    // and stop 5 give 0, and a span over 23 is cut to 23.
    int d = e.Zahl(Einstellung::TabStop, 0) - o.a;
    if (d < 0) {
        d += 24;
    }
    // Brings any start into 0 .. 23: -1 gives 23 and 26 gives 2.
    o.a = ((o.a % 24) + 24) % 24;
    o.d = std::min(d, 23);
    // Kept between 1 and the number of providers. It is 1 even when the choice is empty or nothing
    // is stored.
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
    // Type 4 always gets all eight zones, whatever TabZonen holds.
    if (typ == 4) {
        for (const int zone : kLcrZonen) {
            spalten.push_back(zonenspalte(zone));
        }
    } else if (typ == 1) {
        const std::string& zonen = anwendung.einstellungen[Einstellung::TabZonen];
        std::size_t anfang = 0;
        // Splits at each "|". For example, "1|3|" gives zones 1 and 3. A trailing "|" ends the
        // loop because anfang reaches the size. Pieces that are not numbers, or are outside 0 ..
        // kZonenzahl-1, add no column.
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
        // Each name is chosen in the window's partner box, which fills number, zone and foreign
        // group for the column. This changes the main window, and Wiederherstellen puts it back.
        // Names not in the box are skipped, and only the first matching entry counts.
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

struct Tabellenwahl {
    int typ = 0; // 0: nothing to write
    std::string name;
};

// The table type and the file name, without extension: from the dialog
// when interactive (cancelled: type 0), else the argument.
Tabellenwahl TabelleWaehlen(const Anwendung& anwendung, const std::string& argument,
                            const Tabellenrueckrufe& r) {
    const auto& e = anwendung.einstellungen;
    // A batch type is taken as stored. An out-of-range value is rejected by the caller.
    Tabellenwahl wahl{e.Zahl(Einstellung::TabellenTyp, 1), argument.empty() ? "ZARN" : argument};
    DateinameBereinigen(wahl.name);
    if (argument.empty()) {
        // The proposal is cut to its first 8 characters. Without a dialog callback, an interactive
        // run writes nothing.
        const auto gewaehlt = r.dialog ? r.dialog(wahl.name.substr(0, 8)) : std::nullopt;
        if (!gewaehlt) {
            wahl.typ = 0;
        } else {
            wahl.name = *gewaehlt;
            // Read again because the dialog stores the settings on OK.
            wahl.typ = e.Zahl(Einstellung::TabellenTyp, 1);
        }
    }
    return wahl;
}

// What the day passes leave for the footer.
struct Laufstand {
    Datum letztesDatum;
    bool vergleichGefunden = false;
    bool abgebrochen = false;
};

// The day passes of the run (one, or a working day and a weekend day),
// each as its table into the page; stops when the user cancels.
Laufstand DurchgaengeSchreiben(Anwendung& anwendung, const Tabellenoptionen& o,
                               const std::vector<Tabellenspalte>& spalten, Uebersichtsquelle& quelle,
                               Datum start, Seitentext& seite) {
    auto& e = anwendung.einstellungen;
    auto& f = anwendung.fenster;
    // -1 stands for the start date itself. With day type 0 there are two passes, from
    // TagSuchen(start, 1) and TagSuchen(start, 0).
    std::vector<int> arten = {-1};
    if (TagTypAusEinstellung(e.Zahl(Einstellung::TabTagTyp)) == 0) {
        arten = {1, 0};
    }
    Laufstand stand{start};
    for (const int art : arten) {
        const Datum datum = art >= 0 ? TagSuchen(start, art) : start;
        stand.letztesDatum = datum;
        // The window date follows each pass; the pass footer below writes this text.
        f.ZarnDatum.text = DatumAlsText(datum);
        quelle.Tag(datum);
        std::string titel = "G&uuml;nstigste Anbieter ";
        if (o.typ == 3) {
            titel += HtmlText(ZonenText(anwendung)) + " ";
        }
        titel += "am " + TagtypName(TarifTagtyp(datum));
        const Durchgang durchgang =
            o.typ == 3 ? DauerTabelle(o, titel, quelle.Verzeichnis(), quelle)
                       : StundenTabelle(o, spalten, titel, quelle.Verzeichnis(), datum, quelle);
        stand.vergleichGefunden = stand.vergleichGefunden || durchgang.vergleichGefunden;
        if (durchgang.ersatzDauerliste) {
            // Stored as a setting. Wiederherstellen does not undo it, so the replacement list
            // outlives the run.
            e[Einstellung::Tabelle] = *durchgang.ersatzDauerliste;
        }
        // A cancelled pass adds no rows, and later passes are skipped. The caller still writes the
        // footer and the file.
        if (durchgang.abgebrochen) {
            stand.abgebrochen = true;
            break;
        }
        if (o.typ == 4) {
            TextzeilenSchreiben(seite, durchgang, o.a, o.d, Wochentagsnummer(datum));
        } else {
            seite.Zeilen(durchgang.kopf);
            StundenzeilenSchreiben(seite, durchgang, o.a, o.d);
            DurchgangsfussSchreiben(seite, o.typ, f.ZarnDatum.text, o);
        }
    }
    return stand;
}

// The footer of an HTML table: legend, notes and the page end.
void FussSchreiben(Anwendung& anwendung, const Tabellenoptionen& o, Uebersichtsquelle& quelle,
                   const Laufstand& stand, Seitentext& seite) {
    const auto& e = anwendung.einstellungen;
    Fussdaten fuss;
    fuss.typ = o.typ;
    fuss.legendeZeigen = e.Schalter(Einstellung::AnbieterLegende);
    // The providers of the last pass's date that the overview lists.
    quelle.Tag(stand.letztesDatum);
    const Anbieterverzeichnis& tarife = quelle.Verzeichnis();
    // With the legend off, the condition ends the loop at once and the legend stays empty.
    for (int i = 0; fuss.legendeZeigen && i < tarife.anzahl(); ++i) {
        if (quelle.Filter().Zeigt(tarife, i)) {
            fuss.legende.push_back(i);
        }
    }
    fuss.host = e[Einstellung::Webseite];
    fuss.netto = anwendung.fenster.Netto;
    fuss.datum = stand.letztesDatum;
    fuss.vergleichGefunden = stand.vergleichGefunden;
    fuss.AnbieterVergleich = e[Einstellung::AnbieterVergleich];
    fuss.ZeigPreis = o.ZeigPreis;
    fuss.ende = Seitenende(anwendung);
    TabellenFuss(seite, tarife, fuss);
}

} // namespace

std::filesystem::path Tabellendatei(const Anwendung& anwendung, const std::string& name, bool vomAufruf) {
    const std::string& prefix = anwendung.einstellungen[Einstellung::TabellenPfad];
    // Only a batch name with an empty TabellenPfad is placed relative to the folder the command
    // was started in.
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
    auto [typ, name] = TabelleWaehlen(anwendung, argument, r);
    // This returns before Merken, so there is nothing to restore.
    if (typ < 1 || typ > 4 || name.empty()) {
        f.NeuBerechnen = true;
        return ergebnis;
    }
    // Cleaned again because a dialog name comes back as typed.
    DateinameBereinigen(name);
    name += typ == 4 ? ".txt" : ".htm";
    ergebnis.datei = Tabellendatei(anwendung, name, !interaktiv);
    // Looked at without waiting: a FIFO of that name has no page to add to
    // (and the writer then refuses it).
    const bool vorhanden = LesbareDatei(ergebnis.datei);

    const Gemerkt gemerkt = Merken(anwendung);
    // The run's fixed mode: no "now", automatic provider choice, no partner text, Pfennig on.
    // Wiederherstellen brings each back from `gemerkt`.
    f.JetztModus = false;
    f.AnbieterAuto = 1;
    f.LogPartner.text.clear();
    e.SchalterSetzen(Einstellung::Pfennig, true);

    const Tabellenoptionen o = Optionen(anwendung, typ);
    // Appending needs both the setting and an existing readable file; otherwise the file is
    // replaced.
    const bool anhaengen = e.Schalter(Einstellung::TabAnhaengen) && vorhanden;
    Seitentext seite;
    if (typ != 4) {
        seite.Zeile("<html><title>Zarn - Liste der g&uuml;nstigen Telefonanbieter</title><body>");
        if (anhaengen) {
            seite.Zeile("<P>");
        }
    }

    // Type 3 has durations instead of columns, so no columns are built.
    const auto spalten = typ == 3 ? std::vector<Tabellenspalte>{} : Spalten(anwendung, typ, r);
    Uebersichtsquelle quelle(anwendung, r.abgebrochen);
    // Parsed from the remembered date, since the passes overwrite ZarnDatum.
    const auto start = DatumAusText(gemerkt.datum);
    if (typ == 2 && spalten.empty()) {
        ergebnis.fehler = "Für die Tabelle sind keine Gesprächspartner ausgewählt.";
    } else if (!start) {
        ergebnis.fehler = "Das Datum " + gemerkt.datum + " ist ungültig.";
    } else {
        const Laufstand stand = DurchgaengeSchreiben(anwendung, o, spalten, quelle, *start, seite);
        ergebnis.abgebrochen = stand.abgebrochen;
        if (typ != 4) {
            FussSchreiben(anwendung, o, quelle, stand, seite);
        }
    }
    // Reached after a cancel as well. Only an error found earlier skips writing.
    if (!ergebnis.fehler) {
        ergebnis.fehler = anhaengen ? DateiAnhaengen(ergebnis.datei, seite.Bytes())
                                    : DateiErsetzen(ergebnis.datei, seite.Bytes());
        ergebnis.geschrieben = !ergebnis.fehler;
    }
    Wiederherstellen(anwendung, gemerkt);
    if (ergebnis.fehler) {
        anwendung.plattform.Meldung(*ergebnis.fehler, Symbol::Fehler);
        // An error counts as cancelled, so the browser is not started.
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
    // Always under the data folder, since vomAufruf is false here.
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
    // "NO" in any case turns off the fallback after the system open fails.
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
    // Tries again until a start succeeds or the user cancels. A chosen program replaces the whole
    // Browser setting, its arguments included.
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
