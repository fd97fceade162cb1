/*
 * Tests the overview's click and key actions: grid rows, the overview box, the provider choice,
 * the label that switches profiles, the overview menu, the net switch and the leading zero. The
 * fixture writes anbieter.dat and tarife.dat, then starts the program through Starten as a user
 * would. Most actions only change settings or window state and set NeuBerechnen. Text that depends
 * on the new state appears only after Tick runs the timer, so the tests call Tick before checking
 * it.
 */
#include "bedienung/Uebersichtsaktionen.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Profile.h"
#include "bedienung/Zeitgeber.h"
#include "programm/Start.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Tarif;

// Two providers without registration (one with a blank in its name) and a
// cheaper one that needs registration, so that "ohne Anmeldung" and "alle
// Anbieter" list different providers. The program starts as usual: today,
// now, length 0, so the overview lists rates per minute.
class Uebersichtsaktionen : public testing::Test {
protected:
    // Each provider points to its own tariff table, and each table charges one flat rate all day:
    // Spar Ruf 0.06, Teuerfon 0.12 and Angemeldet 0.03. These rates are the 6.00, 12.00 and 3 ct
    // per minute seen below.
    Uebersichtsaktionen() : ordner_("uebersichtsaktionen"), uhr_(2003y / June / 4, 10 * 3600) {
        ordner_.Schreiben(
            "anbieter.dat",
            test::AnbieterDat({{"Spar Ruf", {Tarif{.kennzahl = "01012", .tabelle = 1}}},
                               {"Teuerfon", {Tarif{.kennzahl = "01099", .tabelle = 2}}},
                               {"Angemeldet", {Tarif{.kennzahl = "01013", .tabelle = 3, .merkmale = 2}}}}));
        ordner_.Schreiben("tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.06f)}),
                                                         test::UeberallGleich({Slot(24, 0.12f)}),
                                                         test::UeberallGleich({Slot(24, 0.03f)})}));
        // The Anwendung is created only after both files are written. It is held by pointer so
        // that it can be built in the constructor body.
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        // The start must not ask the program to quit, or the tests below would run against a
        // half-started window.
        const auto ergebnis = Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
        EXPECT_FALSE(ergebnis.beenden);
    }

    Anwendung& anwendung() { return *anwendung_; }
    Hauptzustand& fenster() { return anwendung_->fenster; }

    // This is where requested recalculations take effect.
    void Tick() { ZeitgeberTick(*anwendung_, std::string()); }

    // Row 0 is the header ("Zeit" in the detail view). Each later row's first cell holds the
    // dialling code, a blank, and the provider name.
    std::vector<std::string> Anbieterspalte() const {
        std::vector<std::string> texte;
        for (std::size_t z = 1; z < anwendung_->fenster.Liste.size(); ++z) {
            texte.push_back(anwendung_->fenster.Liste[z][0]);
        }
        return texte;
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
};

// Row 2 is "01099 Teuerfon". Clicking it switches to the detail view for Teuerfon (AnbieterAuto
// 0), scrolls the grid to the top and focuses the provider choice. After the Tick, the header
// shows the detail view.
TEST_F(Uebersichtsaktionen, ZeileWechseltZumAnbieterUndZurueckZurUebersicht) {
    auto& f = fenster();
    ASSERT_EQ(Anbieterspalte(), (std::vector<std::string>{"01012 Spar Ruf", "01099 Teuerfon"}));
    ASSERT_EQ(f.Gueltig, "ohne Anmeldung");

    ListeClick(anwendung(), 2);
    EXPECT_EQ(f.AnbieterWahl.text, "Teuerfon");
    EXPECT_EQ(f.AnbieterAuto, 0);
    EXPECT_TRUE(f.ListeNachOben);
    EXPECT_TRUE(f.AnbieterWahl.aktiv);
    EXPECT_EQ(f.fokus, Fokus::AnbieterWahl);
    EXPECT_TRUE(f.NeuBerechnen);
    Tick();
    EXPECT_EQ(f.Gueltig, "Teuerfon: Standard");
    EXPECT_EQ(f.Liste[0][0], "Zeit");

    // In the detail view any row brings the overview back.
    f.ListeNachOben = false;
    f.fokus = Fokus::Keiner;
    ListeClick(anwendung(), 1);
    EXPECT_EQ(f.AnbieterAuto, 1);
    EXPECT_FALSE(f.ListeNachOben);
    EXPECT_EQ(f.fokus, Fokus::Keiner);
    EXPECT_TRUE(f.NeuBerechnen);
    Tick();
    EXPECT_EQ(f.Gueltig, "ohne Anmeldung");
    EXPECT_EQ(f.AnbieterWahl.text, "Spar Ruf");

    // The name runs from the first blank on, blanks of its own included.
    f.AnbieterWahl.Waehlen(1);
    ListeClick(anwendung(), 1);
    EXPECT_EQ(f.AnbieterWahl.text, "Spar Ruf");
    EXPECT_EQ(f.AnbieterAuto, 0);
}

