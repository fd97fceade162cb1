// The batch options end to end: the built program runs in a temporary
// program folder exactly as another tool would start it, and the bytes it
// writes are compared (Windows-1252, CR LF).

#include "Programmlauf.h"
#include "Stapelquelle.h"
#include "programm/Fensterstarter.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace zarn {
namespace {

namespace fs = std::filesystem;

class Stapel : public testing::Test {
protected:
    Stapel() : ordner_("stapel") {
        EXPECT_TRUE(test::QuellprogrammEinrichten(ordner_, test::ZweiAnbieterQuelle()));
    }

    // Runs the program without a display, as a least-cost-routing helper
    // would; the arguments are passed as they are, without a shell.
    test::Lauf Starten(const std::vector<std::string>& argumente,
                       const std::vector<std::pair<std::string, std::string>>& umgebung = {},
                       const std::optional<fs::path>& aufruf = std::nullopt,
                       const std::optional<fs::path>& programmOrt = std::nullopt) {
        return test::ProgrammLaufen(ordner_, argumente, {umgebung, aufruf, programmOrt});
    }

    test::Programmordner ordner_;
};

TEST_F(Stapel, ErgebnisUndNurNummerInDatei) {
    struct Fall {
        const char* name;
        std::vector<std::string> argumente;
        std::string zeile;
        int rueckgabe = 0;
    };
    const std::vector<std::string> mittwoch = {"/T:04.06.2003", "/U:10:00:00", "/DATEI:preis.txt"};
    const Fall faelle[] = {
        {"Fern 5 Minuten", {"/N:0301234567", "/D:5:00", "/ERGEBNIS"}, "0.60 \x80 \r\n"},
        {"Ort pro Minute in ct", {"/N:0201-4711", "/ERGEBNIS"}, "2.00 ct/Min\r\n"},
        {"Samstag", {"/N:0301234567", "/D:5:00", "/ERGEBNIS", "/T:07.06.2003"}, "0.30 \x80 \r\n"},
        {"Anbieter fest gewaehlt", {"/N:0301234567", "/D:5:00", "/ERGEBNIS", "/a:teuer"}, "1.00 \x80 \r\n"},
        {"Anbietername mit Leerzeichen findet nichts",
         {"/N:030123", "/D:1:00", "/ERGEBNIS", "/A:Teuer fon"},
         "0.12 \x80 \r\n"},
        {"Waehlnummer", {"/N:0301234567", "/NURNUMMER"}, "01012030-1234567\r\n"},
        // Numbers as people write them dial as the program's own spelling.
        {"Waehlnummer mit Leerzeichen", {"/N:030 1234567", "/NURNUMMER"}, "01012030-1234567\r\n"},
        {"Waehlnummer mit Schraegstrich", {"/N:030/123 45 67", "/NURNUMMER"}, "01012030-1234567\r\n"},
        {"Waehlnummer international", {"/N:+49 (0)30 1234567", "/NURNUMMER"}, "01012030-1234567\r\n"},
        {"Preis mit 0049", {"/N:0049 30 1234567", "/D:5:00", "/ERGEBNIS"}, "0.60 \x80 \r\n"},
        // Error texts are delivered as ever, but the status says they are
        // no result.
        {"ungueltige Nummer ersetzt das Ergebnis",
         {"/N:0999123", "/D:1:00", "/ERGEBNIS"},
         "Ung\xFCltige Telefonnummer: 0999123\r\n",
         3},
        {"ungueltige Nummer statt Waehlnummer",
         {"/N:0999123", "/NURNUMMER"},
         "Ung\xFCltige Telefonnummer: 0999123\r\n",
         3},
        {"Mobilnetz ohne Tarif", {"/N:01711234567", "/D:1:00", "/ERGEBNIS"}, "Kein Tarif\r\n", 3},
        {"Waehlnummer ohne Tarif", {"/N:01711234567", "/NURNUMMER"}, "010120171-1234567\r\n", 3},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove(ordner_.pfad() / "preis.txt");
        auto argumente = mittwoch;
        // A later /T: in the case wins only because the first is removed:
        // put the case's own options first.
        argumente.insert(argumente.begin(), f.argumente.begin(), f.argumente.end());
        const auto lauf = Starten(argumente);
        EXPECT_EQ(lauf.rueckgabe, f.rueckgabe) << lauf.fehlerausgabe;
        EXPECT_EQ(ordner_.Lesen("preis.txt"), f.zeile);
        // Nothing is stored by a batch run.
        EXPECT_EQ(ordner_.Lesen("ZARN.INI"), "");
    }
}

TEST_F(Stapel, ErgebnisWirdAngehaengt) {
    const std::vector<std::string> argumente = {
        "/N:0301234567", "/D:1:00",   "/T:04.06.2003",
        "/U:10:00:00",   "/ERGEBNIS", "/DATEI:" + (ordner_.pfad() / "log.txt").string()};
    EXPECT_EQ(Starten(argumente).rueckgabe, 0);
    EXPECT_EQ(Starten(argumente).rueckgabe, 0);
    EXPECT_EQ(ordner_.Lesen("log.txt"), "0.12 \x80 \r\n0.12 \x80 \r\n");
}

TEST_F(Stapel, EinstellungenAusEigenemOrdner) {
    fs::create_directories(ordner_.pfad() / "ich");
    ordner_.Schreiben("ich/ZARN.INI", std::string("EUR= 0\r\nVon= 030\r\n"));
    const auto lauf = Starten({"/I:ich/", "/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00:00",
                               "/ERGEBNIS", "/DATEI:preis.txt"});
    EXPECT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    // From Berlin the number is a local call: 5 minutes at 0.02 in DM.
    EXPECT_EQ(ordner_.Lesen("preis.txt"), "0.20 DM \r\n");
}

// A shell user means the folder they are in: relative names on the command
// line are taken from there, while the data files stay in the program folder.
TEST_F(Stapel, RelativeNamenVomAufrufordner) {
    fs::create_directories(ordner_.pfad() / "anderswo" / "ich");
    ordner_.Schreiben("anderswo/ich/ZARN.INI", std::string("EUR= 0\r\nVon= 030\r\n"));
    const fs::path anderswo = ordner_.pfad() / "anderswo";
    const auto lauf = Starten({"/I:ich/", "/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00:00",
                               "/ERGEBNIS", "/DATEI:preis.txt"},
                              {}, anderswo);
    EXPECT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    EXPECT_EQ(ordner_.Lesen("anderswo/preis.txt"), "0.20 DM \r\n");
    EXPECT_FALSE(fs::exists(ordner_.pfad() / "preis.txt"));

    EXPECT_EQ(Starten({"/V:0201"}, {}, anderswo).rueckgabe, 0);
    EXPECT_TRUE(fs::exists(anderswo / "0201.DAT"));
    EXPECT_FALSE(fs::exists(ordner_.pfad() / "0201.DAT"));
}

// The installed layout: the program in bin/ without ZARN.INI, the bundled
// tariffs in share/zarn, the user's files under the XDG folders; nothing is
// written below the prefix.
TEST_F(Stapel, InstalliertMitXdgOrdnern) {
    const fs::path wurzel = ordner_.pfad() / "usr";
    fs::create_directories(wurzel / "bin");
    fs::create_directories(wurzel / "share" / "zarn");
    test::DatendateienKopieren(ordner_.pfad(), wurzel / "share" / "zarn");
    fs::copy_file(ordner_.pfad() / "zarn", wurzel / "bin" / "zarn");
    const fs::path home = ordner_.pfad() / "home";
    fs::create_directories(home / "briefe");
    const std::vector<std::pair<std::string, std::string>> umgebung = {
        {"HOME", home.string()}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "relativ"}};
    const std::vector<std::string> preis = {"/N:0301234567", "/D:5:00",   "/T:04.06.2003",
                                            "/U:10:00:00",   "/ERGEBNIS", "/DATEI:preis.txt"};

