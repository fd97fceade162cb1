// Updates of an installed program: the data folder starts empty and the
// bundled folder supplies every tariff file it does not hold. The set an
// update checks must be the set the program then reads, and restoring after
// the first update goes back to the bundled tariffs.

#include "PlattformAttrappe.h"
#include "Tarifarchiv.h"
#include "archiv/Archivinstallation.h"
#include "bedienung/Ordner.h"
#include "bedienung/Zeitgeber.h"
#include "programm/Start.h"
#include "programm/Tarifupdate.h"
#include "update/Updatewege.h"

#include <gtest/gtest.h>

namespace zarn::update {
namespace {

namespace fs = std::filesystem;
using test::Archiveintrag;

const std::string kAlteTarife =
    test::AlsText(test::TarifeDat({test::UeberallGleich({test::Slot(24, 0.06f)})}));
const std::string kNeueTarife =
    test::AlsText(test::TarifeDat({test::UeberallGleich({test::Slot(24, 0.03f)})}));
const std::string kVorwahlDat = test::AlsText(test::VorwahlDat(test::Ruhrgebiet()));

std::string AnbieterMitTabelle(const std::string& name, std::int32_t tabelle) {
    test::Tarif tarif;
    tarif.tabelle = tabelle;
    return test::AlsText(test::AnbieterDat({{name, {tarif}}}));
}

// A sandbox with the bundled folder "share" (the old set, one tariff
// table), the empty data folder "daten", and a program folder "programm"
// with the same old set for the portable mode.
class Tarifordner : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* ordner : {"share", "programm"}) {
            fs::create_directory(wurzel.pfad() / ordner);
            for (const auto& e : test::Tarifsatz("Altanbieter", "2004-01-01 08:00")) {
                wurzel.Schreiben(std::string(ordner) + "/" + e.name,
                                 e.name == "tarife.dat" ? kAlteTarife : e.inhalt);
            }
            wurzel.Schreiben(std::string(ordner) + "/vorwahl.dat", kVorwahlDat);
        }
        fs::create_directory(wurzel.pfad() / "daten");
    }

    Ordner Installiert() const {
        return {Betriebsart::Installiert, wurzel.pfad() / "libexec", wurzel.pfad() / "share",
                wurzel.pfad() / "konfig", wurzel.pfad() / "daten",   wurzel.pfad()};
    }
    Ordner Folder(bool installiert) const {
        return installiert ? Installiert() : Ordner::Portabel(wurzel.pfad() / "programm");
    }
    static fs::path Mitgeliefert(const Ordner& o) {
        return o.art == Betriebsart::Installiert ? o.mitgeliefert : fs::path();
    }
    // The file the program reads, by its own rule: anbieter.dat and
    // tarife.dat from one folder, the others one by one.
    std::string InGebrauch(const Ordner& o, const std::string& name) const {
        const fs::path pfad = name == "tarife.dat" ? o.Tarifordner() / name : o.Tarifdatei(name);
        return test::Ordnerinhalt(pfad.parent_path())[pfad.filename().string()];
    }

    test::Programmordner wurzel;
};

