/*
 * Tests installing a tariff ZIP archive into a program folder and bringing the previous tariffs
 * back. The fixture makes a sandbox whose programm subfolder holds an older tariff set and
 * vorwahl.dat, and takes a snapshot of the whole sandbox. Each test compares the sandbox
 * afterwards with that snapshot, adjusted by the changes it expects, so a file written beside or
 * above the folder shows up as well. A successful install keeps the replaced files in
 * vorherige-tarife. A table of hostile and damaged archives checks that each failure names its
 * cause and leaves every file as it was.
 */
#include "archiv/Archivinstallation.h"

#include "Tarifarchiv.h"

#include <gtest/gtest.h>

namespace zarn::update {
namespace {

using test::Archiveintrag;
using Art = test::Archiveintrag::Art;

// The program folder lies inside a sandbox, so that a file written beside
// it or above it shows up as well.
class ArchivinstallationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ordner = sandkasten.pfad() / "programm";
        std::filesystem::create_directory(ordner);
        AlteDateienSchreiben();
        vorher = test::Ordnerinhalt(sandkasten.pfad());
    }

    // The old set has its own provider name and stand, so a comparison tells old from new. It also
    // resets the folder between table cases.
    void AlteDateienSchreiben() {
        for (const auto& e : test::Tarifsatz("Altanbieter", "2004-01-01 08:00")) {
            std::ofstream(ordner / e.name, std::ios::binary) << e.inhalt;
        }
        std::ofstream(ordner / "vorwahl.dat", std::ios::binary) << "alte Vorwahlen";
    }

    test::Programmordner sandkasten;
    std::filesystem::path ordner;
    std::map<std::string, std::string> vorher;
};

TEST_F(ArchivinstallationTest, ReplacesTheFourFilesAndLeavesNothingElse) {
    auto eintraege = test::Tarifsatz();
    // Names as an archiver on another system may write them, and a fifth
    // entry that is not installed.
    eintraege[0].name = "ANBIETER.DAT";
    // The archive has five entries, but only four are taken. vorwahl.dat keeps "alte Vorwahlen",
    // because erwartet starts from vorher and never touches it.
    eintraege.push_back({"vorwahl.dat", "nicht genommen"});
    const auto ergebnis = ArchivInstallieren(test::Spanne(test::ZipBauen(eintraege)), ordner);
    ASSERT_TRUE(ergebnis.ok) << ergebnis.meldung;

    auto erwartet = vorher;
    // Ordnerinhalt lists a folder as "<Ordner>". Each backed-up file sits under its lower-case
    // name, even though the archive named anbieter.dat in capitals.
    erwartet["programm/vorherige-tarife"] = "<Ordner>";
    for (const auto& e : test::Tarifsatz()) {
        erwartet["programm/vorherige-tarife/" + e.name] = vorher["programm/" + e.name];
        erwartet["programm/" + e.name] = e.inhalt;
    }
    EXPECT_EQ(test::Ordnerinhalt(sandkasten.pfad()), erwartet);
    EXPECT_EQ(ergebnis.dateien.size(), 4u);
}

// The files an update replaced come back in one step, and the step can be
// undone the same way; vorwahl.dat, which the archive did not bring, stays.
TEST_F(ArchivinstallationTest, PreviousTariffsComeBackInOneStep) {
    ASSERT_TRUE(ArchivInstallieren(test::Spanne(test::ZipBauen(test::Tarifsatz())), ordner).ok);
    const auto nachUpdate = test::Ordnerinhalt(ordner);

    // Restoring swaps the live files with the backup: the old set becomes live again and the newly
    // installed files move into vorherige-tarife. So a second call returns exactly to nachUpdate.
    const auto zurueck = TarifeWiederherstellen(ordner);
    ASSERT_TRUE(zurueck.ok) << zurueck.meldung;
    auto inhalt = test::Ordnerinhalt(ordner);
    for (const auto& e : test::Tarifsatz()) {
        EXPECT_EQ(inhalt[e.name], vorher["programm/" + e.name]) << e.name;
        EXPECT_EQ(inhalt["vorherige-tarife/" + e.name], e.inhalt) << e.name;
    }
    EXPECT_EQ(inhalt["vorwahl.dat"], "alte Vorwahlen");

    ASSERT_TRUE(TarifeWiederherstellen(ordner).ok);
    EXPECT_EQ(test::Ordnerinhalt(ordner), nachUpdate);
}

