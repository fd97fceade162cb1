// The main window driven as a user drives it: keys into fields found by
// their object names, clicks on buttons, rows and menu entries, and the
// timer ticking with a clock the test sets. The bundled sample tariffs are
// copied into a temporary program folder.

#include "fenster/Zarn.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Gespraechspartner.h"
#include "programm/Start.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace zarn {
namespace {

using namespace std::chrono;

class Hauptfenster : public testing::Test {
protected:
    // The fixture's clock starts at 4 June 2003, 10:15:00, which is 10 * 3600 + 15 * 60 = 36900
    // seconds into the day. The tests derive their expected date, start time and end time from it,
    // and a test may move the clock with Stellen before or after Oeffnen.
    Hauptfenster() : ordner_("fenster"), uhr_(2003y / June / 4, 10 * 3600 + 15 * 60) {
        BeispieldatenKopieren(ordner_, {"ZARN.HLP"});
    }

    void Oeffnen(const std::vector<std::string>& argumente = {}) {
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        const auto e = zarn::Starten(*anwendung_, StartoptionenAusArgumenten(argumente), std::string());
        ASSERT_FALSE(e.beenden);
        // The window is built only after Starten, because the tests compare it with state that the
        // core filled during the start, such as fenster.Liste and fenster.AnzeigeBetrag.
        fenster_ = std::make_unique<Zarn>(*anwendung_);
        fenster_->Zeigen(false);
        // The test ticks by itself, with its own clock.
        fenster_->Zeitgeber()->stop();
        // Keys sent with QTest go to the focused widget of the active window, so every test waits
        // until the window is really active before it types or clicks.
        fenster_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster_.get()));
    }

    // Looks up a widget by object name anywhere below the main window. A missing name records a
    // non-fatal failure that names it and returns nullptr, so the failure report shows which
    // control was looked for.
    template <typename T> T* Element(const char* name) {
        auto* w = fenster_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* Feld(const char* name) { return Element<QLineEdit>(name); }
    std::string Text(const char* name) { return Feld(name)->text().toStdString(); }

    // Gives the field focus and lets pending events run, so the field's focus-in handling is done
    // before the first key. The text is then sent key by key; a '\r' becomes a Return key, and
    // every other char goes through QTest::keyClick as that character.
    void Tippen(const char* name, const std::string& text) {
        QLineEdit* feld = Feld(name);
        feld->setFocus();
        QApplication::processEvents();
        for (char c : text) {
            if (c == '\r') {
                QTest::keyClick(feld, Qt::Key_Return);
            } else {
                QTest::keyClick(feld, c);
            }
        }
    }

    // Calls the timer slot directly. Oeffnen stopped the real timer, so the window updates only
    // when a test ticks, and always with the time the test has set on uhr_.
    void Ticken() { fenster_->Zeit1_Timer(); }

    QWidget* Fokus() { return QApplication::focusWidget(); }

    // Collects the texts of one grid column, top to bottom. A row without an item in that column
    // yields an empty string, so the result always has one entry per row.
    std::vector<std::string> Spalte(int spalte) {
        auto* liste = Element<QTableWidget>("Liste");
        std::vector<std::string> texte;
        for (int r = 0; r < liste->rowCount(); ++r) {
            texte.push_back(liste->item(r, spalte) != nullptr ? liste->item(r, spalte)->text().toStdString()
                                                              : "");
        }
        return texte;
    }

    // Menu entries are QActions rather than widgets, so they are found with their own findChild
    // call. A missing name records a failure and returns nullptr, as Element does.
    QAction* Menue(const char* name) {
        auto* a = fenster_->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // The declaration order fixes the destruction order. fenster_ goes first, then anwendung_,
    // then the platform, clock and folder that both were built from.
    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    std::unique_ptr<Zarn> fenster_;
};

TEST_F(Hauptfenster, StartZeigtTitelUebersichtUndBestenPreis) {
    Oeffnen();
    // The title pairs the program version with the tariff date of the sample data, not with the
    // clock.
    EXPECT_EQ(fenster_->windowTitle().toStdString(), "Zarn V5.4a - Tarifstand 02.06.2003 08:00");
    EXPECT_EQ(Text("ZarnDatum"), "04.06.2003");
    EXPECT_EQ(Text("Zeit0"), "10:15:00");
    EXPECT_EQ(Text("Dauer"), "0:00");
    EXPECT_EQ(Element<QGroupBox>("Tarif96")->title().toStdString(), "Tarife für Mittwoch, 04.06.2003");
    auto* liste = Element<QTableWidget>("Liste");
    ASSERT_GT(liste->rowCount(), 5);
    EXPECT_EQ(liste->horizontalHeaderItem(0)->text().toStdString(), "Anbieter");
    EXPECT_EQ(liste->horizontalHeaderItem(1)->text().toStdString(), "ct/Min");
    // The grid is the core's overview, row for row, and the best row is
    // highlighted.
    const auto& zeilen = anwendung_->fenster.Liste;
    ASSERT_EQ(static_cast<int>(zeilen.size()) - 1, liste->rowCount());
    for (int r = 1; r < static_cast<int>(zeilen.size()); ++r) {
        EXPECT_EQ(liste->item(r - 1, 0)->text().toStdString(), zeilen[static_cast<std::size_t>(r)][0]);
        EXPECT_EQ(liste->item(r - 1, 1)->text().toStdString(), zeilen[static_cast<std::size_t>(r)][1]);
    }
    // The first grid row holds the best price, and it is the one selected.
    EXPECT_TRUE(liste->item(0, 0)->isSelected());
    EXPECT_EQ(Element<QLabel>("AnzeigeBetrag")->text().toStdString(), anwendung_->fenster.AnzeigeBetrag);
    EXPECT_NE(anwendung_->fenster.AnzeigeBetrag.find("ct/Min"), std::string::npos);
    // Of these zone buttons, only Gebuehren9 is expected to be visible at the start.
    EXPECT_FALSE(Element<QRadioButton>("Gebuehren2")->isVisible());
    EXPECT_FALSE(Element<QRadioButton>("Gebuehren10")->isVisible());
    EXPECT_TRUE(Element<QRadioButton>("Gebuehren9")->isVisible());
    // A normal start with the sample data must raise no message through the platform.
    EXPECT_TRUE(plattform_.meldungen.empty());
}

TEST_F(Hauptfenster, GetippteDauerUndEnterZweimal) {
    Oeffnen();
    struct Fall {
        std::string getippt;
        std::string dauer;
        int leiste;
    };
    // Each case gives the typed text, the field text expected after Enter, and the scroll-bar
    // position expected then. For example "1:30:00" is read as hours, minutes and seconds and
    // shows as 90 minutes, at the same bar position 408 as the plain "90".
    for (const Fall& fall : std::vector<Fall>{{"90", "90:00", 408},
                                              {"1:30", "1:30", 66},
                                              {"1:30:00", "90:00", 408},
                                              {"1500:00", "60:00", 348},
                                              {"2,03", "2:03", 73}}) {
        SCOPED_TRACE(fall.getippt);
        QLineEdit* dauer = Feld("Dauer");
        dauer->setFocus();
        QApplication::processEvents();
        // Selecting everything first makes the typed text replace the previous case's value
        // instead of joining it.
        dauer->selectAll();
        Tippen("Dauer", fall.getippt);
        // Typed text stays as typed until Enter.
        EXPECT_EQ(dauer->text().toStdString(), fall.getippt == "2,03" ? "2:03" : fall.getippt);
        QTest::keyClick(dauer, Qt::Key_Return);
        EXPECT_EQ(Text("Dauer"), fall.dauer);
        EXPECT_EQ(Element<QScrollBar>("DauerLeiste")->value(), fall.leiste);
        EXPECT_EQ(Fokus(), dauer) << "the first Enter applies and keeps the focus";
    }
    // This Enter comes right after the loop's Enter on an unchanged value, so it is the second one
    // in a row.
    QTest::keyClick(Feld("Dauer"), Qt::Key_Return);
    EXPECT_NE(Fokus(), Feld("Dauer")) << "the second Enter moves on";
    // A priced call: the grid shows the per-call headings.
    Ticken();
    EXPECT_EQ(Element<QTableWidget>("Liste")->horizontalHeaderItem(2)->text().toStdString(), "noch");
}

TEST_F(Hauptfenster, BuchstabeInDauerWirdVerschlucktUndEndeBleibt) {
    Oeffnen();
    // The five minutes entered here, starting from the fixture's 10:15:00, give the end time
    // 10:20:00 that the next lines keep.
    Tippen("Dauer", "5\r");
    const std::string ende = Text("Zeit1");
    // A letter is neither put into the field nor able to reset the length. The end time taken
    // before it must therefore stay the same.
    Tippen("Dauer", "x");
    EXPECT_EQ(Text("Dauer"), "5:00");
    EXPECT_EQ(Text("Zeit1"), ende);
    EXPECT_EQ(ende, "10:20:00");
}

// The steppers take no focus: after "+" the length field is still being
// edited, and typed digits wait for Enter.
TEST_F(Hauptfenster, NachPlusWartetDieGetippteDauerAufEnter) {
    Oeffnen();
    QLineEdit* dauer = Feld("Dauer");
    dauer->setFocus();
    QApplication::processEvents();
    // One step of Plus3 from 0:00 gives 1:00.
    QTest::mouseClick(Element<QPushButton>("Plus3"), Qt::LeftButton);
    EXPECT_EQ(Text("Dauer"), "1:00");
    ASSERT_EQ(Fokus(), dauer);
    // Selecting all before typing replaces "1:00" with the digits. The field then holds the raw
    // "12" until Enter turns it into minutes.
    dauer->selectAll();
    QTest::keyClick(dauer, '1');
    QTest::keyClick(dauer, '2');
    EXPECT_EQ(Text("Dauer"), "12");
    QTest::keyClick(dauer, Qt::Key_Return);
    EXPECT_EQ(Text("Dauer"), "12:00");
}

TEST_F(Hauptfenster, LeisteSetztDieDauer) {
    Oeffnen();
    auto* leiste = Element<QScrollBar>("DauerLeiste");
    // The pairs give slider positions and the lengths they set. The steps are not evenly spaced:
    // 60 gives one minute, while 708 gives a whole day of 1440 minutes.
    for (const auto& [position, text] : std::vector<std::pair<int, std::string>>{{0, "0:00"},
                                                                                 {60, "1:00"},
                                                                                 {168, "10:00"},
                                                                                 {288, "30:00"},
                                                                                 {468, "120:00"},
                                                                                 {588, "240:00"},
                                                                                 {708, "1440:00"}}) {
        // setValue needs no focus or Enter; changing the value alone updates the length field.
        leiste->setValue(position);
        EXPECT_EQ(Text("Dauer"), text) << position;
    }
}

TEST_F(Hauptfenster, DatumsUndZeittastenAmMonatsende) {
    Oeffnen();
    struct Fall {
        const char* feld;
        std::string vorher;
        std::string tasten;
        std::string nachher;
    };
    // Each case writes a start value into the field, types the keys and checks the result. "m" on
    // 31.01.2003 gives 31 February, which runs three days past February 2003 into 03.03.2003. "Y"
    // on 29.02.2004 goes back one year, and 29.02.2003 does not exist, so the date becomes
    // 01.03.2003. "-" on 0:20:00 goes one hour back past midnight, and "s" on 23:59:59 goes
    // forward past it.
    for (const Fall& fall : std::vector<Fall>{
             {"ZarnDatum", "31.01.2003", "m", "03.03.2003"},
             {"ZarnDatum", "29.02.2004", "Y", "01.03.2003"},
             {"ZarnDatum", "31.12.2003", "d", "01.01.2004"},
             {"Zeit0", "0:20:00", "-", "23:20:00"},
             {"Zeit0", "23:59:59", "s", "0:00:00"},
         }) {
        SCOPED_TRACE(fall.feld + (" " + fall.tasten));
        QLineEdit* feld = Feld(fall.feld);
        // setText puts the start value in directly, so only the typed keys are tested.
        feld->setText(QString::fromStdString(fall.vorher));
        Tippen(fall.feld, fall.tasten);
        EXPECT_EQ(Text(fall.feld), fall.nachher);
    }
    // Replacement characters go into the field.
    Feld("Zeit0")->setText("");
    // In the time field a comma is stored as a colon.
    Tippen("Zeit0", "9,30");
    EXPECT_EQ(Text("Zeit0"), "9:30");
    Feld("ZarnDatum")->setText("");
    // In the date field a colon is stored as a dot.
    Tippen("ZarnDatum", "1:2");
    EXPECT_EQ(Text("ZarnDatum"), "1.2");
}

TEST_F(Hauptfenster, UngueltigesDatumBeimVerlassen) {
    Oeffnen();
    Feld("ZarnDatum")->setFocus();
    QApplication::processEvents();
    // setText raises no checking; the check happens only when focus leaves the field.
    Feld("ZarnDatum")->setText("31.02.2003");
    Feld("Zeit0")->setFocus();
    QApplication::processEvents();
    // Exactly one message is expected, with the error symbol. The field then goes back to the last
    // valid date, and focus stays in it so the user can correct it.
    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_EQ(plattform_.meldungen[0].text, "Ungültiges Datum");
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Fehler);
    EXPECT_EQ(Text("ZarnDatum"), "04.06.2003");
    EXPECT_EQ(Fokus(), Feld("ZarnDatum"));
}

