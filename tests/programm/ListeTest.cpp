// /LISTE end to end: the built program writes the whole overview of a call
// as CSV or JSON; the test reads it back and compares it with the overview
// the main window computes for the same command line on the same folder.

#include "CsvTabelle.h"
#include "PlattformAttrappe.h"
#include "Programmlauf.h"
#include "bedienung/Hauptuebersicht.h"
#include "programm/Start.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zarn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

std::string OhneRandblanks(const std::string& text) {
    const auto anfang = text.find_first_not_of(' ');
    return anfang == std::string::npos ? std::string()
                                       : text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

using test::CsvZeilen;
using test::Lauf;

// What a spreadsheet or script reads: the amount rounded to its decimals.
double Gerundet(double wert, int stellen) {
    const double faktor = std::pow(10.0, stellen);
    return std::round(wert * faktor) / faktor;
}

// The overview as the window lists it: provider name, euro, the value and
// rest columns, in price order.
struct Fensterzeile {
    std::string anbieter;
    double euro = 0;
    bool mitTarif = false;
    std::string betrag;
    std::string rest;
};

class ListeTest : public testing::Test {
protected:
    ListeTest() : ordner_("liste"), uhr_(2003y / June / 4, 10 * 3600) {
        test::BeispielprogrammEinrichten(ordner_);
    }

    Lauf Starten(std::vector<std::string> argumente) {
        return test::ProgrammLaufen(ordner_, std::move(argumente));
    }

    std::vector<Fensterzeile> Fensteruebersicht(const std::vector<std::string>& argumente) {
        test::PlattformAttrappe plattform;
        Anwendung anwendung(ordner_.pfad(), plattform, uhr_);
        zarn::Starten(anwendung, StartoptionenAusArgumenten(argumente), std::nullopt);
        const auto& ergebnis = LetzteUebersicht(anwendung);
        std::vector<Fensterzeile> zeilen;
        for (const int i : ergebnis.reihenfolge) {
            const auto& z = ergebnis.zeilen[static_cast<std::size_t>(i)];
            zeilen.push_back({anwendung.verzeichnis.anbieter[static_cast<std::size_t>(z.anbieter)].Name,
                              z.wert, z.mitTarif, z.mitTarif ? OhneRandblanks(z.spalten[1]) : "",
                              z.spalten[2]});
        }
        return zeilen;
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
};

TEST_F(ListeTest, JsonWieDieUebersichtDesFensters) {
    struct Fall {
        const char* name;
        std::vector<std::string> gespraech;
        bool proMinute;
        std::string gewaehlt; // a provider fixed by /A:, else the cheapest
    };
    const Fall faelle[] = {
        {"Fern pro Gespraech", {"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00"}, false, ""},
        {"Ort pro Minute", {"/N:0201-4711", "/T:04.06.2003", "/U:20:00"}, true, ""},
        {"Sonntag Mobilnetz", {"/N:01711234567", "/D:1:30", "/T:08.06.2003", "/U:09:15"}, false, ""},
        {"Ausland", {"/N:0043123456", "/D:3:00", "/T:04.06.2003", "/U:10:00"}, false, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto argumente = f.gespraech;
        argumente.insert(argumente.end(), {"/LISTE", "/FORMAT:json", "/DATEI:liste.json"});
        const auto lauf = Starten(argumente);
        ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
        const auto json = nlohmann::json::parse(ordner_.Lesen("liste.json"));
        const auto fenster = Fensteruebersicht(f.gespraech);

        EXPECT_EQ(json["proMinute"], f.proMinute);
        ASSERT_EQ(json["zeilen"].size(), fenster.size());
        ASSERT_GT(fenster.size(), 2u);
        int gewaehlt = 0;
        for (std::size_t i = 0; i < fenster.size(); ++i) {
            SCOPED_TRACE(fenster[i].anbieter);
            const auto& zeile = json["zeilen"][i];
            EXPECT_EQ(zeile["rang"], i + 1);
            EXPECT_EQ(zeile["anbieter"], fenster[i].anbieter);
            // Amounts rounded to the cent, rates to four decimals; the
            // value as the number the window shows.
            if (fenster[i].mitTarif) {
                EXPECT_EQ(zeile["euro"].get<double>(), Gerundet(fenster[i].euro, f.proMinute ? 4 : 2));
                EXPECT_EQ(zeile["betrag"].get<double>(), std::stod(fenster[i].betrag));
            } else {
                EXPECT_TRUE(zeile["euro"].is_null());
                EXPECT_TRUE(zeile["betrag"].is_null());
            }
            EXPECT_EQ(zeile["rest"], fenster[i].rest);
            gewaehlt += zeile["gewaehlt"].get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(gewaehlt, 1);
        EXPECT_TRUE(json["zeilen"][0]["gewaehlt"].get<bool>());
    }
}

TEST_F(ListeTest, CsvZeilenUndSpalten) {
    const std::vector<std::string> gespraech = {"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00"};
    auto argumente = gespraech;
    argumente.insert(argumente.end(), {"/LISTE", "/DATEI:liste.csv"});
    const auto lauf = Starten(argumente);
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    const std::string csv = ordner_.Lesen("liste.csv");
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    const auto zeilen = CsvZeilen(csv);
    const std::vector<std::string> kopf = {"rang",   "anbieter", "kennzahl", "tarif", "euro",
                                           "betrag", "einheit",  "takt",     "rest",  "gewaehlt"};
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen[0], kopf);
    const auto fenster = Fensteruebersicht(gespraech);
    ASSERT_EQ(zeilen.size(), fenster.size() + 1);
    for (std::size_t i = 0; i < fenster.size(); ++i) {
        SCOPED_TRACE(fenster[i].anbieter);
        const auto& z = zeilen[i + 1];
        ASSERT_EQ(z.size(), kopf.size());
        EXPECT_EQ(z[0], std::to_string(i + 1));
        EXPECT_EQ(z[1], fenster[i].anbieter);
        // Exactly the cents, with a decimal comma; the value as shown.
        std::string euro = z[4];
        ASSERT_EQ(euro.find('.'), std::string::npos);
        ASSERT_EQ(euro.size() - euro.find(','), 3u) << euro;
        std::replace(euro.begin(), euro.end(), ',', '.');
        EXPECT_EQ(std::stod(euro), Gerundet(fenster[i].euro, 2));
        std::string betrag = fenster[i].betrag;
        std::replace(betrag.begin(), betrag.end(), '.', ',');
        EXPECT_EQ(z[5], betrag);
        EXPECT_EQ(z[6], "\xE2\x82\xAC"); // the unit the window's heading shows
    }
}

TEST_F(ListeTest, OhneDateiAufDieStandardausgabe) {
    const auto lauf =
        Starten({"/N:0301234567", "/D:1:00", "/T:04.06.2003", "/U:10:00", "/LISTE", "/FORMAT:JSON"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    const auto json = nlohmann::json::parse(lauf.ausgabe);
    EXPECT_EQ(json["datum"], "04.06.2003");
    EXPECT_EQ(json["dauer"], 60);
}

TEST_F(ListeTest, AnbieterFestGewaehlt) {
    const auto lauf = Starten({"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00", "/A:AUTO", "/LISTE",
                               "/FORMAT:JSON", "/DATEI:liste.json"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    const auto alle = nlohmann::json::parse(ordner_.Lesen("liste.json"));
    // The most expensive of them, chosen by a part of its name.
    const std::string teuerster = alle["zeilen"].back()["anbieter"];
    const auto gewaehlt =
        Starten({"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00", "/A:" + teuerster.substr(0, 5),
                 "/LISTE", "/FORMAT:JSON", "/DATEI:liste.json"});
    ASSERT_EQ(gewaehlt.rueckgabe, 0) << gewaehlt.fehlerausgabe;
    const auto json = nlohmann::json::parse(ordner_.Lesen("liste.json"));
    ASSERT_EQ(json["zeilen"].size(), alle["zeilen"].size());
    EXPECT_FALSE(json["zeilen"][0]["gewaehlt"].get<bool>());
    EXPECT_TRUE(json["zeilen"].back()["gewaehlt"].get<bool>());
}

// The list's price is the price label /ERGEBNIS delivers for the same
// call, also with a provider fixed by /A: that is not the cheapest; the
// cheapest stands beside it.
TEST_F(ListeTest, PreisWieErgebnis) {
    const std::vector<std::string> gespraech = {"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00"};
    auto alle = gespraech;
    alle.insert(alle.end(), {"/LISTE", "/FORMAT:JSON", "/DATEI:alle.json"});
    ASSERT_EQ(Starten(alle).rueckgabe, 0);
    const auto liste = nlohmann::json::parse(ordner_.Lesen("alle.json"));
    ASSERT_GT(liste["zeilen"].size(), 2u);
    const std::string teuerster = liste["zeilen"].back()["anbieter"];
    for (const std::string& a : {std::string(), "/A:" + teuerster.substr(0, 5)}) {
        SCOPED_TRACE(a);
        auto argumente = gespraech;
        if (!a.empty()) {
            argumente.push_back(a);
        }
        auto ergebnis = argumente;
        ergebnis.insert(ergebnis.end(), {"/ERGEBNIS", "/DATEI:preis.txt"});
        fs::remove(ordner_.pfad() / "preis.txt"); // the result is appended
        ASSERT_EQ(Starten(ergebnis).rueckgabe, 0);
        std::string preis = ordner_.Lesen("preis.txt");
        ASSERT_TRUE(preis.ends_with(" \r\n")) << preis;
        preis.resize(preis.size() - 3);
        // The file is Windows-1252, the JSON UTF-8.
        if (const auto euro = preis.find('\x80'); euro != std::string::npos) {
            preis.replace(euro, 1, "\xE2\x82\xAC");
        }
        argumente.insert(argumente.end(), {"/LISTE", "/FORMAT:JSON", "/DATEI:liste.json"});
        ASSERT_EQ(Starten(argumente).rueckgabe, 0);
        const auto json = nlohmann::json::parse(ordner_.Lesen("liste.json"));
        EXPECT_EQ(json["preis"], preis);
        EXPECT_EQ(json["guenstigsterPreis"], liste["preis"]);
        if (!a.empty()) {
            EXPECT_NE(json["preis"], json["guenstigsterPreis"]);
        }
    }
}

// The list replaces a file whole, follows a link to the file it names, and
// writes into what is not a file (a pipe a script reads) instead of
// replacing it.
TEST_F(ListeTest, DateizieleWerdenNichtErsetzt) {
    const std::vector<std::string> aufruf = {"/N:0301234567", "/D:1:00", "/T:04.06.2003", "/U:10:00",
                                             "/LISTE"};
    const auto starten = [&](const std::string& datei) {
        auto argumente = aufruf;
        argumente.push_back("/DATEI:" + datei);
        return Starten(argumente);
    };
    ordner_.Schreiben("alt.csv", std::string(100000, 'x'));
    ASSERT_EQ(starten("alt.csv").rueckgabe, 0);
    const std::string liste = ordner_.Lesen("alt.csv");
    EXPECT_TRUE(liste.starts_with("\xEF\xBB\xBFrang;"));
    EXPECT_EQ(liste.find('x'), std::string::npos);

    fs::create_symlink("ziel.csv", ordner_.pfad() / "verweis.csv");
    ordner_.Schreiben("ziel.csv", std::string("alt"));
    ASSERT_EQ(starten("verweis.csv").rueckgabe, 0);
    EXPECT_TRUE(fs::is_symlink(ordner_.pfad() / "verweis.csv"));
    EXPECT_EQ(ordner_.Lesen("ziel.csv"), liste);

    // A FIFO is no file to replace: refused at once, never waited on, and
    // left a FIFO (the one rule of every writer).
    const fs::path rohr = ordner_.pfad() / "rohr.csv";
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0600), 0);
    const auto lauf = starten(rohr.string());
    EXPECT_EQ(lauf.rueckgabe, 1);
    EXPECT_NE(lauf.fehlerausgabe.find("ist keine gewöhnliche Datei und wird nicht ersetzt"),
              std::string::npos)
        << lauf.fehlerausgabe;
    EXPECT_TRUE(fs::is_fifo(rohr));

    fs::create_directory(ordner_.pfad() / "ordner.csv");
    const auto ordner = starten("ordner.csv");
    EXPECT_EQ(ordner.rueckgabe, 1);
    EXPECT_NE(ordner.fehlerausgabe.find("Fehler beim Schreiben nach ordner.csv"), std::string::npos);
    // No temporary file is left behind.
    for (const auto& eintrag : fs::directory_iterator(ordner_.pfad())) {
        EXPECT_EQ(eintrag.path().filename().string().find(".csv."), std::string::npos) << eintrag.path();
    }
}

TEST_F(ListeTest, FehlerOhneListe) {
    struct Fall {
        const char* name;
        std::vector<std::string> argumente;
        int rueckgabe;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"unbekanntes Format", {"/N:030123", "/LISTE", "/FORMAT:XML"}, 2, "Unbekanntes Format: XML"},
        {"ungueltiges Datum", {"/N:030123", "/LISTE", "/T:30.02.2003"}, 2, "Ungültiges Datum"},
        {"unbekannte Vorwahl", {"/N:0999123", "/LISTE"}, 3, "Ungültige Telefonnummer: 0999123"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto argumente = f.argumente;
        argumente.push_back("/DATEI:liste.csv");
        const auto lauf = Starten(argumente);
        EXPECT_EQ(lauf.rueckgabe, f.rueckgabe);
        EXPECT_NE(lauf.fehlerausgabe.find(f.meldung), std::string::npos) << lauf.fehlerausgabe;
        EXPECT_FALSE(fs::exists(ordner_.pfad() / "liste.csv"));
    }
}

} // namespace
} // namespace zarn
