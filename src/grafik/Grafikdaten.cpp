#include "grafik/Grafikdaten.h"

#include "basis/Schreibweise.h"
#include "basis/Zahltext.h"
#include "tarif/Zeittext.h"

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// More samples than this cannot come from the graph window's fields (at
// most 29 steps); a caller with absurd fields gets a short graph instead of
// an unbounded allocation.
constexpr int kHoechstensSchritte = 1000;

// The legend keeps the order of a sorted list that ignores letter case.
bool SchluesselVor(const std::string& a, const std::string& b) {
    return VorOhneFallAscii(a, b);
}

double Startsekunden(const std::string& zeitText) {
    const double s = std::fmod(ZeitTextInSekunden(zeitText, 3600), 86400.0);
    return std::isfinite(s) && s >= 0 ? s : 0.0;
}

} // namespace

std::string Grafiktitel(const Grafikauftrag& auftrag) {
    std::string titel = "Anbietervergleich " + auftrag.zonenText + " am " + auftrag.datumText;
    if (auftrag.modus == Grafikmodus::Tag) {
        if (ZeitTextInSekunden(auftrag.dauerText, 60) == 0) {
            titel += " nach dem MINUTENPREIS";
        } else {
            titel += " für ein GESPRÄCH der LÄNGE " + auftrag.dauerText;
        }
    } else {
        titel += " um " + auftrag.zeitText;
    }
    titel += auftrag.netto ? " ohne MwSt" : " inkl MwSt";
    return titel;
}

namespace {

// The axis from the fields of the order: hours of the day, or seconds of
// the call length; at most kHoechstensSchritte steps.
void AchseSetzen(Grafikdaten& d, const Grafikauftrag& auftrag, bool tag) {
    const double achsenfaktor = tag ? 1 : 60;
    d.achseVon = ZeitTextInSekunden(auftrag.bereich.von, achsenfaktor);
    d.achseBis = ZeitTextInSekunden(auftrag.bereich.bis, achsenfaktor);
    d.achseSchritt = ZeitTextInSekunden(auftrag.bereich.schritt, achsenfaktor);
    const double schritte = (d.achseBis - d.achseVon) / d.achseSchritt;
    d.schritte = std::isfinite(schritte) && schritte > 0
                     ? static_cast<int>(std::min<double>(std::floor(schritte + 1e-9), kHoechstensSchritte))
                     : 0;
    if (!(d.achseSchritt > 0) || !std::isfinite(d.achseSchritt)) {
        d.achseSchritt = 1;
    }
}

// A per-minute run in a graph mode leaves each priced row's label and
// billing intervals; the rows never priced per minute get no curve.
void BeschriftungenNehmen(Grafikdaten& d, const Uebersichtsprobe& probe) {
    const std::size_t n = d.beschriftung.size();
    for (std::size_t z = 0; z < probe.zeilen.size() && z < n; ++z) {
        const Probenzeile& zeile = probe.zeilen[z];
        if (zeile.mitTarif) {
            d.beschriftung[z] = zeile.beschriftung;
            d.takt1[z] = zeile.takt1;
            d.takt2[z] = static_cast<float>(zeile.takt2);
        }
    }
}

// The prices of sample k for every labelled row, kept with the extremes;
// the last sample gives the legend. True when a row is priced per call.
bool ProbeEintragen(Grafikdaten& d, int k, const Uebersichtsprobe& ergebnis) {
    bool proAnruf = false;
    auto& preise = d.preis[static_cast<std::size_t>(k)];
    auto& reste = d.restTakt[static_cast<std::size_t>(k)];
    for (std::size_t z = 0; z < d.beschriftung.size(); ++z) {
        if (d.beschriftung[z].empty()) {
            continue;
        }
        const Probenzeile* zeile = z < ergebnis.zeilen.size() ? &ergebnis.zeilen[z] : nullptr;
        const float preis = zeile != nullptr && zeile->mitTarif ? static_cast<float>(zeile->wert) : 0.0f;
        preise[z] = preis;
        reste[z] = zeile != nullptr ? static_cast<float>(ZahlAmAnfang(zeile->resttext).value_or(0)) : 0.0f;
        if (zeile != nullptr && zeile->resttext == "Anruf") {
            proAnruf = true;
        }
        if (preis > d.maximum) {
            d.maximum = preis;
        }
        if (preis < d.minimum || d.minimum == -1) {
            d.minimum = preis;
        }
        if (k == d.schritte && zeile != nullptr && zeile->mitTarif) {
            d.legende.push_back({zeile->schluessel, static_cast<int>(z) + 1, preis});
        }
    }
    return proAnruf;
}

} // namespace

