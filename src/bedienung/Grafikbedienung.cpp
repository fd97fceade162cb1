/*
 * Connects the graph window to the main window's state and to the stored settings.
 * GrafikUebersichtsrechner copies the call once and returns a function that reruns the overview
 * for each sample, replacing only start, length and the per-minute flag. The other functions
 * either copy the main window's field texts and money flags into the order and view structures, or
 * read and write the graph's range and place in the settings. The range functions share the key
 * GrafikVon as their "something stored" marker, and the place functions share GrafikTop in the
 * same role.
 */
#include "bedienung/Grafikbedienung.h"

#include "basis/Zahltext.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Protokoll.h"
#include "tarif/Zeittext.h"

#include <cmath>
#include <utility>

namespace zarn {

Uebersichtsrechner GrafikUebersichtsrechner(Anwendung& anwendung, Grafikmodus modus) {
    // Without a call from the inputs, the returned function ignores its sample and always yields
    // an empty Uebersichtsprobe, so no sample gets a price.
    const auto gespraech = GespraechAusEingaben(anwendung);
    if (!gespraech) {
        return [](const Grafikprobe&) { return Uebersichtsprobe{}; };
    }
    Uebersichtsoptionen optionen = HauptfensterOptionen(
        anwendung, false, modus == Grafikmodus::Tag ? Aufrufart::GrafikTag : Aufrufart::GrafikDauer);
    // The graph compares every provider of the overview, also while the
    // main window explains a single one.
    optionen.uebersicht = true;
    // These two are fixed for every sample; the key set here is copied into each Probenzeile
    // below.
    optionen.sortiert = false;
    optionen.mitSchluessel = true;
    // The call and the options are captured by value, and `mutable` lets each sample overwrite the
    // copy's start, length and per-minute flag. The application is captured by reference, so it
    // must outlive the returned function.
    return [&anwendung, g = *gespraech, optionen](const Grafikprobe& probe) mutable {
        g.start = probe.start;
        g.dauer = probe.dauer;
        optionen.proMinute = probe.proMinute;
        const Uebersichtsergebnis e = UebersichtRechnen(anwendung.tarifdaten, g, optionen);
        Uebersichtsprobe ergebnis;
        ergebnis.zeilen.reserve(e.zeilen.size());
        for (const auto& zeile : e.zeilen) {
            Probenzeile z;
            z.mitTarif = zeile.mitTarif;
            // The first column becomes the curve's caption, so every overview row needs at least
            // one column.
            z.beschriftung = zeile.spalten[0];
            z.takt1 = zeile.takt1;
            z.takt2 = zeile.takt2;
            z.wert = zeile.wert;
            z.schluessel = zeile.schluessel;
            z.resttext = zeile.resttext;
            ergebnis.zeilen.push_back(std::move(z));
        }
        return ergebnis;
    };
}

// The field texts are taken as typed, unchecked. The start time comes from Zeit[0], the "from"
// field. Every entry of the directory gets a row place.
Grafikauftrag GrafikauftragFuer(const Anwendung& anwendung, Grafikmodus modus,
                                const Bereichsfelder& bereich) {
    const auto& f = anwendung.fenster;
    Grafikauftrag a;
    a.modus = modus;
    a.zonenText = ZonenText(anwendung);
    a.datumText = f.ZarnDatum.text;
    a.zeitText = f.Zeit[0].text;
    a.dauerText = f.Dauer.text;
    a.netto = f.Netto;
    a.anzeige = anwendung.Anzeige();
    a.bereich = bereich;
    a.zeilenplaetze = anwendung.verzeichnis.anzahl();
    return a;
}

// The hidden-curve flags are taken by value so that a caller can move its vector in.
Grafikansicht GrafikansichtFuer(const Anwendung& anwendung, std::vector<bool> ausgeblendet) {
    Grafikansicht ansicht;
    ansicht.ausgeblendet = std::move(ausgeblendet);
    ansicht.zeitText = anwendung.fenster.Zeit[0].text;
    ansicht.netto = anwendung.fenster.Netto;
    ansicht.anzeige = anwendung.Anzeige();
    ansicht.datumText = anwendung.fenster.ZarnDatum.text;
    return ansicht;
}

// Passes the main window's net flag, display mode and date text, so a readout is formatted with
// the same money settings the main window uses.
std::string GrafikAblesen(const Anwendung& anwendung, const Grafikdaten& daten, double x, double y) {
    const auto& f = anwendung.fenster;
    return Ablesetext(daten, x, y, f.Netto, anwendung.Anzeige(), f.ZarnDatum.text);
}

std::vector<std::string> GrafikAblesetexteAmRand(const Anwendung& anwendung, const Grafikdaten& daten) {
    const auto& f = anwendung.fenster;
    return AblesetexteAmRand(daten, f.Netto, anwendung.Anzeige(), f.ZarnDatum.text);
}

Bereichsfelder GrafikbereichOeffnen(Einstellungen& einstellungen, Grafikmodus modus) {
    if (modus == Grafikmodus::Tag) {
        // Hours as plain numbers; the settings are neither read nor written in this mode.
        return {"0", "24", "1"};
    }
    auto& e = einstellungen;
    // Only GrafikVon is checked, so clearing that key alone brings back the defaults. The defaults
    // are in seconds: 0, 1800 and 300 become 0:00, 30:00 and 5:00.
    if (e[Einstellung::GrafikVon].empty()) {
        e.ZahlSetzen(Einstellung::GrafikVon, 0);
        e.ZahlSetzen(Einstellung::GrafikBis, 1800);
        e.ZahlSetzen(Einstellung::GrafikSchritt, 300);
    }
    const auto text = [&e](Einstellung nummer) {
        // A value that ZahlAmAnfang cannot read shows as 0 seconds.
        return SekundenInDauerText(ZahlAmAnfang(e[nummer]).value_or(0));
    };
    return {text(Einstellung::GrafikVon), text(Einstellung::GrafikBis), text(Einstellung::GrafikSchritt)};
}

// The range is stored as seconds, the unit GrafikbereichOeffnen reads back and formats as m:ss.
void GrafikbereichSpeichern(Einstellungen& einstellungen, Grafikmodus modus, const Grafikbereich& bereich) {
    if (modus != Grafikmodus::Dauer) {
        return;
    }
    einstellungen[Einstellung::GrafikVon] = ZahlAlsText(bereich.von);
    einstellungen[Einstellung::GrafikBis] = ZahlAlsText(bereich.bis);
    einstellungen[Einstellung::GrafikSchritt] = ZahlAlsText(bereich.schritt);
}

void GrafikbereichVergessen(Einstellungen& einstellungen) {
    einstellungen[Einstellung::GrafikVon] = "";
}

// Width and height must both be finite and strictly larger than the frame. For example, a stored
// width of 6120 gives an inner width of 6000, while 120 or less leaves `innen` empty. The corner
// needs both edges.
std::optional<Grafiklage> GrafiklageLesen(const Einstellungen& einstellungen) {
    const auto& e = einstellungen;
    if (e[Einstellung::GrafikTop].empty()) {
        return std::nullopt;
    }
    const auto zahl = [&e](Einstellung nummer) -> std::optional<double> {
        const auto z = ZahlAmAnfang(e[nummer]);
        return z && std::isfinite(*z) ? z : std::nullopt;
    };
    Grafiklage lage;
    const auto breite = zahl(Einstellung::GrafikWidth);
    const auto hoehe = zahl(Einstellung::GrafikHeight);
    if (breite && hoehe && *breite > kGrafikRahmenbreite && *hoehe > kGrafikRahmenhoehe) {
        lage.innen = Grafikgroesse{*breite - kGrafikRahmenbreite, *hoehe - kGrafikRahmenhoehe};
    }
    const auto links = zahl(Einstellung::GrafikLeft);
    const auto oben = zahl(Einstellung::GrafikTop);
    if (links && oben) {
        lage.ecke = Grafikecke{*links, *oben};
    }
    // 2 is the value GrafiklageSchreiben writes for Grafikzustand::Maximiert.
    lage.maximiert = e.Zahl(Einstellung::GrafikState) == 2;
    return lage;
}

void GrafiklageSchreiben(Einstellungen& einstellungen, Grafikzustand zustand, const Grafikecke& ecke,
                         const Grafikgroesse& innen) {
    auto& e = einstellungen;
    e.ZahlSetzen(Einstellung::GrafikState, static_cast<long>(zustand));
    if (zustand != Grafikzustand::Normal) {
        return;
    }
    // Rounded to whole twips. The frame is added back, so Lesen and Schreiben round-trip: an inner
    // width of 6000 is stored as 6120 and read as 6000 again.
    e.ZahlSetzen(Einstellung::GrafikLeft, std::lround(ecke.links));
    e.ZahlSetzen(Einstellung::GrafikTop, std::lround(ecke.oben));
    e.ZahlSetzen(Einstellung::GrafikWidth, std::lround(innen.breite) + kGrafikRahmenbreite);
    e.ZahlSetzen(Einstellung::GrafikHeight, std::lround(innen.hoehe) + kGrafikRahmenhoehe);
}

} // namespace zarn
