// The provider selection window driven through its controls, next to the
// main window, on the bundled sample tariffs: profiles chosen, saved and
// deleted, providers added and removed, tariffs chosen, the display
// switches, and where the window opens and what it keeps when it hides.

#include "fenster/Anbieter.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "fenster/Zarn.h"
#include "programm/Start.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace zarn {
namespace {

using namespace std::chrono;

// Fixture for one test at a time: each test copies the sample data into its own folder, starts the
// program with Oeffnen and then drives the selection window through real clicks. Members are
// destroyed in reverse order of declaration. So fenster_ goes first, then haupt_, then anwendung_,
// and only after them the platform double, the clock and the folder.
class Anbieterfenster : public testing::Test {
protected:
    // The clock is fixed at 4 June 2003, with 10 * 3600 + 15 * 60 = 36900 as the time of day.
    // Date-dependent tariffs and the overview then come out the same on every run.
    Anbieterfenster() : ordner_("anbieterfenster"), uhr_(2003y / June / 4, 10 * 3600 + 15 * 60) {
        // Copied before any start, so every Oeffnen reads the bundled sample tariffs from this
        // test's own folder.
        BeispieldatenKopieren(ordner_);
    }

    // Starts the program with the given user profiles, the named one
    // active, and opens the selection window over the main window.
    void Oeffnen(const std::vector<Profil>& benutzerprofile = {}, const std::string& aktiv = "") {
        // The selection window is released before the main window it was built over. Both go
        // before the program object is replaced below, so neither keeps using a destroyed program.
        fenster_.reset();
        haupt_.reset();
        // A fresh platform double per start clears queued answers and recorded prompts. Loops over
        // cases then begin each case with empty records.
        plattform_ = test::PlattformAttrappe();
        hilfen_.clear();
        aenderungen_ = 0;
        // Replacing anwendung_ destroys the previous program only now, after both windows that
        // referred to it are gone.
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        // Starting with no arguments must not ask to quit. An ASSERT in a helper only returns from
        // the helper, so a failed start leaves fenster_ null for the rest of the test.
        ASSERT_FALSE(Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string()).beenden);
        // User profiles are appended after the start has loaded the built-in ones. They therefore
        // follow the built-ins in the profile list, as the expected list in the first test shows.
        for (const Profil& p : benutzerprofile) {
            anwendung_->einstellungen.profile().push_back(p);
        }
        // An empty name keeps whatever profile the start made active. Otherwise the named profile
        // is set and applied before any window reads the selection.
        if (!aktiv.empty()) {
            anwendung_->einstellungen[Einstellung::AktivesProfil] = aktiv;
            ProfilAnwenden(*anwendung_, -1, -1);
        }
        // These overrides are written last, so they win over what the start read from the settings
        // file. Tests fill einstellungen_ before calling Oeffnen.
        for (const auto& [schluessel, wert] : einstellungen_) {
            anwendung_->einstellungen[schluessel] = wert;
        }
        haupt_ = std::make_unique<Zarn>(*anwendung_);
        haupt_->Zeigen(false);
        // With the timer stopped, the overview is recomputed only when a test calls Zeit1_Timer
        // itself, as Uebersicht and DatumSetzen do.
        haupt_->Zeitgeber()->stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(haupt_.get()));
        // The help callback only records the keyword it is given;
        // VordergrundBeimAktivierenUndHilfe checks it after pressing the help button.
        fenster_ = std::make_unique<fenster::Anbieter>(
            *anwendung_, haupt_.get(),
            [this](const std::string& stichwort) { hilfen_.push_back(stichwort); });
        // Counts each change the window reports. Tests reset aenderungen_ just before one action
        // to count what that action alone causes.
        fenster_->geaendert = [this] { ++aenderungen_; };
        fenster_->Oeffnen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster_.get()));
    }

    // Looks a control up by its object name. EXPECT rather than ASSERT reports the missing name
    // and returns null, and the caller then dereferences it.
    template <typename T> T* Element(const char* name) {
        auto* w = fenster_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QListWidget* Liste(const char* name) { return Element<QListWidget>(name); }

    std::vector<std::string> Zeilen(const char* liste) {
        std::vector<std::string> texte;
        for (int i = 0; i < Liste(liste)->count(); ++i) {
            texte.push_back(Liste(liste)->item(i)->text().toStdString());
        }
        return texte;
    }
    // A list can keep a current row while nothing is selected. Only a current item that is also
    // selected counts as highlighted; anything else reads as "(keine)".
    std::string Aktuell(const char* liste) {
        const QListWidgetItem* eintrag = Liste(liste)->currentItem();
        return eintrag != nullptr && eintrag->isSelected() ? eintrag->text().toStdString()
                                                           : std::string("(keine)");
    }

    // Scrolls the row into view, then clicks its centre with the mouse, so the window's own click
    // handlers run as for a user. The range checks stop an index such as GewaehltZeile's -1 before
    // it is used.
    void Klicken(const char* liste, int zeile) {
        QListWidget* l = Liste(liste);
        ASSERT_GE(zeile, 0) << liste;
        ASSERT_LT(zeile, l->count()) << liste;
        l->scrollToItem(l->item(zeile));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(zeile)).center());
    }
    // Clicks the first line whose text matches. A missing text fails the test with the list name
    // and the text.
    void KlickenAuf(const char* liste, const std::string& text) {
        const auto zeilen = Zeilen(liste);
        const auto stelle = std::find(zeilen.begin(), zeilen.end(), text);
        ASSERT_NE(stelle, zeilen.end()) << liste << ": " << text;
        Klicken(liste, static_cast<int>(stelle - zeilen.begin()));
    }
    void Druecken(const char* knopf) { QTest::mouseClick(Element<QPushButton>(knopf), Qt::LeftButton); }

    int Index(const std::string& name) const {
        const auto& a = anwendung_->verzeichnis.anbieter;
        const auto stelle = std::find_if(a.begin(), a.end(), [&](const auto& x) { return x.Name == name; });
        EXPECT_NE(stelle, a.end()) << name;
        return static_cast<int>(stelle - a.begin());
    }
    // The line of Gewaehlt whose item data is the provider, -1 if none.
    int GewaehltZeile(const std::string& name) {
        QListWidget* l = Liste("Gewaehlt");
        for (int i = 0; i < l->count(); ++i) {
            // Compares the stored index in each line's item data, not the text. The Gewaehlt lines
            // show the provider's Anbietertext, which need not equal its name.
            if (l->item(i)->data(Qt::UserRole).toInt() == Index(name)) {
                return i;
            }
        }
        return -1;
    }
    // Returns a pointer into the settings' profile list, or null when no profile has that name.
    const Profil* ProfilNamens(const std::string& name) const {
        for (const Profil& p : anwendung_->einstellungen.profile()) {
            if (p.name == name) {
                return &p;
            }
        }
        return nullptr;
    }

    // The main window's timer tick, then the overview's provider column.
    std::vector<std::string> Uebersicht() {
        // Runs one timer tick so the overview is recomputed, refreshes the selection window, then
        // collects column 0 from the second row of Liste on. The first row is skipped.
        haupt_->Zeit1_Timer();
        fenster_->Anzeigen();
        std::vector<std::string> spalte;
        for (std::size_t r = 1; r < anwendung_->fenster.Liste.size(); ++r) {
            spalte.push_back(anwendung_->fenster.Liste[r][0]);
        }
        return spalte;
    }
    bool InUebersicht(const std::vector<std::string>& spalte, const std::string& name) {
        // The overview shows a provider by its Anbietertext, so presence is checked with that text
        // rather than the name.
        const std::string text =
            anwendung_->verzeichnis.anbieter[static_cast<std::size_t>(Index(name))].Anbietertext;
        return std::find(spalte.begin(), spalte.end(), text) != spalte.end();
    }

    // Writes a date such as "15.10.2003" into the main window's date field. It marks a
    // recomputation and runs a tick, so tariffs are chosen anew for that date before the window
    // refreshes.
    void DatumSetzen(const std::string& datum) {
        anwendung_->fenster.ZarnDatum.text = datum;
        anwendung_->fenster.NeuBerechnen = true;
        haupt_->Zeit1_Timer();
        fenster_->Anzeigen();
    }

    // The offscreen platform does not move the activation between windows
    // as a window manager does; the test does it.
    void Aktivieren(QWidget* fenster) {
        // processEvents delivers the activation events, so both windows have reacted before the
        // check and before the caller's next step.
        QApplication::setActiveWindow(fenster);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), fenster);
    }

    // Converts at 1440 twips per inch. At 96 dpi, 1500 twips is 1500 * 96 / 1440 = 100 pixels and
    // 750 twips is 50. Twips is the inverse, so 120 pixels at 96 dpi is 1800 twips; lround rounds
    // halves away from zero.
    int Pixel(int twips) const {
        return static_cast<int>(std::lround(twips * fenster_->logicalDpiX() / 1440.0));
    }
    int Twips(int pixel) const {
        return static_cast<int>(std::lround(pixel * 1440.0 / fenster_->logicalDpiX()));
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    // Settings written by Oeffnen after the start, so a test can preset the window position or the
    // stay-on-top mode.
    std::vector<std::pair<Einstellung, std::string>> einstellungen_;
    std::unique_ptr<Anwendung> anwendung_;
    std::unique_ptr<Zarn> haupt_;
    std::unique_ptr<fenster::Anbieter> fenster_;
    std::vector<std::string> hilfen_;
    int aenderungen_ = 0;
};