    // Without a stored own area code: priced from 0201, and said so.
    const auto ohne = Starten(preis, umgebung, home / "briefe", wurzel / "bin" / "zarn");
    EXPECT_EQ(ohne.rueckgabe, 0) << ohne.fehlerausgabe;
    EXPECT_EQ(ordner_.Lesen("home/briefe/preis.txt"), "0.60 \x80 \r\n");
    EXPECT_EQ(ohne.fehlerausgabe,
              "zarn: Keine eigene Vorwahl eingestellt: Zarn rechnet mit der Vorwahl 0201.\n");

    // The settings of the user's config folder count.
    fs::create_directories(home / ".config" / "zarn");
    ordner_.Schreiben("home/.config/zarn/ZARN.INI", std::string("EUR= 0\r\nVon= 030\r\n"));
    const auto mit = Starten(preis, umgebung, home / "briefe", wurzel / "bin" / "zarn");
    EXPECT_EQ(mit.rueckgabe, 0) << mit.fehlerausgabe;
    EXPECT_EQ(mit.fehlerausgabe, "");
    EXPECT_EQ(ordner_.Lesen("home/briefe/preis.txt"), "0.60 \x80 \r\n0.20 DM \r\n");

    // --version names the mode and the folders.
    const auto version = Starten({"--version"}, umgebung, home, wurzel / "bin" / "zarn");
    EXPECT_EQ(version.rueckgabe, 0);
    EXPECT_NE(version.ausgabe.find("Betriebsart: installiert"), std::string::npos) << version.ausgabe;
    EXPECT_NE(version.ausgabe.find((home / ".config" / "zarn").string()), std::string::npos);
    EXPECT_NE(version.ausgabe.find((home / ".local" / "share" / "zarn").string()), std::string::npos);

