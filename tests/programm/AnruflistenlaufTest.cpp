// /RANGLISTE with /ANRUFLISTE end to end: the built program ranks the
// providers for a small FRITZ!Box call list on the sample data. Each priced
// call is also asked of the program as /LISTE; the ranking's sums must be
// what those overviews give call by call, and the numbers without a zone
// must be counted by kind instead of priced.

#include "CsvTabelle.h"
#include "Programmlauf.h"
#include "bedienung/Protokoll.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace zarn {
namespace {

using test::Lauf;

// The overview list gives its shown value as a number.
long long Hundertstel(const nlohmann::json& betrag) {
    return std::llround(betrag.get<double>() * 100);
}

// A priced call of the list, described as /LISTE takes it.
struct Listenanruf {
    std::string nummer;
    std::string datum;  // TT.MM.JJJJ
    std::string beginn; // hh:mm
    std::string dauer;  // minutes
};

const std::vector<Listenanruf> kBepreist = {
    {"0301234567", "02.06.2003", "10:00", "5"},
    {"0201-4711", "03.06.2003", "20:00", "3"},
    {"01711234567", "05.06.2003", "11:00", "2"},
    {"00431234567", "06.06.2003", "18:00", "7"},
};

// The same calls as a newer FRITZ!Box writes them (Typ 4 outgoing, eight
// columns), with calls nobody can price and lines that are no outgoing call.
const std::string kFritzbox =
    "sep=;\r\n"
    "Typ;Datum;Name;Rufnummer;Landes-/Ortsnetzbereich;Nebenstelle;Eigene Rufnummer;Dauer\r\n"
    "4;02.06.03 10:00;Anna;0301234567;Berlin;DECT;0201999;0:05\r\n"
    "4;03.06.03 20:00;;+49 201 4711;Essen;DECT;0201999;0:03\r\n"
    "4;05.06.03 11:00;;0171 1234567;Mobil;DECT;0201999;0:02\r\n"
    "4;06.06.03 18:00;;+43 1 234567;Österreich;DECT;0201999;0:07\r\n"
    "4;06.06.03 12:00;;**610;;DECT;0201999;0:04\r\n"
    "4;06.06.03 12:30;;;;DECT;0201999;0:01\r\n"
    "4;07.06.03 13:00;;0900 123456;;DECT;0201999;0:01\r\n"
    "1;08.06.03 09:00;;0301234567;Berlin;DECT;0201999;0:10\r\n"
    "4;09.06.03 09:00;;0301234567;Berlin;DECT;0201999;0:00\r\n"
    "4;01.07.03 10:00;;0301234567;Berlin;DECT;0201999;0:05\r\n";

class AnruflistenlaufTest : public testing::Test {
protected:
    AnruflistenlaufTest() : ordner_("anrufliste") { test::BeispielprogrammEinrichten(ordner_); }

    Lauf Starten(std::vector<std::string> argumente) {
        return test::ProgrammLaufen(ordner_, std::move(argumente));
    }

    nlohmann::json Ueberblick(const Listenanruf& a) {
        const auto lauf = Starten(
            {"/N:" + a.nummer, "/D:" + a.dauer, "/T:" + a.datum, "/U:" + a.beginn, "/LISTE", "/FORMAT:JSON"});
        EXPECT_EQ(lauf.rueckgabe, 0) << a.nummer << lauf.fehlerausgabe;
        return nlohmann::json::parse(lauf.ausgabe);
    }

