// The three small windows driven as a user drives them: the Info dialog's
// address fields and copy button, the wait box's cancel by Esc or click,
// and the help window with the program's own ZARN.HLP (contents, the two
// keywords the program asks for, every keyword of its index, links).

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "fenster/Hilfe.h"
#include "fenster/Warten.h"
#include "fenster/ZarnInfo.h"
#include "programm/Start.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace zarn {
namespace {

using namespace std::chrono;

// A program folder with the sample tariffs and the built help file, a
// started core, and a plain window standing in for the main window.
class Dialoge : public testing::Test {
protected:
    // The clock is fixed at 4 June 2003, 36900 seconds after midnight (10*3600 + 15*60, i.e.
    // 10:15). Every test therefore starts from the same folder, the same time and the same main
    // window, placed at 100,80 with size 800x600. The centring checks use that window as their
    // reference.
    Dialoge() : ordner_("dialoge"), uhr_(2003y / June / 4, 10 * 3600 + 15 * 60) {
        BeispieldatenKopieren(ordner_, {"ZARN.HLP"});
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        // Starting with no arguments must not ask the program to end. The EXPECT only records a
        // failure, so construction carries on and the test still runs against whatever core it
        // got.
        const auto ergebnis = Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
        EXPECT_FALSE(ergebnis.beenden);
        haupt_.setObjectName(QStringLiteral("Zarn"));
        haupt_.setGeometry(100, 80, 800, 600);
        haupt_.show();
        // Every test begins with the main window active, so a dialog opened later becomes active
        // on top of it. Activating the main window again is how the Info test makes the dialog
        // lose activation.
        Aktivieren(&haupt_);
    }
    ~Dialoge() override {
        // Closes any help window a test left open. The pending events are then run, so the close
        // takes effect before the members below are destroyed.
        HilfeSchliessen();
        QApplication::processEvents();
    }

    // Activates a window and waits until the application has taken note
    // (the platform reports the activation before the widgets know it).
    static void Aktivieren(QWidget* fenster) {
        // Three waits in a row: the request itself, the platform's report that the window is
        // active, and QApplication agreeing about the top-level window of fenster. Checking only
        // the first two could still race the widgets.
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster));
        EXPECT_TRUE(QTest::qWaitFor([fenster] { return QApplication::activeWindow() == fenster->window(); }));
    }

    // The centre of a window lies over the centre of the main window (the
    // whole part of half the difference may lose one pixel).
    void ZentriertUeberHaupt(const QWidget* fenster) {
        // frameGeometry includes the window frame, so the comparison is between outer centres.
        // With a difference of 499 pixels, for example, half is 249.5 but the offset placed is
        // 249, hence the tolerance of one.
        const QPoint mitte = fenster->frameGeometry().center();
        const QPoint hauptmitte = haupt_.frameGeometry().center();
        EXPECT_LE(std::abs(mitte.x() - hauptmitte.x()), 1) << fenster->objectName().toStdString();
        EXPECT_LE(std::abs(mitte.y() - hauptmitte.y()), 1) << fenster->objectName().toStdString();
    }

    // Members are built in declaration order, so ordner_, uhr_ and plattform_ exist before
    // anwendung_ is made from them. They are destroyed in reverse, with haupt_ going first and
    // anwendung_ before the three it was built from.
    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    QMainWindow haupt_;
};

// --- Info dialog -----------------------------------------------------------

class InfoDialog : public Dialoge {
protected:
    void Oeffnen() {
        // Each call makes a fresh dialog parented to haupt_. Assigning over info_ destroys the
        // dialog from an earlier call first.
        info_ = std::make_unique<ZarnInfo>(*anwendung_, &haupt_);
        info_->show();
        Aktivieren(info_.get());
    }
    QLineEdit* Feld(const char* name) {
        // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value. A
        // missing field is reported here and the caller then dereferences null.
        auto* feld = info_->findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(feld, nullptr) << name;
        return feld;
    }
    QPushButton* Knopf(const char* name) {
        auto* knopf = info_->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(knopf, nullptr) << name;
        return knopf;
    }

    // As a member of the derived class, info_ is destroyed before the base's haupt_. The dialog is
    // therefore gone before its Qt parent.
    std::unique_ptr<ZarnInfo> info_;
};

