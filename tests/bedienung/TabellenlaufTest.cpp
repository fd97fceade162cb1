/*
 * Tests how a generated page is opened in a browser and what happens when the table dialog is
 * cancelled. The fixture builds an Anwendung on a temporary program folder with a fake platform
 * and a set clock, with the tables path "seiten/" below the folder. ImBrowserOeffnen first asks
 * the platform to open the file. When that fails (oeffnenGelingt false), it turns to the Browser
 * setting: "NO" stops there, and anything else is split into a program and its arguments, with the
 * page's full path added as the last argument. When the program cannot be started, the user is
 * asked to pick another one.
 */
#include "bedienung/Tabellenlauf.h"

#include "Programmordner.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

class Browserstart : public testing::Test {
protected:
    Browserstart()
        : ordner_("browser"), uhr_(2003y / June / 4, 9 * 3600), anwendung_(ordner_.pfad(), plattform_, uhr_) {
        // The page paths expected below are the program folder joined with this relative path and
        // the page name.
        anwendung_.einstellungen[Einstellung::TabellenPfad] = "seiten/";
    }

    // Members are built in declaration order, so plattform_ is already constructed when anwendung_
    // receives a reference to it, even though the initializer list does not name it.
    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    Anwendung anwendung_;
};

// When the platform opens the file itself, no browser program is started.
TEST_F(Browserstart, SystemOeffnetDieDatei) {
    ImBrowserOeffnen(anwendung_, "info.htm");
    EXPECT_EQ(plattform_.geoeffnet, std::vector<std::string>{(ordner_.pfad() / "seiten/info.htm").string()});
    EXPECT_TRUE(plattform_.gestartet.empty());
}

TEST_F(Browserstart, BrowserNoStartetNichtsUndFragtNichts) {
    plattform_.oeffnenGelingt = false;
    // "NO" is recognised in any letter case: nothing is started and no question is asked.
    for (const char* nein : {"NO", "no", "No"}) {
        anwendung_.einstellungen[Einstellung::Browser] = nein;
        ImBrowserOeffnen(anwendung_, "info.htm");
    }
    EXPECT_TRUE(plattform_.gestartet.empty());
    EXPECT_TRUE(plattform_.meldungen.empty());
}

TEST_F(Browserstart, BrowserMitDateiAlsEinzigemArgument) {
    plattform_.oeffnenGelingt = false;
    anwendung_.einstellungen[Einstellung::Browser] = "/usr/bin/firefox";
    plattform_.startbareProgramme = {"/usr/bin/firefox"};
    // A name with blanks and shell characters stays one argument.
    ImBrowserOeffnen(anwendung_, "a b;rm.htm");
    ASSERT_EQ(plattform_.gestartet.size(), 1u);
    EXPECT_EQ(
        plattform_.gestartet[0],
        (std::vector<std::string>{"/usr/bin/firefox", (ordner_.pfad() / "seiten/a b;rm.htm").string()}));
}

// A setting with arguments runs the program with them, then the page.
TEST_F(Browserstart, BrowsereinstellungMitArgumenten) {
    plattform_.oeffnenGelingt = false;
    anwendung_.einstellungen[Einstellung::Browser] = "firefox --private-window";
    plattform_.startbareProgramme = {"firefox"};
    ImBrowserOeffnen(anwendung_, "x.htm");
    ASSERT_EQ(plattform_.gestartet.size(), 1u);
    EXPECT_EQ(plattform_.gestartet[0],
              (std::vector<std::string>{"firefox", "--private-window",
                                        (ordner_.pfad() / "seiten/x.htm").string()}));
    EXPECT_TRUE(plattform_.meldungen.empty());
}

// "kaputt" cannot be started, so the user is told and asked for a program twice. "/usr/bin/falsch"
// fails as well, and "/usr/bin/chromium" works, giving three recorded start attempts and two
// messages. The working choice is stored as the new Browser setting.
TEST_F(Browserstart, UnbrauchbarerBrowserFragtBisZurWahlOderAbbruch) {
    plattform_.oeffnenGelingt = false;
    anwendung_.einstellungen[Einstellung::Browser] = "kaputt";
    plattform_.startbareProgramme = {"/usr/bin/chromium"};
    plattform_.antworten = {Antwort::Ok, Antwort::Ok};
    plattform_.programmwahlen = {std::filesystem::path("/usr/bin/falsch"),
                                 std::filesystem::path("/usr/bin/chromium")};
    ImBrowserOeffnen(anwendung_, "x.htm");
    EXPECT_EQ(plattform_.gestartet.size(), 3u);
    EXPECT_EQ(anwendung_.einstellungen[Einstellung::Browser], "/usr/bin/chromium");
    EXPECT_EQ(plattform_.meldungen.size(), 2u);
    EXPECT_EQ(plattform_.meldungen[0].text,
              "Bitte geben Sie im folgenden Dialogfeld an, welchen Internet-Browser Zarn verwenden soll");

    // Clearing here makes the next count cover only the second call. Cancelling at the first
    // question leaves the one failed attempt and the old setting.
    plattform_.gestartet.clear();
    anwendung_.einstellungen[Einstellung::Browser] = "kaputt";
    plattform_.antworten = {Antwort::Abbrechen};
    ImBrowserOeffnen(anwendung_, "x.htm");
    EXPECT_EQ(plattform_.gestartet.size(), 1u);
    EXPECT_EQ(anwendung_.einstellungen[Einstellung::Browser], "kaputt");
}

// The dialog callback returns an empty optional, which counts as cancelling. It still receives
// "ZARN" as its proposal, nothing is written, the seiten folder is not created, and a
// recalculation is requested all the same.
TEST_F(Browserstart, AbgebrochenerDialogSchreibtNichts) {
    anwendung_.einstellungen[Einstellung::TabellenTyp] = "1";
    Tabellenrueckrufe r;
    std::string vorschlag;
    r.dialog = [&](const std::string& v) {
        vorschlag = v;
        return std::optional<std::string>();
    };
    const auto ergebnis = AnbieterTabelleErstellen(anwendung_, "", r);
    EXPECT_EQ(vorschlag, "ZARN");
    EXPECT_FALSE(ergebnis.geschrieben);
    EXPECT_TRUE(anwendung_.fenster.NeuBerechnen);
    EXPECT_FALSE(std::filesystem::exists(ordner_.pfad() / "seiten"));
}

} // namespace
} // namespace zarn