    // Below the prefix nothing but what was put there.
    std::vector<std::string> unterPrefix;
    for (const auto& e : fs::recursive_directory_iterator(wurzel)) {
        unterPrefix.push_back(fs::relative(e.path(), wurzel).string());
    }
    std::sort(unterPrefix.begin(), unterPrefix.end());
    EXPECT_EQ(unterPrefix,
              (std::vector<std::string>{"bin", "bin/zarn", "share", "share/zarn", "share/zarn/Datum.Dat",
                                        "share/zarn/anbieter.dat", "share/zarn/ausland.dat",
                                        "share/zarn/tarife.dat", "share/zarn/vorwahl.dat"}));
}

TEST_F(Stapel, Vorwahldatei) {
    const auto lauf = Starten({"/V:0201"});
    EXPECT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    EXPECT_EQ(ordner_.Lesen("0201.DAT"),
              "Ortsnetz 0201\r\n\r\n[CityCall]\r\n0201\r\n0208\r\n\r\n[RegioCall]\r\n0211\r\n");
    const auto falsch = Starten({"/V:0999"});
    EXPECT_NE(falsch.rueckgabe, 0);
    EXPECT_NE(falsch.fehlerausgabe.find("Ungültige Vorwahl: 0999"), std::string::npos);
    EXPECT_FALSE(fs::exists(ordner_.pfad() / "0999.DAT"));
}

TEST_F(Stapel, Fehlerfaelle) {
    const auto nichtSchreibbar = Starten(
        {"/N:030123", "/D:1:00", "/ERGEBNIS", "/DATEI:" + (ordner_.pfad() / "fehlt" / "p.txt").string()});
    EXPECT_NE(nichtSchreibbar.rueckgabe, 0);
    EXPECT_NE(nichtSchreibbar.fehlerausgabe.find("Fehler beim Schreiben nach "), std::string::npos);

    // Without a display and without /DATEI: the clipboard cannot be reached.
    const auto ohneAblage = Starten({"/N:030123", "/ERGEBNIS"});
    EXPECT_NE(ohneAblage.rueckgabe, 0);

    fs::remove(ordner_.pfad() / "anbieter.dat");
    const auto ohneAnbieter = Starten({"/N:030123", "/ERGEBNIS", "/DATEI:p.txt"});
    EXPECT_NE(ohneAnbieter.rueckgabe, 0);
    EXPECT_NE(ohneAnbieter.fehlerausgabe.find("Keine Tarifdaten vorhanden, die Datei anbieter.dat fehlt."),
              std::string::npos);
    EXPECT_FALSE(fs::exists(ordner_.pfad() / "p.txt"));
}

