// The main window's control table: every control declared once, every
// reference to a control (parent, buddy, layout, Tab order, focus request)
// names one that the window builds.

#include "bedienung/Hauptsteuerelemente.h"

#include "bedienung/Fensterlayout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace zarn {
namespace {

// Gives a control's table name as a string, for failure messages.
std::string Name(Steuer s) {
    return std::string(Steuereintrag(s).name);
}

// These control kinds must take the keyboard focus. Every other kind, such as Beschriftung,
// Rahmen, Flaeche and Ausloeser, must not.
bool NimmtDenFokus(Art art) {
    switch (art) {
    case Art::Feld:
    case Art::Knopf:
    case Art::Kombi:
    case Art::Eingabekombi:
    case Art::Schalter:
    case Art::Zone:
    case Art::Leiste:
    case Art::Raster:
        return true;
    default:
        return false;
    }
}

// Each name is non-empty, used only once, and leads back through SteuerelementNamens to the same
// id, so the set ends with exactly kSteuerzahl names. A zone button's stem without its number
// finds nothing, and neither does the empty name.
TEST(Hauptsteuerelemente, NamenEindeutigUndFindbar) {
    std::set<std::string_view> namen;
    for (const Steuerelement& e : Hauptsteuerelemente()) {
        EXPECT_FALSE(e.name.empty());
        EXPECT_TRUE(namen.insert(e.name).second) << e.name << " doppelt";
        const Steuerelement* gefunden = SteuerelementNamens(e.name);
        ASSERT_NE(gefunden, nullptr) << e.name;
        EXPECT_EQ(gefunden->id, e.id) << e.name;
    }
    EXPECT_EQ(namen.size(), kSteuerzahl);
    EXPECT_EQ(SteuerelementNamens("Gebuehren"), nullptr);
    EXPECT_EQ(SteuerelementNamens(""), nullptr);
}

// The window builds in table order, so a frame must come before what it
// holds; a label's buddy and a box's or field's state must be there.
TEST(Hauptsteuerelemente, RahmenBuddysUndZustaendePassenZurArt) {
    for (const Steuerelement& e : Hauptsteuerelemente()) {
        SCOPED_TRACE(std::string(e.name));
        // Fensterflaeche is the root. It is the only entry with no frame to check, and it must be
        // of kind Flaeche.
        if (e.id == Steuer::Fensterflaeche) {
            EXPECT_EQ(e.art, Art::Flaeche);
            continue;
        }
        const Art rahmen = Steuereintrag(e.rahmen).art;
        EXPECT_TRUE(rahmen == Art::Rahmen || rahmen == Art::Flaeche) << Name(e.rahmen);
        // The frame's lower index means it is built before the control it holds.
        EXPECT_LT(Index(e.rahmen), Index(e.id));
        // A buddy other than Fensterflaeche is allowed only on a label. The control it names must
        // take the focus and sit in the label's frame.
        if (e.fuer != Steuer::Fensterflaeche) {
            EXPECT_EQ(e.art, Art::Beschriftung);
            EXPECT_TRUE(NimmtDenFokus(Steuereintrag(e.fuer).art)) << Name(e.fuer);
            EXPECT_EQ(Steuereintrag(e.fuer).rahmen, e.rahmen) << Name(e.fuer);
        }
        // A text field and a positive maximum length belong to Feld alone, a combo field to both
        // combo kinds, and completion only to Eingabekombi.
        EXPECT_EQ(e.textfeld != nullptr, e.art == Art::Feld);
        EXPECT_EQ(e.maxLaenge > 0, e.art == Art::Feld);
        EXPECT_EQ(e.kombifeld != nullptr, e.art == Art::Kombi || e.art == Art::Eingabekombi);
        if (e.ergaenzen != nullptr) {
            EXPECT_EQ(e.art, Art::Eingabekombi);
        }
    }
}

// Counts each control in the Tab order. A focusable control must appear exactly once and any other
// control not at all; a control that never appears reads as 0 through the map.
TEST(Hauptsteuerelemente, TabreihenfolgeBesuchtJedesFokussierbareEinmal) {
    std::map<Steuer, int> besuche;
    for (const Steuer s : Tabreihenfolge()) {
        ++besuche[s];
    }
    for (const Steuerelement& e : Hauptsteuerelemente()) {
        EXPECT_EQ(besuche[e.id], NimmtDenFokus(e.art) ? 1 : 0) << e.name;
    }
}

// Every control the window shows is placed exactly once, in the frame the
// table gives it; the hidden trigger and the client area are not.
TEST(Hauptsteuerelemente, LayoutPlatziertJedesSichtbareEinmalInSeinemRahmen) {
    // Each layout group may hold only controls whose table frame is that group's parent.
    std::map<Steuer, int> platziert;
    for (const Layoutgruppe& g : Layoutgruppen()) {
        for (const Steuer s : g.elemente) {
            ++platziert[s];
            EXPECT_EQ(Steuereintrag(s).rahmen, g.eltern) << Name(s) << " in " << Name(g.eltern);
        }
    }
    const Fensterlayout layout = LayoutBerechnen(kGrundbreite, kGrundhoehe);
    for (const Steuerelement& e : Hauptsteuerelemente()) {
        // Everything except Flaeche and Ausloeser counts as visible. A visible control must sit in
        // exactly one group and in the layout computed at the base size, and the others in
        // neither.
        const bool sichtbar = e.art != Art::Flaeche && e.art != Art::Ausloeser;
        const auto gruppen = platziert.find(e.id);
        EXPECT_EQ(gruppen == platziert.end() ? 0 : gruppen->second, sichtbar ? 1 : 0) << e.name;
        EXPECT_EQ(layout.steuerelemente.contains(e.id), sichtbar) << e.name;
    }
}

// FokusZiel turns a focus request into its control. For Gebuehren the zone picks the button,
// clamped so that 40 gives Gebuehren12 and -1 gives Gebuehren0.
TEST(Hauptsteuerelemente, FokuswunschNenntSeinSteuerelement) {
    const struct {
        Fokus fokus;
        int zone;
        std::optional<Steuer> ziel;
    } faelle[] = {
        {Fokus::Keiner, 0, std::nullopt},
        {Fokus::ZarnDatum, 0, Steuer::ZarnDatum},
        {Fokus::Zeit1, 0, Steuer::Zeit1},
        {Fokus::AnbieterAuto, 0, Steuer::AnbieterAuto},
        {Fokus::LogPartner, 0, Steuer::LogPartner},
        {Fokus::TarifWahl, 0, Steuer::TarifWahl},
        {Fokus::Reset, 0, Steuer::Reset},
        {Fokus::LogNow, 0, Steuer::LogNow},
        {Fokus::Gebuehren, 3, Steuer::Gebuehren3},
        {Fokus::Gebuehren, 12, Steuer::Gebuehren12},
        // A zone out of range names the nearest button, never none.
        {Fokus::Gebuehren, 40, Steuer::Gebuehren12},
        {Fokus::Gebuehren, -1, Steuer::Gebuehren0},
    };
    for (const auto& f : faelle) {
        Hauptzustand z;
        z.fokus = f.fokus;
        z.fokusZone = f.zone;
        EXPECT_EQ(FokusZiel(z), f.ziel) << static_cast<int>(f.fokus) << " " << f.zone;
    }
    // Every request but Keiner names a control that takes the focus.
    for (int i = static_cast<int>(Fokus::ZarnDatum); i <= static_cast<int>(Fokus::Reset); ++i) {
        Hauptzustand z;
        z.fokus = static_cast<Fokus>(i);
        const auto ziel = FokusZiel(z);
        ASSERT_TRUE(ziel.has_value()) << i;
        EXPECT_TRUE(NimmtDenFokus(Steuereintrag(*ziel).art)) << Name(*ziel);
    }
}

// Stufenknopf and StufeVon must undo each other for all four fields in both directions, with names
// Plus or Minus followed by the field number. Zonenknopf and ZoneVon must do the same for every
// zone, with names Gebuehren followed by the zone.
TEST(Hauptsteuerelemente, StufenUndZonenknoepfeHinUndZurueck) {
    for (int feld = 0; feld < 4; ++feld) {
        for (const bool plus : {false, true}) {
            const Steuer s = Stufenknopf(feld, plus);
            EXPECT_EQ(Name(s), (plus ? "Plus" : "Minus") + std::to_string(feld));
            const auto stufe = StufeVon(s);
            ASSERT_TRUE(stufe.has_value());
            EXPECT_EQ(stufe->feld, feld);
            EXPECT_EQ(stufe->plus, plus);
        }
    }
    for (int zone = 0; zone < kZonenzahl; ++zone) {
        const Steuer s = Zonenknopf(zone);
        EXPECT_EQ(Name(s), "Gebuehren" + std::to_string(zone));
        EXPECT_EQ(ZoneVon(s), zone);
    }
    // A control that is neither a step button nor a zone button gives no field and no zone.
    EXPECT_FALSE(StufeVon(Steuer::Dauer).has_value());
    EXPECT_FALSE(ZoneVon(Steuer::Rechnen).has_value());
}

} // namespace
} // namespace zarn
