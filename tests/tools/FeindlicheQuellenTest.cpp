// zarn-daten against sources and targets made to hurt it: every case ends
// with a message naming the place and the right exit code, writes nothing
// it should not, and stays linear in the size of the source.

#include "Testquellen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

namespace zarn::daten {
namespace {

namespace fs = std::filesystem;

using test::Lauf;
using test::Pfad;
using test::Starten;

std::string Wiederholt(std::string_view stueck, std::size_t mal) {
    std::string text;
    text.reserve(stueck.size() * mal);
    for (std::size_t i = 0; i < mal; ++i) {
        text += stueck;
    }
    return text;
}

std::string VieleSchluessel(std::size_t anzahl) {
    std::string text = "{\"anbieter\": [{\"name\": \"x\", \"tarife\": [{";
    for (std::size_t i = 0; i < anzahl; ++i) {
        text += (i > 0 ? ", \"k" : "\"k") + std::to_string(i) + "\": 1";
    }
    return text + "}]}]}";
}

TEST(FeindlicheQuellen, BauenMeldetDenOrtUndSchreibtNichts) {
    test::Temporaerordner ordner;
    struct Fall {
        const char* name;
        std::string quelle;
        int code;
        const char* ausgabe;
    };
    const Fall faelle[] = {
        // Nested 64 000 levels deep, once as lists, once as objects.
        {"tiefe Listen", Wiederholt("[", 64000) + Wiederholt("]", 64000), 1,
         "Zeile 1, Spalte 33: mehr als 32 Ebenen"},
        {"tiefe Objekte", "{\"b\":\n" + Wiederholt("{\"a\": ", 40000) + "1" + Wiederholt("}", 40001), 1,
         "Zeile 2, Spalte 187: mehr als 32 Ebenen"},
        // Brackets inside texts are no nesting.
        {"Klammern im Text", "{\"stand\": \"" + Wiederholt("[{", 100) + "\", \"x\": 1}", 1,
         "x: unbekannter Schlüssel"},
        {"200 000 Schluessel", VieleSchluessel(200000), 1, "und 199"},
        {"doppelter Schluessel", test::Abgewandelt("[]").insert(1, "\"stand\": \"2003-01-01\",\n"), 1,
         "stand: Schlüssel steht doppelt im Objekt"},
        {"Exponent statt ganzer Zahl",
         test::Abgewandelt(R"([{"op":"replace","path":"/anbieter/1/tarife/0/tabelle","value":1e30}])"), 1,
         "ganze Zahl erwartet, gefunden Gleitkommazahl 1e+30"},
        {"Preis NaN",
         test::Abgewandelt(R"([{"op":"add","path":"/raten/eu/0/verbindung","value":"0x7fc00000"}])"), 1,
         "raten.eu[0].verbindung: Verbindungspreis nan ist kein Betrag"},
        {"Preis unendlich",
         test::Abgewandelt(R"([{"op":"add","path":"/raten/eu/0/minute","value":"0x7f800000"}])"), 1,
         "Minutenpreis inf ist kein Betrag"},
        {"Preis riesig", test::Abgewandelt(R"([{"op":"replace","path":"/raten/eu/0/minute","value":1e30}])"),
         1, "Minutenpreis 1e+30 ist kein Betrag"},
        {"Mindestumsatz negativ",
         test::Abgewandelt(R"([{"op":"add","path":"/anbieter/0/tarife/0/mindestumsatz","value":-5}])"), 1,
         "Mindestumsatz -5 ist kein Betrag"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto quelle = ordner / "quelle.json";
        ASSERT_TRUE(DateiErsetzen(quelle, f.quelle).has_value());
        const Lauf lauf = Starten("build " + Pfad(quelle) + " " + Pfad(ordner / "ziel"));
        EXPECT_EQ(lauf.code, f.code) << lauf.ausgabe.substr(0, 2000);
        EXPECT_NE(lauf.ausgabe.find(f.ausgabe), std::string::npos) << lauf.ausgabe.substr(0, 2000);
        EXPECT_NE(lauf.ausgabe.find("nichts geschrieben"), std::string::npos) << lauf.ausgabe.substr(0, 2000);
        // A hundred places show what is wrong; the rest is counted.
        EXPECT_LT(lauf.ausgabe.size(), 40000u);
        EXPECT_FALSE(fs::exists(ordner / "ziel"));
    }
}

TEST(FeindlicheQuellen, MehrAls8190VorwahlenBautNicht) {
    // The program would reject such a vorwahl.dat as a whole.
    auto j = nlohmann::ordered_json::parse(test::kGrundquelle);
    auto& vorwahlen = j["vorwahlen"];
    vorwahlen.clear();
    for (int i = 0; i < 9111; ++i) {
        vorwahlen.push_back({{"vorwahl", "0" + std::to_string(10000 + i)}, {"nah", {"02"}}});
    }
    test::Temporaerordner ordner;
    ASSERT_TRUE(DateiErsetzen(ordner / "quelle.json", j.dump()).has_value());
    const Lauf lauf = Starten("build " + Pfad(ordner / "quelle.json") + " " + Pfad(ordner / "ziel"));
    EXPECT_EQ(lauf.code, 1) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("Anzahl der Vorwahlen 9111 liegt nicht zwischen 1 und 8190"),
              std::string::npos)
        << lauf.ausgabe;
    EXPECT_FALSE(fs::exists(ordner / "ziel" / "vorwahl.dat"));
}

// The basic source as quelle.json, built into the folder "programm".
void GrundquelleBauen(const test::Temporaerordner& ordner) {
    ASSERT_TRUE(DateiErsetzen(ordner / "quelle.json", test::kGrundquelle).has_value());
    ASSERT_EQ(Starten("build " + Pfad(ordner / "quelle.json") + " " + Pfad(ordner / "programm")).code, 0);
}

TEST(FeindlicheQuellen, ZieleDieKeineDateienSindBleiben) {
    test::Temporaerordner ordner;
    ASSERT_NO_FATAL_FAILURE(GrundquelleBauen(ordner));
    const auto quelle = ordner / "quelle.json";
    const auto ziel = ordner / "programm";
    const auto vorher = test::Ordnerinhalt(ziel);

    // tarife.dat is a folder: the other four stay as they were, with no
    // temporary file left beside them.
    fs::remove(ziel / "tarife.dat");
    fs::create_directory(ziel / "tarife.dat");
    ASSERT_TRUE(
        DateiErsetzen(quelle, test::Abgewandelt(R"([{"op":"replace","path":"/stand","value":"2004-01-01"}])"))
            .has_value());
    Lauf lauf = Starten("build " + Pfad(quelle) + " " + Pfad(ziel));
    EXPECT_EQ(lauf.code, 2) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("tarife.dat: ist keine gewöhnliche Datei und wird nicht ersetzt"),
              std::string::npos)
        << lauf.ausgabe;
    EXPECT_TRUE(fs::is_directory(ziel / "tarife.dat"));
    auto nachher = test::Ordnerinhalt(ziel);
    nachher.erase("tarife.dat");
    auto erwartet = vorher;
    erwartet.erase("tarife.dat");
    EXPECT_EQ(nachher, erwartet);

