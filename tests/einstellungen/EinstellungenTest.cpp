/*
 * Tests Einstellungen, the numbered key-value store behind ZARN.INI, and EinstellungenSpeichern,
 * which copies window and field state into it before saving. Text is read as Windows-1252 through
 * LadenAusText or Laden into numbered values and a profile list. Normalisieren then replaces
 * missing or out-of-range values with defaults, and Zeilen and Speichern write sorted lines back.
 * Helpers create a temporary folder per test, read and write files in binary, and cap the file
 * size to force a failed write. The checks cover key names, line parsing, defaults, switch texts,
 * number parsing, and that saving replaces the file whole or not at all.
 */
#include "einstellungen/Einstellungen.h"

#include "PlattformAttrappe.h"
#include "bedienung/Anwendung.h"
#include "programm/EinstellungenSpeichern.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace zarn {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// Unique directory under the system temp path, removed with all its content on destruction; the
// error_code overload keeps the destructor from throwing.
struct Tempordner {
    fs::path pfad;
    Tempordner() {
        std::string muster = (fs::temp_directory_path() / "zarn-einstellungen-XXXXXX").string();
        // mkdtemp replaces XXXXXX in place, so muster must be a writable buffer.
        pfad = ::mkdtemp(muster.data());
    }
    ~Tempordner() {
        std::error_code fehler;
        fs::remove_all(pfad, fehler);
    }
    // Lists file names in the folder, so tests can show that saving leaves nothing beside
    // ZARN.INI.
    std::vector<std::string> Dateien() const {
        std::vector<std::string> namen;
        for (const auto& eintrag : fs::directory_iterator(pfad)) {
            namen.push_back(eintrag.path().filename().string());
        }
        return namen;
    }
};

// Binary mode keeps CR bytes, so CRLF line ends compare exactly.
std::string DateiInhalt(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

void DateiSchreiben(const fs::path& pfad, const std::string& inhalt) {
    // The temporary stream is flushed and closed at the end of the statement, before any read that
    // follows.
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// Parses text given in Windows-1252 without touching the file system.
Einstellungen Gelesen(const std::string& cp1252) {
    Einstellungen e;
    e.LadenAusText(cp1252);
    return e;
}

// Profiles present after any load: the three built-in ones with empty data, in this order.
const std::vector<Profil> kNurEingebaute = {
    {"ohne Anmeldung", ""}, {"ohne Mindestumsatz", ""}, {"alle Anbieter", ""}};

// The keys of ZARN.INI by number as the program's description lists them
// (0 to 66), then the program's own (telephony and addresses).
constexpr const char* kSchluesselliste[] = {
    "Partner",
    "ZarnState",
    "OhneAnmeldungImmer",
    "Anbieter",
    "GespBeginn",
    "AuswertungVon",
    "AuswertungBis",
    "Vordergrund",
    "Netto",
    "TabTagTyp",
    "TabAnhaengen",
    "TabStart",
    "TabStop",
    "Uebersicht",
    "AuswTop",
    "AuswLeft",
    "AuswWidth",
    "AuswHeight",
    "EweTelCbc",
    "Sortierung",
    "TabellenTyp",
    "AuswertungSortTyp",
    "AuswertungAnzeige",
    "AuswertungDaten",
    "GrafikVon",
    "SekundenGenau",
    "EUR",
    "GrafikSchritt",
    "EuroSymbol",
    "GrafikBis",
    "GrafikTop",
    "AktivesProfil",
    "GrafikLeft",
    "GrafikWidth",
    "GrafikHeight",
    "GrafikState",
    "Pfennig",
    "ZarnTop",
    "ZarnLeft",
    "AnbTop",
    "AnbLeft",
    "Null",
    "WaehleVor",
    "WaehleNach",
    "CityWeekend",
    "Browser",
    "Tabelle",
    "AnbieterLinks",
    "ZeigPreis",
    "StartBrowser",
    "MinAnbieter",
    "AnbieterLegende",
    "AnbieterVergleich",
    "AnbieterZeigen",
    "GebNr",
    "AuslandWahl",
    "ServiceWahl",
    "Von",
    "DatenPfad",
    "AuswertungNetto",
    "AuswertungVergleich",
    "Nach",
    "TabellenPfad",
    "ZarnWidth",
    "ZarnHeight",
    "TabZonen",
    "Keine0190",
    "Telefonie",
    "Modem",
    "AdresseZarn",
    "AdresseTarife",
    "Webseite",
    "UpdateAdresse",
    "Anruflisten",
};

TEST(EinstellungenSchluessel, SiebenundsechzigSchluesselWieInDerDatei) {
    const auto& erwartet = kSchluesselliste;
    // The list length is tied to kAnzahl at compile time, so a key added to the code without being
    // listed here stops the build.
    static_assert(std::size(erwartet) == Einstellungen::kAnzahl);
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Einstellungen::Schluessel(n), erwartet[n]);
    }
    // Numbers below 0 or from kAnzahl on give an empty key.
    EXPECT_EQ(Einstellungen::Schluessel(-1), "");
    EXPECT_EQ(Einstellungen::Schluessel(Einstellungen::kAnzahl), "");
}

