/*
 * Turns the graph window's three range fields into a range the graph samples in whole steps, and
 * decides what a typed key does in one of them. BereichTaste either hands back a character to
 * enter, or moves one field by its increment and passes the edited fields to BereichNormalisieren,
 * whose result holds the clamped seconds and the texts to write back.
 */
#include "grafik/Grafikbereich.h"

#include "tarif/Zeittext.h"

#include <cmath>

namespace zarn {

namespace {

constexpr double kVonHoechstens = 43200;
constexpr double kBisHoechstens = 86400;
constexpr double kSchrittHoechstens = 21600;

} // namespace

Grafikbereich BereichNormalisieren(const Bereichsfelder& felder, bool schrittBehalten) {
    double bis = ZeitTextInSekunden(felder.bis, 60);
    double von = ZeitTextInSekunden(felder.von, 60);
    double schritt = ZeitTextInSekunden(felder.schritt, 60);
    // A field that reads as no number at all (NaN cannot come from the
    // parser, but an absurd exponent can give infinity) counts as 0.
    auto endlich = [](double x) { return std::isfinite(x) ? x : 0.0; };
    von = endlich(von);
    bis = endlich(bis);
    schritt = endlich(schritt);

    if (von < 0) {
        von = 0;
    } else if (von > kVonHoechstens) {
        von = kVonHoechstens;
    }
    if (bis < von + 1) {
        bis = von + 1;
    } else if (bis > kBisHoechstens) {
        bis = kBisHoechstens;
    }
    if (schritt < 1) {
        schritt = 1;
    } else if (schritt > kSchrittHoechstens) {
        schritt = kSchrittHoechstens;
    }
    // Nearest whole number of steps. With von 0, bis 1800 and step 60 that is 30, which becomes
    // 15: a kept step then gives bis 900, otherwise the step becomes 120 and bis stays 1800.
    double n = std::floor((bis - von) / schritt + 0.5);
    if (n >= 30) {
        n = 15;
    } else if (n < 1) {
        n = 1;
    }
    if (!schrittBehalten) {
        schritt = std::floor((bis - von) / n);
    }
    // bis is rebuilt as whole steps from von. If that passes a day, the step is halved once and
    // half an old step is taken off, which leaves 2n-1 new steps: von 43200 with step 17280 rounds
    // to 3 steps and bis 95040, so the step becomes 8640 and bis 86400.
    bis = von + n * schritt;
    if (bis > kBisHoechstens) {
        schritt = schritt / 2;
        bis = bis - schritt;
    }
    Grafikbereich ergebnis;
    ergebnis.von = von;
    ergebnis.bis = bis;
    ergebnis.schritt = schritt;
    ergebnis.felder = {SekundenInDauerText(von), SekundenInDauerText(bis), SekundenInDauerText(schritt)};
    return ergebnis;
}

Bereichstaste BereichTaste(const Bereichsfelder& felder, Bereichsfeld feld, char taste) {
    Bereichstaste ergebnis;
    if (feld == Bereichsfeld::Schritt && taste == ',') {
        taste = ':';
    }
    double aenderung = 0;
    const double schritt = ZeitTextInSekunden(felder.schritt, 60);
    const double zuwachs = feld == Bereichsfeld::Bis ? schritt : 60;
    switch (taste) {
    case 'm':
    case '+':
        aenderung = zuwachs;
        break;
    case 'M':
    case '-':
        aenderung = -zuwachs;
        break;
    case 's':
        aenderung = 1;
        break;
    case 'S':
        aenderung = -1;
        break;
    case '.':
    case ',':
    case ';':
        ergebnis.eingabe = ':';
        return ergebnis;
    default:
        ergebnis.eingabe = taste;
        return ergebnis;
    }
    Bereichsfelder neu = felder;
    std::string& text = feld == Bereichsfeld::Von   ? neu.von
                        : feld == Bereichsfeld::Bis ? neu.bis
                                                    : neu.schritt;
    text = SekundenInDauerText(ZeitTextInSekunden(text, 60) + aenderung);
    // Editing bis recomputes the step from the new range; editing von or Schritt keeps it.
    ergebnis.bereich = BereichNormalisieren(neu, feld != Bereichsfeld::Bis);
    return ergebnis;
}

} // namespace zarn
