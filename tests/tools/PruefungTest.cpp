/*
 * Tests the check command and the checks behind it, which report rule violations either in a JSON
 * source or in a set of data files built from one. Pruefe writes a source to a temporary
 * quelle.json, runs `check` through BefehlAusfuehren and strips the temporary folder from the
 * output. Most tests start from the base source kGrundquelle and either alter one part of it or
 * corrupt the bytes of files built from it and pass those to DateienPruefen. Each case then looks
 * for one expected text somewhere in the output. Further tests cover count limits, huge counts
 * announced in tiny files, whether folder and source checks agree, and exit codes.
 */
#include "zarn-daten/Pruefung.h"

#include "Testquellen.h"
#include "tarif/Tariftabelle.h"
#include "zarn-daten/Befehle.h"
#include "zarn-daten/Leser.h"
#include "zonen/VorwahlDatei.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace zarn::daten {
namespace {

using test::Abgewandelt;
using test::kGrundquelle;

// `check QUELLE` on a source: its output lines and exit code.
struct Ergebnis {
    // Value BefehlAusfuehren returns: the tests below expect 0 for a clean source, 1 when
    // violations are reported, and 2 when the input cannot be read or the command line is wrong.
    int code;
    // Standard output of the command, with the temporary folder prefix already removed so lines
    // begin with "quelle.json: ".
    std::string aus;
    std::string fehler;
};

// Runs the real command end to end on a file rather than calling the checks directly, so the tests
// also cover how report lines are prefixed and which exit code is chosen; the folder and its file
// disappear with `ordner` when the function returns.
Ergebnis Pruefe(const std::string& quelle) {
    test::Temporaerordner ordner;
    const auto pfad = ordner / "quelle.json";
    // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void; if the write fails, the check still runs and its output shows the failure.
    EXPECT_TRUE(DateiErsetzen(pfad, quelle).has_value());
    std::ostringstream aus, fehler;
    const int code = BefehlAusfuehren({"check", pfad.string()}, aus, fehler);
    std::string zeilen = aus.str();
    // Without the temporary folder, lines read "quelle.json: tarife.dat: …".
    for (auto p = zeilen.find(ordner.pfad().string() + "/"); p != std::string::npos;
         p = zeilen.find(ordner.pfad().string() + "/")) {
        zeilen.erase(p, ordner.pfad().string().size() + 1);
    }
    return {code, zeilen, fehler.str()};
}

// The base source must pass with exit code 0 and print nothing at all, so each fault reported in
// the other tests comes only from the change made to it there.
TEST(Pruefung, GrundquelleIstSauber) {
    const Ergebnis e = Pruefe(kGrundquelle);
    EXPECT_EQ(e.code, 0) << e.aus << e.fehler;
    EXPECT_EQ(e.aus, "");
}

// One bad source per kind of violation; each must be reported at its place.
TEST(Pruefung, MeldetJedeArtVonVerstoss) {
    // One table row: a case name shown by SCOPED_TRACE, the altered source, and a text expected to
    // appear within the report.
    struct Fall {
        const char* name;
        std::string quelle;
        const char* zeile; // expected text within one output line
    };
    // Each source is kGrundquelle changed by a list of JSON Patch style operations, which keeps
    // every other part valid. Several cases pin limits: "AchtSlots" puts the slot ending at 24 in
    // eighth place, beyond the seven that are searched; "KeineLaender" also removes both foreign
    // blocks so that only the missing countries are reported. Expected texts are often cut short
    // so that only the place and the kind of violation are fixed.
    const Fall faelle[] = {
        {"SlotEndenFallend", Abgewandelt(R"([{"op":"replace","path":"/raten/tag","value":[
            {"bis":18,"minute":0.1},{"bis":8,"minute":0.1},{"bis":24,"minute":0.1}]}])"),
         "tarife.dat: raten.tag[1].bis: Slot endet um 8, nicht nach 18 (Ende des vorigen Slots): kein Tarif"},
        {"SlotEndenGleich", Abgewandelt(R"([{"op":"replace","path":"/raten/tag","value":[
            {"bis":8,"minute":0.1},{"bis":8,"minute":0.1},{"bis":24,"minute":0.1}]}])"),
         "tarife.dat: raten.tag[1].bis: Slot endet um 8, nicht nach 8"},
        {"SlotNach24", Abgewandelt(R"([{"op":"replace","path":"/raten/tag/0/bis","value":25}])"),
         "tarife.dat: raten.tag[0].bis: Slot endet um 25, nach 24 Uhr"},
        {"ErsterSlotEndetUmNull", Abgewandelt(R"([{"op":"replace","path":"/raten/tag/0/bis","value":0}])"),
         "raten.tag[0].bis: Slot endet um 0, nicht nach 0 (Tagesbeginn)"},
        {"KeinSlotEndetUm24",
         Abgewandelt(R"([{"op":"replace","path":"/tabellen/1/inland/D1/werktag/0/bis","value":23}])"),
         "tarife.dat: Tabelle 1 inland.D1.werktag: kein Slot endet um 24: das Programm liest hinter der "
         "Tabelle weiter"},
        {"SlotsHinter24",
         Abgewandelt(R"([{"op":"add","path":"/raten/tag/-","value":{"bis":30,"minute":0.1}}])"),
         "tarife.dat: raten.tag[2]: Slots hinter dem Slot bis 24 liest das Programm nie"},
        {"AchtSlots", Abgewandelt(R"([{"op":"replace","path":"/raten/eu","value":[
            {"bis":1},{"bis":2},{"bis":3},{"bis":4},{"bis":5},{"bis":6},{"bis":7},{"bis":24}]}])"),
         "tarife.dat: raten.eu: kein Slot endet um 24 (innerhalb von sieben Slots)"},
        {"TaktNull", Abgewandelt(R"([{"op":"add","path":"/raten/eu/0/takt","value":[0, 60]}])"),
         "tarife.dat: raten.eu[0].takt: Takt [0, 60] unter 1 Sekunde"},
        {"TaktNegativ", Abgewandelt(R"([{"op":"replace","path":"/raten/tag/1/takt","value":[10, -1]}])"),
         "raten.tag[1].takt: Takt [10, -1]"},
        {"NegativerPreis", Abgewandelt(R"([{"op":"replace","path":"/raten/eu/0/minute","value":-0.01}])"),
         "raten.eu[0].minute: Minutenpreis -0.01 ist kein Betrag"},
        {"PreisNaN", Abgewandelt(R"([{"op":"add","path":"/raten/eu/0/verbindung","value":"0x7fc00000"}])"),
         "raten.eu[0].verbindung: Verbindungspreis nan ist kein Betrag"},
        {"TabelleUeberTabellenzahl",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/1/tarife/0/tabelle","value":3}])"),
         "anbieter.dat: anbieter[1].tarife[0].tabelle: Tabelle 3 liegt über der Tabellenzahl 2"},
        {"TabelleOhneBloecke", Abgewandelt(R"([{"op":"add","path":"/tabellen/-","value":{"nummer":3}},
                                              {"op":"replace","path":"/anbieter/1/tarife/0/tabelle","value":3}])"),
         "anbieter[1].tarife[0].tabelle: Tabelle 3 hat in tarife.dat weder Inlands- noch Auslandsblock"},
        {"DatumUngueltig",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/tarife/0/gueltig_ab","value":"2003-02-29"}])"),
         "anbieter[0].tarife[0].gueltig_ab: „2003-02-29“ ist kein Datum"},
        {"DatumFalscheForm",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/tarife/0/gueltig_bis","value":"31.12.2003"}])"),
         "anbieter[0].tarife[0].gueltig_bis: „31.12.2003“ ist kein Datum jjjj-mm-tt"},
        {"DatumLeer", Abgewandelt(R"([{"op":"add","path":"/anbieter/0/tarife/1/gueltig_bis","value":""}])"),
         "anbieter[0].tarife[1].gueltig_bis: „“ ist kein Datum"},
        {"AbNachBis",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/tarife/0/gueltig_ab","value":"2004-01-01"}])"),
         "anbieter[0].tarife[0].gueltig_ab: gültig ab 2004-01-01 liegt nach gültig bis 2003-12-31"},
        {"MerkmaleUnbekannt",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/tarife/1/merkmale","value":3}])"),
         "anbieter[0].tarife[1].merkmale: Merkmale 3 ist weder 1"},
        {"KennzahlNichtZiffern",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/1/tarife/0/kennzahl","value":"010-22"}])"),
         "anbieter[1].tarife[0].kennzahl: Kennzahl „010-22“ besteht nicht aus Ziffern"},
        {"KennzahlLeer", Abgewandelt(R"([{"op":"remove","path":"/anbieter/1/tarife/0/kennzahl"}])"),
         "anbieter[1].tarife[0].kennzahl: Kennzahl „“"},
        {"MindestumsatzNegativ",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/tarife/1/mindestumsatz","value":-5}])"),
         "anbieter[0].tarife[1].mindestumsatz: Mindestumsatz -5 ist kein Betrag"},
        {"DoppelterAnbietername",
         Abgewandelt(R"([{"op":"replace","path":"/anbieter/1/name","value":"Fernsprech AG"}])"),
         "anbieter.dat: anbieter[1].name: „Fernsprech AG“ heißt schon anbieter[0]"},
        {"VorwahlVerdeckt", Abgewandelt(R"([{"op":"replace","path":"/vorwahlen/0/vorwahl","value":"0212"},
                                           {"op":"replace","path":"/vorwahlen/1/vorwahl","value":"02129"}])"),
         "vorwahl.dat: vorwahlen[1] (02129): steht hinter vorwahlen[0] (0212)"},
        {"VorwahlDoppelt", Abgewandelt(R"([{"op":"replace","path":"/vorwahlen/3/vorwahl","value":"0201"}])"),
         "vorwahl.dat: vorwahlen[3] (0201): steht schon als vorwahlen[2] in der Liste"},
        {"OhneZonensatz", Abgewandelt(R"([{"op":"remove","path":"/vorwahlen/3/nah"}])"),
         "vorwahl.dat: vorwahlen[3] (030): kein Zonensatz (Position 0)"},
        {"KeineVorwahlen", Abgewandelt(R"([{"op":"replace","path":"/vorwahlen","value":[]}])"),
         "vorwahl.dat: Anzahl der Vorwahlen 0 liegt nicht zwischen 1 und 8190"},
        {"VorwahlUeber65535",
         Abgewandelt(R"([{"op":"replace","path":"/vorwahlen/3/vorwahl","value":"070000"}])"),
         "vorwahlen[3].vorwahl: Vorwahl „070000“ ist größer als 065535"},
        {"VorwahlKeineZiffern",
         Abgewandelt(R"([{"op":"replace","path":"/vorwahlen/2/nah/0","value":"0201a"}])"),
         "vorwahlen[2].nah[0]: Vorwahl „0201a“ ist nicht „0“ gefolgt von Ziffern"},
        {"LaendervorwahlKeineZiffern",
         Abgewandelt(R"([{"op":"add","path":"/laender/0/vorwahlen/-","value":"43 1"}])"),
         "ausland.dat: laender[0] (Österreich).vorwahlen: Vorwahl „43 1“ besteht nicht aus Ziffern"},
        {"LaendervorwahlLeer", Abgewandelt(R"([{"op":"add","path":"/laender/0/vorwahlen/-","value":""}])"),
         "laender[0] (Österreich).vorwahlen: Vorwahl „“ besteht nicht aus Ziffern"},
        {"LandOhneVorwahl", Abgewandelt(R"([{"op":"remove","path":"/laender/0/vorwahlen"}])"),
         "laender[0] (Österreich).vorwahlen: keine Vorwahl"},
        {"LaendervorwahlDoppelt",
         Abgewandelt(R"([{"op":"add","path":"/laender/1/vorwahlen/-","value":"1"}])"),
         "laender[1] (Vereinigte Staaten).vorwahlen: Vorwahl 1 steht doppelt"},
        {"SpaltenzahlFalsch", Abgewandelt(R"([{"op":"add","path":"/auslandsspalten","value":3}])"),
         "ausland.dat: auslandsspalten: 3 Anbieterspalten, aber tarife.dat hat die Tabellenzahl 2"},
        {"GruppeOhneAuslandsblock", Abgewandelt(R"([{"op":"remove","path":"/tabellen/0/ausland"}])"),
         "laender[0] (Österreich).gruppen.2: Gruppe 1, aber Tabelle 2 hat keinen Auslandsblock"},
        {"GruppeFehltImBlock", Abgewandelt(R"([{"op":"replace","path":"/laender/0/gruppen/2","value":2}])"),
         "laender[0] (Österreich).gruppen.2: Gruppe 2 fehlt im Auslandsblock von Tabelle 2 (1 Gruppen)"},
        {"GruppeFehltHinterGeteilterTabelle",
         Abgewandelt(R"([{"op":"replace","path":"/laender/1/gruppen/1","value":3}])"),
         "laender[1] (Vereinigte Staaten).gruppen.1: Gruppe 3 fehlt im Auslandsblock von Tabelle 1 (2 "
         "Gruppen)"},
        {"GruppeUnbenutzt", Abgewandelt(R"([{"op":"remove","path":"/laender/1/gruppen/1"}])"),
         "tarife.dat: Tabelle 1 ausland[1]: Gruppe 2 benutzt kein Land"},
        {"NegativeGruppe", Abgewandelt(R"([{"op":"add","path":"/laender/1/gruppen/2","value":-1}])"),
         "laender[1] (Vereinigte Staaten).gruppen.2: negative Gruppe -1"},
        {"KeineLaender", Abgewandelt(R"([{"op":"remove","path":"/laender"},
                                        {"op":"remove","path":"/tabellen/0/ausland"},
                                        {"op":"remove","path":"/tabellen/1/ausland"}])"),
         "ausland.dat: keine Länder"},
        {"StandFalsch", Abgewandelt(R"([{"op":"replace","path":"/stand","value":"4.6.2003"}])"),
         "Datum.Dat: stand: erste Zeile „4.6.2003“ hat nicht die Form jjjj-mm-tt hh:mm; der Tarifstand"},
        {"StandUhrzeitFalsch",
         Abgewandelt(R"([{"op":"replace","path":"/stand","value":"2003-06-04 25:00"}])"),
         "Datum.Dat: stand: erste Zeile „2003-06-04 25:00“"},
        {"NichtDarstellbar", Abgewandelt(R"([{"op":"replace","path":"/anbieter/0/name","value":"Ωmega"}])"),
         "anbieter[0].name: das Zeichen „Ω“ (U+03A9) gibt es in Windows-1252 nicht"},
    };
    // Every case gets a fresh temporary folder inside Pruefe, so no case sees the files of
    // another.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Ergebnis e = Pruefe(f.quelle);
        // Any violation must give exit code 1; standard error is printed on failure to show a
        // crash or a read error instead.
        EXPECT_EQ(e.code, 1) << e.fehler;
        // Checks that report lines carry the source file name as their first prefix, before the
        // name of the data file the violation would land in.
        EXPECT_NE(e.aus.find(std::string("quelle.json: ")), std::string::npos);
        EXPECT_NE(e.aus.find(f.zeile), std::string::npos) << "erwartet: " << f.zeile << "\nbekommen:\n"
                                                          << e.aus;
    }
}