TEST(EinstellungenLaden, EinzelneZeilen) {
    struct Fall {
        const char* name;
        std::string datei;
        Einstellung nummer;
        std::string wert;
        // Names a key sharing a prefix with the one read, to prove the match covers the whole key.
        std::optional<Einstellung> bleibtLeer; // an entry with a similar key that must not be hit
    };
    // Keys match without regard to case, and only when the line starts with the key followed
    // directly by =. After the =, leading blanks are dropped, but tabs and trailing blanks are
    // kept. A later line overrides an earlier one, and CR, LF and CRLF each end a line.
    const Fall faelle[] = {
        {"Gross- und Kleinschreibung und fuehrende Blanks", "netto=   1\r\n", Einstellung::Netto, "1"},
        {"Blanks am Ende bleiben", "Netto= 1  \r\n", Einstellung::Netto, "1  "},
        {"ohne Blank nach dem Gleichheitszeichen", "NETTO=1", Einstellung::Netto, "1"},
        {"Tabulator ist kein Blank", "Netto=\t1\r\n", Einstellung::Netto, "\t1"},
        {"leerer Wert", "Netto=\r\n", Einstellung::Netto, ""},
        {"laengerer Schluessel mit gleichem Anfang", "AnbieterLinks= 1\r\n", Einstellung::AnbieterLinks, "1",
         Einstellung::Anbieter},
        {"kuerzerer Schluessel mit gleichem Anfang", "Anbieter= 01013 Tele2\r\n", Einstellung::Anbieter,
         "01013 Tele2", Einstellung::AnbieterLinks},
        {"Tabelle ist nicht TabellenPfad", "Tabelle= 0:15\r\n", Einstellung::Tabelle, "0:15",
         Einstellung::TabellenPfad},
        {"Windows-1252 wird UTF-8", "Partner= M\xFCller \x80\r\n", Einstellung::Partner, "Müller €"},
        {"der letzte Wert gilt", "Von= 0201\r\nGebNr= 4\r\nvon= 0208\r\n", Einstellung::Von, "0208"},
        {"Zeilenende LF", "Netto= 0\nGebNr= 4\n", Einstellung::GebNr, "4"},
        {"Zeilenende CR", "Netto= 0\rGebNr= 4", Einstellung::GebNr, "4"},
        {"Schluessel mit Zusatz", "Nettox= 1\r\n", Einstellung::Netto, ""},
        {"Blank vor dem Schluessel", " Netto= 1\r\n", Einstellung::Netto, ""},
        {"ohne Gleichheitszeichen", "Netto 1\r\n", Einstellung::Netto, ""},
        {"letzter Schluessel der Tabelle", "KEINE0190= 1\r\n", Einstellung::Keine0190, "1"},
        {"erster Schluessel der Tabelle", "partner=Oma", Einstellung::Partner, "Oma"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Einstellungen e = Gelesen(f.datei);
        EXPECT_EQ(e[f.nummer], f.wert);
        if (f.bleibtLeer) {
            EXPECT_EQ(e[*f.bleibtLeer], "");
        }
        // No case adds a profile, so only the built-ins remain.
        EXPECT_EQ(e.profile(), kNurEingebaute);
    }
}

TEST(EinstellungenLaden, Profilzeilen) {
    // Profile lines must start with Profil in exactly this case, so the lowercase line is skipped.
    // The name runs from the ninth character to the first |, so ProfilXYKurz yields Kurz. The data
    // keeps that | and everything after it, including further | inside brackets.
    const Einstellungen e = Gelesen("Profil= Meins|A [Standard]|B []\r\n"
                                    "profil= klein|A []\r\n"
                                    "Profil= Leer|\r\n"
                                    "ProfilXYKurz|C [x]\r\n"
                                    "Profil= M\xE4use|A []|B [Spar|tarif]\r\n");
    auto erwartet = kNurEingebaute;
    erwartet.push_back({"Meins", "|A [Standard]|B []"});
    erwartet.push_back({"Leer", "|"});
    erwartet.push_back({"Kurz", "|C [x]"});
    erwartet.push_back({"Mäuse", "|A []|B [Spar|tarif]"});
    EXPECT_EQ(e.profile(), erwartet);
}

TEST(EinstellungenLaden, ProfilzeileOhneStrichBeendetDasLesen) {
    const char* kaputt[] = {"Profil= kaputt", "Profil=", "Profil"};
    for (const char* zeile : kaputt) {
        SCOPED_TRACE(zeile);
        // A Profil line with no | stops reading: values before it survive, while the Netto line
        // and the later profile after it are never read.
        Einstellungen e = Gelesen(std::string("GebNr= 5\r\nProfil= Meins|A []\r\n") + zeile +
                                  "\r\nNetto= 1\r\nPfennig= 0\r\nProfil= Spaet|B []\r\n");
        auto erwartet = kNurEingebaute;
        erwartet.push_back({"Meins", "|A []"});
        EXPECT_EQ(e.profile(), erwartet);
        EXPECT_EQ(e[Einstellung::GebNr], "5");
        EXPECT_EQ(e[Einstellung::Netto], "");
        // Normalisieren keeps GebNr 5 and fills the unread Pfennig with its default 1.
        e.Normalisieren();
        EXPECT_EQ(e[Einstellung::GebNr], "5");
        EXPECT_EQ(e[Einstellung::Pfennig], "1");
    }
}

TEST(EinstellungenLaden, OhneLesbareDateiBleibtAllesLeer) {
    Tempordner ordner;
    DateiSchreiben(ordner.pfad / "ZARN.INI", "Netto= 1\r\nProfil= Meins|A []\r\n");
    const fs::path unlesbar[] = {ordner.pfad / "fehlt.ini", ordner.pfad};
    // Each round first loads a real file, then a missing file or a directory; the second Laden
    // must clear every value and profile rather than keep the old ones.
    for (const auto& pfad : unlesbar) {
        SCOPED_TRACE(pfad.string());
        Einstellungen e;
        e.Laden(ordner.pfad / "ZARN.INI");
        ASSERT_EQ(e[Einstellung::Netto], "1");
        e.Laden(pfad);
        for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
            EXPECT_EQ(e[static_cast<Einstellung>(n)], "") << Einstellungen::Schluessel(n);
        }
        EXPECT_EQ(e.profile(), kNurEingebaute);
    }
}

