#include "bedienung/Hauptsteuerelemente.h"

#include "bedienung/Eingaben.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Vorwahlen.h"

#include <algorithm>

namespace zarn {
namespace {

// The number fields consume a key or let it through unchanged.
Tastenwirkung Durchlassen(bool verbraucht, char32_t taste) {
    return verbraucht ? Tastenwirkung{true, 0} : Tastenwirkung{false, taste};
}

constexpr int kZoneTasten = 13;

const Steuerelement kTabelle[] = {
    {.name = "ZarnDatum",
     .fokus = Fokus::ZarnDatum,
     .textfeld = [](Hauptzustand& f) { return &f.ZarnDatum; },
     .taste = ZarnDatumTaste,
     .betreten = ZarnDatumBetreten,
     .verlassen = ZarnDatumVerlassen},
    {.name = "Zeit0",
     .fokus = Fokus::Zeit0,
     .textfeld = [](Hauptzustand& f) { return &f.Zeit[0]; },
     .taste = [](Anwendung& k, char32_t t) { return ZeitTaste(k, 0, t); },
     .betreten = [](Anwendung& k) { ZeitBetreten(k, 0); },
     .verlassen = [](Anwendung& k) { ZeitVerlassen(k, 0); }},
    {.name = "Zeit1",
     .fokus = Fokus::Zeit1,
     .textfeld = [](Hauptzustand& f) { return &f.Zeit[1]; },
     .taste = [](Anwendung& k, char32_t t) { return ZeitTaste(k, 1, t); },
     .betreten = [](Anwendung& k) { ZeitBetreten(k, 1); },
     .verlassen = [](Anwendung& k) { ZeitVerlassen(k, 1); }},
    {.name = "Dauer",
     .fokus = Fokus::Dauer,
     .textfeld = [](Hauptzustand& f) { return &f.Dauer; },
     .taste = DauerTaste,
     .geaendert = DauerAnwenden,
     .betreten = DauerBetreten,
     .verlassen = DauerVerlassen},
    {.name = "AnbieterAuto", .fokus = Fokus::AnbieterAuto},
    {.name = "AnbieterWahl",
     .fokus = Fokus::AnbieterWahl,
     .kombifeld = [](Hauptzustand& f) { return &f.AnbieterWahl; },
     .taste = [](Anwendung& k, char32_t t) { return Durchlassen(AnbieterWahlTaste(k, t), t); }},
    {.name = "DauerLeiste", .betreten = LeisteBetreten},
    {.name = "Reset", .fokus = Fokus::Reset},
    {.name = "LogPartner",
     .fokus = Fokus::LogPartner,
     .kombifeld = [](Hauptzustand& f) { return &f.LogPartner; },
     .ergaenzen = LogPartnerTaste,
     .geaendert = [](Anwendung& k) { LogPartnerTextGeaendert(k, k.fenster.LogPartner.text); },
     .verlassen = LogPartnerVerlassen},
    {.name = "OrtVon",
     .fokus = Fokus::OrtVon,
     .textfeld = [](Hauptzustand& f) { return &f.OrtVon; },
     .taste = [](Anwendung& k, char32_t t) { return Durchlassen(OrtVonTaste(k, t), t); },
     .verlassen = OrtVonVerlassen},
    {.name = "OrtNach",
     .fokus = Fokus::OrtNach,
     .textfeld = [](Hauptzustand& f) { return &f.OrtNach; },
     .taste = [](Anwendung& k, char32_t t) { return Durchlassen(OrtNachTaste(k, t), t); },
     .verlassen = OrtNachVerlassen},
    {.name = "Gebuehren", .fokus = Fokus::Gebuehren},
    {.name = "TarifWahl",
     .fokus = Fokus::TarifWahl,
     .kombifeld = [](Hauptzustand& f) { return &f.TarifWahl; },
     .ergaenzen = TarifWahlTaste,
     .verlassen = TarifWahlVerlassen},
    {.name = "LogNow", .fokus = Fokus::LogNow},
    {.name = "Liste", .betreten = ListeFokus},
};

constexpr std::string_view kTabreihenfolge[] = {
    "ZarnDatum",        "Zeit0",       "Zeit1",       "Dauer",      "AnbieterAuto", "AnbieterWahl",
    "DauerLeiste",      "Info",        "Hilfe",       "Start",      "Reset",        "Auswahl",
    "TabelleErstellen", "ZeigGrafik0", "ZeigGrafik1", "LogPartner", "OrtVon",       "OrtNach",
    "Gebuehren4",       "Gebuehren0",  "Gebuehren1",  "Gebuehren2", "Gebuehren3",   "Gebuehren6",
    "Gebuehren7",       "Gebuehren8",  "Gebuehren11", "Gebuehren9", "Gebuehren10",  "Gebuehren5",
    "Gebuehren12",      "TarifWahl",   "Wahlhilfe",   "LogNow",     "Liste",        "Netto",
};

} // namespace

std::span<const Steuerelement> Hauptsteuerelemente() {
    return kTabelle;
}

const Steuerelement* SteuerelementNamens(std::string_view name) {
    const auto* treffer = std::find_if(std::begin(kTabelle), std::end(kTabelle),
                                       [&](const Steuerelement& s) { return s.name == name; });
    return treffer == std::end(kTabelle) ? nullptr : treffer;
}

std::optional<std::string> FokusZiel(const Hauptzustand& f) {
    if (f.fokus == Fokus::Keiner) {
        return std::nullopt;
    }
    if (f.fokus == Fokus::Gebuehren) {
        return "Gebuehren" + std::to_string(std::clamp(f.fokusZone, 0, kZoneTasten - 1));
    }
    for (const auto& s : kTabelle) {
        if (s.fokus == f.fokus) {
            return std::string(s.name);
        }
    }
    return std::nullopt;
}

std::span<const std::string_view> Tabreihenfolge() {
    return kTabreihenfolge;
}

} // namespace zarn
