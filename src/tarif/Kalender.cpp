/*
 * Works out the calendar facts the tariff loader needs. Easter Sunday comes from an integer rule
 * that uses floored division. From Easter and a list of fixed dates come the named days, and from
 * those and the weekday comes the day type. Easter-based days are matched by day-of-year number
 * and fixed days by month and day, in that order. The file also parses and formats the
 * day.month.year text of the date field and builds the price list heading from it.
 */
#include "tarif/Kalender.h"

#include <array>
#include <cstdio>

namespace zarn {

namespace {

using namespace std::chrono;

// The Easter rule is stated with division rounding down; C++ truncates
// towards zero, which differs for the negative intermediate values that
// far-off years produce.
constexpr long long AbgerundetGeteilt(long long a, long long b) {
    const long long q = a / b;
    // Example: -7 / 2 truncates to -3; the remainder -1 is nonzero and the signs differ, so the
    // result is -4.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr long long Rest(long long a, long long b) {
    // Remainder with the sign of b: Rest(-7, 2) = -7 - 2 * -4 = 1, where % would give -1.
    return a - b * AbgerundetGeteilt(a, b);
}

struct Ostertage {
    int tagVersatz;
    const char* name;
};

// Checked in this order; the first match wins (Himmelfahrt can fall on 1 May).
constexpr std::array<Ostertage, 6> kOsterFeiertage = {{
    {-2, "Karfreitag"},
    {0, "Ostersonntag"},
    {1, "Ostermontag"},
    {39, "Himmelfahrt"},
    {49, "Pfingstsonntag"},
    {50, "Pfingstmontag"},
}};

struct FesterTag {
    unsigned monat;
    unsigned tag;
    const char* name;
};

// Only consulted when no Easter-based day matched; two entries may carry the same name.
constexpr std::array<FesterTag, 7> kFesteTage = {{
    {1, 1, "Neujahr"},
    {5, 1, "Tag der Arbeit"},
    {10, 3, "Tag der Einheit"},
    {12, 24, "Heiligabend"},
    {12, 25, "Weihnachten"},
    {12, 26, "Weihnachten"},
    {12, 31, "Silvester"},
}};

// Indexed by weekday::c_encoding(), which is 0 for Sunday, so the list starts with Sonntag.
constexpr std::array<const char*, 7> kWochentage = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                    "Donnerstag", "Freitag", "Samstag"};

bool IstWochenende(Datum datum) {
    const weekday wt{sys_days{datum}};
    return wt == Saturday || wt == Sunday;
}

std::string_view OhneRandleerzeichen(std::string_view text) {
    const auto leer = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && leer(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && leer(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads a run of 1..maxStellen digits and consumes it; nullopt if there is
// none or it is longer than allowed.
std::optional<std::pair<int, std::size_t>> ZiffernLesen(std::string_view& text, std::size_t maxStellen) {
    std::size_t n = 0;
    int wert = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') {
        // With maxStellen 2, the text "123" reaches n == 2 at its third digit and gives nullopt,
        // and nothing is consumed.
        if (n == maxStellen) {
            return std::nullopt;
        }
        wert = wert * 10 + (text[n] - '0');
        ++n;
    }
    if (n == 0) {
        return std::nullopt;
    }
    text.remove_prefix(n);
    return std::pair{wert, n};
}

} // namespace

int Schaltjahr(int jahr) {
    return (Rest(jahr, 400) == 0 || (Rest(jahr, 4) == 0 && Rest(jahr, 100) != 0)) ? 1 : 0;
}

int TagDesJahres(int tag, int monat, int jahr) {
    // Like a date built from parts: a day or month past its end runs on into
    // the next month or year instead of being refused.
    const year_month ersterMonat = year{jahr} / January + months{monat - 1};
    // Example: TagDesJahres(32, 1, 2003) lands on 1 February and gives 32; day 1 of month 13 of
    // 2003 lands on 1 January 2004 and gives 366.
    const sys_days datum = sys_days{ersterMonat / 1} + days{tag - 1};
    return static_cast<int>((datum - sys_days{year{jahr} / January / 1}).count()) + 1;
}

// Traced for 2003: g = 9, c = 21, x = 3, z = 1, d = 2490, e = 117 mod 30 = 27. Then n = 44 - 27 =
// 17 is raised to 47 and becomes 47 + 7 - 2537 mod 7 = 51, which gives day 110, 20 April.
int Ostertag(int jahr) {
    const long long y = jahr;
    const long long g = Rest(y, 19) + 1;
    const long long c = AbgerundetGeteilt(y, 100) + 1;
    const long long x = AbgerundetGeteilt(3 * c, 4) - 12;
    const long long z = AbgerundetGeteilt(8 * c + 5, 25) - 5;
    const long long d = AbgerundetGeteilt(5 * y, 4) - x - 10;
    long long e = Rest(11 * g + 20 + z - x, 30);
    if ((e == 25 && g > 11) || e == 24) {
        ++e;
    }
    long long n = 44 - e;
    if (n < 21) {
        n += 30;
    }
    n = n + 7 - Rest(d + n, 7);
    // n counts days from 1 March, so 32 is 1 April; adding the 59 days of January and February
    // plus the leap day turns it into a day of the year.
    return static_cast<int>(n + 59 + Schaltjahr(jahr));
}

std::string Feiertagsname(Datum datum) {
    const int jahr = static_cast<int>(datum.year());
    const unsigned monat = static_cast<unsigned>(datum.month());
    const unsigned tag = static_cast<unsigned>(datum.day());
    // Day-of-year numbers let the Easter offsets cross month ends: in 2003, Easter is day 110 and
    // Pfingstmontag day 160, 9 June.
    const int tagDesJahres = TagDesJahres(static_cast<int>(tag), static_cast<int>(monat), jahr);
    const int ostern = Ostertag(jahr);
    for (const auto& feiertag : kOsterFeiertage) {
        if (tagDesJahres == ostern + feiertag.tagVersatz) {
            return feiertag.name;
        }
    }
    for (const auto& feiertag : kFesteTage) {
        if (monat == feiertag.monat && tag == feiertag.tag) {
            return feiertag.name;
        }
    }
    return {};
}

int TarifTagtyp(Datum datum) {
    const std::string name = Feiertagsname(datum);
    // Any other named day is Feiertag even when it falls on a Saturday or Sunday.
    if (name.empty() || name == "Heiligabend" || name == "Silvester") {
        return IstWochenende(datum) ? Wochenende : Werktag;
    }
    return Feiertag;
}

std::string TagtypName(int tagtyp) {
    switch (tagtyp) {
    case Wochenende:
        return "Wochenende";
    case Werktag:
        return "Werktag";
    case Feiertag:
        return "Feiertag";
    default:
        return {};
    }
}

std::optional<Datum> DatumAusText(std::string_view text) {
    text = OhneRandleerzeichen(text);
    const auto tag = ZiffernLesen(text, 2);
    if (!tag || text.empty() || text.front() != '.') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const auto monat = ZiffernLesen(text, 2);
    if (!monat || text.empty() || text.front() != '.') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const auto jahr = ZiffernLesen(text, 4);
    if (!jahr || !text.empty()) {
        return std::nullopt;
    }
    int jahrWert = jahr->first;
    // A year of one or three digits falls to default and is refused; with two digits, 03 becomes
    // 2003 and 45 becomes 1945.
    switch (jahr->second) {
    case 2:
        jahrWert += jahrWert < 30 ? 2000 : 1900;
        break;
    case 4:
        // There is no year zero in the calendar a user writes dates in.
        if (jahrWert == 0) {
            return std::nullopt;
        }
        break;
    default:
        return std::nullopt;
    }
    const Datum datum{year{jahrWert}, month{static_cast<unsigned>(monat->first)},
                      day{static_cast<unsigned>(tag->first)}};
    // Catches day or month 0 and days past the month's end, such as 31.02.2003 or 29.02.2003.
    if (!datum.ok()) {
        return std::nullopt;
    }
    return datum;
}

std::string DatumAlsText(Datum datum) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02u.%02u.%04d", static_cast<unsigned>(datum.day()),
                  static_cast<unsigned>(datum.month()), static_cast<int>(datum.year()));
    return puffer;
}

std::optional<std::string> Tagesbezeichnung(std::string_view datumsfeld) {
    const auto datum = DatumAusText(datumsfeld);
    if (!datum) {
        return std::nullopt;
    }
    std::string name = Feiertagsname(*datum);
    if (name.empty()) {
        name = kWochentage[weekday{sys_days{*datum}}.c_encoding()];
    }
    return name + ", " + std::string(datumsfeld);
}

} // namespace zarn
