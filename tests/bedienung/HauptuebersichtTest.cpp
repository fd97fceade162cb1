/*
 * Checks UebersichtBerechnen, which fills the main window's list and related display fields. Row 0
 * of the list holds the headings, followed by one row per provider or per tariff part; the marked
 * row, chosen provider, display amount and result text are set too. The fixture writes
 * anbieter.dat and tarife.dat from an Aufbau, loads the directory, lists the providers in file
 * order, and sets euro output together with the date, time and zone. Each test then sets the
 * length, sorting and flags. The second argument is true for the per-minute view and false for a
 * priced length. Sortierschluessel and SchluesselVor build and compare text keys that start with a
 * price.
 */
#include "bedienung/Hauptuebersicht.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Eingaben.h"
#include "tarif/Testdaten.h"
#include "tarif/Zeittext.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;
using test::AnbieterDaten;
using test::Slot;
using test::Slots;
using test::Tarif;

// Providers with their one table each: the table number is the position.
struct Aufbau {
    // Each pair is a provider and the slots of its single rate table.
    std::vector<std::pair<AnbieterDaten, Slots>> anbieter;
};

class Uebersicht : public testing::Test {
protected:
    Uebersicht() : ordner_("uebersicht"), uhr_(2003y / June / 4, 10 * 3600) {}

    // Each call replaces the application held in anwendung_, which owns everything the returned
    // reference reaches.
    Anwendung& Anlegen(const Aufbau& aufbau) {
        std::vector<AnbieterDaten> anbieter;
        std::vector<std::optional<test::Tabelle>> tabellen;
        for (std::size_t i = 0; i < aufbau.anbieter.size(); ++i) {
            auto a = aufbau.anbieter[i].first;
            // Tariffs get table i plus 1, so provider 0 uses table 1, the first entry written to
            // tarife.dat.
            for (auto& t : a.tarife) {
                // A negative number stays: a tariff without rate tables.
                if (t.tabelle >= 0) {
                    t.tabelle = static_cast<std::int32_t>(i + 1);
                }
            }
            anbieter.push_back(a);
            tabellen.push_back(test::UeberallGleich(aufbau.anbieter[i].second));
        }
        ordner_.Schreiben("anbieter.dat", test::AnbieterDat(anbieter));
        ordner_.Schreiben("tarife.dat", test::TarifeDat(tabellen));
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        // The directory is loaded from the file just written. The choice list is then filled with
        // each provider's name and index, and the first provider is selected.
        auto v = AnbieterLaden(anwendung_->anbieterDat);
        EXPECT_TRUE(v.has_value());
        anwendung_->verzeichnis = std::move(*v);
        auto& f = anwendung_->fenster;
        for (int i = 0; i < anwendung_->verzeichnis.anzahl(); ++i) {
            f.AnbieterWahl.Hinzufuegen(anwendung_->verzeichnis.anbieter[static_cast<std::size_t>(i)].Name, i);
        }
        f.AnbieterWahl.Waehlen(0);
        anwendung_->einstellungen.Normalisieren();
        // Pfennig 0 gives amounts in euros; the expected texts below are in that form, with a
        // trailing blank.
        anwendung_->einstellungen[Einstellung::Pfennig] = "0";
        anwendung_->einstellungen[Einstellung::EuroSymbol] = "-1";
        f.ZarnDatum.text = "04.06.2003";
        f.Zeit[0].text = "10:00:00";
        f.AktuelleZone = ZoneFern;
        return *anwendung_;
    }

