#include "main/Zahltext.h"

#include <cmath>
#include <cstdio>

namespace zarn {

std::string ZahlAlsText(double wert) {
    if (wert == 0.0 || std::isnan(wert)) {
        return "0";
    }
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.15g", wert);
    std::string s(puffer);
    // Exponent: printf writes e-05 / e+20, BASIC writes E-05 / E+20.
    if (auto e = s.find('e'); e != std::string::npos) {
        s[e] = 'E';
    }
    if (s.rfind("0.", 0) == 0) {
        s.erase(0, 1);
    } else if (s.rfind("-0.", 0) == 0) {
        s.erase(1, 1);
    }
    return s;
}

} // namespace zarn
