/*
 * Drives the main window by time. ZeitgeberTick is called repeatedly with the clipboard text, and
 * the Start, Reset and Rechnen buttons change the flags it reads. While UhrLaeuft is set, the tick
 * derives the call length from StartSekunde. While JetztModus is set, it follows clock and date
 * and picks up area-code numbers from the clipboard. Whatever set NeuBerechnen is recalculated
 * once at the end of a tick, which then clears the flag.
 */
#include "bedienung/Zeitgeber.h"

#include "bedienung/Eingaben.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Vorwahlen.h"
#include "tarif/Zeittext.h"
#include "zonen/Rufnummer.h"

#include <cmath>

namespace zarn {

void UhrUmschalten(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.UhrLaeuft = !f.UhrLaeuft;
    f.JetztModus = false;
    if (f.UhrLaeuft) {
        f.StartText = "&Stop";
        // The start is placed the current length before now, so timing resumes from the shown
        // length. For example, at 36000 s with a length of 90 s, StartSekunde becomes 35910.
        // Setting MitternachtKorrigiert keeps a start just after midnight from being moved back a
        // day.
        const double d = ZeitTextInSekunden(f.Dauer.text, 60);
        f.StartSekunde = std::floor(anwendung.uhr.SekundenSeitMitternacht() - d + 0.5);
        f.MitternachtKorrigiert = true;
    } else {
        f.StartText = "&Start";
    }
    EingabenSperren(anwendung);
    f.NeuBerechnen = true;
}

void StartClick(Anwendung& anwendung) {
    UhrUmschalten(anwendung);
    if (!anwendung.fenster.UhrLaeuft) {
        anwendung.fenster.fokus = Fokus::LogNow;
    }
}

void ResetClick(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    if (f.UhrLaeuft) {
        UhrUmschalten(anwendung);
    }
    f.ZarnDatum.text = DatumAlsText(anwendung.uhr.Heute());
    // Without partners the focus goes to the destination field, or, when that is hidden, to the
    // current zone's option if it is visible and enabled.
    if (f.LogPartner.anzahl() == 0) {
        if (f.OrtNach.sichtbar) {
            if (f.OrtNach.aktiv) {
                f.fokus = Fokus::OrtNach;
            }
        } else if (f.GebuehrenSichtbar[static_cast<std::size_t>(f.AktuelleZone)] &&
                   f.GebuehrenAktiv[static_cast<std::size_t>(f.AktuelleZone)]) {
            f.fokus = Fokus::Gebuehren;
            f.fokusZone = f.AktuelleZone;
        }
    } else if (f.LogPartner.aktiv) {
        f.fokus = Fokus::LogPartner;
    }
    EingabenSperren(anwendung);
    // The length is reset to 0 and the start follows the clock again from the next tick.
    DauerSetzen(anwendung, "0");
    f.JetztModus = true;
}

void RechnenClick(Anwendung& anwendung) {
    anwendung.fenster.JetztModus = false;
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
}

void ZeitgeberTick(Anwendung& anwendung, const std::optional<std::string>& zwischenablage) {
    auto& f = anwendung.fenster;
    const std::string clip = zwischenablage.value_or("");
    const double uhr = anwendung.uhr.SekundenSeitMitternacht();
    if (f.UhrLaeuft) {
        // Within the first 100 seconds after midnight the start reference
        // moves back one day, once, so the length keeps counting.
        if (uhr >= 100) {
            f.MitternachtKorrigiert = false;
        } else if (!f.MitternachtKorrigiert) {
            f.StartSekunde -= 86400;
            f.MitternachtKorrigiert = true;
        }
        const double vergangen = std::floor(uhr + 0.5) - f.StartSekunde;
        // After a full day the timing is stopped through StartClick, which also moves the focus to
        // logging.
        if (vergangen < 86400) {
            const std::string t = SekundenInDauerText(vergangen);
            if (f.Dauer.text != t) {
                DauerSetzen(anwendung, t);
                f.NeuBerechnen = true;
            }
        } else {
            StartClick(anwendung);
        }
    } else if (f.JetztModus) {
        const std::string nummer = RufnummerNormalisieren(clip);
        // A clipboard number is taken only when the clipboard changed since the last tick, the
        // number starts with "0", has at most 20 characters, and its area code is known.
        if (f.OrtNach.aktiv && !f.OhneEinfuegen && clip != f.LetzteZwischenablage &&
            nummer.starts_with("0") && nummer.size() <= 20 && !anwendung.zonen.VorwahlFehlt &&
            OrtsnetzSuchen(anwendung, nummer) > 0) {
            f.OrtNach.text = nummer;
            OrtNachVerlassen(anwendung);
        }
        const std::string t = SekundenInUhrzeit(static_cast<long long>(std::floor(uhr)));
        if (f.Zeit[0].text != t) {
            f.Zeit[0].text = t;
            f.NeuBerechnen = true;
        }
        // Within the first minute after midnight the date is renewed once, and the flag is cleared
        // again from 60 s on.
        if (uhr >= 60) {
            f.DatumGewechselt = false;
        } else if (!f.DatumGewechselt) {
            f.ZarnDatum.text = DatumAlsText(anwendung.uhr.Heute());
            f.NeuBerechnen = true;
            f.DatumGewechselt = true;
        }
        // BisBerechnen runs before the overview is recalculated at the end of the tick.
        if (f.NeuBerechnen) {
            BisBerechnen(anwendung);
        }
    }
    if (f.NeuBerechnen) {
        // The first argument is true exactly when the length is 0.
        UebersichtBerechnen(anwendung, ZeitTextInSekunden(f.Dauer.text, 60) == 0, Aufrufart::Hauptfenster);
        f.NeuBerechnen = false;
    }
    // Remembered so that the same clipboard text is not taken again on the next tick.
    f.LetzteZwischenablage = clip;
}

} // namespace zarn
