// The desktop entry of the program folder and the command that registers it
// for the current user: the entry must pass desktop-file-validate, and a
// registered entry must start the program of exactly that folder, whatever
// characters its path contains.

#include "Programmordner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace zarn {
namespace {

namespace fs = std::filesystem;

// Single quotes keep every other character as it is.
std::string ShellWort(const std::string& text) {
    // Each embedded single quote becomes '\'' (close, escaped quote, reopen), so a'b turns into
    // 'a'\''b' and the shell reads it back as a'b.
    std::string wort = "'";
    for (const char c : text) {
        wort += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return wort + "'";
}

bool Vorhanden(const char* programm) {
    // The program name goes into the command unquoted; only the exit status of command -v counts,
    // and its output is discarded.
    return std::system(("command -v " + std::string(programm) + " > /dev/null 2>&1").c_str()) == 0;
}

int Ausfuehren(const std::string& befehl) {
    const int status = std::system(befehl.c_str());
    // std::system returns a wait status, not the exit code; a shell ended by a signal gives -1,
    // which no expected code matches.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Lesen(const fs::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    // Reads the whole file byte for byte; a file that cannot be opened yields an empty string, so
    // a missing marker fails the comparison instead of throwing.
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// The desktop entry and icon are read from the folder of the built program that ZARN_PROGRAMM
// names.
const fs::path kProgrammordner = fs::path(ZARN_PROGRAMM).parent_path();
// Arguments are appended to this command unquoted, so callers pass paths through ShellWort.
const std::string kEintragen = std::string("bash ") + ZARN_QUELLORDNER + "/scripts/desktop-eintrag";

class DesktopEintrag : public testing::Test {
protected:
    DesktopEintrag() : ordner_("desktop") {}
    void SetUp() override {
        // Without the validator every test of this fixture is skipped, not failed.
        if (!Vorhanden("desktop-file-validate")) {
            GTEST_SKIP() << "desktop-file-validate fehlt (Paket desktop-file-utils, scripts/install-deps)";
        }
    }

    // A program folder whose "zarn" only notes where it was started.
    fs::path Programmordner(const std::string& name) const {
        // A launch of the copy writes its working directory to "gestartet" in the fixture folder,
        // so the test sees which folder the desktop started it in.
        const fs::path p = ordner_.pfad() / name;
        fs::create_directories(p);
        // copy_file fails on an existing target, so each name is used once per test.
        fs::copy_file(kProgrammordner / "zarn.desktop", p / "zarn.desktop");
        fs::copy_file(kProgrammordner / "zarn.svg", p / "zarn.svg");
        std::ofstream(p / "zarn") << "#!/bin/sh\npwd > " << ShellWort((ordner_.pfad() / "gestartet").string())
                                  << "\n";
        // owner_all makes the stub executable, so the registered entry can run it.
        fs::permissions(p / "zarn", fs::perms::owner_all);
        return p;
    }

    int Eintragen(const std::string& argument) const {
        // XDG_DATA_HOME points the script at the fixture's own share folder, so it writes there;
        // only the exit status is checked.
        return Ausfuehren("XDG_DATA_HOME=" + ShellWort(Daten().string()) + " " + kEintragen + " " + argument +
                          " > /dev/null 2>&1");
    }
    fs::path Daten() const { return ordner_.pfad() / "share"; }
    fs::path Eintrag() const { return Daten() / "applications" / "zarn.desktop"; }

    test::Programmordner ordner_;
};

TEST_F(DesktopEintrag, ImProgrammordnerGueltig) {
    EXPECT_EQ(Ausfuehren("desktop-file-validate " + ShellWort((kProgrammordner / "zarn.desktop").string())),
              0);
    EXPECT_NE(Lesen(kProgrammordner / "zarn.svg").find("<svg"), std::string::npos);
}

TEST_F(DesktopEintrag, EintragStartetDenEigenenOrdner) {
    const bool starten = Vorhanden("gio");
    // A plain name, a space, and shell characters ($, double and single quotes, backtick,
    // backslash) that must reach the entry unchanged.
    for (const std::string name : {"zarn", "mit Leerzeichen", "Dollar $HOME \"Zitat\" `x` \\b 'a'"}) {
        SCOPED_TRACE(name);
        const fs::path p = Programmordner(name);
        ASSERT_EQ(Eintragen(ShellWort(p.string())), 0);
        EXPECT_EQ(Ausfuehren("desktop-file-validate " + ShellWort(Eintrag().string())), 0);
        // Without gio, only registration and validation are checked.
        if (!starten) {
            continue;
        }
        // Removing the marker keeps the previous name's start from passing for this one.
        fs::remove(ordner_.pfad() / "gestartet");
        EXPECT_EQ(Ausfuehren("gio launch " + ShellWort(Eintrag().string()) + " 2>&1"), 0);
        // The desktop starts the program in the background.
        for (int i = 0; i < 100 && !fs::exists(ordner_.pfad() / "gestartet"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The marker can exist before pwd has written into it; the loop waits at most 100 × 20 ms
        // = 2 s, then 20 ms more.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // pwd prints the folder followed by a newline.
        EXPECT_EQ(Lesen(ordner_.pfad() / "gestartet"), p.string() + "\n");
    }
}

TEST_F(DesktopEintrag, UnbrauchbarerOrdnerWirdNichtEingetragen) {
    const fs::path prozent = Programmordner("100%");
    const fs::path ohneSymbol = Programmordner("ohne Symbol");
    fs::remove(ohneSymbol / "zarn.svg");
    // A name with a percent sign, a folder without the icon and a missing folder must each make
    // the script exit with 1 and leave no entry.
    for (const auto& p : {prozent, ohneSymbol, ordner_.pfad() / "gibt es nicht"}) {
        SCOPED_TRACE(p.string());
        EXPECT_EQ(Eintragen(ShellWort(p.string())), 1);
        EXPECT_FALSE(fs::exists(Eintrag()));
    }
}

TEST_F(DesktopEintrag, EntfernenNimmtDenEintragHeraus) {
    ASSERT_EQ(Eintragen(ShellWort(Programmordner("zarn").string())), 0);
    ASSERT_TRUE(fs::exists(Eintrag()));
    // The option is passed bare, not as a quoted path.
    EXPECT_EQ(Eintragen("--entfernen"), 0);
    EXPECT_FALSE(fs::exists(Eintrag()));
}

} // namespace
} // namespace zarn
