#pragma once
// What one overview calculation gives its users: the priced rows, their
// order, the best provider, the grid as drawn and the price label's texts.

#include "uebersicht/Ausrichtung.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

enum class Aufrufart : int {
    Hauptfenster = 0,
    GrafikTag = 1,
    GrafikDauer = 2,
    Tabelle = 3,
};

// One overview row as priced, before sorting.
struct Uebersichtszeile {
    int anbieter = -1;
    std::array<std::string, 3> spalten;
    // Its sort key, made only when the options ask for it (mitSchluessel).
    std::string schluessel;
    bool mitTarif = false;
    double wert = 0; // euro gross: call price, rate or fee
    std::string resttext;
    // For the graphs: rate form values of the row.
    int takt1 = 0;
    int takt2 = 0;
    // Per minute: billed by the second from the first second, without a
    // connection fee (the billing text "1s"); the tables look for it.
    bool sekundentakt = false;
};

// Width shares and alignment of the grid's three columns.
struct Spaltenform {
    std::array<double, 3> faktor{5.4, 2, 1.6};
    std::array<Ausrichtung, 3> ausrichtung{Ausrichtung::Links, Ausrichtung::Rechts, Ausrichtung::Rechts};
};

struct Uebersichtsergebnis {
    bool proMinute = false;
    bool uebersicht = true;
    std::vector<Uebersichtszeile> zeilen; // overview rows in directory order
    std::vector<int> reihenfolge;         // indexes into zeilen, by ascending key
    // The provider selected afterwards: the best of the overview, the
    // provider of the detail view; -1 when the overview listed none.
    int besterAnbieter = -1;
    // The provider the price label names and its dial prefix: the one
    // selected afterwards (in the overview without rows the one given).
    int anbieter = -1;
    std::string kennzahl;
    double angezeigterBetrag = 0; // euro gross
    std::string resttext;
    std::string gueltigkeitstext; // "" = no tariff (label "Kein Tarif")

    // The grid as drawn (Liste()): row 0 the headings, then the rows as
    // shown, up to the first row empty in all columns. The overview's rows
    // are not held twice: `feste` holds its headings only, and the rows of
    // `zeilen` follow them when `zeilenImRaster`, in `reihenfolge` when
    // `rasterSortiert`. The detail view's grid is held whole in `feste`.
    std::vector<std::array<std::string, 3>> feste;
    bool zeilenImRaster = false;
    bool rasterSortiert = false;
    std::vector<std::array<std::string, 3>> Liste() const {
        std::vector<std::array<std::string, 3>> liste;
        liste.reserve(feste.size() + (zeilenImRaster ? zeilen.size() : 0));
        liste = feste;
        if (zeilenImRaster) {
            if (rasterSortiert) {
                for (const int z : reihenfolge) {
                    liste.push_back(zeilen[static_cast<std::size_t>(z)].spalten);
                }
            } else {
                for (const auto& zeile : zeilen) {
                    liste.push_back(zeile.spalten);
                }
            }
        }
        return liste;
    }
    // The marked row; the column form (none when the detail view had no
    // valid provider: the grid keeps its form).
    int markierteZeile = 1;
    std::optional<Spaltenform> spaltenform;

    // The price label and its texts.
    std::string anzeigeBetrag;
    Ausrichtung anzeigeBetragAusrichtung = Ausrichtung::Rechts;
    std::string ergebnistext; // the window title while minimised: "Name: 0.12/10s"
    // The text under the provider choice: the profile in the overview,
    // "Name: Tarif" in the detail view (none: unchanged).
    std::optional<std::string> gueltig;

    bool mitTarif() const { return !gueltigkeitstext.empty(); }
    // The price of the result: the label's amount, 0 without a tariff.
    double Betrag() const { return mitTarif() ? angezeigterBetrag : 0.0; }
};

} // namespace zarn
