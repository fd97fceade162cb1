#include "uebersicht/Uebersicht.h"

#include "tarif/Gespraechspreis.h"
#include "uebersicht/Uebersichtsrechnung.h"
#include "uebersicht/Uebersichtsreihung.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace zarn {

using namespace uebersichtsteile;

namespace uebersichtsteile {

Zeilenwert ZeilenwertRechnen(const Rechnung& r, int i, Uebersichtszeile* zeile) {
    const Datum datum = r.gespraech.datum;
    Zeilenwert w;
    if (r.optionen.proMinute) {
        const auto m = r.plan != nullptr
                           ? MinutenkostenRechnen(r.kontext, *r.plan, datum, i, r.gespraech.start)
                           : MinutenkostenRechnen(r.kontext, datum, i, r.gespraech.start);
        w.mitTarif = !m.keinTarif();
        if (zeile != nullptr) {
            zeile->takt1 = m.Takt1;
            zeile->takt2 = m.Takt2;
        }
        if (!w.mitTarif) {
            return w;
        }
        std::string rest;
        if (m.Minutenpreis == 0) {
            w.gruppe = '2';
            w.wert = m.Verbindungspreis;
            rest = "Anruf";
        } else if (m.Verbindungspreis > 0) {
            w.gruppe = '5';
            w.fein = static_cast<long long>(std::floor(10000.0 * m.Takt2 * m.Minutenpreis / 60 / 2)) +
                     static_cast<long long>(std::floor(10000 * m.Verbindungspreis));
            w.wert = m.Minutenpreis;
            if (zeile != nullptr) {
                rest = "+" + r.Geld(m.Verbindungspreis, {.inHundertsteln = r.Pfennig()});
            }
        } else if (m.Takt2 != 1) {
            w.gruppe = '5';
            w.fein = static_cast<long long>(std::floor(10000.0 * m.Takt2 * m.Minutenpreis / 60 / 2));
            w.wert = m.Minutenpreis;
            if (zeile != nullptr) {
                rest = Taktstext(m.Takt1, m.Takt2);
            }
        } else {
            w.wert = m.Minutenpreis;
            rest = "1s";
            if (zeile != nullptr) {
                zeile->sekundentakt = true;
            }
        }
        if (zeile != nullptr) {
            zeile->resttext = std::move(rest);
        }
        return w;
    }
    const auto p =
        r.plan != nullptr
            ? GespraechskostenRechnen(r.kontext, *r.plan, datum, i, r.gespraech.start, r.gespraech.dauer)
            : GespraechskostenRechnen(r.kontext, datum, i, r.gespraech.start, r.gespraech.dauer);
    w.mitTarif = !p.keinTarif();
    if (w.mitTarif) {
        w.gruppe = p.restInSekunden ? '2' : '1';
        w.fein = 9999999 - std::llround(100 * p.Restsekunden);
        w.wert = p.Preis;
        if (zeile != nullptr && p.restInSekunden) {
            zeile->resttext = Restsekundentext(p.Restsekunden);
        }
    }
    return w;
}

} // namespace uebersichtsteile

