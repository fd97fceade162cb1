/*
 * Tests for the partner list kept in ZARN.DAT: loading and sorting it, saving it, deleting
 * entries, choosing a partner and checking a typed name when the partner box is left. Most tests
 * build a Partneranwendung, which writes area codes, countries and a ZARN.DAT into a program
 * folder and loads them. The tests then call the partner functions and check the window fields
 * (LogPartner, OrtNach, AktuelleZone) and the messages the test platform recorded. Answers to
 * questions are queued beforehand in plattform.antworten. Each entry's data live in PartnerDaten
 * under the number that LogPartner.daten holds for its list position; that text is the rest of the
 * line after the name.
 */
#include "bedienung/Partner.h"

#include "Zonenbilder.h"
#include "bedienung/Laender.h"
#include "bedienung/Vorwahlen.h"
#include "tarif/Tariftabelle.h"
#include "zonen/Zonenmeldungen.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace zarn {
namespace {

using test::Testanwendung;

// ZARN.DAT as it lies on disk: Windows-1252, CR LF.
std::string Datei(const std::vector<std::string>& zeilen) {
    // Builds file bytes the way PartnerSpeichern writes them, so a save can be compared byte for
    // byte with Datei of the expected lines.
    std::string d;
    for (const auto& z : zeilen) {
        // Every line gets CR LF, the last one included; the expected save output at the
        // ListenreihenfolgeWindows1252 test also ends in CR LF.
        d += Utf8NachCp1252(z) + "\r\n";
    }
    return d;
}

// A program folder with area codes, countries and ZARN.DAT, loaded as at
// start-up; OrtVon is Essen.
struct Partneranwendung : Testanwendung {
    // Area codes and countries are written and loaded before ZARN.DAT, in start-up order, so that
    // zones derived from numbers can be checked against the Ruhrgebiet area codes.
    explicit Partneranwendung(const std::string& zarnDat) {
        ordner.Schreiben("vorwahl.dat", test::VorwahlDat(test::Ruhrgebiet()));
        ordner.Schreiben("ausland.dat", test::AuslandDat(test::Nordamerika(), 2));
        ordner.Schreiben("ZARN.DAT", zarnDat);
        VorwahlenLaden(anwendung);
        PartnerLaden(anwendung);
    }
    // Exact, case-sensitive search of the displayed list; with duplicate names it returns the
    // first. -1 means the name is not listed.
    int Index(const std::string& name) const {
        const auto& e = anwendung.fenster.LogPartner.eintraege;
        const auto it = std::find(e.begin(), e.end(), name);
        return it == e.end() ? -1 : static_cast<int>(it - e.begin());
    }
    // Goes from the list position to the data number and on to PartnerDaten. "?" stands for a name
    // that is not in the list, so tests can show that no entry was created.
    std::string GespeichertFuer(const std::string& name) const {
        const int i = Index(name);
        return i < 0 ? "?"
                     : anwendung.partner.PartnerDaten[static_cast<std::size_t>(
                           anwendung.fenster.LogPartner.daten[static_cast<std::size_t>(i)])];
    }
};

// One partner with a number and zone, one with a stored country, one whose stored zone disagrees
// with its number, and one without a number. Sorted, they read Büro, Nachbar, Oma, Tante.
const std::vector<std::string> kFamilie{
    "Oma, Vorwahl 0208-123, Zone 1",
    "Tante, Vorwahl 0208, Zone 9 Kanada 001",
    "Nachbar, Vorwahl 0201-12, Zone 3",
    "Büro, Zone 6",
};

// A lone CR also ends a line here: "Oma, Zone 2\rBernd, Zone 6" yields two entries, so six names
// come out. The empty line is skipped and gets no number.
TEST(PartnerLaden, SortiertOhneGrossKleinMitDoppeltenNamen) {
    // LF-only and empty lines as a Linux editor leaves them; no line end at
    // the end.
    Partneranwendung t(
        "oma, Zone 1\r\nBernd, Zone 3\nZoe\r\n\r\n\xC4rztin, Zone 4\r\nOma, Zone 2\rBernd, Zone 6");
    // Sorting ignores case and puts Ärztin before Bernd. Names that are equal apart from case, or
    // identical, keep their file order: oma before Oma, and the first Bernd before the second.
    EXPECT_EQ(t.f().LogPartner.eintraege,
              (std::vector<std::string>{"Ärztin", "Bernd", "Bernd", "oma", "Oma", "Zoe"}));
    // Numbers follow file order, counting only non-empty lines: oma 1, Bernd 2, Zoe 3, Ärztin 4,
    // Oma 5, Bernd 6. Read through the sorted list, that gives 4, 2, 6, 1, 5, 3.
    EXPECT_EQ(t.f().LogPartner.daten, (std::vector<int>{4, 2, 6, 1, 5, 3}));
    // The counter equals the highest number handed out. Slot 0 stays empty, as the next check
    // shows, because numbering starts at 1.
    EXPECT_EQ(t.p().PartnerZaehler, 6);
    EXPECT_EQ(t.p().PartnerDaten[4], ", Zone 4");
    EXPECT_EQ(t.p().PartnerDaten[0], "");
    // Loading selects nothing.
    EXPECT_EQ(t.f().LogPartner.gewaehlt, -1);
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

// A missing ZARN.DAT means an empty list without a message. A ZARN.DAT that exists but cannot be
// read, here a directory, leaves the list empty and raises exactly one warning.
TEST(PartnerLaden, FehlendeDateiStillLesefehlerMitWarnung) {
    Testanwendung ohne;
    PartnerLaden(ohne.anwendung);
    EXPECT_EQ(ohne.f().LogPartner.anzahl(), 0);
    EXPECT_TRUE(ohne.plattform.meldungen.empty());

    Testanwendung verzeichnis;
    std::filesystem::create_directory(verzeichnis.ordner.pfad() / "ZARN.DAT");
    PartnerLaden(verzeichnis.anwendung);
    EXPECT_EQ(verzeichnis.f().LogPartner.anzahl(), 0);
    ASSERT_EQ(verzeichnis.plattform.meldungen.size(), 1u);
    EXPECT_EQ(verzeichnis.plattform.meldungen[0].text, "Fehler beim Lesen von ZARN.DAT");
    EXPECT_EQ(verzeichnis.plattform.meldungen[0].symbol, Symbol::Warnung);
}

// DatenPfad is put in front of the file name as plain text, not joined as a directory. "alt_"
// therefore gives alt_ZARN.DAT, an empty or relative prefix is taken from the program folder, and
// an absolute one is used as it stands.
TEST(PartnerLaden, DatenPfadIstPraefix) {
    struct Fall {
        const char* name;
        std::string praefix;
        std::filesystem::path datei;
    };
    Testanwendung t;
    const auto ordner = t.ordner.pfad();
    std::filesystem::create_directory(ordner / "daten");
    for (const Fall& fall :
         {Fall{"leer", "", ordner / "ZARN.DAT"}, Fall{"relativ", "daten/", ordner / "daten" / "ZARN.DAT"},
          Fall{"absolut", (ordner / "daten").string() + "/", ordner / "daten" / "ZARN.DAT"},
          Fall{"Namensanfang", "alt_", ordner / "alt_ZARN.DAT"}}) {
        SCOPED_TRACE(fall.name);
        t.anwendung.einstellungen[Einstellung::DatenPfad] = fall.praefix;
        EXPECT_EQ(PartnerDatei(t.anwendung), fall.datei);
        { std::ofstream(fall.datei, std::ios::binary) << "Oma, Zone 4\r\n"; }
        PartnerLaden(t.anwendung);
        EXPECT_EQ(t.f().LogPartner.eintraege, std::vector<std::string>{"Oma"});
        // The file is removed so that the next case cannot load a leftover from this one.
        std::filesystem::remove(fall.datei);
    }
}

// Saving follows the sorted list order, not the file order, writes Windows-1252 with CR LF and
// keeps both lines of a duplicated name.
TEST(PartnerSpeichern, ListenreihenfolgeWindows1252UndDoppelteNamen) {
    Partneranwendung t(Datei({"Zoe, Zone 1", "Bernd", "Ärztin, Vorwahl 0201-1, Zone 4", "Bernd, Zone 3"}));
    ASSERT_TRUE(PartnerSpeichern(t.anwendung));
    EXPECT_EQ(t.ordner.Lesen("ZARN.DAT"),
              "\xC4rztin, Vorwahl 0201-1, Zone 4\r\nBernd\r\nBernd, Zone 3\r\nZoe, Zone 1\r\n");
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

TEST(PartnerSpeichern, FehlerMeldetUndLaesstAlteDateiStehen) {
    struct Fall {
        const char* name;
        std::string praefix;
    };
    // Both prefixes make the target unwritable: one names a folder that does not exist, the other
    // leads to a ZARN.DAT that is a non-empty directory.
    for (const Fall& fall : {Fall{"Ordner fehlt", "fehlt/"}, Fall{"ZARN.DAT ist ein Ordner", "ordner/"}}) {
        SCOPED_TRACE(fall.name);
        Partneranwendung t(Datei(kFamilie));
        std::filesystem::create_directories(t.ordner.pfad() / "ordner" / "ZARN.DAT" / "inhalt");
        t.anwendung.einstellungen[Einstellung::DatenPfad] = fall.praefix;
        EXPECT_FALSE(PartnerSpeichern(t.anwendung));
        EXPECT_EQ(t.plattform.Meldungstexte(),
                  std::vector<std::string>{"Fehler beim Speichern der Gesprächspartner"});
        EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Warnung);
        // The directory standing in the way, with its content, is still there after the failed
        // save.
        EXPECT_TRUE(std::filesystem::is_directory(t.ordner.pfad() / "ordner" / "ZARN.DAT" / "inhalt"));
        // No temporary file is left behind.
        int dateien = 0;
        // The whole tree is walked, so a temporary file left in any subfolder would raise the
        // count above the three files Partneranwendung wrote.
        for (const auto& e : std::filesystem::recursive_directory_iterator(t.ordner.pfad())) {
            dateien += e.is_regular_file() ? 1 : 0;
        }
        EXPECT_EQ(dateien, 3) << "vorwahl.dat, ausland.dat, ZARN.DAT";
    }
}

// The disk fills up in the middle of the write: the file size limit makes
// write() fail as a full disk does.
TEST(PartnerSpeichern, AbgebrochenesSchreibenLaesstAlteDateiStehen) {
    // 200 lines come to well over the 1024-byte limit set below, so the write fails partway.
    std::vector<std::string> viele;
    for (int i = 0; i < 200; ++i) {
        viele.push_back("Partner " + std::to_string(i) + ", Vorwahl 0201-" + std::to_string(i) + ", Zone 4");
    }
    Partneranwendung t(Datei(viele));
    // The 200 partners stay in memory while the disk now holds a short file. The failed save has
    // to leave that file unchanged.
    t.ordner.Schreiben("ZARN.DAT", std::string("Oma, Zone 4\r\n"));

    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    // By POSIX, exceeding RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default. Ignoring
    // it makes write() return an error instead.
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit eng = alt;
    // Only the soft limit is lowered, so it can be raised back to the old value afterwards.
    eng.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &eng), 0);
    const bool gespeichert = PartnerSpeichern(t.anwendung);
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altesSignal);

    EXPECT_FALSE(gespeichert);
    EXPECT_EQ(t.plattform.Meldungstexte(),
              std::vector<std::string>{"Fehler beim Speichern der Gesprächspartner"});
    EXPECT_EQ(t.ordner.Lesen("ZARN.DAT"), "Oma, Zone 4\r\n");
    // Only the top level is counted: vorwahl.dat, ausland.dat and ZARN.DAT.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.ordner.pfad()), {}), 3)
        << "no temporary file";
}