    // Collects one column from every row after the headings.
    static std::vector<std::string> Spalte(const Anwendung& anwendung, int spalte) {
        std::vector<std::string> texte;
        for (std::size_t z = 1; z < anwendung.fenster.Liste.size(); ++z) {
            texte.push_back(anwendung.fenster.Liste[z][static_cast<std::size_t>(spalte)]);
        }
        return texte;
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
};

// At 0.144 per minute, 50 seconds cost 0.144 times 50 over 60, which is 0.12. Since every amount
// ties, the order Anton, Berta, Cäsar, Dora comes from the tie-breaks alone, and Anton, billed by
// the second, shows no rest.
TEST_F(Uebersicht, GleichePreiseNachTaktRestsekundenUndNamen) {
    // All four charge 0.12 for 50 seconds.
    auto& anwendung = Anlegen({{
        {{"Dora", {Tarif{.kennzahl = "01004"}}}, {Slot(24, 0.144f, 10, 10)}}, // rest 0s
        {{"Cäsar", {Tarif{.kennzahl = "01003"}}}, {Slot(24, 0.12f, 30, 30)}}, // rest 10s
        {{"Berta", {Tarif{.kennzahl = "01002"}}}, {Slot(24, 0.12f)}},         // rest 10s
        {{"Anton", {Tarif{.kennzahl = "01001"}}}, {Slot(24, 0.144f, 1, 1)}},  // per second
    }});
    anwendung.einstellungen[Einstellung::Sortierung] = "1";
    DauerSetzen(anwendung, "0:50");
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
    EXPECT_EQ(Spalte(anwendung, 0),
              (std::vector<std::string>{"01001 Anton", "01002 Berta", "01003 Cäsar", "01004 Dora"}));
    EXPECT_EQ(Spalte(anwendung, 1), (std::vector<std::string>(4, "0.12 ")));
    EXPECT_EQ(Spalte(anwendung, 2), (std::vector<std::string>{"", "10s", "10s", "0s"}));
    EXPECT_EQ(anwendung.fenster.Liste[0], (std::array<std::string, 3>{"Anbieter", "€ ", "noch"}));
    // Row 1, the cheapest, is marked. Its provider becomes the selection and the display amount,
    // which is right-aligned for a priced length.
    EXPECT_EQ(anwendung.fenster.MarkierteZeile, 1);
    EXPECT_EQ(anwendung.fenster.AnbieterWahl.text, "Anton");
    EXPECT_EQ(anwendung.fenster.AnzeigeBetrag, "0.12 € ");
    EXPECT_EQ(anwendung.fenster.AnzeigeBetragAusrichtung, Ausrichtung::Rechts);
    EXPECT_EQ(anwendung.fenster.Ergebnistext, "Anton: 0.12");
    EXPECT_EQ(anwendung.fenster.Tarif96, "Tarife für Mittwoch, 04.06.2003");
}

TEST_F(Uebersicht, NachAnbieternBleibtDieReihenfolgeUndDerBesteIstMarkiert) {
    auto& anwendung = Anlegen({{
        {{"Teuer", {Tarif{}}}, {Slot(24, 0.09f)}},
        {{"Billig", {Tarif{}}}, {Slot(24, 0.03f)}},
        {{"Mittel", {Tarif{}}}, {Slot(24, 0.06f)}},
    }});
    // Sortierung 0 keeps file order. Two minutes cost 0.18, 0.06 and 0.12, and row 2, Billig, is
    // still marked as the cheapest.
    anwendung.einstellungen[Einstellung::Sortierung] = "0";
    DauerSetzen(anwendung, "2:00");
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
    EXPECT_EQ(Spalte(anwendung, 1), (std::vector<std::string>{"0.18 ", "0.06 ", "0.12 "}));
    EXPECT_EQ(anwendung.fenster.MarkierteZeile, 2);
    EXPECT_EQ(anwendung.fenster.AnbieterWahl.text, "Billig");
    // The table generator always sorts.
    UebersichtBerechnen(anwendung, false, Aufrufart::Tabelle);
    EXPECT_EQ(Spalte(anwendung, 1), (std::vector<std::string>{"0.06 ", "0.12 ", "0.18 "}));
    // Once the rows are sorted, the cheapest moves to row 1 and is marked there.
    EXPECT_EQ(anwendung.fenster.MarkierteZeile, 1);
}

// In the per-minute view, Pauschal (no minute price, a fee of 0.10) lists 0.10 with Anruf, and
// Gebuehr lists 0.09 with +0.05. The other rest cells give the tact, and the tariff without a
// table shows dashes and comes last.
TEST_F(Uebersicht, ProMinuteMitAnrufpreisUndTakten) {
    auto& anwendung = Anlegen({{
        {{"Pauschal", {Tarif{.kennzahl = "01011"}}}, {Slot(24, 0, 60, 60, 0.10f)}},
        {{"Sekunde", {Tarif{.kennzahl = "01012"}}}, {Slot(24, 0.11f, 1, 1)}},
        {{"Minute", {Tarif{.kennzahl = "01013"}}}, {Slot(24, 0.09f, 60, 60)}},
        {{"Gebuehr", {Tarif{.kennzahl = "01014"}}}, {Slot(24, 0.09f, 60, 1, 0.05f)}},
        {{"Ohne", {Tarif{.kennzahl = "01015", .tabelle = -1}}}, {Slot(24, 0.01f)}},
    }});
    anwendung.einstellungen[Einstellung::Sortierung] = "1";
    UebersichtBerechnen(anwendung, true, Aufrufart::Hauptfenster);
    EXPECT_EQ(Spalte(anwendung, 0),
              (std::vector<std::string>{"01013 Minute", "01014 Gebuehr", "01011 Pauschal", "01012 Sekunde",
                                        "01015 Ohne"}));
    EXPECT_EQ(Spalte(anwendung, 1),
              (std::vector<std::string>{"0.09 ", "0.09 ", "0.10 ", "0.11 ", "------ "}));
    EXPECT_EQ(Spalte(anwendung, 2), (std::vector<std::string>{"60s", "+0.05", "Anruf", "1s", ""}));
    EXPECT_EQ(anwendung.fenster.Liste[0], (std::array<std::string, 3>{"Anbieter", "€/Min", ""}));
    EXPECT_EQ(anwendung.fenster.AnzeigeBetrag, "0.09 €/Min");
    EXPECT_EQ(anwendung.fenster.AnzeigeBetragAusrichtung, Ausrichtung::Zentriert);
    // In this view the result text gives the kennzahl instead of the provider name.
    EXPECT_EQ(anwendung.fenster.Ergebnistext, "01013: 0.09 €/Min");

    // Pfennig 1 switches the heading and amounts to cent, and Netto removes VAT: 9 divided by 1.16
    // is 7.758, shown as 7.76.
    anwendung.einstellungen[Einstellung::Pfennig] = "1";
    anwendung.fenster.Netto = true;
    UebersichtBerechnen(anwendung, true, Aufrufart::Hauptfenster);
    EXPECT_EQ(anwendung.fenster.Liste[0][1], "ct/Min");
    EXPECT_EQ(anwendung.fenster.Liste[1][1], "7.76 "); // 9 ct net of 16 % VAT
    EXPECT_EQ(anwendung.fenster.AnzeigeBetrag, "7.76 ct/Min");
}

// With both Immer and Kein190 set, neither provider is listed. Only the headings row stays, and
// the display says Kein Tarif, centred. Clearing Kein190 brings back only the 0190 provider.
TEST_F(Uebersicht, KeinSichtbarerAnbieterGibtKeinTarif) {
    auto& anwendung = Anlegen({{
        {{"Angemeldet", {Tarif{.merkmale = 2}}}, {Slot(24, 0.05f)}},
        {{"Premium", {Tarif{.kennzahl = "0190123"}}}, {Slot(24, 0.05f)}},
    }});
    anwendung.auswahl.Immer = true;
    anwendung.auswahl.Kein190 = true;
    DauerSetzen(anwendung, "1:00");
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
    EXPECT_EQ(anwendung.fenster.Liste.size(), 1u);
    EXPECT_EQ(anwendung.fenster.AnzeigeBetrag, "Kein Tarif");
    EXPECT_EQ(anwendung.fenster.AnzeigeBetragAusrichtung, Ausrichtung::Zentriert);

    anwendung.auswahl.Kein190 = false;
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
    EXPECT_EQ(Spalte(anwendung, 0), (std::vector<std::string>{"0190123 Premium"}));
}

// AnbieterAuto 0 shows the chosen provider's tariff in detail. In the per-minute form each slot is
// one row with its hours, price and tact, and the row holding the start time is marked.
TEST_F(Uebersicht, DetailansichtTarifUndPreisaufstellung) {
    auto& anwendung = Anlegen({{
        {{"Sparruf", {Tarif{.name = "Basis", .kennzahl = "01001"}}},
         {Slot(8, 0.03f, 60, 1), Slot(18, 0.06f, 60, 60, 0.1f), Slot(24, 0.04f, 1, 1)}},
        {{"TALKLINE", {Tarif{.name = "Fix", .kennzahl = "01050"}}}, {Slot(24, 0.05f)}},
    }});
    auto& f = anwendung.fenster;
    f.AnbieterAuto = 0;
    f.Zeit[0].text = "8:00:00";
    UebersichtBerechnen(anwendung, true, Aufrufart::Hauptfenster);
    EXPECT_EQ(f.Gueltig, "Sparruf: Basis");
    EXPECT_EQ(f.Tarif96, "Mittwoch, 04.06.2003");
    ASSERT_EQ(f.Liste.size(), 4u);
    EXPECT_EQ(f.Liste[0], (std::array<std::string, 3>{"Zeit", "€/Min", "Basis"}));
    EXPECT_EQ(f.Liste[1], (std::array<std::string, 3>{"00-08", "0.03 ", "Takt: 60/1s"}));
    EXPECT_EQ(f.Liste[2], (std::array<std::string, 3>{"08-18", "0.06 ", "0.10, Takt: 60s"}));
    EXPECT_EQ(f.Liste[3], (std::array<std::string, 3>{"18-24", "0.04 ", "Takt: 1s"}));
    EXPECT_EQ(f.MarkierteZeile, 2); // 8:00:00 lies in 08-18
    EXPECT_EQ(f.AnzeigeBetrag, "0.06 €/Min");

    // Two minutes from 17:59 cross the 18:00 change: the fee of 0.10, one minute at 0.06 and one
    // at 0.04 add up to 0.20, and the last part is marked.
    f.Zeit[0].text = "17:59:00";
    DauerSetzen(anwendung, "2:00");
    f.Zeit[0].text = "17:59:00";
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
    ASSERT_EQ(f.Liste.size(), 4u);
    EXPECT_EQ(f.Liste[0], (std::array<std::string, 3>{"Tarifname", "Preis", "noch"}));
    EXPECT_EQ(f.Liste[1], (std::array<std::string, 3>{"Verbindung", "0.10", ""}));
    EXPECT_EQ(f.Liste[2], (std::array<std::string, 3>{"Basis", "0.06", ""}));
    EXPECT_EQ(f.Liste[3], (std::array<std::string, 3>{"Basis", "0.04", ""}));
    EXPECT_EQ(f.MarkierteZeile, 3);
    EXPECT_EQ(f.AnzeigeBetrag, "0.20 € ");

    // For a provider with a single slot, 30 seconds at 0.05 leave 30s in the rest column. The
    // per-minute form ends with a row saying there is no change of tariff.
    f.AnbieterWahl.Waehlen(1);
    DauerSetzen(anwendung, "0:30");
    f.Zeit[0].text = "10:00:00";
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
    EXPECT_EQ(f.Liste.back(), (std::array<std::string, 3>{"Fix", "0.05", "30s"}));
    UebersichtBerechnen(anwendung, true, Aufrufart::Hauptfenster);
    EXPECT_EQ(f.Liste.back(), (std::array<std::string, 3>{"", "--->", "kein Tarifwechsel"}));
}

// A provider without a tariff on that day: "Kein Tarif", and the table
// keeps its headings in both forms of the detail view.
TEST_F(Uebersicht, DetailansichtOhneTarifZeigtDieUeberschriften) {
    // A tariff with a negative table has no rates. The flag is true only for a length of 0:00,
    // which gives the per-minute heading with the tariff name; otherwise the priced heading is
    // used. Either way the list holds only headings, while row 1 stays marked.
    auto& anwendung = Anlegen({{{{"Ohne", {Tarif{.name = "Alt", .tabelle = -1}}}, {Slot(24, 0.05f)}}}});
    auto& f = anwendung.fenster;
    f.AnbieterAuto = 0;
    const struct {
        const char* dauer;
        std::array<std::string, 3> kopf;
    } faelle[] = {
        {"0:00", {"Zeit", "€/Min", "Alt"}},
        {"2:00", {"Tarifname", "Preis", "noch"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.dauer);
        DauerSetzen(anwendung, fall.dauer);
        UebersichtBerechnen(anwendung, ZeitTextInSekunden(f.Dauer.text, 60) == 0, Aufrufart::Hauptfenster);
        ASSERT_EQ(f.Liste.size(), 1u);
        EXPECT_EQ(f.Liste[0], fall.kopf);
        EXPECT_EQ(f.AnzeigeBetrag, "Kein Tarif");
        EXPECT_EQ(f.MarkierteZeile, 1);
    }
}

// After one calculation on a valid date, asking for the detail view on 31 February leaves both the
// list and the display amount as they were.
TEST_F(Uebersicht, UngueltigesDatumAendertNichts) {
    auto& anwendung = Anlegen({{{{"Sparruf", {Tarif{}}}, {Slot(24, 0.05f)}}}});
    UebersichtBerechnen(anwendung, true, Aufrufart::Hauptfenster);
    const auto vorher = anwendung.fenster.Liste;
    anwendung.fenster.ZarnDatum.text = "31.02.2003";
    anwendung.fenster.AnbieterAuto = 0;
    UebersichtBerechnen(anwendung, false, Aufrufart::Hauptfenster);
    EXPECT_EQ(anwendung.fenster.Liste, vorher);
    EXPECT_EQ(anwendung.fenster.AnzeigeBetrag, "0.05 €/Min");
}

// The key is the price as nine digits in units of 0.0001 (0.12 gives 1200, and 0.12345 rounds to
// 1235), followed by the given character and the number as seven digits. Then come up to three
// letters of the name, a blank, and the price text without its leading zero.
TEST(Sortierschluessel, Aufbau) {
    EXPECT_EQ(Sortierschluessel(0.12, '2', 9998999, "Sparruf"), "00000120029998999Spa .12");
    EXPECT_EQ(Sortierschluessel(0.12345, '1', 0, "Ab"), "00000123510000000Ab .12345");
    // abc sorts before ABD, the reverse of a plain byte comparison. A key of nines still sorts
    // before a bare name starting with Z.
    EXPECT_TRUE(SchluesselVor("00000120010000000abc .12", "00000120010000000ABD .12"));
    EXPECT_TRUE(SchluesselVor("99999999910000000Zzz 9", "Z-Anbieter"));
}

} // namespace
} // namespace zarn