TEST_F(Uebersichtsaktionen, VorDemNaechstenTickGiltDieGezeichneteUebersicht) {
    // Two quick clicks: the grid still shows the overview, so the second
    // click picks that row's provider rather than leaving the detail view.
    auto& f = fenster();
    ListeClick(anwendung(), 2);
    ListeClick(anwendung(), 1);
    EXPECT_EQ(f.AnbieterAuto, 0);
    EXPECT_EQ(f.AnbieterWahl.text, "Spar Ruf");
}

// Row 0 is the header, row 3 lies past the two provider rows, and 30 and -1 lie outside the grid.
// None of these rows changes the view or the choice, but each still requests a recalculation.
// NeuBerechnen is reset before every click, so each click is checked on its own.
TEST_F(Uebersichtsaktionen, KlickAusserhalbDerAnbieterzeilenBleibtInDerUebersicht) {
    auto& f = fenster();
    for (int zeile : {0, 3, 30, -1}) {
        SCOPED_TRACE(zeile);
        f.AnbieterWahl.Waehlen(1);
        f.NeuBerechnen = false;
        ListeClick(anwendung(), zeile);
        EXPECT_EQ(f.AnbieterAuto, 1);
        EXPECT_EQ(f.AnbieterWahl.gewaehlt, 1);
        EXPECT_FALSE(f.ListeNachOben);
        EXPECT_TRUE(f.NeuBerechnen);
    }
}

// With the box at 1 (overview), the click keeps the focus where it is. With the box at 0, the
// click enables the provider choice and focuses it.
TEST_F(Uebersichtsaktionen, KastenUebersichtAnbieterwahlUndListenfokus) {
    auto& f = fenster();
    f.fokus = Fokus::Keiner;
    f.AnbieterAuto = 1;
    AnbieterAutoClick(anwendung());
    EXPECT_EQ(f.fokus, Fokus::Keiner);
    EXPECT_TRUE(f.NeuBerechnen);

    f.AnbieterAuto = 0;
    AnbieterAutoClick(anwendung());
    EXPECT_EQ(f.fokus, Fokus::AnbieterWahl);
    EXPECT_TRUE(f.AnbieterWahl.aktiv);
    Tick();

    // Entry 1 is Teuerfon here, so the amount shown is its flat rate of 0.12.
    AnbieterWahlClick(anwendung(), 1);
    EXPECT_TRUE(f.NeuBerechnen);
    Tick();
    EXPECT_EQ(f.Gueltig, "Teuerfon: Standard");
    EXPECT_EQ(f.AnzeigeBetrag, "12.00 ct/Min");

    f.fokus = Fokus::Keiner;
    // A letter is taken by the choice without moving the focus. Enter (13) moves the focus on to
    // the partner list.
    EXPECT_TRUE(AnbieterWahlTaste(anwendung(), U'a'));
    EXPECT_EQ(f.fokus, Fokus::Keiner);
    EXPECT_TRUE(AnbieterWahlTaste(anwendung(), 13));
    EXPECT_EQ(f.fokus, Fokus::LogPartner);

    f.fokus = Fokus::Keiner;
    // The grid passes its focus to the overview box only while that box is enabled.
    ListeFokus(anwendung());
    EXPECT_EQ(f.fokus, Fokus::AnbieterAuto);
    f.fokus = Fokus::Keiner;
    f.AnbieterAutoAktiv = false;
    ListeFokus(anwendung());
    EXPECT_EQ(f.fokus, Fokus::Keiner);
}

