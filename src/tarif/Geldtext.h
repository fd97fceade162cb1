#pragma once
// Every amount inside Zarn is euro including VAT. This turns an amount into
// the text the user sees: euro or Deutsche Mark, gross or net, units or
// hundredths, two decimals, optionally followed by the unit word.

#include "tarif/Kalender.h"

#include <optional>
#include <string>

namespace zarn {

inline constexpr double kDmProEuro = 1.95583;

// The three display switches of the menu "Übersicht" (settings EUR,
// EuroSymbol and Pfennig).
struct Anzeigeeinstellungen {
    bool EUR = true;         // amounts in euro, otherwise DM
    bool EuroSymbol = false; // the euro unit written "€", otherwise "EUR"
    bool Pfennig = false;    // per-minute prices in hundredths
};

// How an amount is written. A field not named keeps the common form: whole
// units, gross, no unit word, euro as the display says, e.g.
// Geldtext(betrag, {.netto = netto, .mitEinheit = true}, anzeige, datum).
struct Geldformat {
    bool inHundertsteln = false; // cents or pfennigs instead of euro or DM
    bool netto = false;          // without the VAT of the call's date
    bool mitEinheit = false;     // followed by a blank and the unit word
    bool euroErlaubt = true;     // false: DM whatever the display says (old log amounts)
};

// 1.16, or 1.15 for call dates before 1 April 1998.
double Mehrwertsteuerfaktor(Datum gespraechsdatum);

// Display text of an amount. gespraechsdatum is the date of the main
// window's date field; it only matters for net amounts, and a net amount
// without a valid date is given back unchanged as plain number text.
std::string Geldtext(double betrag, const Geldformat& format, const Anzeigeeinstellungen& anzeige,
                     std::optional<Datum> gespraechsdatum);

// "ct", "€"/"EUR", "Pf" or "DM": the unit of the format (only its size and
// whether euro is allowed count).
std::string Einheitentext(const Geldformat& format, const Anzeigeeinstellungen& anzeige);

// Two decimals with "." (0.125 -> 0.13, 2 -> 2.00); Cent2 the same for the
// amount times 100.
std::string Betrag2(double x);
std::string Cent2(double x);

} // namespace zarn
