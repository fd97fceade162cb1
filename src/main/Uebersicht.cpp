/*
 * Prices a call for the main window and fills its grid, price label, result text and dial button
 * from the outcome. UebersichtBerechnen reads the date, start and length fields and builds one
 * Rechnung that bundles the pricing context. In detail mode DetailBerechnen lists one provider's
 * tariff windows or the parts of its call price. In overview mode every visible provider gets a
 * row and a sort key, and the cheapest becomes the selection. Rows are collected in zellen, copied
 * into f.Liste up to the first empty row, and the result replaces kern.uebersicht last.
 */
#include "main/Uebersicht.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dialing/Waehlstring.h"
#include "main/Zahltext.h"
#include "profiles/Profile.h"
#include "tariff/Gespraechspreis.h"
#include "tariff/Zeittext.h"
#include "zones/Laender.h"

namespace zarn {
namespace {

using Zeile = std::array<std::string, 3>;

// Lowers ASCII letters only; every other byte, including each byte of a UTF-8 sequence, is
// returned unchanged.
char Klein(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx) and cuts before the start byte
// of character anzahl+1, so no sequence is split: "Ärger" with 3 gives "Ärg", four bytes. Empty
// input or anzahl 0 gives "".
std::string ErsteZeichen(const std::string& utf8, int anzahl) {
    std::size_t i = 0;
    int zeichen = 0;
    while (i < utf8.size()) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (zeichen == anzahl) {
                break;
            }
            ++zeichen;
        }
        ++i;
    }
    return utf8.substr(0, i);
}

// Pads with zeros to breite characters: 12345 with 9 gives "000012345". A minus sign counts toward
// the width, and longer numbers are not cut.
std::string Nullen(long long zahl, int breite) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%0*lld", breite, zahl);
    return puffer;
}

// The number as the classic Str writes it: a leading blank for values >= 0.
std::string WertText(double wert) {
    return (wert >= 0 ? " " : "") + ZahlAlsText(wert);
}

// Bundles what every price text and price call needs for one run, so that the detail and overview
// paths format money the same way.
struct Rechnung {
    Kern& kern;
    Datum datum;
    std::span<const std::uint8_t> tarife;
    Preiskontext kontext;
    bool netto;
    Anzeigeeinstellungen anzeige;

    // Forwards to Geldtext with this run's net flag, display settings and date; hundertstel
    // selects the smaller unit and einheit appends the unit text.
    std::string Geld(double betrag, bool hundertstel, bool einheit) const {
        return Geldtext(betrag, hundertstel, netto, einheit, anzeige, datum);
    }
    bool Pfennig() const { return anzeige.Pfennig == "1"; }
};

