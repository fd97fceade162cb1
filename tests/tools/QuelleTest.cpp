/*
 * Tests how QuelleLesen turns JSON text into a Quelle and reports faults. The tests cover the
 * values it reads from the base source and the place and kind of each fault. They also check that
 * every fault is collected, that syntax errors name a line and column, that the byte limit counts
 * Windows-1252 bytes, and that keys starting with an underscore are skipped. Floats written by
 * QuelleText must be read back with the same bits. A final test runs `build` on faulty sources and
 * checks that it prints where the fault is and leaves a target folder with an earlier build
 * unchanged.
 */
#include "zarn-daten/Quelle.h"

#include "Testquellen.h"
#include "zarn-daten/Befehle.h"
#include "zarn-daten/QuelleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <sstream>

namespace zarn::daten {
namespace {

using test::Abgewandelt;
using test::kGrundquelle;

TEST(QuelleLesen, GrundquelleIstLesbar) {
    const auto q = QuelleLesen(kGrundquelle);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->tabellenzahl(), 2);
    EXPECT_EQ(q->spaltenzahl(), 2);
    ASSERT_EQ(q->tabellen.size(), 2u);
    // tables come out sorted by number no matter where they stand in the source.
    EXPECT_EQ(q->tabellen[0].nummer, 1) << "tables are ordered by number";
    // Area codes are stored as numbers without the leading zero: "02129" becomes 2129.
    EXPECT_EQ(q->vorwahlen[0].vorwahl, 2129);
    EXPECT_FALSE(q->vorwahlen[3].zonen->at(0).empty());
    // gruppen is keyed by column number; at() throws if column 1 is missing, which would fail the
    // test.
    EXPECT_EQ(q->laender[1].gruppen.at(1), 2);
    EXPECT_EQ(q->anbieter[0].tarife[0].reservezahl, -2);
    // When a tarif has no gueltig_ab, it is stored as "0000-00-00".
    EXPECT_EQ(q->anbieter[0].tarife[1].gueltigAb, "0000-00-00") << "absent bound is open";
}

// Each bad source names the place of its fault and says what is wrong.
TEST(QuelleLesen, FehlerNennenOrtUndArt) {
    // ort must equal the reported place exactly, while text only has to appear within the message.
    struct Fall {
        const char* name;
        std::string quelle;
        const char* ort;
        const char* text;
    };
    // Some cases pin edge rules: "200km" is not accepted as its own zone; a code with two leading
    // zeros is refused; a column key like "02" with a leading zero is refused; the last three
    // cases use hand-written JSON to reach a repeated key, a wrong container type and a document
    // that is not an object.
    const Fall faelle[] = {
        {"FalscherTyp",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/tarife/1/tabelle","value":"2"}])"),
         "anbieter[0].tarife[1].tabelle", "ganze Zahl erwartet, gefunden Text"},
        {"KommazahlFuerGanzeZahl",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/tarife/1/merkmale","value":2.5}])"),
         "anbieter[0].tarife[1].merkmale", "ganze Zahl erwartet"},
        {"UnbekannteZone",
         Abgewandelt(R"([{"op":"add","path":"/tabellen/0/inland/Mitte","value":{"werktag":"tag"}}])"),
         "tabellen[0].inland.Mitte", "unbekannte Zone"},
        {"ZweihundertKmIstKeineEigeneZone",
         Abgewandelt(R"([{"op":"add","path":"/tabellen/0/inland/200km","value":{"werktag":"tag"}}])"),
         "tabellen[0].inland.200km", "unbekannte Zone"},
        {"UnbekannterSchluessel",
         Abgewandelt(R"([{"op":"add","path":"/anbieter/1/tarife/0/gueltig_von","value":"2003-01-01"}])"),
         "anbieter[1].tarife[0].gueltig_von", "unbekannter Schlüssel"},
        {"NichtDarstellbaresZeichen",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/1/name","value":"Łódź Telekom"}])"),
         "anbieter[1].name", "U+0141"},
        {"NichtDarstellbaresZeichenImLand",
         Abgewandelt(R"([{"op":"replace","path":"/laender/0/name","value":"日本"}])"), "laender[0].name",
         "Windows-1252"},
        {"UnbekannteRatentabelle",
         Abgewandelt(R"([{"op":"replace","path":"/tabellen/1/inland/Nah/wochenende","value":"nacht"}])"),
         "tabellen[1].inland.Nah.wochenende", "keine Tabelle „nacht“"},
        {"SlotOhneEnde", Abgewandelt(R"([{"op":"remove","path":"/raten/eu/0/bis"}])"), "raten.eu[0].bis",
         "fehlt"},
        {"EndeNichtIn16Bit", Abgewandelt(R"([{"op":"replace","path":"/raten/eu/0/bis","value":40000}])"),
         "raten.eu[0].bis", "nicht zwischen -32768 und 32767"},
        {"TaktNichtPaar", Abgewandelt(R"([{"op":"replace","path":"/raten/tag/1/takt","value":[10]}])"),
         "raten.tag[1].takt", "[Takt1, Takt2]"},
        {"PreisUeberFloat", Abgewandelt(R"([{"op":"replace","path":"/raten/eu/0/minute","value":1e39}])"),
         "raten.eu[0].minute", "außerhalb des Bereichs"},
        {"PreisAlsText", Abgewandelt(R"([{"op":"replace","path":"/raten/eu/0/minute","value":"0,06"}])"),
         "raten.eu[0].minute", "Bitmuster"},
        {"VorwahlMitBuchstaben",
         Abgewandelt(R"([{"op":"replace","path":"/vorwahlen/2/vorwahl","value":"02a1"}])"),
         "vorwahlen[2].vorwahl", "nicht „0“ gefolgt von Ziffern"},
        {"VorwahlOhneNull", Abgewandelt(R"([{"op":"replace","path":"/vorwahlen/2/vorwahl","value":"201"}])"),
         "vorwahlen[2].vorwahl", "nicht „0“ gefolgt von Ziffern"},
        {"VorwahlUeber65535",
         Abgewandelt(R"([{"op":"replace","path":"/vorwahlen/2/nah/1","value":"065536"}])"),
         "vorwahlen[2].nah[1]", "größer als 065535"},
        {"VorwahlMitZweiNullen",
         Abgewandelt(R"([{"op":"replace","path":"/vorwahlen/3/vorwahl","value":"0030"}])"),
         "vorwahlen[3].vorwahl", "ohne führende Null"},
        {"DoppelteTabellennummer", Abgewandelt(R"([{"op":"replace","path":"/tabellen/1/nummer","value":2}])"),
         "tabellen[1].nummer", "steht schon bei tabellen[0]"},
        {"TabellennummerNull", Abgewandelt(R"([{"op":"replace","path":"/tabellen/1/nummer","value":0}])"),
         "tabellen[1].nummer", "nicht zwischen 1 und 32767"},
        {"SpalteAusserhalb", Abgewandelt(R"([{"op":"add","path":"/laender/0/gruppen/3","value":1}])"),
         "laender[0].gruppen.3", "von 1 bis 2"},
        {"SpalteMitFuehrenderNull", Abgewandelt(R"([{"op":"add","path":"/laender/0/gruppen/02","value":1}])"),
         "laender[0].gruppen.02", "Tabellennummer"},
        {"DoppelpunktInLaendervorwahl",
         Abgewandelt(R"([{"op":"replace","path":"/laender/1/vorwahlen/1","value":"1:808"}])"),
         "laender[1].vorwahlen[1]", "„:“ trennt"},
        {"StandMitZeilenumbruch",
         Abgewandelt(R"([{"op":"replace","path":"/stand","value":"2003-06-04\r\n12:30"}])"), "stand",
         "Zeilenumbruch"},
        {"DoppelterSchluessel", R"({ "stand": "2003-06-04", "anbieter": [ { "name": "A", "name": "B" } ] })",
         "anbieter[0].name", "doppelt"},
        {"ListeStattObjekt", R"({ "anbieter": { "name": "A" } })", "anbieter",
         "Liste erwartet, gefunden Objekt"},
        {"KeinObjekt", R"([1, 2])", "(Dokument)", "Objekt erwartet"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto q = QuelleLesen(f.quelle);
        // Every source must fail; a single error at the expected place is enough, even if other
        // errors come too.
        ASSERT_FALSE(q.has_value());
        bool gefunden = false;
        for (const auto& fehler : q.error()) {
            gefunden = gefunden || (fehler.ort == f.ort && fehler.text.find(f.text) != std::string::npos);
        }
        // All errors are joined only so they can be shown when the expected one is missing.
        std::string alle;
        for (const auto& fehler : q.error()) {
            alle += fehler.ort + ": " + fehler.text + "\n";
        }
        EXPECT_TRUE(gefunden) << "erwartet " << f.ort << ": …" << f.text << "…\nbekommen:\n" << alle;
    }
}