// A price for a zone nobody chose is no result: without a readable
// area-code table the number cannot choose the zone.
TEST_F(Stapel, OhneVorwahldateiKeinPreis) {
    const auto vorwahlDat = ordner_.Lesen("vorwahl.dat");
    std::string zufall(4096, '\0');
    unsigned zustand = 12345;
    for (char& c : zufall) {
        zustand = zustand * 1103515245u + 12345u;
        c = static_cast<char>(zustand >> 16);
    }
    struct Fall {
        const char* name;
        std::function<void(const fs::path&)> anlegen;
        // Bytes that happen to read as a table of codes are not reported
        // as faulty; the own code is then unknown, which is no price either.
        bool alsFehlerhaftGemeldet = true;
    };
    const Fall faelle[] = {
        {"fehlt", [](const fs::path&) {}},
        {"leer", [](const fs::path& p) { std::ofstream(p, std::ios::binary); }},
        {"Nullen", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(4096, '\0'); }},
        {"Zufallsbytes", [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << zufall; }, false},
        {"Ordner", [](const fs::path& p) { fs::create_directory(p); }},
    };
    const std::vector<std::vector<std::string>> aufrufe = {
        {"/N:0301234567", "/D:5:00", "/ERGEBNIS", "/DATEI:preis.txt"},
        {"/N:0301234567", "/NURNUMMER", "/DATEI:preis.txt"},
        {"/V:0201"},
    };
    const fs::path datei = ordner_.pfad() / "vorwahl.dat";
    for (const auto& f : faelle) {
        fs::remove_all(datei);
        f.anlegen(datei);
        for (const auto& argumente : aufrufe) {
            SCOPED_TRACE(std::string(f.name) + " " + argumente.front() + " " + argumente.back());
            fs::remove(ordner_.pfad() / "preis.txt");
            const auto lauf = Starten(argumente);
            EXPECT_NE(lauf.rueckgabe, 0);
            EXPECT_FALSE(fs::exists(ordner_.pfad() / "0201.DAT"));
            if (f.alsFehlerhaftGemeldet) {
                EXPECT_EQ(lauf.rueckgabe, 1);
                EXPECT_NE(lauf.fehlerausgabe.find("vorwahl.dat fehlt/fehlerhaft"), std::string::npos)
                    << lauf.fehlerausgabe;
                EXPECT_FALSE(fs::exists(ordner_.pfad() / "preis.txt"));
            } else {
                EXPECT_EQ(ordner_.Lesen("preis.txt").find("\x80"), std::string::npos);
            }
        }
    }
    fs::remove_all(datei);
    ordner_.Schreiben("vorwahl.dat", vorwahlDat);
    // Mobile and foreign numbers choose their zone without the table.
    fs::remove(datei);
    fs::remove(ordner_.pfad() / "preis.txt");
    const auto mobil = Starten({"/N:01711234567", "/D:1:00", "/ERGEBNIS", "/DATEI:preis.txt"});
    EXPECT_EQ(mobil.rueckgabe, 3) << mobil.fehlerausgabe; // no D1 tariff in the fixture
    EXPECT_EQ(ordner_.Lesen("preis.txt"), "Kein Tarif\r\n");
    ordner_.Schreiben("vorwahl.dat", vorwahlDat);
}

TEST_F(Stapel, OhneLaenderdateiKeinPreisFuerAuslandsnummer) {
    fs::remove(ordner_.pfad() / "ausland.dat");
    const auto lauf = Starten({"/N:0043123456", "/D:1:00", "/ERGEBNIS", "/DATEI:preis.txt"});
    EXPECT_EQ(lauf.rueckgabe, 1);
    EXPECT_NE(lauf.fehlerausgabe.find("ausland.dat fehlt/fehlerhaft"), std::string::npos)
        << lauf.fehlerausgabe;
    EXPECT_FALSE(fs::exists(ordner_.pfad() / "preis.txt"));
}