TEST_F(ArchivinstallationTest, RestoreWithoutOrWithADamagedBackupChangesNothing) {
    const auto ohne = TarifeWiederherstellen(ordner);
    EXPECT_FALSE(ohne.ok);
    EXPECT_NE(ohne.meldung.find("keine vorherigen Tarife"), std::string::npos) << ohne.meldung;
    EXPECT_EQ(test::Ordnerinhalt(sandkasten.pfad()), vorher);

    ASSERT_TRUE(ArchivInstallieren(test::Spanne(test::ZipBauen(test::Tarifsatz())), ordner).ok);
    // Emptying one backup file shows that restore checks the backup before moving anything. The
    // failure names ausland.dat and the sandbox stays at nachUpdate.
    std::ofstream(ordner / "vorherige-tarife" / "ausland.dat", std::ios::binary | std::ios::trunc) << "";
    const auto nachUpdate = test::Ordnerinhalt(sandkasten.pfad());
    const auto kaputt = TarifeWiederherstellen(ordner);
    EXPECT_FALSE(kaputt.ok);
    EXPECT_NE(kaputt.meldung.find("ausland.dat"), std::string::npos) << kaputt.meldung;
    EXPECT_EQ(test::Ordnerinhalt(sandkasten.pfad()), nachUpdate);
}

TEST_F(ArchivinstallationTest, InstallsIntoAFolderWithoutOldFiles) {
    const test::Programmordner leer;
    const auto ergebnis = ArchivInstallieren(test::Spanne(test::ZipBauen(test::Tarifsatz())), leer.pfad());
    ASSERT_TRUE(ergebnis.ok) << ergebnis.meldung;
    // With no old files there is nothing to back up. The installed Datum.Dat keeps the default
    // stamp of Tarifsatz and its own mixed-case name.
    EXPECT_EQ(leer.Lesen("Datum.Dat"), "2005-03-01 12:00\r\n");
}

// One hostile case. The name appears in SCOPED_TRACE, archiv builds the bytes only when the loop
// reaches the case, and meldungsteil must occur in the error message.
struct Feindfall {
    const char* name;
    std::function<std::string()> archiv;
    const char* meldungsteil;
};

// Replaces anbieter.dat, the first entry, so the archive still has four entries and only the
// hostile one differs.
std::string MitErstemEintrag(Archiveintrag erster) {
    auto eintraege = test::Tarifsatz();
    eintraege[0] = std::move(erster);
    return test::ZipBauen(eintraege);
}

// Changes the content of the entry whose name matches exactly. A name that matches nothing leaves
// a valid archive, so its case would fail on ergebnis.ok.
std::string MitInhalt(const std::string& datei, const std::string& inhalt) {
    auto eintraege = test::Tarifsatz();
    for (auto& e : eintraege) {
        if (e.name == datei) {
            e.inhalt = inhalt;
        }
    }
    return test::ZipBauen(eintraege);
}

const std::string kGutesAnbieterDat = test::Tarifsatz()[0].inhalt;
const std::string kGutesTarifeDat = test::Tarifsatz()[1].inhalt;
const std::string kGutesAuslandDat = test::Tarifsatz()[2].inhalt;
const std::string kGutesVorwahlDat = test::AlsText(test::VorwahlDat(test::Ruhrgebiet()));

// vorwahl.dat in place of Datum.Dat: only the first four entries count.
std::string MitVorwahlDat(const std::string& inhalt) {
    auto eintraege = test::Tarifsatz();
    eintraege[3] = {"vorwahl.dat", inhalt};
    return test::ZipBauen(eintraege);
}

// The first `n` bytes of a file, then bytes that are no data of it.
std::string MitMuell(const std::string& datei, std::size_t n) {
    // Keeps the length of the file, so only the content is damaged. n must not exceed
    // datei.size(), or the subtraction wraps.
    return datei.substr(0, n) + std::string(datei.size() - n, '\xa7');
}