TEST_F(Anbieterfenster, OeffnenZeigtProfileVerzeichnisUndAuswahl) {
    // One user profile that is not active. The window opens on the first built-in profile and
    // lists the user profile last.
    Oeffnen({{"Meins", "|Sparruf []"}});
    EXPECT_EQ(fenster_->windowTitle().toStdString(), "Auswahl Anbieter und Tarife");
    EXPECT_FALSE(fenster_->isModal());
    EXPECT_TRUE(anwendung_->auswahl.sichtbar);
    struct Beschriftung {
        const char* name;
        std::string text;
    };
    for (const Beschriftung& b : std::vector<Beschriftung>{{"Speichern", "S&peichern"},
                                                           {"Loeschen", "&Löschen"},
                                                           {"Hinzu", "=>"},
                                                           {"Weg", "<="},
                                                           {"OK", "&Schließen"},
                                                           {"Hilfe", "&Hilfe"}}) {
        EXPECT_EQ(Element<QPushButton>(b.name)->text().toStdString(), b.text) << b.name;
    }
    for (const Beschriftung& b :
         std::vector<Beschriftung>{{"Bezeichnung2", "Tarifwahl für"},
                                   {"NameAnbieter", "-"},
                                   {"Bezeichnung3", "[x.xx DM] gibt Mindestumsatz an"},
                                   {"BeschriftungAktiv", "Liste aller Anbieter"},
                                   {"BeschriftungGewaehlt", "Gewählte Anbieter und Tarife"},
                                   {"BeschriftungImmer", "immer in Übersicht zeigen"}}) {
        EXPECT_EQ(Element<QLabel>(b.name)->text().toStdString(), b.text) << b.name;
    }
    EXPECT_EQ(Element<QGroupBox>("Rahmen1")->title().toStdString(), "Anbieterprofile");
    EXPECT_EQ(Element<QCheckBox>("Immer")->text().toStdString(), "&Anbieter ohne Anmeldung");
    EXPECT_EQ(Element<QCheckBox>("Kein190")->text().toStdString(), "0190-Anb. ausblenden");

    // The three built-in profiles come first, in this order, then user profiles in the order they
    // were added.
    EXPECT_EQ(Zeilen("Profile"),
              (std::vector<std::string>{"ohne Anmeldung", "ohne Mindestumsatz", "alle Anbieter", "Meins"}));
    EXPECT_EQ(Aktuell("Profile"), "ohne Anmeldung");
    // The directory by name, each with its class; registration needed for
    // Wählscheibe, a minimum turnover for Nordlicht Telefon.
    ASSERT_EQ(Liste("Aktiv")->count(), 24);
    EXPECT_EQ(Zeilen("Aktiv")[3], "Wählscheibe");
    for (const auto& [name, klasse] : std::vector<std::pair<std::string, int>>{
             {"Sparruf", 0}, {"Wählscheibe", 1}, {"Nordlicht Telefon", 2}, {"Bequemruf 0190", 0}}) {
        // Reads the Aktiv list by directory index and expects the provider's class in the item
        // data.
        EXPECT_EQ(Liste("Aktiv")->item(Index(name))->data(Qt::UserRole).toInt(), klasse) << name;
    }
    // "ohne Anmeldung": the class 0 providers, none highlighted.
    EXPECT_EQ(Zeilen("Gewaehlt"), anwendung_->auswahl.Gewaehlt.eintraege);
    EXPECT_GE(GewaehltZeile("Sparruf"), 0);
    EXPECT_EQ(GewaehltZeile("Wählscheibe"), -1);
    EXPECT_EQ(Aktuell("Gewaehlt"), "(keine)");
    EXPECT_EQ(Liste("TarifGewaehlt")->count(), 0);

    // The window must fit its designed size on a plain screen.
    EXPECT_LE(fenster_->width(), Pixel(6075) + 40);
    EXPECT_LE(fenster_->height(), Pixel(6660) + 40);
    // Only when ZARN_ANBIETER_BILD names a file is a picture of the window saved, with Sparruf
    // highlighted so the tariff list is filled.
    if (const char* bild = std::getenv("ZARN_ANBIETER_BILD")) {
        KlickenAuf("Gewaehlt", anwendung_->verzeichnis.anbieter[Index("Sparruf")].Anbietertext);
        fenster_->grab().save(QString::fromLocal8Bit(bild));
    }
}

