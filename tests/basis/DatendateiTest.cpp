#include "basis/Datendatei.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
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

    void Schreiben(const fs::path& pfad, const std::string& inhalt) {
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

TEST_F(DatendateiTest, OrdnerIstKeineDatei) {
    fs::create_directories(ordner_ / "anbieter.dat");
    Datendatei datei(ordner_ / "anbieter.dat");
    EXPECT_EQ(datei.inhalt(), nullptr);
}

} // namespace
} // namespace zarn