    // A FIFO in place of a data file or of the dumped source: refused, and
    // neither waits for a writer nor is replaced by a plain file.
    fs::remove(ziel / "tarife.dat");
    ASSERT_EQ(::mkfifo((ziel / "tarife.dat").c_str(), 0600), 0);
    lauf = Starten("build " + Pfad(quelle) + " " + Pfad(ziel));
    EXPECT_EQ(lauf.code, 2) << lauf.ausgabe;
    EXPECT_TRUE(fs::is_fifo(ziel / "tarife.dat"));
    lauf = Starten("dump " + Pfad(ziel));
    EXPECT_EQ(lauf.code, 2) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("tarife.dat: ist keine gewöhnliche Datei"), std::string::npos)
        << lauf.ausgabe;

    fs::remove(ziel / "tarife.dat");
    ASSERT_EQ(Starten("build " + Pfad(quelle) + " " + Pfad(ziel)).code, 0);
    const auto rohr = ordner / "rohr.json";
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0600), 0);
    lauf = Starten("dump " + Pfad(ziel) + " " + Pfad(rohr));
    EXPECT_EQ(lauf.code, 2) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("rohr.json: ist keine gewöhnliche Datei und wird nicht ersetzt"),
              std::string::npos)
        << lauf.ausgabe;
    EXPECT_TRUE(fs::is_fifo(rohr));
    // The same FIFO as a source is no source; reading it does not wait.
    lauf = Starten("check " + Pfad(rohr));
    EXPECT_EQ(lauf.code, 2) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("rohr.json: ist keine gewöhnliche Datei"), std::string::npos) << lauf.ausgabe;
}