// The question defaults to No. Answering No leaves all four entries and does not mark the list as
// changed.
TEST(PartnerLoeschen, FragtUndEntferntNurBeiJa) {
    Partneranwendung t(Datei(kFamilie));
    LogPartnerWaehlen(t.anwendung, t.Index("Oma"));
    t.plattform.antworten = {Antwort::Nein};
    PartnerLoeschen(t.anwendung);
    ASSERT_EQ(t.plattform.meldungen.size(), 1u);
    EXPECT_EQ(t.plattform.meldungen[0].text, "Gesprächspartner Oma löschen?");
    EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Frage);
    EXPECT_EQ(t.plattform.meldungen[0].knoepfe, Knoepfe::JaNeinNeinVorgabe);
    EXPECT_EQ(t.f().LogPartner.anzahl(), 4);
    EXPECT_FALSE(t.f().PartnerGeaendert);

    t.plattform.antworten = {Antwort::Ja};
    PartnerLoeschen(t.anwendung);
    // Yes removes the entry, clears the selection and marks ZARN.DAT for writing. The following
    // save writes the three remaining partners in sorted order.
    EXPECT_EQ(t.Index("Oma"), -1);
    EXPECT_EQ(t.f().LogPartner.gewaehlt, -1);
    EXPECT_TRUE(t.f().PartnerGeaendert);
    ASSERT_TRUE(PartnerSpeichern(t.anwendung));
    EXPECT_EQ(t.ordner.Lesen("ZARN.DAT"), Datei({"Büro, Zone 6", "Nachbar, Vorwahl 0201-12, Zone 3",
                                                 "Tante, Vorwahl 0208, Zone 9 Kanada 001"}));

    // Nothing selected: only the typed text goes.
    t.f().LogPartner.text = "Unbekannt";
    // With nothing selected there is no question, so the message count stays at the two recorded
    // before.
    PartnerLoeschen(t.anwendung);
    EXPECT_EQ(t.f().LogPartner.text, "");
    EXPECT_EQ(t.plattform.meldungen.size(), 2u);
}

