/*
 * Checks the tariff update command and its helpers against a started program whose update library
 * and archive installer are played by the fixture's callbacks. HilfeClick asks first, then opens
 * the service's news page at the address plus "/zarn.php3" and calls the library with that
 * address. When the library writes new tariffs, the tariffs are reloaded, the window is reset and
 * the new tariff state is announced. Without a usable address an archive file is offered instead,
 * handled by TarifarchivAusDatei. Smaller tests cover TarifstandMeldung, TarifdienstAdresse, the
 * real library loader and the start without a provider directory.
 */
#include "programm/Tarifupdate.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Zeitgeber.h"
#include "programm/Start.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Tarif;

// A started program whose update library is played by the test: it records
// when it was called and, when told so, puts a new tariff set into the
// program folder as the real library would.
class Updatebefehl : public testing::Test {
protected:
    // The clock stands at 1 March 2005 10:00, so any date shown later that differs from 24.12.2004
    // proves a reset.
    Updatebefehl() : ordner_("tarifupdate"), uhr_(2005y / March / 1, 10 * 3600) {
        // The old tariff state has one provider, Altfon with code 01012, and one slot at 0.06,
        // which shows as "6.00 ct/Min"; Datum.Dat gives the state 1 December 2004 08:00.
        ordner_.Schreiben("anbieter.dat", test::AnbieterDat({{"Altfon", {Tarif{.kennzahl = "01012"}}}}));
        ordner_.Schreiben("tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.06f)})}));
        ordner_.Schreiben("Datum.Dat", std::string("2004-12-01 08:00\r\n"));
    }

    // A settings file is written only for a non-empty text, so Starten() runs without any ZARN.INI
    // from the fixture, which is the case without a tariff service. Each call builds a new
    // Anwendung, so a loop can start afresh per round; the start result is kept for the start
    // test.
    void Starten(const std::string& ini = "") {
        if (!ini.empty()) {
            ordner_.Schreiben("ZARN.INI", ini);
        }
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        ergebnis_ = zarn::Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
    }

    // The first callback plays the library: it logs the address, fails with a loader-style message
    // when bibliothekDa_ is false, writes new tariffs and returns 0 when neueTarife_ is set, and
    // otherwise returns 1. The tests pair 1 with HilfeClick returning false and no reload. The
    // second callback plays the archive installer: it returns archivfehler_ when that is set, else
    // writes new tariffs and returns an empty text.
    Updatewege Wege() {
        return {
            [this](const std::string& adresse, std::string& fehler) -> std::optional<int> {
                ablauf_.push_back("bibliothek " + adresse);
                if (!bibliothekDa_) {
                    fehler = "libZarnUpdate.so: cannot open shared object file";
                    return std::nullopt;
                }
                if (neueTarife_) {
                    NeueTarifeSchreiben();
                    return 0;
                }
                return 1;
            },
            [this](const std::filesystem::path& archiv) -> std::string {
                ablauf_.push_back("archiv " + archiv.string());
                if (!archivfehler_.empty()) {
                    return archivfehler_;
                }
                NeueTarifeSchreiben();
                return "";
            },
        };
    }

    // The new state has two providers, Neufon 01013 and Zweitfon 01014, at 0.03, dated 1 March
    // 2005 12:00; the tests expect "3.00 ct/Min" and "mit 2 Anbietern" from it.
    void NeueTarifeSchreiben() {
        ordner_.Schreiben("anbieter.dat", test::AnbieterDat({{"Neufon", {Tarif{.kennzahl = "01013"}}},
                                                             {"Zweitfon", {Tarif{.kennzahl = "01014"}}}}));
        ordner_.Schreiben("tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.03f)})}));
        ordner_.Schreiben("Datum.Dat", std::string("2005-03-01 12:00\r\n"));
    }

    // The user moved on to another day and some call before the update.
    void Eingaben() {
        // The tick makes the date change take effect before the update. Moving the clock to 2
        // March 2005 11:00 afterwards lets a reset be seen as "02.03.2005". Clearing geoeffnet
        // leaves only pages opened by the update itself.
        anwendung_->fenster.ZarnDatum.text = "24.12.2004";
        anwendung_->fenster.NeuBerechnen = true;
        ZeitgeberTick(*anwendung_, std::nullopt);
        uhr_.Stellen(2005y / March / 2, 11 * 3600);
        plattform_.geoeffnet.clear();
    }

    // The state left by Eingaben: old tariff title, the user's date, only Altfon, 6.00 ct/Min.
    // Tests call this to show that a refused or failed update changed nothing.
    void UnveraendertSeitEingaben() {
        const auto& f = anwendung_->fenster;
        EXPECT_EQ(f.Tarifstandtext, "Zarn V5.4a - Tarifstand 01.12.2004 08:00");
        EXPECT_EQ(f.ZarnDatum.text, "24.12.2004");
        EXPECT_EQ(f.AnbieterWahl.eintraege, std::vector<std::string>{"Altfon"});
        EXPECT_EQ(f.AnzeigeBetrag, "6.00 ct/Min");
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    Startergebnis ergebnis_;

    // With the defaults the library is found but reports nothing new (returns 1), and the archive
    // installs without error.
    bool bibliothekDa_ = true;
    bool neueTarife_ = false;
    std::string archivfehler_;
    // The order in which the two callbacks were called, each with its argument.
    std::vector<std::string> ablauf_;
};

// The space after '=' is part of the stored value; the tests expect the address without it.
constexpr const char* kMitDienst = "UpdateAdresse= https://www.tarifdienst.example\r\n";

TEST_F(Updatebefehl, NoDoesNothing) {
    Starten(kMitDienst);
    Eingaben();
    // Each question shown takes the next queued answer.
    plattform_.antworten = {Antwort::Nein};
    EXPECT_FALSE(HilfeClick(*anwendung_, Wege()));
    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_EQ(plattform_.meldungen[0].text, "Tarife per Internet aktualisieren?");
    EXPECT_EQ(plattform_.meldungen[0].titel, "Internet Tarif Update");
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Frage);
    EXPECT_EQ(plattform_.meldungen[0].knoepfe, Knoepfe::JaNein);
    EXPECT_TRUE(plattform_.geoeffnet.empty());
    EXPECT_TRUE(ablauf_.empty());
    UnveraendertSeitEingaben();
}

TEST_F(Updatebefehl, TheNewsPageOpensFirstEvenWhenNothingIsFound) {
    // Whether or not the browser starts, the library is still called after the page.
    for (const bool browserStartet : {true, false}) {
        SCOPED_TRACE(browserStartet);
        Starten(kMitDienst);
        Eingaben();
        plattform_.oeffnenGelingt = browserStartet;
        plattform_.antworten = {Antwort::Ja};
        // The fixture lives across both rounds, so the log and, at the end of the round, the
        // messages are cleared; Eingaben clears the opened pages.
        ablauf_.clear();
        EXPECT_FALSE(HilfeClick(*anwendung_, Wege()));
        EXPECT_EQ(plattform_.geoeffnet,
                  std::vector<std::string>{"https://www.tarifdienst.example/zarn.php3"});
        // The library was called after the page, with the same address.
        EXPECT_EQ(ablauf_, std::vector<std::string>{"bibliothek https://www.tarifdienst.example"});
        // The only message is the question: with a result of 1 the program adds none of its own.
        EXPECT_EQ(plattform_.meldungen.size(), 1u); // the library has told the user
        UnveraendertSeitEingaben();
        plattform_.meldungen.clear();
    }
}

TEST_F(Updatebefehl, AfterSuccessTitleDirectoryAndOverviewAreNew) {
    // The address ends in a slash, yet the page is ".../zarn.php3" with one slash, so the trailing
    // slash is dropped first.
    Starten("UpdateAdresse= http://127.0.0.1:8080/\r\n");
    Eingaben();
    neueTarife_ = true;
    plattform_.antworten = {Antwort::Ja};
    EXPECT_TRUE(HilfeClick(*anwendung_, Wege()));
    EXPECT_EQ(plattform_.geoeffnet, std::vector<std::string>{"http://127.0.0.1:8080/zarn.php3"});
    const auto& f = anwendung_->fenster;
    EXPECT_EQ(f.Tarifstandtext, "Zarn V5.4a - Tarifstand 01.03.2005 12:00");
    EXPECT_EQ(f.AnbieterWahl.eintraege, (std::vector<std::string>{"Neufon", "Zweitfon"}));
    // Reset: today and now, duration 0; the next tick prices with the new
    // tariffs.
    EXPECT_EQ(f.ZarnDatum.text, "02.03.2005");
    EXPECT_EQ(f.Dauer.text, "0:00");
    EXPECT_TRUE(f.NeuBerechnen);
    // The tick prices with the reloaded 0.03 slot, giving 3.00 instead of 6.00 ct/Min.
    ZeitgeberTick(*anwendung_, std::nullopt);
    EXPECT_EQ(f.AnzeigeBetrag, "3.00 ct/Min");
    // The first provider is now Neufon, with its code from the new directory.
    EXPECT_EQ(anwendung_->verzeichnis.anbieter[0].AktuellerTarif.Kennzahl, "01013");
    // The tariffs now in use, said last.
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_EQ(plattform_.meldungen.back().text,
              "In Gebrauch ist jetzt der Tarifstand vom 01.03.2005 12:00 mit 2 Anbietern.");
    EXPECT_EQ(plattform_.meldungen.back().symbol, Symbol::Information);
}

// Out of the box no tariff service is set: "Update" says how to set one in
// the settings file in use, and offers an archive file instead.
TEST_F(Updatebefehl, WithoutAServiceTheSettingIsExplained) {
    // No settings file is written, so no address is set. The single question names the path of
    // ZARN.INI, the line to add, the menu entry for files and asks for an archive; answering no
    // calls neither callback.
    Starten();
    Eingaben();
    plattform_.antworten = {Antwort::Nein};
    EXPECT_FALSE(HilfeClick(*anwendung_, Wege()));
    EXPECT_TRUE(ablauf_.empty());
    EXPECT_TRUE(plattform_.geoeffnet.empty());
    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    const std::string& text = plattform_.meldungen[0].text;
    EXPECT_EQ(text, OhneTarifdienstText(ordner_.pfad() / "ZARN.INI"));
    for (const std::string teil :
         {(ordner_.pfad() / "ZARN.INI").string(), std::string("UpdateAdresse= https://"),
          std::string("Tarife aus Datei installieren..."),
          std::string("Jetzt Tarife aus einer Archivdatei installieren?")}) {
        EXPECT_NE(text.find(teil), std::string::npos) << teil;
    }
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Frage);
    UnveraendertSeitEingaben();
}

// The date, with or without a time, is taken from the tariff title; a count of 1 gives the
// singular "einem Anbieter", and an empty title gives a text saying the state is unknown.
TEST(TarifstandMeldung, DatumUndAnbieterzahl) {
    EXPECT_EQ(TarifstandMeldung("Zarn V5.4a - Tarifstand 04.06.2003 12:30", 79),
              "In Gebrauch ist jetzt der Tarifstand vom 04.06.2003 12:30 mit 79 Anbietern.");
    EXPECT_EQ(TarifstandMeldung("Zarn V5.4a - Tarifstand 04.06.2003", 1),
              "In Gebrauch ist jetzt der Tarifstand vom 04.06.2003 mit einem Anbieter.");
    EXPECT_EQ(TarifstandMeldung("", 3),
              "Die neuen Tarife sind in Gebrauch, mit 3 Anbietern; ihr Tarifstand ist "
              "unbekannt (Datum.Dat fehlt oder ist unvollständig).");
}

// Installed: the bundled tariffs are read until an archive installs new ones
// into the user's data folder; from then on those count, at once.
TEST(UpdateInstalliert, NeueTarifeAusDemDatenordner) {
    // In installed mode the bundled tariffs lie in share, while an installed archive writes into
    // daten; the root holds all folders of the test.
    const test::Programmordner wurzel("update-installiert");
    std::filesystem::create_directories(wurzel.pfad() / "share");
    std::filesystem::create_directories(wurzel.pfad() / "daten");
    std::filesystem::create_directories(wurzel.pfad() / "konfig");
    wurzel.Schreiben("share/anbieter.dat", test::AnbieterDat({{"Altfon", {Tarif{.kennzahl = "01012"}}}}));
    wurzel.Schreiben("share/tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.06f)})}));
    wurzel.Schreiben("share/Datum.Dat", std::string("2004-12-01 08:00\r\n"));
    const Ordner ordner{Betriebsart::Installiert, wurzel.pfad() / "libexec", wurzel.pfad() / "share",
                        wurzel.pfad() / "konfig", wurzel.pfad() / "daten",   wurzel.pfad()};
    test::PlattformAttrappe plattform;
    Stelluhr uhr(2005y / March / 1, 10 * 3600);
    Anwendung anwendung(ordner, plattform, uhr);
    Starten(anwendung, StartoptionenAusArgumenten({}), std::string());
    EXPECT_EQ(anwendung.fenster.AnbieterWahl.eintraege, std::vector<std::string>{"Altfon"});

    std::vector<std::filesystem::path> installiert;
    const Updatewege wege{
        [](const std::string&, std::string&) -> std::optional<int> { return 1; },
        [&](const std::filesystem::path& archiv) -> std::string {
            installiert.push_back(archiv);
            wurzel.Schreiben("daten/anbieter.dat",
                             test::AnbieterDat({{"Neufon", {Tarif{.kennzahl = "01013"}}}}));
            wurzel.Schreiben("daten/tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.03f)})}));
            wurzel.Schreiben("daten/Datum.Dat", std::string("2005-03-01 12:00\r\n"));
            return "";
        },
    };
    // The file dialog returns this path once; nullopt would stand for a cancelled dialog.
    plattform.dateiwahlen = {std::filesystem::path("/home/ich/tarife_20050301.zip")};
    // With && the tariffs are reloaded only after the archive was installed, and the reload must
    // pick the files in daten over those in share.
    ASSERT_TRUE(TarifarchivAusDatei(anwendung, wege) && TarifeNeuLaden(anwendung));
    EXPECT_EQ(installiert.size(), 1u);
    EXPECT_EQ(anwendung.fenster.Tarifstandtext, "Zarn V5.4a - Tarifstand 01.03.2005 12:00");
    EXPECT_EQ(anwendung.fenster.AnbieterWahl.eintraege, std::vector<std::string>{"Neufon"});
    ZeitgeberTick(anwendung, std::nullopt);
    EXPECT_EQ(anwendung.fenster.AnzeigeBetrag, "3.00 ct/Min");
    EXPECT_EQ(plattform.meldungen.back().text,
              "In Gebrauch ist jetzt der Tarifstand vom 01.03.2005 12:00 mit einem Anbieter.");
    // The bundled files were not touched.
    EXPECT_EQ(wurzel.Lesen("share/Datum.Dat"), "2004-12-01 08:00\r\n");
}

// A failed load gives a second message, an error that names the library file and passes on the
// loader's text from fehler.
TEST_F(Updatebefehl, AMissingLibraryIsNamedInAMessage) {
    Starten(kMitDienst);
    Eingaben();
    bibliothekDa_ = false;
    plattform_.antworten = {Antwort::Ja};
    EXPECT_FALSE(HilfeClick(*anwendung_, Wege()));
    ASSERT_EQ(plattform_.meldungen.size(), 2u);
    EXPECT_EQ(plattform_.meldungen[1].symbol, Symbol::Fehler);
    EXPECT_NE(
        plattform_.meldungen[1].text.find("Update-Bibliothek libZarnUpdate.so kann nicht geladen werden"),
        std::string::npos);
    EXPECT_NE(plattform_.meldungen[1].text.find("cannot open shared object file"), std::string::npos);
    UnveraendertSeitEingaben();
}

// Without a library file the call returns nullopt and the error names kUpdateBibliothek. A library
// that loads but lacks the ZarnUpdate function gives the exact text checked at the end.
TEST(UpdateBibliothek, MissingLibraryOrMissingExport) {
    const test::Programmordner leer("ohne-update");
    std::string fehler;
    EXPECT_EQ(UpdateBibliothekAufrufen(leer.pfad(), "https://x.example", fehler), std::nullopt);
    EXPECT_NE(fehler.find(kUpdateBibliothek), std::string::npos) << fehler;

    // A library of another kind under the name: the C maths library.
    Dl_info info{};
    // The cast picks the double overload of std::cos; dladdr then yields the file of the shared
    // object holding it, which is linked under the update library's name.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&std::cos)), &info), 0);
    const test::Programmordner fremd("fremdes-update");
    std::filesystem::create_symlink(info.dli_fname, fremd.pfad() / kUpdateBibliothek);
    fehler.clear();
    EXPECT_EQ(UpdateBibliothekAufrufen(fremd.pfad(), "https://x.example", fehler), std::nullopt);
    EXPECT_EQ(fehler, "Die Funktion ZarnUpdate fehlt.");
}

TEST_F(Updatebefehl, WithoutAddressAnArchiveFileIsOffered) {
    // "keine" is not an http or https address, so no page is opened and the question offers the
    // archive; yes leads to the file dialog and the archive callback, and success reloads the
    // tariffs.
    Starten("UpdateAdresse= keine\r\n");
    Eingaben();
    plattform_.antworten = {Antwort::Ja};
    plattform_.dateiwahlen = {std::filesystem::path("/home/nutzer/tarife_20050301.zip")};
    EXPECT_TRUE(HilfeClick(*anwendung_, Wege()));
    EXPECT_TRUE(plattform_.geoeffnet.empty());
    EXPECT_EQ(ablauf_, std::vector<std::string>{"archiv /home/nutzer/tarife_20050301.zip"});
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Frage);
    EXPECT_EQ(anwendung_->fenster.Tarifstandtext, "Zarn V5.4a - Tarifstand 01.03.2005 12:00");
}

TEST_F(Updatebefehl, ARefusedArchiveFileSaysWhyAndKeepsEverything) {
    Starten();
    Eingaben();
    // The refusal text comes from the installer and is quoted in full inside the program's
    // message.
    archivfehler_ = "Das Archiv enthält den unzulässigen Eintrag „../anbieter.dat“.";
    plattform_.dateiwahlen = {std::filesystem::path("/tmp/boese.zip")};
    EXPECT_FALSE(TarifarchivAusDatei(*anwendung_, Wege()));
    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Fehler);
    // Only the file name, not its folder, appears in the message.
    EXPECT_EQ(plattform_.meldungen[0].text, "Die Tarife aus boese.zip wurden nicht installiert:\n" +
                                                archivfehler_ + "\nDie bisherigen Tarife bleiben erhalten.");
    UnveraendertSeitEingaben();

    // A cancelled file dialog does nothing at all.
    plattform_.meldungen.clear();
    // A cancelled dialog returns false without any message.
    plattform_.dateiwahlen = {std::nullopt};
    EXPECT_FALSE(TarifarchivAusDatei(*anwendung_, Wege()));
    EXPECT_TRUE(plattform_.meldungen.empty());
}

TEST_F(Updatebefehl, StartWithoutProviderDirectoryAsksForTheUpdateWithTheStoredAddress) {
    // Without anbieter.dat the start ends after one message and asks for tariffs to be fetched;
    // the stored address stays readable for that.
    std::filesystem::remove(ordner_.pfad() / "anbieter.dat");
    Starten("UpdateAdresse= https://tarife.beispiel.example\r\n");
    EXPECT_TRUE(ergebnis_.beenden);
    EXPECT_TRUE(ergebnis_.tarifeHolen);
    EXPECT_EQ(plattform_.Meldungstexte(),
              std::vector<std::string>{"Keine Tarifdaten vorhanden, die Datei anbieter.dat fehlt."});
    EXPECT_EQ(TarifdienstAdresse(anwendung_->einstellungen), "https://tarife.beispiel.example");
}

TEST(TarifdienstAdresse, OnlyHttpAndHttpsAddressesCount) {
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"https://www.tarifdienst.example", "https://www.tarifdienst.example"},
        {"http://127.0.0.1:8080//", "http://127.0.0.1:8080"},
        {"keine", ""},
        {"www.tarifdienst.example", ""},
        {"ftp://tarife.example", ""},
        {"file:///etc", ""},
    };
    for (const auto& [wert, erwartet] : faelle) {
        Einstellungen e;
        e[zarn::Einstellung::UpdateAdresse] = wert;
        EXPECT_EQ(TarifdienstAdresse(e), erwartet) << wert;
    }
}

} // namespace
} // namespace zarn