// Pins the upper limit on the number of area codes: 8191 must be refused and 8190 accepted.
TEST(Pruefung, MehrAls8190Vorwahlen) {
    auto j = nlohmann::ordered_json::parse(kGrundquelle);
    auto& vorwahlen = j["vorwahlen"];
    vorwahlen.clear();
    // Codes run from "010000" to "018190". They all have the same length and are all distinct, so
    // none shadows another or repeats; each gets the one-entry zone list "02", which means only
    // the count can fail.
    for (int i = 0; i < 8191; ++i) {
        vorwahlen.push_back({{"vorwahl", "0" + std::to_string(10000 + i)}, {"nah", {"02"}}});
    }
    // With 8191 codes the count is the reported violation; only the first 500 characters of the
    // output are printed on failure, because the output can be long.
    const Ergebnis zuViele = Pruefe(j.dump());
    EXPECT_EQ(zuViele.code, 1);
    EXPECT_NE(zuViele.aus.find("vorwahl.dat: Anzahl der Vorwahlen 8191 liegt nicht zwischen 1 und 8190"),
              std::string::npos)
        << zuViele.aus.substr(0, 500);
    // Removing the last code leaves exactly 8190, and the same source must now pass with exit code
    // 0, so the limit is inclusive.
    vorwahlen.erase(vorwahlen.size() - 1);
    EXPECT_EQ(Pruefe(j.dump()).code, 0);
}

