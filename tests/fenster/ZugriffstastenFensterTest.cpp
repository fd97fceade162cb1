// Every window and dialog of the program opened in turn and its access keys
// checked as a keyboard user meets them: no two controls of a window (and
// no two entries of a menu) share a key, no label carries a key that leads
// nowhere, and Alt with a label's or a frame's key puts the focus on the
// control it names.

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "fenster/Anbieter.h"
#include "fenster/Auswertung.h"
#include "fenster/Gespraechspartner.h"
#include "fenster/Grafik.h"
#include "fenster/Hilfe.h"
#include "fenster/Tabelle.h"
#include "fenster/Warten.h"
#include "fenster/Zarn.h"
#include "fenster/ZarnInfo.h"
#include "programm/Start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace zarn {
namespace {

using namespace std::chrono;

// The letter after the first single "&", lower case; none without one.
std::optional<QChar> Taste(const QString& text) {
    // Scans pairs so a trailing "&" yields nothing, and an "&&" is stepped over whole (this ++p
    // plus the loop's), e.g. "A&&B &Cd" skips "&&B" and returns 'c'.
    for (qsizetype p = 0; p + 1 < text.size(); ++p) {
        if (text[p] == QLatin1Char('&')) {
            if (text[p + 1] != QLatin1Char('&')) {
                return text[p + 1].toLower();
            }
            ++p;
        }
    }
    return std::nullopt;
}

// Names a widget in failure messages: its object name if set, else the given text; with "" as text
// an unnamed widget prints empty.
std::string Name(const QObject* o, const QString& text) {
    return (o->objectName().isEmpty() ? text : o->objectName()).toStdString();
}

// The window test drops widgets that belong to a separate top-level window parented under this one
// (findChildren still returns them); isVisibleTo counts only widgets that are shown relative to
// the window.
bool Sichtbar(const QWidget* w, const QWidget* fenster) {
    return w->window() == fenster && w->isVisibleTo(fenster);
}

// What a frame's key should reach: the first control inside it that takes
// the focus, or the checked button when the frame holds only choices.
QWidget* Rahmenziel(QGroupBox* rahmen) {
    QWidget* erstes = nullptr;
    QWidget* gewaehlt = nullptr;
    bool nurKnoepfe = true;
    // Walks the tab order from the frame until it wraps back to it, keeping only visible, enabled,
    // tab-focusable widgets inside the frame that do not hand their focus to a proxy.
    for (QWidget* w = rahmen->nextInFocusChain(); w != rahmen && w != nullptr; w = w->nextInFocusChain()) {
        if (!rahmen->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(rahmen) ||
            !w->isEnabled() || w->focusProxy() != nullptr) {
            continue;
        }
        if (erstes == nullptr) {
            erstes = w;
        }
        auto* knopf = qobject_cast<QRadioButton*>(w);
        // One qualifying control that is not a radio button is enough to turn the frame into a
        // plain one whose target is its first control.
        nurKnoepfe = nurKnoepfe && knopf != nullptr;
        if (knopf != nullptr && knopf->isChecked() && gewaehlt == nullptr) {
            gewaehlt = knopf;
        }
    }
    // Example: three radio buttons with the second checked give the second; a radio button and a
    // line edit give whichever comes first in tab order; nothing qualifying gives nullptr.
    return nurKnoepfe && gewaehlt != nullptr ? gewaehlt : erstes;
}

bool Erreicht(const QWidget* ziel) {
    const QWidget* fokus = QApplication::focusWidget();
    // Also counts the focus being on a child of the target, such as the editor inside a combo box,
    // or on a widget whose focus proxy is the target.
    return fokus != nullptr && (fokus == ziel || ziel->isAncestorOf(fokus) || fokus->focusProxy() == ziel);
}

void Aktivieren(QWidget* fenster) {
    // Key clicks reach the active window's focus widget, so each check first waits until this
    // window really is active; a timeout only records a failure and the check goes on.
    fenster->activateWindow();
    fenster->raise();
    EXPECT_TRUE(QTest::qWaitFor([fenster] { return QApplication::activeWindow() == fenster; }))
        << fenster->objectName().toStdString();
}

// The whole check of one shown window.
void ZugriffstastenPruefen(QWidget* fenster, const std::string& wer) {
    SCOPED_TRACE(wer);
    // An ASSERT here leaves only this helper, so the calling test goes on to the next window.
    ASSERT_TRUE(fenster->isVisible());
    Aktivieren(fenster);
    // Every claim on a key is gathered under that key, from buttons, labels, frames and menu bar
    // titles alike; a key is unique when its list has one name.
    std::map<QChar, std::vector<std::string>> tasten;
    // Key and intended target pairs, pressed only after all claims are gathered.
    std::vector<std::pair<QChar, QWidget*>> ziele;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!Sichtbar(w, fenster)) {
            continue;
        }
        // Buttons are tried first, so radio, check and push buttons count with their own text and
        // need no buddy.
        if (auto* k = qobject_cast<QAbstractButton*>(w)) {
            if (const auto t = Taste(k->text())) {
                tasten[*t].push_back(Name(k, k->text()));
            }
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (const auto t = Taste(l->text())) {
                tasten[*t].push_back(Name(l, l->text()));
                EXPECT_NE(l->buddy(), nullptr) << "Zugriffstaste ohne Ziel: " << Name(l, l->text());
                // A disabled or hidden buddy still makes the label claim its key, but no key press
                // is tried for it.
                if (l->buddy() != nullptr && l->buddy()->isEnabled() && Sichtbar(l->buddy(), fenster)) {
                    ziele.emplace_back(*t, l->buddy());
                }
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (const auto t = Taste(g->title())) {
                tasten[*t].push_back(Name(g, g->title()));
                // A frame with no reachable control still claims its key; it just gets no press
                // test.
                if (QWidget* ziel = Rahmenziel(g)) {
                    ziele.emplace_back(*t, ziel);
                }
            }
        }
    }
    // Menu bar titles go into the same map as the controls, because Alt with a letter serves both;
    // entries are checked per menu and only among visible ones, without going into submenus.
    if (auto* haupt = qobject_cast<QMainWindow*>(fenster)) {
        for (QAction* a : haupt->menuBar()->actions()) {
            if (const auto t = Taste(a->text())) {
                tasten[*t].push_back(a->text().toStdString());
            }
            if (a->menu() == nullptr) {
                continue;
            }
            std::map<QChar, std::vector<std::string>> eintraege;
            for (QAction* e : a->menu()->actions()) {
                if (const auto t = Taste(e->text()); t && e->isVisible()) {
                    eintraege[*t].push_back(e->text().toStdString());
                }
            }
            for (const auto& [taste, namen] : eintraege) {
                // Front and back name the first and last claimant; with three or more, the middle
                // ones are not printed.
                EXPECT_EQ(namen.size(), 1u) << a->text().toStdString() << ", " << QString(taste).toStdString()
                                            << ": " << namen.front() << " / " << namen.back();
            }
        }
    }
    for (const auto& [taste, namen] : tasten) {
        EXPECT_EQ(namen.size(), 1u) << QString(taste).toStdString() << ": " << namen.front() << " / "
                                    << namen.back();
    }
    for (const auto& [taste, ziel] : ziele) {
        // Start from a control that is none of the targets.
        fenster->setFocus();
        // Lets the focus change settle before the key, so the result shows only what the key did.
        QApplication::processEvents();
        // Qt::Key codes for letters equal the upper-case Unicode value, e.g. 'p' becomes 'P',
        // which is Qt::Key_P.
        const QChar gross = taste.toUpper();
        QTest::keyClick(fenster, static_cast<Qt::Key>(gross.unicode()), Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_TRUE(Erreicht(ziel)) << "Alt+" << QString(taste).toStdString() << " soll " << Name(ziel, "")
                                    << " erreichen, Fokus: "
                                    << (QApplication::focusWidget() != nullptr
                                            ? Name(QApplication::focusWidget(), "")
                                            : std::string("keiner"));
    }
}

// The members are declared before anwendung_ and haupt_, so they are built first and destroyed
// last.
class Zugriffstasten : public testing::Test {
protected:
    Zugriffstasten() : ordner_("zugriffstasten"), uhr_(2003y / June / 4, 10 * 3600 + 15 * 60) {
        BeispieldatenKopieren(ordner_, {"ZARN.HLP"});
        // The single data line gives the partner "Oma" with number "089-1234567", which the
        // partner test expects to see.
        ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 089-1234567, Zone 3\r\n"));
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        // Start-up must not ask to quit, or no window would be meaningful.
        EXPECT_FALSE(Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string()).beenden);
        haupt_ = std::make_unique<Zarn>(*anwendung_);
        haupt_->Zeigen(false);
        // With the timer stopped, no tick runs between test steps; the test calls Zeit1_Timer
        // itself wherever a tick should happen.
        haupt_->Zeitgeber()->stop();
        haupt_->Zeit1_Timer();
    }
    ~Zugriffstasten() override {
        // Closes any help window left open so it does not carry into the next test.
        HilfeSchliessen();
        QApplication::processEvents();
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    std::unique_ptr<Zarn> haupt_;
};

TEST_F(Zugriffstasten, JedesFensterEindeutigUndJedeBeschriftungErreichtIhrFeld) {
    ZugriffstastenPruefen(haupt_.get(), "Zarn");

    haupt_->AnbieterfensterOeffnen();
    ZugriffstastenPruefen(haupt_->Anbieterfenster(), "Anbieter");
    // Each window is hidden after its check so the next one is activated on its own.
    haupt_->Anbieterfenster()->hide();

    Gespraechspartner* partner = haupt_->PartnerFenster();
    partner->show();
    ZugriffstastenPruefen(partner, "Gespraechspartner");
    partner->hide();

    haupt_->AuswertungZeigen();
    ZugriffstastenPruefen(haupt_->Auswertungsfenster(), "Auswertung");
    haupt_->Auswertungsfenster()->hide();

    // Grafik is one of the modal windows; the check runs in beimZeigen while it is up, and Escape
    // closes it. gezeigt proves the callback ran exactly once for each kind.
    for (int art : {0, 1}) {
        Grafik grafik(*anwendung_, haupt_.get());
        int gezeigt = 0;
        grafik.beimZeigen = [&](Grafik& g) {
            ++gezeigt;
            ZugriffstastenPruefen(&g, art == 0 ? "Grafik 24h" : "Grafik Dauer");
            QTest::keyClick(&g, Qt::Key_Escape);
        };
        grafik.ZeigGrafik(art);
        EXPECT_EQ(gezeigt, 1);
    }

    Tabelle tabelle(*anwendung_, haupt_.get(), partner, "tabelle");
    tabelle.show();
    ZugriffstastenPruefen(&tabelle, "Tabelle");
    tabelle.hide();

    ZarnInfo info(*anwendung_, haupt_.get());
    info.show();
    ZugriffstastenPruefen(&info, "ZarnInfo");
    info.hide();

    Warten warten(haupt_.get());
    warten.show();
    ZugriffstastenPruefen(&warten, "Warten");
    warten.hide();

    HilfeZeigen(*anwendung_, haupt_.get(), "");
    QWidget* hilfe = nullptr;
    // The help window is found by its type among the top-level widgets; the last visible one wins.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (dynamic_cast<Hilfe*>(w) != nullptr && w->isVisible()) {
            hilfe = w;
        }
    }
    ASSERT_NE(hilfe, nullptr);
    ZugriffstastenPruefen(hilfe, "Hilfe");
}