// Three faults in separate parts must give exactly three errors: reading goes on after the first
// fault and adds no follow-up errors.
TEST(QuelleLesen, AlleFehlerWerdenGesammelt) {
    const auto q = QuelleLesen(Abgewandelt(R"([
        {"op":"replace","path":"/anbieter/0/name","value":7},
        {"op":"replace","path":"/vorwahlen/0/vorwahl","value":"x"},
        {"op":"replace","path":"/raten/eu/0/bis","value":"24"}])"));
    ASSERT_FALSE(q.has_value());
    EXPECT_EQ(q.error().size(), 3u);
}

TEST(QuelleLesen, SyntaxfehlerNenntZeileUndSpalte) {
    const std::string quelle =
        "{\n  \"stand\": \"2003-06-04\",\n  \"anbieter\": [ { \"name\": \"A\" }\n  \"laender\": []\n}\n";
    const auto q = QuelleLesen(quelle);
    ASSERT_FALSE(q.has_value());
    // A syntax error stops reading, so there is only this one error, marked with syntax.
    ASSERT_EQ(q.error().size(), 1u);
    EXPECT_TRUE(q.error()[0].syntax);
    EXPECT_EQ(q.error()[0].ort, "Zeile 4, Spalte 3");
    EXPECT_NE(q.error()[0].text.find("kein gültiges JSON"), std::string::npos);
}