TEST(EinstellungenNormalisieren, VorgabenUndErlaubteWerte) {
    struct Fall {
        Einstellung nummer;
        const char* gelesen;
        const char* erwartet;
    };
    // A value outside a key's allowed set or range, or not a plain number, becomes that key's
    // default. Numbers may carry leading zeros and a trailing blank, so 07 gives 7, and an
    // overlong number counts as out of range. Telefonie accepts only its exact lowercase texts,
    // AuswertungAnzeige only five characters, and AnbieterLinks always becomes 0.
    const Fall faelle[] = {
        {Einstellung::OhneAnmeldungImmer, "1", "1"},
        {Einstellung::OhneAnmeldungImmer, "", "0"},
        {Einstellung::OhneAnmeldungImmer, "-1", "0"},
        {Einstellung::GespBeginn, "0", "0"},
        {Einstellung::GespBeginn, "", "1"},
        {Einstellung::GespBeginn, "7", "1"},
        {Einstellung::Vordergrund, "-1", "-1"},
        {Einstellung::Vordergrund, "1", "0"},
        {Einstellung::Vordergrund, "", "0"},
        {Einstellung::TabAnhaengen, "1", "1"},
        {Einstellung::TabAnhaengen, "x", "0"},
        {Einstellung::TabStart, "", "5"},
        {Einstellung::TabStart, "0", "0"},
        {Einstellung::TabStart, "24", "24"},
        {Einstellung::TabStart, "25", "5"},
        {Einstellung::TabStart, "-1", "5"},
        {Einstellung::TabStart, "7x", "5"},
        {Einstellung::TabStart, "07 ", "7"},
        {Einstellung::TabStart, "99999999999999999999", "5"},
        {Einstellung::TabStop, "", "4"},
        {Einstellung::TabStop, "23", "23"},
        {Einstellung::TabStop, "25", "4"},
        {Einstellung::Sortierung, "0", "0"},
        {Einstellung::Sortierung, "", "1"},
        {Einstellung::Sortierung, "2", "1"},
        {Einstellung::TabellenTyp, "2", "2"},
        {Einstellung::TabellenTyp, "4", "4"},
        {Einstellung::TabellenTyp, "5", "1"},
        {Einstellung::TabellenTyp, "", "1"},
        {Einstellung::AuswertungAnzeige, "1111", "11101"},
        {Einstellung::AuswertungAnzeige, "", "11101"},
        {Einstellung::AuswertungAnzeige, "00000", "00000"},
        {Einstellung::AuswertungAnzeige, "ääää", "11101"},
        {Einstellung::SekundenGenau, "1", "1"},
        {Einstellung::SekundenGenau, "0", "0"},
        {Einstellung::SekundenGenau, "ja", "0"},
        {Einstellung::EUR, "0", "0"},
        {Einstellung::EUR, "", "1"},
        {Einstellung::Pfennig, "0", "0"},
        {Einstellung::Pfennig, "1", "1"},
        {Einstellung::Pfennig, "2", "1"},
        {Einstellung::Null, "1", "1"},
        {Einstellung::Null, "-1", "0"},
        {Einstellung::Tabelle, "", "0:15,5:01,60:01"},
        {Einstellung::Tabelle, "1:00", "1:00"},
        {Einstellung::AnbieterLinks, "1", "0"},
        {Einstellung::AnbieterLinks, "", "0"},
        {Einstellung::ZeigPreis, "0", "0"},
        {Einstellung::ZeigPreis, "1", "1"},
        {Einstellung::ZeigPreis, "", "2"},
        {Einstellung::StartBrowser, "0", "0"},
        {Einstellung::StartBrowser, "", "1"},
        {Einstellung::MinAnbieter, "1", "1"},
        {Einstellung::MinAnbieter, "99", "99"},
        {Einstellung::MinAnbieter, "0", "2"},
        {Einstellung::MinAnbieter, "100", "2"},
        {Einstellung::MinAnbieter, "", "2"},
        {Einstellung::AnbieterLegende, "0", "0"},
        {Einstellung::AnbieterLegende, "x", "1"},
        {Einstellung::AnbieterZeigen, "0", "0"},
        {Einstellung::AnbieterZeigen, "1", "1"},
        {Einstellung::AnbieterZeigen, "3", "2"},
        {Einstellung::GebNr, "", "3"},
        {Einstellung::GebNr, "0", "0"},
        {Einstellung::GebNr, "12", "12"},
        {Einstellung::GebNr, "13", "3"},
        {Einstellung::GebNr, "-1", "3"},
        {Einstellung::GebNr, "9", "9"},
        {Einstellung::Keine0190, "1", "1"},
        {Einstellung::Keine0190, "0", "0"},
        {Einstellung::Keine0190, "x", "0"},
        {Einstellung::Telefonie, "", "tel"},
        {Einstellung::Telefonie, "modem", "modem"},
        {Einstellung::Telefonie, "keine", "keine"},
        {Einstellung::Telefonie, "Modem", "tel"},
        {Einstellung::Modem, "", "/dev/ttyACM0"},
        {Einstellung::Modem, "/dev/ttyS0", "/dev/ttyS0"},
        {Einstellung::AdresseZarn, "", "zarn@tarifdienst.example"},
        {Einstellung::AdresseTarife, "a@b.example", "a@b.example"},
        {Einstellung::Webseite, "", "www.tarifdienst.example"},
        {Einstellung::UpdateAdresse, "", ""}, // no tariff service out of the box
        {Einstellung::UpdateAdresse, "keine", "keine"},
        {Einstellung::UpdateAdresse, "http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        // Values the table only interprets, or that are checked elsewhere,
        // stay as read.
        {Einstellung::Von, "9999", "9999"},
        {Einstellung::ZarnState, "7", "7"},
        {Einstellung::Uebersicht, "5", "5"},
        {Einstellung::EuroSymbol, "abc", "abc"},
        {Einstellung::Netto, "2", "2"},
        {Einstellung::EweTelCbc, "x", "x"},
        {Einstellung::AuswertungNetto, "", ""},
        {Einstellung::Partner, "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(Einstellungen::Schluessel(f.nummer)) + "=" + f.gelesen);
        Einstellungen e;
        // Only one key is set per round, so the result shows that key's own rule.
        e[f.nummer] = f.gelesen;
        e.Normalisieren();
        EXPECT_EQ(e[f.nummer], f.erwartet);
    }
}

// Each switch reads its own on and off texts, writes exactly them back, and
// an odd text means what normalising makes of it: after Normalisieren it
// reads the same as before.
TEST(EinstellungenSchalter, TexteDerDateiUndUngewoehnlicheWerte) {
    // On and off texts per switch: Vordergrund and EuroSymbol use -1 for on, the others 1, and all
    // use 0 for off.
    const std::map<Einstellung, std::pair<std::string, std::string>> texte = {
        {Einstellung::Vordergrund, {"-1", "0"}}, {Einstellung::EuroSymbol, {"-1", "0"}},
        {Einstellung::EUR, {"1", "0"}},          {Einstellung::Pfennig, {"1", "0"}},
        {Einstellung::Netto, {"1", "0"}},        {Einstellung::Null, {"1", "0"}},
    };
    for (const auto& [nummer, anAus] : texte) {
        SCOPED_TRACE(Einstellungen::Schluessel(nummer));
        Einstellungen e;
        e.SchalterSetzen(nummer, true);
        EXPECT_EQ(e[nummer], anAus.first);
        EXPECT_TRUE(e.Schalter(nummer));
        e.SchalterUmschalten(nummer);
        EXPECT_EQ(e[nummer], anAus.second);
        EXPECT_FALSE(e.Schalter(nummer));
    }
    // Keys read as switches by start-up and the windows, but left as read by
    // Normalisieren: start-up and their windows decide what they mean.
    const std::set<Einstellung> nichtNormalisiert = {Einstellung::Netto, Einstellung::Uebersicht,
                                                     Einstellung::EuroSymbol, Einstellung::AuswertungNetto,
                                                     Einstellung::AnbieterLinks};
    // For every switch and a range of odd texts, the value read as a switch before Normalisieren
    // must equal the one after, so normalising never flips a switch's meaning.
    for (const Schalterart& art : Schalterarten()) {
        for (const char* wert : {"", "2", "-1", "1", "0", "1 ", "ja"}) {
            SCOPED_TRACE(std::string(Einstellungen::Schluessel(art.nummer)) + "=" + wert);
            Einstellungen e;
            e[art.nummer] = wert;
            const bool an = e.Schalter(art.nummer);
            e.Normalisieren();
            if (art.nummer == Einstellung::AnbieterLinks) {
                EXPECT_EQ(e[art.nummer], "0"); // off at every start
            } else if (nichtNormalisiert.contains(art.nummer)) {
                EXPECT_EQ(e[art.nummer], wert);
            } else {
                EXPECT_EQ(e.Schalter(art.nummer), an);
                // A normalised switch holds exactly its on or off text.
                EXPECT_EQ(e[art.nummer], an ? art.an : art.aus);
            }
        }
    }
    // Asking a number or a text for a switch is a mistake of the caller.
    Einstellungen e;
    // Schalter and SchalterSetzen throw logic_error for keys that are not switches.
    EXPECT_THROW((void)e.Schalter(Einstellung::GebNr), std::logic_error);
    EXPECT_THROW(e.SchalterSetzen(Einstellung::Partner, true), std::logic_error);
}

TEST(EinstellungenZahl, GanzeZahlOderErsatz) {
    const struct {
        const char* text;
        std::optional<int> zahl;
    } faelle[] = {
        {"0", 0},
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {" 7 ", 7},
        {"", std::nullopt},
        {"5x", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"99999999999999999999", 1'000'000'000},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        Einstellungen e;
        e[Einstellung::ZarnState] = fall.text;
        EXPECT_EQ(e.Zahl(Einstellung::ZarnState), fall.zahl);
        EXPECT_EQ(e.Zahl(Einstellung::ZarnState, -42), fall.zahl.value_or(-42));
    }
    Einstellungen e;
    // ZahlSetzen writes negative numbers with a minus sign.
    e.ZahlSetzen(Einstellung::GrafikTop, -120);
    EXPECT_EQ(e[Einstellung::GrafikTop], "-120");
}

TEST(EinstellungenNormalisieren, DauergrafikNurMitLeeremGrafikVonZurueckgesetzt) {
    struct Fall {
        std::array<const char*, 3> gelesen; // GrafikVon, GrafikBis, GrafikSchritt
        std::array<const char*, 3> erwartet;
    };
    // Only an empty GrafikVon resets all three graph settings to 0, 1800 and 300. A set GrafikVon
    // leaves GrafikBis and GrafikSchritt as read, even when they are empty.
    const Fall faelle[] = {
        {{"", "600", "60"}, {"0", "1800", "300"}},
        {{"", "", ""}, {"0", "1800", "300"}},
        {{"120", "600", "60"}, {"120", "600", "60"}},
        {{"120", "", ""}, {"120", "", ""}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.gelesen[0]) + "/" + f.gelesen[1] + "/" + f.gelesen[2]);
        Einstellungen e;
        e[Einstellung::GrafikVon] = f.gelesen[0];
        e[Einstellung::GrafikBis] = f.gelesen[1];
        e[Einstellung::GrafikSchritt] = f.gelesen[2];
        e.Normalisieren();
        EXPECT_EQ(e[Einstellung::GrafikVon], f.erwartet[0]);
        EXPECT_EQ(e[Einstellung::GrafikBis], f.erwartet[1]);
        EXPECT_EQ(e[Einstellung::GrafikSchritt], f.erwartet[2]);
    }
}

TEST(EinstellungenZeilen, FormatUndReihenfolgeOhneRuecksichtAufGrossschreibung) {
    Einstellungen e;
    e[Einstellung::Netto] = "1";
    e[Einstellung::AuswTop] = "10";
    e[Einstellung::AuswertungVon] = "01.01.2003";
    e[Einstellung::ZarnWidth] = "";
    e[Einstellung::Partner] = "Zeile\r\numbruch";
    e.profile()[2].daten = "|A []"; // built-in: never written
    e.profile().push_back({"Zeta", "|A []"});
    e.profile().push_back({"alpha", "|B [x]"});
    e.profile().push_back({"leer", ""});
    // Zeilen sorts keys without regard to case, so AuswertungVon comes before AuswTop, and writes
    // key, =, a blank and the value. Empty values are left out, and CR and LF inside a value each
    // become a blank. User profiles are sorted by name without regard to case, and one with empty
    // data is written with a single |.
    const std::vector<std::string> erwartet = {
        "AuswertungVon= 01.01.2003", "AuswTop= 10",   "Netto= 1",          "Partner= Zeile  umbruch",
        "Profil= alpha|B [x]",       "Profil= leer|", "Profil= Zeta|A []",
    };
    EXPECT_EQ(e.Zeilen(), erwartet);
}

TEST(EinstellungenSpeichern, DateiInWindows1252MitCrLfUndNichtsDaneben) {
    Tempordner ordner;
    const fs::path ini = ordner.pfad / "ZARN.INI";
    DateiSchreiben(ini, "alt\r\n");
    ::chmod(ini.c_str(), 0600);
    Einstellungen e;
    e[Einstellung::Partner] = "Müller";
    e[Einstellung::Netto] = "1";
    e.profile().push_back({"Bäcker", "|A [€-Tarif]"});
    ASSERT_TRUE(e.Speichern(ini));
    // Saving converts the UTF-8 values back to Windows-1252 and ends every line with CRLF.
    EXPECT_EQ(DateiInhalt(ini), "Netto= 1\r\nPartner= M\xFCller\r\nProfil= B\xE4\x63ker|A [\x80-Tarif]\r\n");
    EXPECT_EQ(ordner.Dateien(), std::vector<std::string>{"ZARN.INI"});
    // perms::all masks out bits other than the permission bits before comparing.
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// The file itself, not the code's table: every key of the list is written
// under its name, and a file written by hand with those names is read into
// the right numbers.
TEST(EinstellungenSpeichern, DateiTraegtDieSchluesselDerListe) {
    Tempordner ordner;
    Einstellungen e;
    std::string vonHand;
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        e[static_cast<Einstellung>(n)] = "Wert " + std::to_string(n);
        vonHand += std::string(kSchluesselliste[n]) + "= Wert " + std::to_string(n) + "\r\n";
    }
    ASSERT_TRUE(e.Speichern(ordner.pfad / "ZARN.INI"));
    // A leading CRLF lets the search demand a whole line for the first key too, so a key matching
    // only the tail of another line does not count.
    const std::string datei = "\r\n" + DateiInhalt(ordner.pfad / "ZARN.INI");
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        EXPECT_NE(
            datei.find("\r\n" + std::string(kSchluesselliste[n]) + "= Wert " + std::to_string(n) + "\r\n"),
            std::string::npos)
            << kSchluesselliste[n];
    }
    // A file written by hand with the listed names must read back into the matching numbers.
    DateiSchreiben(ordner.pfad / "ZARN.INI", vonHand);
    Einstellungen gelesen;
    gelesen.Laden(ordner.pfad / "ZARN.INI");
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        EXPECT_EQ(gelesen[static_cast<Einstellung>(n)], "Wert " + std::to_string(n)) << kSchluesselliste[n];
    }
}