TEST_F(Hauptfenster, ZeitnahmeUeberMitternacht) {
    // The timing starts 30 seconds before midnight, so the second tick crosses into the next day.
    uhr_.Stellen(2003y / June / 4, 23 * 3600 + 59 * 60 + 30);
    Oeffnen();
    // Start turns into Stop while the call is timed, and the length field is locked because the
    // timing now sets it.
    QTest::mouseClick(Element<QPushButton>("Start"), Qt::LeftButton);
    EXPECT_EQ(Element<QPushButton>("Start")->text().toStdString(), "&Stop");
    EXPECT_FALSE(Feld("Dauer")->isEnabled());
    // No graph of a call while it is being timed.
    EXPECT_FALSE(Element<QPushButton>("ZeigGrafik0")->isEnabled());
    EXPECT_FALSE(Element<QPushButton>("ZeigGrafik1")->isEnabled());
    uhr_.Stellen(2003y / June / 4, 23 * 3600 + 59 * 60 + 50);
    // From 23:59:30 to 23:59:50 is 20 seconds, shown as 0:20.
    Ticken();
    EXPECT_EQ(Text("Dauer"), "0:20");
    // At 00:00:30 on 5 June, 60 seconds have passed since the start. The length keeps counting
    // across midnight, and the date field keeps the day the call started.
    uhr_.Stellen(2003y / June / 5, 30);
    Ticken();
    EXPECT_EQ(Text("Dauer"), "1:00");
    EXPECT_EQ(Text("ZarnDatum"), "04.06.2003");
    // Stopping unlocks the length field and the graph buttons again.
    QTest::mouseClick(Element<QPushButton>("Start"), Qt::LeftButton);
    EXPECT_EQ(Element<QPushButton>("Start")->text().toStdString(), "&Start");
    EXPECT_TRUE(Feld("Dauer")->isEnabled());
    EXPECT_TRUE(Element<QPushButton>("ZeigGrafik0")->isEnabled());

    // Following the clock, the date moves on once at midnight.
    QTest::mouseClick(Element<QPushButton>("Reset"), Qt::LeftButton);
    EXPECT_EQ(Text("Dauer"), "0:00");
    // The clock jumps two days to 6 June at midnight. One tick takes over the clock's date, the
    // weekday in the caption and the time 0:00:00.
    uhr_.Stellen(2003y / June / 6, 0);
    Ticken();
    EXPECT_EQ(Text("ZarnDatum"), "06.06.2003");
    EXPECT_EQ(Element<QGroupBox>("Tarif96")->title().toStdString(), "Tarife für Freitag, 06.06.2003");
    EXPECT_EQ(Text("Zeit0"), "0:00:00");
}

TEST_F(Hauptfenster, NummerAusDerZwischenablage) {
    Oeffnen();
    struct Fall {
        std::string ablage;
        std::string ortNach;
    };
    // Only a new text that begins with 0, has at most 20 characters and a
    // known area code is taken.
    for (const Fall& fall : std::vector<Fall>{{"0891234567", "089-1234567"},
                                              {"hallo", "089-1234567"},
                                              {"0999123456", "089-1234567"},
                                              {"030123456789012345678", "089-1234567"},
                                              {"+49 (0)89 765 43 21", "089-7654321"},
                                              {"0301234567", "030-1234567"}}) {
        SCOPED_TRACE(fall.ablage);
        plattform_.zwischenablage = fall.ablage;
        Ticken();
        EXPECT_EQ(Text("OrtNach"), fall.ortNach);
    }
    // A taken number also sets its zone; both Munich and Berlin numbers select Gebuehren3.
    EXPECT_TRUE(Element<QRadioButton>("Gebuehren3")->isChecked());
    // Fixed mode: nothing is taken.
    Tippen("Dauer", "3\r");
    plattform_.zwischenablage = "0891234567";
    Ticken();
    EXPECT_EQ(Text("OrtNach"), "030-1234567");
}

