#include "bedienung/Zeitgeber.h"

#include <cmath>

#include "bedienung/Eingaben.h"
#include "bedienung/Uebersicht.h"
#include "tariff/Zeittext.h"
#include "bedienung/Vorwahlen.h"

namespace zarn {

void UhrUmschalten(Kern& kern) {
    auto& f = kern.fenster;
    f.UhrLaeuft = !f.UhrLaeuft;
    f.JetztModus = false;
    if (f.UhrLaeuft) {
        f.StartText = "&Stop";
        const double d = ZeitTextInSekunden(f.Dauer.text, 60);
        f.StartSekunde = std::floor(kern.uhr.SekundenSeitMitternacht() - d + 0.5);
        f.MitternachtKorrigiert = true;
    } else {
        f.StartText = "&Start";
    }
    EingabenSperren(kern);
    f.NeuBerechnen = true;
}

void StartClick(Kern& kern) {
    UhrUmschalten(kern);
    if (!kern.fenster.UhrLaeuft) {
        kern.fenster.fokus = Fokus::LogNow;
    }
}

void ResetClick(Kern& kern) {
    auto& f = kern.fenster;
    if (f.UhrLaeuft) {
        UhrUmschalten(kern);
    }
    f.ZarnDatum.text = DatumAlsText(kern.uhr.Heute());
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
    EingabenSperren(kern);
    DauerSetzen(kern, "0");
    f.JetztModus = true;
}

void RechnenClick(Kern& kern) {
    kern.fenster.JetztModus = false;
    UebersichtBerechnen(kern, false, Aufrufart::Hauptfenster);
}

void ZeitgeberTick(Kern& kern, const std::optional<std::string>& zwischenablage) {
    auto& f = kern.fenster;
    const std::string clip = zwischenablage.value_or("");
    const double uhr = kern.uhr.SekundenSeitMitternacht();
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
        if (vergangen < 86400) {
            const std::string t = SekundenInDauerText(vergangen);
            if (f.Dauer.text != t) {
                DauerSetzen(kern, t);
                f.NeuBerechnen = true;
            }
        } else {
            StartClick(kern);
        }
    } else if (f.JetztModus) {
        if (f.OrtNach.aktiv && !f.OhneEinfuegen && clip != f.LetzteZwischenablage && clip.starts_with("0") &&
            clip.size() <= 20 && !f.VorwahlFehlt && OrtsnetzSuchen(kern, clip) > 0) {
            f.OrtNach.text = clip;
            OrtNachVerlassen(kern);
        }
        const std::string t = SekundenInUhrzeit(static_cast<long long>(std::floor(uhr)));
        if (f.Zeit[0].text != t) {
            f.Zeit[0].text = t;
            f.NeuBerechnen = true;
        }
        if (uhr >= 60) {
            f.DatumGewechselt = false;
        } else if (!f.DatumGewechselt) {
            f.ZarnDatum.text = DatumAlsText(kern.uhr.Heute());
            f.NeuBerechnen = true;
            f.DatumGewechselt = true;
        }
        if (f.NeuBerechnen) {
            BisBerechnen(kern);
        }
    }
    if (f.NeuBerechnen) {
        UebersichtBerechnen(kern, ZeitTextInSekunden(f.Dauer.text, 60) == 0, Aufrufart::Hauptfenster);
        f.NeuBerechnen = false;
    }
    f.LetzteZwischenablage = clip;
}

} // namespace zarn