// Alt+P reaches the partner box; a name typed there with a blank keeps the
// partner and the number, and a Space or an arrow in the checked zone
// button chooses no zone.
TEST_F(Zugriffstasten, PartnerrahmenUndZonenknoepfeLassenPartnerUndNummerStehen) {
    Aktivieren(haupt_.get());
    auto* box = haupt_->findChild<QComboBox*>(QStringLiteral("LogPartner"));
    auto* nummer = haupt_->findChild<QLineEdit*>(QStringLiteral("OrtNach"));
    // Index 0 is the only partner from the data file; the assertion proves its number was filled
    // in before the keys are tried.
    box->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_EQ(nummer->text().toStdString(), "089-1234567");
    // The focus starts in another field, so Alt+P has to move it.
    haupt_->findChild<QLineEdit*>(QStringLiteral("Dauer"))->setFocus();
    QApplication::processEvents();

    QTest::keyClick(haupt_.get(), Qt::Key_P, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Erreicht(box));

    // The checked radio button is taken as the current zone; if several are checked, the last one
    // found is used.
    QRadioButton* zone = nullptr;
    for (auto* o : haupt_->findChildren<QRadioButton*>()) {
        if (o->isChecked()) {
            zone = o;
        }
    }
    ASSERT_NE(zone, nullptr);
    // Space and arrows on a checked radio button are keys that could change the choice; after each
    // one a tick runs too, so a change made by the timer would also show.
    for (Qt::Key taste : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
        SCOPED_TRACE(static_cast<int>(taste));
        zone->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), taste);
        QApplication::processEvents();
        haupt_->Zeit1_Timer();
        EXPECT_TRUE(zone->isChecked());
        EXPECT_EQ(box->currentText().toStdString(), "Oma");
        EXPECT_EQ(nummer->text().toStdString(), "089-1234567");
    }
}