TEST(EinstellungenSpeichern, JederSchluesselUndJedesProfilKommtZurueck) {
    Tempordner ordner;
    Einstellungen e;
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        // The trailing blank in each value checks that blanks at the end survive a save and load.
        e[static_cast<Einstellung>(n)] = "Wert " + std::to_string(n) + " ";
    }
    e.profile().push_back({"Meins", "|A [Standard]|B []"});
    e.profile().push_back({"eigene Auswahl", "|C []"});
    ASSERT_TRUE(e.Speichern(ordner.pfad / "ZARN.INI"));
    Einstellungen gelesen;
    gelesen.Laden(ordner.pfad / "ZARN.INI");
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        EXPECT_EQ(gelesen[static_cast<Einstellung>(n)], e[static_cast<Einstellung>(n)])
            << Einstellungen::Schluessel(n);
    }
    // Saved profiles return after the built-in ones, sorted by name, so eigene Auswahl precedes
    // Meins.
    auto erwartet = kNurEingebaute;
    erwartet.push_back({"eigene Auswahl", "|C []"});
    erwartet.push_back({"Meins", "|A [Standard]|B []"});
    EXPECT_EQ(gelesen.profile(), erwartet);
}

// While it lives, files this process writes may not grow beyond `grenze`
// bytes; a write beyond fails instead of raising SIGXFSZ.
class Dateigroessengrenze {
public:
    explicit Dateigroessengrenze(rlim_t grenze) {
        // Only the soft limit is lowered; the old limit and handler are kept, so the destructor
        // can put both back.
        alterHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        rlimit neu = alt_;
        neu.rlim_cur = grenze;
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Dateigroessengrenze() {
        ::setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, alterHandler_);
    }

private:
    rlimit alt_{};
    void (*alterHandler_)(int);
};