// A value that cannot describe the call is refused before anything is
// computed: a German message, status 2, nothing delivered or appended.
TEST_F(Stapel, UngueltigeWerteJeOptionsart) {
    struct Fall {
        std::string option;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"/T:31.02.2005", "Ungültiges Datum: 31.02.2005"},
        {"/T:Quatsch", "Ungültiges Datum"},
        {"/T:2005-02-01", "Ungültiges Datum"},
        {"/T:00.00.0000", "Ungültiges Datum"},
        {"/T:01.01.99999", "Ungültiges Datum"},
        {"/T:31.12.1979", "Ungültiges Datum: 31.12.1979"},
        {"/T:01.01.2080", "Ungültiges Datum: 01.01.2080"},
        {"/T:", "Ungültiges Datum"},
        // No such option: a typing error, not a Crosspoint folder.
        {"/L:2:00", "Unbekannte Option: /L:2:00"},
        {"/Q", "Unbekannte Option: /Q"},
        {"/D:abc", "Ungültige Dauer: abc"},
        {"/D:25:00:00", "Ungültige Dauer"},
        {"/U:24:00", "Ungültige Uhrzeit: 24:00"},
        {"/N:abc", "Ungültige Telefonnummer: abc"},
        {"/P:Niemand", "Unbekannter Gesprächspartner: Niemand"},
        // Control characters of a name do not reach the terminal.
        {"/P:Oma\x1b[2J\x1b[31m", "Unbekannter Gesprächspartner: Oma?[2J?[31m"},
    };
    ordner_.Schreiben("preis.txt", std::string("alt\r\n"));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.option);
        std::vector<std::string> argumente = {f.option, "/ERGEBNIS", "/DATEI:preis.txt"};
        if (!f.option.starts_with("/N:") && !f.option.starts_with("/P:")) {
            argumente.push_back("/N:0301234567");
        }
        const auto lauf = Starten(argumente);
        EXPECT_EQ(lauf.rueckgabe, 2);
        EXPECT_NE(lauf.fehlerausgabe.find(f.meldung), std::string::npos) << lauf.fehlerausgabe;
        EXPECT_EQ(ordner_.Lesen("preis.txt"), "alt\r\n");
    }
    const auto vorwahl = Starten({"/V:0999"});
    EXPECT_EQ(vorwahl.rueckgabe, 2);
    // A folder named by its absolute path is still a Crosspoint folder.
    fs::create_directory(ordner_.pfad() / "point");
    const auto ordner =
        Starten({"/N:0301234567", "/ERGEBNIS", "/DATEI:preis.txt", (ordner_.pfad() / "point/").string()});
    EXPECT_EQ(ordner.fehlerausgabe.find("Unbekannte Option"), std::string::npos) << ordner.fehlerausgabe;
}

// Help needs neither data files nor a display, and names every option with
// an example of its use.
TEST_F(Stapel, HilfeNenntJedeOptionMitBeispiel) {
    fs::remove(ordner_.pfad() / "anbieter.dat");
    const char* optionen[] = {
        "/I:",      "/TAB:", "/MIN",   "/START",   "/WAHL",      "/ERGEBNIS", "/NURNUMMER",
        "/NOPASTE", "/D:",   "/T:",    "/U:",      "/V:",        "/DATEI:",   "/P:",
        "/N:",      "/A:",   "/LISTE", "/FORMAT:", "/RANGLISTE:"};
    for (const char* frage : {"--help", "-h", "/?"}) {
        SCOPED_TRACE(frage);
        const auto lauf = Starten({"/N:0301234567", frage, "/ERGEBNIS", "/DATEI:preis.txt"});
        EXPECT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
        EXPECT_EQ(lauf.fehlerausgabe, "");
        EXPECT_FALSE(fs::exists(ordner_.pfad() / "preis.txt"));
        std::vector<std::string> beispiele;
        std::istringstream zeilen(lauf.ausgabe);
        for (std::string zeile; std::getline(zeilen, zeile);) {
            if (const auto p = zeile.find("Beispiel: zarn "); p != std::string::npos) {
                beispiele.push_back(zeile.substr(p));
            }
        }
        for (const char* option : optionen) {
            SCOPED_TRACE(option);
            EXPECT_TRUE(std::ranges::any_of(beispiele,
                                            [&](const std::string& b) { return b.find(option) != b.npos; }));
        }
        // The table's name gets ".htm" appended and loses its dots: an
        // example with an extension would write "tabellehtm.htm".
        for (const std::string& b : beispiele) {
            if (const auto p = b.find("/TAB:"); p != std::string::npos) {
                const std::string name = b.substr(p + 5, b.find(' ', p) - p - 5);
                EXPECT_FALSE(name.empty());
                EXPECT_EQ(name.find('.'), std::string::npos) << b;
            }
        }
        // The statuses a script can act on.
        EXPECT_NE(lauf.ausgabe.find("Rückgabewerte"), std::string::npos);
    }
}