TEST_F(Hauptfenster, NopasteNimmtKeineNummerAusDerZwischenablage) {
    // With /NOPASTE the field stays empty even for a valid clipboard number.
    Oeffnen({"/NOPASTE"});
    plattform_.zwischenablage = "0891234567";
    Ticken();
    EXPECT_EQ(Text("OrtNach"), "");
}

TEST_F(Hauptfenster, ZeileKlickenZeigtEinzelheitenUndZurueck) {
    Oeffnen();
    auto* liste = Element<QTableWidget>("Liste");
    // Grid names are shown as prefix, space, provider name. Cutting after the first space yields
    // the name that the provider box shows; "01012 Sparruf" gives "Sparruf".
    const std::string zweite = liste->item(1, 0)->text().toStdString();
    const std::string name = zweite.substr(zweite.find(' ') + 1);
    // Clicking the second row switches off the automatic overview and opens that provider's detail
    // view, checked after a tick.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(1, 0)).center());
    Ticken();
    EXPECT_FALSE(Element<QCheckBox>("AnbieterAuto")->isChecked());
    EXPECT_EQ(Element<QComboBox>("AnbieterWahl")->currentText().toStdString(), name);
    EXPECT_TRUE(Element<QComboBox>("AnbieterWahl")->isEnabled());
    EXPECT_EQ(liste->horizontalHeaderItem(0)->text().toStdString(), "Zeit");
    // rfind with start position 0 checks only whether the text begins with the name and ": ".
    EXPECT_EQ(Element<QLabel>("Gueltig")->text().toStdString().rfind(name + ": ", 0), 0u);
    // In the detail view the first column holds time spans, and the first begins at midnight with
    // "00-".
    EXPECT_EQ(Spalte(0).front().substr(0, 3), "00-");
    // Clicking the first row while the details are shown returns to the overview of all providers.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(0, 0)).center());
    Ticken();
    EXPECT_TRUE(Element<QCheckBox>("AnbieterAuto")->isChecked());
    EXPECT_EQ(liste->horizontalHeaderItem(0)->text().toStdString(), "Anbieter");
}

TEST_F(Hauptfenster, MenueUebersichtSchaltetWaehrungUndSortierung) {
    Oeffnen();
    // Currency and unit entries are checked items. Choosing DM unchecks EURO, and the unit entries
    // are renamed to DM and Pf.
    Menue("MnuUebersicht3")->trigger(); // DM
    Ticken();
    EXPECT_TRUE(Menue("MnuUebersicht3")->isChecked());
    EXPECT_FALSE(Menue("MnuUebersicht4")->isChecked());
    EXPECT_EQ(Menue("MnuUebersicht8")->text().toStdString(), "Minutenpreis in DM");
    EXPECT_EQ(Menue("MnuUebersicht9")->text().toStdString(), "Minutenpreis in Pf");
    EXPECT_NE(Element<QLabel>("AnzeigeBetrag")->text().toStdString().find("Pf/Min"), std::string::npos);
    Menue("MnuUebersicht4")->trigger(); // EURO
    // MnuUebersicht8 is the whole-unit entry. Under EURO it reads "Minutenpreis in €", and the
    // best-price label changes to €/Min.
    Menue("MnuUebersicht8")->trigger(); // per minute in units
    Ticken();
    EXPECT_EQ(Menue("MnuUebersicht8")->text().toStdString(), "Minutenpreis in €");
    EXPECT_NE(Element<QLabel>("AnzeigeBetrag")->text().toStdString().find("€/Min"), std::string::npos);
    // By provider: directory order, the cheapest still highlighted.
    Menue("MnuUebersicht0")->trigger();
    Ticken();
    EXPECT_TRUE(Menue("MnuUebersicht0")->isChecked());
    EXPECT_EQ(Spalte(0).front(), "01012 Sparruf");
    auto* liste = Element<QTableWidget>("Liste");
    const int markiert = liste->currentRow();
    // substr(6) drops the five-digit prefix and its space, so "01012 Sparruf" becomes "Sparruf".
    // The highlighted row must therefore be the provider that the box names as cheapest.
    EXPECT_EQ(liste->item(markiert, 0)->text().toStdString().substr(6),
              Element<QComboBox>("AnbieterWahl")->currentText().toStdString());
}

TEST_F(Hauptfenster, PartnerTippenErgaenztUndWaehltZone) {
    // The partner file holds one partner per line: name, area code and number, and zone, each line
    // ended by CR LF. Onkel has a zone but no number.
    ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 089-1234567, Zone 3\r\nOnkel, Zone 6\r\n"));
    Oeffnen();
    auto* box = Element<QComboBox>("LogPartner");
    box->setFocus();
    QApplication::processEvents();
    box->lineEdit()->clear();
    // Typing "om" completes to "Oma" regardless of case. The added "a" stays selected, so the next
    // key replaces it.
    QTest::keyClick(box, 'o');
    QTest::keyClick(box, 'm');
    EXPECT_EQ(box->lineEdit()->text().toStdString(), "Oma");
    EXPECT_EQ(box->lineEdit()->selectedText().toStdString(), "a");
    // Completing to a stored partner also fills in the partner's number and selects the partner's
    // zone.
    EXPECT_EQ(Text("OrtNach"), "089-1234567");
    EXPECT_TRUE(Element<QRadioButton>("Gebuehren3")->isChecked());

    // A partner with a mobile zone only.
    box->setCurrentIndex(box->findText("Onkel"));
    EXPECT_TRUE(Element<QRadioButton>("Gebuehren6")->isChecked());
    EXPECT_EQ(Text("OrtNach"), "");
}

// A number typed or pasted the way people write it is read as meant: the
// field shows the program's spelling and the zone is that number's.
TEST_F(Hauptfenster, NummerMitLeerzeichenUndLandesvorwahl) {
    Oeffnen();
    // Each spelling uses spaces, a slash or the +49 country code. The number is entered with Enter
    // and then left; every spelling must end as "089-1234567" in zone 3.
    for (const char* getippt : {"089 1234567", "089/1234567", "+49 89 1234567", "+49 (0)89 123 45 67"}) {
        SCOPED_TRACE(getippt);
        Feld("OrtNach")->setText("");
        Tippen("OrtNach", std::string(getippt) + "\r");
        // Focus goes to the date field, so the number field's leave handling runs as well as its
        // Enter handling.
        Feld("ZarnDatum")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(Text("OrtNach"), "089-1234567");
        EXPECT_TRUE(Element<QRadioButton>("Gebuehren3")->isChecked());
    }
}

TEST_F(Hauptfenster, NeuerPartnerWirdGefragtUndBeimBeendenGespeichert) {
    Oeffnen();
    auto* box = Element<QComboBox>("LogPartner");
    box->setFocus();
    QApplication::processEvents();
    // No partner is named Zoe, so the box holds free text.
    for (char c : std::string("Zoe")) {
        QTest::keyClick(box, c);
    }
    // The answer is queued before the focus change that raises the question about a new partner.
    // With Ok, Zoe is taken as a new partner.
    plattform_.antworten.push_back(Antwort::Ok);
    Feld("OrtNach")->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(plattform_.meldungen.empty());
    // The question text contains "\n\r" between its two lines.
    EXPECT_EQ(plattform_.meldungen.front().text, "Neuer Gesprächspartner \n\rZoe?");
    EXPECT_EQ(Element<QComboBox>("LogPartner")->currentText().toStdString(), "Zoe");
    Tippen("OrtNach", "0301234567");
    Feld("Dauer")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Text("OrtNach"), "030-1234567");
    // Only closing the window writes ZARN.DAT and ZARN.INI. The partner file then holds only Zoe
    // with the number and zone given after her name, and the settings name her as the current
    // partner.
    fenster_->close();
    EXPECT_EQ(ordner_.Lesen("ZARN.DAT"), "Zoe, Vorwahl 030-1234567, Zone 3\r\n");
    EXPECT_NE(ordner_.Lesen("ZARN.INI").find("Partner= Zoe\r\n"), std::string::npos);
}

