/*
 * Tests the calendar functions of tarif/Kalender.h: Easter and day-of-year arithmetic, leap years,
 * public holiday names, the tariff day kind of a date, and reading and writing dates as
 * day.month.year text. Where possible, expected values are computed independently, with <chrono>
 * for the day of the year and the anonymous Gregorian Easter rule. Parsing and formatting are also
 * checked as a round trip over three years. TarifTagtyp lets holidays override the weekday, while
 * Christmas Eve and New Year's Eve follow it.
 */
#include "tarif/Kalender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace zarn {
namespace {

using namespace std::chrono;

// Shorthand for year/month/day; the date is not validated here.
constexpr Datum D(int jahr, unsigned monat, unsigned tag) {
    return year{jahr} / month{monat} / day{tag};
}

// Day of the year straight from <chrono>, independent of TagDesJahres.
int TagImJahr(Datum datum) {
    // Days since 1 January plus one, so 1 February gives 31 + 1 = 32.
    return (sys_days{datum} - sys_days{datum.year() / January / 1}).count() + 1;
}

// The anonymous Gregorian algorithm (Meeus/Jones/Butcher), a different
// derivation from the one the product uses.
Datum OsternAnonym(int y) {
    // Worked for 2003: a=8, b=20, h=26, l=3, m=0, so month = (26+3+114)/31 = 4 and day = 143 % 31
    // + 1 = 20, giving 20 April.
    const int a = y % 19;
    const int b = y / 100;
    const int c = y % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int monat = (h + l - 7 * m + 114) / 31;
    const int tag = (h + l - 7 * m + 114) % 31 + 1;
    return D(y, static_cast<unsigned>(monat), static_cast<unsigned>(tag));
}

TEST(Ostertag, StimmtMitDerAnonymenGregorianischenRechnungUeberein) {
    std::vector<int> abweichendeJahre;
    // Covers every year from 1583, the first full Gregorian year, to 9999. Collecting the
    // mismatching years reports all of them in one failure instead of stopping at the first.
    for (int jahr = 1583; jahr <= 9999; ++jahr) {
        if (Ostertag(jahr) != TagImJahr(OsternAnonym(jahr))) {
            abweichendeJahre.push_back(jahr);
        }
    }
    EXPECT_THAT(abweichendeJahre, ::testing::IsEmpty());
}

// Includes 2285 and 1943, whose Easter falls on the earliest and latest possible dates, 22 March
// and 25 April.
TEST(Ostertag, BekannteOstersonntage) {
    const struct {
        int jahr;
        Datum ostern;
    } faelle[] = {
        {2003, D(2003, 4, 20)}, {2000, D(2000, 4, 23)}, {2008, D(2008, 3, 23)}, {2011, D(2011, 4, 24)},
        {1900, D(1900, 4, 15)}, {2100, D(2100, 3, 28)}, {2285, D(2285, 3, 22)}, {1943, D(1943, 4, 25)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.jahr);
        EXPECT_EQ(Ostertag(fall.jahr), TagImJahr(fall.ostern));
    }
    // Ostertag returns the day of the year: 23 April in a leap year is 31 + 29 + 31 + 23 = 114.
    EXPECT_EQ(Ostertag(2000), 114);
}

TEST(Schaltjahr, GregorianischeRegel) {
    const struct {
        int jahr;
        int erwartet;
    } faelle[] = {{2003, 0}, {2004, 1}, {2000, 1}, {1900, 0}, {2100, 0}, {2400, 1}, {1996, 1}, {1999, 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.jahr);
        EXPECT_EQ(Schaltjahr(fall.jahr), fall.erwartet);
    }
}

TEST(TagDesJahres, StimmtFuerJedenTagMitChronoUeberein) {
    // Two leap years and two common years, including 1900, are checked day by day against
    // <chrono>.
    for (const int jahr : {1900, 2000, 2003, 2004}) {
        for (sys_days t = sys_days{year{jahr} / January / 1}; t <= sys_days{year{jahr} / December / 31};
             t += days{1}) {
            const Datum datum{t};
            SCOPED_TRACE(DatumAlsText(datum));
            // The argument order is day, month, year.
            EXPECT_EQ(TagDesJahres(static_cast<int>(static_cast<unsigned>(datum.day())),
                                   static_cast<int>(static_cast<unsigned>(datum.month())), jahr),
                      TagImJahr(datum));
        }
    }
}

TEST(TagDesJahres, UeberzaehligeTageUndMonateLaufenWeiter) {
    // Out-of-range days and months are counted on rather than rejected: 30 February is 31 + 30 =
    // 61, month 13 starts at 365 + 1 = 366, and day 0 gives 0.
    EXPECT_EQ(TagDesJahres(32, 1, 2003), 32);
    EXPECT_EQ(TagDesJahres(30, 2, 2003), 61);
    EXPECT_EQ(TagDesJahres(1, 13, 2003), 366);
    EXPECT_EQ(TagDesJahres(0, 1, 2003), 0);
}

TEST(Feiertagsname, BenenntJedenFeiertagUndSonstNichts) {
    const struct {
        Datum datum;
        const char* name;
    } faelle[] = {
        {D(2003, 4, 18), "Karfreitag"},
        {D(2003, 4, 20), "Ostersonntag"},
        {D(2003, 4, 21), "Ostermontag"},
        {D(2003, 5, 29), "Himmelfahrt"},
        {D(2003, 6, 8), "Pfingstsonntag"},
        {D(2003, 6, 9), "Pfingstmontag"},
        {D(2003, 1, 1), "Neujahr"},
        {D(2003, 5, 1), "Tag der Arbeit"},
        {D(2003, 10, 3), "Tag der Einheit"},
        {D(2003, 12, 24), "Heiligabend"},
        {D(2003, 12, 25), "Weihnachten"},
        {D(2003, 12, 26), "Weihnachten"},
        {D(2003, 12, 31), "Silvester"},
        // Leap years shift the Easter days against the day of the year.
        {D(2000, 4, 21), "Karfreitag"},
        {D(2000, 6, 1), "Himmelfahrt"},
        {D(2000, 6, 12), "Pfingstmontag"},
        {D(2008, 3, 21), "Karfreitag"},
        {D(2008, 5, 12), "Pfingstmontag"},
        // In 2008 Ascension fell on 1 May; the Easter days are tested first.
        {D(2008, 5, 1), "Himmelfahrt"},
        {D(2003, 4, 19), ""},
        {D(2003, 4, 22), ""},
        {D(2003, 6, 10), ""},
        {D(2003, 1, 2), ""},
        {D(2003, 12, 27), ""},
        {D(2003, 12, 30), ""},
        {D(2003, 10, 4), ""},
        {D(2000, 2, 29), ""},
    };
    // Christmas Day and Boxing Day share one name. Days next to holidays, and 29 February, must
    // give an empty name.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(DatumAlsText(fall.datum));
        EXPECT_EQ(Feiertagsname(fall.datum), fall.name);
    }
}