// Faults a source cannot express, made in the bytes: `check ORDNER` finds them.
TEST(Pruefung, MeldetFehlerDieNurDieDateienHabenKoennen) {
    // Writes `wert` as four little-endian bytes. `position` is 1-based, so position 4 changes byte
    // indices 3 to 6; the cases below use 1-based positions for this reason.
    auto int32An = [](Dateiinhalt& d, std::size_t position, std::int32_t wert) {
        for (int i = 0; i < 4; ++i) {
            d[position - 1 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(wert) >> (8 * i));
        }
    };
    // anbieter.dat: N, then "Fernsprech AG", "v1", "v2" and the block position.
    const std::size_t ersteBlockposition = 1 + 2 + (2 + 13) + (2 + 2) + (2 + 2);
    // ersteBlockposition works out to 1 + 2 + (2 + 13) + (2 + 2) + (2 + 2) = 26. That is the
    // leading 1 for 1-based counting, two bytes for N, and three strings that each carry a
    // two-byte length.
    struct Fall {
        const char* name;
        // Changes the freshly built files in place; each case changes just one file, in one place.
        std::function<void(Dateisatz&)> verderben;
        const char* befund;
    };
    // Examples: "LaenderzahlNegativ" sets the high byte of the country count, which is 2 in the
    // base source, so 0x0002 becomes 0xFF02, read as -254. "ZonensatzAusserhalb" and
    // "ZonensatzNegativ" write at positions 4 and 8, which the messages name as vorwahlen[0] and
    // vorwahlen[1].
    const Fall faelle[] = {
        {"AnbieterzahlNegativ", [](Dateisatz& d) { d.anbieter[1] = 0x80; },
         "anbieter.dat: Fehler in Datei anbieter.dat  Die Anbieterzahl ist negativ"},
        {"TarifblockAusserhalb", [&](Dateisatz& d) { int32An(d.anbieter, ersteBlockposition, 99999); },
         "anbieter.dat: anbieter[0]: Tarifblockposition 99999 liegt außerhalb der Datei"},
        {"TarifanzahlNegativ",
         [&](Dateisatz& d) {
             // Reads the low 16 bits of the first provider's block position as little-endian from
             // byte indices 25 and 26, that is 1-based position 26.
             const std::size_t block = static_cast<std::size_t>(d.anbieter[ersteBlockposition - 1]) |
                                       (static_cast<std::size_t>(d.anbieter[ersteBlockposition]) << 8);
             // Byte index `block` is the second byte of a little-endian value starting at 1-based
             // position `block`; 0xFF there sets its sign bit, which the expected "negative
             // Tarifanzahl" reports.
             d.anbieter[block] = 0xFF;
         },
         "anbieter.dat: anbieter[0]: negative Tarifanzahl"},
        {"TarifblockAbgeschnitten", [](Dateisatz& d) { d.anbieter.resize(d.anbieter.size() - 3); },
         "anbieter.dat: anbieter[1].tarife[0]: Tarif reicht über das Dateiende"},
        {"IndexAbgeschnitten", [](Dateisatz& d) { d.tarife.resize(12); },
         "tarife.dat: der Index für 2 Tabellen reicht über das Dateiende (12 Bytes)"},
        {"RatentabelleAusserhalb",
         [&](Dateisatz& d) {
             // Overwrites the first int32 of table 1's inland block, which the expected message
             // names as the position of the Nah weekday rate table, with a position far past the
             // end of the file.
             int32An(d.tarife, static_cast<std::size_t>(TabellenIndex(d.tarife, 1).inland), 99999);
         },
         "tarife.dat: Tabelle 1 inland.Nah.werktag: Ratentabelle an Position 99999 liegt außerhalb der "
         "Datei"},
        {"ZonensatzAusserhalb", [&](Dateisatz& d) { int32An(d.vorwahl, 4, 5000); },
         "vorwahl.dat: vorwahlen[0] (02129): Zonensatzposition 5000 liegt außerhalb der Datei"},
        {"ZonensatzNegativ", [&](Dateisatz& d) { int32An(d.vorwahl, 8, -1); },
         "vorwahl.dat: vorwahlen[1] (0212): Zonensatzposition -1 liegt außerhalb"},
        {"ZonenlisteNegativ",
         [&](Dateisatz& d) {
             // Parses the intact file to find where the fourth code's zone record starts, then
             // sets the high bit of the byte there so that, per the expected text, list 0 gets a
             // negative length.
             const auto v = VorwahlDateiLesen(std::span<const std::uint8_t>(d.vorwahl));
             d.vorwahl[static_cast<std::size_t>(v->zonensatzpositionen[3])] = 0x80;
         },
         "vorwahl.dat: vorwahlen[3] (030): Zonenliste 0 hat die negative Länge"},
        {"ZonensatzAbgeschnitten", [](Dateisatz& d) { d.vorwahl.resize(d.vorwahl.size() - 1); },
         "vorwahl.dat: vorwahlen[3] (030): Zonensatz reicht über das Dateiende"},
        {"VorwahllisteAbgeschnitten", [](Dateisatz& d) { d.vorwahl.resize(20); },
         "vorwahl.dat: die Liste der 4 Vorwahlen reicht über das Dateiende"},
        {"LaenderzahlNegativ", [](Dateisatz& d) { d.ausland[1] = 0xFF; },
         "ausland.dat: Länderzahl -254 oder Spaltenzahl 2 ist negativ"},
        {"LandAbgeschnitten", [](Dateisatz& d) { d.ausland.resize(d.ausland.size() - 1); },
         "ausland.dat: Matrix oder Länderdatensätze reichen über das Dateiende"},
        {"DatumDatLeer", [](Dateisatz& d) { d.datum.clear(); },
         "Datum.Dat: stand: erste Zeile „“ hat nicht die Form jjjj-mm-tt hh:mm; der Tarifstand im "
         "Fenstertitel "
         "bleibt leer"},
    };
    // Each case builds a new Dateisatz from the base source, so corruptions never add up across
    // cases.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Dateisatz dateien = test::Gebaut(kGrundquelle);
        f.verderben(dateien);
        std::string alle;
        // All findings are joined into one text so that the expected one can be found regardless
        // of the order or number of findings.
        for (const auto& b : DateienPruefen(dateien)) {
            alle += BefundText(b) + "\n";
        }
        EXPECT_NE(alle.find(f.befund), std::string::npos) << "erwartet: " << f.befund << "\nbekommen:\n"
                                                          << alle;
    }
}