namespace {

// One provider's row of the overview.
Zeilenwert ZeileRechnen(const Rechnung& r, int i, Uebersichtszeile& zeile) {
    const Anbieter& anbieter = r.Von(i);
    const bool proMinute = r.optionen.proMinute;
    // The row may hold an earlier overview's row: every field is set anew,
    // into the strings' buffers.
    zeile.anbieter = i;
    zeile.takt1 = 0;
    zeile.takt2 = 0;
    zeile.sekundentakt = false;
    zeile.resttext.clear();
    const Zeilenwert w = ZeilenwertRechnen(r, i, &zeile);
    zeile.mitTarif = w.mitTarif;
    zeile.wert = w.wert;
    std::string& name = zeile.spalten[0];
    name.assign(anbieter.AktuellerTarif.Kennzahl);
    name += ' ';
    name += anbieter.Name;
    if (zeile.mitTarif) {
        zeile.spalten[1] = r.Geld(zeile.wert, {.inHundertsteln = proMinute && r.Pfennig()});
        zeile.spalten[1] += ' ';
        zeile.spalten[2].assign(zeile.resttext);
    } else {
        zeile.spalten[1].assign("------ ");
        zeile.spalten[2].clear();
    }
    if (r.optionen.mitSchluessel) {
        zeile.schluessel = Zeilenschluessel(w, anbieter.Name);
    } else {
        zeile.schluessel.clear();
    }
    return w;
}

std::optional<std::pair<int, double>> BestenSuchen(const Rechnung& r) {
    thread_local std::vector<Kandidat> kandidaten;
    kandidaten.clear();
    for (int i = 0; i < r.tarife.anzahl(); ++i) {
        if (r.optionen.filter.Zeigt(r.tarife, i)) {
            kandidaten.push_back({i, ZeilenwertRechnen(r, i, nullptr)});
        }
    }
    return BesterKandidat(r, kandidaten);
}

// The provider found again by its name, as the choice box holds names: of
// two providers with one name the first is selected.
int Namensgleicher(const Rechnung& r, int anbieter) {
    const std::string& name = r.Von(anbieter).Name;
    for (int i = 0; i < r.tarife.anzahl(); ++i) {
        if (r.Von(i).Name == name) {
            return i;
        }
    }
    return anbieter;
}

// The rows of the overview and the grid: the headings, then the rows in
// directory or price order.
void UebersichtZeilenRechnen(const Rechnung& r, Uebersichtsergebnis& ergebnis) {
    const bool proMinute = r.optionen.proMinute;
    ergebnis.gueltig = r.optionen.profilname;
    const int n = r.tarife.anzahl();
    if (proMinute) {
        ergebnis.feste.push_back(
            {"Anbieter", Einheitentext({.inHundertsteln = r.Pfennig()}, r.optionen.anzeige) + "/Min", ""});
        ergebnis.spaltenform = Spaltenform{{5.2, 1.9, 1.9}, kLinksRechtsRechts};
    } else {
        ergebnis.feste.push_back({"Anbieter", Einheitentext({}, r.optionen.anzeige) + " ", "noch"});
        ergebnis.spaltenform = Spaltenform{{5.4, 2, 1.6}, kLinksRechtsRechts};
    }

    thread_local Reihung reihung;
    reihung.Beginnen(static_cast<std::size_t>(n));
    std::size_t zeilen = 0;
    for (int i = 0; i < n; ++i) {
        if (!r.optionen.filter.Zeigt(r.tarife, i)) {
            continue;
        }
        if (zeilen == ergebnis.zeilen.size()) {
            ergebnis.zeilen.emplace_back();
        }
        const Zeilenwert w = ZeileRechnen(r, i, ergebnis.zeilen[zeilen++]);
        reihung.Hinzufuegen(w, r.Von(i).Name);
    }
    ergebnis.zeilen.resize(zeilen);

    reihung.Ordnen(ergebnis.reihenfolge);
    if (ergebnis.reihenfolge.empty()) {
        return;
    }
    // Without a tariff of the best row the grid shows its headings only
    // (PreisanzeigeBilden), so the rows wait for the best one's table.
    const int erste = ergebnis.reihenfolge.front();
    const auto& beste = ergebnis.zeilen[static_cast<std::size_t>(erste)];
    ergebnis.markierteZeile = erste + 1;
    ergebnis.angezeigterBetrag = beste.wert;
    ergebnis.resttext.assign(beste.resttext);
    const int gewaehlt = Namensgleicher(r, beste.anbieter);
    ergebnis.besterAnbieter = gewaehlt;
    GueltigkeitstextSetzen(ergebnis, TarifGueltig(r.kontext, r.gespraech.datum, gewaehlt));
    if (ergebnis.gueltigkeitstext.empty()) {
        return;
    }
    ergebnis.zeilenImRaster = true;
    ergebnis.rasterSortiert = r.optionen.sortiert;
    if (r.optionen.sortiert) {
        ergebnis.markierteZeile = 1;
    }
}

void PreisanzeigeBilden(const Rechnung& r, Uebersichtsergebnis& ergebnis) {
    // The provider the label names: the one selected afterwards.
    const int gewaehlt =
        ergebnis.uebersicht && ergebnis.besterAnbieter >= 0 ? ergebnis.besterAnbieter : r.optionen.anbieter;
    ergebnis.anbieter = gewaehlt;
    if (r.Gueltig(gewaehlt)) {
        ergebnis.kennzahl.assign(r.Von(gewaehlt).AktuellerTarif.Kennzahl);
    } else {
        ergebnis.kennzahl.clear();
    }
    const std::string& kennzahl = ergebnis.kennzahl;
    // The texts are written into the result's buffers.
    std::string& titel = ergebnis.ergebnistext;
    if (ergebnis.gueltigkeitstext.empty()) {
        ergebnis.markierteZeile = 1;
        ergebnis.anzeigeBetragAusrichtung = Ausrichtung::Zentriert;
        ergebnis.anzeigeBetrag.assign("Kein Tarif");
        titel.assign(kennzahl).append(": Kein Tarif");
    } else if (r.optionen.proMinute) {
        ergebnis.anzeigeBetragAusrichtung = Ausrichtung::Zentriert;
        ergebnis.anzeigeBetrag
            .assign(r.Geld(ergebnis.angezeigterBetrag, {.inHundertsteln = r.Pfennig(), .mitEinheit = true}))
            .append(ergebnis.resttext == "Anruf" ? "/Anruf" : "/Min");
        titel.assign(kennzahl).append(": ").append(ergebnis.anzeigeBetrag);
    } else {
        ergebnis.anzeigeBetragAusrichtung = Ausrichtung::Rechts;
        ergebnis.anzeigeBetrag.assign(r.Geld(ergebnis.angezeigterBetrag, {.mitEinheit = true})).append(" ");
        titel.assign(r.Gueltig(gewaehlt) ? std::string_view(r.Von(gewaehlt).Name) : std::string_view())
            .append(": ")
            .append(r.Geld(ergebnis.angezeigterBetrag, {}));
        if (!ergebnis.resttext.empty()) {
            titel.append("/").append(ergebnis.resttext);
        }
    }
}

Preiskontext KontextVon(const Anbieterverzeichnis& tarife, std::span<const std::uint8_t> tarifeDat,
                        const Gespraechsbeschreibung& gespraech,
                        const Tarifdekodierung* dekodiert = nullptr) {
    Preiskontext kontext{&tarife, tarifeDat, gespraech.zone, {}};
    // Only abroad do the country's groups choose the tables: a call at home
    // copies no function.
    if (gespraech.zone == ZoneAusland) {
        kontext.auslandsTarifgruppe = gespraech.auslandsgruppe;
    }
    kontext.dekodiert = dekodiert;
    if (gespraech.datum.ok()) {
        kontext.tagtypDatum = gespraech.datum;
        kontext.tagtyp = TarifTagtyp(gespraech.datum);
    }
    return kontext;
}

// The calculation on the tariff data, with the tables of the call's day
// from its plan.
Rechnung RechnungVon(Tarifdaten& daten, const Tarifdaten::Rechenstand& stand,
                     const Gespraechsbeschreibung& gespraech, const Uebersichtsoptionen& optionen) {
    Rechnung r{stand.verzeichnis, gespraech, optionen,
               KontextVon(stand.verzeichnis, stand.tarife.bytes(), gespraech, stand.dekodiert)};
    if (gespraech.datum.ok()) {
        r.plan = daten.Plan(stand, gespraech.zone, r.kontext.tagtyp == Werktag);
    }
    return r;
}

} // namespace

