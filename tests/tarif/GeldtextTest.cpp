/*
 * Tests the money formatting in Geldtext and its helpers: two-place rounding, hundredths, the VAT
 * factor by date, the unit text and the full amount text. The Geldtext cases show how the helpers
 * combine. Net amounts are divided by the date's VAT factor, amounts are converted to DM when euro
 * is off or not allowed, hundredths are scaled by 100, and the unit from Einheitentext is appended
 * when asked.
 */
#include "tarif/Geldtext.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zarn {
namespace {

using namespace std::chrono;

// Builds the date unchecked, so D(2003, 2, 31) gives an invalid date on purpose.
constexpr Datum D(int jahr, unsigned monat, unsigned tag) {
    return year{jahr} / month{monat} / day{tag};
}

TEST(Betrag2, RundetKaufmaennischAufZweiStellen) {
    // Halves round up, so 0.125 gives 0.13 while 0.124999 gives 0.12.
    const struct {
        double x;
        const char* erwartet;
    } faelle[] = {
        {0.125, "0.13"},
        {0.124999, "0.12"},
        {2, "2.00"},
        {1.5, "1.50"},
        {0.05, "0.05"},
        {0, "0.00"},
        {0.004999, "0.00"},
        // 100 * 1.005 is a hair below 100.5 in binary; the addend still rounds it up.
        {1.005, "1.01"},
        {12.345, "12.35"},
        {0.1 + 0.2, "0.30"},
        {1234.5678, "1234.57"},
        {10, "10.00"},
        // Rounding down, not towards zero, for negative amounts.
        {-1.125, "-1.12"},
        {-1.5, "-1.50"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.x);
        EXPECT_EQ(Betrag2(fall.x), fall.erwartet);
    }
}

TEST(Cent2, HundertstelMitZweiStellen) {
    // Scaled by 100 before the same rounding: 0.0149 gives 1.49, and 0.00125 gives 0.125, which
    // rounds up to 0.13.
    const struct {
        double x;
        const char* erwartet;
    } faelle[] = {
        {0.0149, "1.49"},  {0.12, "12.00"},     {0, "0.00"},      {0.005, "0.50"},       {1, "100.00"},
        {0.00125, "0.13"}, {0.0012499, "0.12"}, {0.0001, "0.01"}, {-0.0112499, "-1.12"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.x);
        EXPECT_EQ(Cent2(fall.x), fall.erwartet);
    }
}

TEST(Mehrwertsteuerfaktor, FuenfzehnProzentVorDemErstenApril1998) {
    EXPECT_EQ(Mehrwertsteuerfaktor(D(1997, 1, 1)), 1.15);
    // The factor changes on 1 April 1998, so 31 March still has 1.15.
    EXPECT_EQ(Mehrwertsteuerfaktor(D(1998, 3, 31)), 1.15);
    EXPECT_EQ(Mehrwertsteuerfaktor(D(1998, 4, 1)), 1.16);
    EXPECT_EQ(Mehrwertsteuerfaktor(D(2003, 6, 9)), 1.16);
}

// The switches from the texts the menu writes: euro is "1", the sign "-1".
Anzeigeeinstellungen Anzeige(std::string_view eur, std::string_view euroSymbol) {
    Anzeigeeinstellungen anzeige;
    // Any other text, the empty one included, leaves the switch off.
    anzeige.EUR = eur == "1";
    anzeige.EuroSymbol = euroSymbol == "-1";
    return anzeige;
}

TEST(Einheitentext, EinheitNachWaehrungSymbolUndGroesse) {
    const struct {
        Geldformat format;
        const char* eur;
        const char* euroSymbol;
        // Hundredths choose ct or Pf, and euroErlaubt false forces DM units even when euro is on.
        const char* erwartet;
    } faelle[] = {
        {{}, "1", "0", "EUR"},
        {{}, "1", "-1", "€"},
        {{.inHundertsteln = true}, "1", "0", "ct"},
        {{.inHundertsteln = true}, "1", "-1", "ct"},
        {{}, "0", "-1", "DM"},
        {{.inHundertsteln = true}, "0", "0", "Pf"},
        {{.euroErlaubt = false}, "1", "-1", "DM"},
        {{.inHundertsteln = true, .euroErlaubt = false}, "1", "0", "Pf"},
        {{}, "", "0", "DM"},
        // Net and the unit word do not change the unit.
        {{.netto = true, .mitEinheit = true}, "1", "0", "EUR"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << "Hundertstel " << fall.format.inHundertsteln << ", EuroErlaubt "
                                          << fall.format.euroErlaubt << ", EUR " << fall.eur
                                          << ", EuroSymbol " << fall.euroSymbol);
        EXPECT_EQ(Einheitentext(fall.format, Anzeige(fall.eur, fall.euroSymbol)), fall.erwartet);
    }
}

TEST(Geldtext, WaehrungNettoUndEinheit) {
    const struct {
        const char* fall;
        double betrag;
        Geldformat format;
        const char* eur;
        const char* euroSymbol;
        std::optional<Datum> datum;
        const char* erwartet;
    } faelle[] = {
        {"Euro brutto", 0.125, {}, "1", "0", D(2003, 6, 9), "0.13"},
        {"Euro mit Einheit", 1.5, {.mitEinheit = true}, "1", "0", D(2003, 6, 9), "1.50 EUR"},
        {"Euro mit Symbol", 1.5, {.mitEinheit = true}, "1", "-1", D(2003, 6, 9), "1.50 €"},
        {"Cent mit Einheit",
         0.0149,
         {.inHundertsteln = true, .mitEinheit = true},
         "1",
         "-1",
         D(2003, 6, 9),
         "1.49 ct"},
        {"DM", 0.12, {}, "0", "0", D(2003, 6, 9), "0.23"},
        {"DM mit Einheit", 0.12, {.mitEinheit = true}, "0", "-1", D(2003, 6, 9), "0.23 DM"},
        {"Pfennig", 0.12, {.inHundertsteln = true}, "0", "0", D(2003, 6, 9), "23.47"},
        {"Pfennig mit Einheit",
         0.12,
         {.inHundertsteln = true, .mitEinheit = true},
         "0",
         "0",
         D(2003, 6, 9),
         "23.47 Pf"},
        {"netto 2003", 1.16, {.netto = true}, "1", "0", D(2003, 6, 9), "1.00"},
        {"netto 31.3.1998", 1.16, {.netto = true}, "1", "0", D(1998, 3, 31), "1.01"},
        {"netto 1.4.1998", 1.16, {.netto = true}, "1", "0", D(1998, 4, 1), "1.00"},
        {"netto in DM", 1.16, {.netto = true, .mitEinheit = true}, "0", "0", D(2003, 6, 9), "1.96 DM"},
        {"netto in Cent",
         1.16,
         {.inHundertsteln = true, .netto = true, .mitEinheit = true},
         "1",
         "0",
         D(2003, 6, 9),
         "100.00 ct"},
        {"Euro nicht erlaubt",
         1,
         {.mitEinheit = true, .euroErlaubt = false},
         "1",
         "-1",
         D(2003, 6, 9),
         "1.96 DM"},
        {"Euro nicht erlaubt in Pfennig",
         1,
         {.inHundertsteln = true, .mitEinheit = true, .euroErlaubt = false},
         "1",
         "0",
         D(2003, 6, 9),
         "195.58 Pf"},
        {"brutto braucht kein Datum", 1.16, {.mitEinheit = true}, "1", "0", std::nullopt, "1.16 EUR"},
        // Net without a valid date cannot be computed: the amount comes back
        // as it is, neither rounded nor converted nor with a unit.
        {"netto ohne Datum", 0.125, {.netto = true, .mitEinheit = true}, "0", "0", std::nullopt, ".125"},
        {"netto mit unmoeglichem Datum",
         2,
         {.inHundertsteln = true, .netto = true, .mitEinheit = true},
         "1",
         "0",
         D(2003, 2, 31),
         "2"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // Only net amounts read the optional date.
        EXPECT_EQ(Geldtext(fall.betrag, fall.format, Anzeige(fall.eur, fall.euroSymbol), fall.datum),
                  fall.erwartet);
    }
}

} // namespace
} // namespace zarn