// Pins the length limit for text fields at 32767 bytes as they are written to the file.
TEST(QuelleLesen, TextLaengerAls32767BytesPasstNicht) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(kGrundquelle);
    // "ä" is one byte in Windows-1252 and two in UTF-8: the limit counts the file's bytes.
    std::string lang;
    // 32768 times "ä" is 65536 bytes in UTF-8 but 32768 in Windows-1252, one byte over the limit.
    for (int i = 0; i < 32768; ++i) {
        lang += "ä";
    }
    j["anbieter"][0]["tarife"][0]["homepage"] = lang;
    auto q = QuelleLesen(j.dump());
    ASSERT_FALSE(q.has_value());
    EXPECT_EQ(q.error()[0].ort, "anbieter[0].tarife[0].homepage");
    EXPECT_NE(q.error()[0].text.find("32768 Bytes"), std::string::npos);

    // substr(2) drops one "ä", two UTF-8 bytes, leaving 32767 characters that must be accepted.
    j["anbieter"][0]["tarife"][0]["homepage"] = lang.substr(2);
    EXPECT_TRUE(QuelleLesen(j.dump()).has_value()) << "32767 bytes still fit";
}

// Keys starting with "_" are skipped at the top level, in a provider and inside a zone map, where
// an unknown key would otherwise be an error.
TEST(QuelleLesen, KommentarschluesselWerdenUebergangen) {
    const auto q = QuelleLesen(Abgewandelt(R"([
        {"op":"add","path":"/_kommentar","value":"Stand Juni"},
        {"op":"add","path":"/anbieter/0/_quelle","value":"Prospekt"},
        {"op":"add","path":"/tabellen/0/inland/_hinweis","value":"nur Ort"}])"));
    EXPECT_TRUE(q.has_value());
}