bool Anbieterfilter::Zeigt(const Anbieterverzeichnis& tarife, int anbieter) const {
    if (anbieter < 0 || anbieter >= tarife.anzahl()) {
        return false;
    }
    const Anbieter& a = tarife.anbieter[static_cast<std::size_t>(anbieter)];
    if (ohne0190 && a.Anbietertext.starts_with("0190")) {
        return false;
    }
    const auto stelle = static_cast<std::size_t>(anbieter);
    const bool gewaehlt = stelle < ausgewaehlt.size() && ausgewaehlt[stelle];
    return (a.Anbieterklasse == 0 && ohneAnmeldungImmer) || gewaehlt;
}

Anbieterfilter AuswahlFilter(const Anbieterverzeichnis& verzeichnis, bool ohneAnmeldungImmer, bool ohne0190) {
    Anbieterfilter filter;
    filter.ohneAnmeldungImmer = ohneAnmeldungImmer;
    filter.ohne0190 = ohne0190;
    filter.ausgewaehlt.reserve(verzeichnis.anbieter.size());
    for (const Anbieter& a : verzeichnis.anbieter) {
        filter.ausgewaehlt.push_back(a.Auswahlplatz >= 0);
    }
    return filter;
}

namespace {

// An earlier result as a fresh one, its rows and strings kept for their
// buffers (the overview overwrites its rows one by one).
void Zuruecksetzen(Uebersichtsergebnis& e) {
    e.reihenfolge.clear();
    e.besterAnbieter = -1;
    e.anbieter = -1;
    e.kennzahl.clear();
    e.angezeigterBetrag = 0;
    e.resttext.clear();
    e.gueltigkeitstext.clear();
    e.feste.clear();
    e.zeilenImRaster = false;
    e.rasterSortiert = false;
    e.markierteZeile = 1;
    e.spaltenform.reset();
    e.anzeigeBetrag.clear();
    e.anzeigeBetragAusrichtung = Ausrichtung::Rechts;
    e.ergebnistext.clear();
    e.gueltig.reset();
}

void UebersichtRechnenMit(const Rechnung& r, Uebersichtsergebnis& ergebnis) {
    const Gespraechsbeschreibung& gespraech = r.gespraech;
    const Uebersichtsoptionen& optionen = r.optionen;
    Zuruecksetzen(ergebnis);
    if (!optionen.uebersicht || optionen.nurBetrag) {
        ergebnis.zeilen.clear();
    }
    ergebnis.proMinute = optionen.proMinute;
    ergebnis.uebersicht = optionen.uebersicht;
    if (optionen.nurBetrag && optionen.uebersicht) {
        if (const auto bester = BestenSuchen(r)) {
            const int gewaehlt = Namensgleicher(r, bester->first);
            ergebnis.besterAnbieter = gewaehlt;
            ergebnis.anbieter = gewaehlt;
            ergebnis.angezeigterBetrag = bester->second;
            GueltigkeitstextSetzen(ergebnis, TarifGueltig(r.kontext, gespraech.datum, gewaehlt));
        }
        return;
    }
    if (optionen.uebersicht) {
        UebersichtZeilenRechnen(r, ergebnis);
        PreisanzeigeBilden(r, ergebnis);
        return;
    }
    thread_local std::vector<Zeile> zellen;
    zellen.assign(static_cast<std::size_t>(optionen.nurBetrag ? 1 : r.tarife.anzahl() + 1), Zeile{});
    DetailBerechnen(r, zellen, ergebnis);
    if (optionen.nurBetrag) {
        ergebnis.anbieter = optionen.anbieter;
        return;
    }
    PreisanzeigeBilden(r, ergebnis);
    if (!ergebnis.mitTarif()) {
        // Without a tariff the grid keeps its headings only.
        for (std::size_t z = 1; z < zellen.size(); ++z) {
            zellen[z] = {};
        }
    }

    // The grid shows the rows up to the first one that is empty in all
    // three columns.
    for (auto& zeile : zellen) {
        if (zeile[0].empty() && zeile[1].empty() && zeile[2].empty()) {
            break;
        }
        ergebnis.feste.push_back(std::move(zeile));
    }
}

} // namespace

