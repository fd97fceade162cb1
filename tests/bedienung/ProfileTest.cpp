/*
 * Tests for the provider-selection profiles, each run on a fresh Umgebung. Umgebung writes an
 * anbieter.dat with five providers, loads it and assigns the tariffs for 4 June 2003, which also
 * rebuilds the three built-in profiles. Tests then apply, save or delete profiles, or choose
 * tariffs. They check the visible selection (Gewaehlt), each provider's Auswahlplatz and the
 * stored profile strings of the form "|Name [Tarif]". PlattformAttrappe replays queued name inputs
 * and message answers, and records every prompt so a test can check what the user was asked.
 */
#include "bedienung/Profile.h"

#include "PlattformAttrappe.h"
#include "bedienung/Anwendung.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace zarn {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;
using test::Tarif;

// Unique scratch folder for one Umgebung, removed again with everything in it when the Umgebung is
// destroyed.
struct Tempordner {
    fs::path pfad;
    Tempordner() {
        // mkdtemp replaces the trailing XXXXXX in the buffer itself, so the pattern must sit in a
        // writable std::string whose data() is passed on, not in a temporary path.
        std::string muster = (fs::temp_directory_path() / "zarn-profile-XXXXXX").string();
        pfad = ::mkdtemp(muster.data());
    }
    ~Tempordner() {
        std::error_code fehler;
        // The error_code overload keeps the destructor from throwing if the folder is already gone
        // or cannot be removed.
        fs::remove_all(pfad, fehler);
    }
};

// Five providers, one per feature the selection depends on: the classes 0,
// 1 and 2, a premium-rate prefix, a tariff that is only valid in summer,
// and a one-letter tariff name.
const std::vector<test::AnbieterDaten> kAnbieter = {
    {"Frei", {Tarif{.name = "Standard", .kennzahl = "01011", .merkmale = 1}}},
    {"Angemeldet",
     {Tarif{.name = "Premium", .kennzahl = "01012", .merkmale = 2, .mindestumsatz = 25},
      Tarif{.name = "P", .kennzahl = "01012", .merkmale = 4},
      Tarif{.name = "Basis", .kennzahl = "01012", .merkmale = 2}}},
    {"Teuer", {Tarif{.name = "Standard", .kennzahl = "01013", .merkmale = 2, .mindestumsatz = 10}}},
    {"Sex", {Tarif{.name = "Standard", .kennzahl = "0190123", .merkmale = 1}}},
    {"Saison",
     {Tarif{.name = "Sommer", .kennzahl = "01014", .ab = "2003-06-01", .bis = "2003-08-31", .merkmale = 2},
      Tarif{.name = "Normal", .kennzahl = "01014", .merkmale = 1}}},
};
// Indices into kAnbieter and therefore into verzeichnis.anbieter, which keeps the file order; this
// enum must list the providers in the same order as the table above.
enum { Frei, Angemeldet, Teuer, Sex, Saison };

// Inside the validity of the Sommer tariff (2003-06-01 to 2003-08-31), so on this day Saison has
// two valid tariffs.
const Datum kJuni = 2003y / June / 4;
// After the end of Sommer, so only Normal remains valid for Saison.
const Datum kSeptember = 2003y / September / 4;

// A program folder with that anbieter.dat, the main window on 4 June 2003,
// and the tariffs assigned once as the first overview does.
struct Umgebung {
    // Members initialize in declaration order: the folder, platform and clock must exist before
    // anwendung, which takes all three in its constructor.
    Tempordner ordner;
    test::PlattformAttrappe plattform;
    Stelluhr uhr{kJuni, 0};
    Anwendung anwendung{ordner.pfad, plattform, uhr};