TEST(LogPartnerClick, PartnerSetztNummerZoneUndLand) {
    struct Fall {
        const char* name;
        int zone;
        const char* nummer;
        const char* land;
    };
    const std::vector<Fall> faelle{
        {"Oma", Zone50km, "0208-123", ""},
        // The stored country wins over the number, which would give 50km.
        {"Tante", ZoneAusland, "0208", "Kanada 001"},
        // Stored as Fern, but the number lies in the own local network.
        {"Nachbar", ZoneOrt, "0201-12", ""},
        {"Büro", ZoneD1, "", ""},
    };
    // Each case starts from a fresh load. The zone is preset to ZoneEPlus so that choosing a
    // partner visibly sets it.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Partneranwendung t(Datei(kFamilie));
        t.f().AktuelleZone = ZoneEPlus;
        LogPartnerWaehlen(t.anwendung, t.Index(fall.name));
        EXPECT_EQ(t.f().AktuelleZone, fall.zone);
        EXPECT_EQ(t.f().OrtNach.text, fall.nummer);
        // The country field is enabled only for the foreign zone and then shows the stored
        // country.
        EXPECT_EQ(t.f().TarifWahl.aktiv, fall.zone == ZoneAusland);
        if (fall.zone == ZoneAusland) {
            EXPECT_EQ(t.f().TarifWahl.text, fall.land);
        }
        EXPECT_TRUE(t.f().NeuBerechnen);
        EXPECT_EQ(t.f().LogPartner.text, fall.name);
        EXPECT_TRUE(t.plattform.meldungen.empty());

        // Leaving the box stores what the inputs now say; only a real
        // difference marks ZARN.DAT for writing.
        LogPartnerVerlassen(t.anwendung);
        // Only Nachbar differs: the zone now comes from its number, not from its stored zone, so
        // what the inputs say no longer matches the stored line.
        EXPECT_EQ(t.f().PartnerGeaendert, std::string(fall.name) == "Nachbar");
        EXPECT_FALSE(t.f().PartnerAendern);
        // Leaving the box keeps the partner selected.
        EXPECT_EQ(t.f().LogPartner.gewaehlt, t.Index(fall.name));
    }
}

