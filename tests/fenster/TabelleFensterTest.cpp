// The table dialog driven as a user drives it: loaded from the settings,
// the field corrections when a field is left, type 3 chosen by entering its
// fields, type 2 without a partner keeping the dialog open, and OK storing
// everything; the Info button writing info.htm.

#include "fenster/Tabelle.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "fenster/Gespraechspartner.h"
#include "fenster/Tabellenstart.h"
#include "programm/Start.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

// Fixture and tests for the table dialog. The fixture copies the sample data, writes a one-line
// ZARN.DAT and starts the application. It also shows a plain main window at a fixed geometry to
// serve as the dialog's parent. Tests put values into the settings before building Tabelle, so the
// dialog loads them. They then move focus and click, because corrections happen when focus leaves
// a field: setting text alone does not trigger them. OK writes the results back into
// einstellungen, which the tests read afterwards.
class TabellenDialog : public testing::Test {
protected:
    TabellenDialog() : ordner_("tabellendialog"), uhr_(2003y / June / 9, 10 * 3600) {
        BeispieldatenKopieren(ordner_);
        ordner_.Schreiben("ZARN.DAT", std::string("Oma, Vorwahl 030 12345\r\n"));
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        EXPECT_FALSE(Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string()).beenden);
        haupt_.setGeometry(100, 80, 800, 600);
        haupt_.show();
    }

    template <typename T> T* Element(QWidget* in, const char* name) {
        auto* w = in->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    QMainWindow haupt_;
};

TEST_F(TabellenDialog, LaedtKorrigiertUndSpeichert) {
    auto& e = anwendung_->einstellungen;
    e[Einstellung::TabZonen] = "11|";
    e[Einstellung::TabellenTyp] = "1";
    e[Einstellung::MinAnbieter] = "3";
    // "meintable" comes back in the Dateiname field as "meintabl", cut to eight characters.
    Tabelle dialog(*anwendung_, &haupt_, nullptr, "meintable");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // "11|" ticks o2 and, by plain text search, 50km.
    EXPECT_TRUE(Element<QCheckBox>(&dialog, "Zone7")->isChecked());
    EXPECT_TRUE(Element<QCheckBox>(&dialog, "Zone1")->isChecked());
    EXPECT_FALSE(Element<QCheckBox>(&dialog, "Zone2")->isChecked());
    EXPECT_EQ(Element<QRadioButton>(&dialog, "TagTyp1")->text().toStdString(), "Pfingstmontag");
    EXPECT_EQ(Element<QLineEdit>(&dialog, "Dateiname")->text().toStdString(), "meintabl");
    EXPECT_TRUE(
        Element<QRadioButton>(&dialog, "TabellentypWahl3")->text().startsWith(QStringLiteral("&3. Zone ")));

    auto* anzahl = Element<QLineEdit>(&dialog, "AnzAnbieter");
    auto* start = Element<QLineEdit>(&dialog, "StartAt");
    anzahl->setFocus();
    // 100 stays until focus moves on; leaving the field corrects it to 2, and 2 is what OK later
    // stores as MinAnbieter.
    anzahl->setText(QStringLiteral("100"));
    start->setFocus();
    EXPECT_EQ(anzahl->text().toStdString(), "2");
    start->setText(QStringLiteral("25"));
    // Enter moves from "von" to "bis" and corrects the hour on the way.
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(start->text().toStdString(), "0");
    EXPECT_TRUE(Element<QLineEdit>(&dialog, "StopAt")->hasFocus());

    Element<QLineEdit>(&dialog, "DauerListe")->setFocus();
    // Only giving DauerListe the focus is enough to select type 3.
    EXPECT_TRUE(Element<QRadioButton>(&dialog, "TabellentypWahl3")->isChecked());
    Element<QCheckBox>(&dialog, "Zone0")->setChecked(true);
    QTest::mouseClick(Element<QPushButton>(&dialog, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(e[Einstellung::TabellenTyp], "3");
    // Zone0, added to the loaded 1 and 11, gives "0|1|11|": the zone numbers in that order, each
    // followed by |.
    EXPECT_EQ(e[Einstellung::TabZonen], "0|1|11|");
    EXPECT_EQ(e[Einstellung::MinAnbieter], "2");
    EXPECT_EQ(e[Einstellung::TabStart], "0");
}

TEST_F(TabellenDialog, PartnertabelleOhneAuswahlBleibtOffen) {
    anwendung_->einstellungen[Einstellung::TabellenTyp] = "2";
    Gespraechspartner partner(*anwendung_, &haupt_);
    Tabelle dialog(*anwendung_, &haupt_, &partner, "ZARN");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The partner window opens modally; OK there without a choice.
    QTimer::singleShot(100, [&] {
        if (auto* ok = partner.findChild<QPushButton*>(QStringLiteral("OK"))) {
            ok->click();
        } else {
            partner.reject();
        }
    });
    Element<QPushButton>(&dialog, "OK")->click();
    // Type 2 with no partner chosen: the dialog stays open and is not accepted.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(TabellenDialog, InfoSchreibtInfoHtmUndOeffnetSie) {
    // Writes info.htm into the program folder and asks the platform to open it; the fake records
    // the opened path.
    AnbieterInfoZeigen(*anwendung_);
    const std::string seite = ordner_.Lesen("info.htm");
    EXPECT_TRUE(seite.starts_with("<HTML><HEAD><TITLE>Zarn Anbieter&uuml;bersicht</TITLE></HEAD>\r\n"));
    EXPECT_EQ(plattform_.geoeffnet, std::vector<std::string>{(ordner_.pfad() / "info.htm").string()});
}

} // namespace
} // namespace zarn