TEST_F(Anbieterfenster, ProfilKlickWechseltAuswahlUndUebersicht) {
    // Meins holds one class 1 and one class 2 provider, neither of which the default profile "ohne
    // Anmeldung" shows.
    Oeffnen({{"Meins", "|Wählscheibe []|Nordlicht Telefon []"}});
    KlickenAuf("Profile", "Meins");
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::AktivesProfil], "Meins");
    ASSERT_EQ(Liste("Gewaehlt")->count(), 2);
    EXPECT_EQ(GewaehltZeile("Wählscheibe"), 0);
    EXPECT_EQ(GewaehltZeile("Nordlicht Telefon"), 1);
    // At least one change is required; the exact number a profile click reports is left open.
    EXPECT_GE(aenderungen_, 1);
    const auto spalte = Uebersicht();
    // Only the two providers of Meins reach the overview. The "Anbieter ohne Anmeldung" box is off
    // here, so Sparruf and the other class 0 providers stay out.
    EXPECT_EQ(spalte.size(), 2u);
    EXPECT_TRUE(InUebersicht(spalte, "Wählscheibe"));
    // Gueltig names the profile the overview was computed from.
    EXPECT_EQ(anwendung_->fenster.Gueltig, "Meins");

    // The click on the active profile applies it again: the highlight goes.
    Klicken("Gewaehlt", 1);
    EXPECT_EQ(Element<QLabel>("NameAnbieter")->text().toStdString(), "Nordlicht Telefon");
    KlickenAuf("Profile", "Meins");
    EXPECT_EQ(Aktuell("Gewaehlt"), "(keine)");
    EXPECT_EQ(Element<QLabel>("NameAnbieter")->text().toStdString(), "-");
}

