/*
 * Fills the detail view of the one provider named in `optionen.anbieter`. DetailBerechnen checks
 * the index, names the provider and tariff under the provider choice, then branches. Per minute,
 * the headings go into `zellen[0]`, the valid rate table of the call's date into the rows from 1
 * on, and the rate of the start time into the price label. Per call, the price is broken into a
 * connection row and one row per piece, or only the amount is set when `nurBetrag` asks for no
 * rows. `zellen` is a reused buffer: rows are overwritten in place and appended only when it is
 * too short.
 */
#include "tarif/Gespraechspreis.h"
#include "uebersicht/Uebersichtsrechnung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace zarn::uebersichtsteile {

namespace {

// The table's slots as rows from `zellen[1]` on ("08-18", rate, fee and
// intervals), the row of the start time marked; gives the row after them.
int TabellenzeilenSetzen(const Rechnung& r, const Preistabelle& tabelle, std::vector<Zeile>& zellen,
                         Uebersichtsergebnis& ergebnis) {
    // The start folded into one day, negatives taken as 0: 90000 s becomes 3600 s, 01:00.
    const double s = std::fmod(std::max(r.gespraech.start, 0.0), 86400.0);
    int beginn = 0;
    int zeile = 1;
    // Row 1 stays marked when no slot ends after the start.
    ergebnis.markierteZeile = 1;
    bool markiert = false;
    for (int k = 0; k < tabelle.geschrieben; ++k) {
        const Zeitfenster& fenster = tabelle.fenster[static_cast<std::size_t>(k)];
        char zeit[32];
        // Each slot runs from the previous slot's end hour, so slots ending at 8 and 18 read
        // "00-08" and "08-18".
        std::snprintf(zeit, sizeof zeit, "%02d-%02d", beginn, static_cast<int>(fenster.EndeStunde));
        std::string takt;
        if (fenster.Verbindungspreis > 0) {
            takt = r.Geld(fenster.Verbindungspreis, {.inHundertsteln = r.Pfennig()}) + ", ";
        }
        takt += "Takt: " + Taktstext(fenster.Takt1, fenster.Takt2);
        Zeile z{zeit, r.Geld(fenster.Minutenpreis, {.inHundertsteln = r.Pfennig()}) + " ", takt};
        if (zeile < static_cast<int>(zellen.size())) {
            zellen[static_cast<std::size_t>(zeile)] = std::move(z);
        } else {
            zellen.push_back(std::move(z));
        }
        // The first slot ending after the start is marked. At 10:00 (36000 s) with slots ending at
        // 8 and 18 hours, 36000 < 28800 fails and 36000 < 64800 holds, so row 2 is marked.
        if (!markiert && s < fenster.EndeStunde * 3600.0) {
            ergebnis.markierteZeile = zeile;
            markiert = true;
        }
        ++zeile;
        beginn = fenster.EndeStunde;
    }
    // The first row after the slots: where a note row may follow.
    return zeile;
}

// Per minute: the provider's rate table of the day and the rate of the
// start time.
void DetailProMinute(const Rechnung& r, int i, std::vector<Zeile>& zellen, Uebersichtsergebnis& ergebnis) {
    const Anbieter& anbieter = r.Von(i);
    ergebnis.spaltenform =
        Spaltenform{{2, 2, 5}, {Ausrichtung::Links, Ausrichtung::Rechts, Ausrichtung::Links}};
    // The headings stand even without a tariff: the table then shows
    // its header only.
    zellen[0] = {"Zeit", Einheitentext({.inHundertsteln = r.Pfennig()}, r.optionen.anzeige) + "/Min",
                 anbieter.AktuellerTarif.Tarifname};
    std::optional<Preistabelle> puffer;
    const Preistabelle* tabelle =
        PreistabelleGueltig(r.kontext, r.gespraech.datum, anbieter.AktuellerTarif, puffer);
    // The validity text is set only with a table; left empty, the label says "Kein Tarif".
    GueltigkeitstextSetzen(ergebnis,
                           tabelle != nullptr ? &anbieter.AktuellerTarif.Gueltigkeitstext : nullptr);
    if (tabelle == nullptr) {
        return;
    }
    const int zeile = TabellenzeilenSetzen(r, *tabelle, zellen, ergebnis);
    // Shown (the grid stops only at a row empty in all columns): the
    // user should see why a call does not change rates at a boundary.
    if (!TarifWechselErlaubt(anbieter.Name)) {
        // The note row follows the last slot row, so the buffer may have to grow by one.
        if (zeile >= static_cast<int>(zellen.size())) {
            zellen.resize(static_cast<std::size_t>(zeile) + 1);
        }
        zellen[static_cast<std::size_t>(zeile)] = {"", "--->", "kein Tarifwechsel"};
    }
    // Without a minute rate the label shows the connection fee with "Anruf"; otherwise it shows
    // the rate with its second interval (Takt2) as rest text.
    const auto minute = MinutenkostenRechnen(r.kontext, r.gespraech.datum, i, r.gespraech.start);
    if (minute.Minutenpreis == 0) {
        ergebnis.angezeigterBetrag = minute.Verbindungspreis;
        ergebnis.resttext = "Anruf";
    } else {
        ergebnis.angezeigterBetrag = minute.Minutenpreis;
        ergebnis.resttext = std::to_string(minute.Takt2);
    }
}

// Per call: the breakdown of the price (connection fee, each piece).
void DetailProGespraech(const Rechnung& r, int i, std::vector<Zeile>& zellen, Uebersichtsergebnis& ergebnis) {
    const Datum datum = r.gespraech.datum;
    const double start = r.gespraech.start;
    ergebnis.spaltenform = Spaltenform{{4, 3, 2}, kLinksRechtsRechts};
    zellen[0] = {"Tarifname", "Preis", "noch"};
    // Only the label's amount: no breakdown rows are made.
    if (r.optionen.nurBetrag) {
        // The amount without the pieces of the breakdown.
        const auto kosten = GespraechskostenRechnen(r.kontext, datum, i, start, r.gespraech.dauer);
        GueltigkeitstextSetzen(ergebnis, kosten.gueltigkeitstext);
        if (!kosten.keinTarif()) {
            ergebnis.angezeigterBetrag = kosten.Preis;
            // A rest text only when the rest is counted in seconds.
            if (kosten.restInSekunden) {
                ergebnis.resttext = Restsekundentext(kosten.Restsekunden);
            }
        }
        return;
    }
    Tagestarif tagestarif;
    const auto preis = Gespraechspreis(r.kontext, tagestarif, datum, i, start, r.gespraech.dauer);
    ergebnis.gueltigkeitstext = preis.Gueltigkeitstext;
    if (preis.keinTarif()) {
        return;
    }
    std::vector<Zeile> zeilen;
    // A connection row only for a nonzero fee.
    if (preis.Verbindungspreis != 0) {
        zeilen.push_back({"Verbindung", r.Geld(preis.Verbindungspreis, {}), ""});
    }
    for (const auto& abschnitt : preis.Abschnitte) {
        zeilen.push_back({abschnitt.Tarifname, r.Geld(abschnitt.Kosten, {}), ""});
    }
    // The remaining seconds, rounded, go into the last piece's third column.
    if (!preis.Abschnitte.empty() && !preis.Resttext.empty()) {
        zeilen.back()[2] = std::to_string(std::lround(preis.Restsekunden)) + "s";
    }
    // The buffer only grows; row 0 keeps the headings.
    if (zellen.size() < zeilen.size() + 1) {
        zellen.resize(zeilen.size() + 1);
    }
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        zellen[z + 1] = zeilen[z];
    }
    // The last breakdown row is marked, since rows start at 1: a connection row and two pieces
    // fill rows 1 to 3, and row 3 is marked.
    ergebnis.markierteZeile = static_cast<int>(zeilen.size());
    ergebnis.angezeigterBetrag = preis.Preis;
    ergebnis.resttext = preis.Resttext;
}

} // namespace

// An invalid provider leaves the result untouched, so `spaltenform` stays unset and the grid keeps
// its form.
void DetailBerechnen(const Rechnung& r, std::vector<Zeile>& zellen, Uebersichtsergebnis& ergebnis) {
    const int i = r.optionen.anbieter;
    if (!r.Gueltig(i)) {
        return;
    }
    const Anbieter& anbieter = r.Von(i);
    ergebnis.gueltig = anbieter.Name + ": " + anbieter.AktuellerTarif.Tarifname;
    ergebnis.besterAnbieter = i;
    if (r.optionen.proMinute) {
        DetailProMinute(r, i, zellen, ergebnis);
    } else {
        DetailProGespraech(r, i, zellen, ergebnis);
    }
}

} // namespace zarn::uebersichtsteile
