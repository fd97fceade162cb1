#pragma once
// Day types and public holidays: any date is a working day, a weekend day or
// a public holiday; the tariff-table loader picks the working-day or the
// weekend/holiday rate table by it. Holidays are the national German ones,
// computed from the Easter date (no table file).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

using Datum = std::chrono::year_month_day;

enum Tagtyp : int { Wochenende = 0, Werktag = 1, Feiertag = 2 };

// Name of a named day ("Karfreitag" ... "Silvester") or "" for any other day.
// Precondition: datum.ok().
std::string Feiertagsname(Datum datum);

// 0 Wochenende, 1 Werktag, 2 Feiertag; Heiligabend and Silvester count by
// their weekday. Precondition: datum.ok().
int TarifTagtyp(Datum datum);

// Display name of a day type: "Wochenende", "Werktag", "Feiertag".
std::string TagtypName(int tagtyp);

// The date as the user types it in the date field: day.month.year with one
// or two digits for day and month and two or four digits for the year
// (two-digit years 00-29 are 20xx, 30-99 are 19xx). nullopt when the text is
// not a valid date.
std::optional<Datum> DatumAusText(std::string_view text);

// dd.mm.yyyy, as dates are shown to the user.
std::string DatumAlsText(Datum datum);

// Heading of the price list: the named day or the weekday name, ", " and the
// date field's text exactly as typed ("Pfingstmontag, 09.06.2003"); nullopt
// when the text is not a valid date.
std::optional<std::string> Tagesbezeichnung(std::string_view datumsfeld);

// Day of the year of Easter Sunday (1 January = 1).
int Ostertag(int jahr);
// 1 for a leap year, else 0.
int Schaltjahr(int jahr);
// Day of the year of the given date (1 January = 1).
int TagDesJahres(int tag, int monat, int jahr);

} // namespace zarn
