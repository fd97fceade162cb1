/*
 * Tests for the overview calculation. Ordner writes small provider and tariff files into a
 * temporary folder, and Tarifdaten loads them through VerzeichnisLaden. UebersichtRechnen then
 * runs with a call from Gespraech and options from Alle. The tests compare the grid, row order,
 * marked row, best provider, label and amount with expected values. Other checks are that the
 * amount-only result (nurBetrag) matches both the full result and PreiseRechnen, that a reused
 * result equals a fresh one, and that rows follow SchluesselVor order. Zuordnung per date and area
 * code and AuswahlFilter are tested at the end.
 */
#include "tarif/Testdaten.h"
#include "tarif/Zeittext.h"
#include "uebersicht/Uebersicht.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <tuple>

namespace zarn {
namespace {

using namespace std::chrono;
using test::AnbieterDaten;
using test::Slot;
using test::Slots;
using test::Tarif;

using Zeilen = std::vector<std::array<std::string, 3>>;

// A folder with anbieter.dat and tarife.dat: each provider has its own
// table, the same in every zone, numbered by its position.
class Ordner {
public:
    // The process id keeps concurrent test processes apart, and the static counter keeps folders
    // within one process apart: the third Ordner of process 4711 gets
    // zarn-uebersichtrechnen-4711-3.
    explicit Ordner(const std::vector<std::pair<AnbieterDaten, Slots>>& anbieter)
        : pfad_(std::filesystem::temp_directory_path() /
                ("zarn-uebersichtrechnen-" + std::to_string(::getpid()) + "-" + std::to_string(++zaehler_))) {
        std::filesystem::create_directories(pfad_);
        Schreiben(anbieter);
    }
    // Removes the whole folder. The Faelle loop builds its Ordner inside the loop body, so each
    // case starts from an empty folder.
    ~Ordner() { std::filesystem::remove_all(pfad_); }

    // Can be called again after construction to replace both files, as the Zuordnung test does.
    // Provider i gets table number i+1, and tabellen gets exactly one entry per provider, so that
    // entry stays at index i even for a provider without a table.
    void Schreiben(const std::vector<std::pair<AnbieterDaten, Slots>>& anbieter) const {
        std::vector<AnbieterDaten> daten;
        std::vector<std::optional<test::Tabelle>> tabellen;
        for (std::size_t i = 0; i < anbieter.size(); ++i) {
            // A copy, because the table numbers are rewritten and the caller's data are const.
            auto a = anbieter[i].first;
            for (auto& t : a.tarife) {
                // A negative table number marks a tariff without a table, as for "Ohne" with -1,
                // and is left as it is.
                if (t.tabelle >= 0) {
                    t.tabelle = static_cast<std::int32_t>(i + 1);
                }
            }
            daten.push_back(a);
            tabellen.push_back(test::UeberallGleich(anbieter[i].second));
        }
        Datei("anbieter.dat", test::AnbieterDat(daten));
        Datei("tarife.dat", test::TarifeDat(tabellen));
    }
    const std::filesystem::path& pfad() const { return pfad_; }

private:
    // The ofstream is a temporary, so it is closed and flushed at the end of the statement, before
    // the rename moves the file over the old one.
    void Datei(const std::string& name, const std::vector<std::uint8_t>& inhalt) const {
        // A new file (new inode), as the tariff update puts it in place.
        const auto neu = pfad_ / (name + ".neu");
        std::ofstream(neu, std::ios::binary)
            .write(reinterpret_cast<const char*>(inhalt.data()), static_cast<std::streamsize>(inhalt.size()));
        std::filesystem::rename(neu, pfad_ / name);
    }