TEST(TarifTagtyp, FeiertageVorWochentagHeiligabendUndSilvesterNachWochentag) {
    // Holidays count as Feiertag even on a Saturday or Sunday. Christmas Eve and New Year's Eve
    // take the day kind of their weekday: Werktag on a Wednesday, Wochenende on a Saturday.
    const struct {
        const char* fall;
        Datum datum;
        int erwartet;
    } faelle[] = {
        {"Heiligabend an einem Mittwoch", D(2003, 12, 24), Werktag},
        {"Heiligabend an einem Samstag", D(2005, 12, 24), Wochenende},
        {"Silvester an einem Samstag", D(2005, 12, 31), Wochenende},
        {"Silvester an einem Mittwoch", D(2003, 12, 31), Werktag},
        {"zweiter Weihnachtstag an einem Sonntag", D(2004, 12, 26), Feiertag},
        {"Tag der Einheit an einem Samstag", D(2009, 10, 3), Feiertag},
        {"Neujahr an einem Samstag", D(2005, 1, 1), Feiertag},
        {"Karfreitag", D(2003, 4, 18), Feiertag},
        {"Pfingstsonntag", D(2003, 6, 8), Feiertag},
        {"gewoehnlicher Montag", D(2003, 6, 2), Werktag},
        {"gewoehnlicher Freitag", D(2003, 6, 6), Werktag},
        {"gewoehnlicher Samstag", D(2003, 6, 7), Wochenende},
        {"gewoehnlicher Sonntag", D(2003, 6, 15), Wochenende},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        EXPECT_EQ(TarifTagtyp(fall.datum), fall.erwartet);
    }
}

TEST(TagtypName, NamenDerDreiTagtypen) {
    EXPECT_EQ(TagtypName(Wochenende), "Wochenende");
    EXPECT_EQ(TagtypName(Werktag), "Werktag");
    EXPECT_EQ(TagtypName(Feiertag), "Feiertag");
    // Numbers outside the three day kinds give an empty name.
    EXPECT_EQ(TagtypName(3), "");
    EXPECT_EQ(TagtypName(-1), "");
}