// The writer rule for the files zarn-daten writes whole, the dumped source
// and the packed archive: through a link to a regular file, which stays a
// link; anything else that is no regular file is refused and stays.
TEST(FeindlicheQuellen, DumpUndPaketFolgenDerEinenRegel) {
    test::Temporaerordner ordner;
    ASSERT_NO_FATAL_FAILURE(GrundquelleBauen(ordner));
    const auto quelle = ordner / "quelle.json";
    const auto daten = ordner / "programm";
    const auto netz = ordner / "netz";
    fs::create_directory(netz);
    struct Schreiber {
        const char* name;
        fs::path ziel;
        std::string argumente;
    };
    const Schreiber schreiber[] = {
        {"dump", ordner / "aus.json", "dump " + Pfad(daten) + " " + Pfad(ordner / "aus.json")},
        {"paket", netz / "tarife_20030605.zip", "paket " + Pfad(quelle) + " " + Pfad(netz) + " 20030605"},
    };
    struct Ziel {
        const char* name;
        std::function<void(const fs::path&)> anlegen;
        bool geschrieben;
    };
    const auto echt = ordner / "echt";
    const Ziel ziele[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"Verweis ins Leere", [&](const fs::path& p) { fs::create_symlink(ordner / "nirgends", p); }, false},
        {"Verweis auf Gerät", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, false},
        {"Verweis auf Datei",
         [&](const fs::path& p) {
             ASSERT_TRUE(DateiErsetzen(echt, "alt").has_value());
             fs::create_symlink(echt, p);
         },
         true},
    };
    for (const Schreiber& s : schreiber) {
        for (const Ziel& z : ziele) {
            SCOPED_TRACE(std::string(s.name) + " in " + z.name);
            z.anlegen(s.ziel);
            const auto typ = fs::symlink_status(s.ziel).type();
            const Lauf lauf = Starten(s.argumente);
            EXPECT_EQ(fs::symlink_status(s.ziel).type(), typ) << "Ziel ersetzt";
            if (z.geschrieben) {
                EXPECT_EQ(lauf.code, 0) << lauf.ausgabe;
                EXPECT_GT(fs::file_size(echt), 3u);
            } else {
                EXPECT_EQ(lauf.code, 2) << lauf.ausgabe;
                EXPECT_NE(lauf.ausgabe.find("ist keine gewöhnliche Datei und wird nicht ersetzt"),
                          std::string::npos)
                    << lauf.ausgabe;
            }
            EXPECT_FALSE(fs::exists(ordner / "nirgends"));
            fs::remove(ordner / "nirgends");
            fs::remove(s.ziel);
            fs::remove(echt);
        }
    }
}

} // namespace
} // namespace zarn::daten

namespace zarn::daten {
namespace {

TEST(FeindlicheQuellen, LeereQuelleIstKeinJson) {
    const auto quelle = QuelleLesen("");
    ASSERT_FALSE(quelle.has_value());
    ASSERT_EQ(quelle.error().size(), 1u);
    EXPECT_TRUE(quelle.error()[0].syntax);
    EXPECT_NE(quelle.error()[0].text.find("kein gültiges JSON"), std::string::npos);
}

} // namespace
} // namespace zarn::daten
