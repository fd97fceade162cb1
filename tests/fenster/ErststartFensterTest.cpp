// The first-start dialog driven as a user drives it: the area code typed
// into the empty field, OK or "Später"; a refused code keeps the dialog open
// with the message the field OrtVon would give.

#include "fenster/Erststart.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "programm/Start.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

// Fixture and tests for the first-start dialog. The fixture copies the sample data into a fresh
// program folder, builds an Anwendung over the fake platform and a set clock, runs Starten with no
// arguments and keeps its result; each test then builds its own Erststart over that Anwendung. The
// table test resets OrtVon, the Von setting and the recorded messages before every case, so no
// case sees another's state. It then types into the field and clicks a button, both found by
// object name. Messages are read from the fake platform's list rather than from a box on screen,
// so a refusal shows up as one recorded entry with its text and symbol.
class ErststartFenster : public testing::Test {
protected:
    // Starten runs here against a folder without ZARN.INI, so the start reports ohneEinstellungen;
    // MitEinstellungsdateiKeineFrage writes that file and builds a second Anwendung to see the
    // other case.
    ErststartFenster() : ordner_("erststart"), uhr_(2003y / June / 4, 10 * 3600) {
        BeispieldatenKopieren(ordner_);
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        ergebnis_ = Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
    }

    // Both helpers dereference dialog_, so a dialog must be built before either is called; each
    // call looks the child up again by object name.
    QLineEdit* Feld() { return dialog_->findChild<QLineEdit*>(QStringLiteral("Vorwahl")); }
    QPushButton* Knopf(const char* name) { return dialog_->findChild<QPushButton*>(QString::fromUtf8(name)); }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    Startergebnis ergebnis_;
    // Replaced for each case in the table test; assigning the next make_unique destroys the
    // previous dialog.
    std::unique_ptr<Erststart> dialog_;
};

TEST_F(ErststartFenster, VorwahlGueltigUngueltigOderSpaeter) {
    // Without a settings file the start asks; the window starts from 0201.
    EXPECT_TRUE(ergebnis_.ohneEinstellungen);
    EXPECT_EQ(anwendung_->fenster.OrtVon.text, "0201");
    struct Fall {
        const char* name;
        const char* eingabe;
        const char* knopf;
        bool angenommen;     // the dialog closed with the code taken over
        std::string meldung; // shown, "" for none
        Symbol symbol;
        std::string ortVon;      // afterwards
        std::string einstellung; // Von afterwards
    };
    // Worked cases: "0201-123456" keeps only the area code, so OrtVon and Von become 0201. Refused
    // codes leave OrtVon at its reset 0201 and Von empty. Abbrechen neither stores nor shows
    // anything. The symbol is only compared when meldung is not empty, so Fehler in the silent
    // rows is a placeholder.
    const Fall faelle[] = {
        {"gueltig", "030", "OK", true, "", Symbol::Fehler, "030", "030"},
        {"gueltig mit Teilnehmernummer", "0201-123456", "OK", true, "", Symbol::Fehler, "0201", "0201"},
        {"unbekannt", "0999", "OK", false, "Ungültige Telefonnummer: 0999", Symbol::Fehler, "0201", ""},
        {"Handynummer", "0171", "OK", false,
         "Zarn ist ein Programm für CallByCall-Gespräche aus dem Festnetz.\r\n"
         "Handy-Tarife sind wegen der zahlreichen Tarifvarianten nicht erfaßt.\r\n"
         "Bitte geben Sie daher in diesem Feld Ihre Ortsnetzvorwahl an!",
         Symbol::Information, "0201", ""},
        {"leer", "", "OK", false, "Bitte geben Sie Ihre Ortsnetzvorwahl an, zum Beispiel 030 für Berlin.",
         Symbol::Fehler, "0201", ""},
        {"abgebrochen", "030", "Abbrechen", false, "", Symbol::Fehler, "0201", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Reset each round because the accepted cases change both values, and the refused ones
        // expect to find exactly these.
        anwendung_->fenster.OrtVon.text = "0201";
        anwendung_->einstellungen[Einstellung::Von] = "";
        plattform_.meldungen.clear();
        dialog_ = std::make_unique<Erststart>(*anwendung_);
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        // Pre-filled with nothing, not 0201.
        ASSERT_NE(Feld(), nullptr);
        EXPECT_EQ(Feld()->text(), QString());
        QTest::keyClicks(Feld(), QString::fromUtf8(f.eingabe));
        QTest::mouseClick(Knopf(f.knopf), Qt::LeftButton);
        // A cancelled dialog is hidden yet not accepted, so visibility alone cannot tell it from
        // acceptance; the two expectations below together separate accepted, cancelled and
        // refused.
        const bool abgebrochen = std::string(f.knopf) == "Abbrechen";
        EXPECT_EQ(dialog_->isVisible(), !f.angenommen && !abgebrochen);
        EXPECT_EQ(dialog_->result() == QDialog::Accepted, f.angenommen);
        if (f.meldung.empty()) {
            EXPECT_TRUE(plattform_.meldungen.empty());
        } else {
            // Exactly one message per refused click; a second one would mean the refusal was
            // reported twice.
            ASSERT_EQ(plattform_.meldungen.size(), 1u);
            EXPECT_EQ(plattform_.meldungen[0].text, f.meldung);
            EXPECT_EQ(plattform_.meldungen[0].symbol, f.symbol);
            // The refused text is gone, ready for the next try.
            EXPECT_EQ(Feld()->text(), QString());
        }
        EXPECT_EQ(anwendung_->fenster.OrtVon.text, f.ortVon);
        EXPECT_EQ(anwendung_->einstellungen[Einstellung::Von], f.einstellung);
        // Closes the dialog that a refused case leaves open before the next case replaces it.
        dialog_->close();
    }
}

TEST_F(ErststartFenster, NenntDieHerkunftDerTarife) {
    dialog_ = std::make_unique<Erststart>(*anwendung_);
    const auto* hinweis = dialog_->findChild<QLabel*>(QStringLiteral("Tarifhinweis"));
    ASSERT_NE(hinweis, nullptr);
    const std::string text = hinweis->text().toStdString();
    // No tariff service out of the box: the file install and the setting.
    EXPECT_NE(text.find("Tarife aus Datei installieren..."), std::string::npos) << text;
    EXPECT_NE(text.find("UpdateAdresse"), std::string::npos) << text;
    EXPECT_NE(text.find((ordner_.pfad() / "ZARN.INI").string()), std::string::npos) << text;
    EXPECT_NE(text.find("Tarifstand vom"), std::string::npos) << text;

    // A second dialog built after the address is set must name the service instead.
    anwendung_->einstellungen[Einstellung::UpdateAdresse] = "https://tarife.example.org";
    const Erststart mitDienst(*anwendung_);
    const auto* zweiter = mitDienst.findChild<QLabel*>(QStringLiteral("Tarifhinweis"));
    EXPECT_NE(zweiter->text().toStdString().find("vom Tarifdienst https://tarife.example.org"),
              std::string::npos);
}

TEST_F(ErststartFenster, MitEinstellungsdateiKeineFrage) {
    // With a ZARN.INI present, the start does not flag ohneEinstellungen.
    ordner_.Schreiben("ZARN.INI", std::string("Von= 030\r\n"));
    Anwendung zweite(ordner_.pfad(), plattform_, uhr_);
    EXPECT_FALSE(Starten(zweite, StartoptionenAusArgumenten({}), std::string()).ohneEinstellungen);
}

} // namespace
} // namespace zarn