    // Shared by every Ordner and never reset, so folder names stay unique for the whole run.
    static inline int zaehler_ = 0;
    std::filesystem::path pfad_;
};

// A long-distance call from area code 0201, by default on 2003-06-04. Tests that need another zone
// set it on the result.
Gespraechsbeschreibung Gespraech(const std::string& uhrzeit, double dauer, Datum datum = 2003y / June / 4) {
    Gespraechsbeschreibung g;
    g.datum = datum;
    g.start = ZeitTextInSekunden(uhrzeit, 3600);
    g.dauer = dauer;
    g.zone = ZoneFern;
    g.eigeneVorwahl = "0201";
    return g;
}

// Selects all anzahl providers and names the profile "alle Anbieter", which is the text the Faelle
// test expects back in e.gueltig.
Uebersichtsoptionen Alle(std::size_t anzahl, bool proMinute, bool sortiert) {
    Uebersichtsoptionen o;
    o.filter.ausgewaehlt.assign(anzahl, true);
    o.proMinute = proMinute;
    o.sortiert = sortiert;
    o.anbieter = 0;
    o.anzeige = {true, true, false};
    o.profilname = "alle Anbieter";
    return o;
}

// reihenfolge holds indices into zeilen, so this gives the first column of each row in display
// order.
std::vector<std::string> Namen(const Uebersichtsergebnis& e) {
    std::vector<std::string> namen;
    for (int z : e.reihenfolge) {
        namen.push_back(e.zeilen[static_cast<std::size_t>(z)].spalten[0]);
    }
    return namen;
}

// One expected result. markierteZeile counts grid rows with the heading as row 0. besterAnbieter
// is the provider's position in the anbieter list.
struct Fall {
    const char* name;
    std::vector<std::pair<AnbieterDaten, Slots>> anbieter;
    bool proMinute;
    bool sortiert;
    double dauer;
    Zeilen liste; // grid as shown, headings first
    std::vector<std::string> reihenfolge;
    int markierteZeile;
    int besterAnbieter;
    std::string anzeigeBetrag;
    Ausrichtung ausrichtung;
    std::string ergebnistext;
    double betrag;
};

// Listed in reverse name order, so the sorted and unsorted cases give different grids. Anton sits
// at index 3, which both cases expect as besterAnbieter.
const std::vector<std::pair<AnbieterDaten, Slots>> kGleichePreise = {
    // All four charge 0.12 for 50 seconds.
    {{"Dora", {Tarif{.kennzahl = "01004"}}}, {Slot(24, 0.144f, 10, 10)}}, // rest 0s
    {{"Cäsar", {Tarif{.kennzahl = "01003"}}}, {Slot(24, 0.12f, 30, 30)}}, // rest 10s
    {{"Berta", {Tarif{.kennzahl = "01002"}}}, {Slot(24, 0.12f)}},         // rest 10s
    {{"Anton", {Tarif{.kennzahl = "01001"}}}, {Slot(24, 0.144f, 1, 1)}},  // per second
};

// "Ohne" keeps table -1 in Schreiben, so it has no price and is expected last with "------".
// Pauschal at index 0 is the expected best.
const std::vector<std::pair<AnbieterDaten, Slots>> kMinutenformen = {
    {{"Pauschal", {Tarif{.kennzahl = "01011"}}}, {Slot(24, 0, 60, 60, 0.05f)}},
    {{"Ohne", {Tarif{.kennzahl = "01015", .tabelle = -1}}}, {Slot(24, 0.01f)}},
    {{"Gebuehr", {Tarif{.kennzahl = "01014"}}}, {Slot(24, 0.09f, 60, 1, 0.05f)}},
};

TEST(UebersichtRechnen, Faelle) {
    const std::vector<Fall> faelle = {
        {"Gleichstand: Sekundentakt vor Restsekunden, dann Name, in Preisordnung",
         kGleichePreise,
         false,
         true,
         50,
         {{"Anbieter", "€ ", "noch"},
          {"01001 Anton", "0.12 ", ""},
          {"01002 Berta", "0.12 ", "10s"},
          {"01003 Cäsar", "0.12 ", "10s"},
          {"01004 Dora", "0.12 ", "0s"}},
         {"01001 Anton", "01002 Berta", "01003 Cäsar", "01004 Dora"},
         1,
         3,
         "0.12 € ",
         Ausrichtung::Rechts,
         "Anton: 0.12",
         0.12},
        {"Ohne Sortierung bleibt die Verzeichnisordnung, der Beste ist markiert",
         kGleichePreise,
         false,
         false,
         50,
         {{"Anbieter", "€ ", "noch"},
          {"01004 Dora", "0.12 ", "0s"},
          {"01003 Cäsar", "0.12 ", "10s"},
          {"01002 Berta", "0.12 ", "10s"},
          {"01001 Anton", "0.12 ", ""}},
         {"01001 Anton", "01002 Berta", "01003 Cäsar", "01004 Dora"},
         4,
         3,
         "0.12 € ",
         Ausrichtung::Rechts,
         "Anton: 0.12",
         0.12},
        {"Pro Minute: Anrufpreis vor Gebühr, ohne Tarif zuletzt",
         kMinutenformen,
         true,
         true,
         0,
         {{"Anbieter", "€/Min", ""},
          {"01011 Pauschal", "0.05 ", "Anruf"},
          {"01014 Gebuehr", "0.09 ", "+0.05"},
          {"01015 Ohne", "------ ", ""}},
         {"01011 Pauschal", "01014 Gebuehr", "01015 Ohne"},
         1,
         0,
         "0.05 €/Anruf",
         Ausrichtung::Zentriert,
         "01011: 0.05 €/Anruf",
         0.05},
        {"Nur Anbieter ohne Tarif: Kein Tarif, nur die Überschriften",
         {{{"Ohne", {Tarif{.kennzahl = "01015", .tabelle = -1}}}, {Slot(24, 0.01f)}},
          {{"Alt", {Tarif{.kennzahl = "01016", .bis = "2002-12-31"}}}, {Slot(24, 0.01f)}}},
         false,
         true,
         60,
         {{"Anbieter", "€ ", "noch"}},
         {" Alt", "01015 Ohne"}, // no tariff on the date: no dial prefix either
         1,
         1,
         "Kein Tarif",
         Ausrichtung::Zentriert,
         ": Kein Tarif",
         0},
    };
    // Each case gets its own folder and Tarifdaten, so no loaded state carries over between cases.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Ordner ordner(fall.anbieter);
        Tarifdaten daten(ordner.pfad());
        // The directory must be loaded before any overview can be calculated.
        ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
        const auto e = UebersichtRechnen(daten, Gespraech("10:00:00", fall.dauer),
                                         Alle(fall.anbieter.size(), fall.proMinute, fall.sortiert));
        EXPECT_EQ(e.Liste(), fall.liste);
        EXPECT_EQ(Namen(e), fall.reihenfolge);
        EXPECT_EQ(e.markierteZeile, fall.markierteZeile);
        EXPECT_EQ(e.besterAnbieter, fall.besterAnbieter);
        // In the overview the chosen provider and the best one are the same.
        EXPECT_EQ(e.anbieter, fall.besterAnbieter);
        EXPECT_EQ(e.anzeigeBetrag, fall.anzeigeBetrag);
        EXPECT_EQ(e.anzeigeBetragAusrichtung, fall.ausrichtung);
        EXPECT_EQ(e.ergebnistext, fall.ergebnistext);
        EXPECT_NEAR(e.Betrag(), fall.betrag, 1e-6); // rates are stored as float
        // The validity text is the profile name that Alle sets.
        EXPECT_EQ(e.gueltig, std::optional<std::string>("alle Anbieter"));
    }
}

TEST(UebersichtRechnen, FilterNachAuswahlKlasseUnd0190) {
    Ordner ordner({
        {{"Gewaehlt", {Tarif{.kennzahl = "01001", .merkmale = 2}}}, {Slot(24, 0.05f)}},
        {{"Frei", {Tarif{.kennzahl = "01002", .merkmale = 1}}}, {Slot(24, 0.04f)}},
        {{"Premium", {Tarif{.kennzahl = "0190123", .merkmale = 1}}}, {Slot(24, 0.01f)}},
        {{"Angemeldet", {Tarif{.kennzahl = "01003", .merkmale = 2}}}, {Slot(24, 0.02f)}},
    });
    Tarifdaten daten(ordner.pfad());
    ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
    // Only Gewaehlt is selected. With immer set, the providers with merkmale 1 (Frei, Premium)
    // join regardless of the selection, while Angemeldet (merkmale 2, unselected) never does.
    // ohne0190 then drops the 0190123 prefix. Rows come in price order: 0.01, 0.04, 0.05.
    struct {
        bool immer, ohne0190;
        std::vector<std::string> zeilen;
    } faelle[] = {
        {false, false, {"01001 Gewaehlt"}},
        {true, false, {"0190123 Premium", "01002 Frei", "01001 Gewaehlt"}},
        {true, true, {"01002 Frei", "01001 Gewaehlt"}},
    };
    for (const auto& fall : faelle) {
        auto o = Alle(4, false, true);
        o.filter.ausgewaehlt = {true}; // the others are not in the selection
        o.filter.ohneAnmeldungImmer = fall.immer;
        o.filter.ohne0190 = fall.ohne0190;
        EXPECT_EQ(Namen(UebersichtRechnen(daten, Gespraech("10:00:00", 60), o)), fall.zeilen)
            << fall.immer << fall.ohne0190;
    }
}

TEST(UebersichtRechnen, Detailansicht) {
    Ordner ordner({
        {{"Sparruf", {Tarif{.name = "Basis", .kennzahl = "01001"}}},
         {Slot(8, 0.03f, 60, 1), Slot(18, 0.06f, 60, 60, 0.1f), Slot(24, 0.04f, 1, 1)}},
        {{"TALKLINE", {Tarif{.name = "Fix", .kennzahl = "01050"}}}, {Slot(24, 0.05f)}},
    });
    Tarifdaten daten(ordner.pfad());
    ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
    // Detail view of provider 0: one grid row per slot of its table.
    auto o = Alle(2, true, true);
    o.uebersicht = false;
    o.anbieter = 0;

    // The slots end at hours 8, 18 and 24, which gives the rows 00-08, 08-18 and 18-24. A start at
    // 08:00 marks grid row 2, the 08-18 row, since the heading is row 0.
    auto e = UebersichtRechnen(daten, Gespraech("8:00:00", 0), o);
    EXPECT_EQ(e.Liste(), (Zeilen{{"Zeit", "€/Min", "Basis"},
                                 {"00-08", "0.03 ", "Takt: 60/1s"},
                                 {"08-18", "0.06 ", "0.10, Takt: 60s"},
                                 {"18-24", "0.04 ", "Takt: 1s"}}));
    EXPECT_EQ(e.markierteZeile, 2);
    EXPECT_EQ(e.gueltig, std::optional<std::string>("Sparruf: Basis"));
    EXPECT_EQ(e.anzeigeBetrag, "0.06 €/Min");
    EXPECT_EQ(e.ergebnistext, "01001: 0.06 €/Min");
    ASSERT_TRUE(e.spaltenform);
    EXPECT_EQ(e.spaltenform->faktor, (std::array<double, 3>{2, 2, 5}));
    // The detail view fills no provider rows.
    EXPECT_TRUE(e.zeilen.empty());

    o.proMinute = false;
    // A 120 s call from 17:59 crosses into the 18-24 slot. This gives a connection row of 0.10
    // plus 0.06 and 0.04, a total of 0.20, and the last row, 3, is marked.
    e = UebersichtRechnen(daten, Gespraech("17:59:00", 120), o);
    EXPECT_EQ(e.Liste(), (Zeilen{{"Tarifname", "Preis", "noch"},
                                 {"Verbindung", "0.10", ""},
                                 {"Basis", "0.06", ""},
                                 {"Basis", "0.04", ""}}));
    EXPECT_EQ(e.markierteZeile, 3);
    EXPECT_EQ(e.anzeigeBetrag, "0.20 € ");
    EXPECT_EQ(e.besterAnbieter, 0);

    // A provider that keeps the start slot's rate says so under its table.
    o.proMinute = true;
    o.anbieter = 1;
    // Provider 1 has a single slot for the whole day.
    e = UebersichtRechnen(daten, Gespraech("10:00:00", 0), o);
    EXPECT_EQ(e.Liste().back(), (std::array<std::string, 3>{"", "--->", "kein Tarifwechsel"}));

    // No valid provider: no tariff, and the grid keeps its column form.
    o.anbieter = 7;
    e = UebersichtRechnen(daten, Gespraech("10:00:00", 0), o);
    EXPECT_EQ(e.anzeigeBetrag, "Kein Tarif");
    EXPECT_FALSE(e.spaltenform);
    EXPECT_FALSE(e.gueltig);
    EXPECT_EQ(e.ergebnistext, ": Kein Tarif");
}

// The evaluation asks only for the label's amount; it must be the amount,
// the provider and the tariff state of the whole overview, ties and rows
// without a tariff included, in the overview and in each detail view.
void NurBetragWieGanz(Tarifdaten& daten, const std::vector<Datum>& tage, const std::vector<int>& zonen) {
    // All providers are selected, in unsorted order, and netto is off for every call.
    auto optionen = Alle(daten.verzeichnis.anbieter.size(), false, false);
    optionen.netto = false;
    int verglichen = 0;
    for (const Datum tag : tage) {
        for (const int zone : zonen) {
            for (const char* uhrzeit :
                 {"00:30:00", "07:59:50", "08:00:00", "12:34:56", "18:00:00", "21:15:00"}) {
                for (const double dauer : {0.0, 1.0, 29.0, 60.0, 61.0, 150.0, 599.0, 3600.0}) {
                    auto gespraech = Gespraech(uhrzeit, dauer, tag);
                    gespraech.zone = zone;
                    optionen.uebersicht = true;
                    // One PreiseRechnen per call gives the amounts for every provider at once.
                    // They are compared below with each single view.
                    const Preisvergleich alle = PreiseRechnen(daten, gespraech, optionen);
                    // Anbieter -1 is the overview. Every other value is the detail view of that
                    // provider.
                    for (int anbieter = -1; anbieter < daten.verzeichnis.anzahl(); ++anbieter) {
                        optionen.uebersicht = anbieter < 0;
                        optionen.anbieter = anbieter;
                        optionen.nurBetrag = false;
                        const auto ganz = UebersichtRechnen(daten, gespraech, optionen);
                        // The same call again, this time asking only for the amount.
                        optionen.nurBetrag = true;
                        const auto knapp = UebersichtRechnen(daten, gespraech, optionen);
                        const std::string fall = std::string(uhrzeit) + " " + std::to_string(dauer) +
                                                 "s Zone " + std::to_string(zone) + " Anbieter " +
                                                 std::to_string(anbieter);
                        ASSERT_EQ(knapp.mitTarif(), ganz.mitTarif()) << fall;
                        ASSERT_EQ(knapp.anbieter, ganz.anbieter) << fall;
                        if (ganz.mitTarif()) {
                            // The amounts are compared only where there is a tariff.
                            ASSERT_EQ(knapp.angezeigterBetrag, ganz.angezeigterBetrag) << fall;
                        }
                        // All providers at once give the same amounts.
                        const auto& einer = anbieter < 0
                                                ? alle.guenstigster
                                                : alle.anbieter.at(static_cast<std::size_t>(anbieter));
                        // For the overview the reference is guenstigster, the cheapest of all. Its
                        // presence must match whether the view has a tariff.
                        ASSERT_EQ(einer.has_value(), ganz.mitTarif()) << fall;
                        if (einer) {
                            ASSERT_EQ(*einer, ganz.angezeigterBetrag) << fall;
                        }
                        ++verglichen;
                    }
                }
            }
        }
    }
    // The provider loop runs at least once for -1, so this fails only when the day or zone list is
    // empty.
    EXPECT_GT(verglichen, 0);
}

TEST(UebersichtRechnen, NurBetragWieDieGanzeUebersicht) {
    // Both synthetic provider sets: ties with remainders, and per-call, fee and tariff-less forms.
    for (const auto* anbieter : {&kGleichePreise, &kMinutenformen}) {
        Ordner ordner(*anbieter);
        Tarifdaten daten(ordner.pfad());
        ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
        NurBetragWieGanz(daten, {2003y / June / 4}, {ZoneFern});
    }
}

TEST(UebersichtRechnen, NurBetragWieDieGanzeUebersichtAufRealdaten) {
    // ZARN_REALDATEN is a path given by the build. The test is skipped if no tariffs are there.
    const std::filesystem::path ordner = ZARN_REALDATEN;
    if (!std::filesystem::exists(ordner / "tarife.dat")) {
        GTEST_SKIP() << "keine Realdaten in " << ordner;
    }
    Tarifdaten daten(ordner);
    ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
    // Three dates and six zones on the real data.
    NurBetragWieGanz(daten, {2005y / January / 1, 2005y / June / 1, 2005y / December / 24},
                     {ZoneOrt, ZoneNah, Zone50km, ZoneFern, ZoneD1, ZoneService});
}

// Every field of two results, the rows' too.
void GleicheErgebnisse(const Uebersichtsergebnis& a, const Uebersichtsergebnis& b, const std::string& fall) {
    // The sizes are checked first, so the row-by-row loop can index both vectors.
    ASSERT_EQ(a.zeilen.size(), b.zeilen.size()) << fall;
    for (std::size_t z = 0; z < a.zeilen.size(); ++z) {
        const auto& x = a.zeilen[z];
        const auto& y = b.zeilen[z];
        // std::tie compares the listed fields of one row at once and reports the row index on
        // failure.
        ASSERT_EQ(
            std::tie(x.anbieter, x.spalten, x.schluessel, x.mitTarif, x.wert, x.resttext, x.takt1, x.takt2),
            std::tie(y.anbieter, y.spalten, y.schluessel, y.mitTarif, y.wert, y.resttext, y.takt1, y.takt2))
            << fall << " Zeile " << z;
    }
    ASSERT_EQ(std::tie(a.proMinute, a.uebersicht, a.reihenfolge, a.besterAnbieter, a.anbieter, a.kennzahl,
                       a.angezeigterBetrag, a.resttext, a.gueltigkeitstext, a.feste, a.zeilenImRaster,
                       a.rasterSortiert, a.markierteZeile, a.anzeigeBetrag, a.ergebnistext, a.gueltig),
              std::tie(b.proMinute, b.uebersicht, b.reihenfolge, b.besterAnbieter, b.anbieter, b.kennzahl,
                       b.angezeigterBetrag, b.resttext, b.gueltigkeitstext, b.feste, b.zeilenImRaster,
                       b.rasterSortiert, b.markierteZeile, b.anzeigeBetrag, b.ergebnistext, b.gueltig))
        << fall;
    ASSERT_EQ(a.anzeigeBetragAusrichtung, b.anzeigeBetragAusrichtung) << fall;
    ASSERT_EQ(a.spaltenform.has_value(), b.spaltenform.has_value()) << fall;
    if (a.spaltenform) {
        ASSERT_EQ(a.spaltenform->faktor, b.spaltenform->faktor) << fall;
        ASSERT_EQ(a.spaltenform->ausrichtung, b.spaltenform->ausrichtung) << fall;
    }
    // The rendered grid last, so a difference in Liste shows up even when every field matches.
    ASSERT_EQ(a.Liste(), b.Liste()) << fall;
}

// The rows' order is that of their whole keys (SchluesselVor, equal keys
// in directory order), also where the order is decided without making
// them: equal prices, rows without a tariff, prices too large for the
// key's nine digits (a call of most of a year). A result computed into an
// earlier one, of other options and another number of rows, is the fresh
// result to the last field.
TEST(UebersichtRechnen, ReihenfolgeDerSchluesselUndWiederverwendetesErgebnisAufRealdaten) {
    const std::filesystem::path ordner = ZARN_REALDATEN;
    if (!std::filesystem::exists(ordner / "tarife.dat")) {
        GTEST_SKIP() << "keine Realdaten in " << ordner;
    }
    Tarifdaten daten(ordner);
    ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
    const std::size_t n = daten.verzeichnis.anbieter.size();
    // Every third provider left out: the rows' number changes between calls.
    auto teilweise = Alle(n, false, true);
    // Indices 0, 3, 6 and so on are deselected, so this option set produces fewer rows than the
    // others.
    for (std::size_t i = 0; i < n; i += 3) {
        teilweise.filter.ausgewaehlt[i] = false;
    }
    std::vector<Uebersichtsoptionen> optionen;
    for (const bool proMinute : {false, true}) {
        // o is a copy. teilweise was built with proMinute false, so setting it here gives its
        // per-minute twin. mitSchluessel asks for the sort keys that the order check below needs.
        for (Uebersichtsoptionen o : {Alle(n, proMinute, true), Alle(n, proMinute, false), teilweise}) {
            o.proMinute = proMinute;
            o.mitSchluessel = true;
            optionen.push_back(o);
        }
    }
    // Detail view of provider 3, once in full and once amount only.
    auto detail = Alle(n, false, false);
    detail.uebersicht = false;
    detail.anbieter = 3;
    optionen.push_back(detail);
    detail.nurBetrag = true;
    optionen.push_back(detail);
    // The overview asking only for the amount.
    auto knapp = Alle(n, false, false);
    knapp.nurBetrag = true;
    optionen.push_back(knapp);

    // A single result is reused for every call, so each call writes over a result with other
    // options and another row count.
    Uebersichtsergebnis wieder;
    int geordnet = 0;
    int zuGross = 0; // rows whose price does not fit the key's nine digits
    for (const Datum tag : {2005y / March / 5, 2005y / June / 1}) {
        for (const int zone : {ZoneOrt, ZoneFern, ZoneD1, ZoneService}) {
            for (const char* uhrzeit : {"07:59:50", "18:00:00"}) {
                // 30000000 s is about 347 days, the call that pushes prices past the key's digits.
                for (const double dauer : {0.0, 61.0, 599.0, 30000000.0}) {
                    auto gespraech = Gespraech(uhrzeit, dauer, tag);
                    gespraech.zone = zone;
                    for (std::size_t k = 0; k < optionen.size(); ++k) {
                        const std::string fall = std::string(uhrzeit) + " " + std::to_string(dauer) +
                                                 "s Zone " + std::to_string(zone) + " Optionen " +
                                                 std::to_string(k);
                        const auto neu = UebersichtRechnen(daten, gespraech, optionen[k]);
                        UebersichtRechnen(daten, gespraech, optionen[k], wieder);
                        GleicheErgebnisse(wieder, neu, fall);
                        // Detail and amount-only options carry no keys and are only compared field
                        // by field.
                        if (!optionen[k].mitSchluessel) {
                            continue;
                        }
                        // The expected order is indices 0..n-1 stably sorted by SchluesselVor, so
                        // equal keys keep directory order. For example, keys equal for rows 2 and
                        // 5 leave 2 before 5.
                        std::vector<int> erwartet(neu.zeilen.size());
                        std::iota(erwartet.begin(), erwartet.end(), 0);
                        std::stable_sort(erwartet.begin(), erwartet.end(), [&](int a, int b) {
                            return SchluesselVor(neu.zeilen[static_cast<std::size_t>(a)].schluessel,
                                                 neu.zeilen[static_cast<std::size_t>(b)].schluessel);
                        });
                        ASSERT_EQ(neu.reihenfolge, erwartet) << fall;
                        ++geordnet;
                        for (const auto& zeile : neu.zeilen) {
                            // Counts rows with a tariff whose value is at least 100000.
                            zuGross += zeile.mitTarif && zeile.wert >= 100000 ? 1 : 0;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(geordnet, 0);
    // Makes sure the very long call really produced such a row, so the order check covered that
    // case.
    EXPECT_GT(zuGross, 0);
}

TEST(Tarifdaten, ZuordnungJeDatumUndOrtsnetzOhneDasVerzeichnisZuAendern) {
    // Alt ends 2003-06-30, Neu starts 2003-07-01, and Essen (merkmale 2) is limited to the area
    // listed as "201;".
    Ordner ordner({
        {{"Wechsel",
          {Tarif{.name = "Alt", .kennzahl = "01001", .bis = "2003-06-30"},
           Tarif{.name = "Neu", .kennzahl = "01002", .ab = "2003-07-01"},
           Tarif{.name = "Essen", .kennzahl = "01003", .merkmale = 2, .ortsnetze = "201;"}}},
         {Slot(24, 0.05f)}},
    });
    Tarifdaten daten(ordner.pfad());
    ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
    struct {
        Datum datum;
        const char* vorwahl;
        const char* tarifwahl;
        const char* kennzahl;
    } faelle[] = {
        {2003y / June / 30, "030", "", "01001"},
        {2003y / July / 1, "030", "", "01002"},
        {2003y / July / 1, "0201", "Essen", "01003"},
        {2003y / July / 1, "030", "Essen", "01002"}, // not offered in Berlin
        {2003y / June / 30, "030", "", "01001"},
    };
    for (const auto& fall : faelle) {
        // The user's choice is set on the directory itself. Zuordnung reads it but must not change
        // it.
        daten.verzeichnis.anbieter[0].Tarifwahl = fall.tarifwahl;
        // With choice Essen, area code 0201 matches "201;" and gives 01003. With 030 it does not
        // match, and the tariff valid on the date, 01002, applies.
        const auto& tarife = daten.Zuordnung(fall.datum, fall.vorwahl);
        EXPECT_EQ(tarife.anbieter[0].AktuellerTarif.Kennzahl, fall.kennzahl)
            << fall.vorwahl << fall.tarifwahl;
        // The main window's directory and the user's choice stay as they were.
        EXPECT_EQ(daten.verzeichnis.anbieter[0].AktuellerTarif.Kennzahl, "");
        EXPECT_EQ(daten.verzeichnis.anbieter[0].Tarifwahl, fall.tarifwahl);
    }

    // A replaced anbieter.dat takes effect at the next assignment.
    daten.verzeichnis.anbieter[0].Tarifwahl.clear();
    // Replaces both files by rename. VerzeichnisLaden is not called again before the next
    // Zuordnung.
    ordner.Schreiben({{{"Wechsel", {Tarif{.name = "Anders", .kennzahl = "01009"}}}, {Slot(24, 0.05f)}}});
    EXPECT_EQ(daten.Zuordnung(2003y / June / 30, "030").anbieter[0].AktuellerTarif.Kennzahl, "01009");
}

TEST(AuswahlFilter, FolgtDenAuswahlplaetzen) {
    Anbieterverzeichnis v;
    // Three providers, and only index 1 gets Auswahlplatz 0. The others keep their default.
    v.anbieter.resize(3);
    v.anbieter[1].Auswahlplatz = 0;
    // The two flags passed here come back as ohneAnmeldungImmer and ohne0190.
    const auto f = AuswahlFilter(v, true, false);
    EXPECT_EQ(f.ausgewaehlt, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(f.ohneAnmeldungImmer);
    EXPECT_FALSE(f.ohne0190);
}

} // namespace
} // namespace zarn