// Deleting inside a selected partner's name leaves no partner selected:
// leaving the box asks about the new name.
TEST_F(Hauptfenster, BearbeiteterPartnernameFragtBeimVerlassen) {
    ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 089-1234567, Zone 3\r\n"));
    Oeffnen();
    auto* box = Element<QComboBox>("LogPartner");
    box->setCurrentIndex(0);
    box->setFocus();
    QApplication::processEvents();
    // With the caret at 0, Delete removes the "O", leaving "ma". This breaks the link to the
    // stored partner, so the core's choice goes to -1.
    box->lineEdit()->setCursorPosition(0);
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(box->currentText().toStdString(), "ma");
    EXPECT_EQ(anwendung_->fenster.LogPartner.gewaehlt, -1);
    // Cancel is queued for the new-partner question; exactly that one question must be asked when
    // focus leaves.
    plattform_.antworten.push_back(Antwort::Abbrechen);
    Feld("Dauer")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(plattform_.Meldungstexte(), std::vector<std::string>{"Neuer Gesprächspartner \n\rma?"});
}

TEST_F(Hauptfenster, PartnerLoeschenUeberMenue) {
    ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 089-1234567, Zone 3\r\n"));
    Oeffnen();
    auto* box = Element<QComboBox>("LogPartner");
    box->setCurrentIndex(0);
    // Yes answers the delete question. The question has Yes and No buttons with No as the default,
    // and after Yes the only partner is gone from the box.
    plattform_.antworten.push_back(Antwort::Ja);
    Menue("MnuGes5")->trigger();
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_EQ(plattform_.meldungen.back().text, "Gesprächspartner Oma löschen?");
    EXPECT_EQ(plattform_.meldungen.back().knoepfe, Knoepfe::JaNeinNeinVorgabe);
    EXPECT_EQ(box->count(), 0);
}

TEST_F(Hauptfenster, WaehlenOhneNummerUndOhneTelefonie) {
    Oeffnen();
    auto* knopf = Element<QPushButton>("Wahlhilfe");
    // Moving focus and ticking brings the typed number into the dial button's caption, which
    // starts with "W&ähle " and contains the number with a leading "-".
    Tippen("OrtNach", "0301234567");
    Feld("Dauer")->setFocus();
    Ticken();
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_EQ(knopf->text().toStdString().rfind("W&ähle ", 0), 0u);
    EXPECT_NE(knopf->text().toStdString().find("-030-1234567"), std::string::npos);
    plattform_.oeffnenGelingt = false;
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_FALSE(plattform_.meldungen.empty());
    // The message names the setting; nothing was dialled, so the overview stays.
    EXPECT_EQ(plattform_.meldungen.back().text.rfind(
                  "Fehler beim Wählen: Kein Programm für tel:-Adressen gefunden.\r\n", 0),
              0u);
    // The message must mention the setting key "Telefonie=". The grid stays in the overview, as
    // the AnbieterAuto check box shows.
    EXPECT_NE(plattform_.meldungen.back().text.find("Telefonie="), std::string::npos);
    EXPECT_TRUE(Element<QCheckBox>("AnbieterAuto")->isChecked());
}

TEST_F(Hauptfenster, AlleFunktionenSindDa) {
    Oeffnen();
    // The help button is labelled "Update".
    EXPECT_EQ(Element<QPushButton>("Hilfe")->text().toStdString(), "Update");
    // Every feature is there, so no control says it is still missing.
    for (const char* name : {"Auswahl", "TabelleErstellen", "ZeigGrafik0", "ZeigGrafik1", "Info", "Hilfe"}) {
        EXPECT_TRUE(Element<QPushButton>(name)->isEnabled()) << name;
        EXPECT_EQ(Element<QPushButton>(name)->toolTip().indexOf(QStringLiteral("noch nicht")), -1) << name;
    }
    // The same applies to these menu entries.
    for (const char* name : {"MnuGes0", "MnuGes1", "MnuGes2", "MnuGes3", "MnuUebersicht11", "MnuHilfe0",
                             "MnuHilfe1", "MnuHilfe2", "MnuHilfe3"}) {
        EXPECT_TRUE(Menue(name)->isEnabled()) << name;
        EXPECT_EQ(Menue(name)->toolTip().indexOf(QStringLiteral("noch nicht")), -1) << name;
    }
}

TEST_F(Hauptfenster, BeendenSpeichertEinstellungen) {
    Oeffnen();
    // One click toggles Netto, and the menu entry toggles the Vordergrund setting. The file
    // written on close must hold both values and the window width.
    QTest::mouseClick(Element<QCheckBox>("Netto"), Qt::LeftButton);
    Menue("MnuUebersicht13")->trigger();
    fenster_->close();
    const std::string ini = ordner_.Lesen("ZARN.INI");
    EXPECT_NE(ini.find("Netto= 1\r\n"), std::string::npos);
    EXPECT_NE(ini.find("Vordergrund= -1\r\n"), std::string::npos);
    EXPECT_NE(ini.find("ZarnWidth= "), std::string::npos);
}

TEST_F(Hauptfenster, MinimiertZeigtDerTitelDenPreis) {
    Oeffnen();
    // A five-minute call gives a price to show.
    Tippen("Dauer", "5\r");
    Ticken();
    // The tick after minimising updates the title; while minimised, the title is the core's result
    // text, which contains ": ".
    fenster_->showMinimized();
    QApplication::processEvents();
    Ticken();
    ASSERT_TRUE(fenster_->isMinimized());
    EXPECT_EQ(fenster_->windowTitle().toStdString(), anwendung_->fenster.Ergebnistext);
    EXPECT_NE(anwendung_->fenster.Ergebnistext.find(": "), std::string::npos);
    // Showing the window again brings back the program's title.
    fenster_->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(fenster_->windowTitle().toStdString(), "Zarn V5.4a - Tarifstand 02.06.2003 08:00");
}

TEST_F(Hauptfenster, GueltigSchaltetAufAlleAnbieterUndZurueck) {
    Oeffnen();
    auto* gueltig = Element<QLabel>("Gueltig");
    // Clicking the label switches it between "ohne Anmeldung" and "alle Anbieter". Showing all
    // providers adds rows, and switching back restores the first row count exactly.
    EXPECT_EQ(gueltig->text().toStdString(), "ohne Anmeldung");
    const int vorher = Element<QTableWidget>("Liste")->rowCount();
    QTest::mouseClick(gueltig, Qt::LeftButton);
    Ticken();
    EXPECT_EQ(gueltig->text().toStdString(), "alle Anbieter");
    EXPECT_GT(Element<QTableWidget>("Liste")->rowCount(), vorher);
    QTest::mouseClick(gueltig, Qt::LeftButton);
    Ticken();
    EXPECT_EQ(gueltig->text().toStdString(), "ohne Anmeldung");
    EXPECT_EQ(Element<QTableWidget>("Liste")->rowCount(), vorher);
}

TEST_F(Hauptfenster, AuslandLaedtDieLaenderUndNummerWaehltDasLand) {
    Oeffnen();
    auto* land = Element<QComboBox>("TarifWahl");
    // The country box is locked until the abroad zone Gebuehren9 is clicked, and it then has more
    // than five countries.
    EXPECT_FALSE(land->isEnabled());
    QTest::mouseClick(Element<QRadioButton>("Gebuehren9"), Qt::LeftButton);
    EXPECT_TRUE(land->isEnabled());
    ASSERT_GT(land->count(), 5);
    // Typing completes at any caret position and selects the country.
    land->setFocus();
    QApplication::processEvents();
    land->lineEdit()->clear();
    // With the edit line empty, a lower-case "u" selects a country starting with "U".
    QTest::keyClick(land, 'u');
    EXPECT_EQ(land->currentText().toStdString().substr(0, 1), "U");
    // A number abroad picks zone and country by itself.
    Tippen("OrtNach", "0033123456");
    Feld("Dauer")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Element<QRadioButton>("Gebuehren9")->isChecked());
    EXPECT_NE(land->currentText().toStdString().find("0033"), std::string::npos);
}