TEST(StartpartnerWaehlen, OhneRuecksichtAufGrossKlein) {
    struct Fall {
        const char* einstellung;
        const char* gewaehlt; // "" = none
    };
    // The setting must match a whole name, ignoring case, umlauts included. A prefix such as "Om",
    // or an empty setting, selects nothing and returns false.
    for (const Fall& fall :
         {Fall{"OMA", "Oma"}, Fall{"büro", "Büro"}, Fall{"BÜRO", "Büro"}, Fall{"Om", ""}, Fall{"", ""}}) {
        SCOPED_TRACE(fall.einstellung);
        Partneranwendung t(Datei(kFamilie));
        t.anwendung.einstellungen[Einstellung::Partner] = fall.einstellung;
        EXPECT_EQ(StartpartnerWaehlen(t.anwendung), *fall.gewaehlt != '\0');
        EXPECT_EQ(t.f().LogPartner.text, fall.gewaehlt);
        if (*fall.gewaehlt != '\0') {
            // The number field is filled with the number that PartnerDatenLesen reads from the
            // stored data.
            EXPECT_EQ(t.f().OrtNach.text, PartnerDatenLesen(t.anwendung).nummer);
        }
    }
}

// Going by the case names, mode 1 is leaving the box, 0 a change and 2 a call being logged. For a
// new name the mode comes back unchanged.
TEST(PartnerPruefen, NeuerName) {
    struct Fall {
        const char* name;
        int modus;
        std::vector<Antwort> antworten;
        bool nachSichtbar;
        bool angelegt;
        std::vector<std::string> meldungen;
        const char* gespeichert; // data right after the check
    };
    // The question text carries "\n\r" between the fixed part and the name, exactly as recorded.
    const std::string frage = "Neuer Gesprächspartner \n\rOpa?";
    const std::vector<Fall> faelle{
        {"verlassen, OK", 1, {Antwort::Ok}, true, true, {frage, "Geben Sie nun die Telefonnummer an"}, ""},
        {"verlassen, Abbrechen", 1, {Antwort::Abbrechen}, true, false, {frage}, "?"},
        {"Aenderung, ohne Nummernfeld",
         0,
         {Antwort::Ok},
         false,
         true,
         {frage, "Geben Sie nun die Tarifzone an"},
         ""},
        {"Gespraech wird protokolliert", 2, {}, true, true, {}, ", Vorwahl 030-1, Zone 3"},
    };
    // In modes 0 and 1, OK creates the entry with empty data and points to the next input;
    // Abbrechen clears the name and creates nothing. In mode 2 the entry is created without asking
    // and gets its data at once.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Partneranwendung t(Datei(kFamilie));
        t.f().OrtNach = Textfeld{"030-1", true, fall.nachSichtbar};
        t.f().AktuelleZone = ZoneFern;
        t.f().LogPartner.text = "Opa";
        t.plattform.antworten.assign(fall.antworten.begin(), fall.antworten.end());
        EXPECT_EQ(PartnerPruefen(t.anwendung, fall.modus), fall.modus);
        EXPECT_EQ(t.plattform.Meldungstexte(), fall.meldungen);
        EXPECT_EQ(t.GespeichertFuer("Opa"), fall.gespeichert);
        EXPECT_EQ(t.f().OrtNach.text, "030-1") << "the typed number survives the new entry";
        EXPECT_EQ(t.f().PartnerGeaendert, fall.angelegt);
        if (!fall.angelegt) {
            EXPECT_EQ(t.f().LogPartner.text, "");
            EXPECT_EQ(t.f().LogPartner.anzahl(), 4);
            continue;
        }
        EXPECT_EQ(t.f().LogPartner.eintraege,
                  (std::vector<std::string>{"Büro", "Nachbar", "Oma", "Opa", "Tante"}));
        EXPECT_EQ(t.f().LogPartner.gewaehlt, t.Index("Opa"));
        // The new partner takes the next number after the four loaded, 5, and the counter follows.
        EXPECT_EQ(t.f().LogPartner.daten[static_cast<std::size_t>(t.Index("Opa"))], 5);
        EXPECT_EQ(t.p().PartnerZaehler, 5);
        if (fall.modus != 2) {
            EXPECT_EQ(t.plattform.meldungen[0].knoepfe, Knoepfe::OkAbbrechen);
            EXPECT_EQ(t.plattform.meldungen[1].symbol, Symbol::Information);
            EXPECT_TRUE(t.f().PartnerAendern);
            // Focus goes to the number field when it is visible, and to Gebuehren otherwise,
            // matching which hint was shown.
            EXPECT_EQ(t.f().fokus, fall.nachSichtbar ? Fokus::OrtNach : Fokus::Gebuehren);
            // The data come with the next time the number is left.
            t.f().OrtNach.text = "0208";
            OrtNachVerlassen(t.anwendung);
            EXPECT_EQ(t.GespeichertFuer("Opa"), ", Vorwahl 0208, Zone 1");
            EXPECT_FALSE(t.f().PartnerAendern);
        }
    }
}