TEST_F(Uebersichtsaktionen, GueltigWechseltZwischenAllenAnbieternUndDemVorigenProfil) {
    auto& f = fenster();
    auto& e = anwendung().einstellungen;
    ASSERT_EQ(e[Einstellung::AktivesProfil], "ohne Anmeldung");

    // The label switches to "alle Anbieter", where the provider needing registration appears as
    // well. The rows run 3, 6, 12 ct, in order of price.
    GueltigClick(anwendung());
    EXPECT_EQ(e[Einstellung::AktivesProfil], "alle Anbieter");
    EXPECT_TRUE(f.NeuBerechnen);
    Tick();
    EXPECT_EQ(f.Gueltig, "alle Anbieter");
    EXPECT_EQ(Anbieterspalte(),
              (std::vector<std::string>{"01013 Angemeldet", "01012 Spar Ruf", "01099 Teuerfon"}));

    GueltigClick(anwendung());
    Tick();
    EXPECT_EQ(e[Einstellung::AktivesProfil], "ohne Anmeldung");
    EXPECT_EQ(Anbieterspalte(), (std::vector<std::string>{"01012 Spar Ruf", "01099 Teuerfon"}));

    // A user profile is remembered and comes back.
    e.profile().push_back({"Meins", "|Teuerfon []"});
    e[Einstellung::AktivesProfil] = "Meins";
    ProfilAnwenden(anwendung(), -1, -1);
    GueltigClick(anwendung());
    Tick();
    EXPECT_EQ(Anbieterspalte().size(), 3u);
    GueltigClick(anwendung());
    Tick();
    EXPECT_EQ(e[Einstellung::AktivesProfil], "Meins");
    EXPECT_EQ(f.Gueltig, "Meins");
    EXPECT_EQ(Anbieterspalte(), (std::vector<std::string>{"01099 Teuerfon"}));

    // In the detail view the label only brings the overview back.
    f.AnbieterAuto = 0;
    Tick();
    f.NeuBerechnen = false;
    GueltigClick(anwendung());
    EXPECT_EQ(f.AnbieterAuto, 1);
    EXPECT_EQ(e[Einstellung::AktivesProfil], "Meins");
    EXPECT_TRUE(f.NeuBerechnen);
}

// When "alle Anbieter" is already active and no earlier profile is remembered, the label leads to
// "ohne Anmeldung".
TEST_F(Uebersichtsaktionen, GueltigOhneGemerktesProfilFuehrtZuOhneAnmeldung) {
    auto& e = anwendung().einstellungen;
    e[Einstellung::AktivesProfil] = "alle Anbieter";
    ProfilAnwenden(anwendung(), -1, -1);
    GueltigClick(anwendung());
    EXPECT_EQ(e[Einstellung::AktivesProfil], "ohne Anmeldung");
    Tick();
    EXPECT_EQ(Anbieterspalte(), (std::vector<std::string>{"01012 Spar Ruf", "01099 Teuerfon"}));
}

// Builds the expected tick marks of the menu's 14 entries, with the listed entries ticked and all
// others clear.
std::array<bool, 14> Haken(std::initializer_list<int> gesetzt) {
    std::array<bool, 14> haken{};
    for (int i : gesetzt) {
        haken[static_cast<std::size_t>(i)] = true;
    }
    return haken;
}