TEST_F(Hauptfenster, AuswahlUndHilfeOeffnenIhreFensterUndSchliessenMit) {
    Oeffnen();
    // Looks for a visible top-level window by object name and returns nullptr when there is none.
    // A window that is hidden counts as closed.
    auto oberfenster = [](const char* name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    };
    QTest::mouseClick(Element<QPushButton>("Auswahl"), Qt::LeftButton);
    EXPECT_NE(oberfenster("Anbieter"), nullptr);
    Menue("MnuHilfe0")->trigger();
    EXPECT_NE(oberfenster("Hilfe"), nullptr);
    // Closing the main window must also close the provider window and the help window it opened.
    fenster_->close();
    EXPECT_EQ(oberfenster("Anbieter"), nullptr);
    EXPECT_EQ(oberfenster("Hilfe"), nullptr);
}

TEST_F(Hauptfenster, GespraechStoppenProtokollierenUndZuruecksetzenMitEnter) {
    ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 089-1234567, Zone 3\r\n"));
    Oeffnen();
    Element<QComboBox>("LogPartner")->setCurrentIndex(0);
    // Reset clears any length before the timing starts at 10:15:00.
    QTest::mouseClick(Element<QPushButton>("Reset"), Qt::LeftButton);
    QTest::mouseClick(Element<QPushButton>("Start"), Qt::LeftButton);
    // At 10:20:00 the timed call has lasted five minutes.
    uhr_.Stellen(2003y / June / 4, 10 * 3600 + 20 * 60);
    Ticken();
    EXPECT_EQ(Text("Dauer"), "5:00");
    // Stop moves the focus to LogNow, so Enter alone logs the call.
    QTest::mouseClick(Element<QPushButton>("Start"), Qt::LeftButton);
    ASSERT_EQ(Fokus(), Element<QPushButton>("LogNow"));
    // The logging confirmation is answered with Ok.
    plattform_.antworten.push_back(Antwort::Ok);
    QTest::keyClick(Fokus(), Qt::Key_Return);
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_EQ(plattform_.meldungen.back().text.rfind("Gespräch mit Oma\n\rin Datei ", 0), 0u);
    // The best provider of the overview gets the call in its own log.
    const std::string anbieter = anwendung_->fenster.AnbieterWahl.text;
    bool gefunden = false;
    // Every .GEB file in the folder is checked, and at least one must exist. Its single line is 69
    // characters with fixed columns: date, time and zone in 0 to 26, the length right-aligned in
    // the seven characters 28 to 34, and the partner from 36 on.
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner_.pfad())) {
        if (eintrag.path().extension() == ".GEB") {
            const std::string zeile = ordner_.Lesen(eintrag.path().filename().string());
            ASSERT_EQ(zeile.size(), 69u) << zeile;
            EXPECT_EQ(zeile.substr(0, 27), "04.06.03 10:15:00 Fern     ");
            EXPECT_EQ(zeile.substr(28, 7), "   5:00");
            EXPECT_EQ(zeile.substr(36, 3), "Oma");
            gefunden = true;
        }
    }
    EXPECT_TRUE(gefunden) << anbieter;
    // After logging the focus moves on to Reset, so a second Enter clears the length.
    ASSERT_EQ(Fokus(), Element<QPushButton>("Reset"));
    QTest::keyClick(Fokus(), Qt::Key_Return);
    EXPECT_EQ(Text("Dauer"), "0:00");
}

// Every price, fee and heading of the grid fits its column at the base
// size, in each currency and unit, for a fixed-network, a mobile and a
// foreign call; a cut name shows its whole text as a tooltip.
TEST_F(Hauptfenster, PreiseUndUeberschriftenPassenInIhreSpalten) {
    Oeffnen();
    auto* liste = Element<QTableWidget>("Liste");
    const struct {
        const char* waehrung; // menu item: DM or EURO
        const char* einheit;  // menu item: units or hundredths per minute
    } anzeigen[] = {{"MnuUebersicht4", "MnuUebersicht8"},
                    {"MnuUebersicht4", "MnuUebersicht9"},
                    {"MnuUebersicht3", "MnuUebersicht8"},
                    {"MnuUebersicht3", "MnuUebersicht9"}};
    // Three zones, four display pairs and two lengths give 24 states of the grid. In each state
    // columns 1 and 2 are checked: a heading may fill its column exactly, but a cell text must be
    // narrower than its column.
    for (const char* zone : {"Gebuehren3", "Gebuehren6", "Gebuehren9"}) {
        QTest::mouseClick(Element<QRadioButton>(zone), Qt::LeftButton);
        for (const auto& anzeige : anzeigen) {
            // A length of 0 gives the per-minute view and 5 the per-call view, so both sets of
            // headings are checked.
            for (const char* dauer : {"0\r", "5\r"}) {
                SCOPED_TRACE(std::string(zone) + " " + anzeige.waehrung + " " + anzeige.einheit + " " +
                             dauer);
                Menue(anzeige.waehrung)->trigger();
                Menue(anzeige.einheit)->trigger();
                // Selecting all makes the new length replace the old one.
                Feld("Dauer")->selectAll();
                Tippen("Dauer", dauer);
                Ticken();
                ASSERT_GT(liste->rowCount(), 0);
                const QFontMetrics zellen(liste->font());
                const QFontMetrics koepfe(liste->horizontalHeader()->font());
                for (int s = 1; s < 3; ++s) {
                    const QString kopf = liste->horizontalHeaderItem(s)->text();
                    EXPECT_LE(koepfe.horizontalAdvance(kopf), liste->columnWidth(s)) << kopf.toStdString();
                    for (int r = 0; r < liste->rowCount(); ++r) {
                        const QString text = liste->item(r, s)->text();
                        EXPECT_LT(zellen.horizontalAdvance(text), liste->columnWidth(s))
                            << text.toStdString();
                    }
                }
                // Column 0 may cut a name. Any name at least as wide as its column must carry its
                // full text as a tooltip.
                for (int r = 0; r < liste->rowCount(); ++r) {
                    const QTableWidgetItem* name = liste->item(r, 0);
                    if (zellen.horizontalAdvance(name->text()) >= liste->columnWidth(0)) {
                        EXPECT_EQ(name->toolTip(), name->text());
                    }
                }
            }
        }
    }
}

// The detail view of one provider needs no scroll bar, the overview of all
// does; when the bar appears the columns must shrink into what is left, or
// the last column's texts ("60s") end under the bar.
TEST_F(Hauptfenster, SpaltenPassenNebenDieBildlaufleiste) {
    Oeffnen();
    auto* liste = Element<QTableWidget>("Liste");
    auto* uebersicht = Element<QCheckBox>("AnbieterAuto");
    // The switch is run twice, so the second pass checks that the columns shrink again after they
    // were widened for the detail view.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        SCOPED_TRACE(durchgang);
        // Row 1 opens one provider's detail view, which fits without a vertical scroll bar.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(1, 0)).center());
        Ticken();
        QApplication::processEvents();
        ASSERT_FALSE(uebersicht->isChecked());
        ASSERT_FALSE(liste->verticalScrollBar()->isVisible());
        // Row 0 returns to the overview, whose rows need the scroll bar.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(0, 0)).center());
        Ticken();
        QApplication::processEvents();
        ASSERT_TRUE(uebersicht->isChecked());
        ASSERT_TRUE(liste->verticalScrollBar()->isVisible()) << liste->rowCount();
        // The right edge of column 2 is its viewport position plus its width; it must not pass the
        // viewport, which excludes the bar.
        const int rechts = liste->columnViewportPosition(2) + liste->columnWidth(2);
        EXPECT_LE(rechts, liste->viewport()->width());
        const QFontMetrics zellen(liste->font());
        for (int r = 0; r < liste->rowCount(); ++r) {
            EXPECT_LT(zellen.horizontalAdvance(liste->item(r, 2)->text()), liste->columnWidth(2));
        }
    }
}

TEST_F(Hauptfenster, GrosserFensterZeigtDieListeGroesser) {
    Oeffnen();
    auto* liste = Element<QTableWidget>("Liste");
    // The font size, first row height and window size at the base size are kept for comparison.
    const double grundgrad = liste->font().pointSizeF();
    const int grundzeile = liste->rowHeight(0);
    const QSize grund = fenster_->size();
    // After a larger size and a tick, the grid uses a larger font and taller rows. The labels
    // Gueltig and Angaben must use the same point size as the grid.
    fenster_->resize(1400, 1000);
    QApplication::processEvents();
    Ticken();
    EXPECT_GT(liste->font().pointSizeF(), grundgrad);
    EXPECT_GT(liste->rowHeight(0), grundzeile);
    EXPECT_EQ(Element<QLabel>("Gueltig")->font().pointSizeF(), liste->font().pointSizeF());
    EXPECT_EQ(Element<QLabel>("Angaben")->font().pointSizeF(), liste->font().pointSizeF());
    // Not smaller than the size at which the controls fit.
    fenster_->resize(200, 150);
    QApplication::processEvents();
    EXPECT_GE(fenster_->width(), grund.width());
    EXPECT_GE(fenster_->height(), grund.height());
}

