// The table option end to end: the built program writes each table type
// in a temporary program folder compiled from a small readable source, as
// a least-cost-routing helper would start it, and the written bytes are
// compared with hand-checked pages.

#include "Programmlauf.h"
#include "Stapelquelle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zarn {
namespace {

namespace fs = std::filesystem;

// From Essen (0201): Sparruf is cheapest on the long distance until 18:00,
// Teuerfon from then on and all day in the local network.
constexpr const char* kTabellen = R"([
    {"nummer": 1, "inland": {
      "Fern": {"werktag": [{"bis": 18, "minute": 0.05}, {"bis": 24, "minute": 0.12}],
               "wochenende": [{"bis": 24, "minute": 0.03}]},
      "Ort": {"werktag": [{"bis": 24, "minute": 0.02}], "wochenende": [{"bis": 24, "minute": 0.02}]}}},
    {"nummer": 2, "inland": {
      "Fern": {"werktag": [{"bis": 24, "minute": 0.1}], "wochenende": [{"bis": 24, "minute": 0.1}]},
      "Ort": {"werktag": [{"bis": 24, "minute": 0.01}], "wochenende": [{"bis": 24, "minute": 0.01}]}}}
  ])";

// Provider names that try to break the page.
constexpr const char* kFeindlicheQuelle = R"json({
  "stand": "2003-06-02 08:00",
  "anbieter": [
    {"name": "<script>alert(1)</script>", "tarife": [{"name": "Böse & \"Gut\"", "kennzahl": "01012", "tabelle": 1,
      "merkmale": 1, "homepage": "javascript:alert(2)", "mail": "x@y.de><img src=x>"}]},
    {"name": "Grün & Co", "tarife": [{"name": "A", "kennzahl": "01099", "tabelle": 1, "merkmale": 1,
      "homepage": "www.gruen.example/\"onclick=\"x"}]}
  ],
  "tabellen": [
    {"nummer": 1, "inland": {
      "Fern": {"werktag": [{"bis": 24, "minute": 0.05}], "wochenende": [{"bis": 24, "minute": 0.05}]}}}
  ],
  "vorwahlen": [{"vorwahl": "0201", "nah": ["0201"], "50km": [], "200km": []}],
  "auslandsspalten": 2,
  "laender": [{"name": "Österreich", "vorwahlen": ["43"], "gruppen": {}}]
})json";

// These base settings are used by every test: origin 0201, hours 17 to 18, working days only.
// Tests add keys after them. Where a key then appears twice, the later one takes effect, as an
// added TabStop=17 leaves a single 17:00 row.
constexpr const char* kGrundeinstellungen =
    "Webseite=tarife.example\r\nAdresseZarn=zarn@tarife.example\r\nVon=0201\r\nGebNr=3\r\nEUR=1\r\n"
    "EuroSymbol=0\r\nTabTagTyp=1\r\nTabStart=17\r\nTabStop=18\r\nMinAnbieter=1\r\nZeigPreis=0\r\n"
    "AnbieterZeigen=1\r\nAnbieterLinks=0\r\nAnbieterLegende=0\r\nSekundenGenau=0\r\nAktivesProfil=alle "
    "Anbieter\r\n";

// This is the common page end expected after every HTML table type. The type 3 test uses it only
// from the download link on, because its MwSt. and comparison lines come before that.
constexpr const char* kSeitenende =
    "<P>\r\nDie G&uuml;ltigkeit der Tariftabellen kann durch Sondertarife (z.B. Weihnachten) zeitlich "
    "beschr&auml;nkt sein.\r\n"
    "<P><A HREF=\"https://tarife.example/downloads/zarn.php3\">Zarn V5.4a - Tarifstand 02.06.2003 08:00</a>, "
    "\r\n"
    "Stand: 04.6.2003, <A HREF=\"mailto:zarn@tarife.example\">Zarn &#8211; Tarifvergleich f&#252;r "
    "Call-by-Call</a>, "
    "Angaben ohne Gew&auml;hr\r\n</body></html>\r\n";