TEST(EinstellungenSpeichern, FehlschlagLaesstDieAlteDateiStehen) {
    const std::string alt = "Netto= 0\r\nPartner= Oma\r\n";
    Einstellungen e;
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        // Every key gets 100 bytes, so the file far exceeds the 1000-byte limit set below and the
        // write fails partway.
        e[static_cast<Einstellung>(n)] = std::string(100, 'x');
    }
    {
        SCOPED_TRACE("Schreiben scheitert mittendrin");
        Tempordner ordner;
        DateiSchreiben(ordner.pfad / "ZARN.INI", alt);
        bool ok = true;
        {
            // The limit lives only in this inner block, so the checks below run with the normal
            // limit restored.
            Dateigroessengrenze grenze(1000);
            ok = e.Speichern(ordner.pfad / "ZARN.INI");
        }
        EXPECT_FALSE(ok);
        // The old content survives a write that fails partway, and no leftover file remains beside
        // it.
        EXPECT_EQ(DateiInhalt(ordner.pfad / "ZARN.INI"), alt);
        EXPECT_EQ(ordner.Dateien(), std::vector<std::string>{"ZARN.INI"});
    }
    {
        SCOPED_TRACE("Ordner fehlt");
        Tempordner ordner;
        // A missing parent folder makes saving fail without creating anything.
        EXPECT_FALSE(e.Speichern(ordner.pfad / "fehlt" / "ZARN.INI"));
        EXPECT_TRUE(ordner.Dateien().empty());
    }
    {
        SCOPED_TRACE("an der Stelle steht ein Ordner");
        Tempordner ordner;
        fs::create_directory(ordner.pfad / "ZARN.INI");
        DateiSchreiben(ordner.pfad / "ZARN.INI" / "darin", alt);
        // A directory at the target path makes saving fail without touching what the directory
        // holds.
        EXPECT_FALSE(e.Speichern(ordner.pfad / "ZARN.INI"));
        EXPECT_EQ(DateiInhalt(ordner.pfad / "ZARN.INI" / "darin"), alt);
        EXPECT_EQ(ordner.Dateien(), std::vector<std::string>{"ZARN.INI"});
    }
}