// A stored place is taken only when the whole window, title bar and frame
// included, lies on the work area there. The window manager frames the
// window only after it is shown, so a place that fits the bare window but
// not its frame used to open it with the bottom edge under the screen's.
TEST_F(Hauptfenster, GespeicherteLageNurMitGanzemFensterAufDemBildschirm) {
    Oeffnen();
    // bloss is the bare window size; flaeche is the work area. rahmen converts the frame constants
    // from twips to pixels, across and down.
    const QSize bloss = fenster_->size();
    const QRect flaeche = fenster_->screen()->availableGeometry();
    const QSize rahmen(TwipsInPixel(fenster_.get(), kRahmenBreiteTwips, true),
                       TwipsInPixel(fenster_.get(), kRahmenHoeheTwips, false));
    // rechts and unten are the largest offsets at which the bare window still fits. With a
    // 1000-pixel-high area and a 600-pixel window, unten is 400, and the frame case uses 400 minus
    // the frame height.
    const int rechts = flaeche.width() - bloss.width();
    const int unten = flaeche.height() - bloss.height();
    struct Fall {
        const char* was;
        int links, oben; // pixels from the work area's corner
        bool genommen;
    };
    for (const Fall& f :
         {Fall{"mitten", 10, 10, true}, Fall{"Rahmen passt unten", 10, unten - rahmen.height(), true},
          Fall{"Rahmen passt rechts", rechts - rahmen.width(), 10, true},
          Fall{"nur das blosse Fenster passt unten", 10, unten, false},
          Fall{"nur das blosse Fenster passt rechts", rechts, 10, false}}) {
        SCOPED_TRACE(f.was);
        // The settings file stores the place in twips, so the pixel offsets are converted before
        // they are written.
        const int links = PixelInTwips(fenster_.get(), f.links, true);
        const int oben = PixelInTwips(fenster_.get(), f.oben, false);
        // The window is dropped before ZARN.INI is overwritten, and Oeffnen then builds the core
        // and window again from that file.
        fenster_.reset();
        std::ofstream(ordner_.pfad() / "ZARN.INI") << "ZarnLeft= " << links << "\nZarnTop= " << oben << "\n";
        Oeffnen();
        // Only the place is stored, so the size must stay the bare base size.
        ASSERT_EQ(fenster_->size(), bloss);
        const QRect ganz(fenster_->pos(), bloss + rahmen);
        // The window must stand exactly at the stored offset only in the accepted cases. In every
        // case, the window with its frame must lie within the work area.
        EXPECT_EQ(fenster_->pos() == flaeche.topLeft() + QPoint(f.links, f.oben), f.genommen);
        EXPECT_TRUE(flaeche.contains(ganz)) << ganz.bottom() << " unter " << flaeche.bottom();
    }
}

// Linux fonts are wider and taller than the ones the layout rules were made
// for. With each font at hand, at the smallest size, at 1400 x 1000, at a
// maximised 1920 x 1200 and at a tall and a flat window, every control lies
// inside its frame, no two overlap, and every text has the room it needs:
// the price label and the row below it are whole, "50km" does not run under
// "Fern", the caption "Tarife für ..." fits.
TEST_F(Hauptfenster, BeiJederGroesseUndSchriftPasstAlles) {
    const QFont vorher = QApplication::font();
    // The destructor sets the application font back even when an ASSERT leaves the test early, so
    // later tests see the font they started with.
    struct Zurueck {
        QFont schrift;
        ~Zurueck() { QApplication::setFont(schrift); }
    } zurueck{vorher};
    int geprueft = 0;
    // Only installed font families are tested. geprueft counts them, and the test is skipped when
    // neither is present.
    for (const char* familie : {"DejaVu Sans", "Liberation Sans"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(familie))) {
            continue;
        }
        ++geprueft;
        QApplication::setFont(QFont(QString::fromLatin1(familie), 9));
        // The window is rebuilt, so it is laid out with the new application font.
        fenster_.reset();
        Oeffnen();
        const QSize kleinste = fenster_->minimumSize();
        // A caption with the longest day name the panel can show.
        Feld("ZarnDatum")->selectAll();
        // 3 October 2003 gives the longest day name the caption can show, "Tag der Einheit".
        Tippen("ZarnDatum", "03.10.2003\r");
        Ticken();
        ASSERT_EQ(Element<QGroupBox>("Tarif96")->title(),
                  QStringLiteral("Tarife für Tag der Einheit, 03.10.2003"));
        // The sizes are the smallest allowed, 1400 x 1000, 1920 x 1181, the smallest width at full
        // height, and full width at the smallest height.
        const QSize groessen[] = {
            kleinste, {1400, 1000}, {1920, 1181}, {kleinste.width(), 1181}, {1920, kleinste.height()}};
        for (const QSize groesse : groessen) {
            for (const char* dauer : {"0\r", "5\r"}) {
                SCOPED_TRACE(std::string(familie) + " " + std::to_string(groesse.width()) + " x " +
                             std::to_string(groesse.height()) + " Dauer " + dauer);
                fenster_->resize(groesse);
                QApplication::processEvents();
                Feld("Dauer")->selectAll();
                Tippen("Dauer", dauer);
                Ticken();
                // The window must take each size exactly, or the layout checks would test some
                // other size.
                ASSERT_EQ(fenster_->size(), groesse);
                // Each layout group names a parent and its controls. The parent Fensterflaeche is
                // the central widget, and any other parent is found by its control name.
                for (const Layoutgruppe& gruppe : Layoutgruppen()) {
                    const std::string elternname(Steuereintrag(gruppe.eltern).name);
                    QWidget* eltern = gruppe.eltern == Steuer::Fensterflaeche
                                          ? fenster_->centralWidget()
                                          : fenster_->findChild<QWidget*>(QString::fromStdString(elternname));
                    ASSERT_NE(eltern, nullptr) << elternname;
                    std::vector<QWidget*> sichtbar;
                    for (const Steuer element : gruppe.elemente) {
                        const std::string name(Steuereintrag(element).name);
                        auto* w = eltern->findChild<QWidget*>(QString::fromStdString(name));
                        ASSERT_NE(w, nullptr) << name;
                        // A control hidden in this state is skipped. It is also not added to
                        // sichtbar, so it is never checked for overlap.
                        if (!w->isVisibleTo(eltern)) {
                            continue;
                        }
                        // Only the empty strip above the caption of the
                        // frame "Gespräch" may lie above the client area.
                        QRect erlaubt = eltern->rect();
                        if (name == "RahmenGespraech") {
                            erlaubt.setTop(-1);
                        }
                        EXPECT_TRUE(erlaubt.contains(w->geometry()))
                            << name << " ragt aus "
                            << (gruppe.eltern == Steuer::Fensterflaeche ? "dem Fenster" : elternname);
                        // Each visible control is compared with every visible control checked
                        // before it in the same group, so every pair is tested once.
                        for (QWidget* anderes : sichtbar) {
                            EXPECT_FALSE(w->geometry().intersects(anderes->geometry()))
                                << name << " überdeckt " << anderes->objectName().toStdString();
                        }
                        sichtbar.push_back(w);
                        const QFontMetrics fm(w->font());
                        // Labels, radio buttons and check boxes must reach their size hint's width
                        // and the font's height. Buttons are measured with TextShowMnemonic, so
                        // the '&' of an access key takes no width. Edit lines and combo boxes are
                        // checked for height only.
                        if (qobject_cast<QLabel*>(w) != nullptr ||
                            qobject_cast<QRadioButton*>(w) != nullptr ||
                            qobject_cast<QCheckBox*>(w) != nullptr) {
                            EXPECT_LE(w->sizeHint().width(), w->width())
                                << name << " schneidet seinen Text ab";
                            EXPECT_LE(fm.height(), w->height()) << name << " schneidet seinen Text ab";
                        } else if (auto* knopf = qobject_cast<QPushButton*>(w); knopf != nullptr) {
                            EXPECT_LE(fm.size(Qt::TextShowMnemonic, knopf->text()).width(), w->width())
                                << name;
                            EXPECT_LE(fm.height(), w->height()) << name;
                        } else if (qobject_cast<QLineEdit*>(w) != nullptr ||
                                   qobject_cast<QComboBox*>(w) != nullptr) {
                            EXPECT_LE(fm.height(), w->height()) << name;
                        }
                    }
                }
                // The best price stands whole in its label, the label whole
                // in the panel.
                auto* betrag = Element<QLabel>("AnzeigeBetrag");
                const QFontMetrics fm(betrag->font());
                EXPECT_LE(fm.horizontalAdvance(betrag->text()), betrag->width())
                    << betrag->text().toStdString();
                EXPECT_LE(fm.height(), betrag->height());
                auto* tafel = Element<QGroupBox>("Tarif96");
                EXPECT_TRUE(tafel->rect().contains(betrag->geometry()));
                // The group box's caption must fit its width when measured in the box's own font.
                EXPECT_LE(QFontMetrics(tafel->font()).horizontalAdvance(tafel->title()), tafel->width())
                    << tafel->title().toStdString();
            }
        }
    }
    if (geprueft == 0) {
        GTEST_SKIP() << "weder DejaVu Sans noch Liberation Sans ist installiert";
    }
}

