/*
 * Checks the start-option parsing on fixed cases. StartoptionenLesen splits one command-line text,
 * while StartoptionenAusArgumenten takes separate arguments and keeps slashes inside an option's
 * own argument. KommandoOption takes a single named option out of a text, and
 * KommandozeileAusArgumenten joins arguments back into one line that StartoptionenLesen reads
 * again. Option names match without regard to case. A "/" ends a flag and is consumed with it, and
 * whatever is not recognised is collected in rest.
 */
#include "programm/Kommandozeile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarn {
namespace {

TEST(KommandoOption, FlaggenUndSchraegstriche) {
    struct Fall {
        const char* zeile;
        bool min, start;
        const char* rest;
    };
    // In "/MIN/START", MIN takes "/MIN/" including the following slash, leaving "START" without a
    // slash in rest; "C:/POINT/" is no option and stays in rest whole.
    const Fall faelle[] = {
        {"/MIN /START", true, true, ""},
        {"/START/MIN", true, true, ""},
        {"/MIN/START", true, false, "START"},
        {"/min /Start", true, true, ""},
        {"C:/POINT/ /MIN", true, false, "C:/POINT/"},
        {"", false, false, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto o = StartoptionenLesen(f.zeile);
        EXPECT_EQ(o.MIN, f.min);
        EXPECT_EQ(o.START, f.start);
        EXPECT_EQ(o.rest, f.rest);
    }
}

TEST(KommandoOption, WerteBehaltenIhreSchreibweise) {
    // Names match in lower case too, and a value such as "5:00" keeps its own colon.
    const auto o =
        StartoptionenAusArgumenten({"/DATEI:/tmp/Preis.txt", "/n:0301234567", "/d:5:00", "/ERGEBNIS"});
    EXPECT_EQ(o.DATEI, "/tmp/Preis.txt");
    EXPECT_EQ(o.N, "0301234567");
    EXPECT_EQ(o.D, "5:00");
    EXPECT_TRUE(o.ERGEBNIS);
    EXPECT_EQ(o.rest, "");
}

TEST(KommandoOption, WertMitLeerzeichenInAnfuehrungszeichen) {
    const std::string zeile = KommandozeileAusArgumenten({"/A:Tele2 Privat", "/ERGEBNIS", "/DATEI:p.txt"});
    // Only the argument containing a space is quoted; reading the line back yields the value
    // without the quotes.
    EXPECT_EQ(zeile, "\"/A:Tele2 Privat\" /ERGEBNIS /DATEI:p.txt");
    const auto o = StartoptionenLesen(zeile);
    EXPECT_EQ(o.A, "Tele2 Privat");
    EXPECT_TRUE(o.ERGEBNIS);
    EXPECT_EQ(o.DATEI, "p.txt");
    EXPECT_EQ(o.rest, "");
}

TEST(KommandoOption, EinzelneOptionen) {
    struct Fall {
        const char* text;
        const char* name;
        const char* wert;
        const char* danach;
        bool gefunden;
    };
    // After "/TAB:x.htm" the removed "/T:1.1.2003" leaves the space before it behind; "/TAB" is
    // not taken for "T:". An option that is absent leaves the text unchanged and gives an empty
    // value, while "/U:" is found with an empty value. In "/V:0201/MIN" the value ends at the
    // slash, which is removed with it.
    const Fall faelle[] = {
        {"/T:24.12.2003 /MIN", "T:", "24.12.2003", "/MIN", true},
        {"/TAB:x.htm /T:1.1.2003", "T:", "1.1.2003", "/TAB:x.htm ", true},
        {"/DATEI:C:\\LOG.TXT", "DATEI:", "C:\\LOG.TXT", "", true},
        {"/U:", "U:", "", "", true},
        {"/NURNUMMER", "N:", "", "/NURNUMMER", false},
        {"/V:0201/MIN", "V:", "0201", "MIN", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        std::string text = f.text;
        bool gefunden = false;
        EXPECT_EQ(KommandoOption(text, f.name, &gefunden), f.wert);
        EXPECT_EQ(gefunden, f.gefunden);
        EXPECT_EQ(text, f.danach);
    }
}

// The ranking and the overview list are told apart although one name ends
// in the other.
TEST(StartoptionenAusArgumenten, RanglisteUndListe) {
    struct Fall {
        std::vector<std::string> argumente;
        bool liste;
        bool rangliste;
        const char* zeitraum;
    };
    // "RANGLISTE" ends in "LISTE", yet a ranking alone must not set LISTE; the last case has both
    // options in one argument.
    const Fall faelle[] = {
        {{"/RANGLISTE:01.01.2005-31.12.2005", "/FORMAT:JSON"}, false, true, "01.01.2005-31.12.2005"},
        {{"/rangliste:1.1.2005-2.1.2005"}, false, true, "1.1.2005-2.1.2005"},
        {{"/LISTE", "/N:0301234567"}, true, false, ""},
        {{"/LISTE/RANGLISTE:1.1.2005-2.1.2005"}, true, true, "1.1.2005-2.1.2005"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.argumente[0]);
        const auto o = StartoptionenAusArgumenten(f.argumente);
        EXPECT_EQ(o.LISTE, f.liste);
        EXPECT_EQ(o.hatRANGLISTE, f.rangliste);
        EXPECT_EQ(o.RANGLISTE, f.zeitraum);
        EXPECT_EQ(o.rest, "");
    }
}

// Paths keep their slashes; options in other arguments still follow the
// text rules, including "/" ending a flag.
TEST(StartoptionenAusArgumenten, PfadeAusEigenemArgument) {
    // Values read from their own argument keep every slash. "/MIN/START" still loses START's slash
    // to MIN, as in a text. The lowercase "/Datei:" is taken, and the later "/DATEI:" argument
    // stays in rest with the bare folder.
    const auto o = StartoptionenAusArgumenten({"/I:/home/anna/.zarn/", "/TAB:/tmp/min/t.htm", "/V:0201",
                                               "/Datei:/tmp/Start/p.txt", "/MIN/START", "/N:0201-4711",
                                               "/home/anna/point/", "/DATEI:/zweite.txt"});
    EXPECT_EQ(o.I, "/home/anna/.zarn/");
    EXPECT_TRUE(o.hatTAB);
    EXPECT_EQ(o.TAB, "/tmp/min/t.htm");
    EXPECT_TRUE(o.hatV);
    EXPECT_EQ(o.V, "0201");
    EXPECT_EQ(o.DATEI, "/tmp/Start/p.txt");
    EXPECT_TRUE(o.MIN);
    EXPECT_FALSE(o.START);
    EXPECT_EQ(o.N, "0201-4711");
    EXPECT_EQ(o.rest, "START /home/anna/point/ /DATEI:/zweite.txt");
}

// The Crosspoint folder is what is left; its own slashes and names are never
// taken for options, while an argument that begins with an option keeps the
// text rules.
TEST(StartoptionenAusArgumenten, OrdnerWirdNichtNachOptionenDurchsucht) {
    struct Fall {
        std::vector<std::string> argumente;
        bool min, start, wahl;
        const char* rest;
    };
    // Folders such as "/home/min/" or "/minuten/" set no flag, and a folder containing "Wahl" does
    // not hide the preceding /WAHL.
    const Fall faelle[] = {
        {{"/home/min/"}, false, false, false, "/home/min/"},
        {{"/srv/start/", "/MIN"}, true, false, false, "/srv/start/"},
        {{"/WAHL", "/data/Wahl/Point/"}, false, false, true, "/data/Wahl/Point/"},
        {{"/minuten/"}, false, false, false, "/minuten/"},
        {{"/MIN/START", "/home/start/"}, true, false, false, "START /home/start/"},
        {{"relativ/min"}, false, false, false, "relativ/min"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.rest);
        const auto o = StartoptionenAusArgumenten(f.argumente);
        EXPECT_EQ(o.MIN, f.min);
        EXPECT_EQ(o.START, f.start);
        EXPECT_EQ(o.WAHL, f.wahl);
        EXPECT_EQ(o.rest, f.rest);
    }
}

} // namespace
} // namespace zarn
