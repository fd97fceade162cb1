#include "tarif/Geldtext.h"

#include "basis/Zahltext.h"

#include <charconv>
#include <cmath>

namespace zarn {

namespace {

// Added before cutting off, so that an amount that is a hair below a half
// because of binary floating point still rounds up.
constexpr double kRundungszuschlag = 0.500000001;

// The German VAT rose from 15 to 16 percent on this day.
constexpr Datum kMehrwertsteuer16 = std::chrono::year{1998} / std::chrono::April / 1;

std::string MitZweiStellen(double v) {
    std::string s = ZahlAlsText(v);
    // An overflowing amount has no decimals to fill in.
    if (std::isinf(v)) {
        return s;
    }
    const auto punkt = s.find('.');
    if (punkt == std::string::npos) {
        return s + ".00";
    }
    if (punkt + 2 == s.size()) {
        s += '0';
    }
    if (punkt == 0) {
        s.insert(0, 1, '0');
    }
    return s;
}

} // namespace

double Mehrwertsteuerfaktor(Datum gespraechsdatum) {
    return gespraechsdatum < kMehrwertsteuer16 ? 1.15 : 1.16;
}

// Hundredths as the text of their value with two decimals. Where the value
// prints plainly (no sign, no exponent, at most 15 digits) the digits are
// written directly; this is the text MitZweiStellen makes of it, without a
// detour through the general number text: every price of the overview is
// made here.
std::string Hundertstel2(double hundertstel) {
    if (hundertstel >= 0 && hundertstel < 1e13) {
        const auto n = static_cast<long long>(hundertstel);
        char puffer[32];
        char* ende = std::to_chars(puffer, puffer + 24, n / 100).ptr;
        *ende++ = '.';
        *ende++ = static_cast<char>('0' + n % 100 / 10);
        *ende++ = static_cast<char>('0' + n % 10);
        return std::string(puffer, ende);
    }
    return MitZweiStellen(hundertstel / 100.0);
}

std::string Betrag2(double x) {
    return Hundertstel2(std::floor(100.0 * x + kRundungszuschlag));
}

std::string Cent2(double x) {
    return Hundertstel2(std::floor(10000.0 * x + kRundungszuschlag));
}

std::string Einheitentext(const Geldformat& format, const Anzeigeeinstellungen& anzeige) {
    if (format.euroErlaubt && anzeige.EUR) {
        if (format.inHundertsteln) {
            return "ct";
        }
        return anzeige.EuroSymbol ? "€" : "EUR";
    }
    return format.inHundertsteln ? "Pf" : "DM";
}

std::string Geldtext(double betrag, const Geldformat& format, const Anzeigeeinstellungen& anzeige,
                     std::optional<Datum> gespraechsdatum) {
    double wert = betrag;
    if (format.netto) {
        if (!gespraechsdatum || !gespraechsdatum->ok()) {
            return ZahlAlsText(betrag);
        }
        wert /= Mehrwertsteuerfaktor(*gespraechsdatum);
    }
    if (!anzeige.EUR || !format.euroErlaubt) {
        wert *= kDmProEuro;
    }
    std::string text = format.inHundertsteln ? Cent2(wert) : Betrag2(wert);
    if (format.mitEinheit) {
        text += ' ';
        text += Einheitentext(format, anzeige);
    }
    return text;
}

} // namespace zarn
