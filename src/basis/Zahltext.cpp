#include "basis/Zahltext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace zarn {

std::string ZahlAlsText(double wert) {
    if (wert == 0.0 || std::isnan(wert)) {
        return "0";
    }
    // to_chars with a precision prints as printf's %.15g does, several
    // times faster; every price text of the overview comes through here.
    char puffer[64];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::general, 15).ptr;
    std::string s(puffer, ende);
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

std::optional<double> ZahlAmAnfang(std::string_view feld) {
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < feld.size() && (feld[i] == ' ' || feld[i] == '\t')) {
        ++i;
    }
    bool negativ = false;
    if (i < feld.size() && (feld[i] == '+' || feld[i] == '-')) {
        negativ = feld[i] == '-';
        ++i;
    }
    const std::size_t anfang = i;
    bool ziffern = false;
    auto ziffernLesen = [&] {
        while (i < feld.size() && ziffer(feld[i])) {
            ziffern = true;
            ++i;
        }
    };
    ziffernLesen();
    const bool ganz = i == feld.size() || feld[i] != '.';
    if (!ganz) {
        ++i;
        ziffernLesen();
    }
    if (!ziffern) {
        return std::nullopt;
    }
    // Whole numbers of up to 15 digits are exact in a double: summed
    // directly, as the dates of every tariff record are read this way.
    if (ganz && i - anfang <= 15) {
        std::int64_t ganzwert = 0;
        for (std::size_t k = anfang; k < i; ++k) {
            ganzwert = ganzwert * 10 + (feld[k] - '0');
        }
        const auto wert = static_cast<double>(ganzwert);
        return negativ ? -wert : wert;
    }
    double wert = 0;
    std::from_chars(feld.data() + anfang, feld.data() + i, wert, std::chars_format::fixed);
    return negativ ? -wert : wert;
}

std::optional<long> GanzeZahl(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negativ = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negativ = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    constexpr long kGrenze = 1'000'000'000L;
    long wert = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        wert = std::min(kGrenze, wert * 10 + (c - '0'));
    }
    return negativ ? -wert : wert;
}

} // namespace zarn