TEST_F(InfoDialog, ZeigtTitelAdressenUndStand) {
    Oeffnen();
    // The tariff time 02.06.2003 08:00 differs from the fixture clock. The title's date therefore
    // comes from the copied sample data, not from uhr_.
    EXPECT_EQ(info_->windowTitle().toStdString(), "Zarn V5.4a - Tarifstand 02.06.2003 08:00");
    EXPECT_EQ(Feld("Text1_0")->text().toStdString(), kVorgabeAdresseZarn);
    EXPECT_EQ(Feld("Text1_2")->text().toStdString(), kVorgabeAdresseTarife);
    EXPECT_EQ(Feld("Text1_1")->text().toStdString(), "https://www.tarifdienst.example/zarn/");
    const std::string credit = info_->findChild<QLabel*>(QStringLiteral("PrgInfo"))->text().toStdString();
    // The date here has a two-digit day but a month without a leading zero.
    EXPECT_EQ(credit, std::string(kZarnInfoHersteller) + "  Stand: 04.6.2003");
    for (const char* name : {"Text1_0", "Text1_1", "Text1_2"}) {
        EXPECT_TRUE(Feld(name)->isReadOnly()) << name;
    }
    // The user cannot resize it.
    EXPECT_EQ(info_->minimumSize(), info_->maximumSize());
    ZentriertUeberHaupt(info_.get());
}

TEST_F(InfoDialog, KopierenNimmtMarkiertenTeilOderGanzeAdresse) {
    struct Fall {
        const char* name;
        const char* feld; // clicked into; nullptr = the field focused at opening
        int markiert;     // characters selected with Shift+Right from the start; -1 = as focusing left it
        bool abwaehlen;   // the cursor placed without a selection
        std::string erwartet;
    };
    const std::string tarife = kVorgabeAdresseTarife;
    const std::vector<Fall> faelle = {
        {"gleich nach dem Öffnen", nullptr, -1, false, kVorgabeAdresseZarn},
        {"Feld angeklickt", "Text1_2", -1, false, tarife},
        {"Teil markiert", "Text1_1", 8, false, "https://"},
        {"Teil im Tarif-Feld", "Text1_2", 6, false, "tarife"},
        {"nichts markiert", "Text1_1", -1, true, "https://www.tarifdienst.example/zarn/"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Oeffnen();
        // The clipboard is seeded with "vorher" each round. A copy that writes nothing then fails
        // the comparison instead of matching a value left over from the previous case.
        plattform_.zwischenablage = std::string("vorher");
        if (fall.feld != nullptr) {
            QLineEdit* feld = Feld(fall.feld);
            // The click lands 10 pixels from the left edge, halfway down the field, which puts the
            // caret near the start of the text.
            QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(10, feld->height() / 2));
            QApplication::processEvents();
            ASSERT_TRUE(feld->hasFocus());
            // Focusing a field selects all of it, also after the click.
            EXPECT_EQ(feld->selectedText(), feld->text());
            if (fall.markiert >= 0) {
                // Home first clears the select-all done on focus. The Shift+Right presses then
                // select from the first character.
                QTest::keyClick(feld, Qt::Key_Home);
                for (int i = 0; i < fall.markiert; ++i) {
                    QTest::keyClick(feld, Qt::Key_Right, Qt::ShiftModifier);
                }
            }
            if (fall.abwaehlen) {
                QTest::keyClick(feld, Qt::Key_End);
                ASSERT_FALSE(feld->hasSelectedText());
            }
        }
        QTest::mouseClick(Knopf("Copy"), Qt::LeftButton);
        EXPECT_EQ(plattform_.zwischenablage, fall.erwartet);
        // Destroying the dialog makes the next case's Oeffnen start with the focus the dialog sets
        // on opening, which the first case depends on.
        info_.reset();
    }
}

TEST_F(InfoDialog, KopierenPerTasteOhneFokuswechsel) {
    Oeffnen();
    QLineEdit* feld = Feld("Text1_1");
    feld->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    feld->setSelection(8, 23);
    // Alt+K presses the button; whether or not it takes the focus first,
    // the selection of the field is what is copied.
    QTest::keyClick(info_.get(), Qt::Key_K, Qt::AltModifier);
    QTest::qWait(300); // the button's animated click
    EXPECT_EQ(plattform_.zwischenablage, std::string("www.tarifdienst.example"));
}