TEST_F(Anbieterfenster, HinzuUndWegMitEingebautemProfilFragenNachDemNamen) {
    struct Fall {
        const char* titel;
        std::string profil;
        const char* knopf;
        std::string anbieter;
        std::optional<std::string> antwort;
        std::string danachAktiv;
        bool danachGewaehlt;
    };
    // Each case starts a fresh program on a built-in profile. Weg removes a listed provider, Hinzu
    // adds one from the directory. Every press asks once for a profile name with "eigene Auswahl"
    // proposed.
    const std::vector<Fall> faelle = {
        {"leere Antwort speichert unter eigene Auswahl", "alle Anbieter", "Weg", "Nordlicht Telefon", "",
         "eigene Auswahl", false},
        {"Hinzu unter neuem Namen", "ohne Anmeldung", "Hinzu", "Wählscheibe", "Meins", "Meins", true},
        // Cancelled: nothing stored, and the selection is again the active
        // profile's content.
        {"Abbruch laesst das Profil und seine Auswahl", "ohne Mindestumsatz", "Hinzu", "Nordlicht Telefon",
         std::nullopt, "ohne Mindestumsatz", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        Oeffnen();
        KlickenAuf("Profile", f.profil);
        // Weg acts on the highlighted line of Gewaehlt, Hinzu on the highlighted line of Aktiv, so
        // the matching list is clicked first.
        if (std::string(f.knopf) == "Weg") {
            Klicken("Gewaehlt", GewaehltZeile(f.anbieter));
        } else {
            Klicken("Aktiv", Index(f.anbieter));
        }
        // An empty string stands for an empty answer; std::nullopt stands for a cancelled input
        // box.
        plattform_.eingaben.push_back(f.antwort);
        // Reset after the profile click, so the check below counts only the change caused by the
        // button.
        aenderungen_ = 0;
        Druecken(f.knopf);

        ASSERT_EQ(plattform_.eingabeaufrufe.size(), 1u);
        EXPECT_EQ(plattform_.eingabeaufrufe[0].aufforderung, "Bitte geben Sie einen Namen für das Profil an");
        EXPECT_EQ(plattform_.eingabeaufrufe[0].titel, "Anbieterprofil speichern");
        EXPECT_EQ(plattform_.eingabeaufrufe[0].vorschlag, "eigene Auswahl");
        EXPECT_EQ(Aktuell("Profile"), f.danachAktiv);
        EXPECT_EQ(anwendung_->einstellungen[Einstellung::AktivesProfil], f.danachAktiv);
        EXPECT_EQ(GewaehltZeile(f.anbieter) >= 0, f.danachGewaehlt);
        const Profil* profil = ProfilNamens(f.danachAktiv);
        ASSERT_NE(profil, nullptr);
        // Profile data is a run of "|name [tariff]" entries. Searching for "|name [" finds the
        // provider whatever its tariff.
        EXPECT_EQ(profil->daten.find("|" + f.anbieter + " [") != std::string::npos, f.danachGewaehlt);
        EXPECT_EQ(aenderungen_, 1);
        EXPECT_EQ(InUebersicht(Uebersicht(), f.anbieter), f.danachGewaehlt);
    }
}

TEST_F(Anbieterfenster, HinzuUndWegImBenutzerprofilSpeichernOhneFrage) {
    // With a user profile active, Hinzu and Weg write straight into it; the end of the test
    // confirms that no input box appeared.
    Oeffnen({{"Meins", "|Sparruf []"}}, "Meins");
    Klicken("Aktiv", Index("Wählscheibe"));
    Druecken("Hinzu");
    // Saved with the tariffs each provider got assigned.
    EXPECT_EQ(ProfilNamens("Meins")->daten, "|Sparruf [Sparruf]|Wählscheibe [Wählscheibe Kunde]");
    // The added provider is highlighted, its tariffs not yet listed.
    EXPECT_EQ(Liste("Gewaehlt")->currentRow(), GewaehltZeile("Wählscheibe"));
    EXPECT_EQ(Element<QLabel>("NameAnbieter")->text().toStdString(), "-");
    // A click on the highlighted line still lists them.
    Klicken("Gewaehlt", GewaehltZeile("Wählscheibe"));
    EXPECT_EQ(Zeilen("TarifGewaehlt"), std::vector<std::string>{"Wählscheibe Kunde"});

    // Sparruf has to be highlighted first, since Weg removes the highlighted line.
    Klicken("Gewaehlt", GewaehltZeile("Sparruf"));
    Druecken("Weg");
    EXPECT_EQ(ProfilNamens("Meins")->daten, "|Wählscheibe [Wählscheibe Kunde]");
    EXPECT_EQ(Element<QLabel>("NameAnbieter")->text().toStdString(), "-");
    EXPECT_EQ(Liste("TarifGewaehlt")->count(), 0);
    // Nothing highlighted: "<=" removes nothing.
    Druecken("Weg");
    EXPECT_EQ(ProfilNamens("Meins")->daten, "|Wählscheibe [Wählscheibe Kunde]");
    EXPECT_TRUE(plattform_.eingabeaufrufe.empty());
    EXPECT_TRUE(plattform_.meldungen.empty());
}

TEST_F(Anbieterfenster, SpeichernUnterVorhandenemNamen) {
    struct Fall {
        const char* titel;
        std::deque<std::optional<std::string>> eingaben;
        std::deque<Antwort> antworten;
        std::vector<std::string> fragen;
        std::string ziel;
        std::size_t profilzahl;
    };
    // First case: "Alt" exists, so the question comes. Nein leads to a second input, and "Neu"
    // creates a profile, giving 3 built-in + 3 user + 1 = 7. The other cases store into an
    // existing profile and keep 6.
    const std::vector<Fall> faelle = {
        {"Nein fragt nach einem anderen Namen",
         {"Alt", "Neu"},
         {Antwort::Nein},
         {"Überschreibe Profil Alt?"},
         "Neu",
         7},
        {"Ja ueberschreibt", {"Alt"}, {Antwort::Ja}, {"Überschreibe Profil Alt?"}, "Alt", 6},
        {"eigene Auswahl ohne Frage", {"eigene Auswahl"}, {}, {}, "eigene Auswahl", 6},
        {"das ausgewaehlte Profil ohne Frage", {"Meins"}, {}, {}, "Meins", 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        // Meins is active and holds only Sparruf, so whichever profile the save targets must
        // afterwards contain "|Sparruf [Sparruf]".
        Oeffnen({{"Meins", "|Sparruf []"}, {"Alt", "|Rufwerk []"}, {"eigene Auswahl", "|Klingeltel []"}},
                "Meins");
        plattform_.eingaben = f.eingaben;
        plattform_.antworten = f.antworten;
        Druecken("Speichern");
        EXPECT_EQ(plattform_.Meldungstexte(), f.fragen);
        for (const auto& m : plattform_.meldungen) {
            // Every overwrite question offers Yes and No, with No as the default.
            EXPECT_EQ(m.knoepfe, Knoepfe::JaNeinNeinVorgabe);
        }
        EXPECT_EQ(plattform_.eingabeaufrufe.size(), f.eingaben.size());
        EXPECT_EQ(Aktuell("Profile"), f.ziel);
        EXPECT_EQ(static_cast<std::size_t>(Liste("Profile")->count()), f.profilzahl);
        EXPECT_EQ(ProfilNamens(f.ziel)->daten, "|Sparruf [Sparruf]");
        // Alt keeps its data unless this case overwrote it.
        if (f.ziel != "Alt") {
            EXPECT_EQ(ProfilNamens("Alt")->daten, "|Rufwerk []");
        }
    }
}

TEST_F(Anbieterfenster, LoeschenFragtUndKehrtZuOhneAnmeldungZurueck) {
    struct Fall {
        const char* titel;
        std::string profil;
        std::deque<Antwort> antworten;
        std::string meldung;
        Symbol symbol;
        std::vector<std::string> profile;
        std::string danach;
    };
    // The three built-ins followed by the two user profiles passed to Oeffnen below.
    const std::vector<std::string> alle = {"ohne Anmeldung", "ohne Mindestumsatz", "alle Anbieter", "Meins",
                                           "Alt"};
    const std::vector<Fall> faelle = {
        {"Nein laesst das Profil, wechselt aber",
         "Meins",
         {Antwort::Nein},
         "Soll das Profil Meins wirklich gelöscht werden?",
         Symbol::Frage,
         alle,
         "ohne Anmeldung"},
        {"Ja loescht",
         "Meins",
         {Antwort::Ja},
         "Soll das Profil Meins wirklich gelöscht werden?",
         Symbol::Frage,
         {"ohne Anmeldung", "ohne Mindestumsatz", "alle Anbieter", "Alt"},
         "ohne Anmeldung"},
        {"eingebautes Profil bleibt und bleibt gewaehlt",
         "alle Anbieter",
         {},
         "Dieses Profil kann nicht gelöscht werden!",
         Symbol::Fehler,
         alle,
         "alle Anbieter"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        Oeffnen({{"Meins", "|Wählscheibe []"}, {"Alt", "|Rufwerk []"}});
        KlickenAuf("Profile", f.profil);
        plattform_.antworten = f.antworten;
        Druecken("Loeschen");
        ASSERT_EQ(plattform_.meldungen.size(), 1u);
        EXPECT_EQ(plattform_.meldungen[0].text, f.meldung);
        EXPECT_EQ(plattform_.meldungen[0].symbol, f.symbol);
        EXPECT_EQ(Zeilen("Profile"), f.profile);
        EXPECT_EQ(Aktuell("Profile"), f.danach);
        EXPECT_EQ(anwendung_->einstellungen[Einstellung::AktivesProfil], f.danach);
        // "alle Anbieter" lists the whole directory in order, so Wählscheibe stands at its
        // directory index. "ohne Anmeldung" leaves out this class 1 provider, so it has no line
        // (-1).
        EXPECT_EQ(GewaehltZeile("Wählscheibe"), f.danach == "alle Anbieter" ? Index("Wählscheibe") : -1);
    }
}

TEST_F(Anbieterfenster, GewaehlterTarifStehtImProfil) {
    struct Fall {
        std::string anbieter;
        std::vector<std::string> zeilen;
        std::string geklickt;
        std::string eintrag;
    };
    const std::vector<Fall> faelle = {
        // The minimum turnover is shown, but not stored.
        {"Nordlicht Telefon",
         {"Nordlicht Vielsprecher [10.00 DM]"},
         "Nordlicht Vielsprecher [10.00 DM]",
         "|Nordlicht Telefon [Nordlicht Vielsprecher]"},
        {"Quasselstrippe",
         {"Quasselstrippe Plus", "Quasselstrippe"},
         "Quasselstrippe Plus",
         "|Quasselstrippe [Quasselstrippe Plus]"},
        {"Quasselstrippe",
         {"Quasselstrippe Plus", "Quasselstrippe"},
         "Quasselstrippe",
         "|Quasselstrippe [Quasselstrippe]"},
    };
    // All three cases run on one window in sequence, the last two on the same provider, so a later
    // tariff click replaces the earlier one in Meins.
    Oeffnen({{"Meins", "|Nordlicht Telefon []|Quasselstrippe []"}}, "Meins");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.geklickt);
        const int zeile = GewaehltZeile(f.anbieter);
        Klicken("Gewaehlt", zeile);
        EXPECT_EQ(Element<QLabel>("NameAnbieter")->text().toStdString(), f.anbieter);
        EXPECT_EQ(Zeilen("TarifGewaehlt"), f.zeilen);
        KlickenAuf("TarifGewaehlt", f.geklickt);
        EXPECT_NE(ProfilNamens("Meins")->daten.find(f.eintrag), std::string::npos)
            << ProfilNamens("Meins")->daten;
        // Choosing a tariff keeps the provider's line current in Gewaehlt; the tariff list is not
        // rebuilt from scratch.
        EXPECT_EQ(Liste("Gewaehlt")->currentRow(), zeile);
        EXPECT_EQ(Aktuell("TarifGewaehlt"), f.geklickt);
        EXPECT_EQ(Element<QLabel>("NameAnbieter")->text().toStdString(), f.anbieter);
        // A new tariff marks the overview for recomputation.
        EXPECT_TRUE(anwendung_->fenster.NeuBerechnen);
    }
    EXPECT_TRUE(plattform_.eingabeaufrufe.empty());
}

// With a built-in profile active a tariff click asks for a profile name;
// cancelled, the choice is dropped and the list marks the tariff in use
// again, not the line clicked.
TEST_F(Anbieterfenster, AbgelehnterTarifBleibtNichtMarkiert) {
    // A built-in profile is active, so a tariff click must ask for a name before anything is
    // stored.
    Oeffnen({}, "alle Anbieter");
    Klicken("Gewaehlt", GewaehltZeile("Quasselstrippe"));
    ASSERT_EQ(Zeilen("TarifGewaehlt"), (std::vector<std::string>{"Quasselstrippe Plus", "Quasselstrippe"}));
    // Whatever the list marks before the click, possibly nothing, is what it must mark again after
    // a cancel.
    const std::string vorher = Aktuell("TarifGewaehlt");
    ASSERT_NE(vorher, "Quasselstrippe Plus");
    plattform_.eingaben.push_back(std::nullopt);
    KlickenAuf("TarifGewaehlt", "Quasselstrippe Plus");
    // Lets queued events run, so any restored mark is in place before the list is checked.
    QApplication::processEvents();
    ASSERT_EQ(plattform_.eingabeaufrufe.size(), 1u);
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::AktivesProfil], "alle Anbieter");
    const auto& a = anwendung_->verzeichnis.anbieter[static_cast<std::size_t>(Index("Quasselstrippe"))];
    EXPECT_NE(a.Tarifwahl, "Quasselstrippe Plus");
    EXPECT_EQ(Aktuell("TarifGewaehlt"), vorher);
    // After the cancel, at most the restored line is selected, and none if nothing was marked
    // before.
    EXPECT_EQ(Liste("TarifGewaehlt")->selectedItems().size(), vorher == "(keine)" ? 0 : 1);
    // Accepted under a new name, the clicked line stays marked.
    plattform_.eingaben.push_back("Meins");
    KlickenAuf("TarifGewaehlt", "Quasselstrippe Plus");
    QApplication::processEvents();
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::AktivesProfil], "Meins");
    EXPECT_EQ(Aktuell("TarifGewaehlt"), "Quasselstrippe Plus");
}

