#pragma once
// What one overview calculation leaves for its users: the priced rows, their
// order, the best provider and the amount of the price label.

#include <array>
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
    std::string schluessel;
    bool mitTarif = false;
    double wert = 0; // euro gross: call price, rate or fee
    std::string resttext;
    // For the graphs: rate form values of the row.
    int takt1 = 0;
    int takt2 = 0;
};

struct Uebersichtsergebnis {
    bool proMinute = false;
    bool uebersicht = true;
    std::vector<Uebersichtszeile> zeilen;  // overview rows in directory order
    std::vector<int> reihenfolge;          // indexes into zeilen, by ascending key
    int besterAnbieter = -1;               // provider selected afterwards
    double angezeigterBetrag = 0;
    std::string resttext;
    std::string gueltigkeitstext; // "" = no tariff (label "Kein Tarif")
};

} // namespace zarn