const std::vector<Feindfall> kFeindfaelle = {
    {"EineEbeneHoeher",
     [] {
         return MitErstemEintrag({"../anbieter.dat", kGutesAnbieterDat});
     },
     "unzulässigen"},
    {"TiefUeberDemOrdner",
     [] {
         return MitErstemEintrag({"programm/../../anbieter.dat", kGutesAnbieterDat});
     },
     "unzulässigen"},
    {"AbsoluterName",
     [] {
         return MitErstemEintrag({"/tmp/anbieter.dat", kGutesAnbieterDat});
     },
     "unzulässigen"},
    {"UnterOrdner",
     [] {
         return MitErstemEintrag({"daten/anbieter.dat", kGutesAnbieterDat});
     },
     "unzulässigen"},
    {"FremderName",
     [] {
         return MitErstemEintrag({"zarn", "#!/bin/sh\n"});
     },
     "unzulässigen"},
    {"Verweis",
     [] {
         return MitErstemEintrag({"anbieter.dat", "/etc/passwd", Art::Verweis});
     },
     "gewöhnliche"},
    {"Ordner",
     [] {
         return MitErstemEintrag({"anbieter.dat/", "", Art::Ordner});
     },
     "unzulässigen"},
    {"Doppelt",
     [] {
         // A second tarife.dat under another case. It maps to the same file name, which gives the
         // "mehrfach" error.
         return MitErstemEintrag({"TARIFE.DAT", test::Tarifsatz()[1].inhalt});
     },
     "mehrfach"},
    {"NurDreiEintraege",
     [] {
         auto e = test::Tarifsatz();
         e.pop_back();
         return test::ZipBauen(e);
     },
     "weniger als vier"},
    {"AnbieterDatMuell", [] { return MitInhalt("anbieter.dat", std::string("\x05\x00\xff\xff", 4)); },
     "anbieter.dat"},
    {"AnbieterDatLeer", [] { return MitInhalt("anbieter.dat", std::string(2, '\0')); }, "anbieter.dat"},
    {"TarifblockAbgeschnitten",
     [] { return MitInhalt("anbieter.dat", kGutesAnbieterDat.substr(0, kGutesAnbieterDat.size() - 30)); },
     "anbieter.dat"},
    {"TarifeDatLeer", [] { return MitInhalt("tarife.dat", ""); }, "tarife.dat"},
    {"TabelleFehlt",
     [] {
         test::Tarif tarif;
         tarif.tabelle = 7;
         return MitInhalt("anbieter.dat", test::AlsText(test::AnbieterDat({{"Neu", {tarif}}})));
     },
     "Tabelle 7"},
    {"AuslandDatKaputt", [] { return MitInhalt("ausland.dat", std::string("\xff\xff\x01\x00", 4)); },
     "ausland.dat"},
    {"DatumDatOhneStand", [] { return MitInhalt("Datum.Dat", "2005"); }, "Datum.Dat"},
    // Files that read without an error but not whole: every reader yields
    // zeros beyond the end, so only a look at every record shows them.
    {"AuslandDatLeer", [] { return MitInhalt("ausland.dat", ""); }, "ausland.dat"},
    {"AuslandDatHalb",
     [] { return MitInhalt("ausland.dat", kGutesAuslandDat.substr(0, kGutesAuslandDat.size() / 2)); },
     "ausland.dat"},
    {"AuslandDatOhneLaender", [] { return MitInhalt("ausland.dat", std::string("\0\0\1\0", 4)); },
     "ausland.dat"},
    {"TarifeDatOhneLetzteTabelle",
     [] { return MitInhalt("tarife.dat", kGutesTarifeDat.substr(0, kGutesTarifeDat.size() - 7)); },
     "tarife.dat"},
    {"TarifeDatNurIndex", [] { return MitInhalt("tarife.dat", kGutesTarifeDat.substr(0, 10)); },
     "tarife.dat"},
    {"TabelleOhneBloecke",
     [] { return MitInhalt("tarife.dat", test::AlsText(test::TarifeDat({std::nullopt}))); }, "Tabelle 1"},
    {"VorwahlDatBisZumIndex", [] { return MitVorwahlDat(kGutesVorwahlDat.substr(0, 3 + 4 * 11)); },
     "vorwahl.dat"},
    {"VorwahlDatBisZuDenCodes", [] { return MitVorwahlDat(kGutesVorwahlDat.substr(0, 3 + 6 * 11)); },
     "vorwahl.dat"},
    {"VorwahlDatLetzterSatzHalb",
     [] { return MitVorwahlDat(kGutesVorwahlDat.substr(0, kGutesVorwahlDat.size() - 3)); }, "vorwahl.dat"},
    {"VorwahlDatMuellNachDerAnzahl", [] { return MitVorwahlDat(MitMuell(kGutesVorwahlDat, 2)); },
     "vorwahl.dat"},
    {"VorwahlDatMuellInDenSaetzen",
     [] { return MitVorwahlDat(MitMuell(kGutesVorwahlDat, kGutesVorwahlDat.size() - 40)); }, "vorwahl.dat"},
    {"KeinZip", [] { return std::string("<html><body>Not Found</body></html>"); }, "kein gültiges ZIP"},
    {"HalbesZip",
     [] {
         const std::string z = test::ZipBauen(test::Tarifsatz());
         // Half of a valid archive loses the end-of-central-directory record at the ZIP's tail, so
         // the archive is not recognised at all.
         return z.substr(0, z.size() / 2);
     },
     "kein gültiges ZIP"},
    {"PruefsummeFalsch",
     [] {
         // One byte of the stored anbieter.dat changed: its CRC no longer fits.
         auto eintraege = test::Tarifsatz();
         // Stored, not compressed, so the provider name appears literally in the archive bytes and
         // one character of it can be changed.
         eintraege[0].gespeichert = true;
         std::string z = test::ZipBauen(eintraege);
         const auto stelle = z.find("Neuanbieter");
         if (stelle == std::string::npos) {
             // Without the name the case would send an undamaged archive. Throwing makes that
             // visible instead of letting the case pass or fail for a different reason.
             throw std::logic_error("anbieter.dat nicht gespeichert");
         }
         z[stelle] = 'X';
         return z;
     },
     "beschädigt"},
    {"NurZipKopf", [] { return std::string("PK\x03\x04", 4); }, "kein gültiges ZIP"},
};

