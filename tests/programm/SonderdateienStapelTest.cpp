// The batch price end to end with odd things in place of the files it
// reads: FIFOs, links to devices, files far too large, rates that are no
// amounts. The run must neither block nor read without end (a run that
// does is stopped by an alarm and fails), and it never prints a price
// computed from a rate that is not one.

#include "Programmlauf.h"
#include "Stapelquelle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

namespace zarn {
namespace {

namespace fs = std::filesystem;

// Sparruf is the cheaper of the two for calls from Essen to Berlin (Fern).
class Sonderdateien : public testing::Test {
protected:
    Sonderdateien() : ordner_("sonderdateien") {
        EXPECT_TRUE(test::QuellprogrammEinrichten(ordner_, test::ZweiAnbieterQuelle()));
    }

    test::Lauf Starten(std::vector<std::string> argumente) {
        return test::ProgrammLaufen(ordner_, std::move(argumente), {.zeitgrenze = 20});
    }

    test::Lauf Preis() {
        fs::remove(ordner_.pfad() / "preis.txt");
        return Starten(
            {"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00:00", "/ERGEBNIS", "/DATEI:preis.txt"});
    }

    fs::path Pfad(const std::string& name) const { return ordner_.pfad() / name; }

    test::Programmordner ordner_;
};

TEST_F(Sonderdateien, FifosUndGeraeteStattDateienBlockierenNicht) {
    struct Fall {
        const char* name;
        const char* datei;
        std::function<void(const fs::path&)> anlegen;
        std::string zeile;   // written to preis.txt
        const char* meldung; // on standard error, "" for none
    };
    const auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    const auto verweis = [](const char* ziel) {
        return [ziel](const fs::path& p) { fs::create_symlink(ziel, p); };
    };
    const auto riesig = [](const fs::path& p) {
        std::ofstream(p, std::ios::binary).put('x');
        fs::resize_file(p, 100u * 1024u * 1024u);
    };
    const std::string preis = "0.60 \x80 \r\n";
    const Fall faelle[] = {
        {"ZARN.INI als FIFO", "ZARN.INI", fifo, preis, ""},
        {"ZARN.INI auf /dev/zero", "ZARN.INI", verweis("/dev/zero"), preis, ""},
        {"ZARN.DAT als FIFO", "ZARN.DAT", fifo, preis, ""},
        {"ZARN.DAT auf /dev/urandom", "ZARN.DAT", verweis("/dev/urandom"), preis, ""},
        {"Datum.Dat als FIFO", "Datum.Dat", fifo, preis, ""},
        {"Datum.Dat auf /dev/zero", "Datum.Dat", verweis("/dev/zero"), preis, ""},
        {"vorwahl.dat als FIFO", "vorwahl.dat", fifo, "", "vorwahl.dat fehlt/fehlerhaft"},
        {"ausland.dat als FIFO", "ausland.dat", fifo, preis, ""},
        {"anbieter.dat als FIFO", "anbieter.dat", fifo, "",
         "Fehler in Datei anbieter.dat\nDie Datei ist keine gewöhnliche Datei."},
        {"anbieter.dat 100 MB", "anbieter.dat", riesig, "",
         "Fehler in Datei anbieter.dat\nDie Datei ist zu groß"},
        {"tarife.dat als FIFO", "tarife.dat", fifo, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path pfad = Pfad(f.datei);
        const fs::path gerettet = Pfad(std::string(f.datei) + ".gerettet");
        if (fs::exists(pfad)) {
            fs::rename(pfad, gerettet);
        }
        f.anlegen(pfad);
        const test::Lauf lauf = Preis();
        EXPECT_NE(lauf.rueckgabe, -1) << "blockiert oder abgestürzt\n" << lauf.fehlerausgabe;
        if (!f.zeile.empty()) {
            EXPECT_EQ(ordner_.Lesen("preis.txt"), f.zeile) << lauf.fehlerausgabe;
        } else {
            // No price from a zone or tariff nobody chose.
            EXPECT_EQ(ordner_.Lesen("preis.txt").find("0.60"), std::string::npos);
        }
        EXPECT_NE(lauf.fehlerausgabe.find(f.meldung), std::string::npos) << lauf.fehlerausgabe;
        fs::remove(pfad);
        if (fs::exists(gerettet)) {
            fs::rename(gerettet, pfad);
        }
    }
}

// A data file that is there but not whole would read as zeros where it is
// cut: wrong zones, or every foreign number invalid. It is named as faulty
// and the run fails instead.
TEST_F(Sonderdateien, BeschaedigteZonendateienSindFehler) {
    const std::string vorwahl = ordner_.Lesen("vorwahl.dat");
    const std::string ausland = ordner_.Lesen("ausland.dat");
    struct Fall {
        const char* name;
        const char* datei;
        std::string inhalt;
        const char* nummer;
    };
    const Fall faelle[] = {
        {"vorwahl.dat ohne den letzten Zonensatz", "vorwahl.dat", vorwahl.substr(0, vorwahl.size() - 2),
         "0301234567"},
        {"vorwahl.dat bis zum Index", "vorwahl.dat", vorwahl.substr(0, 3 + 4 * 2), "0301234567"},
        {"vorwahl.dat mit Müll nach der Anzahl", "vorwahl.dat",
         vorwahl.substr(0, 3) + std::string(vorwahl.size() - 3, '\xee'), "0301234567"},
        {"ausland.dat leer", "ausland.dat", "", "00431234567"},
        {"ausland.dat halb", "ausland.dat", ausland.substr(0, ausland.size() / 2), "00431234567"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string gut = ordner_.Lesen(f.datei);
        ordner_.Schreiben(f.datei, f.inhalt);
        fs::remove(Pfad("preis.txt"));
        const test::Lauf lauf = Starten({std::string("/N:") + f.nummer, "/D:5:00", "/T:04.06.2003",
                                         "/U:10:00:00", "/ERGEBNIS", "/DATEI:preis.txt"});
        EXPECT_EQ(lauf.rueckgabe, 1) << lauf.fehlerausgabe;
        EXPECT_NE(lauf.fehlerausgabe.find(std::string(f.datei) + " fehlt/fehlerhaft"), std::string::npos)
            << lauf.fehlerausgabe;
        EXPECT_FALSE(fs::exists(Pfad("preis.txt")));
        ordner_.Schreiben(f.datei, gut);
    }
    // The whole files price both numbers.
    for (const char* nummer : {"0301234567", "00431234567"}) {
        const test::Lauf lauf = Starten({std::string("/N:") + nummer, "/D:5:00", "/T:04.06.2003",
                                         "/U:10:00:00", "/ERGEBNIS", "/DATEI:preis.txt"});
        EXPECT_NE(lauf.rueckgabe, 1) << nummer << lauf.fehlerausgabe;
    }
}

TEST_F(Sonderdateien, RatenDieKeineBetraegeSindGebenKeinenPreis) {
    // Sparruf's working-day rate 0.12 is replaced in the bytes, as a
    // damaged or hand-made file would have it; Teuerfon then is the only
    // price: 5 minutes at 0.20.
    const std::string original = ordner_.Lesen("tarife.dat");
    const float alt = 0.12f;
    const std::size_t stelle = original.find(std::string(reinterpret_cast<const char*>(&alt), 4));
    ASSERT_NE(stelle, std::string::npos);
    ASSERT_EQ(original.find(std::string(reinterpret_cast<const char*>(&alt), 4), stelle + 1),
              std::string::npos);
    for (const float rate : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 1e30f, 3.4e38f, -0.12f}) {
        SCOPED_TRACE(rate);
        std::string tarife = original;
        std::memcpy(tarife.data() + stelle, &rate, 4);
        ordner_.Schreiben("tarife.dat", tarife);
        const test::Lauf lauf = Preis();
        EXPECT_NE(lauf.rueckgabe, -1) << lauf.fehlerausgabe;
        EXPECT_EQ(ordner_.Lesen("preis.txt"), "1.00 \x80 \r\n") << lauf.fehlerausgabe;
    }
}

// Every batch writer, one rule for its target: through a link to a
// regular file, never into a FIFO (and never waiting on one), a device, a
// folder or a link that leads nowhere; those fail with a message.
TEST_F(Sonderdateien, JederSchreiberFolgtDerEinenRegel) {
    struct Schreiber {
        const char* name;
        const char* datei;
        std::vector<std::string> argumente;
    };
    const Schreiber schreiber[] = {
        {"/ERGEBNIS",
         "preis.txt",
         {"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00:00", "/ERGEBNIS", "/DATEI:preis.txt"}},
        {"/LISTE",
         "liste.csv",
         {"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00:00", "/LISTE", "/DATEI:liste.csv"}},
        {"/RANGLISTE", "rang.csv", {"/RANGLISTE:01.01.2003-31.12.2003", "/DATEI:rang.csv"}},
        {"/TAB:", "tab.htm", {"/TAB:tab", "/T:04.06.2003"}},
    };
    struct Ziel {
        const char* name;
        std::function<void(const fs::path&)> anlegen;
        bool geschrieben;
    };
    const Ziel ziele[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"Verweis ins Leere", [this](const fs::path& p) { fs::create_symlink(Pfad("nirgends"), p); }, false},
        {"Ordner", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"Verweis auf Gerät", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, false},
        {"Verweis auf Datei",
         [this](const fs::path& p) {
             std::ofstream(Pfad("echt")) << "alt\r\n";
             fs::create_symlink(Pfad("echt"), p);
         },
         true},
    };
    for (const Schreiber& s : schreiber) {
        for (const Ziel& z : ziele) {
            SCOPED_TRACE(std::string(s.name) + " in " + z.name);
            const fs::path pfad = Pfad(s.datei);
            z.anlegen(pfad);
            const auto typ = fs::symlink_status(pfad).type();
            const auto anfang = std::chrono::steady_clock::now();
            const test::Lauf lauf = Starten(s.argumente);
            EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(5)) << "blockiert";
            EXPECT_EQ(fs::symlink_status(pfad).type(), typ) << "Ziel ersetzt";
            if (z.geschrieben) {
                EXPECT_EQ(lauf.rueckgabe, 0) << lauf.fehlerausgabe;
                const std::string echt = ordner_.Lesen("echt");
                EXPECT_NE(echt, "alt\r\n");
                EXPECT_EQ(echt.starts_with("alt\r\n"), std::string(s.name) == "/ERGEBNIS") << echt;
            } else {
                EXPECT_NE(lauf.rueckgabe, 0);
                EXPECT_NE(lauf.rueckgabe, -1) << lauf.fehlerausgabe;
                EXPECT_NE(lauf.fehlerausgabe.find("Fehler beim Schreiben nach"), std::string::npos)
                    << lauf.fehlerausgabe;
            }
            EXPECT_FALSE(fs::exists(Pfad("nirgends")));
            fs::remove(Pfad("nirgends"));
            fs::remove_all(pfad);
            fs::remove(Pfad("echt"));
        }
    }
}

TEST_F(Sonderdateien, ErgebnisInFifoOhneLeserWartetNicht) {
    ASSERT_EQ(::mkfifo(Pfad("rohr").c_str(), 0600), 0);
    const test::Lauf lauf =
        Starten({"/N:0301234567", "/D:5:00", "/T:04.06.2003", "/U:10:00:00", "/ERGEBNIS", "/DATEI:rohr"});
    EXPECT_NE(lauf.rueckgabe, -1);
    EXPECT_NE(lauf.rueckgabe, 0);
    EXPECT_NE(lauf.fehlerausgabe.find("Fehler beim Schreiben nach rohr"), std::string::npos)
        << lauf.fehlerausgabe;
    EXPECT_TRUE(fs::is_fifo(Pfad("rohr")));
}

} // namespace
} // namespace zarn