// Published archives need not bring all five files; what they leave out is
// taken from the set in use, in either mode, and checked with it.
TEST_F(Tarifordner, AnArchiveIsCheckedWithTheFilesItLeavesOut) {
    const auto ausland = test::Tarifsatz()[2];
    const Archiveintrag vorwahl{"vorwahl.dat", kVorwahlDat};
    const Archiveintrag datum{"Datum.Dat", "2005-03-01 12:00\r\n"};
    struct Fall {
        const char* name;
        std::vector<Archiveintrag> archiv;
        const char* fehler; // nullptr: installed
        std::string anbieterDanach;
        std::string tarifeDanach;
    };
    const std::string neuerAnbieter = AnbieterMitTabelle("Neuanbieter", 1);
    const std::string alterAnbieter = test::Tarifsatz("Altanbieter")[0].inhalt;
    const std::vector<Fall> faelle = {
        {"without tarife.dat",
         {{"anbieter.dat", neuerAnbieter}, vorwahl, ausland, datum},
         nullptr,
         neuerAnbieter,
         kAlteTarife},
        {"without tarife.dat, needing a table the one in use lacks",
         {{"anbieter.dat", AnbieterMitTabelle("Neuanbieter", 2)}, vorwahl, ausland, datum},
         "Tabelle 2",
         alterAnbieter,
         kAlteTarife},
        {"without anbieter.dat",
         {{"tarife.dat", kNeueTarife}, vorwahl, ausland, datum},
         nullptr,
         alterAnbieter,
         kNeueTarife},
        {"without Datum.Dat",
         {{"anbieter.dat", neuerAnbieter}, {"tarife.dat", kNeueTarife}, vorwahl, ausland},
         nullptr,
         neuerAnbieter,
         kNeueTarife},
    };
    for (const bool installiert : {false, true}) {
        for (const auto& fall : faelle) {
            SCOPED_TRACE(std::string(installiert ? "installed, " : "portable, ") + fall.name);
            SetUp();
            const Ordner o = Folder(installiert);
            const auto vorher = test::Ordnerinhalt(wurzel.pfad());
            const auto ergebnis =
                ArchivInstallieren(test::Spanne(test::ZipBauen(fall.archiv)), o.daten, Mitgeliefert(o));
            if (fall.fehler != nullptr) {
                EXPECT_FALSE(ergebnis.ok);
                EXPECT_NE(ergebnis.meldung.find(fall.fehler), std::string::npos) << ergebnis.meldung;
                EXPECT_EQ(test::Ordnerinhalt(wurzel.pfad()), vorher);
            } else {
                ASSERT_TRUE(ergebnis.ok) << ergebnis.meldung;
            }
            EXPECT_EQ(InGebrauch(o, "anbieter.dat"), fall.anbieterDanach);
            EXPECT_EQ(InGebrauch(o, "tarife.dat"), fall.tarifeDanach);
            EXPECT_EQ(InGebrauch(o, "vorwahl.dat"), kVorwahlDat);
            // The bundled files stay as they were.
            EXPECT_EQ(wurzel.Lesen("share/tarife.dat"), kAlteTarife);
            EXPECT_EQ(wurzel.Lesen("share/anbieter.dat"), alterAnbieter);
            fs::remove_all(wurzel.pfad());
            fs::create_directories(wurzel.pfad());
        }
    }
}

// After the first update of an installed program there are no older
// installed tariffs: restoring removes the installed set, the bundled one
// counts again, and the removed set is the backup a second restore puts
// back. Also when the update had to add the bundled tarife.dat beside its
// anbieter.dat.
TEST_F(Tarifordner, RestoringAfterTheFirstUpdateGoesBackToTheBundledTariffs) {
    auto ohneTarife = test::Tarifsatz();
    ohneTarife[1] = {"vorwahl.dat", kVorwahlDat};
    // The files removed: the archive's, and the bundled tarife.dat added
    // beside the second one's anbieter.dat.
    const std::vector<std::pair<std::vector<Archiveintrag>, std::size_t>> faelle = {{test::Tarifsatz(), 4},
                                                                                    {ohneTarife, 5}};
    for (const auto& [archiv, entfernt] : faelle) {
        SetUp();
        const Ordner o = Installiert();
        ASSERT_TRUE(ArchivInstallieren(test::Spanne(test::ZipBauen(archiv)), o.daten, o.mitgeliefert).ok);
        const auto nachUpdate = test::Ordnerinhalt(o.daten);
        ASSERT_EQ(o.Tarifordner(), o.daten);

        const auto zurueck = TarifeWiederherstellen(o.daten, o.mitgeliefert);
        ASSERT_TRUE(zurueck.ok) << zurueck.meldung;
        EXPECT_TRUE(zurueck.dateien.empty());
        EXPECT_EQ(zurueck.entfernt.size(), entfernt);
        EXPECT_EQ(o.Tarifordner(), o.mitgeliefert);
        for (const auto& e : archiv) {
            EXPECT_EQ(InGebrauch(o, e.name), wurzel.Lesen("share/" + e.name)) << e.name;
            EXPECT_FALSE(fs::exists(o.daten / e.name)) << e.name;
            EXPECT_EQ(wurzel.Lesen("daten/vorherige-tarife/" + e.name), nachUpdate.at(e.name)) << e.name;
        }

        const auto wieder = TarifeWiederherstellen(o.daten, o.mitgeliefert);
        ASSERT_TRUE(wieder.ok) << wieder.meldung;
        EXPECT_TRUE(wieder.entfernt.empty());
        auto erwartet = nachUpdate;
        for (const auto& [name, inhalt] : test::Ordnerinhalt(o.daten)) {
            if (name.starts_with("vorherige-tarife")) {
                erwartet[name] = inhalt;
            }
        }
        EXPECT_EQ(test::Ordnerinhalt(o.daten), erwartet);
        EXPECT_EQ(o.Tarifordner(), o.daten);
        fs::remove_all(wurzel.pfad());
        fs::create_directories(wurzel.pfad());
    }
}