// 32767 countries × 32767 columns announced in six bytes: check and dump
// walk only what the file holds, and the source they give cannot be built
// into a file the program would load.
TEST(Pruefung, RiesigeLaendermatrixInWinzigerDatei) {
    // Replaces ausland.dat with six bytes: two little-endian 16-bit counts of 32767 each, then two
    // more bytes.
    Dateisatz dateien = test::Gebaut(kGrundquelle);
    dateien.ausland = {0xFF, 0x7F, 0xFF, 0x7F, 0x01, 0x00};
    std::string alle;
    for (const auto& b : DateienPruefen(dateien)) {
        alle += BefundText(b) + "\n";
    }
    EXPECT_NE(alle.find("ausland.dat: Matrix oder Länderdatensätze reichen über das Dateiende"),
              std::string::npos);
    // The column count of 32767 is checked against the two tables as well, and is reported next to
    // the truncation.
    EXPECT_NE(alle.find("ausland.dat: auslandsspalten: 32767 Anbieterspalten"), std::string::npos);

    // The dump succeeds and lists 32767 countries even though the file holds none of their data,
    // so it must not read past what the file has.
    const auto quelle = QuelleAusDateien(dateien);
    ASSERT_TRUE(quelle.has_value());
    EXPECT_EQ(quelle->laender.size(), 32767u);
    // Building refuses the result. The size in the message is 2 × 32767 × 32767 + 4 = 2147352582
    // bytes.
    const auto gebaut = DateienSchreiben(*quelle);
    ASSERT_FALSE(gebaut.has_value());
    EXPECT_NE(gebaut.error().find("ausland.dat würde 2147352582 Bytes groß"), std::string::npos)
        << gebaut.error();
}

