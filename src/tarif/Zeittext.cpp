/*
 * Converts between colon-separated time texts and seconds. Parsing weights each field by a factor
 * that is divided by 60 after every field. The formatters floor the seconds or wrap them to one
 * day before printing them into fixed buffers with snprintf.
 */
#include "tarif/Zeittext.h"

#include "basis/Zahltext.h"

#include <cmath>
#include <cstdio>

namespace zarn {

namespace {

constexpr long long kSekundenProTag = 86400;

} // namespace

double ZeitTextInSekunden(std::string_view text, double gewicht) {
    double summe = 0.0;
    double faktor = gewicht;
    std::size_t anfang = 0;
    while (true) {
        const std::size_t doppelpunkt = text.find(':', anfang);
        const std::string_view feld = doppelpunkt == std::string_view::npos
                                          ? text.substr(anfang)
                                          : text.substr(anfang, doppelpunkt - anfang);
        // Worked example: "9:05:00" with weight 3600 adds 9*3600 + 5*60 + 0*1 = 32700. A field
        // with no leading number counts as 0.
        summe += ZahlAmAnfang(feld).value_or(0) * faktor;
        faktor /= 60.0;
        // After the field read with weight 1 the factor drops below 1, so any later fields are
        // never read.
        if (faktor < 1.0 || doppelpunkt == std::string_view::npos) {
            return summe;
        }
        anfang = doppelpunkt + 1;
    }
}

std::string SekundenInDauerText(double sekunden) {
    // Callers keep lengths non-negative; should one slip through, a sign in
    // front reads better than a negative seconds field.
    if (sekunden < 0.0) {
        // Example: -7.5 floors to -8, is negated to 8 and prints as "-0:08".
        return "-" + SekundenInDauerText(-std::floor(sekunden));
    }
    const double s = std::floor(sekunden);
    const double minuten = std::floor(s / 60.0);
    // The comparison is negated so that NaN also takes this branch, as do 10000 minutes and more.
    if (!(minuten < 10000.0)) {
        return ZahlAlsText(minuten);
    }
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%d:%02d", static_cast<int>(minuten),
                  static_cast<int>(s - 60.0 * minuten));
    return puffer;
}

std::string SekundenInUhrzeit(long long sekunden) {
    // A time of day wraps around midnight in both directions.
    long long imTag = sekunden % kSekundenProTag;
    // % keeps the sign of the dividend: -3600 gives -3600, which is raised to 82800 and prints as
    // "23:00:00".
    if (imTag < 0) {
        imTag += kSekundenProTag;
    }
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%lld:%02lld:%02lld", imTag / 3600, imTag / 60 % 60, imTag % 60);
    return puffer;
}

} // namespace zarn
