/*
 * Turns an overview result into a generic Liste of ten named columns and renders it as JSON or
 * CSV. UebersichtAlsListe walks the result's rows in price order and joins each with the
 * provider's directory entry. It also joins, by provider index, the matching row of the per-minute
 * pricing that holds the billing intervals.
 */
#include "programm/Uebersichtsliste.h"

#include "tarif/Gespraechspreis.h"

namespace zarn {
namespace {

// Strips spaces only, not tabs. An all-blank text returns early because substr with npos as start
// would throw.
std::string OhneRandblanks(std::string text) {
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos) {
        return {};
    }
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

// A text that DezimalzahlAusText reads becomes a number with its decimals, so spreadsheets get
// numbers. Any other text stays text without edge spaces.
Listenwert Gezeigt(const std::string& text) {
    if (const auto zahl = DezimalzahlAusText(text)) {
        return *zahl;
    }
    return OhneRandblanks(text);
}

} // namespace

Liste UebersichtAlsListe(const Uebersichtsergebnis& ergebnis, const Uebersichtsergebnis& taktung,
                         const Anbieterverzeichnis& tarife, int gewaehlt) {
    Liste liste;
    liste.spalten = {"rang",   "anbieter", "kennzahl", "tarif", "euro",
                     "betrag", "einheit",  "takt",     "rest",  "gewaehlt"};
    // The unit of the value column as its heading shows it ("€", "ct/Min").
    const std::string einheit = ergebnis.feste.empty() ? std::string() : OhneRandblanks(ergebnis.feste[0][1]);
    // Provider index to that provider's row in taktung. Rows indexed outside the directory are
    // dropped, and of two rows for one provider the later wins.
    std::vector<const Uebersichtszeile*> takte(static_cast<std::size_t>(std::max(tarife.anzahl(), 0)),
                                               nullptr);
    for (const auto& zeile : taktung.zeilen) {
        if (zeile.anbieter >= 0 && zeile.anbieter < tarife.anzahl()) {
            takte[static_cast<std::size_t>(zeile.anbieter)] = &zeile;
        }
    }
    // Only emitted rows count, so skipped rows leave no gap in the ranks.
    long long rang = 0;
    for (const int index : ergebnis.reihenfolge) {
        const auto& zeile = ergebnis.zeilen[static_cast<std::size_t>(index)];
        if (zeile.anbieter < 0 || zeile.anbieter >= tarife.anzahl()) {
            continue;
        }
        const Anbieter& anbieter = tarife.anbieter[static_cast<std::size_t>(zeile.anbieter)];
        const Uebersichtszeile* takt = takte[static_cast<std::size_t>(zeile.anbieter)];
        // A slot that charges per call only has no intervals.
        const bool mitTakt = zeile.mitTarif && takt != nullptr && takt->mitTarif && takt->takt2 > 0;
        liste.zeilen.push_back({
            ++rang,
            anbieter.Name,
            anbieter.AktuellerTarif.Kennzahl,
            anbieter.AktuellerTarif.Tarifname,
            // Amounts to the cent, rates to four decimals.
            zeile.mitTarif ? Listenwert(Dezimalzahl{zeile.wert, ergebnis.proMinute ? 4 : 2}) : Listenwert(),
            // Without a tariff the window shows "------"; the list leaves the
            // value empty. The value as a number with the decimals shown.
            zeile.mitTarif ? Gezeigt(zeile.spalten[1]) : Listenwert(),
            zeile.mitTarif ? Listenwert(einheit) : Listenwert(),
            mitTakt ? Listenwert(Taktstext(takt->takt1, takt->takt2)) : Listenwert(),
            zeile.spalten[2],
            zeile.anbieter == gewaehlt,
        });
    }
    return liste;
}

std::string UebersichtslisteText(const Liste& liste, const std::vector<Listenfeld>& kopf,
                                 Listenformat format) {
    // Only JSON uses kopf; its rows sit under the key "zeilen". CSV carries the rows alone.
    return format == Listenformat::Json ? JsonText(kopf, {{"zeilen", &liste}}) : CsvText(liste);
}

} // namespace zarn