// Tab follows the reading order and reaches every field.
TEST_F(Hauptfenster, TabErreichtDatumZeitDauerUndNetto) {
    Oeffnen();
    Feld("ZarnDatum")->setFocus();
    QApplication::processEvents();
    std::vector<std::string> besucht;
    // At most 60 Tab presses and 40 names are taken, and the walk stops when it returns to the
    // first control. Consecutive presses that stay on the same name are counted once.
    for (int i = 0; i < 60 && besucht.size() < 40; ++i) {
        QWidget* w = Fokus();
        ASSERT_NE(w, nullptr);
        // The edit part of a box counts as the box.
        if (w->objectName().isEmpty() && w->parentWidget() != nullptr) {
            w = w->parentWidget();
        }
        const std::string name = w->objectName().toStdString();
        if (!besucht.empty() && name == besucht.front()) {
            break;
        }
        if (besucht.empty() || besucht.back() != name) {
            besucht.push_back(name);
        }
        QTest::keyClick(Fokus(), Qt::Key_Tab);
    }
    // Returns a name's index in the visiting order, or besucht.size() if it was never reached.
    auto stelle = [&](const char* name) {
        return static_cast<int>(std::find(besucht.begin(), besucht.end(), name) - besucht.begin());
    };
    // The grid hands the focus on at once, so Tab passes it by.
    const char* reihenfolge[] = {"ZarnDatum",  "Zeit0",  "Zeit1",   "Dauer",      "DauerLeiste", "Start",
                                 "LogPartner", "OrtVon", "OrtNach", "Gebuehren4", "Netto"};
    std::string folge;
    for (const auto& n : besucht) {
        folge += n + " ";
    }
    SCOPED_TRACE(folge);
    // The grid must never be reached by Tab.
    EXPECT_EQ(stelle("Liste"), static_cast<int>(besucht.size()));
    int vorige = -1;
    // Each listed control must be reached, and at a later index than the one before, so the list
    // fixes the order.
    for (const char* name : reihenfolge) {
        const int hier = stelle(name);
        EXPECT_LT(hier, static_cast<int>(besucht.size())) << name << " never reached";
        EXPECT_GT(hier, vorige) << name << " out of order";
        vorige = hier;
    }
    // The slider shows its focus.
    auto* leiste = Element<QScrollBar>("DauerLeiste");
    leiste->setFocus();
    QApplication::processEvents();
    // The slider is grabbed with and without focus, and the two images must differ.
    const QImage mitFokus = leiste->grab().toImage();
    Feld("Dauer")->setFocus();
    QApplication::processEvents();
    EXPECT_NE(leiste->grab().toImage(), mitFokus);
}

// No two controls of the window share an access key.
TEST_F(Hauptfenster, ZugriffstastenSindEindeutig) {
    Oeffnen();
    std::map<QChar, std::vector<std::string>> tasten;
    // Takes the character after the first '&' in lower case. "&&" is a literal ampersand and is
    // skipped, as is an '&' at the end, so "W&ähle" gives the key 'ä'.
    auto merken = [&](const QString& text, const QString& name) {
        const qsizetype p = text.indexOf(QLatin1Char('&'));
        if (p >= 0 && p + 1 < text.size() && text[p + 1] != QLatin1Char('&')) {
            tasten[text[p + 1].toLower()].push_back(name.toStdString());
        }
    };
    // Access keys are collected from visible buttons, visible labels that have a buddy, all group
    // boxes, and the top-level menu titles.
    for (auto* k : fenster_->centralWidget()->findChildren<QAbstractButton*>()) {
        if (k->isVisible()) {
            merken(k->text(), k->objectName());
        }
    }
    for (auto* l : fenster_->centralWidget()->findChildren<QLabel*>()) {
        if (l->isVisible() && l->buddy() != nullptr) {
            merken(l->text(), l->objectName());
        }
    }
    for (auto* g : fenster_->centralWidget()->findChildren<QGroupBox*>()) {
        merken(g->title(), g->objectName());
    }
    for (QAction* a : fenster_->menuBar()->actions()) {
        merken(a->text(), a->text());
    }
    // Each key must belong to exactly one control. The failure report names the first and the last
    // owner.
    for (const auto& [taste, namen] : tasten) {
        EXPECT_EQ(namen.size(), 1u) << QString(taste).toStdString() << ": " << namen.front() << ", "
                                    << namen.back();
    }
}

// A rejected number empties the number field; passing through the partner
// box afterwards asks before the stored number is given up.
TEST_F(Hauptfenster, PartnernummerUeberstehtAbgelehnteNummer) {
    ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 089-1234567, Zone 3\r\n"));
    Oeffnen();
    auto* box = Element<QComboBox>("LogPartner");
    box->setCurrentIndex(0);
    ASSERT_EQ(Text("OrtNach"), "089-1234567");
    Feld("OrtNach")->setFocus();
    QApplication::processEvents();
    // Emptying the field and leaving it leaves it empty. The partner still holds the stored
    // number.
    Feld("OrtNach")->setText("");
    Feld("Dauer")->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(Text("OrtNach"), "");
    // Earlier messages are dropped, so only the question raised by the next step is compared.
    plattform_.meldungen.clear();
    // No answers the question whether to change the number and zone of Oma. The stored number
    // comes back into the field, and the partner file is unchanged on closing.
    plattform_.antworten.push_back(Antwort::Nein);
    box->setFocus();
    QApplication::processEvents();
    Feld("Dauer")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(plattform_.Meldungstexte(), std::vector<std::string>{"Telefonnummer/Zone ändern für Oma?"});
    EXPECT_EQ(Text("OrtNach"), "089-1234567");
    fenster_->close();
    EXPECT_EQ(ordner_.Lesen("ZARN.DAT"), "Oma, Vorwahl 089-1234567, Zone 3\r\n");
}

// When the program puts the user into the number field, typing replaces
// the number there.
TEST_F(Hauptfenster, GetippteZiffernErsetzenDieVorgeschlageneNummer) {
    ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 089-1234567, Zone 3\r\n"));
    Oeffnen();
    Element<QComboBox>("LogPartner")->setCurrentIndex(0);
    // The change command is confirmed with Yes and then puts the focus into the number field.
    plattform_.antworten.push_back(Antwort::Ja);
    Menue("MnuGes4")->trigger(); // "Gesprächspartner ändern", F2
    QApplication::processEvents();
    ASSERT_EQ(Fokus(), Feld("OrtNach"));
    // The ten digits must replace the suggested number, not join it. The field holds them
    // unformatted because it has not been left yet.
    for (char c : std::string("0301234567")) {
        QTest::keyClick(Fokus(), c);
    }
    EXPECT_EQ(Text("OrtNach"), "0301234567");
}