Grafikdaten GrafikDatenSammeln(const Grafikauftrag& auftrag, const Uebersichtsrechner& uebersicht,
                               const std::function<bool()>& fortsetzen) {
    Grafikdaten d;
    d.modus = auftrag.modus;
    d.titel = Grafiktitel(auftrag);
    const bool tag = auftrag.modus == Grafikmodus::Tag;
    const double dauer = ZeitTextInSekunden(auftrag.dauerText, 60);
    d.minutenpreis = tag && dauer == 0;
    AchseSetzen(d, auftrag, tag);

    const auto n = static_cast<std::size_t>(std::max(auftrag.zeilenplaetze, 0));
    d.beschriftung.assign(n, std::string());
    d.takt1.assign(n, 0);
    d.takt2.assign(n, 0.0f);
    d.preis.assign(static_cast<std::size_t>(d.schritte) + 1, std::vector<float>(n, 0.0f));
    d.restTakt.assign(static_cast<std::size_t>(d.schritte) + 1, std::vector<float>(n, 0.0f));

    const double start = Startsekunden(auftrag.zeitText);
    BeschriftungenNehmen(d, uebersicht(Grafikprobe{start, dauer, true}));

    d.maximum = 0;
    d.minimum = -1;
    bool proAnruf = false;
    d.vollstaendig = true;
    // The axis is stepped in single precision, as the drawing steps it.
    float x = static_cast<float>(d.achseVon);
    for (int k = 0; k <= d.schritte && x <= static_cast<float>(d.achseBis);
         ++k, x += static_cast<float>(d.achseSchritt)) {
        Grafikprobe probe;
        if (tag) {
            // 24:00 is midnight of the same day again.
            probe.start = std::fmod(std::floor(x) * 3600.0, 86400.0);
            probe.dauer = dauer;
            probe.proMinute = d.minutenpreis;
        } else {
            probe.start = start;
            probe.dauer = std::floor(x);
            probe.proMinute = false;
        }
        const Uebersichtsprobe ergebnis = uebersicht(probe);
        if (probe.proMinute) {
            BeschriftungenNehmen(d, ergebnis);
        }
        proAnruf = ProbeEintragen(d, k, ergebnis) || proAnruf;
        if (fortsetzen && !fortsetzen()) {
            d.vollstaendig = false;
            break;
        }
    }
    std::stable_sort(d.legende.begin(), d.legende.end(),
                     [](const Legendeneintrag& a, const Legendeneintrag& b) {
                         return SchluesselVor(a.schluessel, b.schluessel);
                     });

    const std::string waehrung = Einheitentext({}, auftrag.anzeige);
    if (d.minutenpreis) {
        d.einheit = waehrung + (proAnruf ? "/Anruf" : "/Min");
    } else {
        d.einheit = waehrung + " ";
    }
    return d;
}

unsigned KurvenFarbe(int zeile) {
    static constexpr unsigned kPalette[16] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    // Rows beyond 140 would reach below the palette; the cycle of 13 goes on.
    int c = (140 - zeile) % 13;
    if (c < 0) {
        c += 13;
    }
    if (c == 6) {
        return 0x000000;
    }
    return kPalette[c + 1];
}

} // namespace zarn
