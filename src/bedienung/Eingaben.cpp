/*
 * Keeps the call's date, start, end and length fields consistent and maps the length to the
 * duration slider. BisBerechnen and DauerBerechnen each derive one field from the other two, then
 * refresh the fields' enabled state and flag a new price calculation. DauerAnwenden normalises a
 * typed length, moves the end through BisBerechnen and sets the slider. The window flags
 * DauerEingabe and LeisteSetzen decide whether a length is applied and whether a slider change
 * feeds back.
 */
#include "bedienung/Eingaben.h"

#include "tarif/Zeittext.h"

#include <algorithm>
#include <cmath>

namespace zarn {

// Each segment starts where the last ended: one second per step up to 60, then 5 s up to 600 s, 10
// s up to 1800 s, 30 s up to 7200 s, 60 s up to 14400 s, then 600 s. So position 708 gives exactly
// 86400.
double LeisteZuDauer(int p) {
    if (p <= 60) {
        return p;
    }
    if (p <= 168) {
        return 60 + 5.0 * (p - 60);
    }
    if (p <= 288) {
        return 600 + 10.0 * (p - 168);
    }
    if (p <= 468) {
        return 1800 + 30.0 * (p - 288);
    }
    if (p <= 588) {
        return 7200 + 60.0 * (p - 468);
    }
    return 14400 + 600.0 * (p - 588);
}

// Inverse of LeisteZuDauer, worked in minutes: 90 s is 1.5 min, giving 60 + 12·0.5 = 66, and
// LeisteZuDauer(66) is 90 again.
int DauerZuLeiste(double sekunden) {
    const double m = sekunden / 60;
    double p = 0;
    if (m <= 1) {
        p = 60 * m;
    } else if (m <= 10) {
        p = 60 + 12 * (m - 1);
    } else if (m <= 30) {
        p = 168 + 6 * (m - 10);
    } else if (m <= 120) {
        p = 288 + 2 * (m - 30);
    } else if (m <= 240) {
        p = 468 + (m - 120);
    } else {
        p = 588 + (m - 240) / 10;
    }
    // Halves go to the even neighbour, as the slider's value conversion does.
    return static_cast<int>(std::clamp(std::nearbyint(p), 0.0, 708.0));
}

void BisBerechnen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    if (f.Zeit[0].text.empty()) {
        f.Zeit[0].text = SekundenInUhrzeit(static_cast<long long>(anwendung.uhr.SekundenSeitMitternacht()));
    }
    const double start = ZeitTextInSekunden(f.Zeit[0].text, 3600);
    const double dauer = ZeitTextInSekunden(f.Dauer.text, 60);
    double ende = start + dauer;
    // Wraps past midnight: a start of 84600 (23:30:00) plus 3600 gives 88200, then 1800, which is
    // 00:30:00.
    if (ende > 86399) {
        ende -= 86400;
    }
    // The start is written back too, so its text ends up in normalised form.
    f.Zeit[0].text = SekundenInUhrzeit(static_cast<long long>(std::floor(start)));
    f.Zeit[1].text = SekundenInUhrzeit(static_cast<long long>(std::floor(ende)));
    EingabenSperren(anwendung);
    f.NeuBerechnen = true;
}

void DauerBerechnen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    if (auto datum = DatumAusText(f.ZarnDatum.text)) {
        int jahr = static_cast<int>(datum->year());
        // Two-digit years: a parsed 95 becomes 1995 and a parsed 1975 becomes 2075. The corrected
        // date replaces the text only if that date exists.
        if (jahr < 1900) {
            jahr += 1900;
        } else if (jahr < 1980) {
            jahr += 100;
        }
        const Datum korrigiert{std::chrono::year{jahr}, datum->month(), datum->day()};
        if (korrigiert.ok()) {
            f.ZarnDatum.text = DatumAlsText(korrigiert);
        }
    }
    const double start = ZeitTextInSekunden(f.Zeit[0].text, 3600);
    const double ende = ZeitTextInSekunden(f.Zeit[1].text, 3600);
    double dauer = ende - start;
    // An end before the start means the call crosses midnight: 23:00 to 01:00 gives -79200 + 86400
    // = 7200.
    if (ende < start) {
        dauer += 86400;
    }
    f.Dauer.text = SekundenInDauerText(dauer);
    EingabenSperren(anwendung);
    f.NeuBerechnen = true;
}

void EingabenSperren(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    const bool frei = !f.UhrLaeuft;
    f.ZarnDatum.aktiv = frei;
    f.Zeit[0].aktiv = frei;
    f.Zeit[1].aktiv = frei;
    f.Dauer.aktiv = frei;
}

void DauerAnwenden(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    if (f.DauerEingabe) {
        return;
    }
    // Two colons are read as h:m:s; otherwise the first field counts as minutes.
    const bool stunden = std::count(f.Dauer.text.begin(), f.Dauer.text.end(), ':') == 2;
    double sekunden = std::fabs(ZeitTextInSekunden(f.Dauer.text, stunden ? 3600 : 60));
    if (!std::isfinite(sekunden)) {
        sekunden = 0;
    }
    // Exactly one day is kept; anything longer is reduced modulo a day, so 90000 becomes 3600.
    if (sekunden > 86400) {
        sekunden = std::fmod(sekunden, 86400);
    }
    f.Dauer.text = SekundenInDauerText(sekunden);
    BisBerechnen(anwendung);
    // DauerLeisteGeaendert returns at once while LeisteSetzen is true, so a slider change reported
    // during this write is not fed back into the length.
    f.LeisteSetzen = true;
    f.DauerLeiste = DauerZuLeiste(sekunden);
    f.LeisteSetzen = false;
}

void DauerSetzen(Anwendung& anwendung, const std::string& text) {
    anwendung.fenster.Dauer.text = text;
    DauerAnwenden(anwendung);
}

} // namespace zarn
