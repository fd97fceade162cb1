/*
 * Checks the batch options before a batch run: which options make one, and whether lengths, clock
 * times, numbers, dates and periods have a usable form. StapelwertePruefen runs its checks in a
 * fixed order and returns the message of the first that fails, or nothing when all pass. The
 * length and time checks share one parser of colon-separated digit fields.
 */
#include "programm/Stapeloptionen.h"

#include "basis/Listenausgabe.h"
#include "tarif/Kalender.h"
#include "zonen/Rufnummer.h"
#include "zonen/Zonenmeldungen.h"

#include <vector>

namespace zarn {
namespace {

bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

// The ":"-separated fields of a time text, each one or more digits (the
// last may carry "." and decimals when `dezimal`); empty when malformed.
std::vector<double> Felder(std::string_view text, bool dezimal) {
    std::vector<double> felder;
    std::size_t anfang = 0;
    while (true) {
        // find gives npos when no ':' remains; min clamps it so the last field runs to the end.
        // "1:30" gives 1 and 30; "1::2" has an empty field and fails.
        const std::size_t ende = std::min(text.find(':', anfang), text.size());
        const std::string_view feld = text.substr(anfang, ende - anfang);
        double wert = 0;
        double stelle = 0; // 0: before the point; else the weight of the next decimal
        bool ziffern = false;
        for (const char c : feld) {
            if (Ziffer(c)) {
                ziffern = true;
                if (stelle == 0) {
                    // More digits than any length needs are not a length.
                    if (wert > 1e7) {
                        return {};
                    }
                    wert = wert * 10 + (c - '0');
                } else {
                    // Decimals add up by weight: "2.5" gives 2, then 5 × 0.1, so 2.5.
                    wert += (c - '0') * stelle;
                    stelle /= 10;
                }
            } else if (c == '.' && dezimal && stelle == 0 && ziffern) {
                stelle = 0.1;
            } else {
                return {};
            }
        }
        if (!ziffern) {
            return {};
        }
        felder.push_back(wert);
        if (ende == text.size()) {
            break;
        }
        anfang = ende + 1;
    }
    // Decimals are allowed only in a length given as one field: "1.5" passes, "1:30.5" fails, and
    // so do four fields.
    if (felder.size() > 3 || (felder.size() > 1 && dezimal && text.find('.') != std::string_view::npos)) {
        return {};
    }
    // Below the first field minutes and seconds count up to 59.
    for (std::size_t i = 1; i < felder.size(); ++i) {
        if (felder[i] >= 60) {
            return {};
        }
    }
    return felder;
}

} // namespace

bool IstStapellauf(const Startoptionen& o) {
    return o.ERGEBNIS || o.NURNUMMER || o.LISTE || o.hatRANGLISTE || o.hatANRUFLISTE || o.hatV || o.hatTAB;
}

bool DauerGueltig(std::string_view text) {
    const auto felder = Felder(text, true);
    if (felder.empty()) {
        return false;
    }
    double sekunden = 0;
    // One field is minutes, two are m:ss, three are h:mm:ss: "1:30" gives 90 seconds, "24:00:00"
    // gives 86400 and passes, "1441" gives 86460 and fails.
    double gewicht = felder.size() == 3 ? 3600 : 60;
    for (const double feld : felder) {
        sekunden += feld * gewicht;
        gewicht /= 60;
    }
    return sekunden <= 86400;
}

bool UhrzeitGueltig(std::string_view text) {
    const auto felder = Felder(text, false);
    // The hour must be below 24, since Felder checks only minutes and seconds: "23:59" passes,
    // "24:00" fails.
    return !felder.empty() && felder[0] < 24;
}

bool NummerGueltig(std::string_view text) {
    bool ziffern = false;
    for (const char c : text) {
        if (Ziffer(c)) {
            ziffern = true;
        } else if (c != ' ' && c != '-' && c != '(' && c != ')' && c != '.') {
            return false;
        }
    }
    return ziffern;
}

bool DatumImLogbereich(const Datum& datum) {
    constexpr Datum kErster{std::chrono::year{1980}, std::chrono::January, std::chrono::day{1}};
    constexpr Datum kLetzter{std::chrono::year{2079}, std::chrono::December, std::chrono::day{31}};
    return !(datum < kErster) && !(kLetzter < datum);
}

bool SiehtAusWieOption(std::string_view rest) {
    return rest.size() >= 2 && rest[0] == '/' &&
           ((rest[1] >= 'A' && rest[1] <= 'Z') || (rest[1] >= 'a' && rest[1] <= 'z'));
}

std::optional<Zeitraum> ZeitraumAusText(std::string_view text) {
    const auto strich = text.find('-');
    // Exactly one hyphen splits the period; an end equal to its start passes.
    if (strich == std::string_view::npos || text.find('-', strich + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto von = DatumAusText(text.substr(0, strich));
    const auto bis = DatumAusText(text.substr(strich + 1));
    if (!von || !bis || *bis < *von || !DatumImLogbereich(*von) || !DatumImLogbereich(*bis)) {
        return std::nullopt;
    }
    return Zeitraum{*von, *bis};
}

std::optional<std::string> StapelwertePruefen(const Startoptionen& o) {
    if (o.hatRANGLISTE && !ZeitraumAusText(o.RANGLISTE)) {
        return "Ungültiger Zeitraum: " + o.RANGLISTE +
               " (TT.MM.JJJJ-TT.MM.JJJJ zwischen 1980 und 2079, das Ende nicht vor dem Anfang)";
    }
    // Only the first failing check is reported, so a bad period is named before a missing
    // call-list name.
    if (o.hatANRUFLISTE && !o.hatRANGLISTE) {
        return "/ANRUFLISTE: gilt nur zusammen mit /RANGLISTE:Zeitraum";
    }
    if (o.hatANRUFLISTE && o.ANRUFLISTE.empty()) {
        return "/ANRUFLISTE: ohne Dateinamen";
    }
    if (!o.D.empty() && !DauerGueltig(o.D)) {
        return "Ungültige Dauer: " + o.D + " (Minuten, m:ss oder h:mm:ss, höchstens 24 Stunden)";
    }
    // The date uses hatT, so an empty "/T:" is checked as well, while an empty /D: or /U: is
    // skipped.
    if (o.hatT) {
        const auto datum = DatumAusText(o.T);
        if (!datum || !DatumImLogbereich(*datum)) {
            return "Ungültiges Datum: " + o.T + " (TT.MM.JJJJ zwischen 1980 und 2079)";
        }
    }
    if (!o.U.empty() && !UhrzeitGueltig(o.U)) {
        return "Ungültige Uhrzeit: " + o.U + " (h:mm oder h:mm:ss)";
    }
    if (o.hatFORMAT && !ListenformatAusText(o.FORMAT)) {
        return "Unbekanntes Format: " + o.FORMAT + " (CSV oder JSON)";
    }
    // A partner's number is checked when the partner is chosen.
    if (o.P.empty() && !o.N.empty() && !NummerGueltig(RufnummerNormalisieren(o.N))) {
        return UngueltigeNummerMeldung(o.N);
    }
    return std::nullopt;
}

} // namespace zarn