TEST_F(Stapel, VersionMitTarifstandDesOrdners) {
    struct Fall {
        const char* name;
        std::optional<std::string> datumDat;
        std::string zeile;
    };
    const Fall faelle[] = {
        {"Datum und Uhrzeit", "2005-03-01 17:45\r\n", "Zarn V5.4a - Tarifstand 01.03.2005 17:45\n"},
        {"nur Datum", "2005-03-01", "Zarn V5.4a - Tarifstand 01.03.2005\n"},
        {"ohne Datum.Dat", std::nullopt,
         "Zarn V5.4a - Tarifstand unbekannt (Datum.Dat fehlt oder ist unvollständig)\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove(ordner_.pfad() / "Datum.Dat");
        if (f.datumDat) {
            ordner_.Schreiben("Datum.Dat", *f.datumDat);
        }
        const auto lauf = Starten({"--version"});
        EXPECT_EQ(lauf.rueckgabe, 0);
        EXPECT_EQ(lauf.ausgabe, std::string(f.zeile) + "Betriebsart: portabel, alles im Programmordner " +
                                    ordner_.pfad().string() + "\n");
    }
}

// A window without a display ends with a German message and status 1, not
// with Qt's abort.
TEST_F(Stapel, OhneAnzeige) {
#if defined(ZARN_FENSTERBIBLIOTHEK) && defined(ZARN_FENSTERSTARTER)
    fs::copy_file(ZARN_FENSTERBIBLIOTHEK, ordner_.pfad() / "libZarnFenster.so");
    fs::copy_file(ZARN_FENSTERSTARTER, ordner_.pfad() / "zarn-fenster");
#else
    GTEST_SKIP() << "ohne Fensterbibliothek";
#endif
    struct Fall {
        const char* name;
        std::vector<std::string> argumente;
        std::vector<std::pair<std::string, std::string>> umgebung;
    };
    // A display number nobody serves.
    int frei = 1999;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(frei))) {
        ++frei;
    }
    const Fall faelle[] = {
        {"ohne Optionen", {}, {}},
        {"Fensteroptionen", {"/N:030123", "/MIN", "/START"}, {}},
        {"DISPLAY ohne Server", {}, {{"DISPLAY", ":" + std::to_string(frei)}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto lauf = Starten(f.argumente, f.umgebung);
        EXPECT_EQ(lauf.rueckgabe, 1);
        EXPECT_NE(lauf.fehlerausgabe.find("grafische Anzeige"), std::string::npos) << lauf.fehlerausgabe;
        EXPECT_EQ(lauf.fehlerausgabe.find("qt."), std::string::npos) << lauf.fehlerausgabe;
    }
}

// A display number nobody serves.
int FreieAnzeige() {
    int frei = 1999;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(frei)) ||
           fs::exists("/tmp/.X" + std::to_string(frei) + "-lock")) {
        ++frei;
    }
    return frei;
}

// The program is linked statically and reaches windows and clipboard
// through zarn-fenster and the windows library beside it: each missing
// piece is named, and nothing else is written.
TEST_F(Stapel, FensterteileFehlen) {
    struct Fall {
        const char* name;
        bool starter;
        std::vector<std::string> argumente;
        std::vector<std::string> meldungen;
    };
    const std::vector<std::string> ablage = {"/N:0301234567", "/D:5:00", "/ERGEBNIS"};
    const std::vector<Fall> faelle = {
        {"Fenster ohne zarn-fenster",
         false,
         {},
         {"zarn: Das Hauptfenster kann nicht geöffnet werden: " + (ordner_.pfad() / "zarn-fenster").string() +
          " wurde nicht gefunden\n"}},
        {"Zwischenablage ohne zarn-fenster",
         false,
         ablage,
         {"zarn: Die Fensterbibliothek fehlt: " + (ordner_.pfad() / "zarn-fenster").string() +
              " wurde nicht gefunden\n",
          "zarn: Warnung: Fehler beim Schreiben in die Zwischenablage\n"}},
#ifdef ZARN_FENSTERSTARTER
        {"Fenster ohne Fensterbibliothek",
         true,
         {"/MIN"},
         {"zarn: Das Hauptfenster kann nicht geöffnet werden: " +
          (ordner_.pfad() / "libZarnFenster.so").string()}},
        {"Zwischenablage ohne Fensterbibliothek",
         true,
         ablage,
         {"zarn: Die Fensterbibliothek fehlt: " + (ordner_.pfad() / "libZarnFenster.so").string(),
          "zarn: Warnung: Fehler beim Schreiben in die Zwischenablage\n"}},
#endif
    };
    const std::string anzeige = ":" + std::to_string(FreieAnzeige());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove(ordner_.pfad() / "zarn-fenster");
#ifdef ZARN_FENSTERSTARTER
        if (f.starter) {
            fs::copy_file(ZARN_FENSTERSTARTER, ordner_.pfad() / "zarn-fenster");
        }
#endif
        const auto lauf = Starten(f.argumente, {{"DISPLAY", anzeige}});
        EXPECT_EQ(lauf.rueckgabe, 1);
        std::size_t ab = 0;
        for (const auto& meldung : f.meldungen) {
            const auto stelle = lauf.fehlerausgabe.find(meldung, ab);
            EXPECT_NE(stelle, std::string::npos) << meldung << "\nin:\n" << lauf.fehlerausgabe;
            ab = stelle == std::string::npos ? ab : stelle + meldung.size();
        }
        EXPECT_EQ(lauf.ausgabe, "");
        EXPECT_FALSE(fs::exists(ordner_.pfad() / "ZARN.DAT"));
    }
}