// A Anwendung whose ZARN.INI lies in its own temporary folder.
struct AnwendungMitIni {
    Tempordner ordner;
    test::PlattformAttrappe plattform;
    Stelluhr uhr{2003y / June / 4, 0};
    // Declared after ordner, plattform and uhr, so those are constructed before anwendung, which
    // is built from them.
    Anwendung anwendung{ordner.pfad, plattform, uhr};

    // The ini path is set by hand, so saving writes into the temporary folder.
    AnwendungMitIni() { anwendung.iniDatei = ordner.pfad / "ZARN.INI"; }
    Einstellungen Gespeichert() const {
        Einstellungen e;
        e.Laden(anwendung.iniDatei);
        return e;
    }
};

TEST(EinstellungenSpeichernAnwendung, UebernimmtDenZustandDerFenster) {
    struct Fall {
        const char* name;
        Fensterlagen lagen;
        bool anbieterSichtbar;
        std::map<Einstellung, std::string> erwartet;
    };
    // A maximised window saves its position and state but keeps the width and height already
    // stored. The provider window's position is saved only while it is visible. Without window
    // data, all stored positions stay as they were and ZarnState stays empty.
    const Fall faelle[] = {
        {"maximiert behaelt die gelesene Groesse",
         {Hauptfensterlage{{100, 200}, 9999, 8888, 2}, Fensterposition{300, 400}},
         false,
         {{Einstellung::ZarnLeft, "100"},
          {Einstellung::ZarnTop, "200"},
          {Einstellung::ZarnState, "2"},
          {Einstellung::ZarnWidth, "8000"},
          {Einstellung::ZarnHeight, "7000"},
          {Einstellung::AnbLeft, "1"},
          {Einstellung::AnbTop, "2"}}},
        {"normal mit sichtbarer Anbieterauswahl",
         {Hauptfensterlage{{-5, 0}, 7500, 6200, 0}, Fensterposition{300, 400}},
         true,
         {{Einstellung::ZarnLeft, "-5"},
          {Einstellung::ZarnTop, "0"},
          {Einstellung::ZarnState, "0"},
          {Einstellung::ZarnWidth, "7500"},
          {Einstellung::ZarnHeight, "6200"},
          {Einstellung::AnbLeft, "300"},
          {Einstellung::AnbTop, "400"}}},
        {"ohne Fensterangaben bleibt alles",
         {},
         true,
         {{Einstellung::ZarnLeft, "1"},
          {Einstellung::ZarnTop, "2"},
          {Einstellung::ZarnState, ""},
          {Einstellung::ZarnWidth, "8000"},
          {Einstellung::ZarnHeight, "7000"},
          {Einstellung::AnbLeft, "1"},
          {Einstellung::AnbTop, "2"}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        AnwendungMitIni k;
        Einstellungen& e = k.anwendung.einstellungen;
        e[Einstellung::ZarnWidth] = "8000";
        e[Einstellung::ZarnHeight] = "7000";
        e[Einstellung::ZarnLeft] = e[Einstellung::AnbLeft] = "1";
        e[Einstellung::ZarnTop] = e[Einstellung::AnbTop] = "2";
        k.anwendung.auswahl.sichtbar = f.anbieterSichtbar;
        k.anwendung.auswahl.Immer = true;
        k.anwendung.auswahl.Kein190 = false;
        Hauptzustand& fenster = k.anwendung.fenster;
        fenster.OrtVon.text = "0208";
        fenster.OrtNach.text = "030-123";
        fenster.AnbieterWahl.text = "01013 Tele2";
        fenster.AnbieterAuto = 2;
        fenster.Netto = true;
        fenster.LogPartner.text = "Oma";

        ASSERT_TRUE(EinstellungenSpeichern(k.anwendung, f.lagen));
        EXPECT_TRUE(k.plattform.meldungen.empty());
        const Einstellungen g = k.Gespeichert();
        auto erwartet = f.erwartet;
        // In every case the field texts, AnbieterAuto, Netto, the partner and the two selection
        // flags are also written under their keys.
        erwartet.insert({{Einstellung::Von, "0208"},
                         {Einstellung::Nach, "030-123"},
                         {Einstellung::Anbieter, "01013 Tele2"},
                         {Einstellung::Uebersicht, "2"},
                         {Einstellung::Netto, "1"},
                         {Einstellung::Partner, "Oma"},
                         {Einstellung::OhneAnmeldungImmer, "1"},
                         {Einstellung::Keine0190, "0"}});
        for (const auto& [nummer, wert] : erwartet) {
            EXPECT_EQ(g[nummer], wert) << Einstellungen::Schluessel(nummer);
        }
    }
}

TEST(EinstellungenSpeichernAnwendung, AnbieterLinksGiltNurBisZumNaechstenStart) {
    AnwendungMitIni k;
    k.anwendung.einstellungen[Einstellung::AnbieterLinks] = "1";
    // The value is written as set, but Normalisieren at the next start turns it back to 0.
    ASSERT_TRUE(EinstellungenSpeichern(k.anwendung));
    EXPECT_NE(("\r\n" + DateiInhalt(k.anwendung.iniDatei)).find("\r\nAnbieterLinks= 1\r\n"),
              std::string::npos);
    Einstellungen naechsterStart = k.Gespeichert();
    naechsterStart.Normalisieren();
    EXPECT_EQ(naechsterStart[Einstellung::AnbieterLinks], "0");
}

TEST(EinstellungenSpeichernAnwendung, FehlschlagZeigtDieWarnung) {
    AnwendungMitIni k;
    k.anwendung.iniDatei = k.ordner.pfad / "fehlt" / "ZARN.INI";
    // Saving into a missing folder returns false and shows one warning with an OK button.
    EXPECT_FALSE(EinstellungenSpeichern(k.anwendung));
    ASSERT_EQ(k.plattform.meldungen.size(), 1u);
    EXPECT_EQ(k.plattform.meldungen[0].text, "Fehler beim Speichern der Einstellungen");
    EXPECT_EQ(k.plattform.meldungen[0].symbol, Symbol::Warnung);
    EXPECT_EQ(k.plattform.meldungen[0].knoepfe, Knoepfe::Ok);
}

} // namespace
} // namespace zarn