// The country box shows the start of a long entry.
// A country or provider too long for its box: the open list shows it whole,
// the box its start and the whole text as a tooltip; at the base size and
// in a larger window with its larger writing.
TEST_F(Hauptfenster, LangeEintraegeGanzInDerListeUndImHinweis) {
    Oeffnen();
    QTest::mouseClick(Element<QRadioButton>("Gebuehren9"), Qt::LeftButton);
    Ticken();
    // Both checks run at the smallest size and at 1400 x 1000, where the writing is larger.
    for (const QSize groesse : {fenster_->minimumSize(), QSize(1400, 1000)}) {
        fenster_->resize(groesse);
        QApplication::processEvents();
        Ticken();
        for (const char* name : {"TarifWahl", "AnbieterWahl"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(groesse.width()));
            auto* box = Element<QComboBox>(name);
            ASSERT_GT(box->count(), 0);
            const QFontMetrics fm(box->font());
            int laengster = 0;
            // Finds the widest entry by pixel width in the box's font. Index 0 is the start, and
            // on a tie the earlier entry is kept.
            for (int i = 1; i < box->count(); ++i) {
                if (fm.horizontalAdvance(box->itemText(i)) > fm.horizontalAdvance(box->itemText(laengster))) {
                    laengster = i;
                }
            }
            // The open list and its popup window must be wider than the widest entry, and the list
            // must not cut texts with an ellipsis.
            EXPECT_LT(fm.horizontalAdvance(box->itemText(laengster)), box->view()->minimumWidth());
            EXPECT_LT(fm.horizontalAdvance(box->itemText(laengster)), box->view()->window()->minimumWidth());
            EXPECT_EQ(box->view()->textElideMode(), Qt::ElideNone);
            if (std::string(name) == "TarifWahl") {
                box->setCurrentIndex(laengster);
                QApplication::processEvents();
                Ticken();
                const QString text = box->currentText();
                // The entry counts as fitting with 30 pixels to spare inside the box. Only a text
                // that does not fit gets itself as the tooltip; a fitting one leaves the tooltip
                // empty.
                const bool passt = fm.horizontalAdvance(text) + 30 < box->width();
                EXPECT_EQ(box->toolTip(), passt ? QString() : text) << text.toStdString();
            }
        }
    }
    // "Großbritannien 0044" is wider than the box at the base size.
    fenster_->resize(fenster_->minimumSize());
    QApplication::processEvents();
    Ticken();
    EXPECT_FALSE(Element<QComboBox>("TarifWahl")->toolTip().isEmpty());
}

TEST_F(Hauptfenster, LaenderboxZeigtDenAnfang) {
    Oeffnen();
    QTest::mouseClick(Element<QRadioButton>("Gebuehren9"), Qt::LeftButton);
    Feld("Dauer")->setFocus();
    QApplication::processEvents();
    auto* land = Element<QComboBox>("TarifWahl");
    // The last entry is selected. The caret of the box's edit line must be at 0, so the start of
    // the text is shown.
    land->setCurrentIndex(land->count() - 1);
    QApplication::processEvents();
    EXPECT_EQ(land->lineEdit()->cursorPosition(), 0);
}

// The partner list shows two columns; a name wider than half the list
// widened the window instead of being cut short, and the widened window
// still lies on the screen and over the main window's centre.
TEST_F(Hauptfenster, PartnerfensterZeigtLangeNamenGanz) {
    // The second partner's name is wider than half the list, so it tests the window's widening.
    std::ofstream(ordner_.pfad() / "ZARN.DAT")
        << "Zoe, Vorwahl 030-1234567, Zone 3\r\n"
        << "Anton Langername-Mustermann von der Hauptverwaltung, Vorwahl 089-55555, Zone 0\r\n";
    Oeffnen();
    auto* fenster = fenster_->PartnerFenster();
    fenster->show();
    // The short wait lets the shown window be laid out before it is measured.
    QTest::qWait(50);
    auto* liste = fenster->findChild<QListWidget*>(QStringLiteral("Liste"));
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 2);
    const QRect sicht = liste->viewport()->rect();
    for (int i = 0; i < liste->count(); ++i) {
        QListWidgetItem* eintrag = liste->item(i);
        const QRect feld = liste->visualItemRect(eintrag);
        SCOPED_TRACE(eintrag->text().toStdString());
        // Each entry's cell must be at least as wide as its text, and it must lie within the
        // list's visible area.
        EXPECT_GE(feld.width(), liste->fontMetrics().horizontalAdvance(eintrag->text()));
        EXPECT_TRUE(sicht.contains(feld));
    }
    EXPECT_LE(fenster->width(), fenster->screen()->availableGeometry().width());
    // The widened window must still fit the screen's width, and its centre must be within one
    // pixel of the main window's centre, across.
    EXPECT_LE(std::abs(fenster->frameGeometry().center().x() - fenster_->frameGeometry().center().x()), 1);
    fenster->hide();
}

TEST_F(Hauptfenster, PartnerfensterOhnePartnerMeldetSich) {
    // With no partner file written, the partner window reports this with a message and does not
    // stay open.
    Oeffnen();
    auto* fenster = fenster_->PartnerFenster();
    fenster->show();
    QTest::qWait(50);
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_EQ(plattform_.meldungen.back().text, "Sie haben noch keine Gesprächspartner in Zarn eingegeben!");
    EXPECT_FALSE(fenster->isVisible());
}

// Every entry of the control table is one widget of its kind under its
// name, in its frame; a name that finds no widget, or two, fails here.
TEST_F(Hauptfenster, JedesSteuerelementDerTabelleIstGebaut) {
    Oeffnen();
    // Maps each kind in the control table to the widget class it must be built as. Buttons and
    // stepper buttons differ only in focus policy, and combo boxes only in being editable. A zone
    // is a radio button with a caption, and a trigger is a hidden radio button.
    const auto passt = [](Art art, QWidget* w) {
        switch (art) {
        case Art::Flaeche:
            return true;
        case Art::Rahmen:
            return qobject_cast<QGroupBox*>(w) != nullptr;
        case Art::Feld:
            return qobject_cast<QLineEdit*>(w) != nullptr;
        case Art::Beschriftung:
        case Art::Betrag:
            return qobject_cast<QLabel*>(w) != nullptr;
        case Art::Knopf:
            return qobject_cast<QPushButton*>(w) != nullptr && w->focusPolicy() != Qt::NoFocus;
        case Art::Stufenknopf:
            return qobject_cast<QPushButton*>(w) != nullptr && w->focusPolicy() == Qt::NoFocus;
        case Art::Kombi:
        case Art::Eingabekombi:
            return qobject_cast<QComboBox*>(w) != nullptr &&
                   static_cast<QComboBox*>(w)->isEditable() == (art == Art::Eingabekombi);
        case Art::Schalter:
            return qobject_cast<QCheckBox*>(w) != nullptr;
        case Art::Zone:
            return qobject_cast<QRadioButton*>(w) != nullptr &&
                   !static_cast<QRadioButton*>(w)->text().isEmpty();
        case Art::Ausloeser:
            return qobject_cast<QRadioButton*>(w) != nullptr && w->isHidden();
        case Art::Leiste:
            return qobject_cast<QScrollBar*>(w) != nullptr;
        case Art::Raster:
            return qobject_cast<QTableWidget*>(w) != nullptr;
        }
        return false;
    };
    for (const Steuerelement& e : Hauptsteuerelemente()) {
        const QString name = QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size()));
        SCOPED_TRACE(name.toStdString());
        // Every widget with the entry's name is searched, so a name used twice fails, as does a
        // name not found.
        const auto gefunden = fenster_->findChildren<QWidget*>(name);
        ASSERT_EQ(gefunden.size(), 1);
        QWidget* w = gefunden.front();
        EXPECT_TRUE(passt(e.art, w));
        // The window area has no frame entry; it must be the window's central widget.
        if (e.id == Steuer::Fensterflaeche) {
            EXPECT_EQ(w, fenster_->centralWidget());
            continue;
        }
        // The widget's parent must be the frame that the table names for it, and a field's maximum
        // length must match the table.
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), Steuereintrag(e.rahmen).name);
        if (e.art == Art::Feld) {
            EXPECT_EQ(static_cast<QLineEdit*>(w)->maxLength(), e.maxLaenge);
        }
        // An entry whose fuer names a control other than the window area is a label. Its buddy
        // must be that control.
        if (e.fuer != Steuer::Fensterflaeche) {
            QWidget* buddy = static_cast<QLabel*>(w)->buddy();
            ASSERT_NE(buddy, nullptr);
            EXPECT_EQ(buddy->objectName().toStdString(), Steuereintrag(e.fuer).name);
        }
    }
}

} // namespace
} // namespace zarn

int main(int argc, char** argv) {
    // The offscreen platform is set before QApplication exists, so the tests need no display. The
    // single QApplication stays alive for every test run below.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
