// The button "Update" of the main window, with the update library played
// by the test: it puts a new tariff set into the program folder.

// Before any Qt header: the fixtures name a parameter "slots", which Qt
// defines away.
#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "fenster/Zarn.h"
#include "programm/Start.h"
#include "tarif/Testdaten.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

// Fixture and tests for the main window's Update button. The settings file names an update
// address. The main window is shown with its timer stopped, and UpdatewegeSetzen gets a first way
// that writes a new provider, a tariff set and Datum.Dat into the program folder and returns 0.
// The answer prepared in the fake platform decides the outcome. With Ja, the tests expect the
// title and the overview to show the new tariffs. With Nein, they expect the title unchanged and
// nothing opened.
class Updatefenster : public testing::Test {
protected:
    Updatefenster() : ordner_("updatefenster"), uhr_(2005y / March / 1, 10 * 3600) {
        BeispieldatenKopieren(ordner_);
        // Out of the box no tariff service is set; this one has one.
        ordner_.Schreiben("ZARN.INI", std::string("UpdateAdresse= https://www.tarifdienst.example\r\n"));
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        zarn::Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
        fenster_ = std::make_unique<Zarn>(*anwendung_);
        fenster_->Zeigen(false);
        fenster_->Zeitgeber()->stop();
        fenster_->UpdatewegeSetzen({
            [this](const std::string&, std::string&) -> std::optional<int> {
                ordner_.Schreiben("anbieter.dat",
                                  test::AnbieterDat({{"Neufon", {test::Tarif{.kennzahl = "01013"}}}}));
                ordner_.Schreiben("tarife.dat",
                                  test::TarifeDat({test::UeberallGleich({test::Slot(24, 0.0123f)})}));
                // This date is the one the title must show afterwards, as 01.03.2005 12:00.
                ordner_.Schreiben("Datum.Dat", std::string("2005-03-01 12:00\r\n"));
                return 0;
            },
            {},
        });
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    std::unique_ptr<Zarn> fenster_;
};

TEST_F(Updatefenster, AfterTheUpdateTitleAndOverviewShowTheNewTariffs) {
    // The button's object name is Hilfe, but with an address set its text is Update.
    auto* knopf = fenster_->findChild<QPushButton*>(QStringLiteral("Hilfe"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text().toStdString(), "Update");
    ASSERT_TRUE(knopf->isEnabled());
    const std::string titelVorher = fenster_->windowTitle().toStdString();

    // The answer Ja to the platform's question lets the update way run.
    plattform_.antworten = {Antwort::Ja};
    QTest::mouseClick(knopf, Qt::LeftButton);

    EXPECT_NE(fenster_->windowTitle().toStdString(), titelVorher);
    EXPECT_EQ(fenster_->windowTitle().toStdString(), "Zarn V5.4a - Tarifstand 01.03.2005 12:00");
    auto* liste = fenster_->findChild<QTableWidget*>(QStringLiteral("Liste"));
    ASSERT_NE(liste, nullptr);
    ASSERT_GE(liste->rowCount(), 1);
    // Neufon with code 01013 is the only provider in the new anbieter.dat, so it heads the list.
    EXPECT_EQ(liste->item(0, 0)->text().toStdString(), "01013 Neufon");
    EXPECT_NE(anwendung_->fenster.AnzeigeBetrag.find("1.23"), std::string::npos)
        << anwendung_->fenster.AnzeigeBetrag;
}

TEST_F(Updatefenster, NoLeavesTheWindowAsItWas) {
    auto* knopf = fenster_->findChild<QPushButton*>(QStringLiteral("Hilfe"));
    ASSERT_NE(knopf, nullptr);
    const std::string titelVorher = fenster_->windowTitle().toStdString();
    plattform_.antworten = {Antwort::Nein};
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(fenster_->windowTitle().toStdString(), titelVorher);
    // With Nein the title is unchanged and the platform opened nothing.
    EXPECT_TRUE(plattform_.geoeffnet.empty());
}

} // namespace
} // namespace zarn