TEST_F(Anbieterfenster, GewaehlterTarifUeberstehtDatumswechsel) {
    // Sprechstunde gets its seasonal tariff stored in a user profile, which is never replaced by
    // later date changes.
    Oeffnen({{"Meins", "|Sprechstunde []"}}, "Meins");
    Klicken("Gewaehlt", GewaehltZeile("Sprechstunde"));
    KlickenAuf("TarifGewaehlt", "Sprechstunde Sommer");
    EXPECT_EQ(ProfilNamens("Meins")->daten, "|Sprechstunde [Sprechstunde Sommer]");
    const auto& sprechstunde =
        anwendung_->verzeichnis.anbieter[static_cast<std::size_t>(Index("Sprechstunde"))];

    struct Fall {
        std::string datum;
        std::string aktuellerTarif;
        std::string markiert;
    };
    // Out of its season the default tariff takes over the list's mark,
    // while the profile keeps the choice for later.
    for (const Fall& f : std::vector<Fall>{{"15.10.2003", "Sprechstunde Standard", "Sprechstunde Standard"},
                                           {"15.07.2003", "Sprechstunde Sommer", "Sprechstunde Sommer"}}) {
        SCOPED_TRACE(f.datum);
        // On 15.10.2003 the provider uses its standard tariff, on 15.07.2003 the summer one. The
        // stored choice stays "Sprechstunde Sommer" throughout.
        DatumSetzen(f.datum);
        // The new date rebuilt the selection: the tariff list is gone.
        EXPECT_EQ(Element<QLabel>("NameAnbieter")->text().toStdString(), "-");
        EXPECT_EQ(Liste("TarifGewaehlt")->count(), 0);
        EXPECT_EQ(ProfilNamens("Meins")->daten, "|Sprechstunde [Sprechstunde Sommer]");
        EXPECT_EQ(sprechstunde.AktuellerTarif.Tarifname, f.aktuellerTarif);
        EXPECT_EQ(Zeilen("Gewaehlt"), std::vector<std::string>{sprechstunde.Anbietertext});
        // The only line, since Meins holds one provider.
        Klicken("Gewaehlt", 0);
        EXPECT_EQ(Aktuell("TarifGewaehlt"), f.markiert);
    }
}