    Umgebung() {
        // Serializes kAnbieter into the binary layout that AnbieterLaden reads, then writes it
        // into the scratch folder.
        const auto daten = test::AnbieterDat(kAnbieter);
        std::ofstream(ordner.pfad / "anbieter.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
        // The guarded move leaves the directory empty when loading fails, rather than
        // dereferencing an empty optional; the EXPECT still reports the failure.
        auto verzeichnis = AnbieterLaden(anwendung.anbieterDat);
        EXPECT_TRUE(verzeichnis.has_value());
        if (verzeichnis) {
            anwendung.verzeichnis = std::move(*verzeichnis);
        }
        // Several functions read the date from this window text rather than from the clock, so it
        // must match kJuni.
        anwendung.fenster.ZarnDatum.text = "04.06.2003";
        EXPECT_TRUE(TarifeZuordnenMitAuswahl(anwendung, kJuni, false));
        // Cleared so a later test can see whether the call under test sets the recalculation flag
        // again.
        anwendung.fenster.NeuBerechnen = false;
    }

    // Unchecked index; tests pass only the enum values 0 to 4.
    Anbieter& anbieter(int i) { return anwendung.verzeichnis.anbieter[static_cast<std::size_t>(i)]; }
    const std::vector<std::string>& Eintraege() const { return anwendung.auswahl.Gewaehlt.eintraege; }
    // One slot per provider in file order: the provider's position in the visible selection, or -1
    // if it is not selected.
    std::vector<int> Auswahlplaetze() const {
        std::vector<int> plaetze;
        for (const auto& a : anwendung.verzeichnis.anbieter) {
            plaetze.push_back(a.Auswahlplatz);
        }
        return plaetze;
    }
    std::vector<std::string> Profilnamen() const {
        std::vector<std::string> namen;
        for (const auto& p : anwendung.einstellungen.profile()) {
            namen.push_back(p.name);
        }
        return namen;
    }
    // Appends a user profile after the three built-in ones, so it lands at index 3, makes it
    // active by name and applies it with -1, -1, meaning nothing is added or removed.
    void BenutzerprofilAnwenden(const std::string& name, const std::string& daten) {
        anwendung.einstellungen.profile().push_back({name, daten});
        anwendung.einstellungen[Einstellung::AktivesProfil] = name;
        ProfilAnwenden(anwendung, -1, -1);
    }
};

// Frei (no minimum) gets class 0, Angemeldet class 1 and Teuer class 2. Each built-in profile
// lists the providers up to its class limit in file order, each with an empty tariff bracket. Sex
// and Saison fall into class 0 here.
TEST(StandardprofileNeuBilden, AusDenAnbieterklassen) {
    Umgebung u;
    EXPECT_EQ(u.anbieter(Frei).Anbieterklasse, 0);
    EXPECT_EQ(u.anbieter(Angemeldet).Anbieterklasse, 1);
    EXPECT_EQ(u.anbieter(Teuer).Anbieterklasse, 2);
    const std::vector<Profil> erwartet = {
        {"ohne Anmeldung", "|Frei []|Sex []|Saison []"},
        {"ohne Mindestumsatz", "|Frei []|Angemeldet []|Sex []|Saison []"},
        {"alle Anbieter", "|Frei []|Angemeldet []|Teuer []|Sex []|Saison []"},
    };
    EXPECT_EQ(u.anwendung.einstellungen.profile(), erwartet);
}

// An active profile name that matches no profile falls back to profile 0 and rewrites the setting.
// Profile 0 places Frei at 0, Sex at 1 and Saison at 2, hence {0, -1, -1, 1, 2}. Only Saison shows
// a tariff in brackets: on this date it is the only one of the three with more than one valid
// tariff. Nothing is highlighted afterwards (gewaehlt -1).
TEST(ProfilAnwenden, UnbekanntesAktivesProfilFaelltAufOhneAnmeldungZurueck) {
    Umgebung u;
    u.anwendung.einstellungen[Einstellung::AktivesProfil] = "gibt es nicht";
    ProfilAnwenden(u.anwendung, -1, -1);
    EXPECT_EQ(u.anwendung.einstellungen[Einstellung::AktivesProfil], "ohne Anmeldung");
    EXPECT_EQ(u.anwendung.auswahl.gewaehltesProfil, 0);
    EXPECT_EQ(u.Eintraege(),
              (std::vector<std::string>{"01011 Frei", "0190123 Sex", "01014 Saison [Normal]"}));
    EXPECT_EQ(u.anwendung.auswahl.Gewaehlt.daten, (std::vector<int>{Frei, Sex, Saison}));
    EXPECT_EQ(u.anwendung.auswahl.Gewaehlt.gewaehlt, -1);
    EXPECT_EQ(u.Auswahlplaetze(), (std::vector<int>{0, -1, -1, 1, 2}));
    EXPECT_TRUE(u.anwendung.fenster.NeuBerechnen);
}

// Each case applies one profile string as user profile 3. It checks the entries, and which tariff
// Angemeldet keeps as its choice and as its current tariff. An empty, unknown or one-letter
// bracket yields Basis. A missing closing bracket still reads the name. Unknown providers and
// entries without brackets are skipped. The entries follow file order, not profile order (second
// case).
TEST(ProfilAnwenden, ProfildatenWaehlenAnbieterUndTarife) {
    struct Fall {
        const char* daten;
        std::vector<std::string> eintraege;
        std::string tarifwahl;      // of "Angemeldet" afterwards
        std::string aktuellerTarif; // of "Angemeldet" afterwards
    };
    const Fall faelle[] = {
        {"|Angemeldet [Premium]|Teuer []",
         {"01012 Angemeldet [Premium]", "01013 Teuer"},
         "Premium",
         "Premium"},
        {"|Teuer []|Angemeldet []", {"01012 Angemeldet [Basis]", "01013 Teuer"}, "Basis", "Basis"},
        // A one-letter name counts as no choice, so the default applies.
        {"|Angemeldet [P]", {"01012 Angemeldet [Basis]"}, "Basis", "Basis"},
        {"|Angemeldet [Premium", {"01012 Angemeldet [Premium]"}, "Premium", "Premium"},
        {"|Angemeldet [Gibtsnicht]", {"01012 Angemeldet [Basis]"}, "Basis", "Basis"},
        {"|Unbekannt [x]|Frei []", {"01011 Frei"}, "Basis", "Basis"},
        {"|Frei|Angemeldet", {}, "Basis", "Basis"},
        {"", {}, "Basis", "Basis"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.daten);
        Umgebung u;
        u.BenutzerprofilAnwenden("Meins", f.daten);
        EXPECT_EQ(u.anwendung.auswahl.gewaehltesProfil, 3);
        EXPECT_EQ(u.Eintraege(), f.eintraege);
        EXPECT_EQ(u.anbieter(Angemeldet).Tarifwahl, f.tarifwahl);
        EXPECT_EQ(u.anbieter(Angemeldet).AktuellerTarif.Tarifname, f.aktuellerTarif);
        // Cross-checks the three views of the selection: the provider at each list position must
        // record that position and show the same text as the list entry.
        for (int platz = 0; platz < static_cast<int>(u.Eintraege().size()); ++platz) {
            const int i = u.anwendung.auswahl.Gewaehlt.daten[static_cast<std::size_t>(platz)];
            EXPECT_EQ(u.anbieter(i).Auswahlplatz, platz);
            EXPECT_EQ(u.anbieter(i).Anbietertext, u.Eintraege()[static_cast<std::size_t>(platz)]);
        }
    }
}

// The second argument adds a provider and highlights it, and the third removes one. Adding Frei to
// "|Teuer []" gives Frei at place 0, Teuer at 1, and highlight 0. Removing Teuer afterwards
// empties the list: each call rebuilds from the stored profile, which still says only "|Teuer []",
// so the earlier addition of Frei is not kept.
TEST(ProfilAnwenden, HinzuUndWeg) {
    Umgebung u;
    u.BenutzerprofilAnwenden("Meins", "|Teuer []");
    ProfilAnwenden(u.anwendung, Frei, -1);
    EXPECT_EQ(u.Eintraege(), (std::vector<std::string>{"01011 Frei", "01013 Teuer"}));
    EXPECT_EQ(u.anwendung.auswahl.Gewaehlt.gewaehlt, 0);
    EXPECT_EQ(u.Auswahlplaetze(), (std::vector<int>{0, -1, 1, -1, -1}));

    ProfilAnwenden(u.anwendung, -1, Teuer);
    EXPECT_TRUE(u.Eintraege().empty());
    EXPECT_EQ(u.Auswahlplaetze(), (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(u.anwendung.einstellungen.profile()[3].daten, "|Teuer []");
}

// The chosen tariff is kept in both the provider and the profile while it is invalid. In September
// Saison falls back to Normal and loses its bracket, as it has one valid tariff left. Returning to
// June restores Sommer from the stored choice. The window text and the date argument are changed
// together.
TEST(ProfilAnwenden, GewaehlterTarifBleibtSolangeErGilt) {
    Umgebung u;
    u.BenutzerprofilAnwenden("Meins", "|Saison [Sommer]");
    EXPECT_EQ(u.anbieter(Saison).AktuellerTarif.Tarifname, "Sommer");
    EXPECT_EQ(u.Eintraege(), std::vector<std::string>{"01014 Saison [Sommer]"});

    u.anwendung.fenster.ZarnDatum.text = "04.09.2003";
    ASSERT_TRUE(TarifeZuordnenMitAuswahl(u.anwendung, kSeptember, false));
    EXPECT_EQ(u.anbieter(Saison).AktuellerTarif.Tarifname, "Normal");
    EXPECT_EQ(u.Eintraege(), std::vector<std::string>{"01014 Saison"});
    EXPECT_EQ(u.anwendung.einstellungen.profile()[3].daten, "|Saison [Sommer]");

    u.anwendung.fenster.ZarnDatum.text = "04.06.2003";
    ASSERT_TRUE(TarifeZuordnenMitAuswahl(u.anwendung, kJuni, false));
    EXPECT_EQ(u.anbieter(Saison).AktuellerTarif.Tarifname, "Sommer");
    EXPECT_EQ(u.Eintraege(), std::vector<std::string>{"01014 Saison [Sommer]"});
}

// Without anbieter.dat the already loaded directory still yields the selection, but no provider
// gets a tariff table (Tabellennummer 0) and the tariff list is empty. With the impossible date
// 31.02.2003 the choice Premium is stored but not applied: the default Basis is shown,
// recalculation is requested and the tariff list stays empty.
TEST(ProfilAnwenden, OhneAnbieterDatOderGueltigesDatum) {
    {
        SCOPED_TRACE("anbieter.dat fehlt");
        Umgebung u;
        fs::remove(u.ordner.pfad / "anbieter.dat");
        u.BenutzerprofilAnwenden("Meins", "|Angemeldet [Premium]");
        EXPECT_EQ(u.anwendung.auswahl.Gewaehlt.daten, std::vector<int>{Angemeldet});
        for (const auto& a : u.anwendung.verzeichnis.anbieter) {
            EXPECT_EQ(a.AktuellerTarif.Tabellennummer, 0) << a.Name;
        }
        EXPECT_EQ(TariflisteZeilen(u.anwendung, Angemeldet), Tarifliste{});
    }
    {
        SCOPED_TRACE("ungueltiges Datum");
        Umgebung u;
        u.anwendung.fenster.ZarnDatum.text = "31.02.2003";
        u.BenutzerprofilAnwenden("Meins", "|Angemeldet [Premium]");
        EXPECT_EQ(u.Eintraege(), std::vector<std::string>{"01012 Angemeldet [Basis]"});
        EXPECT_EQ(u.anbieter(Angemeldet).Tarifwahl, "Premium");
        EXPECT_EQ(u.anbieter(Angemeldet).AktuellerTarif.Tarifname, "Basis");
        EXPECT_TRUE(u.anwendung.fenster.NeuBerechnen);
        EXPECT_EQ(TariflisteZeilen(u.anwendung, Angemeldet), Tarifliste{});
    }
}

// A pending end request makes the call return false before the built-in profiles are rebuilt; the
// marker text in profile 0 proves they were not touched.
TEST(TarifeZuordnenMitAuswahl, EndeanforderungBrichtAb) {
    Umgebung u;
    u.anwendung.einstellungen.profile()[0].daten = "unverändert";
    u.anwendung.fenster.Endeanforderung = true;
    EXPECT_FALSE(TarifeZuordnenMitAuswahl(u.anwendung, kSeptember, false));
    EXPECT_EQ(u.anwendung.einstellungen.profile()[0].daten, "unverändert");
}

// Table-driven: ausgewaehlt is the active profile index, fragen asks for a name even for a user
// profile, eingaben and antworten are the scripted replies (nullopt cancels), and ziel is the
// active index afterwards. For example, in case four Meins is active, "Alt" names another profile,
// Nein declines overwriting, and "Neu" is appended at index 6. A built-in profile always asks, and
// an empty answer takes the proposal "eigene Auswahl". A built-in profile's name creates a new
// profile rather than overwriting the built-in one.
TEST(ProfilSpeichern, ZielUndFragen) {
    struct Fall {
        const char* name;
        int ausgewaehlt;
        bool fragen;
        std::deque<std::optional<std::string>> eingaben;
        std::deque<Antwort> antworten;
        std::vector<std::string> fragetexte;
        bool gespeichert;
        int ziel;
        std::vector<std::string> profilnamen;
    };
    const std::vector<std::string> vorher = {
        "ohne Anmeldung", "ohne Mindestumsatz", "alle Anbieter", "Meins", "Alt", "eigene Auswahl"};
    // Expected names when the save appends exactly one new profile after the six existing ones.
    auto mit = [&](const char* neu) {
        auto namen = vorher;
        namen.push_back(neu);
        return namen;
    };
    const Fall faelle[] = {
        {"eingebautes Profil fragt trotzdem, leere Antwort ist eigene Auswahl",
         2,
         false,
         {""},
         {},
         {},
         true,
         5,
         vorher},
        {"Benutzerprofil ohne Frage", 3, false, {}, {}, {}, true, 3, vorher},
        {"neuer Name", 3, true, {"Neu"}, {}, {}, true, 6, mit("Neu")},
        {"anderes Profil: Nein fragt neu",
         3,
         true,
         {"Alt", "Neu"},
         {Antwort::Nein},
         {"Überschreibe Profil Alt?"},
         true,
         6,
         mit("Neu")},
        {"anderes Profil: Ja ueberschreibt",
         3,
         true,
         {"Alt"},
         {Antwort::Ja},
         {"Überschreibe Profil Alt?"},
         true,
         4,
         vorher},
        {"eigene Auswahl ohne Frage", 3, true, {"eigene Auswahl"}, {}, {}, true, 5, vorher},
        {"das ausgewaehlte Profil ohne Frage", 3, true, {"Meins"}, {}, {}, true, 3, vorher},
        {"Name eines eingebauten Profils gibt ein neues",
         0,
         false,
         {"alle Anbieter"},
         {},
         {},
         true,
         6,
         mit("alle Anbieter")},
        {"Abbrechen speichert nichts", 0, false, {std::nullopt}, {}, {}, false, 0, vorher},
        {"Abbrechen nach Nein",
         3,
         true,
         {"Alt", std::nullopt},
         {Antwort::Nein},
         {"Überschreibe Profil Alt?"},
         false,
         3,
         vorher},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Umgebung u;
        auto& profile = u.anwendung.einstellungen.profile();
        // User profiles at indices 3, 4 and 5, so cases can target the active one, another one or
        // the one named like the proposal.
        profile.push_back({"Meins", "|Frei []"});
        profile.push_back({"Alt", "|Sex []"});
        profile.push_back({"eigene Auswahl", "|Saison []"});
        const auto profileVorher = profile;
        u.anwendung.auswahl.gewaehltesProfil = f.ausgewaehlt;
        u.anwendung.einstellungen[Einstellung::AktivesProfil] =
            profile[static_cast<std::size_t>(f.ausgewaehlt)].name;
        // The selection to store, set directly: Angemeldet with a chosen
        // tariff, Teuer with its default.
        u.anbieter(Angemeldet).Tarifwahl = "Premium";
        // Filled directly rather than through ProfilAnwenden, so only the save is under test. The
        // stored string must name Teuer's tariff explicitly as Standard, even though it shows no
        // bracket.
        Kombifeld& gewaehlt = u.anwendung.auswahl.Gewaehlt;
        gewaehlt.Leeren();
        gewaehlt.Hinzufuegen("01012 Angemeldet [Premium]", Angemeldet);
        gewaehlt.Hinzufuegen("01013 Teuer", Teuer);
        u.plattform.eingaben = f.eingaben;
        u.plattform.antworten = f.antworten;

        EXPECT_EQ(ProfilSpeichern(u.anwendung, f.fragen), f.gespeichert);

        EXPECT_EQ(u.Profilnamen(), f.profilnamen);
        EXPECT_EQ(u.plattform.Meldungstexte(), f.fragetexte);
        for (const auto& m : u.plattform.meldungen) {
            EXPECT_EQ(m.symbol, Symbol::Frage);
            EXPECT_EQ(m.knoepfe, Knoepfe::JaNeinNeinVorgabe);
        }
        for (const auto& e : u.plattform.eingabeaufrufe) {
            EXPECT_EQ(e.aufforderung, "Bitte geben Sie einen Namen für das Profil an");
            EXPECT_EQ(e.titel, "Anbieterprofil speichern");
            EXPECT_EQ(e.vorschlag, "eigene Auswahl");
        }
        // Every scripted reply must be used up, which catches a save that asks fewer times than
        // the case expects.
        EXPECT_TRUE(u.plattform.eingaben.empty());
        EXPECT_TRUE(u.plattform.antworten.empty());
        EXPECT_EQ(u.anwendung.auswahl.gewaehltesProfil, f.ziel);
        const auto& ziel = profile[static_cast<std::size_t>(f.ziel)];
        EXPECT_EQ(u.anwendung.einstellungen[Einstellung::AktivesProfil], ziel.name);
        // Only the target profile may change, and only if the save succeeded; every other profile
        // must equal the snapshot. Appended profiles beyond the snapshot are only checked when
        // they are the target.
        for (std::size_t i = 0; i < profile.size(); ++i) {
            if (f.gespeichert && static_cast<int>(i) == f.ziel) {
                EXPECT_EQ(profile[i].daten, "|Angemeldet [Premium]|Teuer [Standard]");
            } else if (i < profileVorher.size()) {
                EXPECT_EQ(profile[i], profileVorher[i]);
            }
        }
    }
}

// Changing the selection while a built-in profile is active asks once for a name. The empty reply
// accepts "eigene Auswahl", appended at index 3 and made active. Its string writes every
// provider's current tariff, including single-tariff ones.
TEST(ProfilSpeichern, HinzuOderWegMitEingebautemProfilFragtNachDemNamen) {
    struct Fall {
        const char* name;
        int profil;
        std::function<void(Anwendung&)> aktion;
        std::string daten;
    };
    const Fall faelle[] = {
        {"=> bei ohne Anmeldung", 0, [](Anwendung& k) { AnbieterHinzufuegen(k, Teuer); },
         "|Frei [Standard]|Teuer [Standard]|Sex [Standard]|Saison [Normal]"},
        {"<= bei alle Anbieter", 2,
         [](Anwendung& k) {
             // Waehlen takes a list position. In "alle Anbieter" all five providers are listed in
             // file order, so position 2 happens to be Teuer.
             k.auswahl.Gewaehlt.Waehlen(Teuer);
             AnbieterEntfernen(k);
         },
         "|Frei [Standard]|Angemeldet [Basis]|Sex [Standard]|Saison [Normal]"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Umgebung u;
        ProfilWaehlen(u.anwendung, f.profil);
        u.plattform.eingaben = {""};
        f.aktion(u.anwendung);
        EXPECT_EQ(u.plattform.eingabeaufrufe.size(), 1u);
        ASSERT_EQ(u.anwendung.einstellungen.profile().size(), 4u);
        EXPECT_EQ(u.anwendung.einstellungen.profile()[3], (Profil{"eigene Auswahl", f.daten}));
        EXPECT_EQ(u.anwendung.einstellungen[Einstellung::AktivesProfil], "eigene Auswahl");
        EXPECT_EQ(u.anwendung.auswahl.gewaehltesProfil, 3);
    }
}

// With a user profile active, each add or remove is saved into it without a prompt. After Frei is
// added the list is Frei, Teuer, so position 1 highlights Teuer.
TEST(ProfilSpeichern, HinzuUndWegBeiBenutzerprofilSpeichernOhneFrage) {
    Umgebung u;
    u.BenutzerprofilAnwenden("Meins", "|Teuer []");
    AnbieterHinzufuegen(u.anwendung, Frei);
    EXPECT_EQ(u.anwendung.einstellungen.profile()[3].daten, "|Frei [Standard]|Teuer [Standard]");
    u.anwendung.auswahl.Gewaehlt.Waehlen(1);
    AnbieterEntfernen(u.anwendung);
    EXPECT_EQ(u.anwendung.einstellungen.profile()[3].daten, "|Frei [Standard]");
    // Nothing highlighted: "<=" does nothing.
    AnbieterEntfernen(u.anwendung);
    EXPECT_EQ(u.anwendung.einstellungen.profile()[3].daten, "|Frei [Standard]");
    EXPECT_TRUE(u.plattform.eingabeaufrufe.empty());
}

// A built-in profile cannot be deleted: an error message, and nothing changes. For a user profile,
// the confirmation switches to profile 0 either way, and only Ja removes the profile. Switching
// also re-applies profile 0's selection, so the list shows it; otherwise the list stays as it was.
TEST(ProfilLoeschen, EingebautNieBenutzerprofilNachFrage) {
    struct Fall {
        const char* name;
        int ausgewaehlt;
        std::deque<Antwort> antworten;
        Symbol symbol;
        std::string meldung;
        std::vector<std::string> profilnamen;
        int danach;
    };
    const std::vector<std::string> eingebaut = {"ohne Anmeldung", "ohne Mindestumsatz", "alle Anbieter"};
    auto mit = [&](std::vector<std::string> weitere) {
        auto namen = eingebaut;
        namen.insert(namen.end(), weitere.begin(), weitere.end());
        return namen;
    };
    const Fall faelle[] = {
        {"eingebautes Profil",
         1,
         {},
         Symbol::Fehler,
         "Dieses Profil kann nicht gelöscht werden!",
         mit({"Meins", "Alt"}),
         1},
        {"Nein behaelt es, wechselt aber",
         3,
         {Antwort::Nein},
         Symbol::Frage,
         "Soll das Profil Meins wirklich gelöscht werden?",
         mit({"Meins", "Alt"}),
         0},
        {"Ja loescht es",
         3,
         {Antwort::Ja},
         Symbol::Frage,
         "Soll das Profil Meins wirklich gelöscht werden?",
         mit({"Alt"}),
         0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Umgebung u;
        u.anwendung.einstellungen.profile().push_back({"Meins", "|Teuer []"});
        u.anwendung.einstellungen.profile().push_back({"Alt", "|Sex []"});
        ProfilWaehlen(u.anwendung, f.ausgewaehlt);
        const auto eintraegeVorher = u.Eintraege();
        u.plattform.antworten = f.antworten;

        ProfilLoeschen(u.anwendung);

        ASSERT_EQ(u.plattform.meldungen.size(), 1u);
        EXPECT_EQ(u.plattform.meldungen[0].text, f.meldung);
        EXPECT_EQ(u.plattform.meldungen[0].symbol, f.symbol);
        EXPECT_EQ(u.Profilnamen(), f.profilnamen);
        EXPECT_EQ(u.anwendung.auswahl.gewaehltesProfil, f.danach);
        EXPECT_EQ(u.anwendung.einstellungen[Einstellung::AktivesProfil],
                  u.Profilnamen()[static_cast<std::size_t>(f.danach)]);
        if (f.danach == 0) {
            EXPECT_EQ(u.Eintraege(),
                      (std::vector<std::string>{"01011 Frei", "0190123 Sex", "01014 Saison [Normal]"}));
        } else {
            EXPECT_EQ(u.Eintraege(), eintraegeVorher);
        }
    }
}

// Rows give each valid tariff with its minimum turnover in DM; markiert is the row of the current
// tariff, here 2 for the default Basis. Clicking a row makes it the choice, saves it into user
// profile 3 without a prompt and requests recalculation. The bracketed amount and surrounding
// blanks are stripped from the clicked text, so "Premium [25.00 DM]" and "  Basis  " match their
// tariffs.
TEST(TarifWaehlen, KlickAufEinenTarifWaehltUndSpeichert) {
    Umgebung u;
    u.BenutzerprofilAnwenden("Meins", "|Teuer []|Angemeldet []");
    EXPECT_EQ(TariflisteZeilen(u.anwendung, Angemeldet),
              (Tarifliste{{"Premium [25.00 DM]", "P", "Basis"}, 2}));
    EXPECT_EQ(TariflisteZeilen(u.anwendung, Teuer), (Tarifliste{{"Standard [10.00 DM]"}, 0}));
    u.anwendung.fenster.NeuBerechnen = false;

    TarifWaehlen(u.anwendung, Angemeldet, "Premium [25.00 DM]");

    EXPECT_EQ(u.anbieter(Angemeldet).Tarifwahl, "Premium");
    EXPECT_EQ(u.anbieter(Angemeldet).AktuellerTarif.Tarifname, "Premium");
    EXPECT_EQ(u.Eintraege(), (std::vector<std::string>{"01012 Angemeldet [Premium]", "01013 Teuer"}));
    EXPECT_EQ(u.anwendung.auswahl.Gewaehlt.gewaehlt, 0);
    EXPECT_EQ(u.anwendung.einstellungen.profile()[3].daten, "|Angemeldet [Premium]|Teuer [Standard]");
    EXPECT_EQ(TariflisteZeilen(u.anwendung, Angemeldet).markiert, 0);
    EXPECT_TRUE(u.anwendung.fenster.NeuBerechnen);

    TarifWaehlen(u.anwendung, Angemeldet, "  Basis  ");
    EXPECT_EQ(u.anbieter(Angemeldet).AktuellerTarif.Tarifname, "Basis");
    EXPECT_EQ(u.anwendung.einstellungen.profile()[3].daten, "|Angemeldet [Basis]|Teuer [Standard]");
    EXPECT_TRUE(u.plattform.eingabeaufrufe.empty());
}

// With a built-in profile active every change asks for a profile name;
// cancelling it takes the change back, so nothing is priced that no profile
// holds.
TEST(TarifWaehlen, AbgebrocheneProfilfrageNimmtDieAenderungZurueck) {
    // Each change is made under profile 0 with a cancelled name prompt; selection, places,
    // Saison's tariff and all profiles must equal their earlier state.
    const struct {
        const char* name;
        std::function<void(Umgebung&)> aenderung;
    } faelle[] = {
        {"Tarifklick", [](Umgebung& u) { TarifWaehlen(u.anwendung, Saison, "Sommer"); }},
        {"=>", [](Umgebung& u) { AnbieterHinzufuegen(u.anwendung, Teuer); }},
        {"<=",
         [](Umgebung& u) {
             // Position 0 in the list of profile 0 is Frei.
             u.anwendung.auswahl.Gewaehlt.Waehlen(0);
             AnbieterEntfernen(u.anwendung);
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Umgebung u;
        ASSERT_EQ(u.anwendung.einstellungen[Einstellung::AktivesProfil], "ohne Anmeldung");
        const auto eintraegeVorher = u.Eintraege();
        const auto platzeVorher = u.Auswahlplaetze();
        const std::string tarifVorher = u.anbieter(Saison).AktuellerTarif.Tarifname;
        const std::string tarifwahlVorher = u.anbieter(Saison).Tarifwahl;
        const auto profileVorher = u.anwendung.einstellungen.profile();
        u.plattform.eingaben = {std::nullopt};

        fall.aenderung(u);

        EXPECT_EQ(u.plattform.eingabeaufrufe.size(), 1u);
        EXPECT_EQ(u.Eintraege(), eintraegeVorher);
        EXPECT_EQ(u.Auswahlplaetze(), platzeVorher);
        EXPECT_EQ(u.anbieter(Saison).Tarifwahl, tarifwahlVorher);
        EXPECT_EQ(u.anbieter(Saison).AktuellerTarif.Tarifname, tarifVorher);
        EXPECT_EQ(u.anwendung.einstellungen.profile(), profileVorher);
        EXPECT_EQ(u.anwendung.einstellungen[Einstellung::AktivesProfil], "ohne Anmeldung");
    }
}

// The list is built from the window's date text on each call, without reassigning tariffs. In June
// both Saison tariffs are listed with Normal (row 1) marked; in September only Normal is listed.
// Index -1 and 5, one past the last provider, give an empty list.
TEST(TariflisteZeilen, NurGueltigeTarifeUndUngueltigerAnbieter) {
    Umgebung u;
    EXPECT_EQ(TariflisteZeilen(u.anwendung, Saison), (Tarifliste{{"Sommer", "Normal"}, 1}));
    u.anwendung.fenster.ZarnDatum.text = "04.09.2003";
    EXPECT_EQ(TariflisteZeilen(u.anwendung, Saison), (Tarifliste{{"Normal"}, 0}));
    EXPECT_EQ(TariflisteZeilen(u.anwendung, -1), Tarifliste{});
    EXPECT_EQ(TariflisteZeilen(u.anwendung, 5), Tarifliste{});
}

// Visibility cases for one provider. Immer shows class 0 only, and a provider already in the
// selection is shown whatever its class. Kein190 hides providers whose text starts with 0190, even
// selected ones, while "010190" only contains the digits and stays visible.
TEST(AnbieterSichtbar, KlasseAuswahlUnd0190) {
    struct Fall {
        int klasse;
        int auswahlplatz;
        const char* anbietertext;
        bool immer;
        bool kein190;
        bool sichtbar;
    };
    const Fall faelle[] = {
        {0, -1, "01011 A", true, false, true},  {0, -1, "01011 A", false, false, false},
        {1, -1, "01011 A", true, false, false}, {2, 0, "01011 A", false, false, true},
        {0, 0, "0190123 A", true, true, false}, {0, -1, "0190123 A", true, true, false},
        {0, 0, "0190123 A", true, false, true}, {2, 3, "010190 A", false, true, true},
    };
    test::PlattformAttrappe plattform;
    Stelluhr uhr{kJuni, 0};
    // No file is read here, so the folder need not exist; a single default provider is reused and
    // changed for each case.
    Anwendung anwendung{"/nirgends", plattform, uhr};
    anwendung.verzeichnis.anbieter.resize(1);
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.anbietertext) + " Klasse " + std::to_string(f.klasse) + " Platz " +
                     std::to_string(f.auswahlplatz) + (f.immer ? " immer" : "") +
                     (f.kein190 ? " kein190" : ""));
        Anbieter& a = anwendung.verzeichnis.anbieter[0];
        a.Anbieterklasse = f.klasse;
        a.Auswahlplatz = static_cast<std::int16_t>(f.auswahlplatz);
        a.Anbietertext = f.anbietertext;
        anwendung.auswahl.Immer = f.immer;
        anwendung.auswahl.Kein190 = f.kein190;
        EXPECT_EQ(AnbieterSichtbar(anwendung, 0), f.sichtbar);
    }
    // Indices outside the directory report not visible rather than failing.
    EXPECT_FALSE(AnbieterSichtbar(anwendung, -1));
    EXPECT_FALSE(AnbieterSichtbar(anwendung, 1));
}

} // namespace
} // namespace zarn