TEST_F(ArchivinstallationTest, HostileOrDamagedArchivesChangeNothing) {
    for (const auto& fall : kFeindfaelle) {
        SCOPED_TRACE(fall.name);
        // Rewrites the old files before each case, so a case that did change something does not
        // spoil the snapshot comparison of the ones after it.
        AlteDateienSchreiben();
        const auto ergebnis = ArchivInstallieren(test::Spanne(fall.archiv()), ordner);
        EXPECT_FALSE(ergebnis.ok);
        EXPECT_NE(ergebnis.meldung.find(fall.meldungsteil), std::string::npos) << ergebnis.meldung;
        EXPECT_EQ(test::Ordnerinhalt(sandkasten.pfad()), vorher);
        // This is the target of AbsoluterName. It must not appear outside the sandbox either.
        EXPECT_FALSE(std::filesystem::exists("/tmp/anbieter.dat"));
    }
}

TEST_F(ArchivinstallationTest, WholeVorwahlDatInstalls) {
    const auto ergebnis = ArchivInstallieren(test::Spanne(MitVorwahlDat(kGutesVorwahlDat)), ordner);
    ASSERT_TRUE(ergebnis.ok) << ergebnis.meldung;
    EXPECT_EQ(test::Ordnerinhalt(ordner)["vorwahl.dat"], kGutesVorwahlDat);
}

TEST_F(ArchivinstallationTest, ArchiveLargerThanTheCapIsRefusedUnread) {
    // One byte over kArchivHoechstgroesse. The expected message is about size, not about the 'P'
    // bytes failing as a ZIP.
    const std::string gross(kArchivHoechstgroesse + 1, 'P');
    const auto ergebnis = ArchivInstallieren(test::Spanne(gross), ordner);
    EXPECT_FALSE(ergebnis.ok);
    EXPECT_NE(ergebnis.meldung.find("zu groß"), std::string::npos);
    EXPECT_EQ(test::Ordnerinhalt(sandkasten.pfad()), vorher);
}

TEST_F(ArchivinstallationTest, ArchiveFileMustBeARegularFile) {
    const auto fifo = sandkasten.pfad() / "tarife.zip";
    // A FIFO in place of the archive. Opening it for reading with no writer would block, so it has
    // to be refused by its file type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto ergebnis = ArchivdateiInstallieren(fifo, ordner);
    EXPECT_FALSE(ergebnis.ok);
    EXPECT_NE(ergebnis.meldung.find("keine gewöhnliche Datei"), std::string::npos);
    // The FIFO is removed before the comparison, because vorher was taken before it existed.
    std::filesystem::remove(fifo);
    EXPECT_EQ(test::Ordnerinhalt(sandkasten.pfad()), vorher);
}