TEST_F(Anbieterfenster, ImmerUndKein190SteuernDieUebersicht) {
    struct Fall {
        bool immer;
        bool kein190;
        bool sparruf;   // class 0, not chosen
        bool bequemruf; // chosen, "0190"
    };
    Oeffnen({{"Meins", "|Wählscheibe []|Bequemruf 0190 []"}}, "Meins");
    // Immer adds the unchosen class 0 Sparruf, and Kein190 hides the chosen Bequemruf 0190.
    // Wählscheibe, chosen and without 0190, is expected in every combination.
    for (const Fall& f : std::vector<Fall>{{true, false, true, true},
                                           {false, true, false, false},
                                           {false, false, false, true},
                                           {true, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "Immer " << f.immer << ", Kein190 " << f.kein190);
        for (auto [name, an] : {std::pair{"Immer", f.immer}, std::pair{"Kein190", f.kein190}}) {
            QCheckBox* box = Element<QCheckBox>(name);
            if (box->isChecked() != an) {
                // Clicks near the left edge at half the height, where the check indicator is. A
                // box is clicked only when its state differs, since each click toggles it.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
            }
        }
        EXPECT_EQ(anwendung_->auswahl.Immer, f.immer);
        EXPECT_EQ(anwendung_->auswahl.Kein190, f.kein190);
        // Each toggle marks the overview for recomputation before Uebersicht ticks.
        EXPECT_TRUE(anwendung_->fenster.NeuBerechnen);
        const auto spalte = Uebersicht();
        EXPECT_TRUE(InUebersicht(spalte, "Wählscheibe"));
        EXPECT_EQ(InUebersicht(spalte, "Sparruf"), f.sparruf);
        EXPECT_EQ(InUebersicht(spalte, "Bequemruf 0190"), f.bequemruf);
    }
    // Kept in the settings at shutdown.
    haupt_->close();
    // Both boxes end the loop switched on, so the file written when the main window closes holds 1
    // for each, with Windows line endings.
    const std::string ini = ordner_.Lesen("ZARN.INI");
    EXPECT_NE(ini.find("OhneAnmeldungImmer= 1\r\n"), std::string::npos);
    EXPECT_NE(ini.find("Keine0190= 1\r\n"), std::string::npos);
}

TEST_F(Anbieterfenster, OeffnenAnDerGespeichertenLageNurWennSieAufDenBildschirmPasst) {
    struct Fall {
        std::string links;
        std::string oben;
        bool gespeichert;
    };
    // An empty left value, a negative one, a value off the screen or an unusable number such as
    // 1e300 all fall back to centring. An empty top with a valid left counts as 0.
    for (const Fall& f : std::vector<Fall>{{"", "750", false},
                                           {"1500", "750", true},
                                           {"1500", "", true},
                                           {"-15", "750", false},
                                           {"99999", "0", false},
                                           {"1500", "99999", false},
                                           {"1e300", "0", false}}) {
        SCOPED_TRACE(f.links + "/" + f.oben);
        // Twips as strings, written into the settings before the start by Oeffnen.
        einstellungen_ = {{Einstellung::AnbLeft, f.links}, {Einstellung::AnbTop, f.oben}};
        Oeffnen();
        const QRect flaeche = haupt_->screen()->availableGeometry();
        QPoint erwartet;
        if (f.gespeichert) {
            // The saved place is measured from the top-left of the screen's available area. At 96
            // dpi, "1500"/"750" gives an offset of (100, 50) pixels.
            erwartet = flaeche.topLeft() + QPoint(Pixel(1500), f.oben.empty() ? 0 : Pixel(750));
        } else {
            // Opened for the first time, the window does not know its
            // frame yet.
            const QRect h = haupt_->frameGeometry();
            const QSize g = fenster_->size();
            // Centred over the main window's frame with integer division, using the window's
            // client size.
            erwartet =
                QPoint(h.left() + (h.width() - g.width()) / 2, h.top() + (h.height() - g.height()) / 2);
        }
        EXPECT_EQ(fenster_->pos(), erwartet);
    }
}

TEST_F(Anbieterfenster, SchliessenVerstecktUndMerktDieLage) {
    Oeffnen();
    const QPoint ursprung = haupt_->screen()->availableGeometry().topLeft();
    fenster_->move(ursprung + QPoint(120, 60));
    // Lage reports the place in twips while the window is shown. At 96 dpi, 120 and 60 pixels give
    // 1800 and 900.
    const auto lage = fenster_->Lage();
    ASSERT_TRUE(lage.has_value());
    EXPECT_EQ(lage->links, Twips(120));
    EXPECT_EQ(lage->oben, Twips(60));

    // A false result means the close was refused: the window only hides, and stores its place in
    // the settings first.
    EXPECT_FALSE(fenster_->close()) << "closing only hides";
    EXPECT_FALSE(fenster_->isVisible());
    EXPECT_FALSE(anwendung_->auswahl.sichtbar);
    // A hidden window reports no place, so nothing from it would be handed over at shutdown.
    EXPECT_FALSE(fenster_->Lage().has_value());
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::AnbLeft], std::to_string(Twips(120)));
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::AnbTop], std::to_string(Twips(60)));

    // Reopened where it was; losing the activation to the main window
    // stores the place as well.
    fenster_->Oeffnen();
    EXPECT_EQ(fenster_->pos(), ursprung + QPoint(120, 60));
    Aktivieren(fenster_.get());
    fenster_->move(ursprung + QPoint(30, 45));
    // Losing the activation to the main window stores the new place while the window stays open.
    Aktivieren(haupt_.get());
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::AnbLeft], std::to_string(Twips(30)));
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::AnbTop], std::to_string(Twips(45)));
    EXPECT_TRUE(fenster_->isVisible());

    // At shutdown the main window hands the place over with the settings.
    fenster_->move(ursprung + QPoint(90, 15));
    Fensterlagen lagen;
    lagen.anbieterfenster = fenster_->Lage();
    // Beenden writes the settings file with the place from lagen, here the last move, (90, 15)
    // pixels.
    Beenden(*anwendung_, lagen);
    EXPECT_NE(ordner_.Lesen("ZARN.INI").find("AnbLeft= " + std::to_string(Twips(90)) + "\r\n"),
              std::string::npos);
    EXPECT_TRUE(fenster_->close()) << "while the program ends, closing closes";
    EXPECT_FALSE(fenster_->isVisible());
}