// F1 opens the help at the topic of the window that has the focus.
TEST_F(Zugriffstasten, F1OeffnetDieHilfeBeimThemaDesFensters) {
    // The fragment of the help browser's source is the topic anchor; "keine Hilfe" when no help
    // window is visible.
    auto hilfeAnker = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* h = dynamic_cast<Hilfe*>(w); h != nullptr && h->isVisible()) {
                return h->Browser()->source().fragment().toStdString();
            }
        }
        return std::string("keine Hilfe");
    };
    Gespraechspartner* partner = haupt_->PartnerFenster();
    partner->show();
    haupt_->AnbieterfensterOeffnen();
    haupt_->AuswertungZeigen();
    const std::vector<std::pair<QWidget*, std::string>> faelle = {
        {haupt_.get(), "uebersicht"},
        {haupt_->Auswertungsfenster(), "auswertung"},
        {haupt_->Anbieterfenster(), "anbieter"},
        {partner, "partner"},
    };
    auto f1 = [&](QWidget* fenster) {
        // Any open help is closed first, so the anchor comes from this F1 alone.
        HilfeSchliessen();
        QApplication::processEvents();
        Aktivieren(fenster);
        QTest::keyClick(fenster, Qt::Key_F1);
        QApplication::processEvents();
        return hilfeAnker();
    };
    for (const auto& [fenster, anker] : faelle) {
        SCOPED_TRACE(fenster->objectName().toStdString());
        EXPECT_EQ(f1(fenster), anker);
    }
    haupt_->Auswertungsfenster()->hide();
    haupt_->Anbieterfenster()->hide();
    partner->hide();

    // The modal windows: the help opens over them and takes input there
    // (a modal window lets through only the windows that belong to it).
    auto hilfeBedienbar = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* h = dynamic_cast<Hilfe*>(w); h != nullptr && h->isVisible()) {
                for (QWidget* p = h->parentWidget(); p != nullptr; p = p->parentWidget()) {
                    if (p == QApplication::activeModalWidget()) {
                        return std::string("bedienbar");
                    }
                }
                return std::string("gesperrt");
            }
        }
        return std::string("keine Hilfe");
    };
    for (int art : {0, 1}) {
        SCOPED_TRACE(art == 0 ? "Grafik 24h" : "Grafik Dauer");
        Grafik grafik(*anwendung_, haupt_.get());
        std::string anker;
        std::string bedienbar;
        grafik.beimZeigen = [&](Grafik& g) {
            // Runs inside the modal window's callback, so F1 is pressed while it blocks the
            // others.
            anker = f1(&g);
            bedienbar = hilfeBedienbar();
            HilfeSchliessen();
            QTest::keyClick(&g, Qt::Key_Escape);
        };
        grafik.ZeigGrafik(art);
        EXPECT_EQ(anker, "grafik");
        EXPECT_EQ(bedienbar, "bedienbar");
    }
    Tabelle tabelle(*anwendung_, haupt_.get(), partner, "tabelle");
    tabelle.show();
    // The table window leads to the "html" topic.
    EXPECT_EQ(f1(&tabelle), "html");
    tabelle.hide();
    HilfeSchliessen();
    QApplication::processEvents();
}

} // namespace
} // namespace zarn
