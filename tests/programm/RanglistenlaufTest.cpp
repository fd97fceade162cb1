// /RANGLISTE end to end: the built program ranks the providers for a small
// generated log on the sample data. Each logged call is also asked of the
// program as /LISTE; the ranking's sums, unpriced calls and order must be
// what those overviews give call by call.

#include "CsvTabelle.h"
#include "Programmlauf.h"
#include "bedienung/Protokoll.h"
#include "tarif/Geldtext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace zarn {
namespace {

namespace fs = std::filesystem;

using test::Lauf;

// One logged call, described as /LISTE takes it.
struct Anruf {
    std::string nummer;
    std::string datum;  // TT.MM.JJJJ
    std::string beginn; // hh:mm:ss
    std::string dauer;  // m:ss
};

long long Hundertstel(const std::string& betrag) {
    return std::llround(std::stod(betrag) * 100);
}

// The overview list gives its shown value as a number.
long long Hundertstel(double betrag) {
    return std::llround(betrag * 100);
}

class RanglistenlaufTest : public testing::Test {
protected:
    RanglistenlaufTest() : ordner_("rangliste") { test::BeispielprogrammEinrichten(ordner_); }

    Lauf Starten(std::vector<std::string> argumente) {
        return test::ProgrammLaufen(ordner_, std::move(argumente));
    }

    nlohmann::json Ueberblick(const Anruf& a) {
        const auto lauf = Starten(
            {"/N:" + a.nummer, "/D:" + a.dauer, "/T:" + a.datum, "/U:" + a.beginn, "/LISTE", "/FORMAT:JSON"});
        EXPECT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
        return nlohmann::json::parse(lauf.ausgabe);
    }

    // The calls go into the log of the first provider, each with the zone
    // name the overview gives its number, as the call log writes it.
    void Protokollieren(const std::vector<Anruf>& anrufe) {
        const auto erster = Ueberblick(anrufe[0]);
        std::string log;
        for (const Anruf& a : anrufe) {
            const auto json = Ueberblick(a);
            const int tag = std::stoi(a.datum.substr(0, 2));
            const int monat = std::stoi(a.datum.substr(3, 2));
            const int jahr = std::stoi(a.datum.substr(6, 4));
            log += LogzeileBauen(tag, monat, jahr - 1900, a.beginn, json["zonenname"].get<std::string>(),
                                 a.dauer, "", "1.00 EUR") +
                   "\r\n";
        }
        // Any provider's log is one of all logs of the folder.
        ordner_.Schreiben(Logdateikurzname(erster["zeilen"][0]["anbieter"].get<std::string>()), log);
    }