// The detail view of one provider: its tariff table (per minute) or the
// breakdown of the call's price (per call). Fills the rows and the result.
void DetailBerechnen(Rechnung& r, bool proMinute, double start, double dauer, std::vector<Zeile>& zellen,
                     Uebersichtsergebnis& ergebnis) {
    // An out-of-range selection leaves gueltigkeitstext empty, which the caller turns into "Kein
    // Tarif" with the rows cleared.
    Kern& kern = r.kern;
    auto& f = kern.fenster;
    const int i = f.AnbieterWahl.gewaehlt;
    if (i < 0 || i >= kern.verzeichnis.anzahl()) {
        ergebnis.gueltigkeitstext.clear();
        return;
    }
    const Anbieter& anbieter = kern.verzeichnis.anbieter[static_cast<std::size_t>(i)];
    f.Gueltig = anbieter.Name + ": " + anbieter.AktuellerTarif.Tarifname;
    ergebnis.besterAnbieter = i;
    if (proMinute) {
        f.ListeSpaltenfaktor = {2, 2, 5};
        f.ListeAusrichtung = {Ausrichtung::Links, Ausrichtung::Rechts, Ausrichtung::Links};
        // The headings stand even without a tariff: the table then shows
        // its header only.
        zellen[0] = {"Zeit", Einheitentext(r.Pfennig(), true, r.anzeige) + "/Min", anbieter.AktuellerTarif.Tarifname};
        ergebnis.gueltigkeitstext = TariftabelleLaden(r.kontext, kern.tagestarif, r.datum, i);
        if (ergebnis.gueltigkeitstext.empty()) {
            return;
        }
        // Start is clamped to zero and wrapped into one day, so it can be compared with the window
        // end hours in seconds.
        const double s = std::fmod(std::max(start, 0.0), 86400.0);
        int beginn = 0;
        int zeile = 1;
        // Row 1 stays marked if no window ends after the start.
        f.MarkierteZeile = 1;
        bool markiert = false;
        // Rows read "begin-end" in hours, each window starting where the previous one ended:
        // windows ending at 8 and 18 give "00-08" and "08-18". A start of 9:30 (34200 s) first
        // falls below 18 × 3600 and marks row 2. The loop stops at the window that ends at 24.
        for (const auto& fenster : kern.tagestarif.Fenster) {
            char zeit[32];
            std::snprintf(zeit, sizeof zeit, "%02d-%02d", beginn, static_cast<int>(fenster.EndeStunde));
            std::string takt;
            if (fenster.Verbindungspreis > 0) {
                takt = r.Geld(fenster.Verbindungspreis, r.Pfennig(), false) + ", ";
            }
            takt += "Takt: " + Taktstext(fenster.Takt1, fenster.Takt2);
            if (zeile < static_cast<int>(zellen.size())) {
                zellen[static_cast<std::size_t>(zeile)] = {zeit, r.Geld(fenster.Minutenpreis, r.Pfennig(), false) + " ",
                                                           takt};
            } else {
                // More windows than providers need rows beyond the n+1 prepared.
                zellen.push_back({zeit, r.Geld(fenster.Minutenpreis, r.Pfennig(), false) + " ", takt});
            }
            if (!markiert && s < fenster.EndeStunde * 3600.0) {
                f.MarkierteZeile = zeile;
                markiert = true;
            }
            ++zeile;
            beginn = fenster.EndeStunde;
            if (fenster.EndeStunde == 24) {
                break;
            }
        }
        // Shown (the copy stops only at a row empty in all columns): the
        // user should see why a call does not change rates at a boundary.
        if (!TarifWechselErlaubt(anbieter.Name)) {
            // The note goes into the row right after the last window, and zellen grows by one when
            // that row does not exist yet.
            if (zeile >= static_cast<int>(zellen.size())) {
                zellen.resize(static_cast<std::size_t>(zeile) + 1);
            }
            zellen[static_cast<std::size_t>(zeile)] = {"", "--->", "kein Tarifwechsel"};
        }
        // Minutenpreis is given a copy, so kern.tagestarif stays as TariftabelleLaden loaded it
        // for the table.
        Tagestarif kopie = kern.tagestarif;
        const auto minute = Minutenpreis(r.kontext, kopie, r.datum, i, start);
        // A zero rate means a price per call: the resttext "Anruf" later makes the label read
        // "/Anruf" instead of "/Min".
        if (minute.Minutenpreis == 0) {
            ergebnis.angezeigterBetrag = minute.Verbindungspreis;
            ergebnis.resttext = "Anruf";
        } else {
            ergebnis.angezeigterBetrag = minute.Minutenpreis;
            ergebnis.resttext = std::to_string(minute.Takt2);
        }
        return;
    }
    // Per call: an optional connection row, then one row per tariff section.
    f.ListeSpaltenfaktor = {4, 3, 2};
    f.ListeAusrichtung = {Ausrichtung::Links, Ausrichtung::Rechts, Ausrichtung::Rechts};
    zellen[0] = {"Tarifname", "Preis", "noch"};
    const auto preis = Gespraechspreis(r.kontext, kern.tagestarif, r.datum, i, start, dauer);
    ergebnis.gueltigkeitstext = preis.Gueltigkeitstext;
    if (preis.keinTarif()) {
        return;
    }
    std::vector<Zeile> zeilen;
    if (preis.Verbindungspreis != 0) {
        zeilen.push_back({"Verbindung", r.Geld(preis.Verbindungspreis, false, false), ""});
    }
    for (const auto& abschnitt : preis.Abschnitte) {
        zeilen.push_back({abschnitt.Tarifname, r.Geld(abschnitt.Kosten, false, false), ""});
    }
    if (!preis.Abschnitte.empty() && !preis.Resttext.empty()) {
        // The remaining seconds, rounded, go into the third column of the last section only.
        zeilen.back()[2] = std::to_string(std::lround(preis.Restsekunden)) + "s";
    }
    if (zellen.size() < zeilen.size() + 1) {
        zellen.resize(zeilen.size() + 1);
    }
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        zellen[z + 1] = zeilen[z];
    }
    // Marks the last filled row, which holds the section the call ends in.
    f.MarkierteZeile = static_cast<int>(zeilen.size());
    ergebnis.angezeigterBetrag = preis.Preis;
    ergebnis.resttext = preis.Resttext;
}

} // namespace

