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

struct Tempordner {
    fs::path pfad;
    Tempordner() {
        std::string muster = (fs::temp_directory_path() / "zarn-einstellungen-XXXXXX").string();
        pfad = ::mkdtemp(muster.data());
    }
    ~Tempordner() {
        std::error_code fehler;
        fs::remove_all(pfad, fehler);
    }
    std::vector<std::string> Dateien() const {
        std::vector<std::string> namen;
        for (const auto& eintrag : fs::directory_iterator(pfad)) {
            namen.push_back(eintrag.path().filename().string());
        }
        return namen;
    }
};

std::string DateiInhalt(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

void DateiSchreiben(const fs::path& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

Einstellungen Gelesen(const std::string& cp1252) {
    Einstellungen e;
    e.LadenAusText(cp1252);
    return e;
}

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
    static_assert(std::size(erwartet) == Einstellungen::kAnzahl);
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Einstellungen::Schluessel(n), erwartet[n]);
    }
    EXPECT_EQ(Einstellungen::Schluessel(-1), "");
    EXPECT_EQ(Einstellungen::Schluessel(Einstellungen::kAnzahl), "");
}

TEST(EinstellungenLaden, EinzelneZeilen) {
    struct Fall {
        const char* name;
        std::string datei;
        int nummer;
        std::string wert;
        int bleibtLeer = -1; // an entry with a similar key that must not be hit
    };
    const Fall faelle[] = {
        {"Gross- und Kleinschreibung und fuehrende Blanks", "netto=   1\r\n", NettoEinstellung, "1"},
        {"Blanks am Ende bleiben", "Netto= 1  \r\n", NettoEinstellung, "1  "},
        {"ohne Blank nach dem Gleichheitszeichen", "NETTO=1", NettoEinstellung, "1"},
        {"Tabulator ist kein Blank", "Netto=\t1\r\n", NettoEinstellung, "\t1"},
        {"leerer Wert", "Netto=\r\n", NettoEinstellung, ""},
        {"laengerer Schluessel mit gleichem Anfang", "AnbieterLinks= 1\r\n", AnbieterLinks, "1",
         AnbieterEinstellung},
        {"kuerzerer Schluessel mit gleichem Anfang", "Anbieter= 01013 Tele2\r\n", AnbieterEinstellung,
         "01013 Tele2", AnbieterLinks},
        {"Tabelle ist nicht TabellenPfad", "Tabelle= 0:15\r\n", TabelleEinstellung, "0:15", TabellenPfad},
        {"Windows-1252 wird UTF-8", "Partner= M\xFCller \x80\r\n", Partner, "Müller €"},
        {"der letzte Wert gilt", "Von= 0201\r\nGebNr= 4\r\nvon= 0208\r\n", Von, "0208"},
        {"Zeilenende LF", "Netto= 0\nGebNr= 4\n", GebNr, "4"},
        {"Zeilenende CR", "Netto= 0\rGebNr= 4", GebNr, "4"},
        {"Schluessel mit Zusatz", "Nettox= 1\r\n", NettoEinstellung, ""},
        {"Blank vor dem Schluessel", " Netto= 1\r\n", NettoEinstellung, ""},
        {"ohne Gleichheitszeichen", "Netto 1\r\n", NettoEinstellung, ""},
        {"letzter Schluessel der Tabelle", "KEINE0190= 1\r\n", Keine0190, "1"},
        {"erster Schluessel der Tabelle", "partner=Oma", Partner, "Oma"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Einstellungen e = Gelesen(f.datei);
        EXPECT_EQ(e[f.nummer], f.wert);
        if (f.bleibtLeer >= 0) {
            EXPECT_EQ(e[f.bleibtLeer], "");
        }
        EXPECT_EQ(e.profile(), kNurEingebaute);
    }
}

TEST(EinstellungenLaden, Profilzeilen) {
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
        Einstellungen e = Gelesen(std::string("GebNr= 5\r\nProfil= Meins|A []\r\n") + zeile +
                                  "\r\nNetto= 1\r\nPfennig= 0\r\nProfil= Spaet|B []\r\n");
        auto erwartet = kNurEingebaute;
        erwartet.push_back({"Meins", "|A []"});
        EXPECT_EQ(e.profile(), erwartet);
        EXPECT_EQ(e[GebNr], "5");
        EXPECT_EQ(e[NettoEinstellung], "");
        e.Normalisieren();
        EXPECT_EQ(e[GebNr], "5");
        EXPECT_EQ(e[Pfennig], "1");
    }
}

