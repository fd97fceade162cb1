#pragma once
// The parts one overview calculation shares between its files: what it
// computes from (Rechnung), the value a row is ordered by (Zeilenwert), and
// the detail view. Only the overview's own files include this.

#include "tarif/Geldtext.h"
#include "tarif/Gespraechspreis.h"
#include "uebersicht/Uebersicht.h"

#include <array>
#include <string>
#include <vector>

namespace zarn::uebersichtsteile {

using Zeile = std::array<std::string, 3>;

constexpr std::array<Ausrichtung, 3> kLinksRechtsRechts{Ausrichtung::Links, Ausrichtung::Rechts,
                                                        Ausrichtung::Rechts};

struct Rechnung {
    const Anbieterverzeichnis& tarife;
    const Gespraechsbeschreibung& gespraech;
    const Uebersichtsoptionen& optionen;
    Preiskontext kontext;
    // The tables of the call's day, where the caller has them (Tarifdaten).
    const Tarifplan* plan = nullptr;

    // Net or gross as the options say, whatever the format holds.
    std::string Geld(double betrag, Geldformat format) const {
        format.netto = optionen.netto;
        return Geldtext(betrag, format, optionen.anzeige, gespraech.datum);
    }
    bool Pfennig() const { return optionen.anzeige.Pfennig; }
    bool Gueltig(int i) const { return i >= 0 && i < tarife.anzahl(); }
    const Anbieter& Von(int i) const { return tarife.anbieter[static_cast<std::size_t>(i)]; }
};

// A table's validity text into the result's buffer;
// none (no tariff) leaves it empty.
inline void GueltigkeitstextSetzen(Uebersichtsergebnis& ergebnis, const std::string* text) {
    if (text != nullptr) {
        ergebnis.gueltigkeitstext.assign(*text);
    } else {
        ergebnis.gueltigkeitstext.clear();
    }
}

// What the order of the rows needs of one provider's price: the value, the
// group and the fine order of its sort key.
struct Zeilenwert {
    bool mitTarif = false;
    double wert = 0;
    char gruppe = '1';
    long long fein = 0;
};

// One provider's price for the row; the rest text and the rate form only
// when the row is to be shown.
Zeilenwert ZeilenwertRechnen(const Rechnung& r, int i, Uebersichtszeile* zeile);

// The detail view of one provider: its tariff table (per minute) or the
// breakdown of the call's price (per call).
void DetailBerechnen(const Rechnung& r, std::vector<Zeile>& zellen, Uebersichtsergebnis& ergebnis);

} // namespace zarn::uebersichtsteile