// An exact name that was typed and left returns mode 2 without a question. A selected name in mode
// 0 asks whether to change it, and only Yes sets PartnerAendern. Mode 2 never asks. A name that
// differs only in case counts as new, and an empty name does nothing.
TEST(PartnerPruefen, VorhandenerName) {
    struct Fall {
        const char* name;
        const char* getippt;
        bool auswaehlen;
        int modus;
        std::vector<Antwort> antworten;
        int modusDanach;
        std::vector<std::string> meldungen;
        bool aendern;
    };
    const std::vector<Fall> faelle{
        {"getippt und verlassen", "Oma", false, 1, {}, 2, {}, false},
        {"Aenderung Ja",
         "Oma",
         true,
         0,
         {Antwort::Ja},
         0,
         {"Telefonnummer/Zone ändern für Oma?", "Geben Sie nun die Telefonnummer an"},
         true},
        {"Aenderung Nein", "Oma", true, 0, {Antwort::Nein}, 0, {"Telefonnummer/Zone ändern für Oma?"}, false},
        {"protokolliert", "Oma", true, 2, {}, 2, {}, false},
        {"anders geschrieben ist neu",
         "oma",
         false,
         1,
         {Antwort::Abbrechen},
         1,
         {"Neuer Gesprächspartner \n\roma?"},
         false},
        {"leer", "", false, 1, {}, 1, {}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Partneranwendung t(Datei(kFamilie));
        if (fall.auswaehlen) {
            LogPartnerWaehlen(t.anwendung, t.Index(fall.getippt));
        } else {
            t.f().LogPartner.text = fall.getippt;
        }
        t.plattform.antworten.assign(fall.antworten.begin(), fall.antworten.end());
        EXPECT_EQ(PartnerPruefen(t.anwendung, fall.modus), fall.modusDanach);
        EXPECT_EQ(t.plattform.Meldungstexte(), fall.meldungen);
        EXPECT_EQ(t.f().PartnerAendern, fall.aendern);
        EXPECT_EQ(t.f().LogPartner.anzahl(), 4);
        EXPECT_FALSE(t.f().PartnerGeaendert) << "the inputs still describe the partner";
        // Typing the exact name is enough to select Oma and fill in her number, without picking
        // her from the list.
        if (std::string(fall.getippt) == "Oma") {
            EXPECT_EQ(t.f().LogPartner.gewaehlt, t.Index("Oma"));
            EXPECT_EQ(t.f().OrtNach.text, "0208-123");
        }
    }
}

TEST(LogPartnerTaste, OmaWirdVorgeschlagenUndGewaehlt) {
    Partneranwendung t(Datei(kFamilie));
    // 'o' is completed to Oma. The two numbers of the input state change from 1,2 to 2,1 when 'm'
    // follows, and always add up to the name's length.
    Ergaenzung e = LogPartnerTaste(t.anwendung, {"", 0, 0}, U'o');
    EXPECT_EQ(e.stand, (Eingabestand{"Oma", 1, 2}));
    e = LogPartnerTaste(t.anwendung, e.stand, U'm');
    EXPECT_EQ(e.stand, (Eingabestand{"Oma", 2, 1}));
    EXPECT_TRUE(e.verbraucht);
    // Completing to an entry also selects it, which fills in the number and the zone.
    EXPECT_EQ(t.f().LogPartner.gewaehlt, t.Index("Oma"));
    EXPECT_EQ(t.f().OrtNach.text, "0208-123");
    EXPECT_EQ(t.f().AktuelleZone, Zone50km);

    // A letter that fits no entry deselects, so that leaving the box offers
    // a new partner.
    e = LogPartnerTaste(t.anwendung, e.stand, U'x');
    // 'x' is not consumed. The text falls back to the typed part "Om" and the selection is
    // cleared.
    EXPECT_FALSE(e.verbraucht);
    EXPECT_EQ(t.f().LogPartner.gewaehlt, -1);
    EXPECT_EQ(t.f().LogPartner.text, "Om");

    // Enter is consumed and moves focus to the duration field when that field is enabled.
    t.f().Dauer.aktiv = true;
    e = LogPartnerTaste(t.anwendung, e.stand, kTasteEnter);
    EXPECT_TRUE(e.verbraucht);
    EXPECT_EQ(t.f().fokus, Fokus::Dauer);
}

// Any edit of a selected partner's name (typed inside it, Delete, paste,
// cut) deselects the partner, so that leaving the box asks about the new
// name instead of keeping the old partner behind the new text.
TEST(LogPartnerTextGeaendert, BearbeiteterNameIstNichtMehrDerGewaehltePartner) {
    struct Fall {
        const char* text;
        bool bleibtGewaehlt;
        std::vector<std::string> meldungen;
    };
    // Any text other than the selected name clears the selection. Leaving then asks about the new
    // name, except for empty text. The unchanged name keeps Oma selected.
    const std::vector<Fall> faelle{
        {"Oxma", false, {"Neuer Gesprächspartner \n\rOxma?"}},
        {"Om", false, {"Neuer Gesprächspartner \n\rOm?"}},
        {"Oma Müller", false, {"Neuer Gesprächspartner \n\rOma Müller?"}},
        {"", false, {}},
        {"Oma", true, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        Partneranwendung t(Datei(kFamilie));
        LogPartnerWaehlen(t.anwendung, t.Index("Oma"));
        LogPartnerTextGeaendert(t.anwendung, fall.text);
        EXPECT_EQ(t.f().LogPartner.text, fall.text);
        EXPECT_EQ(t.f().LogPartner.gewaehlt, fall.bleibtGewaehlt ? t.Index("Oma") : -1);
        // One Abbrechen is queued for each question the case expects, so nothing is created.
        t.plattform.antworten.assign(fall.meldungen.size(), Antwort::Abbrechen);
        LogPartnerVerlassen(t.anwendung);
        EXPECT_EQ(t.plattform.Meldungstexte(), fall.meldungen);
    }
}

// A rejected number empties the number field; passing through the partner
// box then must not store the partner without its number unasked.
TEST(PartnerPruefen, GeleerteNummerErsetztDieGespeicherteNichtUngefragt) {
    struct Fall {
        const char* name;
        Antwort antwort;
        const char* gespeichert;
        const char* nummerDanach;
    };
    // Leaving with an emptied number asks about the selected partner. No puts the stored number
    // back into the field; Yes stores the line without its area code. In both cases Oma stays
    // selected.
    const Fall faelle[] = {
        {"Nein behaelt die Nummer", Antwort::Nein, ", Vorwahl 0208-123, Zone 1", "0208-123"},
        {"Ja speichert ohne Nummer", Antwort::Ja, ", Zone 1", ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Partneranwendung t(Datei(kFamilie));
        LogPartnerWaehlen(t.anwendung, t.Index("Oma"));
        t.f().OrtNach.text.clear();
        t.plattform.antworten = {fall.antwort};
        LogPartnerVerlassen(t.anwendung);
        EXPECT_EQ(t.plattform.Meldungstexte(),
                  std::vector<std::string>{"Telefonnummer/Zone ändern für Oma?"});
        EXPECT_EQ(t.GespeichertFuer("Oma"), fall.gespeichert);
        EXPECT_EQ(t.f().OrtNach.text, fall.nummerDanach);
        EXPECT_EQ(t.f().LogPartner.gewaehlt, t.Index("Oma"));
    }
    // A partner stored without a number is not asked about.
    Partneranwendung t(Datei(kFamilie));
    // Büro has no stored number, so an empty number field agrees with it and no question is asked.
    LogPartnerWaehlen(t.anwendung, t.Index("Büro"));
    LogPartnerVerlassen(t.anwendung);
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

} // namespace
} // namespace zarn