// Floats are read by rounding the decimal text once: the shortest text of a
// float (what dump prints) gives back exactly that float, for values where
// a detour through double would round twice as well.
TEST(QuelleLesen, GleitkommazahlenKommenBitgenauZurueck) {
    // Covers values that are hard to read back: denormals, the smallest and largest normal float,
    // negative zero, a NaN with payload bits set, and negative infinity.
    const float werte[] = {0.049f,
                           0.0599f,
                           1.0f / 3.0f,
                           1e-45f,
                           std::numeric_limits<float>::denorm_min() * 3,
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::max(),
                           -0.0f,
                           16777217.0f,
                           std::bit_cast<float>(0x3DCCCCCDu),
                           std::bit_cast<float>(0x7FC00001u),
                           -std::numeric_limits<float>::infinity()};
    for (const float f : werte) {
        // Shows the bit pattern of the failing value, because printing a float can hide the
        // differences being tested.
        SCOPED_TRACE(std::bit_cast<std::uint32_t>(f));
        Quelle q;
        // The smallest Quelle that QuelleText can write: one rate list "x" with a single slot
        // ending at 24, plus table 1 whose inland Nah weekday entry points to it by name.
        q.raten.emplace_back("x", Slotliste{{24, f, f, 60, 60}});
        Tabelle t;
        t.nummer = 1;
        t.inland[0].werktag.art = Tabellenverweis::Art::Name;
        t.inland[0].werktag.name = "x";
        q.tabellen.push_back(t);
        const std::string text = QuelleText(q);
        const auto zurueck = QuelleLesen(text);
        ASSERT_TRUE(zurueck.has_value()) << text;
        ASSERT_EQ(zurueck->raten.size(), 1u);
        // Compares bits, not values, so -0.0 against 0.0 and NaN payloads count as differences.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(zurueck->raten[0].second[0].minute),
                  std::bit_cast<std::uint32_t>(f))
            << text;
    }
}

// Checks that `build` with a faulty source writes nothing: exit code 2 for a syntax error, 1 for
// other faults, and the message names the source path and its place.
TEST(BauenMitFehlerhafterQuelle, SchreibtNichtsUndLaesstDenOrdnerWieErWar) {
    struct Fall {
        const char* name;
        std::string quelle;
        int code;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Syntaxfehler", "{\n  \"stand\": \"2003\"\n  \"anbieter\": []\n}", 2, "Zeile 3, Spalte 3"},
        {"FalscherTyp", Abgewandelt(R"([{"op":"replace","path":"/laender/0/gruppen/1","value":"eins"}])"), 1,
         "laender[0].gruppen.1: ganze Zahl erwartet"},
        {"UnbekannteZone", Abgewandelt(R"([{"op":"add","path":"/tabellen/1/inland/Mond","value":{}}])"), 1,
         "tabellen[1].inland.Mond: unbekannte Zone"},
        {"NichtDarstellbaresZeichen",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/tarife/0/name","value":"Spar ✓"}])"), 1,
         "anbieter[0].tarife[0].name: das Zeichen „✓“ (U+2713)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::Temporaerordner ordner;
        const auto quelle = ordner / "quelle.json";
        ASSERT_TRUE(DateiErsetzen(quelle, f.quelle).has_value());
        const auto ziel = ordner / "programm";
        // A complete build of the base source is written to the target first, so the test can show
        // that a failed build leaves it unchanged.
        std::filesystem::create_directories(ziel);
        // A complete earlier build stands in the folder and must survive.
        ASSERT_TRUE(DateisatzSchreiben(test::Gebaut(kGrundquelle), ziel).has_value());
        // Snapshot of the target folder taken before the build, compared after it so that any file
        // written, changed or removed shows up.
        const auto vorher = test::Ordnerinhalt(ziel);

        std::ostringstream aus, fehler;
        EXPECT_EQ(BefehlAusfuehren({"build", quelle.string(), ziel.string()}, aus, fehler), f.code);
        EXPECT_NE(fehler.str().find(quelle.string() + ": " + f.meldung), std::string::npos) << fehler.str();
        EXPECT_NE(fehler.str().find("nichts geschrieben"), std::string::npos);
        // The folder must read exactly as before, so a failed build may not have replaced any
        // single file.
        EXPECT_EQ(test::Ordnerinhalt(ziel), vorher);
    }
}

} // namespace
} // namespace zarn::daten
