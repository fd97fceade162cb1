#include "bedienung/Fensterplatz.h"

#include <charconv>
#include <cmath>

namespace zarn {
namespace {

// A stored place as BASIC's Val reads it, exponent included ("1e300" is a
// place far off the screen, not 1): the leading number, 0 when there is
// none. Locale-free, since Qt switches the C locale to the user's.
double Zahlwert(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double wert = 0;
    const auto ergebnis = std::from_chars(text.data(), text.data() + text.size(), wert);
    return ergebnis.ec == std::errc() ? wert : 0;
}

} // namespace

std::optional<Fensterplatz> GespeicherterFensterplatz(std::string_view links, std::string_view oben,
                                                      int flaecheBreite, int flaecheHoehe, int fensterBreite,
                                                      int fensterHoehe) {
    if (links.empty()) {
        return std::nullopt;
    }
    const double x = Zahlwert(links);
    const double y = Zahlwert(oben);
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > flaecheBreite - fensterBreite ||
        y > flaecheHoehe - fensterHoehe) {
        return std::nullopt;
    }
    return Fensterplatz{static_cast<int>(x), static_cast<int>(y)};
}

} // namespace zarn