// One type 1 cell: the bold code number of the cheapest provider inside a borderless table.
std::string Zelle(const std::string& kennzahl) {
    return "<table width=100% cellspacing=0 cellpadding=0><TR><TD colspan=2><b>" + kennzahl +
           "</b></TD></TR></TABLE>";
}

class TabellenStapel : public testing::Test {
protected:
    // Each test starts from a program built from the two-provider source with kTabellen;
    // FeindlicheNamenWerdenMaskiert builds again over it.
    TabellenStapel() : ordner_("tabellen") { Bauen(test::ZweiAnbieterQuelle(kTabellen)); }

    void Bauen(const std::string& quelle) { ASSERT_TRUE(test::QuellprogrammEinrichten(ordner_, quelle)); }

    void Einstellungen(const std::string& zusatz) {
        ordner_.Schreiben("ZARN.INI", std::string(kGrundeinstellungen) + zusatz);
    }

    // Runs the built program in the folder with the given arguments and returns its exit code and
    // error output.
    test::Lauf Starten(const std::vector<std::string>& argumente) {
        return test::ProgrammLaufen(ordner_, argumente);
    }

    test::Programmordner ordner_;
};

TEST_F(TabellenStapel, Typ1ZonenMitZeilengruppenUndRowspan) {
    Einstellungen("TabellenTyp=1\r\nTabZonen=3|4|\r\n");
    // The file name is cleaned to "meintable" and given ".htm". The date Monday 2.6.2003 gives a
    // single working-day table.
    const auto lauf = Starten({"/TAB:mein tab.le", "/T:02.06.2003"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    // TabZonen=3|4| picks Fern and Ort. On Fern at 17:00, table 1 costs 0.05 against 0.1, so 01012
    // wins; at 18:00, 0.12 against 0.1 turns it to 01099. On Ort, 0.01 beats 0.02 in both hours,
    // so that 01099 cell spans two rows.
    EXPECT_EQ(
        ordner_.Lesen("meintable.htm"),
        "<html><title>Zarn - Liste der g&uuml;nstigen Telefonanbieter</title><body>\r\n"
        "<table border=1 cellpadding=3>\r\n"
        "<tr><td align=center colspan=3><B><FONT SIZE=+2>G&uuml;nstigste Anbieter am "
        "Werktag&nbsp;</FONT></B> "
        "(alle Anbieter)</td></tr>\r\n"
        "<tr><th>Zeit\r\n<th>Fern\r\n<th>Ort\r\n"
        "<tr><td align=center>17:00<BR><font size=-1>- 17:59</font><td rowspan=1 colspan=1>" +
            Zelle("01012") + "\r\n<td rowspan=2 colspan=1>" + Zelle("01099") +
            "\r\n"
            "<tr><td align=center>18:00<BR><font size=-1>- 18:59</font><td rowspan=1 colspan=1>" +
            Zelle("01099") +
            "\r\n"
            "</table>\r\n"
            "Tarife am 02.06.2003 sortiert nach Minutenpreisen, g&uuml;nstigster Anbieter zuerst.\r\n"
            "<br>W&auml;hle <b>fettgedruckte</b> Kennzahl, bei besetzt auch andere Kennzahlen versuchen.\r\n"
            "<P>\r\n" +
            kSeitenende);
}

// With TabAnhaengen=1, the first run finds no file and writes a full page. The second run appends
// the head line, a "<P>" and everything from the table onwards again.
TEST_F(TabellenStapel, AnhaengenNurAnVorhandeneDatei) {
    Einstellungen("TabellenTyp=1\r\nTabZonen=3|\r\nTabAnhaengen=1\r\nTabStop=17\r\n");
    ASSERT_EQ(Starten({"/TAB:neu", "/T:02.06.2003"}).rueckgabe, 0);
    const std::string erste = ordner_.Lesen("neu.htm");
    EXPECT_TRUE(
        erste.starts_with("<html><title>Zarn - Liste der g&uuml;nstigen Telefonanbieter</title><body>\r\n"
                          "<table border=1 cellpadding=3>\r\n"));
    ASSERT_EQ(Starten({"/TAB:neu", "/T:02.06.2003"}).rueckgabe, 0);
    EXPECT_EQ(ordner_.Lesen("neu.htm"),
              erste +
                  "<html><title>Zarn - Liste der g&uuml;nstigen Telefonanbieter</title><body>\r\n<P>\r\n" +
                  erste.substr(erste.find("<table border=1")));
}

TEST_F(TabellenStapel, Typ2EineSpalteJePartner) {
    Einstellungen("TabellenTyp=2\r\nTabStop=17\r\n");
    // Each line of ZARN.DAT becomes a column headed by its name: the zone entry shows as (D1), the
    // number as 030-12345.
    ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 030 12345\r\nHandy, Zone 6\r\n"));
    const auto lauf = Starten({"/TAB:partner", "/T:02.06.2003"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    const std::string seite = ordner_.Lesen("partner.htm");
    // The box is sorted: Handy (zone D1, no number, no tariff in the data)
    // before Oma (Berlin: long distance, Sparruf at 17:00).
    EXPECT_NE(seite.find("<tr><th>Zeit\r\n<th>Handy<BR>(D1)\r\n<th>Oma<BR>030-12345\r\n"), std::string::npos)
        << seite;
    // The first column's cells are empty inner tables because no tariff in the data covers that
    // zone; the second column holds 01012.
    EXPECT_NE(seite.find("<td rowspan=1 colspan=1><table width=100% cellspacing=0 cellpadding=0></TABLE>\r\n"
                         "<td rowspan=1 colspan=1>" +
                         Zelle("01012") + "\r\n</table>"),
              std::string::npos)
        << seite;
}

TEST_F(TabellenStapel, Typ3DauernMitVergleich) {
    // Tabelle lists call durations; the unusable "x" gives no column, which leaves 1:00 and 10:00.
    Einstellungen("TabellenTyp=3\r\nTabelle=1:00,x,10:00\r\nTabStop=17\r\nZeigPreis=2\r\nAnbieterZeigen=0\r\n"
                  "AnbieterVergleich=Teuerfon\r\n");
    const auto lauf = Starten({"/TAB:dauer", "/T:02.06.2003"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    // At 0.05 a minute, Sparruf costs 0.05 for one minute and 0.50 for ten. That is half of
    // Teuerfon's 0.10 and 1.00, hence -50%.
    auto zelle = [](const char* preis) {
        return std::string(
                   "<table cellpadding=0 cellspacing=0 width=100%><tr><td align=left colspan=2><B>Sparruf</B>"
                   "</TD><td align=right>&nbsp;") +
               preis + "&nbsp;EUR</td><td align=right>-50%</td></table>";
    };
    // For this date the footer states 16% MwSt. and names the comparison provider before the
    // common end.
    EXPECT_EQ(ordner_.Lesen("dauer.htm"),
              "<html><title>Zarn - Liste der g&uuml;nstigen Telefonanbieter</title><body>\r\n"
              "<table border=1 cellpadding=2>\r\n"
              "<tr><td align=center colspan=3><B><FONT SIZE=+2>G&uuml;nstigste Anbieter Fern am "
              "Werktag&nbsp;</FONT>"
              "</B> (alle Anbieter)</td></tr>\r\n"
              "<tr><th>Uhrzeit\r\n<th>1:00 Min:Sek\r\n<th>10:00 Min:Sek\r\n"
              "<tr><td align=center>17:00<BR><font size=-1>- 17:59</font><td rowspan=1 colspan=1>" +
                  zelle("0.05") + "\r\n<td rowspan=1 colspan=1>" + zelle("0.50") +
                  "\r\n</table>\r\nTarife am 02.06.2003<P>\r\n"
                  "<P>\r\nDie G&uuml;ltigkeit der Tariftabellen kann durch Sondertarife (z.B. Weihnachten) "
                  "zeitlich "
                  "beschr&auml;nkt sein.\r\nAlle Preise inkl. 16% MwSt. \r\n"
                  " In Prozent die Abweichung zum Vergleichstarif von Teuerfon. \r\n" +
                  std::string(kSeitenende).substr(std::string(kSeitenende).find("<P><A")));
}

TEST_F(TabellenStapel, Typ4LcrTextJeZoneUndStunde) {
    Einstellungen("TabellenTyp=4\r\nTabStop=17\r\n");
    const auto lauf = Starten({"/TAB:lcr", "/T:02.06.2003"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    // Type 4 writes one tab-separated line per zone and hour: hour, the day value 2 for this
    // Monday, and zone. Where a tariff exists, the line goes on with code number and name, cents
    // per minute (0.05 gives 5.00) and 60s. Zones without data end after the zone.
    EXPECT_EQ(ordner_.Lesen("lcr.txt"), "17:00\t2\tNah\t\r\n"
                                        "17:00\t2\t50km\t\r\n"
                                        "17:00\t2\tFern\t\t01012 Sparruf\t5.00\t60s\r\n"
                                        "17:00\t2\tOrt\t\t01099 Teuerfon\t1.00\t60s\r\n"
                                        "17:00\t2\tD1\t\r\n"
                                        "17:00\t2\tD2\t\r\n"
                                        "17:00\t2\tE+\t\r\n"
                                        "17:00\t2\to2\t\r\n");
}

// TabTagTyp=0 from Sunday 1.6.2003 writes a working-day table for Monday 2.6 and a weekend table
// for Saturday 7.6, in that order.
TEST_F(TabellenStapel, WerktagUndWochenendeVonEinemSonntag) {
    Einstellungen("TabellenTyp=1\r\nTabZonen=3|\r\nTabTagTyp=0\r\nTabStop=17\r\n");
    ASSERT_EQ(Starten({"/TAB:zwei", "/T:01.06.2003"}).rueckgabe, 0);
    const std::string seite = ordner_.Lesen("zwei.htm");
    const auto werktag = seite.find("Anbieter am Werktag");
    const auto wochenende = seite.find("Anbieter am Wochenende");
    ASSERT_NE(werktag, std::string::npos);
    ASSERT_NE(wochenende, std::string::npos);
    EXPECT_LT(werktag, wochenende);
    EXPECT_NE(seite.find("Tarife am 02.06.2003 sortiert"), std::string::npos);
    EXPECT_NE(seite.find("Tarife am 07.06.2003 sortiert"), std::string::npos);
}

// Empty or unusable stored choices read as the dialog shows them: the zones
// 50km, Fern and D1, and working day plus weekend.
TEST_F(TabellenStapel, LeereAuswahlWieImDialog) {
    const struct {
        const char* zusatz;
        const char* spalten;
        bool zweiTage;
    } faelle[] = {
        {"TabZonen=\r\nTabTagTyp=\r\n", "<th>Zeit\r\n<th>50km\r\n<th>Fern\r\n<th>D1\r\n", true},
        {"TabZonen=x|99|\r\nTabTagTyp=1\r\n", "<th>Zeit\r\n<th>50km\r\n<th>Fern\r\n<th>D1\r\n", false},
        {"TabZonen=3|\r\nTabTagTyp=x\r\n", "<th>Zeit\r\n<th>Fern\r\n<tr>", true},
    };
    // Every case rewrites the settings and the same page leer.htm. Unusable zones such as x and 99
    // fall back like an empty entry. With TabTagTyp=1, a Sunday start gives only its weekend
    // table.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zusatz);
        Einstellungen(std::string("TabellenTyp=1\r\nTabStop=17\r\n") + fall.zusatz);
        const auto lauf = Starten({"/TAB:leer", "/T:01.06.2003"});
        ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
        const std::string seite = ordner_.Lesen("leer.htm");
        EXPECT_NE(seite.find(fall.spalten), std::string::npos) << seite;
        // From a Sunday: working day and weekend, or that Sunday alone.
        EXPECT_EQ(seite.find("Anbieter am Werktag") != std::string::npos, fall.zweiTage);
        EXPECT_NE(seite.find("Anbieter am Wochenende"), std::string::npos);
    }
}

// A missing target folder ends the run with a non-zero exit code and German messages on the error
// output.
TEST_F(TabellenStapel, NichtSchreibbarGibtDeutscheMeldungUndLaesstAltesStehen) {
    Einstellungen("TabellenTyp=1\r\nTabZonen=3|\r\nTabellenPfad=fehlt/\r\n");
    auto lauf = Starten({"/TAB:x", "/T:02.06.2003"});
    EXPECT_NE(lauf.rueckgabe, 0);
    EXPECT_NE(lauf.fehlerausgabe.find("Fehler beim Schreiben nach"), std::string::npos) << lauf.fehlerausgabe;
    EXPECT_NE(lauf.fehlerausgabe.find("Ordner nicht gefunden"), std::string::npos) << lauf.fehlerausgabe;

    // An old page survives a failed run: the folder cannot take the
    // temporary file.
    fs::create_directory(ordner_.pfad() / "ro");
    // The old page is in place before the folder loses its write permission.
    ordner_.Schreiben("ro/x.htm", std::string("alte Seite"));
    Einstellungen("TabellenTyp=1\r\nTabZonen=3|\r\nTabellenPfad=ro/\r\n");
    fs::permissions(ordner_.pfad() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    // Root ignores the permission bits, so the read-only check runs only for other users.
    if (::geteuid() != 0) {
        lauf = Starten({"/TAB:x", "/T:02.06.2003"});
        EXPECT_NE(lauf.rueckgabe, 0);
        EXPECT_NE(lauf.fehlerausgabe.find("Zugriff verweigert"), std::string::npos) << lauf.fehlerausgabe;
        EXPECT_EQ(ordner_.Lesen("ro/x.htm"), "alte Seite");
    }
    // Write permission returns before the last run, which checks the empty /TAB: name instead.
    fs::permissions(ordner_.pfad() / "ro", fs::perms::owner_all);
    const auto leer = Starten({"/TAB:", "/T:02.06.2003"});
    EXPECT_NE(leer.rueckgabe, 0);
    EXPECT_NE(leer.fehlerausgabe.find("Für /TAB: fehlt der Dateiname."), std::string::npos)
        << leer.fehlerausgabe;
}

TEST_F(TabellenStapel, FeindlicheNamenWerdenMaskiert) {
    // The program is rebuilt from the hostile source. MinAnbieter=2, AnbieterZeigen=2, the links
    // and the legend bring provider names and addresses onto the page, so each escaping path is
    // used.
    Bauen(kFeindlicheQuelle);
    Einstellungen("TabellenTyp=1\r\nTabZonen=3|\r\nTabStop=17\r\nMinAnbieter=2\r\nAnbieterZeigen=2\r\n"
                  "AnbieterLinks=1\r\nAnbieterLegende=1\r\nAktivesProfil=<b>Profil</b>\r\n");
    const auto lauf = Starten({"/TAB:boese", "/T:02.06.2003"});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    const std::string seite = ordner_.Lesen("boese.htm");
    EXPECT_EQ(seite.find("<script"), std::string::npos) << seite;
    // A site given without "http://" gets it, so no link can start a script.
    EXPECT_EQ(seite.find("HREF=javascript:"), std::string::npos) << seite;
    EXPECT_EQ(seite.find("HREF=\"javascript:"), std::string::npos) << seite;
    EXPECT_NE(seite.find("<A HREF=http://javascript:alert(2)>&lt;script&gt;"), std::string::npos) << seite;
    EXPECT_EQ(seite.find("<b>Profil"), std::string::npos) << seite;
    EXPECT_NE(seite.find("<font size=-1>&lt;script&gt;alert(1)&lt;/script&gt;</font>"), std::string::npos)
        << seite;
    EXPECT_NE(seite.find("<font size=-1>Gr&#252;n &amp; Co</font>"), std::string::npos) << seite;
    // The legend links the second provider's site, quoted so that the
    // quote in it stays inside the address.
    EXPECT_NE(seite.find("<A HREF=\"http://www.gruen.example/&quot;onclick=&quot;x\">Gr&#252;n &amp; Co</a>"),
              std::string::npos)
        << seite;
    // In the legend's information link, name and tariff are percent-encoded, with ö as the
    // Windows-1252 byte %F6, while the link text uses numeric entities.
    EXPECT_NE(seite.find("career=%3Cscript%3Ealert%281%29%3C%2Fscript%3E&modell=B%F6se+%26+%22Gut%22>"
                         "B&#246;se &amp; &quot;Gut&quot;</a>"),
              std::string::npos)
        << seite;
}

} // namespace
} // namespace zarn