TEST_F(Anbieterfenster, VordergrundBeimAktivierenUndHilfe) {
    // "-1" turns stay-on-top on, so the window opens with the hint set.
    einstellungen_ = {{Einstellung::Vordergrund, "-1"}};
    Oeffnen();
    EXPECT_TRUE(fenster_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QPoint stelle = fenster_->pos();

    // Only the setting changes here. The window's flag follows it when the selection window itself
    // is activated, not when the main window is.
    anwendung_->einstellungen[Einstellung::Vordergrund] = "0";
    Aktivieren(haupt_.get());
    EXPECT_TRUE(fenster_->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "only on activation";
    Aktivieren(fenster_.get());
    EXPECT_FALSE(fenster_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(fenster_->isVisible());
    // In Qt, changing window flags hides a widget. The window must be shown again at the same
    // place after dropping stay-on-top.
    EXPECT_EQ(fenster_->pos(), stelle);

    Druecken("Hilfe");
    // The help button passes the keyword "Übersicht" to the help callback.
    EXPECT_EQ(hilfen_, std::vector<std::string>{"Übersicht"});
    // The close button hides the window, the same as closing it while the program runs.
    Druecken("OK");
    EXPECT_FALSE(fenster_->isVisible());
}

} // namespace
} // namespace zarn