// The list of added files is data like any other: names that are no tariff
// file (a path above the folder, the folder itself) refuse the restore.
TEST_F(Tarifordner, ADamagedListOfAddedFilesChangesNothing) {
    const Ordner o = Installiert();
    ASSERT_TRUE(
        ArchivInstallieren(test::Spanne(test::ZipBauen(test::Tarifsatz())), o.daten, o.mitgeliefert).ok);
    for (const char* liste : {"../share/anbieter.dat\n", "anbieter.dat\n\ntarife.dat\n", "ZARN.INI\n"}) {
        SCOPED_TRACE(liste);
        wurzel.Schreiben("daten/vorherige-tarife/hinzugekommen", std::string(liste));
        const auto vorher = test::Ordnerinhalt(wurzel.pfad());
        const auto ergebnis = TarifeWiederherstellen(o.daten, o.mitgeliefert);
        EXPECT_FALSE(ergebnis.ok);
        EXPECT_NE(ergebnis.meldung.find("Sicherung ist beschädigt"), std::string::npos) << ergebnis.meldung;
        EXPECT_EQ(test::Ordnerinhalt(wurzel.pfad()), vorher);
    }
}

// The menu's way end to end with the program's real update ways: an
// archive file installed into the data folder, then "Vorherige Tarife
// wiederherstellen" says that the bundled tariffs count again, and they do.
TEST_F(Tarifordner, TheMenuSaysTheBundledTariffsAreInUseAgain) {
    using namespace std::chrono;
    wurzel.Schreiben("share/anbieter.dat",
                     test::AnbieterDat({{"Altfon", {test::Tarif{.kennzahl = "01012"}}}}));
    fs::create_directory(wurzel.pfad() / "konfig");
    const Ordner o = Installiert();
    test::PlattformAttrappe plattform;
    Stelluhr uhr(2005y / March / 1, 10 * 3600);
    Anwendung anwendung(o, plattform, uhr);
    Starten(anwendung, StartoptionenAusArgumenten({}), std::string());
    const Updatewege wege = ProgrammUpdatewege(o);

    wurzel.Schreiben("tarife_20050301.zip", test::ZipBauen(test::Tarifsatz("Neufon")));
    plattform.dateiwahlen = {wurzel.pfad() / "tarife_20050301.zip"};
    ASSERT_TRUE(TarifarchivAusDatei(anwendung, wege) && TarifeNeuLaden(anwendung))
        << plattform.meldungen.back().text;
    EXPECT_EQ(anwendung.fenster.AnbieterWahl.eintraege, std::vector<std::string>{"Neufon"});

    plattform.meldungen.clear();
    plattform.antworten = {Antwort::Ja};
    ASSERT_TRUE(VorherigeTarifeWiederherstellen(anwendung, wege) && TarifeNeuLaden(anwendung));
    ASSERT_EQ(plattform.meldungen.size(), 3u);
    EXPECT_EQ(plattform.meldungen[1].text, kMitgelieferteWiederMeldung);
    EXPECT_EQ(plattform.meldungen[1].symbol, Symbol::Information);
    EXPECT_EQ(anwendung.fenster.AnbieterWahl.eintraege, std::vector<std::string>{"Altfon"});
    EXPECT_EQ(anwendung.fenster.Tarifstandtext, "Zarn V5.4a - Tarifstand 01.01.2004 08:00");

    // And back: an ordinary restore of the installed set.
    plattform.meldungen.clear();
    plattform.antworten = {Antwort::Ja};
    ASSERT_TRUE(VorherigeTarifeWiederherstellen(anwendung, wege) && TarifeNeuLaden(anwendung));
    EXPECT_EQ(plattform.meldungen[1].text, "Die vorherigen Tarife sind wiederhergestellt.");
    EXPECT_EQ(anwendung.fenster.AnbieterWahl.eintraege, std::vector<std::string>{"Neufon"});
}

} // namespace
} // namespace zarn::update