TEST_F(InfoDialog, SchliesstSichWennEinAnderesFensterAktivWird) {
    Oeffnen();
    // A box of the dialog's own does not close it.
    QDialog eigeneBox(info_.get());
    eigeneBox.setWindowTitle(QStringLiteral("eigene Box"));
    eigeneBox.show();
    Aktivieren(&eigeneBox);
    QTest::qWait(20);
    EXPECT_TRUE(info_->isVisible());
    eigeneBox.hide();
    Aktivieren(info_.get());

    Aktivieren(&haupt_);
    // Once the main window is active again, the dialog must hide within one second.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !info_->isVisible(); }, 1000));
}

TEST_F(InfoDialog, ModalZeigenUndOkRechnetNeu) {
    // Cleared first, so a true value afterwards can only come from pressing OK.
    anwendung_->fenster.NeuBerechnen = false;
    bool gesehen = false;
    // The timer fires inside the modal loop that Zeigen runs. It checks the dialog and presses OK,
    // after which Zeigen is expected to return with no modal widget left.
    QTimer::singleShot(50, [&] {
        auto* info = dynamic_cast<ZarnInfo*>(QApplication::activeModalWidget());
        ASSERT_NE(info, nullptr);
        gesehen = true;
        ZentriertUeberHaupt(info);
        QTest::mouseClick(info->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    ZarnInfo::Zeigen(*anwendung_, &haupt_);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(anwendung_->fenster.NeuBerechnen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// --- Wait box --------------------------------------------------------------

TEST_F(Dialoge, WartenBrichtPerEscOderKnopfAbUndGibtHauptfensterFrei) {
    enum class Aktion { Esc, Klick };
    // Both ways of cancelling run through the same checks, each with a fresh Wartelauf.
    for (Aktion aktion : {Aktion::Esc, Aktion::Klick}) {
        SCOPED_TRACE(aktion == Aktion::Esc ? "Esc" : "Klick");
        // QPointer becomes null when the box is deleted. This is how the test sees that ending the
        // run destroys the box.
        QPointer<Warten> box;
        {
            Wartelauf lauf(&haupt_);
            box = &lauf.Box();
            ASSERT_TRUE(QTest::qWaitForWindowActive(box.data()));
            ASSERT_TRUE(QTest::qWaitFor([&box] { return QApplication::activeWindow() == box.data(); }));
            EXPECT_EQ(box->windowTitle().toStdString(), "Moment bitte...");
            EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            EXPECT_EQ(box->minimumSize(), box->maximumSize());
            EXPECT_FALSE(haupt_.isEnabled());
            ZentriertUeberHaupt(box.data());
            auto* abbrechen = box->findChild<QPushButton*>(QStringLiteral("Abbrechen"));
            ASSERT_NE(abbrechen, nullptr);
            // The ampersand marks the Alt+B mnemonic under Qt's convention.
            EXPECT_EQ(abbrechen->text().toStdString(), "A&bbrechen");
            EXPECT_TRUE(lauf.Weiter());
            EXPECT_FALSE(lauf.Abgebrochen());

            if (aktion == Aktion::Esc) {
                // A key click goes to the focused widget if there is one, as a real keypress
                // would, and otherwise to the box.
                QWidget* ziel =
                    QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box.data();
                QTest::keyClick(ziel, Qt::Key_Escape);
            } else {
                QTest::mouseClick(abbrechen, Qt::LeftButton);
            }
            EXPECT_TRUE(box->Abgebrochen());
            EXPECT_FALSE(abbrechen->isEnabled());
            EXPECT_FALSE(lauf.Weiter());
            // Cancelling does not close the box; the run does that.
            EXPECT_TRUE(box->isVisible());
            EXPECT_FALSE(haupt_.isEnabled());
        }
        // Leaving the scope ends lauf. The box must then be deleted and the main window enabled
        // again.
        EXPECT_TRUE(box.isNull());
        EXPECT_TRUE(haupt_.isEnabled());
    }
}

TEST_F(Dialoge, NeuerWartelaufBeginntUnabgebrochen) {
    {
        Wartelauf lauf(&haupt_);
        // Rejecting the box counts as a cancel, just as Esc or the button does.
        lauf.Box().reject();
        EXPECT_TRUE(lauf.Abgebrochen());
    }
    // A second run must not inherit the cancel of the first, so Weiter is true again.
    Wartelauf zweiter(&haupt_);
    EXPECT_FALSE(zweiter.Abgebrochen());
    EXPECT_TRUE(zweiter.Weiter());
}

// --- Help ------------------------------------------------------------------

class HilfeTest : public Dialoge {
protected:
    Hilfe* Fenster() {
        // Scans every top-level window for a help window not marked Geschlossen. A window closed
        // but not yet deleted is skipped, and finding two counts as a failure. Returns null when
        // there is none.
        Hilfe* hilfe = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* h = dynamic_cast<Hilfe*>(w); h != nullptr && !h->Geschlossen()) {
                EXPECT_EQ(hilfe, nullptr) << "mehr als ein Hilfefenster";
                hilfe = h;
            }
        }
        return hilfe;
    }

    // The text of the block at the top of the visible part of the page.
    static std::string ObenSichtbar(QTextBrowser* browser) {
        // Position 4,4 in viewport coordinates lies in the first visible line. Its block's text,
        // trimmed, is the heading that a jump to an anchor should bring to the top.
        return browser->cursorForPosition(QPoint(4, 4)).block().text().trimmed().toStdString();
    }

    static std::set<QString> Anker(const QTextDocument* dokument) {
        std::set<QString> anker;
        // Anchor names set by a name attribute sit in the character format of text fragments, so
        // every fragment of every block is visited.
        for (QTextBlock block = dokument->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                for (const QString& name : it.fragment().charFormat().anchorNames()) {
                    anker.insert(name);
                }
            }
        }
        return anker;
    }

    static void Klicken(QTextBrowser* browser, const QString& verweistext) {
        // find returns a cursor selecting the first match. A link whose text appears twice would
        // be clicked at its first occurrence.
        const QTextCursor fund = browser->document()->find(verweistext);
        ASSERT_FALSE(fund.isNull()) << verweistext.toStdString();
        QTextCursor mitte(browser->document());
        // For a match from position 100 to 109, the caret goes to 104. The page is scrolled so
        // that its rectangle lies in the viewport, and the click lands in the middle of the link
        // text.
        mitte.setPosition((fund.selectionStart() + fund.selectionEnd()) / 2);
        browser->setTextCursor(mitte);
        browser->ensureCursorVisible();
        QApplication::processEvents();
        const QPoint stelle = browser->cursorRect(mitte).center();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, stelle);
        QApplication::processEvents();
    }

    std::string Lesen(const std::filesystem::path& datei) {
        // Read in binary so the bytes reach fromUtf8 unchanged. A file that cannot be opened
        // yields an empty string.
        std::ifstream ein(datei, std::ios::binary);
        return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    }
};

TEST_F(HilfeTest, OeffnetAmInhaltOderBeimStichwort) {
    struct Fall {
        std::string stichwort;
        std::string anker;
        std::string ueberschrift;
    };
    // Lower-case "übersicht" reaching the same anchor as "Übersicht" shows the lookup ignores
    // case. An unknown keyword falls back to the contents at "inhalt".
    const std::vector<Fall> faelle = {
        {"", "inhalt", "Zarn – Hilfe"},
        {"Übersicht", "anbieter", "Anbieter und Tarife für die Übersicht wählen, Profile"},
        {"HTML", "html", "HTML-Tabellen der günstigsten Anbieter"},
        {"übersicht", "anbieter", "Anbieter und Tarife für die Übersicht wählen, Profile"},
        {"Dieses Stichwort gibt es nicht", "inhalt", "Zarn – Hilfe"},
        {"Kommandozeile", "kommandozeile", "Die Kommandozeile"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.stichwort);
        HilfeZeigen(*anwendung_, &haupt_, fall.stichwort);
        Hilfe* hilfe = Fenster();
        ASSERT_NE(hilfe, nullptr);
        EXPECT_TRUE(hilfe->isVisible());
        EXPECT_EQ(hilfe->objectName().toStdString(), "Hilfe");
        EXPECT_EQ(hilfe->windowTitle().toStdString(), "Zarn – Hilfe");
        QTextBrowser* browser = hilfe->Browser();
        EXPECT_EQ(browser->source().fileName().toStdString(), "ZARN.HLP");
        EXPECT_EQ(browser->source().fragment().toStdString(), fall.anker);
        // Events are run first so the scroll to the anchor has happened before the top line is
        // read.
        QApplication::processEvents();
        EXPECT_EQ(ObenSichtbar(browser), fall.ueberschrift);
    }
    // None of the cases may produce an error message.
    EXPECT_TRUE(plattform_.meldungen.empty());
}

TEST_F(HilfeTest, JedesStichwortDerDateiFuehrtZuEinemAnker) {
    HilfeZeigen(*anwendung_, &haupt_, "");
    Hilfe* hilfe = Fenster();
    ASSERT_NE(hilfe, nullptr);
    const QString text = QString::fromUtf8(Lesen(ordner_.pfad() / "ZARN.HLP"));
    // The keyword list is parsed from the same file the window shows. Each target must be an
    // anchor in the loaded document, and showing the keyword must move the already open window
    // there.
    const auto stichwoerter = HilfeStichwoerter(text);
    ASSERT_GE(stichwoerter.size(), 2u);
    const std::set<QString> anker = Anker(hilfe->Browser()->document());
    EXPECT_TRUE(anker.count(QStringLiteral("inhalt")));
    std::set<QString> woerter;
    for (const auto& [wort, ziel] : stichwoerter) {
        SCOPED_TRACE(wort.toStdString());
        EXPECT_TRUE(anker.count(ziel)) << "kein Anker " << ziel.toStdString();
        woerter.insert(wort);
        HilfeZeigen(*anwendung_, &haupt_, wort.toStdString());
        EXPECT_EQ(hilfe->Browser()->source().fragment(), ziel);
    }
    // The two keywords the program's windows ask for, and the example in
    // the file's format comment is not mistaken for an entry.
    EXPECT_TRUE(woerter.count(QStringLiteral("Übersicht")));
    EXPECT_TRUE(woerter.count(QStringLiteral("HTML")));
    EXPECT_FALSE(woerter.count(QStringLiteral("Stichwort")));
}

TEST_F(HilfeTest, FehlendeOderUnlesbareDateiMeldetSich) {
    struct Fall {
        const char* name;
        bool alsOrdner;
    };
    for (const Fall& fall : {Fall{"fehlt", false}, Fall{"ist ein Ordner", true}}) {
        SCOPED_TRACE(fall.name);
        plattform_.meldungen.clear();
        // remove_all also removes the folder made by the previous case, so each case starts with
        // nothing at that path.
        std::filesystem::remove_all(ordner_.pfad() / "ZARN.HLP");
        if (fall.alsOrdner) {
            std::filesystem::create_directory(ordner_.pfad() / "ZARN.HLP");
        }
        HilfeZeigen(*anwendung_, &haupt_, "HTML");
        // Both a missing file and a folder in its place give exactly one error message and no help
        // window.
        ASSERT_EQ(plattform_.meldungen.size(), 1u);
        EXPECT_EQ(plattform_.meldungen[0].text, "Die Hilfedatei ZARN.HLP fehlt.");
        EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Fehler);
        EXPECT_EQ(Fenster(), nullptr);
    }
}