TEST(DatumAusText, LiestWasEinDeutscherNutzerTippt) {
    // Two-digit years 00 to 29 are read as 2000 to 2029, and 30 to 99 as 1930 to 1999. Surrounding
    // spaces and tabs are ignored, and day and month may have one or two digits.
    const struct {
        const char* text;
        Datum erwartet;
    } faelle[] = {
        {"09.06.2003", D(2003, 6, 9)},   {"9.6.2003", D(2003, 6, 9)},    {"9.06.03", D(2003, 6, 9)},
        {"  1.1.2000\t", D(2000, 1, 1)}, {"1.1.00", D(2000, 1, 1)},      {"31.12.29", D(2029, 12, 31)},
        {"1.1.30", D(1930, 1, 1)},       {"31.12.99", D(1999, 12, 31)},  {"29.02.2000", D(2000, 2, 29)},
        {"29.2.04", D(2004, 2, 29)},     {"31.03.1998", D(1998, 3, 31)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        const auto datum = DatumAusText(fall.text);
        ASSERT_TRUE(datum.has_value());
        EXPECT_EQ(*datum, fall.erwartet);
    }
}

TEST(DatumAusText, UngueltigeTexteSindKeinDatum) {
    // Rejected inputs: impossible days (29 February outside leap years, including 1900), a zero
    // day or month, years of one, three or five digits, year 0000, signs, inner spaces, separators
    // other than a dot, and trailing text.
    const char* const faelle[] = {
        "",          "   ",        "31.02.2003", "29.02.2003", "29.02.1900", "29.2.03",
        "0.1.2003",  "1.0.2003",   "1.13.2003",  "32.1.2003",  "1.1.203",    "1.1.2",
        "1.1.20033", "123.1.2003", "1.123.2003", "1.1",        "1.1.",       "1..2003",
        ".1.2003",   "a.1.2003",   "1.1.2003x",  "1 .1.2003",  "1. 1.2003",  "1-1-2003",
        "1/1/2003",  "+1.1.2003",  "1.1.-2003",  "1.1.0000",   "1,1,2003",   "1.1.2003.1",
    };
    for (const char* text : faelle) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DatumAusText(text).has_value());
    }
}

TEST(DatumAlsText, TagUndMonatZweistelligJahrVierstellig) {
    // Day and month always get two digits, so 9 June prints as 09.06.2003, while the parser also
    // accepts 9.6.2003.
    EXPECT_EQ(DatumAlsText(D(2003, 6, 9)), "09.06.2003");
    EXPECT_EQ(DatumAlsText(D(1998, 12, 31)), "31.12.1998");
}

TEST(DatumAlsText, WirdVonDatumAusTextZurueckgelesen) {
    // The range crosses the century turn and includes one leap year; each formatted text must
    // parse back to the same date.
    for (sys_days t = sys_days{D(1999, 1, 1)}; t <= sys_days{D(2001, 12, 31)}; t += days{1}) {
        const Datum datum{t};
        SCOPED_TRACE(DatumAlsText(datum));
        EXPECT_EQ(DatumAusText(DatumAlsText(datum)), datum);
    }
}

TEST(Tagesbezeichnung, FeiertagOderWochentagVorDemGetipptenText) {
    // The typed text is kept unchanged after the comma, including a leading space and a two-digit
    // year. Christmas Eve and New Year's Eve are named as holidays here, although their day kind
    // follows the weekday.
    const struct {
        const char* feld;
        const char* erwartet;
    } faelle[] = {
        {"09.06.2003", "Pfingstmontag, 09.06.2003"},
        {"03.10.2009", "Tag der Einheit, 03.10.2009"},
        {"24.12.2003", "Heiligabend, 24.12.2003"},
        {"31.12.2005", "Silvester, 31.12.2005"},
        {"1.6.03", "Sonntag, 1.6.03"},
        {"02.06.2003", "Montag, 02.06.2003"},
        {"03.06.2003", "Dienstag, 03.06.2003"},
        {"04.06.2003", "Mittwoch, 04.06.2003"},
        {"05.06.2003", "Donnerstag, 05.06.2003"},
        {"06.06.2003", "Freitag, 06.06.2003"},
        {"07.06.2003", "Samstag, 07.06.2003"},
        {" 7.6.2003", "Samstag,  7.6.2003"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        EXPECT_EQ(Tagesbezeichnung(fall.feld), std::optional<std::string>(fall.erwartet));
    }
}

TEST(Tagesbezeichnung, UngueltigesDatumGibtNichts) {
    // An impossible or empty date yields no text at all, not the bare input.
    EXPECT_FALSE(Tagesbezeichnung("31.02.2003").has_value());
    EXPECT_FALSE(Tagesbezeichnung("").has_value());
}

} // namespace
} // namespace zarn
