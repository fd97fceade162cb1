/*
 * Starts the zarn-daten program through test::Starten and checks its exit codes and messages. The
 * tests cover a build, check and dump round trip, usage and input errors, and stdout that cannot
 * take the output. Exit code 2 marks usage errors and unreadable input, and 1 marks problems found
 * in the content or failed output.
 */
#include "Testquellen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The zarn-daten program as a user (or the build) calls it.

namespace zarn::daten {
namespace {

using test::Lauf;
using test::Pfad;
using test::Starten;

TEST(Programm, BauenPruefenAusgeben) {
    test::Temporaerordner ordner;
    const auto quelle = ordner / "quelle.json";
    ASSERT_TRUE(DateiErsetzen(quelle, test::kGrundquelle).has_value());
    const auto ziel = ordner / "programm";

    // A successful build prints nothing at all.
    const Lauf bauen = Starten("build " + Pfad(quelle) + " " + Pfad(ziel));
    EXPECT_EQ(bauen.code, 0) << bauen.ausgabe;
    EXPECT_EQ(bauen.ausgabe, "");
    for (auto name : kDateinamen) {
        EXPECT_TRUE(std::filesystem::exists(ziel / std::string(name))) << name;
    }
    // With one entry per expected name, no temporary file was left behind.
    EXPECT_EQ(test::Ordnerinhalt(ziel).size(), kDateinamen.size()) << "no temporary files left";

    const Lauf pruefen = Starten("check " + Pfad(ziel));
    EXPECT_EQ(pruefen.code, 0) << pruefen.ausgabe;

    const Lauf ausgeben = Starten("dump " + Pfad(ziel));
    EXPECT_EQ(ausgeben.code, 0);
    // The dump must be a source that QuelleLesen accepts again.
    EXPECT_TRUE(QuelleLesen(ausgeben.ausgabe).has_value()) << ausgeben.ausgabe;

    const auto datei = ordner / "ausgabe.json";
    EXPECT_EQ(Starten("dump " + Pfad(ziel) + " " + Pfad(datei)).code, 0);
    const auto geschrieben = TextdateiLesen(datei);
    ASSERT_TRUE(geschrieben.has_value());
    // Dumping into a file writes exactly what stdout shows.
    EXPECT_EQ(*geschrieben, ausgeben.ausgabe);
}

TEST(Programm, FehlerUndAufrufe) {
    test::Temporaerordner ordner;
    const auto kaputt = ordner / "kaputt.json";
    ASSERT_TRUE(DateiErsetzen(kaputt, "{\n  \"stand\": \"2003-06-04\",\n  \"anbieter\": [ }\n").has_value());
    const auto schlecht = ordner / "schlecht.json";
    ASSERT_TRUE(DateiErsetzen(schlecht,
                              test::Abgewandelt(R"([{"op":"replace","path":"/raten/tag/1/bis","value":23}])"))
                    .has_value());
    const auto ziel = ordner / "programm";

    struct Fall {
        std::string argumente;
        int code;
        const char* ausgabe;
    };
    // Syntax and call errors give 2. A valid JSON whose content is wrong gives 1: with bis set to
    // 23 on slot 1, no slot ends at hour 24.
    const Fall faelle[] = {
        {"", 2, "Aufruf:"},
        {"build", 2, "falsche Zahl von Argumenten für build"},
        {"dump a b c", 2, "falsche Zahl"},
        {"bauen a b", 2, "unbekannter Befehl bauen"},
        {"build " + Pfad(kaputt) + " " + Pfad(ziel), 2, "kaputt.json: Zeile 3, Spalte"},
        {"check " + Pfad(kaputt), 2, "kein gültiges JSON"},
        {"check " + Pfad(schlecht), 1, "schlecht.json: tarife.dat: raten.tag: kein Slot endet um 24"},
        {"build " + Pfad(ordner / "fehlt.json") + " " + Pfad(ziel), 2,
         "fehlt.json: fehlt oder ist nicht lesbar"},
        {"dump " + Pfad(ordner.pfad()), 2, "anbieter.dat: fehlt oder ist nicht lesbar"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.argumente);
        const Lauf lauf = Starten(f.argumente);
        EXPECT_EQ(lauf.code, f.code) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find(f.ausgabe), std::string::npos) << lauf.ausgabe;
    }
    // Neither failing build, from the broken or the missing source, left a target folder.
    EXPECT_FALSE(std::filesystem::exists(ziel)) << "a failed build creates nothing";
}

// Output that does not reach its reader is a failure, never a result.
TEST(Programm, AusgabeDieNichtAnkommtIstEinFehler) {
    test::Temporaerordner ordner;
    const auto quelle = ordner / "quelle.json";
    ASSERT_TRUE(DateiErsetzen(quelle, test::kGrundquelle).has_value());
    const auto ziel = ordner / "programm";
    ASSERT_EQ(Starten("build " + Pfad(quelle) + " " + Pfad(ziel)).code, 0);
    // A folder with findings to list, for check.
    const auto kaputt = ordner / "kaputt";
    // Halving ausland.dat in a copy gives check findings to print.
    std::filesystem::copy(ziel, kaputt);
    std::filesystem::resize_file(kaputt / "ausland.dat",
                                 std::filesystem::file_size(kaputt / "ausland.dat") / 2);

    struct Fall {
        std::string argumente;
        const char* ziel;
    };
    // /dev/full makes every write fail, and ">&-" closes stdout. Both dump and check must notice
    // this and exit with 1.
    const Fall faelle[] = {
        {"dump " + Pfad(ziel), ">/dev/full"},
        {"dump " + Pfad(ziel), ">&-"},
        {"check " + Pfad(kaputt), ">/dev/full"},
        {"check " + Pfad(kaputt), ">&-"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.argumente + " " + f.ziel);
        const Lauf lauf = Starten(f.argumente, f.ziel);
        EXPECT_EQ(lauf.code, 1) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("Fehler beim Schreiben der Ausgabe"), std::string::npos) << lauf.ausgabe;
    }
}

} // namespace
} // namespace zarn::daten