TEST_F(HilfeTest, VerweiseInsNetzGehenAnsSystemAndereNicht) {
    // A small help file. Its first line holds, inside an HTML comment, a keyword entry that must
    // not count. It has four outside links, an internal jump, a second anchor b, and the real
    // keyword link "Bee".
    ordner_.Schreiben("ZARN.HLP", "<!-- <a href=\"#b\" rel=\"stichwort\">Beispiel</a> -->\n"
                                  "<html><body>\n"
                                  "<h1><a name=\"inhalt\">Inhalt</a></h1>\n"
                                  "<p><a href=\"https://www.tarifdienst.example/zarn/\">Netzseite</a></p>\n"
                                  "<p><a href=\"mailto:zarn@tarifdienst.example\">Briefadresse</a></p>\n"
                                  "<p><a href=\"file:///etc/passwd\">Fremddatei</a></p>\n"
                                  "<p><a href=\"javascript:alert(1)\">Skriptverweis</a></p>\n"
                                  "<p><a href=\"#b\">Sprung</a></p>\n"
                                  "<h2><a name=\"b\">Abschnitt B</a></h2>\n<p>Text B</p>\n"
                                  "<p><a href=\"#b\" rel=\"stichwort\">Bee</a></p>\n</body></html>\n");
    HilfeZeigen(*anwendung_, &haupt_, "");
    Hilfe* hilfe = Fenster();
    ASSERT_NE(hilfe, nullptr);
    QTextBrowser* browser = hilfe->Browser();
    ASSERT_EQ(browser->source().fragment().toStdString(), "inhalt");

    Klicken(browser, QStringLiteral("Netzseite"));
    Klicken(browser, QStringLiteral("Briefadresse"));
    Klicken(browser, QStringLiteral("Fremddatei"));
    Klicken(browser, QStringLiteral("Skriptverweis"));
    // Only the https and mailto links are handed to the platform, in click order; the file and
    // javascript links are not opened. None of the four moves the browser away from "inhalt".
    EXPECT_EQ(plattform_.geoeffnet, (std::vector<std::string>{"https://www.tarifdienst.example/zarn/",
                                                              "mailto:zarn@tarifdienst.example"}));
    EXPECT_EQ(browser->source().fragment().toStdString(), "inhalt");
    EXPECT_EQ(browser->source().fileName().toStdString(), "ZARN.HLP");

    // A jump inside the help, and back and forward again.
    auto* zurueck = hilfe->findChild<QPushButton*>(QStringLiteral("Zurueck"));
    auto* vorwaerts = hilfe->findChild<QPushButton*>(QStringLiteral("Vorwaerts"));
    ASSERT_NE(zurueck, nullptr);
    ASSERT_NE(vorwaerts, nullptr);
    // The jump to b fills the history, so Back returns to "inhalt" and Forward goes to b again.
    // The Inhalt button then returns to the contents from anywhere.
    Klicken(browser, QStringLiteral("Sprung"));
    EXPECT_EQ(browser->source().fragment().toStdString(), "b");
    ASSERT_TRUE(zurueck->isEnabled());
    QTest::mouseClick(zurueck, Qt::LeftButton);
    EXPECT_EQ(browser->source().fragment().toStdString(), "inhalt");
    ASSERT_TRUE(vorwaerts->isEnabled());
    QTest::mouseClick(vorwaerts, Qt::LeftButton);
    EXPECT_EQ(browser->source().fragment().toStdString(), "b");
    QTest::mouseClick(hilfe->findChild<QPushButton*>(QStringLiteral("Inhalt")), Qt::LeftButton);
    EXPECT_EQ(browser->source().fragment().toStdString(), "inhalt");

    // Only the index entry counts as a keyword, not the commented example.
    HilfeZeigen(*anwendung_, &haupt_, "Bee");
    EXPECT_EQ(browser->source().fragment().toStdString(), "b");
    HilfeZeigen(*anwendung_, &haupt_, "Beispiel");
    EXPECT_EQ(browser->source().fragment().toStdString(), "inhalt");
}

TEST_F(HilfeTest, EinFensterWirdWiederverwendetUndVomHauptfensterGeschlossen) {
    // close() only hides the window. The next HilfeZeigen must reuse the same object and show it
    // again.
    HilfeZeigen(*anwendung_, &haupt_, "");
    QPointer<Hilfe> erstes = Fenster();
    ASSERT_FALSE(erstes.isNull());
    erstes->close();
    EXPECT_FALSE(erstes->isVisible());
    HilfeZeigen(*anwendung_, &haupt_, "HTML");
    EXPECT_EQ(Fenster(), erstes.data());
    EXPECT_TRUE(erstes->isVisible());

    // HilfeSchliessen hides the window and marks it closed, so Fenster no longer finds it. The
    // object is deleted only once deferred-delete events are delivered, which nulls the QPointer.
    HilfeSchliessen();
    EXPECT_FALSE(erstes->isVisible());
    EXPECT_EQ(Fenster(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erstes.isNull());
}

} // namespace
} // namespace zarn
