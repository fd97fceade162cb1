/*
 * Holds the single constant table of the main window's controls and the lookups over it. Each
 * entry sits at the index of its Steuer value, which is checked at compile time, so Steuereintrag
 * is a plain array access. The stepper and zone helpers compute Steuer values as offsets from
 * Minus0 and Gebuehren0, so they depend on those runs staying contiguous and in order in the enum.
 * Handlers come from the input modules; the key handlers of the number fields go through
 * Durchlassen. The Tab order is a separate list, independent of the table's order.
 */
#include "bedienung/Hauptsteuerelemente.h"

#include "bedienung/Eingaben.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Vorwahlen.h"

#include <algorithm>
#include <array>

namespace zarn {
namespace {

// The number fields consume a key or let it through unchanged.
Tastenwirkung Durchlassen(bool verbraucht, char32_t taste) {
    // A consumed key becomes `true` with character 0, so nothing is inserted. Otherwise the same
    // key comes back with `false`, for the window to insert.
    return verbraucht ? Tastenwirkung{true, 0} : Tastenwirkung{false, taste};
}

// Short names for the four parents, used only as `.rahmen` values in the table.
constexpr Steuer F = Steuer::Fensterflaeche;
constexpr Steuer G = Steuer::RahmenGespraech;
constexpr Steuer P = Steuer::RahmenPartner;
constexpr Steuer T = Steuer::Tarif96;

// Designated initialisers must follow the member order of Steuerelement; every field left out
// keeps its default, meaning parent client area, no buddy, no focus request and no handler.
// Entries must appear in enum order. The two time fields share ZeitTaste, ZeitBetreten and
// ZeitVerlassen, told apart by the index 0 or 1 bound in their lambdas. DauerLeiste and Rechnen
// sit directly in the client area. Zone buttons carry no focus value, so FokusZiel reaches them
// only through fokusZone.
constexpr std::array<Steuerelement, kSteuerzahl> kTabelle{{
    {.id = Steuer::Fensterflaeche, .name = "Fensterflaeche", .art = Art::Flaeche},
    // The call.
    {.id = Steuer::RahmenGespraech,
     .name = "RahmenGespraech",
     .art = Art::Rahmen,
     .beschriftung = "Gespräch"},
    {.id = Steuer::ZarnDatum,
     .name = "ZarnDatum",
     .art = Art::Feld,
     .rahmen = G,
     .maxLaenge = 10,
     .fokus = Fokus::ZarnDatum,
     .textfeld = [](Hauptzustand& f) { return &f.ZarnDatum; },
     .taste = ZarnDatumTaste,
     .betreten = ZarnDatumBetreten,
     .verlassen = ZarnDatumVerlassen},
    {.id = Steuer::Zeit0,
     .name = "Zeit0",
     .art = Art::Feld,
     .rahmen = G,
     .maxLaenge = 8,
     .fokus = Fokus::Zeit0,
     .textfeld = [](Hauptzustand& f) { return &f.Zeit[0]; },
     .taste = [](Anwendung& k, char32_t t) { return ZeitTaste(k, 0, t); },
     .betreten = [](Anwendung& k) { ZeitBetreten(k, 0); },
     .verlassen = [](Anwendung& k) { ZeitVerlassen(k, 0); }},
    {.id = Steuer::Zeit1,
     .name = "Zeit1",
     .art = Art::Feld,
     .rahmen = G,
     .maxLaenge = 8,
     .fokus = Fokus::Zeit1,
     .textfeld = [](Hauptzustand& f) { return &f.Zeit[1]; },
     .taste = [](Anwendung& k, char32_t t) { return ZeitTaste(k, 1, t); },
     .betreten = [](Anwendung& k) { ZeitBetreten(k, 1); },
     .verlassen = [](Anwendung& k) { ZeitVerlassen(k, 1); }},
    {.id = Steuer::Dauer,
     .name = "Dauer",
     .art = Art::Feld,
     .rahmen = G,
     .maxLaenge = 9,
     .fokus = Fokus::Dauer,
     .textfeld = [](Hauptzustand& f) { return &f.Dauer; },
     .taste = DauerTaste,
     .geaendert = DauerAnwenden,
     .betreten = DauerBetreten,
     .verlassen = DauerVerlassen},
    {.id = Steuer::LabelDatum,
     .name = "LabelDatum",
     .art = Art::Beschriftung,
     .rahmen = G,
     .beschriftung = "A&m",
     .fuer = Steuer::ZarnDatum},
    {.id = Steuer::LabelVon,
     .name = "LabelVon",
     .art = Art::Beschriftung,
     .rahmen = G,
     .beschriftung = "&Von",
     .fuer = Steuer::Zeit0},
    {.id = Steuer::LabelBis,
     .name = "LabelBis",
     .art = Art::Beschriftung,
     .rahmen = G,
     .beschriftung = "&Bis",
     .fuer = Steuer::Zeit1},
    {.id = Steuer::LabelDauer,
     .name = "LabelDauer",
     .art = Art::Beschriftung,
     .rahmen = G,
     .beschriftung = "&Dauer",
     .fuer = Steuer::Dauer},
    {.id = Steuer::Minus0, .name = "Minus0", .art = Art::Stufenknopf, .rahmen = G, .beschriftung = "-"},
    {.id = Steuer::Plus0, .name = "Plus0", .art = Art::Stufenknopf, .rahmen = G, .beschriftung = "+"},
    {.id = Steuer::Minus1, .name = "Minus1", .art = Art::Stufenknopf, .rahmen = G, .beschriftung = "-"},
    {.id = Steuer::Plus1, .name = "Plus1", .art = Art::Stufenknopf, .rahmen = G, .beschriftung = "+"},
    {.id = Steuer::Minus2, .name = "Minus2", .art = Art::Stufenknopf, .rahmen = G, .beschriftung = "-"},
    {.id = Steuer::Plus2, .name = "Plus2", .art = Art::Stufenknopf, .rahmen = G, .beschriftung = "+"},
    {.id = Steuer::Minus3, .name = "Minus3", .art = Art::Stufenknopf, .rahmen = G, .beschriftung = "-"},
    {.id = Steuer::Plus3, .name = "Plus3", .art = Art::Stufenknopf, .rahmen = G, .beschriftung = "+"},
    {.id = Steuer::AnbieterWahl,
     .name = "AnbieterWahl",
     .art = Art::Kombi,
     .rahmen = G,
     .fokus = Fokus::AnbieterWahl,
     .kombifeld = [](Hauptzustand& f) { return &f.AnbieterWahl; },
     .taste = [](Anwendung& k, char32_t t) { return Durchlassen(AnbieterWahlTaste(k, t), t); }},
    {.id = Steuer::AnbieterAuto,
     .name = "AnbieterAuto",
     .art = Art::Schalter,
     .rahmen = G,
     .beschriftung = "Übersicht",
     .fokus = Fokus::AnbieterAuto},
    {.id = Steuer::Info, .name = "Info", .art = Art::Knopf, .rahmen = G, .beschriftung = "Info"},
    // The button named "Hilfe" fetches new tariff files; help is in the menu.
    {.id = Steuer::Hilfe, .name = "Hilfe", .art = Art::Knopf, .rahmen = G, .beschriftung = "Update"},
    {.id = Steuer::Start, .name = "Start", .art = Art::Knopf, .rahmen = G, .beschriftung = "&Start"},
    {.id = Steuer::Reset,
     .name = "Reset",
     .art = Art::Knopf,
     .rahmen = G,
     .beschriftung = "&Reset",
     .fokus = Fokus::Reset},
    {.id = Steuer::Auswahl,
     .name = "Auswahl",
     .art = Art::Knopf,
     .rahmen = G,
     .beschriftung = "Anbieter + Tarife"},
    {.id = Steuer::TabelleErstellen,
     .name = "TabelleErstellen",
     .art = Art::Knopf,
     .rahmen = G,
     .beschriftung = "Tabelle erstellen"},
    {.id = Steuer::ZeigGrafik0,
     .name = "ZeigGrafik0",
     .art = Art::Knopf,
     .rahmen = G,
     .beschriftung = "Grafik 2&4h"},
    {.id = Steuer::ZeigGrafik1,
     .name = "ZeigGrafik1",
     .art = Art::Knopf,
     .rahmen = G,
     .beschriftung = "Grafik Da&uer"},
    {.id = Steuer::DauerLeiste,
     .name = "DauerLeiste",
     .art = Art::Leiste,
     .rahmen = F,
     .betreten = LeisteBetreten},
    // The call partner, the numbers and the zone.
    {.id = Steuer::RahmenPartner,
     .name = "RahmenPartner",
     .art = Art::Rahmen,
     .beschriftung = "Gesprächs&partner"},
    {.id = Steuer::LogPartner,
     .name = "LogPartner",
     .art = Art::Eingabekombi,
     .rahmen = P,
     .fokus = Fokus::LogPartner,
     .kombifeld = [](Hauptzustand& f) { return &f.LogPartner; },
     .ergaenzen = LogPartnerTaste,
     .geaendert = [](Anwendung& k) { LogPartnerTextGeaendert(k, k.fenster.LogPartner.text); },
     .verlassen = LogPartnerVerlassen},
    {.id = Steuer::OrtVon,
     .name = "OrtVon",
     .art = Art::Feld,
     .rahmen = P,
     .maxLaenge = 20,
     .fokus = Fokus::OrtVon,
     .textfeld = [](Hauptzustand& f) { return &f.OrtVon; },
     .taste = [](Anwendung& k, char32_t t) { return Durchlassen(OrtVonTaste(k, t), t); },
     .verlassen = OrtVonVerlassen},
    {.id = Steuer::OrtNach,
     .name = "OrtNach",
     .art = Art::Feld,
     .rahmen = P,
     .maxLaenge = 30,
     .fokus = Fokus::OrtNach,
     .textfeld = [](Hauptzustand& f) { return &f.OrtNach; },
     .taste = [](Anwendung& k, char32_t t) { return Durchlassen(OrtNachTaste(k, t), t); },
     .verlassen = OrtNachVerlassen},
    // Its text ("e&igene Vorwahl" or the place) comes with the state.
    {.id = Steuer::TextVon, .name = "TextVon", .art = Art::Beschriftung, .rahmen = P, .fuer = Steuer::OrtVon},
    // "&Reset" and "&o2" have these letters already.
    {.id = Steuer::TextNach,
     .name = "TextNach",
     .art = Art::Beschriftung,
     .rahmen = P,
     .beschriftung = "Ruf&nummer",
     .fuer = Steuer::OrtNach},
    // The zones' captions are those of the logs (Zonenbeschriftung).
    {.id = Steuer::Gebuehren0, .name = "Gebuehren0", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren1, .name = "Gebuehren1", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren2, .name = "Gebuehren2", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren3, .name = "Gebuehren3", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren4, .name = "Gebuehren4", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren5, .name = "Gebuehren5", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren6, .name = "Gebuehren6", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren7, .name = "Gebuehren7", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren8, .name = "Gebuehren8", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren9, .name = "Gebuehren9", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren10, .name = "Gebuehren10", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren11, .name = "Gebuehren11", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::Gebuehren12, .name = "Gebuehren12", .art = Art::Zone, .rahmen = P},
    {.id = Steuer::TarifWahl,
     .name = "TarifWahl",
     .art = Art::Eingabekombi,
     .rahmen = P,
     .fokus = Fokus::TarifWahl,
     .kombifeld = [](Hauptzustand& f) { return &f.TarifWahl; },
     .ergaenzen = TarifWahlTaste,
     .verlassen = TarifWahlVerlassen},
    {.id = Steuer::Wahlhilfe, .name = "Wahlhilfe", .art = Art::Knopf, .rahmen = P, .beschriftung = "W&ähle"},
    {.id = Steuer::LogNow,
     .name = "LogNow",
     .art = Art::Knopf,
     .rahmen = P,
     .beschriftung = "Gespräch protokollieren",
     .fokus = Fokus::LogNow},
    // The prices.
    {.id = Steuer::Tarif96, .name = "Tarif96", .art = Art::Rahmen, .beschriftung = "Tarife"},
    {.id = Steuer::Gueltig, .name = "Gueltig", .art = Art::Beschriftung, .rahmen = T},
    {.id = Steuer::Liste, .name = "Liste", .art = Art::Raster, .rahmen = T, .betreten = ListeFokus},
    {.id = Steuer::AnzeigeBetrag, .name = "AnzeigeBetrag", .art = Art::Betrag, .rahmen = T},
    {.id = Steuer::Angaben,
     .name = "Angaben",
     .art = Art::Beschriftung,
     .rahmen = T,
     .beschriftung = "Angaben ohne Gewähr"},
    {.id = Steuer::Netto, .name = "Netto", .art = Art::Schalter, .rahmen = T, .beschriftung = "n&etto"},
    {.id = Steuer::Rechnen,
     .name = "Rechnen",
     .art = Art::Ausloeser,
     .rahmen = F,
     .beschriftung = "Aktualisieren"},
}};

// Run inside static_assert, so a reordered entry stops the build. So does a missing one: the array
// would be padded with value-initialised entries whose id is Fensterflaeche, at the wrong index.
constexpr bool EintraegeAnIhremPlatz() {
    for (std::size_t i = 0; i < kTabelle.size(); ++i) {
        if (Index(kTabelle[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(EintraegeAnIhremPlatz(), "entry i of the control table must be Steuer i");
// The zone buttons Gebuehren0 to Gebuehren12 (13 entries) must form one contiguous run equal in
// size to kZonenzahl, because Zonenknopf and ZoneVon convert by offset.
static_assert(Index(Steuer::Gebuehren12) - Index(Steuer::Gebuehren0) + 1 == kZonenzahl);

// Differs from the table's order. AnbieterAuto comes before AnbieterWahl, and the zone buttons
// follow the listed sequence rather than their numbers. Frames, labels, steppers, AnzeigeBetrag,
// Gueltig, Angaben and Rechnen are not in the sequence.
constexpr Steuer kTabreihenfolge[] = {
    Steuer::ZarnDatum,
    Steuer::Zeit0,
    Steuer::Zeit1,
    Steuer::Dauer,
    Steuer::AnbieterAuto,
    Steuer::AnbieterWahl,
    Steuer::DauerLeiste,
    Steuer::Info,
    Steuer::Hilfe,
    Steuer::Start,
    Steuer::Reset,
    Steuer::Auswahl,
    Steuer::TabelleErstellen,
    Steuer::ZeigGrafik0,
    Steuer::ZeigGrafik1,
    Steuer::LogPartner,
    Steuer::OrtVon,
    Steuer::OrtNach,
    Steuer::Gebuehren4,
    Steuer::Gebuehren0,
    Steuer::Gebuehren1,
    Steuer::Gebuehren2,
    Steuer::Gebuehren3,
    Steuer::Gebuehren6,
    Steuer::Gebuehren7,
    Steuer::Gebuehren8,
    Steuer::Gebuehren11,
    Steuer::Gebuehren9,
    Steuer::Gebuehren10,
    Steuer::Gebuehren5,
    Steuer::Gebuehren12,
    Steuer::TarifWahl,
    Steuer::Wahlhilfe,
    Steuer::LogNow,
    Steuer::Liste,
    Steuer::Netto,
};

} // namespace

// A view of the static table, valid for the whole run.
std::span<const Steuerelement> Hauptsteuerelemente() {
    return kTabelle;
}

// Direct indexing without a check, relying on the static_assert above; s must be one of the
// enumerators.
const Steuerelement& Steuereintrag(Steuer s) {
    return kTabelle[Index(s)];
}

// Linear search returning the first entry whose name matches exactly, case included.
const Steuerelement* SteuerelementNamens(std::string_view name) {
    const auto* treffer = std::find_if(kTabelle.begin(), kTabelle.end(),
                                       [&](const Steuerelement& s) { return s.name == name; });
    return treffer == kTabelle.end() ? nullptr : treffer;
}

// Steppers alternate minus and plus per field, starting at Minus0. For example, field 2 with plus
// gives Index(Minus0) + 4 + 1, which is Plus2. Fields outside 0 to 3 are clamped, so -1 gives the
// date's buttons and 7 the duration's.
Steuer Stufenknopf(int feld, bool plus) {
    return static_cast<Steuer>(Index(Steuer::Minus0) + 2 * static_cast<std::size_t>(std::clamp(feld, 0, 3)) +
                               (plus ? 1 : 0));
}

// Out-of-range zones are clamped: -1 gives Gebuehren0, and 20 gives Gebuehren12.
Steuer Zonenknopf(int zone) {
    return static_cast<Steuer>(Index(Steuer::Gebuehren0) +
                               static_cast<std::size_t>(std::clamp(zone, 0, kZonenzahl - 1)));
}

// The inverse of Stufenknopf. For Plus2, the offset is 5, so the field is 5 / 2 = 2 and plus is
// true because the offset is odd. The kind is checked first, so no other control is mistaken for a
// stepper.
std::optional<Stufe> StufeVon(Steuer s) {
    if (Steuereintrag(s).art != Art::Stufenknopf) {
        return std::nullopt;
    }
    const auto i = static_cast<int>(Index(s) - Index(Steuer::Minus0));
    return Stufe{i / 2, i % 2 == 1};
}

// Gebuehren5 gives 5; any control that is not of the zone kind gives nullopt.
std::optional<int> ZoneVon(Steuer s) {
    if (Steuereintrag(s).art != Art::Zone) {
        return std::nullopt;
    }
    return static_cast<int>(Index(s) - Index(Steuer::Gebuehren0));
}

std::optional<Steuer> FokusZiel(const Hauptzustand& f) {
    if (f.fokus == Fokus::Keiner) {
        return std::nullopt;
    }
    // This must precede the loop, because no table entry carries Fokus::Gebuehren; fokusZone is
    // clamped through Zonenknopf.
    if (f.fokus == Fokus::Gebuehren) {
        return Zonenknopf(f.fokusZone);
    }
    // The first entry carrying the requested focus value wins. A value that no entry carries gives
    // nullopt.
    for (const auto& s : kTabelle) {
        if (s.fokus == f.fokus) {
            return s.id;
        }
    }
    return std::nullopt;
}

// A view of the static array, valid for the whole run.
std::span<const Steuer> Tabreihenfolge() {
    return kTabreihenfolge;
}

} // namespace zarn