TEST(EinstellungenLaden, OhneLesbareDateiBleibtAllesLeer) {
    Tempordner ordner;
    DateiSchreiben(ordner.pfad / "ZARN.INI", "Netto= 1\r\nProfil= Meins|A []\r\n");
    const fs::path unlesbar[] = {ordner.pfad / "fehlt.ini", ordner.pfad};
    for (const auto& pfad : unlesbar) {
        SCOPED_TRACE(pfad.string());
        Einstellungen e;
        e.Laden(ordner.pfad / "ZARN.INI");
        ASSERT_EQ(e[NettoEinstellung], "1");
        e.Laden(pfad);
        for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
            EXPECT_EQ(e[n], "") << Einstellungen::Schluessel(n);
        }
        EXPECT_EQ(e.profile(), kNurEingebaute);
    }
}

TEST(EinstellungenNormalisieren, VorgabenUndErlaubteWerte) {
    struct Fall {
        int nummer;
        const char* gelesen;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {OhneAnmeldungImmer, "1", "1"},
        {OhneAnmeldungImmer, "", "0"},
        {OhneAnmeldungImmer, "-1", "0"},
        {GespBeginn, "0", "0"},
        {GespBeginn, "", "1"},
        {GespBeginn, "7", "1"},
        {Vordergrund, "-1", "-1"},
        {Vordergrund, "1", "0"},
        {Vordergrund, "", "0"},
        {TabAnhaengen, "1", "1"},
        {TabAnhaengen, "x", "0"},
        {TabStart, "", "5"},
        {TabStart, "0", "0"},
        {TabStart, "24", "24"},
        {TabStart, "25", "5"},
        {TabStart, "-1", "5"},
        {TabStart, "7x", "5"},
        {TabStart, "07 ", "7"},
        {TabStart, "99999999999999999999", "5"},
        {TabStop, "", "4"},
        {TabStop, "23", "23"},
        {TabStop, "25", "4"},
        {Sortierung, "0", "0"},
        {Sortierung, "", "1"},
        {Sortierung, "2", "1"},
        {TabellenTyp, "2", "2"},
        {TabellenTyp, "4", "4"},
        {TabellenTyp, "5", "1"},
        {TabellenTyp, "", "1"},
        {AuswertungAnzeige, "1111", "11101"},
        {AuswertungAnzeige, "", "11101"},
        {AuswertungAnzeige, "00000", "00000"},
        {AuswertungAnzeige, "ääää", "11101"},
        {SekundenGenau, "1", "1"},
        {SekundenGenau, "0", "0"},
        {SekundenGenau, "ja", "0"},
        {EUR, "0", "0"},
        {EUR, "", "1"},
        {Pfennig, "0", "0"},
        {Pfennig, "1", "1"},
        {Pfennig, "2", "1"},
        {Null, "1", "1"},
        {Null, "-1", "0"},
        {TabelleEinstellung, "", "0:15,5:01,60:01"},
        {TabelleEinstellung, "1:00", "1:00"},
        {AnbieterLinks, "1", "0"},
        {AnbieterLinks, "", "0"},
        {ZeigPreis, "0", "0"},
        {ZeigPreis, "1", "1"},
        {ZeigPreis, "", "2"},
        {StartBrowser, "0", "0"},
        {StartBrowser, "", "1"},
        {MinAnbieter, "1", "1"},
        {MinAnbieter, "99", "99"},
        {MinAnbieter, "0", "2"},
        {MinAnbieter, "100", "2"},
        {MinAnbieter, "", "2"},
        {AnbieterLegende, "0", "0"},
        {AnbieterLegende, "x", "1"},
        {AnbieterZeigen, "0", "0"},
        {AnbieterZeigen, "1", "1"},
        {AnbieterZeigen, "3", "2"},
        {GebNr, "", "3"},
        {GebNr, "0", "0"},
        {GebNr, "12", "12"},
        {GebNr, "13", "3"},
        {GebNr, "-1", "3"},
        {GebNr, "9", "9"},
        {Keine0190, "1", "1"},
        {Keine0190, "0", "0"},
        {Keine0190, "x", "0"},
        {Telefonie, "", "tel"},
        {Telefonie, "modem", "modem"},
        {Telefonie, "keine", "keine"},
        {Telefonie, "Modem", "tel"},
        {Modem, "", "/dev/ttyACM0"},
        {Modem, "/dev/ttyS0", "/dev/ttyS0"},
        {AdresseZarn, "", "zarn@tarifdienst.example"},
        {AdresseTarife, "a@b.example", "a@b.example"},
        {Webseite, "", "www.tarifdienst.example"},
        {UpdateAdresse, "", ""}, // no tariff service out of the box
        {UpdateAdresse, "keine", "keine"},
        {UpdateAdresse, "http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        // Values the table only interprets, or that are checked elsewhere,
        // stay as read.
        {Von, "9999", "9999"},
        {ZarnState, "7", "7"},
        {UebersichtEinstellung, "5", "5"},
        {EuroSymbol, "abc", "abc"},
        {NettoEinstellung, "2", "2"},
        {EweTelCbc, "x", "x"},
        {AuswertungNetto, "", ""},
        {Partner, "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(Einstellungen::Schluessel(f.nummer)) + "=" + f.gelesen);
        Einstellungen e;
        e[f.nummer] = f.gelesen;
        e.Normalisieren();
        EXPECT_EQ(e[f.nummer], f.erwartet);
    }
}

// Each switch reads its own on and off texts, writes exactly them back, and
// an odd text means what normalising makes of it: after Normalisieren it
// reads the same as before.
TEST(EinstellungenSchalter, TexteDerDateiUndUngewoehnlicheWerte) {
    const std::map<Einstellung, std::pair<std::string, std::string>> texte = {
        {Vordergrund, {"-1", "0"}}, {EuroSymbol, {"-1", "0"}},      {EUR, {"1", "0"}},
        {Pfennig, {"1", "0"}},      {NettoEinstellung, {"1", "0"}}, {Null, {"1", "0"}},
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
    const std::set<Einstellung> nichtNormalisiert = {NettoEinstellung, UebersichtEinstellung, EuroSymbol,
                                                     AuswertungNetto, AnbieterLinks};
    for (const Schalterart& art : Schalterarten()) {
        for (const char* wert : {"", "2", "-1", "1", "0", "1 ", "ja"}) {
            SCOPED_TRACE(std::string(Einstellungen::Schluessel(art.nummer)) + "=" + wert);
            Einstellungen e;
            e[art.nummer] = wert;
            const bool an = e.Schalter(art.nummer);
            e.Normalisieren();
            if (art.nummer == AnbieterLinks) {
                EXPECT_EQ(e[art.nummer], "0"); // off at every start
            } else if (nichtNormalisiert.contains(art.nummer)) {
                EXPECT_EQ(e[art.nummer], wert);
            } else {
                EXPECT_EQ(e.Schalter(art.nummer), an);
                EXPECT_EQ(e[art.nummer], an ? art.an : art.aus);
            }
        }
    }
    // Asking a number or a text for a switch is a mistake of the caller.
    Einstellungen e;
    EXPECT_THROW((void)e.Schalter(GebNr), std::logic_error);
    EXPECT_THROW(e.SchalterSetzen(Partner, true), std::logic_error);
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
        e[ZarnState] = fall.text;
        EXPECT_EQ(e.Zahl(ZarnState), fall.zahl);
        EXPECT_EQ(e.Zahl(ZarnState, -42), fall.zahl.value_or(-42));
    }
    Einstellungen e;
    e.ZahlSetzen(GrafikTop, -120);
    EXPECT_EQ(e[GrafikTop], "-120");
}

TEST(EinstellungenNormalisieren, DauergrafikNurMitLeeremGrafikVonZurueckgesetzt) {
    struct Fall {
        std::array<const char*, 3> gelesen; // GrafikVon, GrafikBis, GrafikSchritt
        std::array<const char*, 3> erwartet;
    };
    const Fall faelle[] = {
        {{"", "600", "60"}, {"0", "1800", "300"}},
        {{"", "", ""}, {"0", "1800", "300"}},
        {{"120", "600", "60"}, {"120", "600", "60"}},
        {{"120", "", ""}, {"120", "", ""}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.gelesen[0]) + "/" + f.gelesen[1] + "/" + f.gelesen[2]);
        Einstellungen e;
        e[GrafikVon] = f.gelesen[0];
        e[GrafikBis] = f.gelesen[1];
        e[GrafikSchritt] = f.gelesen[2];
        e.Normalisieren();
        EXPECT_EQ(e[GrafikVon], f.erwartet[0]);
        EXPECT_EQ(e[GrafikBis], f.erwartet[1]);
        EXPECT_EQ(e[GrafikSchritt], f.erwartet[2]);
    }
}

TEST(EinstellungenZeilen, FormatUndReihenfolgeOhneRuecksichtAufGrossschreibung) {
    Einstellungen e;
    e[NettoEinstellung] = "1";
    e[AuswTop] = "10";
    e[AuswertungVon] = "01.01.2003";
    e[ZarnWidth] = "";
    e[Partner] = "Zeile\r\numbruch";
    e.profile()[2].daten = "|A []"; // built-in: never written
    e.profile().push_back({"Zeta", "|A []"});
    e.profile().push_back({"alpha", "|B [x]"});
    e.profile().push_back({"leer", ""});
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
    e[Partner] = "Müller";
    e[NettoEinstellung] = "1";
    e.profile().push_back({"Bäcker", "|A [€-Tarif]"});
    ASSERT_TRUE(e.Speichern(ini));
    EXPECT_EQ(DateiInhalt(ini), "Netto= 1\r\nPartner= M\xFCller\r\nProfil= B\xE4\x63ker|A [\x80-Tarif]\r\n");
    EXPECT_EQ(ordner.Dateien(), std::vector<std::string>{"ZARN.INI"});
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
        e[n] = "Wert " + std::to_string(n);
        vonHand += std::string(kSchluesselliste[n]) + "= Wert " + std::to_string(n) + "\r\n";
    }
    ASSERT_TRUE(e.Speichern(ordner.pfad / "ZARN.INI"));
    const std::string datei = "\r\n" + DateiInhalt(ordner.pfad / "ZARN.INI");
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        EXPECT_NE(
            datei.find("\r\n" + std::string(kSchluesselliste[n]) + "= Wert " + std::to_string(n) + "\r\n"),
            std::string::npos)
            << kSchluesselliste[n];
    }
    DateiSchreiben(ordner.pfad / "ZARN.INI", vonHand);
    Einstellungen gelesen;
    gelesen.Laden(ordner.pfad / "ZARN.INI");
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        EXPECT_EQ(gelesen[n], "Wert " + std::to_string(n)) << kSchluesselliste[n];
    }
}

