/*
 * Turns the evaluation's sums into display texts. Zeilenfolge ranks the rows by a sort text built
 * from their keys, and Vergleichszelle formats each row's comparison cell through Geldzelle.
 * GesamtBilden writes the total line and the total cells into the result. All amounts go through
 * Geldtext with the order's display settings and a currency date.
 */
#include "auswertung/Auswertungstexte.h"

#include "basis/Schreibweise.h"
#include "basis/Zahltext.h"
#include "protokolle/Anrufliste.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zarn {

std::string Geldzelle(double betrag, bool netto, const Anzeigeeinstellungen& geld, Datum datum) {
    return Geldtext(betrag, {.netto = netto}, geld, datum);
}

std::string Vergleichszelle(const Auswertungszeile& zeile, bool netto, const Anzeigeeinstellungen& geld,
                            std::optional<Datum> datum) {
    // A row where no call got a price but some got a marker shows only the marker; a row with
    // neither count falls through and shows its sum of 0.
    if (zeile.bepreist == 0 && zeile.markiert > 0) {
        return std::string(Markentext(zeile.marke));
    }
    double wert = zeile.vergleichssumme;
    // The comparison sum is kept in the display currency, while Geldzelle takes euro, so a DM sum
    // is turned back into euro here.
    if (!geld.EUR) {
        wert /= kDmProEuro;
    }
    std::string text =
        datum ? Geldzelle(wert, netto, geld, *datum) : Geldtext(wert, {.netto = netto}, geld, datum);
    if (zeile.markiert > 0) {
        text += " + " + std::string(Markentext(zeile.marke));
    }
    return text;
}

std::vector<std::size_t> Zeilenfolge(const std::deque<Auswertungszeile>& zeilen,
                                     const Auswertungsauftrag& auftrag, Datum waehrungsdatum) {
    const std::string einheit = Einheitentext({}, auftrag.geld);
    std::vector<std::string> sortiertext(zeilen.size());
    for (std::size_t r = 0; r < zeilen.size(); ++r) {
        const auto& zeile = zeilen[r];
        if (auftrag.sortTyp == kSortBetrag) {
            // Subtracting from 999999 makes a larger sum give a smaller text: sums 20 and 5 become
            // 999979 and 999994, so the 20 row sorts first. The zero padding and the last 15
            // characters give every amount text one width, so they compare digit by digit, and the
            // key appended after it decides between equal sums.
            const std::string betrag = "0000000000" +
                                       Geldzelle(999999 - zeile.summe, false, auftrag.geld, waehrungsdatum) +
                                       " " + einheit;
            sortiertext[r] = betrag.substr(betrag.size() > 15 ? betrag.size() - 15 : 0) + zeile.schluessel;
        } else {
            sortiertext[r] = zeile.schluessel;
        }
    }
    // Letter case ignored, and names with umlauts among their base letters
    // ("Ölmann" with the O's), as a German reader looks them up.
    for (std::string& text : sortiertext) {
        NamensschluesselBilden(text);
    }
    std::vector<std::size_t> folge(zeilen.size());
    std::iota(folge.begin(), folge.end(), 0);
    // Stable, so rows with equal sort texts keep the order they were built in.
    std::stable_sort(folge.begin(), folge.end(),
                     [&](std::size_t a, std::size_t b) { return sortiertext[a] < sortiertext[b]; });
    return folge;
}

void GesamtBilden(Auswertungsergebnis& ergebnis, const Auswertungsauftrag& auftrag, Datum waehrungsdatum) {
    const std::string protokolliert =
        Geldtext(ergebnis.summe, {.netto = auftrag.netto, .mitEinheit = true}, auftrag.geld, waehrungsdatum);
    ergebnis.gesamt = "Gesamt  " + protokolliert;
    ergebnis.gesamtzellen = {
        "Gesamt", Geldtext(ergebnis.summe, {.netto = auftrag.netto}, auftrag.geld, waehrungsdatum), ""};
    if (ergebnis.mitVergleich) {
        ergebnis.gesamtzellen[2] =
            ergebnis.vergleichUnvollstaendig
                ? std::string(kVergleichNichtMoeglich.substr(3))
                : Geldtext(ergebnis.vergleichssumme, {.netto = auftrag.netto}, auftrag.geld, waehrungsdatum);
        if (ergebnis.vergleichUnvollstaendig) {
            ergebnis.gesamt += kVergleichNichtMoeglich;
        } else {
            const std::string verglichen =
                Geldtext(ergebnis.vergleichssumme, {.netto = auftrag.netto, .mitEinheit = true}, auftrag.geld,
                         waehrungsdatum);
            const std::string name = auftrag.vergleichstext == kGuenstigsterAnbieter ? "günstigster Anbieter"
                                                                                     : auftrag.vergleichstext;
            ergebnis.gesamt += " / " + name + "  " + verglichen;
            // Percent of the texts as shown, so the figure matches them.
            const double basis = ZahlAmAnfang(protokolliert).value_or(0);
            // A zero base would divide by zero, so no percentage is written then.
            if (ergebnis.summe > 0 && basis != 0) {
                const double anteil = (ZahlAmAnfang(verglichen).value_or(0) - basis) * 100 / basis;
                // The tiny addition keeps a share that lands just below a whole number from
                // flooring one lower; floor takes negative shares downwards, -12.5 to -13.
                // Example: logged 10.00 and compared 12.50 give (12.5 - 10) * 100 / 10 = 25,
                // written "(+25%)".
                const auto prozent = static_cast<long long>(std::floor(anteil + 1e-9));
                ergebnis.gesamt += " (" + std::string(ergebnis.vergleichssumme > ergebnis.summe ? "+" : "") +
                                   std::to_string(prozent) + "%)";
            }
        }
    }
    if (ergebnis.minutenGerundet) {
        ergebnis.gesamt += "  (" + std::string(kMinutenGerundetHinweis) + ")";
    }
}

} // namespace zarn