// 8190 codes whose records each claim 32767 entries: check looks at the
// record heads only, dump refuses before reading the lists.
TEST(Pruefung, RiesigeZonenlistenWerdenNurGezaehlt) {
    // Builds a vorwahl.dat by hand with 8190 entries that all point at one zone record at its very
    // end.
    Dateisatz dateien = test::Gebaut(kGrundquelle);
    auto& v = dateien.vorwahl;
    const int n = 8190;
    // Position of the shared record: 4 × 8190 + 3 + 2 × 8190 + 1 = 49144, a 1-based position, so
    // the record starts at byte index 49143.
    const std::int32_t satz = 4 * n + 3 + 2 * n + 1;
    // Fills 49143 zero bytes, that is everything before the record, and then sets the parts that
    // matter.
    v.assign(static_cast<std::size_t>(satz - 1), 0);
    // First two bytes hold the number of entries, 8190, as little-endian.
    v[0] = n & 0xFF;
    v[1] = n >> 8;
    for (int k = 1; k <= n; ++k) {
        // Entry k's record position sits at byte index 4k - 1 (1-based 4k); the fourth byte stays
        // zero.
        const auto p = static_cast<std::size_t>(4 * k - 1);
        v[p] = satz & 0xFF;
        v[p + 1] = (satz >> 8) & 0xFF;
        v[p + 2] = (satz >> 16) & 0xFF;
        // The 16-bit value written here per entry is k in the low byte and 0x80 plus the high bits
        // of k in the high byte, so every entry gets a different value.
        v[static_cast<std::size_t>(4 * n + 3 + 2 * (k - 1))] = static_cast<std::uint8_t>(k);
        v[static_cast<std::size_t>(4 * n + 3 + 2 * (k - 1) + 1)] = static_cast<std::uint8_t>(0x80 + (k >> 8));
    }
    // The record is just the two bytes 0xFF 0x7F, read as little-endian they are 32767, so it
    // claims 32767 entries while nothing follows.
    v.push_back(0xFF);
    v.push_back(0x7F);
    std::size_t befunde = 0;
    for (const auto& b : DateienPruefen(dateien)) {
        befunde += b.text.find("Zonensatz reicht über das Dateiende") != std::string::npos;
    }
    // Each of the 8190 entries gets its own finding, which shows the check reads every record head
    // but not the list behind it.
    EXPECT_EQ(befunde, static_cast<std::size_t>(n));
    const auto quelle = QuelleAusDateien(dateien);
    // The dump refuses: 8190 × 32767 = 268361730 claimed entries, which the message reports before
    // any list is read.
    ASSERT_FALSE(quelle.has_value());
    EXPECT_NE(quelle.error().find("vorwahl.dat: 268361730 Einträge in den Zonenlisten"), std::string::npos)
        << quelle.error();
}

