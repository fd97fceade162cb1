/*
 * Checks that Geldzelle and Geldtext give the same text for every amount, with EUR on and off,
 * netto off and on, and on two dates. The amounts are fixed edge values (half cents, negatives,
 * very large) plus 40000 drawn from a generator with a fixed seed, so a failure repeats with the
 * same value.
 */
#include "auswertung/Auswertungstexte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace zarn {
namespace {

Datum D(int j, unsigned m, unsigned t) {
    return Datum{std::chrono::year(j), std::chrono::month(m), std::chrono::day(t)};
}

TEST(Geldzelle, GleichDemGeldtext) {
    std::mt19937 zufall(11);
    std::uniform_real_distribution<double> betrag(0, 2000);
    std::vector<double> werte{0,         0.005,  0.004999, 0.125, 0.995,  1.005,
                              99999.995, 999999, 1e11,     -0.5,  -1e-12, 1e300};
    for (int i = 0; i < 20000; ++i) {
        werte.push_back(betrag(zufall));
        // A draw rounded to a whole number, divided by 100 and raised by 0.005, lands on a
        // half-cent boundary: 1234 gives 12.345.
        werte.push_back(std::round(betrag(zufall)) / 100 + 0.005);
    }
    for (const bool eur : {true, false}) {
        Anzeigeeinstellungen geld;
        geld.EUR = eur;
        for (const bool netto : {false, true}) {
            for (const Datum datum : {D(1998, 3, 31), D(2003, 2, 1)}) {
                for (const double wert : werte) {
                    ASSERT_EQ(Geldzelle(wert, netto, geld, datum),
                              Geldtext(wert, {.netto = netto}, geld, datum))
                        << wert << " " << eur << netto;
                }
            }
        }
    }
}

} // namespace
} // namespace zarn