TEST(EinstellungenSpeichern, JederSchluesselUndJedesProfilKommtZurueck) {
    Tempordner ordner;
    Einstellungen e;
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        e[n] = "Wert " + std::to_string(n) + " ";
    }
    e.profile().push_back({"Meins", "|A [Standard]|B []"});
    e.profile().push_back({"eigene Auswahl", "|C []"});
    ASSERT_TRUE(e.Speichern(ordner.pfad / "ZARN.INI"));
    Einstellungen gelesen;
    gelesen.Laden(ordner.pfad / "ZARN.INI");
    for (int n = 0; n < Einstellungen::kAnzahl; ++n) {
        EXPECT_EQ(gelesen[n], e[n]) << Einstellungen::Schluessel(n);
    }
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
        e[n] = std::string(100, 'x');
    }
    {
        SCOPED_TRACE("Schreiben scheitert mittendrin");
        Tempordner ordner;
        DateiSchreiben(ordner.pfad / "ZARN.INI", alt);
        bool ok = true;
        {
            Dateigroessengrenze grenze(1000);
            ok = e.Speichern(ordner.pfad / "ZARN.INI");
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(DateiInhalt(ordner.pfad / "ZARN.INI"), alt);
        EXPECT_EQ(ordner.Dateien(), std::vector<std::string>{"ZARN.INI"});
    }
    {
        SCOPED_TRACE("Ordner fehlt");
        Tempordner ordner;
        EXPECT_FALSE(e.Speichern(ordner.pfad / "fehlt" / "ZARN.INI"));
        EXPECT_TRUE(ordner.Dateien().empty());
    }
    {
        SCOPED_TRACE("an der Stelle steht ein Ordner");
        Tempordner ordner;
        fs::create_directory(ordner.pfad / "ZARN.INI");
        DateiSchreiben(ordner.pfad / "ZARN.INI" / "darin", alt);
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
    Anwendung anwendung{ordner.pfad, plattform, uhr};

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
        std::map<int, std::string> erwartet;
    };
    const Fall faelle[] = {
        {"maximiert behaelt die gelesene Groesse",
         {Hauptfensterlage{{100, 200}, 9999, 8888, 2}, Fensterposition{300, 400}},
         false,
         {{ZarnLeft, "100"},
          {ZarnTop, "200"},
          {ZarnState, "2"},
          {ZarnWidth, "8000"},
          {ZarnHeight, "7000"},
          {AnbLeft, "1"},
          {AnbTop, "2"}}},
        {"normal mit sichtbarer Anbieterauswahl",
         {Hauptfensterlage{{-5, 0}, 7500, 6200, 0}, Fensterposition{300, 400}},
         true,
         {{ZarnLeft, "-5"},
          {ZarnTop, "0"},
          {ZarnState, "0"},
          {ZarnWidth, "7500"},
          {ZarnHeight, "6200"},
          {AnbLeft, "300"},
          {AnbTop, "400"}}},
        {"ohne Fensterangaben bleibt alles",
         {},
         true,
         {{ZarnLeft, "1"},
          {ZarnTop, "2"},
          {ZarnState, ""},
          {ZarnWidth, "8000"},
          {ZarnHeight, "7000"},
          {AnbLeft, "1"},
          {AnbTop, "2"}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        AnwendungMitIni k;
        Einstellungen& e = k.anwendung.einstellungen;
        e[ZarnWidth] = "8000";
        e[ZarnHeight] = "7000";
        e[ZarnLeft] = e[AnbLeft] = "1";
        e[ZarnTop] = e[AnbTop] = "2";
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
        erwartet.insert({{Von, "0208"},
                         {Nach, "030-123"},
                         {AnbieterEinstellung, "01013 Tele2"},
                         {UebersichtEinstellung, "2"},
                         {NettoEinstellung, "1"},
                         {Partner, "Oma"},
                         {OhneAnmeldungImmer, "1"},
                         {Keine0190, "0"}});
        for (const auto& [nummer, wert] : erwartet) {
            EXPECT_EQ(g[nummer], wert) << Einstellungen::Schluessel(nummer);
        }
    }
}

TEST(EinstellungenSpeichernAnwendung, AnbieterLinksGiltNurBisZumNaechstenStart) {
    AnwendungMitIni k;
    k.anwendung.einstellungen[AnbieterLinks] = "1";
    ASSERT_TRUE(EinstellungenSpeichern(k.anwendung));
    EXPECT_NE(("\r\n" + DateiInhalt(k.anwendung.iniDatei)).find("\r\nAnbieterLinks= 1\r\n"),
              std::string::npos);
    Einstellungen naechsterStart = k.Gespeichert();
    naechsterStart.Normalisieren();
    EXPECT_EQ(naechsterStart[AnbieterLinks], "0");
}

TEST(EinstellungenSpeichernAnwendung, FehlschlagZeigtDieWarnung) {
    AnwendungMitIni k;
    k.anwendung.iniDatei = k.ordner.pfad / "fehlt" / "ZARN.INI";
    EXPECT_FALSE(EinstellungenSpeichern(k.anwendung));
    ASSERT_EQ(k.plattform.meldungen.size(), 1u);
    EXPECT_EQ(k.plattform.meldungen[0].text, "Fehler beim Speichern der Einstellungen");
    EXPECT_EQ(k.plattform.meldungen[0].symbol, Symbol::Warnung);
    EXPECT_EQ(k.plattform.meldungen[0].knoepfe, Knoepfe::Ok);
}

} // namespace
} // namespace zarn