#ifdef ZARN_FENSTERSTARTER

// An environment variable set for one scope.
class Umgebung {
public:
    Umgebung(const char* name, const std::string& wert) : name_(name) {
        if (const char* alt = std::getenv(name)) {
            alt_ = alt;
        }
        ::setenv(name, wert.c_str(), 1);
    }
    ~Umgebung() {
        if (alt_) {
            ::setenv(name_, alt_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;

private:
    const char* name_;
    std::optional<std::string> alt_;
};

// A virtual X display of the test's own; the processes that keep a written
// clipboard alive end with it.
class VirtuelleAnzeige {
public:
    VirtuelleAnzeige() {
        const int nummer = FreieAnzeige();
        name_ = ":" + std::to_string(nummer);
        pid_ = ::fork();
        if (pid_ == 0) {
            if (std::freopen("/dev/null", "w", stderr) == nullptr) {
                ::_exit(126);
            }
            ::execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                     nullptr);
            ::_exit(127);
        }
        const auto sockel = "/tmp/.X11-unix/X" + std::to_string(nummer);
        for (int i = 0; i < 200 && !fs::exists(sockel); ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            ::usleep(25000);
        }
        bereit_ = fs::exists(sockel);
    }
    ~VirtuelleAnzeige() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtuelleAnzeige(const VirtuelleAnzeige&) = delete;
    VirtuelleAnzeige& operator=(const VirtuelleAnzeige&) = delete;

    bool bereit() const { return bereit_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    pid_t pid_ = -1;
    bool bereit_ = false;
};

// Texts go into the clipboard and come back through zarn-fenster, at most
// as many bytes as the program takes; a batch price without a file lands
// there as well.
TEST_F(Stapel, ZwischenablageUeberFensterstarter) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ohne Xvfb";
    }
    fs::copy_file(ZARN_FENSTERBIBLIOTHEK, ordner_.pfad() / "libZarnFenster.so");
    fs::copy_file(ZARN_FENSTERSTARTER, ordner_.pfad() / "zarn-fenster");
    const VirtuelleAnzeige anzeige;
    ASSERT_TRUE(anzeige.bereit());
    const Umgebung display("DISPLAY", anzeige.name());
    const Umgebung plattform("QT_QPA_PLATFORM", "xcb");

    struct Fall {
        const char* name;
        std::string text;
        std::string zurueck;
    };
    const std::string lang = std::string(kAblageHoechstgroesse - 1, 'x') + "yz";
    const Fall faelle[] = {
        {"Preis", "0.60 €", "0.60 €"},
        {"Zeilen und Umlaute", "Ölförderung\r\nÜbersee\n", "Ölförderung\r\nÜbersee\n"},
        {"über der Grenze abgeschnitten", lang, lang.substr(0, kAblageHoechstgroesse)},
    };
    std::ostream& (*keineFehler)() = []() -> std::ostream& {
        ADD_FAILURE() << "Fehlermeldung erwartet keiner";
        static std::ostringstream verschluckt;
        return verschluckt;
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(AblageUeberStarterSchreiben(ordner_.pfad(), f.text, keineFehler));
        EXPECT_EQ(AblageUeberStarterLesen(ordner_.pfad()), f.zurueck);
    }

    const auto lauf = Starten({"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00:00", "/ERGEBNIS"},
                              {{"DISPLAY", anzeige.name()}});
    EXPECT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
    // The same text as in a file, in UTF-8 and without the line end.
    EXPECT_EQ(AblageUeberStarterLesen(ordner_.pfad()), "0.60 € ");
}

#endif

} // namespace
} // namespace zarn
