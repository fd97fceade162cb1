/*
 * Tests the "paket" command, which packs the data files built from a source into tarife_<date>.zip
 * in a target folder. Commands run in process through BefehlAusfuehren, with string streams
 * capturing output. The tests check that the archive matches files built directly from the same
 * source and that bad input writes nothing. They also install such an archive with
 * ArchivdateiInstallieren and undo it with "wiederherstellen".
 */
#include "zarn-daten/Paket.h"

#include "Testquellen.h"
#include "archiv/Archivinstallation.h"
#include "zarn-daten/Befehle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sstream>

namespace zarn::daten {
namespace {

struct Eintrag {
    std::string name;
    std::string inhalt;
    // The defaulted equality lets a test compare whole entry lists, order included.
    bool operator==(const Eintrag&) const = default;
};

// Opens the archive read-only with a consistency check and reads the entries in index order. If
// the open fails, it records a test failure and returns an empty list, so any comparison with it
// fails too.
std::vector<Eintrag> Eintraege(const std::filesystem::path& archiv) {
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    zip_t* zip = zip_open(archiv.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &fehler);
    if (zip == nullptr) {
        ADD_FAILURE() << "kein ZIP: " << archiv;
        return eintraege;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
        // The buffer is sized from the entry's stat size, so one read fills it.
        std::string inhalt(st.size, '\0');
        zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, inhalt.data(), st.size);
        zip_fclose(f);
        eintraege.push_back({st.name, inhalt});
    }
    // Closes the read-only archive without writing anything back.
    zip_discard(zip);
    return eintraege;
}

std::string Text(const Dateiinhalt& d) {
    // Turns file bytes into a string, so gtest can compare them and print them readably.
    return {d.begin(), d.end()};
}

// Runs "paket" with the given arguments and hands back its standard output and error text along
// with the exit code.
int Paket(const std::vector<std::string>& argumente, std::string& aus, std::string& fehler) {
    std::ostringstream a, f;
    std::vector<std::string> alle = {"paket"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    const int code = BefehlAusfuehren(alle, a, f);
    aus = a.str();
    fehler = f.str();
    return code;
}

// stdout carries just the archive path and a newline. The entries must be exactly the four files
// built from the same source, in this order.
TEST(Paket, FirstFourEntriesAreTheFilesTheUpdateInstalls) {
    test::Temporaerordner ordner;
    const auto quelle = ordner / "quelle.json";
    ASSERT_TRUE(DateiErsetzen(quelle, test::kGrundquelle));
    std::string aus, fehler;
    ASSERT_EQ(Paket({quelle.string(), (ordner / "netz").string(), "20030605"}, aus, fehler), 0) << fehler;
    const auto archiv = ordner / "netz" / "tarife_20030605.zip";
    EXPECT_EQ(aus, archiv.string() + "\n");
    const Dateisatz gebaut = test::Gebaut(test::kGrundquelle);
    EXPECT_EQ(Eintraege(archiv), (std::vector<Eintrag>{{"anbieter.dat", Text(gebaut.anbieter)},
                                                       {"tarife.dat", Text(gebaut.tarife)},
                                                       {"ausland.dat", Text(gebaut.ausland)},
                                                       {"Datum.Dat", Text(gebaut.datum)}}));
    // Nothing else is left in the folder.
    EXPECT_EQ(test::Ordnerinhalt(ordner / "netz").size(), 1u);
}

// Each case exits with 2 and must not even create the target folder "netz". The cases are an
// impossible date, seven digits, a date with hyphens, unparsable JSON, a missing source and too
// few arguments.
TEST(Paket, BadDatesAndSourcesWriteNothing) {
    test::Temporaerordner ordner;
    const auto gut = ordner / "gut.json";
    const auto kaputt = ordner / "kaputt.json";
    ASSERT_TRUE(DateiErsetzen(gut, test::kGrundquelle));
    ASSERT_TRUE(DateiErsetzen(kaputt, "{ kein JSON"));
    const auto ziel = (ordner / "netz").string();
    struct Fall {
        std::vector<std::string> argumente;
        int code;
        const char* meldungsteil;
    };
    const std::vector<Fall> faelle = {
        {{gut.string(), ziel, "20030230"}, 2, "kein gültiges Datum"},
        {{gut.string(), ziel, "2003065"}, 2, "kein gültiges Datum"},
        {{gut.string(), ziel, "2003-06-05"}, 2, "kein gültiges Datum"},
        {{kaputt.string(), ziel, "20030605"}, 2, "nichts geschrieben"},
        {{(ordner / "fehlt.json").string(), ziel}, 2, "fehlt.json"},
        {{gut.string()}, 2, "falsche Zahl von Argumenten"},
    };
    for (const auto& fall : faelle) {
        // The last argument is enough to tell the cases apart.
        SCOPED_TRACE(fall.argumente.back());
        std::string aus, fehler;
        EXPECT_EQ(Paket(fall.argumente, aus, fehler), fall.code);
        EXPECT_NE(fehler.find(fall.meldungsteil), std::string::npos) << fehler;
        EXPECT_FALSE(std::filesystem::exists(ziel));
    }
}

// Runs any command line in process and captures both streams, like Paket but without the command
// word prepended.
int Befehl(const std::vector<std::string>& argumente, std::string& aus, std::string& fehler) {
    std::ostringstream a, f;
    const int code = BefehlAusfuehren(argumente, a, f);
    aus = a.str();
    fehler = f.str();
    return code;
}

// An installed program's first update put a packed archive into the empty
// data folder; "wiederherstellen" with the bundled folder goes back to the
// bundled tariffs and, called again, to the installed ones. Without a
// bundled folder to fall back on it refuses and changes nothing.
TEST(Paket, RestoringTheFirstUpdateOfAnInstallation) {
    test::Temporaerordner ordner;
    const auto quelle = ordner / "quelle.json";
    ASSERT_TRUE(DateiErsetzen(quelle, test::kGrundquelle));
    std::string aus, fehler;
    // "share" plays the bundled data folder and "daten" the empty data folder the update installs
    // into.
    ASSERT_EQ(Befehl({"build", quelle.string(), (ordner / "share").string()}, aus, fehler), 0) << fehler;
    ASSERT_EQ(Paket({quelle.string(), (ordner / "netz").string(), "20030605"}, aus, fehler), 0) << fehler;
    const auto daten = ordner / "daten";
    std::filesystem::create_directory(daten);
    const auto update =
        update::ArchivdateiInstallieren(ordner / "netz" / "tarife_20030605.zip", daten, ordner / "share");
    ASSERT_TRUE(update.ok) << update.meldung;
    const auto nachUpdate = test::Ordnerinhalt(daten);

    // Without a bundled folder, the command exits with 1, reports the missing anbieter.dat and
    // leaves the data folder exactly as the update left it.
    EXPECT_EQ(Befehl({"wiederherstellen", daten.string()}, aus, fehler), 1);
    EXPECT_NE(fehler.find("anbieter.dat fehlt"), std::string::npos) << fehler;
    EXPECT_EQ(test::Ordnerinhalt(daten), nachUpdate);

    ASSERT_EQ(Befehl({"wiederherstellen", daten.string(), (ordner / "share").string()}, aus, fehler), 0)
        << fehler;
    // Each removed file is reported together with the bundled file that takes its place.
    EXPECT_NE(aus.find((daten / "anbieter.dat").string() + " entfernt, in Gebrauch ist wieder " +
                       (ordner / "share" / "anbieter.dat").string()),
              std::string::npos)
        << aus;
    for (const char* datei : {"anbieter.dat", "tarife.dat", "ausland.dat", "Datum.Dat"}) {
        EXPECT_FALSE(std::filesystem::exists(daten / datei)) << datei;
    }
    // Called again, it reports nothing removed and the four installed files come back with their
    // post-update contents.
    ASSERT_EQ(Befehl({"wiederherstellen", daten.string(), (ordner / "share").string()}, aus, fehler), 0)
        << fehler;
    EXPECT_EQ(aus.find("entfernt"), std::string::npos) << aus;
    for (const char* datei : {"anbieter.dat", "tarife.dat", "ausland.dat", "Datum.Dat"}) {
        EXPECT_EQ(test::Ordnerinhalt(daten)[datei], nachUpdate.at(datei)) << datei;
    }
}

// 2004 is a leap year and 2003 is not. Month 13 and a leading sign are rejected even at eight
// characters.
TEST(Paket, DateTextAndName) {
    EXPECT_EQ(Paketname(*PaketdatumLesen("20040229")), "tarife_20040229.zip");
    EXPECT_FALSE(PaketdatumLesen("20030229"));
    EXPECT_FALSE(PaketdatumLesen("20031301"));
    EXPECT_FALSE(PaketdatumLesen("+2003123"));
}

} // namespace
} // namespace zarn::daten
