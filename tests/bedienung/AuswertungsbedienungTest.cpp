/*
 * Tests the evaluation dialog's helpers. It covers reading the stored settings into
 * Auswertungswerte, with defaults for empty or unusable text, and writing them back. It covers
 * building and selecting the data, comparison and sort entries, and turning a result into CSV and
 * a file. It also checks how a running application's list entries map to the files they are read
 * from. Settings are plain texts keyed by Einstellung, and every read gets a fixed date so that
 * the default range is predictable. The export test works in a folder of its own under the
 * temporary directory and removes it at the end.
 */
#include "bedienung/Auswertungsbedienung.h"

#include "CsvTabelle.h"
#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "auswertung/Auswertungsexport.h"
#include "basis/Uhr.h"
#include "bedienung/Anwendung.h"
#include "bedienung/Protokoll.h"
#include "protokolle/Anrufliste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zarn {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;

// With today at 7 March 2003, an empty range falls back to the 30 days before it: 05.02.2003 to
// 07.03.2003, since February 2003 has 28 days.
TEST(AuswertungswerteLesen, VorgabenUndUngueltigeWerte) {
    struct Fall {
        const char* name;
        std::vector<std::pair<Einstellung, std::string>> werte;
        std::string von, bis;
        // An index into the six sort entries; "5" is kept, while "6" and "-1" fall back to 0.
        int sortTyp;
        // One flag per key column (Datum, Zeit, Länge, Anbieter, Name). In the cases, "00010" sets
        // only the fourth, "0x" keeps the default, and "x0000y" yields its first five characters
        // with 'x' counted as shown.
        std::array<bool, 5> anzeige;
        bool netto;
        bool mitLage;
    };
    // In "gespeichert", a short date such as "1.2.3" is written out in full as 01.02.2003, and
    // only that case stores AuswTop and expects a lage. In "Unsinn", a date that is not a date is
    // kept as typed.
    const std::vector<Fall> faelle{
        {"leer: letzte 30 Tage",
         {},
         "05.02.2003",
         "07.03.2003",
         0,
         {true, true, true, false, true},
         false,
         false},
        {"gespeichert",
         {{Einstellung::AuswertungVon, "1.2.3"},
          {Einstellung::AuswertungBis, "9.2.2003"},
          {Einstellung::AuswertungSortTyp, "5"},
          {Einstellung::AuswertungAnzeige, "00010"},
          {Einstellung::AuswertungNetto, "1"},
          {Einstellung::AuswTop, "100"}},
         "01.02.2003",
         "09.02.2003",
         5,
         {false, false, false, true, false},
         true,
         true},
        {"Unsinn",
         {{Einstellung::AuswertungVon, "gestern"},
          {Einstellung::AuswertungBis, ""},
          {Einstellung::AuswertungSortTyp, "6"},
          {Einstellung::AuswertungAnzeige, "0x"},
          {Einstellung::AuswertungNetto, "-1"}},
         "gestern",
         "",
         0,
         {true, true, true, false, true},
         false,
         false},
        {"Sort negativ, Anzeige lang",
         {{Einstellung::AuswertungVon, "1.1.80"},
          {Einstellung::AuswertungSortTyp, "-1"},
          {Einstellung::AuswertungAnzeige, "x0000y"}},
         "01.01.1980",
         "",
         0,
         {true, false, false, false, false},
         false,
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every key the dialog uses is present but empty before a case's own values go in. A key
        // the case leaves out therefore reads as stored-and-empty, not as never stored.
        Einstellungen e;
        for (Einstellung k :
             {Einstellung::AuswertungVon, Einstellung::AuswertungBis, Einstellung::AuswertungSortTyp,
              Einstellung::AuswertungAnzeige, Einstellung::AuswertungNetto, Einstellung::AuswTop}) {
            e[k] = "";
        }
        for (const auto& [k, w] : fall.werte) {
            e[k] = w;
        }
        // The date only matters where the range is empty and has to be derived.
        const auto w = AuswertungswerteLesen(e, 2003y / March / 7);
        EXPECT_EQ(w.von, fall.von);
        EXPECT_EQ(w.bis, fall.bis);
        EXPECT_EQ(w.sortTyp, fall.sortTyp);
        EXPECT_EQ(w.anzeige, fall.anzeige);
        EXPECT_EQ(w.netto, fall.netto);
        EXPECT_EQ(w.lage.has_value(), fall.mitLage);
    }
}

// Writing and reading back must give the whole struct unchanged, including the data text, the
// comparison text and the lage.
TEST(AuswertungswerteSchreiben, RundReise) {
    Auswertungswerte w;
    w.von = "01.02.2003";
    w.bis = "28.02.2003";
    w.sortTyp = 3;
    w.anzeige = {false, true, false, true, true};
    w.daten = "Arcor ZARN.GEB ";
    w.vergleich = "- günstigster Anbieter -";
    w.netto = true;
    w.lage = Auswertungslage{120, 240, 9000, 6000};
    Einstellungen e;
    AuswertungswerteSchreiben(e, w);
    // Each display flag is written as one digit, '1' for shown: {false, true, false, true, true}
    // becomes "01011".
    EXPECT_EQ(e[Einstellung::AuswertungAnzeige], "01011");
    EXPECT_EQ(e[Einstellung::AuswertungNetto], "1");
    // Both ends of the range are stored, so the date passed here does not change the result.
    EXPECT_EQ(AuswertungswerteLesen(e, 2003y / March / 7), w);
}

// On first use (the window never stored its choice) every log is
// selected; once stored, an empty choice stays empty.
TEST(Datenliste, ErsteNutzungWaehltAlleQuellen) {
    const std::vector<std::string> eintraege{"Arcor", "Tele Zwei", "ZARN.GEB"};
    struct Fall {
        const char* name;
        std::vector<std::pair<Einstellung, std::string>> werte;
        std::vector<bool> auswahl;
    };
    // All entries start selected only when neither key was stored. A stored comparison alone marks
    // the choice as saved, so an empty data text selects nothing. A stored data text without a
    // comparison selects just what it names.
    const std::vector<Fall> faelle{
        {"nichts gespeichert", {}, {true, true, true}},
        {"leer gespeichert",
         {{Einstellung::AuswertungVergleich, "- kein Vergleich -"}},
         {false, false, false}},
        {"gespeichert",
         {{Einstellung::AuswertungVergleich, "- kein Vergleich -"},
          {Einstellung::AuswertungDaten, "ZARN.GEB "}},
         {false, false, true}},
        {"Auswahl ohne Vergleich", {{Einstellung::AuswertungDaten, "Arcor "}}, {true, false, false}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Unlike the first test, the keys are absent here rather than empty.
        Einstellungen e;
        for (const auto& [k, w] : fall.werte) {
            e[k] = w;
        }
        const auto werte = AuswertungswerteLesen(e, 2003y / March / 7);
        EXPECT_EQ(DatenAuswaehlen(eintraege, werte), fall.auswahl);
    }
}

TEST(Datenliste, EintraegeUndAuswahlAusDemGespeichertenText) {
    const std::vector<std::string> anbieter{"Arcor", "Tele Zwei", "01051 Telecom"};
    // The two flags add the ZARN.GEB and Crosspoint entries after the providers; with the first
    // flag false, ZARN.GEB is left out.
    const auto eintraege = Dateneintraege(anbieter, true, true);
    EXPECT_THAT(eintraege, ElementsAre("Arcor", "Tele Zwei", "01051 Telecom", "ZARN.GEB", "Crosspoint"));
    EXPECT_THAT(Dateneintraege(anbieter, false, true),
                ElementsAre("Arcor", "Tele Zwei", "01051 Telecom", "Crosspoint"));
    // An entry counts when its text occurs anywhere in the value.
    EXPECT_THAT(DatenAuswaehlen(eintraege, "Tele Zwei Crosspoint "),
                ElementsAre(false, true, false, false, true));
    // An empty stored text selects no entry.
    EXPECT_THAT(DatenAuswaehlen(eintraege, ""), ElementsAre(false, false, false, false, false));
    // The selected entries are joined with each one followed by a space, the same form
    // DatenAuswaehlen reads.
    EXPECT_EQ(DatenText(eintraege, {true, false, true, false, false}), "Arcor 01051 Telecom ");
    // The comparison list puts "no comparison" first, then the providers, then the
    // cheapest-provider choice last.
    const auto wenn = Vergleichseintraege(anbieter);
    EXPECT_THAT(wenn, ElementsAre("- kein Vergleich -", "Arcor", "Tele Zwei", "01051 Telecom",
                                  "- günstigster Anbieter -"));
    EXPECT_EQ(VergleichAuswaehlen(wenn, "- günstigster Anbieter -"), 4);
    // A text that matches no entry falls back to index 0, no comparison.
    EXPECT_EQ(VergleichAuswaehlen(wenn, "Weg"), 0);
    // The six sort entries line up with sortTyp 0 to 5, which is why 6 was rejected in the first
    // test.
    EXPECT_THAT(Sortiereintraege(), ElementsAre("Datum", "Zeit", "Länge", "Anbieter", "Name", "Betrag"));
}

// Every value in a cell of its own, read back as a spreadsheet would: the
// key's fields apart, amounts with a decimal comma and the grid's decimals,
// a comparison's marker beside its sum, the totals as cells.
TEST(AuswertungAlsCsv, EinWertJeSpalteUndSummenAlsZellen) {
    Auswertungsergebnis e;
    // The first and fifth flags give the Datum and Name columns, taken from felder and not from
    // the grid text in zellen.
    e.anzeige = {true, false, false, false, true};
    e.mitVergleich = true;
    e.kopf = {"Gespräche", "EUR", "Vergl."};
    Auswertungszeile a;
    a.felder = {"03.02.2003", "", "", "", "Meier; Sohn"};
    a.zellen = {"03.02 Meier; Sohn ", "1.25", "0.80"};
    a.bepreist = 2;
    Auswertungszeile b;
    // A name starting with '=' comes out with a leading apostrophe, so a spreadsheet reads it as
    // text and not as a formula.
    b.felder = {"03.02.2003", "", "", "", "=SUMME(A1)"};
    // A comparison cell that holds no amount moves to the Hinweis column and leaves the Vergl.
    // cell empty.
    b.zellen = {"03.02 =SUMME(A1) ", "0.50", "Zone?"};
    b.markiert = 1;
    b.marke = Vergleichsmarke::ZoneUnbekannt;
    Auswertungszeile c;
    c.felder = {"04.02.2003", "", "", "", "Max \"Mo\""};
    // " 2.00" loses its space. "0.40 + NoCbC" splits into the amount 0,40 and the hint NoCbC.
    c.zellen = {"04.02 Max \"Mo\" ", " 2.00", "0.40 + NoCbC"};
    c.bepreist = 1;
    c.markiert = 1;
    c.marke = Vergleichsmarke::NichtWaehlbar;
    e.zeilen = {a, b, c};
    // With the comparison incomplete, the total's comparison text goes to Hinweis and its Vergl.
    // cell stays empty.
    e.gesamtzellen = {"Gesamt", "3.75", "Vergleich nicht möglich"};
    e.vergleichUnvollstaendig = true;
    e.gesamt = "Gesamt  3.75 EUR / Vergleich nicht möglich";
    const std::string csv = AuswertungAlsCsv(e);
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    ASSERT_TRUE(csv.ends_with("\r\n"));
    using Zeile = std::vector<std::string>;
    // CsvZeilen undoes quoting, so the ';' and '"' inside names come back as plain field values.
    EXPECT_THAT(test::CsvZeilen(csv),
                ElementsAre(Zeile{"Datum", "Name", "EUR", "Vergl.", "Hinweis"},
                            Zeile{"03.02.2003", "Meier; Sohn", "1,25", "0,80", ""},
                            Zeile{"03.02.2003", "'=SUMME(A1)", "0,50", "", "Zone?"},
                            Zeile{"04.02.2003", "Max \"Mo\"", "2,00", "0,40", "NoCbC"},
                            Zeile{"Gesamt", "", "3,75", "", "Vergleich nicht möglich"}));

    // Complete comparison, no comparison, minutes rounded up, decimals as shown.
    e.vergleichUnvollstaendig = false;
    // Amounts keep the decimals they are given: "3.750" becomes 3,750 and "1.6" becomes 1,6.
    e.gesamtzellen = {"Gesamt", "3.750", "1.6"};
    e.zeilen = {a};
    EXPECT_EQ(test::CsvZeilen(AuswertungAlsCsv(e)).back(), (Zeile{"Gesamt", "", "3,750", "1,6", ""}));
    // Without a comparison the Vergl. column disappears, even though kopf still lists it.
    e.mitVergleich = false;
    e.minutenGerundet = true;
    e.anzeige = {false, true, true, true, false};
    a.felder = {"", "09:05", "05:00", "Telekom", ""};
    // The earlier assignment stored a copy of a, so the changed a has to be stored again.
    e.zeilen = {a};
    EXPECT_THAT(test::CsvZeilen(AuswertungAlsCsv(e)),
                ElementsAre(Zeile{"Zeit", "Länge", "Anbieter", "EUR", "Hinweis"},
                            Zeile{"09:05", "05:00", "Telekom", "1,25", ""},
                            Zeile{"Gesamt", "", "", "3,750", std::string(kMinutenGerundetHinweis)}));
}

// The export replaces a file whole and never what is not a file: a folder
// or a pipe in its place stays and the export reports failure.
TEST(AuswertungExportieren, ErsetztNurRegulaereDateien) {
    namespace fs = std::filesystem;
    // The process id keeps runs of this test from sharing a folder, and whatever an earlier run
    // left behind is removed first.
    const fs::path ordner = fs::temp_directory_path() / ("zarn-export-" + std::to_string(::getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    // The CSV of an empty result still has content, so the comparison of file contents below means
    // something.
    const std::string csv = AuswertungAlsCsv(Auswertungsergebnis{});
    ASSERT_FALSE(csv.empty());
    auto lesen = [](const fs::path& p) {
        std::ifstream ein(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
    };
    struct Fall {
        const char* name;
        // Prepares whatever should already stand at the target path before the export.
        void (*anlegen)(const fs::path&);
        bool gelingt;
        fs::file_type danach;
    };
    const Fall faelle[] = {
        {"neu", [](const fs::path&) {}, true, fs::file_type::regular},
        {"alt",
         [](const fs::path& p) {
             // The old content is longer than the new CSV, so writing over it in place would leave
             // a tail; success must leave exactly the CSV.
             std::ofstream(p, std::ios::binary) << "alter Inhalt, viel laenger als nichts";
         },
         true, fs::file_type::regular},
        {"ordner", [](const fs::path& p) { fs::create_directory(p); }, false, fs::file_type::directory},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false,
         fs::file_type::fifo},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const fs::path ziel = ordner / (std::string(fall.name) + ".csv");
        fall.anlegen(ziel);
        EXPECT_EQ(AuswertungExportieren(Auswertungsergebnis{}, ziel), fall.gelingt);
        // symlink_status looks at the entry itself without following links, so a folder or pipe
        // that stays shows its own type.
        EXPECT_EQ(fs::symlink_status(ziel).type(), fall.danach);
        if (fall.gelingt) {
            EXPECT_EQ(lesen(ziel), csv);
        }
    }
    // No temporary file left behind by a refused export.
    std::size_t eintraege = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ordner)) {
        ++eintraege;
    }
    // Exactly the four targets remain; a temporary file from a refused export would raise the
    // count.
    EXPECT_EQ(eintraege, 4u);
    fs::remove_all(ordner);
}

// Two providers, ZARN.GEB in the folder, a Crosspoint log and a router call
// list: the data list in that order, each entry evaluated from its own file.
TEST(Auswertungslisten, JederEintragLiestSeineDatei) {
    test::Programmordner ordner("auswertungslisten");
    test::PlattformAttrappe plattform;
    // 36000 seconds puts the clock at 10:00 on 4 June 2003.
    Stelluhr uhr(2003y / June / 4, 36000);
    Anwendung anwendung(ordner.pfad(), plattform, uhr);
    for (const char* name : {"Alpha", "Beta"}) {
        anwendung.verzeichnis.anbieter.push_back(Anbieter{.Name = name});
    }
    // With five entries the Crosspoint log is the last but one: index 2 of 4
    // names the old log.
    const std::filesystem::path alterLog = Logdateiname(anwendung, 2, 4);
    // Creating the empty file makes the ZARN.GEB entry appear in the data list, at index 2.
    std::ofstream{alterLog};
    // A Crosspoint file name in the window adds the Crosspoint entry, which the test expects at
    // index 3.
    anwendung.fenster.CrosspointDatei = "cross.log";
    const std::filesystem::path liste = ordner.pfad() / "fritz.csv";
    // The call list file is never created; its entry comes from the stored setting alone.
    AnruflistenSchreiben(anwendung.einstellungen, {liste});

    const Auswertungslisten l = AuswertungslistenFuellen(anwendung);
    EXPECT_THAT(l.daten, ElementsAre("Alpha", "Beta", "ZARN.GEB", "Crosspoint", "Anrufliste fritz.csv"));
    EXPECT_EQ(l.crosspoint, 3);
    // The comparison list names only the providers, not the logs or the call list.
    EXPECT_THAT(l.vergleich, ElementsAre("- kein Vergleich -", "Alpha", "Beta", "- günstigster Anbieter -"));

    // The providers use the two-argument form. The Crosspoint entry is named as index 3 with 4,
    // matching the five-entry list.
    const std::filesystem::path dateien[] = {Logdateiname(anwendung, 0), Logdateiname(anwendung, 1), alterLog,
                                             Logdateiname(anwendung, 3, 4), liste};
    const auto quellen = AuswertungsquellenFuer(anwendung, l, std::vector<bool>(5, true));
    ASSERT_EQ(quellen.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(l.daten[i]);
        EXPECT_EQ(quellen[i].pfad, dateien[i]);
        EXPECT_EQ(AuswertungsdateiFuer(anwendung, l, static_cast<int>(i)), dateien[i]);
        EXPECT_EQ(quellen[i].crosspoint, i == 3);
        EXPECT_EQ(quellen[i].anrufliste, i == 4);
    }
    // The Crosspoint source carries an empty entry text.
    EXPECT_EQ(quellen[3].eintrag, "");
    // Only the selected entries, in list order.
    const auto zwei = AuswertungsquellenFuer(anwendung, l, {false, true, false, true});
    ASSERT_EQ(zwei.size(), 2u);
    EXPECT_EQ(zwei[0].eintrag, "Beta");
    EXPECT_TRUE(zwei[1].crosspoint);
}

} // namespace
} // namespace zarn