// Ten thousand times the amount, rounded and padded to nine digits, leads the key, so amounts
// compare first. Group and fine order only break ties between equal amounts, then come the first
// three characters of the name and the value. For example, 0.0239, group '1', order 0 and
// "Telekom" give "0000002391" + "0000000" + "Tel" + " .0239".
std::string Sortierschluessel(double wert, char gruppe, long long feinordnung, const std::string& anbietername) {
    const auto betrag = static_cast<long long>(std::floor(10000 * wert + 0.5));
    return Nullen(betrag, 9) + gruppe + Nullen(std::max(feinordnung, 0LL), 7) + ErsteZeichen(anbietername, 3) +
           WertText(wert);
}

// Because the comparison ignores case, the key "Z-" of rows without a tariff sorts after every key
// that starts with a digit.
bool SchluesselVor(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Klein(x) < Klein(y); });
}

// The result of the most recent completed run; the next run replaces its contents.
const Uebersichtsergebnis& LetzteUebersicht(const Kern& kern) {
    return kern.uebersicht;
}

void UebersichtBerechnen(Kern& kern, bool proMinute, Aufrufart aufrufart) {
    auto& f = kern.fenster;
    const auto datum = DatumAusText(f.ZarnDatum.text);
    // An invalid date leaves the window and the kept result untouched.
    if (!datum) {
        return;
    }
    // Tariffs are assigned again only when the date differs from the last run's date.
    if (!kern.letztesRechendatum || *kern.letztesRechendatum != *datum) {
        TarifeZuordnenMitAuswahl(kern, *datum, false);
    }
    kern.letztesRechendatum = *datum;
    const double dauer = ZeitTextInSekunden(f.Dauer.text, 60);
    const double start = std::fmod(ZeitTextInSekunden(f.Zeit[0].text, 3600), 86400.0);

    f.AnbieterAutoAktiv = true;
    // The provider choice box can be used only in detail mode, where it picks the provider being
    // explained.
    f.AnbieterWahl.aktiv = f.AnbieterAuto == 0;
    const bool uebersicht = f.AnbieterAuto != 0;

    const auto tagesname = Tagesbezeichnung(f.ZarnDatum.text).value_or("");
    f.Tarif96 = uebersicht ? "Tarife für " + tagesname : tagesname;

    const auto tarifeInhalt = kern.tarifeDat.inhalt();
    // When the tariff file has no content, pricing runs on an empty span.
    const std::span<const std::uint8_t> tarife =
        tarifeInhalt ? std::span<const std::uint8_t>(*tarifeInhalt) : std::span<const std::uint8_t>();
    Rechnung r{kern,
               *datum,
               tarife,
               Preiskontext{&kern.verzeichnis, tarife, f.AktuelleZone,
                            AuslandsTarifgruppeFunktion(kern)},
               f.Netto,
               kern.Anzeige()};

    const int n = kern.verzeichnis.anzahl();
    // Row 0 is the header, and each provider may take one row below it.
    std::vector<Zeile> zellen(static_cast<std::size_t>(n) + 1);
    Uebersichtsergebnis ergebnis;
    ergebnis.proMinute = proMinute;
    ergebnis.uebersicht = uebersicht;

    if (!uebersicht) {
        DetailBerechnen(r, proMinute, start, dauer, zellen, ergebnis);
    } else {
        const auto& profile = kern.einstellungen.profile();
        const int profil = kern.auswahl.gewaehltesProfil;
        f.Gueltig = (profil >= 0 && profil < static_cast<int>(profile.size()))
                        ? profile[static_cast<std::size_t>(profil)].name
                        : std::string();
        if (proMinute) {
            zellen[0] = {"Anbieter", Einheitentext(r.Pfennig(), true, r.anzeige) + "/Min", ""};
            f.ListeSpaltenfaktor = {5.2, 1.9, 1.9};
        } else {
            zellen[0] = {"Anbieter", Einheitentext(false, true, r.anzeige) + " ", "noch"};
            f.ListeSpaltenfaktor = {5.4, 2, 1.6};
        }
        f.ListeAusrichtung = {Ausrichtung::Links, Ausrichtung::Rechts, Ausrichtung::Rechts};

        // One scratch tariff is reused for every provider in the loop.
        Tagestarif tarif;
        for (int i = 0; i < n; ++i) {
            if (!AnbieterSichtbar(kern, i)) {
                continue;
            }
            const Anbieter& anbieter = kern.verzeichnis.anbieter[static_cast<std::size_t>(i)];
            Uebersichtszeile zeile;
            zeile.anbieter = i;
            char gruppe = '1';
            long long fein = 0;
            // The groups mean: '1' plain rate, '2' price per call, '5' rate with a connection fee
            // or a pulse other than one second. For '5' the fine order adds half of one pulse's
            // cost, in 1/10000 euro, to the fee: pulse 60 s at 0.05 per minute gives 250, and a
            // 0.10 fee gives 1250 in all.
            if (proMinute) {
                const auto m = Minutenpreis(r.kontext, tarif, *datum, i, start);
                zeile.mitTarif = !m.keinTarif();
                zeile.takt1 = m.Takt1;
                zeile.takt2 = m.Takt2;
                if (zeile.mitTarif) {
                    if (m.Minutenpreis == 0) {
                        gruppe = '2';
                        zeile.wert = m.Verbindungspreis;
                        zeile.resttext = "Anruf";
                    } else if (m.Verbindungspreis > 0) {
                        gruppe = '5';
                        fein = static_cast<long long>(std::floor(10000.0 * m.Takt2 * m.Minutenpreis / 60 / 2)) +
                               static_cast<long long>(std::floor(10000 * m.Verbindungspreis));
                        zeile.wert = m.Minutenpreis;
                        zeile.resttext = "+" + r.Geld(m.Verbindungspreis, r.Pfennig(), false);
                    } else if (m.Takt2 != 1) {
                        gruppe = '5';
                        fein = static_cast<long long>(std::floor(10000.0 * m.Takt2 * m.Minutenpreis / 60 / 2));
                        zeile.wert = m.Minutenpreis;
                        zeile.resttext = Taktstext(m.Takt1, m.Takt2);
                    } else {
                        zeile.wert = m.Minutenpreis;
                        zeile.resttext = "1s";
                    }
                }
            } else {
                const auto p = Gespraechspreis(r.kontext, tarif, *datum, i, start, dauer);
                zeile.mitTarif = !p.keinTarif();
                if (zeile.mitTarif) {
                    gruppe = p.Resttext.empty() ? '1' : '2';
                    // More remaining seconds give a smaller fine order and so an earlier place
                    // among equal prices: 12.3 s gives 9998769.
                    fein = 9999999 - std::llround(100 * p.Restsekunden);
                    zeile.wert = p.Preis;
                    zeile.resttext = p.Resttext;
                }
            }
            zeile.spalten[0] = anbieter.AktuellerTarif.Kennzahl + " " + anbieter.Name;
            if (zeile.mitTarif) {
                zeile.spalten[1] = r.Geld(zeile.wert, proMinute && r.Pfennig(), false) + " ";
                zeile.spalten[2] = zeile.resttext;
                zeile.schluessel = Sortierschluessel(zeile.wert, gruppe, fein, anbieter.Name);
            } else {
                zeile.spalten[1] = "------ ";
                zeile.schluessel = "Z-" + anbieter.Name;
            }
            // Rows are filled in directory order right after the previous priced row, so hidden
            // providers leave no gaps.
            zellen[ergebnis.zeilen.size() + 1] = zeile.spalten;
            ergebnis.zeilen.push_back(std::move(zeile));
        }

        ergebnis.reihenfolge.resize(ergebnis.zeilen.size());
        for (std::size_t z = 0; z < ergebnis.zeilen.size(); ++z) {
            ergebnis.reihenfolge[z] = static_cast<int>(z);
        }
        // The sort is stable, so keys that are equal apart from letter case keep directory order.
        std::stable_sort(ergebnis.reihenfolge.begin(), ergebnis.reihenfolge.end(), [&](int a, int b) {
            return SchluesselVor(ergebnis.zeilen[static_cast<std::size_t>(a)].schluessel,
                                 ergebnis.zeilen[static_cast<std::size_t>(b)].schluessel);
        });

        if (!ergebnis.reihenfolge.empty()) {
            const int erste = ergebnis.reihenfolge.front();
            const auto& beste = ergebnis.zeilen[static_cast<std::size_t>(erste)];
            // Marks the cheapest row at its unsorted grid position; sorting the grid below resets
            // the mark to 1.
            f.MarkierteZeile = erste + 1;
            ergebnis.angezeigterBetrag = beste.wert;
            ergebnis.resttext = beste.resttext;
            // The provider is found again by the name in the row, as the
            // choice box holds names.
            const std::string& name = kern.verzeichnis.anbieter[static_cast<std::size_t>(beste.anbieter)].Name;
            int gewaehlt = beste.anbieter;
            // With duplicate names, the first provider of that name in the directory is selected.
            for (int i = 0; i < n; ++i) {
                if (kern.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name == name) {
                    gewaehlt = i;
                    break;
                }
            }
            f.AnbieterWahl.Waehlen(gewaehlt);
            ergebnis.besterAnbieter = gewaehlt;
            // Loads kern.tagestarif for the selected provider; an empty validity text means that
            // provider has no tariff.
            ergebnis.gueltigkeitstext = TariftabelleLaden(r.kontext, kern.tagestarif, *datum, gewaehlt);
            // The grid shows the sorted order when the sorting setting is "1" and the call comes
            // from the main window, and always for the table.
            if ((kern.einstellungen[Sortierung] == "1" && aufrufart == Aufrufart::Hauptfenster) ||
                aufrufart == Aufrufart::Tabelle) {
                for (std::size_t j = 0; j < ergebnis.reihenfolge.size(); ++j) {
                    zellen[j + 1] = ergebnis.zeilen[static_cast<std::size_t>(ergebnis.reihenfolge[j])].spalten;
                }
                f.MarkierteZeile = 1;
            }
        }
    }

    // Dial button.
    const int gewaehlt = f.AnbieterWahl.gewaehlt;
    // The dial button stays off while the dial string holds a '?', when there is no tariff, or
    // when the area code is missing.
    f.Wahlhilfe = "W&ähle " + WaehlstringBilden(kern, 1);
    f.WahlhilfeAktiv = f.Wahlhilfe.find('?') == std::string::npos && !ergebnis.gueltigkeitstext.empty() &&
                       !f.VorwahlFehlt;

    const std::string kennzahl =
        (gewaehlt >= 0 && gewaehlt < n) ? kern.verzeichnis.anbieter[static_cast<std::size_t>(gewaehlt)].AktuellerTarif.Kennzahl
                                        : std::string();
    if (ergebnis.gueltigkeitstext.empty()) {
        // Only the header remains in the grid.
        for (std::size_t z = 1; z < zellen.size(); ++z) {
            zellen[z] = {};
        }
        f.MarkierteZeile = 1;
        f.AnzeigeBetragAusrichtung = Ausrichtung::Zentriert;
        f.AnzeigeBetrag = "Kein Tarif";
        f.Ergebnistext = kennzahl + ": " + "Kein Tarif";
    } else if (proMinute) {
        f.AnzeigeBetragAusrichtung = Ausrichtung::Zentriert;
        f.AnzeigeBetrag = r.Geld(ergebnis.angezeigterBetrag, r.Pfennig(), true) +
                          (ergebnis.resttext == "Anruf" ? "/Anruf" : "/Min");
        f.Ergebnistext = kennzahl + ": " + f.AnzeigeBetrag;
    } else {
        f.AnzeigeBetragAusrichtung = Ausrichtung::Rechts;
        // Per call the amount is right-aligned with a trailing blank, and the result text appends
        // the remainder after a slash.
        f.AnzeigeBetrag = r.Geld(ergebnis.angezeigterBetrag, false, true) + " ";
        const std::string name =
            (gewaehlt >= 0 && gewaehlt < n) ? kern.verzeichnis.anbieter[static_cast<std::size_t>(gewaehlt)].Name : "";
        f.Ergebnistext = name + ": " + r.Geld(ergebnis.angezeigterBetrag, false, false) +
                         (ergebnis.resttext.empty() ? "" : "/" + ergebnis.resttext);
    }

    // The grid shows the rows up to the first one that is empty in all
    // three columns.
    f.Liste.clear();
    // The header row is never empty, so the grid always gets at least the headings.
    for (const auto& zeile : zellen) {
        if (zeile[0].empty() && zeile[1].empty() && zeile[2].empty()) {
            break;
        }
        f.Liste.push_back(zeile);
    }
    // Stored last, so the kept result always comes from a finished run.
    kern.uebersicht = std::move(ergebnis);
}

} // namespace zarn