// Writes the same faulty source once as built files and once as a source, runs check on both, and
// compares what is reported.
TEST(Pruefung, OrdnerUndQuelleMeldenDasselbe) {
    // A shared table is named after its first use in a folder, after its
    // name in a source; everything else reads alike.
    const std::string quelle = Abgewandelt(R"([{"op":"replace","path":"/raten/tag","value":[
            {"bis":9,"minute":0.1},{"bis":9,"minute":0.1},{"bis":24,"minute":0.1}]},
        {"op":"replace","path":"/anbieter/0/tarife/1/merkmale","value":0}])");
    test::Temporaerordner ordner;
    // Building the files from a source with violations succeeds here, which gives a folder that
    // check can then report on.
    ASSERT_TRUE(DateisatzSchreiben(test::Gebaut(quelle), ordner.pfad()).has_value());
    std::ostringstream aus, fehler;
    EXPECT_EQ(BefehlAusfuehren({"check", ordner.pfad().string()}, aus, fehler), 1);
    const std::string ausOrdner = aus.str();
    // A folder has no table names, so the shared rate table is named after its first use: table 1,
    // zone Nah, weekday.
    EXPECT_NE(ausOrdner.find("tarife.dat: raten.1-Nah-werktag[1].bis: Slot endet um 9, nicht nach 9"),
              std::string::npos)
        << ausOrdner;
    EXPECT_NE(ausOrdner.find("anbieter.dat: anbieter[0].tarife[1].merkmale: Merkmale 0"), std::string::npos);

    const Ergebnis ausQuelle = Pruefe(quelle);
    EXPECT_NE(ausQuelle.aus.find("tarife.dat: raten.tag[1].bis: Slot endet um 9, nicht nach 9"),
              std::string::npos)
        << ausQuelle.aus;
    EXPECT_NE(ausQuelle.aus.find("anbieter.dat: anbieter[0].tarife[1].merkmale: Merkmale 0"),
              std::string::npos);
    // Besides the named findings, both reports must have the same number of lines.
    auto zeilen = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    EXPECT_EQ(zeilen(ausOrdner), zeilen(ausQuelle.aus));
}

// Every path to exit code 2 is listed here: a missing file, a folder without data files, a source
// that is not valid JSON, a missing argument, and an unknown command.
TEST(Pruefung, Exitcodes) {
    test::Temporaerordner ordner;
    std::ostringstream aus, fehler;
    // aus and fehler are shared by all calls, so the check on "anbieter.dat: fehlt" searches
    // standard error collected so far.
    EXPECT_EQ(BefehlAusfuehren({"check", (ordner / "fehlt.json").string()}, aus, fehler), 2);
    EXPECT_EQ(BefehlAusfuehren({"check", ordner.pfad().string()}, aus, fehler), 2)
        << "a folder without data files";
    EXPECT_NE(fehler.str().find("anbieter.dat: fehlt"), std::string::npos) << fehler.str();
    // A cut-off JSON text is a read error with exit code 2, not a violation with exit code 1.
    EXPECT_EQ(Pruefe("{ \"stand\": ").code, 2);
    EXPECT_EQ(BefehlAusfuehren({"check"}, aus, fehler), 2);
    EXPECT_EQ(BefehlAusfuehren({"pruefen", "x"}, aus, fehler), 2);
}

} // namespace
} // namespace zarn::daten
