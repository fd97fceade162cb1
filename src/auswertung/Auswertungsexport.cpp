/*
 * Flattens an evaluation result into a Liste and writes it as CSV. The columns are the checked key
 * fields, the amount, the comparison if there is one, and a note, followed by one totals row.
 * AuswertungAlsListe does the work; AuswertungAlsCsv and AuswertungExportieren only chain it to
 * CsvText and DateiErsetzen.
 */
#include "auswertung/Auswertungsexport.h"

#include "protokolle/Anrufliste.h"
#include "protokolle/Logleser.h"

namespace zarn {
namespace {

// A grid cell as an amount with the decimals it shows; a cell that holds
// no plain number stays text.
Listenwert Betragszelle(std::string_view text) {
    // A number is tried first. Only text has its trailing blanks trimmed, and a cell of blanks
    // alone becomes an empty value.
    if (const auto zahl = DezimalzahlAusText(text)) {
        return *zahl;
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::monostate{};
    }
    return std::string(text);
}

// The "; " separator goes in only when both notes are non-empty, so an empty note adds nothing.
std::string Hinweise(std::string a, std::string_view b) {
    if (!a.empty() && !b.empty()) {
        a += "; ";
    }
    return a.append(b);
}

} // namespace

Liste AuswertungAlsListe(const Auswertungsergebnis& e) {
    Liste liste;
    std::vector<std::size_t> felder;
    // felder records the indices of the checked fields in index order; the data rows and the
    // totals row both use that order.
    for (std::size_t i = 0; i < e.anzeige.size(); ++i) {
        if (e.anzeige[i]) {
            felder.push_back(i);
            std::string name(kAnzeigebeschriftungen[i]);
            // Every '&' is removed from the label before it becomes a column heading.
            std::erase(name, '&');
            liste.spalten.push_back(std::move(name));
        }
    }
    // kopf[1] is the amount heading (the currency text), and kopf[2] is the comparison heading.
    liste.spalten.push_back(e.kopf[1]);
    if (e.mitVergleich) {
        liste.spalten.push_back(e.kopf[2]);
    }
    liste.spalten.emplace_back("Hinweis");

    for (const Auswertungszeile& z : e.zeilen) {
        auto& zeile = liste.zeilen.emplace_back();
        for (const std::size_t i : felder) {
            zeile.emplace_back(z.felder[i]);
        }
        zeile.push_back(Betragszelle(z.zellen[1]));
        std::string hinweis;
        if (e.mitVergleich) {
            // The cell reads "sum", "marker" or "sum + marker".
            const bool nurMarke = z.bepreist == 0 && z.markiert > 0;
            const std::string_view zelle = z.zellen[2];
            zeile.push_back(nurMarke ? Listenwert{} : Betragszelle(zelle.substr(0, zelle.find(" + "))));
            if (z.markiert > 0) {
                hinweis = Markentext(z.marke);
            }
        }
        zeile.emplace_back(std::move(hinweis));
    }

    auto& gesamt = liste.zeilen.emplace_back();
    for (std::size_t i = 0; i < felder.size(); ++i) {
        // The totals label goes into the first checked field column; the other field columns stay
        // empty.
        gesamt.emplace_back(i == 0 ? e.gesamtzellen[0] : std::string());
    }
    gesamt.push_back(Betragszelle(e.gesamtzellen[1]));
    std::string hinweis;
    if (e.mitVergleich) {
        // An incomplete comparison gives no total amount; its text moves to the note instead.
        if (e.vergleichUnvollstaendig) {
            gesamt.emplace_back();
            hinweis = e.gesamtzellen[2];
        } else {
            gesamt.push_back(Betragszelle(e.gesamtzellen[2]));
        }
    }
    // The rounding note is appended after any comparison text.
    if (e.minutenGerundet) {
        hinweis = Hinweise(std::move(hinweis), kMinutenGerundetHinweis);
    }
    gesamt.emplace_back(std::move(hinweis));
    return liste;
}

std::string AuswertungAlsCsv(const Auswertungsergebnis& ergebnis) {
    return CsvText(AuswertungAlsListe(ergebnis));
}

bool AuswertungExportieren(const Auswertungsergebnis& ergebnis, const std::filesystem::path& pfad) {
    return DateiErsetzen(pfad, AuswertungAlsCsv(ergebnis));
}

} // namespace zarn