TEST_F(ArchivinstallationTest, UnwritableFolderLeavesOldFiles) {
    if (::geteuid() == 0) {
        // Permission bits do not stop root, so this test could not fail the install.
        GTEST_SKIP() << "root writes everywhere";
    }
    std::filesystem::permissions(ordner,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto ergebnis = ArchivInstallieren(test::Spanne(test::ZipBauen(test::Tarifsatz())), ordner);
    // Permissions are given back before the checks, so that Ordnerinhalt and the sandbox removal
    // can still read and delete the folder.
    std::filesystem::permissions(ordner, std::filesystem::perms::owner_all);
    EXPECT_FALSE(ergebnis.ok);
    EXPECT_NE(ergebnis.meldung.find("nicht geschrieben"), std::string::npos) << ergebnis.meldung;
    EXPECT_EQ(test::Ordnerinhalt(sandkasten.pfad()), vorher);
}

// A data file that cannot be replaced (here a folder in its place) stops
// the installation before any file is renamed.
TEST_F(ArchivinstallationTest, AFileThatCannotBeReplacedStopsEverything) {
    std::filesystem::remove(ordner / "tarife.dat");
    std::filesystem::create_directory(ordner / "tarife.dat");
    std::ofstream(ordner / "tarife.dat" / "x") << "x";
    // The snapshot is taken again, because the folder in place of tarife.dat is now the state that
    // must survive.
    vorher = test::Ordnerinhalt(sandkasten.pfad());
    const auto ergebnis = ArchivInstallieren(test::Spanne(test::ZipBauen(test::Tarifsatz())), ordner);
    EXPECT_FALSE(ergebnis.ok);
    EXPECT_NE(ergebnis.meldung.find("tarife.dat"), std::string::npos) << ergebnis.meldung;
    EXPECT_EQ(test::Ordnerinhalt(sandkasten.pfad()), vorher);
}

// Names map without regard to case onto the exact spelling of the data files. Anything with a path
// part, a trailing space, a backslash or an embedded NUL gives "", and so does the empty name.
TEST(Tarifdateiname, OnlyPlainNamesOfTheFiveDataFiles) {
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"anbieter.dat", "anbieter.dat"},
        {"Anbieter.DAT", "anbieter.dat"},
        {"datum.dat", "Datum.Dat"},
        {"VORWAHL.DAT", "vorwahl.dat"},
        {"./anbieter.dat", ""},
        {"anbieter.dat ", ""},
        {"anbieter.dat\\", ""},
        {"..\\anbieter.dat", ""},
        {"", ""},
        {std::string("anbieter.dat\0x", 14), ""},
    };
    for (const auto& [eintrag, erwartet] : faelle) {
        EXPECT_EQ(TarifdateiFuer(eintrag), erwartet) << eintrag;
    }
}

// The real data set must pass the checks it is meant to pass.
TEST(Archivinstallation, RealDataSetInstalls) {
    const std::filesystem::path quelle = test::Realdaten();
    if (!std::filesystem::exists(quelle / "anbieter.dat")) {
        GTEST_SKIP() << "no real data at " << quelle;
    }
    std::vector<Archiveintrag> eintraege;
    // All five files, vorwahl.dat last. As the fifth entry it is not installed, so only the first
    // four are checked.
    for (const char* name : {"anbieter.dat", "tarife.dat", "ausland.dat", "Datum.Dat", "vorwahl.dat"}) {
        std::ifstream ein(quelle / name, std::ios::binary);
        eintraege.push_back({name, {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()}});
    }
    const test::Programmordner ziel;
    const auto ergebnis = ArchivInstallieren(test::Spanne(test::ZipBauen(eintraege)), ziel.pfad());
    ASSERT_TRUE(ergebnis.ok) << ergebnis.meldung;
    // Index 1 is tarife.dat in the order of the loop above; its bytes must arrive unchanged.
    EXPECT_EQ(ziel.Lesen("tarife.dat"), eintraege[1].inhalt);
}

} // namespace
} // namespace zarn::update