Uebersichtsergebnis UebersichtRechnen(const Anbieterverzeichnis& tarife,
                                      std::span<const std::uint8_t> tarifeDat,
                                      const Gespraechsbeschreibung& gespraech,
                                      const Uebersichtsoptionen& optionen) {
    Uebersichtsergebnis ergebnis;
    UebersichtRechnenMit({tarife, gespraech, optionen, KontextVon(tarife, tarifeDat, gespraech)}, ergebnis);
    return ergebnis;
}

Preisvergleich PreiseRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                             const Uebersichtsoptionen& optionen) {
    Preisvergleich vergleich;
    PreiseRechnen(daten, gespraech, optionen, vergleich);
    return vergleich;
}

void PreiseRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                   const Uebersichtsoptionen& optionen, Preisvergleich& vergleich) {
    const auto stand = daten.Stand(gespraech.datum, gespraech.eigeneVorwahl);
    const Anbieterverzeichnis& tarife = stand.verzeichnis;
    // Always the call's price: the options are copied only to say so.
    std::optional<Uebersichtsoptionen> proGespraech;
    if (optionen.proMinute) {
        proGespraech = optionen;
        proGespraech->proMinute = false;
    }
    const Rechnung r = RechnungVon(daten, stand, gespraech, proGespraech ? *proGespraech : optionen);
    vergleich.anbieter.assign(static_cast<std::size_t>(tarife.anzahl()), std::nullopt);
    vergleich.guenstigster.reset();
    thread_local std::vector<Kandidat> kandidaten;
    kandidaten.clear();
    for (int i = 0; i < tarife.anzahl(); ++i) {
        const Zeilenwert w = ZeilenwertRechnen(r, i, nullptr);
        if (w.mitTarif) {
            vergleich.anbieter[static_cast<std::size_t>(i)] = w.wert;
        }
        if (optionen.filter.Zeigt(tarife, i)) {
            kandidaten.push_back({i, w});
        }
    }
    if (const auto bester = BesterKandidat(r, kandidaten)) {
        if (TarifGueltig(r.kontext, gespraech.datum, Namensgleicher(r, bester->first)) != nullptr) {
            vergleich.guenstigster = bester->second;
        }
    }
}

Uebersichtsergebnis UebersichtRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                                      const Uebersichtsoptionen& optionen) {
    Uebersichtsergebnis ergebnis;
    UebersichtRechnen(daten, gespraech, optionen, ergebnis);
    return ergebnis;
}

void UebersichtRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                       const Uebersichtsoptionen& optionen, Uebersichtsergebnis& ergebnis) {
    const auto stand = daten.Stand(gespraech.datum, gespraech.eigeneVorwahl);
    UebersichtRechnenMit(RechnungVon(daten, stand, gespraech, optionen), ergebnis);
}

} // namespace zarn