    test::Programmordner ordner_;
};

const std::vector<Anruf> kImZeitraum = {
    {"0301234567", "02.06.2003", "10:00:00", "5:00"},
    {"0201-4711", "03.06.2003", "20:00:00", "3:00"},
    {"01711234567", "05.06.2003", "11:00:00", "2:00"},
    {"0301234567", "08.06.2003", "09:15:00", "12:30"},
};
const Anruf kDanach = {"0301234567", "01.07.2003", "10:00:00", "5:00"};

TEST_F(RanglistenlaufTest, JsonWieDieUebersichtJeGespraech) {
    auto anrufe = kImZeitraum;
    anrufe.push_back(kDanach);
    Protokollieren(anrufe);

    // Per provider: the hundredths the overview shows for each call, and the
    // calls it shows no price for; the cheapest per call is its first row.
    struct Erwartung {
        long long hundertstel = 0;
        std::vector<std::size_t> ohnePreis;
    };
    std::map<std::string, Erwartung> erwartet;
    long long guenstigst = 0;
    for (std::size_t k = 0; k < kImZeitraum.size(); ++k) {
        const auto json = Ueberblick(kImZeitraum[k]);
        ASSERT_FALSE(json["zeilen"][0]["euro"].is_null());
        guenstigst += Hundertstel(json["zeilen"][0]["betrag"].get<double>());
        for (const auto& zeile : json["zeilen"]) {
            auto& e = erwartet[zeile["anbieter"]];
            if (zeile["euro"].is_null()) {
                e.ohnePreis.push_back(k);
            } else {
                e.hundertstel += Hundertstel(zeile["betrag"].get<double>());
            }
        }
    }

    const auto lauf = Starten({"/RANGLISTE:01.06.2003-30.06.2003", "/FORMAT:JSON", "/DATEI:rangliste.json"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    const auto json = nlohmann::json::parse(ordner_.Lesen("rangliste.json"));
    EXPECT_EQ(json["von"], "01.06.2003");
    EXPECT_EQ(json["bis"], "30.06.2003");
    EXPECT_EQ(json["gespraeche"], kImZeitraum.size());
    EXPECT_DOUBLE_EQ(json["protokolliert"].get<double>(), 1.0 * kImZeitraum.size());

    const auto& zeilen = json["zeilen"];
    ASSERT_EQ(zeilen.size(), erwartet.size() + 1);
    std::set<std::string> gesehen;
    bool einerOhnePreis = false;
    double guenstigsterJeGespraech = -1;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const auto& zeile = zeilen[i];
        const std::string name = zeile["anbieter"];
        SCOPED_TRACE(name);
        EXPECT_EQ(zeile["rang"], i + 1);
        EXPECT_EQ(zeile["bepreist"].get<long long>() + zeile["nichtBepreist"].get<long long>(),
                  static_cast<long long>(kImZeitraum.size()));
        const double euro = zeile["euro"];
        // Amounts to the cent, not 0.9400000000000001; "betrag" as shown.
        for (const char* betrag : {"euro", "betrag"}) {
            ASSERT_TRUE(zeile[betrag].is_number()) << betrag;
            const int stellen = test::Nachkommastellen(zeile[betrag].dump());
            EXPECT_TRUE(stellen >= 0 && stellen <= 2) << zeile[betrag].dump();
        }
        EXPECT_EQ(Hundertstel(zeile["betrag"].get<double>()), Hundertstel(Betrag2(euro)));
        if (i > 0) {
            // Complete rows first, each group cheapest first.
            const auto& vorher = zeilen[i - 1];
            const auto schluessel = [](const nlohmann::json& z) {
                return std::pair(z["nichtBepreist"].get<long long>(), z["euro"].get<double>());
            };
            EXPECT_LE(schluessel(vorher), schluessel(zeile));
        }
        if (zeile["jeGespraech"].get<bool>()) {
            guenstigsterJeGespraech = euro;
            EXPECT_NEAR(euro, guenstigst / 100.0, 1e-9);
            EXPECT_EQ(zeile["nichtBepreist"], 0);
            continue;
        }
        ASSERT_TRUE(erwartet.contains(name));
        gesehen.insert(name);
        const auto& e = erwartet[name];
        EXPECT_NEAR(euro, e.hundertstel / 100.0, 1e-9);
        EXPECT_EQ(zeile["nichtBepreist"], e.ohnePreis.size());
        // Each call it could not price is named in the list of them.
        std::vector<std::string> genannt;
        for (const auto& n : json["nichtBepreist"]) {
            if (n["anbieter"] == name) {
                genannt.push_back(n["datum"].get<std::string>() + " " + n["beginn"].get<std::string>());
                EXPECT_EQ(n["grund"], "Tarif?");
            }
        }
        std::vector<std::string> ohne;
        for (const std::size_t k : e.ohnePreis) {
            ohne.push_back(kImZeitraum[k].datum + " " + kImZeitraum[k].beginn);
            EXPECT_NE(zeile["nichtBepreisteGespraeche"].get<std::string>().find(ohne.back()),
                      std::string::npos);
        }
        EXPECT_EQ(genannt, ohne);
        einerOhnePreis = einerOhnePreis || !e.ohnePreis.empty();
    }
    EXPECT_EQ(gesehen.size(), erwartet.size());
    // The sample data has providers without a local tariff: the case is run.
    EXPECT_TRUE(einerOhnePreis);
    ASSERT_GE(guenstigsterJeGespraech, 0);
    for (const auto& zeile : zeilen) {
        if (zeile["nichtBepreist"] == 0) {
            EXPECT_LE(guenstigsterJeGespraech, zeile["euro"].get<double>() + 1e-9) << zeile["anbieter"];
        }
    }
}

// Providers whose names agree in their first eight characters share a log,
// and a log may be a link to another: each file's calls count once.
TEST_F(RanglistenlaufTest, GemeinsameLogdateiZaehltEinmal) {
    Protokollieren(kImZeitraum);
    const auto json = Ueberblick(kImZeitraum[0]);
    const std::string erster = Logdateikurzname(json["zeilen"][0]["anbieter"].get<std::string>());
    const std::string zweiter = Logdateikurzname(json["zeilen"][1]["anbieter"].get<std::string>());
    ASSERT_NE(erster, zweiter);
    fs::create_symlink(erster, ordner_.pfad() / zweiter);
    const auto lauf = Starten({"/RANGLISTE:01.06.2003-30.06.2003", "/FORMAT:JSON"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    const auto rangliste = nlohmann::json::parse(lauf.ausgabe);
    EXPECT_EQ(rangliste["gespraeche"], kImZeitraum.size());
    EXPECT_EQ(rangliste["zeilen"][0]["bepreist"], kImZeitraum.size());
}

TEST_F(RanglistenlaufTest, CsvAufDieStandardausgabe) {
    Protokollieren(kImZeitraum);
    const auto json = Starten({"/RANGLISTE:1.6.2003-30.6.2003", "/FORMAT:JSON"});
    ASSERT_EQ(json.rueckgabe, 0) << json.fehlerausgabe;
    const auto zeilen = nlohmann::json::parse(json.ausgabe)["zeilen"];

    const auto lauf = Starten({"/RANGLISTE:1.6.2003-30.6.2003"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    ASSERT_TRUE(lauf.ausgabe.starts_with("\xEF\xBB\xBF"));
    const auto csv = test::CsvZeilen(lauf.ausgabe);
    const std::vector<std::string> kopf = {"rang",        "anbieter",      "kennzahl",
                                           "jeGespraech", "euro",          "betrag",
                                           "bepreist",    "nichtBepreist", "nichtBepreisteGespraeche"};
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv[0], kopf);
    ASSERT_EQ(csv.size(), zeilen.size() + 1);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const auto& z = csv[i + 1];
        ASSERT_EQ(z.size(), kopf.size());
        EXPECT_EQ(z[1], zeilen[i]["anbieter"]);
        // Both amounts with a decimal comma and exactly two decimals, the
        // same values as the JSON's.
        for (const std::size_t spalte : {4u, 5u}) {
            std::string betrag = z[spalte];
            ASSERT_EQ(betrag.find('.'), std::string::npos) << betrag;
            EXPECT_EQ(test::Nachkommastellen(betrag), 2) << betrag;
            std::replace(betrag.begin(), betrag.end(), ',', '.');
            EXPECT_EQ(std::stod(betrag), zeilen[i][spalte == 4 ? "euro" : "betrag"].get<double>());
        }
        EXPECT_EQ(z[7], std::to_string(zeilen[i]["nichtBepreist"].get<long long>()));
    }
}

// Nothing is left out in silence: every log the ranking should read but
// cannot, and every damaged line, is named on standard error and turns the
// exit status to 1; the ranking is still written with every other call. A
// log out of date order is no fault: all its calls of the period count.
TEST_F(RanglistenlaufTest, NichtsFehltStillschweigend) {
    Protokollieren(kImZeitraum);
    const auto ganz = Starten({"/RANGLISTE:01.06.2003-30.06.2003", "/FORMAT:JSON"});
    ASSERT_EQ(ganz.rueckgabe, 0) << ganz.fehlerausgabe;
    const auto erwartet = nlohmann::json::parse(ganz.ausgabe);
    const std::string log =
        Logdateikurzname(Ueberblick(kImZeitraum[0])["zeilen"][0]["anbieter"].get<std::string>());
    const std::string saetze = ordner_.Lesen(log);
    ASSERT_EQ(saetze.size(), kImZeitraum.size() * kLogsatzlaenge);
    auto satz = [&](std::size_t i) { return saetze.substr(i * kLogsatzlaenge, kLogsatzlaenge); };
    // A record begins with its date, TT.MM.JJ.
    auto anderesDatum = [](std::string satz, const std::string& datum) { return satz.replace(0, 8, datum); };
    const fs::path xpoint = ordner_.pfad() / "xp";
    fs::create_directory(xpoint);
    // An unprivileged user where the test runs as root: "nobody", who may
    // start the program and read the folder.
    const uid_t benutzer = ::geteuid() == 0 ? 65534 : 0;
    // The folder stays a portable program folder for that user too: one it
    // may write to. A stored own area code keeps the error output to what
    // the ranking says.
    ordner_.Schreiben("ZARN.INI", std::string("Von= 0201\r\n"));
    fs::permissions(ordner_.pfad(), fs::perms::others_all, fs::perm_options::add);
    fs::permissions(ordner_.pfad() / "zarn",
                    fs::perms::group_exec | fs::perms::others_exec | fs::perms::group_read |
                        fs::perms::others_read,
                    fs::perm_options::add);

    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        std::vector<std::string> argumente; // after the period
        int rueckgabe;
        std::string genannt; // in the error output
        std::size_t gespraeche;
    };
    const Fall faelle[] = {
        // With calls before and after the period among them: reading that
        // stops at the first call after the period, or starts where a
        // halving search for the period's start lands, loses calls.
        {"unsortiert",
         [&] {
             ordner_.Schreiben(log, satz(3) + anderesDatum(satz(0), "01.07.03") + satz(1) + satz(0) +
                                        anderesDatum(satz(1), "15.05.03") + satz(2));
         },
         {},
         0,
         "",
         kImZeitraum.size()},
        {"eine beschädigte Zeile",
         [&] { ordner_.Schreiben(log, satz(0) + satz(1) + "08.06.03 09:15\r\n" + satz(2) + satz(3)); },
         {},
         1,
         log + " wurde 1 beschädigte Zeile übersprungen: Zeile 3.",
         kImZeitraum.size()},
        {"Log nicht lesbar",
         [&] { fs::permissions(ordner_.pfad() / log, fs::perms::none); },
         {},
         1,
         log + " kann nicht gelesen werden",
         0},
        {"ZARN.GEB ist ein Ordner",
         [&] { fs::create_directory(ordner_.pfad() / "ZARN.GEB"); },
         {},
         1,
         "ZARN.GEB kann nicht gelesen werden",
         kImZeitraum.size()},
        {"ZARN.GEB zeigt ins Leere",
         [&] { fs::create_symlink("weg.GEB", ordner_.pfad() / "ZARN.GEB"); },
         {},
         1,
         "ZARN.GEB fehlt oder ist nicht lesbar",
         kImZeitraum.size()},
        {"XPOINT.LOG fehlt",
         [] {},
         {xpoint.string() + "/"},
         1,
         "XPOINT.LOG nicht finden",
         kImZeitraum.size()},
        {"XPOINT.LOG ist ein Ordner",
         [&] { fs::create_directory(xpoint / "XPOINT.LOG"); },
         {xpoint.string() + "/"},
         1,
         "XPOINT.LOG nicht finden",
         kImZeitraum.size()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ordner_.Schreiben(log, saetze);
        fs::permissions(ordner_.pfad() / log, fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
        fs::remove_all(ordner_.pfad() / "ZARN.GEB");
        fs::remove_all(xpoint / "XPOINT.LOG");
        fall.vorbereiten();
        std::vector<std::string> argumente = {"/RANGLISTE:01.06.2003-30.06.2003", "/FORMAT:JSON"};
        argumente.insert(argumente.end(), fall.argumente.begin(), fall.argumente.end());
        const auto lauf = test::ProgrammLaufen(ordner_, argumente, {.benutzer = benutzer});
        EXPECT_EQ(lauf.rueckgabe, fall.rueckgabe) << lauf.fehlerausgabe;
        if (fall.genannt.empty()) {
            EXPECT_EQ(lauf.fehlerausgabe, "");
        } else {
            EXPECT_NE(lauf.fehlerausgabe.find(fall.genannt), std::string::npos) << lauf.fehlerausgabe;
        }
        const auto json = nlohmann::json::parse(lauf.ausgabe);
        EXPECT_EQ(json["gespraeche"], fall.gespraeche);
        if (fall.gespraeche == kImZeitraum.size()) {
            EXPECT_EQ(json["zeilen"], erwartet["zeilen"]);
        }
    }
}

TEST_F(RanglistenlaufTest, UngueltigerZeitraum) {
    Protokollieren(kImZeitraum);
    const char* faelle[] = {
        "30.06.2003-01.06.2003", // the end before the start
        "31.02.2003-30.06.2003", // no such day
        "01.06.2003",            // no end
        "01.06.2003-30.06",      // no year
        "01.01.1975-31.12.1975", // a year the logs cannot hold
        "",
    };
    for (const char* zeitraum : faelle) {
        SCOPED_TRACE(zeitraum);
        const auto lauf = Starten({std::string("/RANGLISTE:") + zeitraum, "/DATEI:rangliste.csv"});
        EXPECT_EQ(lauf.rueckgabe, 2);
        EXPECT_NE(lauf.fehlerausgabe.find("Ungültiger Zeitraum"), std::string::npos) << lauf.fehlerausgabe;
        EXPECT_FALSE(fs::exists(ordner_.pfad() / "rangliste.csv"));
    }
}

} // namespace
} // namespace zarn