// Each step clicks one entry and then compares every tick and the captions of entries 8 and 9.
// Traced from the start (1, 4, 6, 9): clicking 3 replaces tick 4 and turns the captions to DM/Pf.
// Clicking 6 toggles its own tick. Clicking 4 with 6 clear gives "EUR", and with 6 ticked gives
// "€". Entries 8/9 and 0/1 behave as pairs, 13 toggles, and 11 changes no tick.
TEST_F(Uebersichtsaktionen, MenueUebersichtHakenUndBeschriftungen) {
    const struct {
        int eintrag;
        std::array<bool, 14> haken;
        const char* text8;
        const char* text9;
    } schritte[] = {
        {-1, Haken({1, 4, 6, 9}), "Minutenpreis in €", "Minutenpreis in ct"}, // as started
        {3, Haken({1, 3, 6, 9}), "Minutenpreis in DM", "Minutenpreis in Pf"},
        {6, Haken({1, 3, 9}), "Minutenpreis in DM", "Minutenpreis in Pf"},
        {4, Haken({1, 4, 9}), "Minutenpreis in EUR", "Minutenpreis in ct"},
        {6, Haken({1, 4, 6, 9}), "Minutenpreis in €", "Minutenpreis in ct"},
        {8, Haken({1, 4, 6, 8}), "Minutenpreis in €", "Minutenpreis in ct"},
        {0, Haken({0, 4, 6, 8}), "Minutenpreis in €", "Minutenpreis in ct"},
        {1, Haken({1, 4, 6, 8}), "Minutenpreis in €", "Minutenpreis in ct"},
        {9, Haken({1, 4, 6, 9}), "Minutenpreis in €", "Minutenpreis in ct"},
        {13, Haken({1, 4, 6, 9, 13}), "Minutenpreis in €", "Minutenpreis in ct"},
        {11, Haken({1, 4, 6, 9, 13}), "Minutenpreis in €", "Minutenpreis in ct"},
        {13, Haken({1, 4, 6, 9}), "Minutenpreis in €", "Minutenpreis in ct"},
    };
    for (const auto& schritt : schritte) {
        SCOPED_TRACE(schritt.eintrag);
        fenster().NeuBerechnen = false;
        if (schritt.eintrag >= 0) {
            UebersichtMenueClick(anwendung(), schritt.eintrag);
            EXPECT_TRUE(fenster().NeuBerechnen);
        }
        EXPECT_EQ(UebersichtMenueZustand(anwendung()),
                  (UebersichtMenue{schritt.haken, schritt.text8, schritt.text9}));
    }
    EXPECT_EQ(anwendung().einstellungen[Einstellung::Vordergrund], "0");
}

// 6 ct times 1.95583 is 11.735, shown as "11.73 Pf/Min". With net on, 6.00 / 1.16 gives 5.17.
// Entry 8 shows the same rate in € as 0.06.
TEST_F(Uebersichtsaktionen, WaehrungNettoUndSortierungZeigenSichBeimNaechstenTick) {
    auto& f = fenster();
    ASSERT_EQ(f.AnzeigeBetrag, "6.00 ct/Min");
    UebersichtMenueClick(anwendung(), 3);
    Tick();
    EXPECT_EQ(f.AnzeigeBetrag, "11.73 Pf/Min");
    UebersichtMenueClick(anwendung(), 4);
    NettoClick(anwendung(), true);
    EXPECT_TRUE(f.Netto);
    Tick();
    EXPECT_EQ(f.AnzeigeBetrag, "5.17 ct/Min");
    NettoClick(anwendung(), false);
    UebersichtMenueClick(anwendung(), 8);
    Tick();
    EXPECT_EQ(f.AnzeigeBetrag, "0.06 €/Min");

    // The list shows all providers again, then entry 0 reorders them. The marked row becomes 3,
    // Angemeldet's row in the new order.
    GueltigClick(anwendung());
    UebersichtMenueClick(anwendung(), 0);
    Tick();
    EXPECT_EQ(Anbieterspalte(),
              (std::vector<std::string>{"01012 Spar Ruf", "01099 Teuerfon", "01013 Angemeldet"}));
    EXPECT_EQ(f.MarkierteZeile, 3);
}

// NullClick flips the Null setting between "0" and "1". The dialling help puts "0," before the
// cheapest provider's code only while the setting is "1".
TEST_F(Uebersichtsaktionen, NullVorwaehlenSchaltetUndSchreibtDieWahlhilfe) {
    auto& f = fenster();
    auto& e = anwendung().einstellungen;
    f.OrtNach.text = "0201-123456";
    ASSERT_EQ(e[Einstellung::Null], "0");
    NullClick(anwendung());
    EXPECT_EQ(e[Einstellung::Null], "1");
    EXPECT_TRUE(f.NeuBerechnen);
    Tick();
    EXPECT_EQ(f.Wahlhilfe, "W&ähle 0,01012-0201-123456");
    NullClick(anwendung());
    EXPECT_EQ(e[Einstellung::Null], "0");
    Tick();
    EXPECT_EQ(f.Wahlhilfe, "W&ähle 01012-0201-123456");
}

} // namespace
} // namespace zarn
