// Odd things in place of the files Zarn reads and writes: folders, FIFOs,
// devices and links to them, files far too large. Each is made in a
// temporary folder; none may block, be read without end or be replaced.

#include "basis/Anhaengen.h"
#include "basis/Datendatei.h"
#include "basis/Lesedatei.h"
#include "basis/NeueDatei.h"
#include "einstellungen/Einstellungen.h"
#include "zonen/Textdatei.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace zarn {
namespace {

namespace fs = std::filesystem;

class Dateizugriff : public testing::Test {
protected:
    void SetUp() override {
        ordner_ = fs::temp_directory_path() / ("zarn-dateizugriff-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner_);
        fs::create_directories(ordner_);
        // A read that blocks or never ends fails the test instead of
        // holding up the whole run.
        ::alarm(60);
    }
    void TearDown() override {
        ::alarm(0);
        fs::remove_all(ordner_);
    }

    fs::path Datei(const std::string& name, const std::string& inhalt) {
        std::ofstream(ordner_ / name, std::ios::binary) << inhalt;
        return ordner_ / name;
    }
    fs::path Rohr(const std::string& name) {
        EXPECT_EQ(::mkfifo((ordner_ / name).c_str(), 0600), 0);
        return ordner_ / name;
    }
    fs::path Verweis(const std::string& name, const fs::path& ziel) {
        fs::create_symlink(ziel, ordner_ / name);
        return ordner_ / name;
    }
    // Sparse: as large as it says without taking the disk space.
    fs::path Riesig(const std::string& name, std::uintmax_t groesse) {
        const fs::path pfad = Datei(name, "");
        fs::resize_file(pfad, groesse);
        return pfad;
    }

    // Every kind of path that is no readable regular file, with the reason
    // a reader must give for it.
    struct Unlesbar {
        const char* name;
        fs::path pfad;
        Lesefehler fehler;
    };
    std::vector<Unlesbar> UnlesbareWege() {
        fs::create_directory(ordner_ / "ordner");
        const fs::path rohr = Rohr("rohr");
        return {
            {"fehlt", ordner_ / "fehlt", Lesefehler::Fehlt},
            {"Ordner", ordner_ / "ordner", Lesefehler::KeineGewoehnlicheDatei},
            {"FIFO", rohr, Lesefehler::KeineGewoehnlicheDatei},
            {"Verweis auf FIFO", Verweis("zum-rohr", rohr), Lesefehler::KeineGewoehnlicheDatei},
            {"Verweis auf /dev/zero", Verweis("null", "/dev/zero"), Lesefehler::KeineGewoehnlicheDatei},
            {"Verweis auf /dev/urandom", Verweis("zufall", "/dev/urandom"),
             Lesefehler::KeineGewoehnlicheDatei},
            {"zu gross", Riesig("riesig", Datendatei::kHoechstgroesse + 1), Lesefehler::ZuGross},
        };
    }

    fs::path ordner_;
};

TEST_F(Dateizugriff, NurGewoehnlicheDateienBisZurGrenze) {
    const fs::path datei = Datei("datei", "abc");
    auto gelesen = DateiGanzLesen(datei, 3);
    ASSERT_TRUE(gelesen.has_value());
    EXPECT_EQ(std::string(gelesen->begin(), gelesen->end()), "abc");
    EXPECT_EQ(DateiGanzLesen(datei, 2).error(), Lesefehler::ZuGross);
    EXPECT_TRUE(DateiGanzLesen(Datei("leer", ""), 0).has_value());
    EXPECT_TRUE(LesbareDatei(Verweis("zur-datei", datei)));

    for (const auto& f : UnlesbareWege()) {
        SCOPED_TRACE(f.name);
        const auto ergebnis = DateiGanzLesen(f.pfad, Datendatei::kHoechstgroesse);
        ASSERT_FALSE(ergebnis.has_value());
        EXPECT_EQ(ergebnis.error(), f.fehler);
        // Too large for a data file is still a readable regular file.
        EXPECT_EQ(LesbareDatei(f.pfad), f.fehler == Lesefehler::ZuGross);
        EXPECT_EQ(DateiLesen(f.pfad), nullptr);
        Datendatei datendatei(f.pfad);
        EXPECT_EQ(datendatei.inhalt(), nullptr);
        EXPECT_EQ(datendatei.fehler(), f.fehler);
        EXPECT_FALSE(Dateibereiche(f.pfad).offen());
    }
}

TEST_F(Dateizugriff, TextdateienUndEinstellungenLesenNichtsAusSonderdateien) {
    for (const auto& f : UnlesbareWege()) {
        SCOPED_TRACE(f.name);
        // ZARN.DAT: only an absent file is silent; a FIFO, device or file
        // too large is faulty, and nothing is read from it.
        const Textdateiinhalt text = TextdateiLesen(f.pfad);
        EXPECT_TRUE(text.zeilen.empty());
        EXPECT_EQ(text.zustand, f.fehler == Lesefehler::Fehlt ? Textdateiinhalt::Zustand::Fehlt
                                                              : Textdateiinhalt::Zustand::Lesefehler);
        // ZARN.INI: read as empty, so the defaults apply.
        Einstellungen einstellungen;
        einstellungen.Laden(f.pfad);
        einstellungen.Normalisieren();
        EXPECT_EQ(einstellungen[Einstellung::EUR], "1");
    }
}

TEST_F(Dateizugriff, ErsetztWirdNurEineGewoehnlicheDatei) {
    const fs::path datei = Datei("ZARN.INI", "alt");
    fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(DateiAtomarErsetzen(datei, "neu").has_value());
    std::stringstream inhalt;
    inhalt << std::ifstream(datei).rdbuf();
    EXPECT_EQ(inhalt.str(), "neu");
    EXPECT_EQ(fs::status(datei).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    fs::create_directory(ordner_ / "ordner");
    const fs::path rohr = Rohr("rohr");
    for (const fs::path& ziel : {ordner_ / "ordner", rohr, Verweis("zum-rohr", rohr)}) {
        SCOPED_TRACE(ziel.filename().string());
        const auto ergebnis = DateiAtomarErsetzen(ziel, "neu");
        ASSERT_FALSE(ergebnis.has_value());
        EXPECT_EQ(ergebnis.error(), "ist keine gewöhnliche Datei und wird nicht ersetzt");
        EXPECT_FALSE(TextdateiErsetzen(ziel, {"neu"}));
        EXPECT_FALSE(Einstellungen().Speichern(ziel));
    }
    EXPECT_TRUE(fs::is_directory(ordner_ / "ordner"));
    EXPECT_TRUE(fs::is_fifo(rohr));
    EXPECT_TRUE(fs::is_symlink(ordner_ / "zum-rohr"));
    // No temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner_), fs::directory_iterator()), 4);
}

// One rule for writing whole and appending: through a link to a regular
// file (the link stays a link), nothing else that is no regular file, and a
// dangling link does not create the file it names.
TEST_F(Dateizugriff, EineRegelFuerVerweiseUndSonderziele) {
    struct Fall {
        const char* name;
        std::function<fs::path()> anlegen;
        bool geschrieben; // through to a regular file
    };
    const Fall faelle[] = {
        {"Verweis auf Datei", [&] { return Verweis("zur-datei", Datei("echt.txt", "alt")); }, true},
        {"Verweis ins Leere", [&] { return Verweis("ins-leere", ordner_ / "nirgends.txt"); }, false},
        {"Ordner",
         [&] {
             fs::create_directory(ordner_ / "ordner");
             return ordner_ / "ordner";
         },
         false},
        {"Verweis auf Ordner",
         [&] {
             fs::create_directories(ordner_ / "o2");
             return Verweis("zum-ordner", ordner_ / "o2");
         },
         false},
        {"FIFO", [&] { return Rohr("rohr"); }, false},
        {"Gerät", [] { return fs::path("/dev/null"); }, false},
        {"Verweis auf Gerät", [&] { return Verweis("zum-geraet", "/dev/null"); }, false},
    };
    for (const Fall& f : faelle) {
        for (const bool anhaengen : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (anhaengen ? ", angehängt" : ", ersetzt"));
            fs::remove_all(ordner_);
            fs::create_directories(ordner_);
            const fs::path ziel = f.anlegen();
            const bool verweis = fs::is_symlink(ziel);
            const bool ok =
                anhaengen ? SatzAnhaengen(ziel, "neu") : DateiAtomarErsetzen(ziel, "neu").has_value();
            EXPECT_EQ(ok, f.geschrieben);
            EXPECT_EQ(fs::is_symlink(ziel), verweis);
            if (f.geschrieben) {
                std::stringstream inhalt;
                inhalt << std::ifstream(ordner_ / "echt.txt").rdbuf();
                EXPECT_EQ(inhalt.str(), anhaengen ? "altneu" : "neu");
            }
            EXPECT_FALSE(fs::exists(ordner_ / "nirgends.txt"));
            // No temporary file left behind.
            for (const auto& e : fs::directory_iterator(ordner_)) {
                EXPECT_EQ(e.path().filename().string().find(".neu-"), std::string::npos) << e.path();
            }
        }
    }
}

TEST_F(Dateizugriff, AnhaengenWartetNichtAufLeserEinesFifos) {
    EXPECT_FALSE(SatzAnhaengen(Rohr("rohr"), "0.12 \x80 \r\n"));
}

// Parallel batch runs append to one /DATEI: file; lines longer than a
// stdio buffer must not interleave.
TEST_F(Dateizugriff, ParalleleAnhaengeBleibenGanz) {
    const fs::path datei = ordner_ / "preise.txt";
    constexpr int kProzesse = 6;
    constexpr int kZeilen = 40;
    constexpr std::size_t kLaenge = 20000;
    std::vector<pid_t> kinder;
    for (int p = 0; p < kProzesse; ++p) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            const std::string zeile = std::string(kLaenge, static_cast<char>('a' + p)) + "\r\n";
            bool ok = true;
            for (int i = 0; i < kZeilen; ++i) {
                ok = SatzAnhaengen(datei, zeile) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        kinder.push_back(kind);
    }
    for (const pid_t kind : kinder) {
        int status = 0;
        ::waitpid(kind, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::ifstream ein(datei, std::ios::binary);
    std::string zeile;
    int zeilen = 0;
    while (std::getline(ein, zeile)) {
        ++zeilen;
        ASSERT_EQ(zeile.size(), kLaenge + 1) << "Zeile " << zeilen;
        EXPECT_EQ(zeile.find_first_not_of(zeile[0]), kLaenge) << "Zeile " << zeilen << " ist gemischt";
    }
    EXPECT_EQ(zeilen, kProzesse * kZeilen);
}

} // namespace
} // namespace zarn
