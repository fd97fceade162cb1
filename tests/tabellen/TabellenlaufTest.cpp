/*
 * Checks how a written page is shown and how the table dialog ends. The test platform records
 * opened files, started programs and messages, and answers questions and program choices from
 * prepared lists. Pages lie in "seiten/" under the program folder, as the fixture sets.
 */
#include <gtest/gtest.h>

#include "Programmordner.h"
#include "bedienung/Tabellenlauf.h"

namespace zarn {
namespace {

using namespace std::chrono;

class Browserstart : public testing::Test {
protected:
    // Members are built in declaration order, so kern_ comes last and gets the folder, the
    // platform and the clock, set to 4 June 2003 at 9:00 (9 * 3600 seconds).
    Browserstart()
        : ordner_("browser"), uhr_(2003y / June / 4, 9 * 3600), kern_(ordner_.pfad(), plattform_, uhr_) {
        kern_.einstellungen[TabellenPfad] = "seiten/";
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    Kern kern_;
};

TEST_F(Browserstart, SystemOeffnetDieDatei) {
    ImBrowserOeffnen(kern_, "info.htm");
    EXPECT_EQ(plattform_.geoeffnet, std::vector<std::string>{(ordner_.pfad() / "seiten/info.htm").string()});
    EXPECT_TRUE(plattform_.gestartet.empty());
}

// With opening by the system failing, the value NO in any letter case turns the browser off:
// nothing is started and nothing is asked.
TEST_F(Browserstart, BrowserNoStartetNichtsUndFragtNichts) {
    plattform_.oeffnenGelingt = false;
    for (const char* nein : {"NO", "no", "No"}) {
        kern_.einstellungen[Browser] = nein;
        ImBrowserOeffnen(kern_, "info.htm");
    }
    EXPECT_TRUE(plattform_.gestartet.empty());
    EXPECT_TRUE(plattform_.meldungen.empty());
}

TEST_F(Browserstart, BrowserMitDateiAlsEinzigemArgument) {
    plattform_.oeffnenGelingt = false;
    kern_.einstellungen[Browser] = "/usr/bin/firefox";
    plattform_.startbareProgramme = {"/usr/bin/firefox"};
    // A name with blanks and shell characters stays one argument.
    ImBrowserOeffnen(kern_, "a b;rm.htm");
    ASSERT_EQ(plattform_.gestartet.size(), 1u);
    EXPECT_EQ(
        plattform_.gestartet[0],
        (std::vector<std::string>{"/usr/bin/firefox", (ordner_.pfad() / "seiten/a b;rm.htm").string()}));
}

// The stored browser fails, the first chosen program fails too, and the second works. That makes
// three starts and two messages, and the working path is stored. Cancelling the first question
// leaves one start and the old setting.
TEST_F(Browserstart, UnbrauchbarerBrowserFragtBisZurWahlOderAbbruch) {
    plattform_.oeffnenGelingt = false;
    kern_.einstellungen[Browser] = "kaputt";
    plattform_.startbareProgramme = {"/usr/bin/chromium"};
    plattform_.antworten = {Antwort::Ok, Antwort::Ok};
    plattform_.programmwahlen = {std::filesystem::path("/usr/bin/falsch"),
                                 std::filesystem::path("/usr/bin/chromium")};
    ImBrowserOeffnen(kern_, "x.htm");
    EXPECT_EQ(plattform_.gestartet.size(), 3u);
    EXPECT_EQ(kern_.einstellungen[Browser], "/usr/bin/chromium");
    EXPECT_EQ(plattform_.meldungen.size(), 2u);
    EXPECT_EQ(plattform_.meldungen[0].text,
              "Bitte geben Sie im folgenden Dialogfeld an, welchen Internet-Browser Zarn verwenden soll");

    plattform_.gestartet.clear();
    kern_.einstellungen[Browser] = "kaputt";
    plattform_.antworten = {Antwort::Abbrechen};
    ImBrowserOeffnen(kern_, "x.htm");
    EXPECT_EQ(plattform_.gestartet.size(), 1u);
    EXPECT_EQ(kern_.einstellungen[Browser], "kaputt");
}

// The file dialog gets "ZARN" as suggestion. Returning no name writes nothing and creates no
// "seiten" folder, yet NeuBerechnen is still set.
TEST_F(Browserstart, AbgebrochenerDialogSchreibtNichts) {
    kern_.einstellungen[TabellenTyp] = "1";
    Tabellenrueckrufe r;
    std::string vorschlag;
    r.dialog = [&](const std::string& v) {
        vorschlag = v;
        return std::optional<std::string>();
    };
    const auto ergebnis = AnbieterTabelleErstellen(kern_, "", r);
    EXPECT_EQ(vorschlag, "ZARN");
    EXPECT_FALSE(ergebnis.geschrieben);
    EXPECT_TRUE(kern_.fenster.NeuBerechnen);
    EXPECT_FALSE(std::filesystem::exists(ordner_.pfad() / "seiten"));
}

} // namespace
} // namespace zarn
