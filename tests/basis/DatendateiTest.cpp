#include "basis/Datendatei.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

namespace zarn {
namespace {

namespace fs = std::filesystem;

class DatendateiTest : public testing::Test {
protected:
    void SetUp() override {
        ordner_ = fs::temp_directory_path() / ("zarn-datendatei-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner_);
        fs::create_directories(ordner_);
    }
    void TearDown() override { fs::remove_all(ordner_); }

    static void Schreiben(const fs::path& pfad, const std::string& inhalt) {
        std::ofstream(pfad, std::ios::binary) << inhalt;
    }
    static std::string Text(const std::shared_ptr<const Dateiinhalt>& d) {
        return d ? std::string(d->begin(), d->end()) : std::string("<fehlt>");
    }

    fs::path ordner_;
};

TEST_F(DatendateiTest, ErsetzteDateiWirktBeimNaechstenZugriff) {
    const auto pfad = ordner_ / "tarife.dat";
    Datendatei datei(pfad);
    EXPECT_EQ(datei.inhalt(), nullptr);

    Schreiben(pfad, "alt");
    const auto erster = datei.inhalt();
    EXPECT_EQ(Text(erster), "alt");
    EXPECT_EQ(datei.inhalt(), erster); // unchanged file: the same snapshot

    // The update writes a new file and renames it over the old one.
    Schreiben(ordner_ / "neu.tmp", "neu");
    fs::rename(ordner_ / "neu.tmp", pfad);
    EXPECT_EQ(Text(datei.inhalt()), "neu");
    EXPECT_EQ(Text(erster), "alt"); // a running calculation keeps its snapshot

    // Rewritten in place with the same size.
    Schreiben(pfad, "NEU");
    EXPECT_EQ(Text(datei.inhalt()), "NEU");

    fs::remove(pfad);
    EXPECT_EQ(datei.inhalt(), nullptr);
    Schreiben(pfad, "wieder");
    EXPECT_EQ(Text(datei.inhalt()), "wieder");
}

// With a watch of its folder the file is looked at only after a change
// there; every way of changing it must still show at the very next look,
// also where the watch cannot see the change itself (a link's target in
// another folder, a second name of the file elsewhere, the folder moved).
TEST_F(DatendateiTest, MitOrdnerwacheWirktJedeAenderungBeimNaechstenZugriff) {
    struct Fall {
        const char* name;
        // Prepares the folder; gives the path the Datendatei reads.
        std::function<fs::path(const fs::path& ordner, const fs::path& anderswo)> anlegen;
        std::function<void(const fs::path& pfad, const fs::path& anderswo)> aendern;
        const char* danach; // "<fehlt>" when the file is gone
    };
    const auto datei = [](const fs::path& ordner, const fs::path&) {
        Schreiben(ordner / "tarife.dat", "alt");
        return ordner / "tarife.dat";
    };
    const std::vector<Fall> faelle{
        {"ersetzt", datei,
         [](const fs::path& pfad, const fs::path&) {
             Schreiben(pfad.parent_path() / "neu.tmp", "neu");
             fs::rename(pfad.parent_path() / "neu.tmp", pfad);
         },
         "neu"},
        {"an Ort und Stelle gleich lang", datei,
         [](const fs::path& pfad, const fs::path&) { Schreiben(pfad, "NEU"); }, "NEU"},
        {"entfernt", datei, [](const fs::path& pfad, const fs::path&) { fs::remove(pfad); }, "<fehlt>"},
        {"durch einen Ordner ersetzt", datei,
         [](const fs::path& pfad, const fs::path&) {
             fs::remove(pfad);
             fs::create_directory(pfad);
         },
         "<fehlt>"},
        {"Ziel einer Verknuepfung anderswo geaendert",
         [](const fs::path& ordner, const fs::path& anderswo) {
             Schreiben(anderswo / "ziel.dat", "alt");
             fs::create_symlink(anderswo / "ziel.dat", ordner / "tarife.dat");
             return ordner / "tarife.dat";
         },
         [](const fs::path&, const fs::path& anderswo) { Schreiben(anderswo / "ziel.dat", "ZIEL"); }, "ZIEL"},
        {"zweiter Name anderswo beschrieben",
         [](const fs::path& ordner, const fs::path& anderswo) {
             Schreiben(ordner / "tarife.dat", "alt");
             fs::create_hard_link(ordner / "tarife.dat", anderswo / "zweiter.dat");
             return ordner / "tarife.dat";
         },
         [](const fs::path&, const fs::path& anderswo) { Schreiben(anderswo / "zweiter.dat", "ZWEI"); },
         "ZWEI"},
        {"Ordner verschoben, ein neuer an seiner Stelle", datei,
         [](const fs::path& pfad, const fs::path& anderswo) {
             fs::rename(pfad.parent_path(), anderswo / "alter-ordner");
             fs::create_directory(pfad.parent_path());
             Schreiben(pfad, "frisch");
         },
         "frisch"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const fs::path ordner = ordner_ / "programm";
        const fs::path anderswo = ordner_ / "anderswo";
        fs::remove_all(ordner);
        fs::remove_all(anderswo);
        fs::create_directories(ordner);
        fs::create_directories(anderswo);
        const fs::path pfad = fall.anlegen(ordner, anderswo);
        auto wache = std::make_shared<Ordnerwache>(ordner);
        ASSERT_TRUE(wache->aktiv()); // the temporary folder lies on a local file system
        Datendatei d(pfad, wache);
        const auto erster = d.inhalt();
        EXPECT_EQ(Text(erster), "alt");
        EXPECT_EQ(d.inhalt(), erster); // nothing changed: the same snapshot

        fall.aendern(pfad, anderswo);
        EXPECT_EQ(Text(d.inhalt()), fall.danach);
        EXPECT_EQ(Text(erster), "alt");
    }
}

// Two files of one folder asked for in one calculation: the second trusts
// the first's look at the folder, and still sees a change made before it.
TEST_F(DatendateiTest, ZweiDateienEinerWache) {
    auto wache = std::make_shared<Ordnerwache>(ordner_);
    Schreiben(ordner_ / "anbieter.dat", "a1");
    Schreiben(ordner_ / "tarife.dat", "t1");
    Datendatei anbieter(ordner_ / "anbieter.dat", wache);
    Datendatei tarife(ordner_ / "tarife.dat", wache);
    EXPECT_EQ(Text(tarife.inhalt()), "t1");
    EXPECT_EQ(Text(anbieter.inhaltNachAbfrage()), "a1");

    Schreiben(ordner_ / "anbieter.dat", "a2");
    EXPECT_EQ(Text(tarife.inhalt()), "t1");
    EXPECT_EQ(Text(anbieter.inhaltNachAbfrage()), "a2");
    EXPECT_EQ(Text(tarife.inhalt()), "t1");
    EXPECT_EQ(Text(anbieter.inhaltNachAbfrage()), "a2");
}

TEST_F(DatendateiTest, OrdnerIstKeineDatei) {
    fs::create_directories(ordner_ / "anbieter.dat");
    Datendatei datei(ordner_ / "anbieter.dat");
    EXPECT_EQ(datei.inhalt(), nullptr);
}

} // namespace
} // namespace zarn