    test::Programmordner ordner_;
};

TEST_F(AnruflistenlaufTest, JsonWieDieUebersichtJeGespraechStattDerLogs) {
    ordner_.Schreiben("anrufliste.csv", kFritzbox);
    // A logged call of the period: the list is ranked instead of the logs.
    ordner_.Schreiben(Logdateikurzname("Telekom"),
                      LogzeileBauen(4, 6, 103, "10:00:00", "Fern", "5:00", "", "1.00 EUR") + "\r\n");

    std::map<std::string, long long> erwartet;
    std::map<std::string, int> ohnePreis;
    long long guenstigst = 0;
    for (const Listenanruf& a : kBepreist) {
        const auto json = Ueberblick(a);
        ASSERT_FALSE(json["zeilen"][0]["euro"].is_null()) << a.nummer;
        guenstigst += Hundertstel(json["zeilen"][0]["betrag"]);
        for (const auto& zeile : json["zeilen"]) {
            if (zeile["euro"].is_null()) {
                ++ohnePreis[zeile["anbieter"]];
            } else {
                erwartet[zeile["anbieter"]] += Hundertstel(zeile["betrag"]);
            }
        }
    }

    const auto lauf = Starten({"/RANGLISTE:01.06.2003-30.06.2003",
                               "/ANRUFLISTE:" + ordner_.pfad().string() + "/anrufliste.csv", "/FORMAT:JSON"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    // Said once, on standard error: which code was taken, the rounding, the kinds.
    EXPECT_NE(lauf.fehlerausgabe.find("Typ 4 als abgehend gewertet; Typ 1 nicht bewertet (1)"),
              std::string::npos)
        << lauf.fehlerausgabe;
    EXPECT_NE(lauf.fehlerausgabe.find("Gesprächsdauer auf Minuten aufgerundet"), std::string::npos);
    const auto json = nlohmann::json::parse(lauf.ausgabe);
    EXPECT_EQ(json["gespraeche"], kBepreist.size());
    EXPECT_EQ(json["protokolliert"], 0);
    EXPECT_EQ(json["abgehendTyp"], 4);
    EXPECT_EQ(json["hinweis"], "Gesprächsdauer auf Minuten aufgerundet");
    EXPECT_EQ(json["ausserhalbDesZeitraums"], 1);
    EXPECT_EQ(json["beschaedigteZeilen"], 0);
    const nlohmann::json arten = nlohmann::json::parse(R"([
        {"art": "intern", "anzahl": 1, "nummern": "**610"},
        {"art": "unterdrückt", "anzahl": 1, "nummern": ""},
        {"art": "Sonderrufnummer", "anzahl": 1, "nummern": "0900 123456"}])");
    EXPECT_EQ(json["nichtZuordenbar"], arten);

    ASSERT_FALSE(erwartet.empty());
    for (const auto& zeile : json["zeilen"]) {
        const std::string name = zeile["anbieter"];
        SCOPED_TRACE(name);
        // Sums written to the cent, as numbers.
        for (const char* betrag : {"euro", "betrag"}) {
            ASSERT_TRUE(zeile[betrag].is_number()) << betrag;
            const int stellen = test::Nachkommastellen(zeile[betrag].dump());
            EXPECT_TRUE(stellen >= 0 && stellen <= 2) << zeile[betrag].dump();
        }
        if (zeile["jeGespraech"].get<bool>()) {
            EXPECT_NEAR(zeile["euro"].get<double>(), guenstigst / 100.0, 1e-9);
            EXPECT_EQ(zeile["nichtBepreist"], 0);
            continue;
        }
        EXPECT_NEAR(zeile["euro"].get<double>(), erwartet[name] / 100.0, 1e-9);
        EXPECT_EQ(zeile["nichtBepreist"], ohnePreis[name]);
        EXPECT_EQ(zeile["bepreist"].get<int>() + zeile["nichtBepreist"].get<int>(),
                  static_cast<int>(kBepreist.size()));
    }
}

TEST_F(AnruflistenlaufTest, FehlerGebenMeldungUndStatus) {
    ordner_.Schreiben("kaputt.csv", kFritzbox + "4;31.06.03 10:00;;0301234567;;;;0:05\r\n");
    ordner_.Schreiben("keine.csv", "Hallo Welt\r\n");
    ordner_.Schreiben("leer.csv", "");
    const std::string o = ordner_.pfad().string() + "/";
    struct Fall {
        std::vector<std::string> argumente;
        int rueckgabe;
        std::string meldung;
    };
    const std::vector<Fall> faelle{
        // Written, but a damaged line is missing from it.
        {{"/RANGLISTE:01.06.2003-30.06.2003", "/ANRUFLISTE:" + o + "kaputt.csv", "/DATEI:" + o + "r.csv"},
         1,
         "1 beschädigte Zeilen übersprungen: Zeile 13 (Datum unlesbar)"},
        {{"/RANGLISTE:01.06.2003-30.06.2003", "/ANRUFLISTE:" + o + "keine.csv"}, 1, "ist keine Anrufliste"},
        {{"/RANGLISTE:01.06.2003-30.06.2003", "/ANRUFLISTE:" + o + "leer.csv"}, 1, "Die Datei ist leer."},
        {{"/RANGLISTE:01.06.2003-30.06.2003", "/ANRUFLISTE:" + o + "fehlt.csv"}, 1, "fehlt.csv"},
        {{"/ANRUFLISTE:" + o + "kaputt.csv"}, 2, "/ANRUFLISTE: gilt nur zusammen mit /RANGLISTE:"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        const auto lauf = Starten(fall.argumente);
        EXPECT_EQ(lauf.rueckgabe, fall.rueckgabe) << lauf.fehlerausgabe;
        EXPECT_NE(lauf.fehlerausgabe.find(fall.meldung), std::string::npos) << lauf.fehlerausgabe;
    }
    EXPECT_TRUE(ordner_.Lesen("r.csv").starts_with("\xEF\xBB\xBFrang;anbieter"));
}

} // namespace
} // namespace zarn
