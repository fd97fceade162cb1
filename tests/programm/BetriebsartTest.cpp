// Portable or installed, and the folders that follow: the decision from the
// facts of a start, the facts read from a real folder and the environment,
// and the hand-over of the folders from zarn to zarn-fenster.

#include "programm/Betriebsart.h"

#include "Programmordner.h"
#include "programm/Fensterstarter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace zarn {
namespace {

namespace fs = std::filesystem;

// All four combinations: only a writable program folder holding ZARN.INI gives portable mode.
TEST(OrdnerBestimmen, PortabelNurMitSchreibbaremOrdnerUndZarnIni) {
    struct Fall {
        const char* name;
        bool schreibbar;
        bool ini;
        Betriebsart erwartet;
    };
    const Fall faelle[] = {
        {"beschreibbar mit ZARN.INI", true, true, Betriebsart::Portabel},
        {"beschreibbar ohne ZARN.INI", true, false, Betriebsart::Installiert},
        {"schreibgeschuetzt mit ZARN.INI", false, true, Betriebsart::Installiert},
        {"schreibgeschuetzt ohne ZARN.INI", false, false, Betriebsart::Installiert},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Program folder, writable, ini present, calling folder, home, then both XDG values unset.
        const Startlage lage{"/opt/zarn/bin", f.schreibbar, f.ini, "/home/ich/briefe", "/home/ich", {}, {}};
        // The two relative folders are taken from the program folder's parent: "/opt/zarn/bin"
        // with "../libexec/zarn" gives "/opt/zarn/libexec/zarn".
        const Ordner o = OrdnerBestimmen(lage, "../libexec/zarn", "../share/zarn");
        EXPECT_EQ(o.art, f.erwartet);
        // Relative command-line names follow the caller in both modes.
        EXPECT_EQ(o.aufruf, fs::path("/home/ich/briefe"));
        if (f.erwartet == Betriebsart::Portabel) {
            for (const auto& ordner : {o.programm, o.mitgeliefert, o.einstellungen, o.daten}) {
                EXPECT_EQ(ordner, fs::path("/opt/zarn/bin"));
            }
        } else {
            EXPECT_EQ(o.programm, fs::path("/opt/zarn/libexec/zarn"));
            EXPECT_EQ(o.mitgeliefert, fs::path("/opt/zarn/share/zarn"));
            // With both XDG values unset, settings and data sit under home in .config/zarn and
            // .local/share/zarn.
            EXPECT_EQ(o.einstellungen, fs::path("/home/ich/.config/zarn"));
            EXPECT_EQ(o.daten, fs::path("/home/ich/.local/share/zarn"));
        }
    }
}

// An XDG value counts only when absolute; unset, empty, relative and "." all fall back to the
// folders under home.
TEST(OrdnerBestimmen, XdgVariablenNurAbsolut) {
    struct Fall {
        const char* name;
        std::optional<std::string> wert;
        std::string einstellungen;
        std::string daten;
    };
    const Fall faelle[] = {
        {"nicht gesetzt", std::nullopt, "/home/ich/.config/zarn", "/home/ich/.local/share/zarn"},
        {"leer", "", "/home/ich/.config/zarn", "/home/ich/.local/share/zarn"},
        {"relativ, also ungueltig", "xdg/ort", "/home/ich/.config/zarn", "/home/ich/.local/share/zarn"},
        {"punkt, also relativ", ".", "/home/ich/.config/zarn", "/home/ich/.local/share/zarn"},
        {"absolut", "/srv/xdg", "/srv/xdg/zarn", "/srv/xdg/zarn"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The same value goes to both variables, so "/srv/xdg" yields "/srv/xdg/zarn" for settings
        // and data alike.
        const Startlage lage{"/usr/bin", false, false, "/tmp", "/home/ich", f.wert, f.wert};
        const Ordner o = OrdnerBestimmen(lage, "../libexec/zarn", "../share/zarn");
        EXPECT_EQ(o.einstellungen, fs::path(f.einstellungen));
        EXPECT_EQ(o.daten, fs::path(f.daten));
        // "/usr/bin" with "../libexec/zarn" gives "/usr/libexec/zarn".
        EXPECT_EQ(o.programm, fs::path("/usr/libexec/zarn"));
        EXPECT_EQ(o.mitgeliefert, fs::path("/usr/share/zarn"));
    }
}

// The facts of a real folder and of the environment of this process.
class Startlageermittlung : public testing::Test {
protected:
    // Saves HOME and both XDG variables, nullopt for an unset one, so tests may change the
    // environment freely.
    Startlageermittlung() : ordner_("startlage") {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* wert = std::getenv(name);
            vorher_.emplace_back(name, wert ? std::optional<std::string>(wert) : std::nullopt);
        }
    }
    // Restores each saved variable, unsetting those that were not set before.
    ~Startlageermittlung() override {
        for (const auto& [name, wert] : vorher_) {
            if (wert) {
                ::setenv(name.c_str(), wert->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    test::Programmordner ordner_;
    std::vector<std::pair<std::string, std::optional<std::string>>> vorher_;
};

// A fresh test folder is writable and has no ZARN.INI; afterwards a FIFO and then a dangling link
// named ZARN.INI each count as present.
TEST_F(Startlageermittlung, ZarnIniJederArtMachtDenOrdnerPortabel) {
    EXPECT_FALSE(StartlageErmitteln(ordner_.pfad()).iniImProgrammordner);
    EXPECT_TRUE(StartlageErmitteln(ordner_.pfad()).programmordnerSchreibbar);
    // A FIFO or a dangling link by that name still says the folder keeps
    // its settings; reading them is the settings reader's business.
    ASSERT_EQ(::mkfifo((ordner_.pfad() / "ZARN.INI").c_str(), 0600), 0);
    EXPECT_TRUE(StartlageErmitteln(ordner_.pfad()).iniImProgrammordner);
    // The FIFO goes first because create_symlink throws when the name already exists.
    fs::remove(ordner_.pfad() / "ZARN.INI");
    fs::create_symlink(ordner_.pfad() / "fehlt", ordner_.pfad() / "ZARN.INI");
    EXPECT_TRUE(StartlageErmitteln(ordner_.pfad()).iniImProgrammordner);
    // With OrdnerBestimmen's default folder names, the writable folder with a dangling ZARN.INI
    // link still gives portable mode.
    EXPECT_EQ(OrdnerBestimmen(StartlageErmitteln(ordner_.pfad())).art, Betriebsart::Portabel);
}

// HOME and XDG_CONFIG_HOME come back as set, an unset XDG_DATA_HOME as nullopt, and aufruf is the
// process's working directory.
TEST_F(Startlageermittlung, UmgebungUndArbeitsordner) {
    ::setenv("HOME", "/home/jemand", 1);
    ::setenv("XDG_CONFIG_HOME", "/srv/konfig", 1);
    ::unsetenv("XDG_DATA_HOME");
    const Startlage lage = StartlageErmitteln(ordner_.pfad());
    EXPECT_EQ(lage.home, "/home/jemand");
    EXPECT_EQ(lage.xdgConfigHome, std::optional<std::string>("/srv/konfig"));
    EXPECT_EQ(lage.xdgDataHome, std::nullopt);
    EXPECT_EQ(lage.aufruf, fs::current_path());
    // A relative HOME is no home: the account's own folder instead.
    ::setenv("HOME", "zuhause", 1);
    // Only absoluteness is checked, since the account's folder differs between machines.
    EXPECT_TRUE(fs::path(StartlageErmitteln(ordner_.pfad()).home).is_absolute());
}

TEST(Ordner, TarifdateiVomUpdateVorDerMitgelieferten) {
    const test::Programmordner wurzel("tarifdatei");
    fs::create_directories(wurzel.pfad() / "share");
    fs::create_directories(wurzel.pfad() / "daten");
    // Fields in order: mode, program, shipped, settings, data and calling folder.
    Ordner o{Betriebsart::Installiert, "/usr/libexec/zarn",
             wurzel.pfad() / "share",  "/k",
             wurzel.pfad() / "daten",  "/"};
    // With nothing in the data folder, the shipped copy is used.
    EXPECT_EQ(o.Tarifdatei("anbieter.dat"), wurzel.pfad() / "share" / "anbieter.dat");
    EXPECT_EQ(o.Tarifordner(), wurzel.pfad() / "share");
    wurzel.Schreiben("daten/anbieter.dat", std::string("neu"));
    // A regular file in the data folder wins, and Tarifordner turns to the data folder too.
    EXPECT_EQ(o.Tarifdatei("anbieter.dat"), wurzel.pfad() / "daten" / "anbieter.dat");
    EXPECT_EQ(o.Tarifordner(), wurzel.pfad() / "daten");
    // A folder by that name is no tariff file.
    fs::create_directories(wurzel.pfad() / "daten" / "vorwahl.dat");
    EXPECT_EQ(o.Tarifdatei("vorwahl.dat"), wurzel.pfad() / "share" / "vorwahl.dat");
    // Portable: always the program folder, whatever else lies about.
    const Ordner portabel = Ordner::Portabel(wurzel.pfad() / "share");
    EXPECT_EQ(portabel.Tarifdatei("anbieter.dat"), wurzel.pfad() / "share" / "anbieter.dat");
}

// Relative names are joined to the calling folder without normalising, so "../" stays; absolute
// names pass unchanged, and ImDatenordner does the same with the data folder.
TEST(Ordner, RelativeNamenVomAufrufEinstellungsnamenVomDatenordner) {
    const Ordner o{Betriebsart::Installiert, "/p", "/m", "/k", "/home/ich/.local/share/zarn",
                   "/home/ich/briefe"};
    const std::pair<const char*, const char*> vomAufruf[] = {
        {"preis.txt", "/home/ich/briefe/preis.txt"},
        {"unter/liste.csv", "/home/ich/briefe/unter/liste.csv"},
        {"../nebenan/ZARN.INI", "/home/ich/briefe/../nebenan/ZARN.INI"},
        {"/tmp/preis.txt", "/tmp/preis.txt"},
    };
    for (const auto& [name, erwartet] : vomAufruf) {
        EXPECT_EQ(o.VomAufruf(name), fs::path(erwartet)) << name;
    }
    EXPECT_EQ(o.ImDatenordner("ZARN.GEB"), fs::path("/home/ich/.local/share/zarn/ZARN.GEB"));
    EXPECT_EQ(o.ImDatenordner("/srv/log/ZARN.GEB"), fs::path("/srv/log/ZARN.GEB"));
}

// OrdnerAlsArgumente gives exactly kStarterOrdnerzahl values; with kStarterOrdner in front,
// UebergebeneOrdnerNehmen rebuilds every field, a path with a space included, and removes the
// option and its values while leaving the other arguments.
TEST(OrdnerUebergabe, HinUndZurueck) {
    const Ordner o{Betriebsart::Installiert, "/usr/libexec/zarn",    "/usr/share/zarn",
                   "/h/.config/zarn",        "/h/.local/share/zarn", "/h/mit Leerzeichen"};
    std::vector<std::string> argumente = OrdnerAlsArgumente(o);
    ASSERT_EQ(argumente.size(), static_cast<std::size_t>(kStarterOrdnerzahl));
    argumente.insert(argumente.begin(), kStarterOrdner);
    argumente.insert(argumente.end(), {"/N:0301234567", "/MIN"});
    const auto zurueck = UebergebeneOrdnerNehmen(argumente);
    ASSERT_TRUE(zurueck.has_value());
    EXPECT_EQ(zurueck->art, o.art);
    EXPECT_EQ(zurueck->programm, o.programm);
    EXPECT_EQ(zurueck->mitgeliefert, o.mitgeliefert);
    EXPECT_EQ(zurueck->einstellungen, o.einstellungen);
    EXPECT_EQ(zurueck->daten, o.daten);
    EXPECT_EQ(zurueck->aufruf, o.aufruf);
    EXPECT_EQ(argumente, (std::vector<std::string>{"/N:0301234567", "/MIN"}));

    // Without the option, or with values that are no folders of a start,
    // nothing is taken and the arguments stay as they were.
    const std::vector<std::vector<std::string>> falsch = {
        {"/N:0301234567"},
        {kStarterOrdner, "portabel", "/a", "/b"},
        {kStarterOrdner, "irgendwie", "/a", "/b", "/c", "/d", "/e"},
        {kStarterOrdner, "portabel", "/a", "relativ", "/c", "/d", "/e"},
    };
    // Each list is copied because UebergebeneOrdnerNehmen may change its argument: a missing
    // option, too few values, an unknown mode word and a relative folder are all refused with the
    // list left as it was.
    for (auto a : falsch) {
        const auto vorher = a;
        EXPECT_EQ(UebergebeneOrdnerNehmen(a), std::nullopt);
        EXPECT_EQ(a, vorher);
    }
}

// The portable text is one line naming the folder; the installed text must name the mode, every
// folder and /usr/share/zarn as the tariffs in use.
TEST(Ordnertext, NenntBetriebsartUndOrdner) {
    EXPECT_EQ(Ordnertext(Ordner::Portabel("/srv/zarn")),
              "Betriebsart: portabel, alles im Programmordner /srv/zarn\n");
    const Ordner o{Betriebsart::Installiert, "/usr/libexec/zarn",    "/usr/share/zarn",
                   "/h/.config/zarn",        "/h/.local/share/zarn", "/h"};
    const std::string text = Ordnertext(o);
    for (const char* teil : {"Betriebsart: installiert", "/h/.config/zarn", "/h/.local/share/zarn",
                             "Tarife in Gebrauch: /usr/share/zarn", "/usr/libexec/zarn"}) {
        EXPECT_NE(text.find(teil), std::string::npos) << teil;
    }
}

} // namespace
} // namespace zarn
