// "Anrufliste hinzufügen…" in the evaluation window on the sample tariffs:
// a router's call list becomes an entry of the data list, kept in the
// settings; its calls are grouped, compared and said to be rounded to
// minutes; numbers without a zone are reported by kind; a file that is no
// call list is refused with its reason.

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "fenster/Auswertung.h"
#include "fenster/Zarn.h"
#include "programm/Start.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

// Each test copies the sample tariffs into its own folder. Oeffnen builds a fresh application and
// main window, and gespeichert_ and daten_ carry the stored call lists and data choice from one
// opening to the next.
class AnruflisteFenster : public testing::Test {
protected:
    // The clock stands at 30 June 2003, 10 * 3600 seconds after midnight (10:00), so the period
    // set in Oeffnen, 01.06. to 30.06.2003, covers the calls of 2 to 5 June.
    AnruflisteFenster() : ordner_("anruflistefenster"), uhr_(2003y / June / 30, 10 * 3600) {
        BeispieldatenKopieren(ordner_);
    }

    // Oeffnen may run twice in one test: the pointer and the old main window go first, so fenster_
    // never points into a destroyed window.
    void Oeffnen() {
        fenster_ = nullptr;
        haupt_.reset();
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        // The start must not end the program, otherwise nothing below would run.
        ASSERT_FALSE(Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string()).beenden);
        // These settings are written after Starten, so they override whatever the start loaded.
        // "00001" checks only the last box and sort type "4" sorts by name.
        anwendung_->einstellungen[Einstellung::EuroSymbol] = "0";
        anwendung_->einstellungen[Einstellung::AuswertungAnzeige] = "00001";
        anwendung_->einstellungen[Einstellung::AuswertungSortTyp] = "4";
        anwendung_->einstellungen[Einstellung::AuswertungVon] = "01.06.2003";
        anwendung_->einstellungen[Einstellung::AuswertungBis] = "30.06.2003";
        // This is empty on the first opening, so no call list is stored yet. On the second it
        // holds the path kept by the first.
        anwendung_->einstellungen[Einstellung::Anruflisten] = gespeichert_;
        // The data choice is set only once an earlier opening stored one; otherwise the window
        // makes its own first choice.
        if (!daten_.empty()) {
            anwendung_->einstellungen[Einstellung::AuswertungDaten] = daten_;
        }
        haupt_ = std::make_unique<Zarn>(*anwendung_);
        haupt_->Zeigen(false);
        // With the timer stopped, no timed work changes the window while the test reads it.
        haupt_->Zeitgeber()->stop();
        fenster_ = haupt_->Auswertungsfenster();
        haupt_->AuswertungZeigen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster_));
    }

    // Looks up a child by object name; a missing one is recorded as a failure naming it.
    template <typename T> T* Element(const QString& name) {
        auto* w = fenster_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QTableWidget* Gitter() { return Element<QTableWidget>(QStringLiteral("NamenUebersicht")); }
    std::string Gesamt() { return Element<QLabel>(QStringLiteral("Gesamt"))->text().toStdString(); }
    // Yields "<leer>" for a cell without an item, so an empty cell fails a comparison with a
    // readable value.
    std::string Zelle(int r, int s) {
        auto* item = Gitter()->item(r, s);
        return item != nullptr ? item->text().toStdString() : std::string("<leer>");
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    std::unique_ptr<Zarn> haupt_;
    fenster::Auswertung* fenster_ = nullptr; // owned by the main window
    std::string gespeichert_;
    std::string daten_;
};

TEST_F(AnruflisteFenster, ListeHinzufuegenGruppierenVergleichenBehalten) {
    // Calls to 0891234567 and 0171 1234567 form the two groups; **610 has no zone and is expected
    // only in the message.
    ordner_.Schreiben("fritz.csv", "sep=;\r\n"
                                   "Typ;Datum;Name;Rufnummer;Nebenstelle;Eigene Rufnummer;Dauer\r\n"
                                   "3;02.06.03 10:00;Anna;0891234567;DECT;0301111;0:05\r\n"
                                   "3;03.06.03 11:00;;0171 1234567;DECT;0301111;0:02\r\n"
                                   "3;04.06.03 12:00;;**610;DECT;0301111;0:03\r\n"
                                   "1;05.06.03 12:00;;0891234567;DECT;0301111;0:09\r\n");
    Oeffnen();
    auto* liste = Element<QListWidget>(QStringLiteral("AuswListe"));
    const int vorher = liste->count();
    // The queued path answers the file dialog that the button opens.
    plattform_.dateiwahlen.push_back(ordner_.pfad() / "fritz.csv");
    QTest::mouseClick(Element<QPushButton>(QStringLiteral("AnruflisteHinzufuegen")), Qt::LeftButton);

    ASSERT_EQ(liste->count(), vorher + 1);
    EXPECT_EQ(liste->item(vorher)->text().toStdString(), "Anrufliste fritz.csv");
    EXPECT_TRUE(liste->item(vorher)->isSelected());
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::Anruflisten], (ordner_.pfad() / "fritz.csv").string());
    // The extension is counted by kind, not priced.
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_NE(plattform_.meldungen.back().text.find("Nicht zuzuordnen, nicht bewertet: 1 intern (**610)"),
              std::string::npos)
        << plattform_.meldungen.back().text;

    // Grouped by name: the list's name, else the number.
    ASSERT_EQ(Gitter()->rowCount(), 2);
    // The nameless call is listed by its number, and digits sort before "Anna"; each cell ends in
    // a space.
    EXPECT_EQ(Zelle(0, 0), "0171 1234567 ");
    EXPECT_EQ(Zelle(1, 0), "Anna ");
    // The file has no charge column and the total shows 0.00 EUR.
    EXPECT_EQ(Gesamt(), "Gesamt  0.00 EUR  (Gesprächsdauer auf Minuten aufgerundet)");

    // Compared with the cheapest provider per call: both numbers find a zone.
    auto* wenn = Element<QComboBox>(QStringLiteral("Wenn"));
    // The last entry of "Wenn" is the per-call comparison with the cheapest provider, named in the
    // total line.
    wenn->setCurrentIndex(wenn->count() - 1);
    ASSERT_EQ(Gitter()->columnCount(), 3);
    for (int r = 0; r < 2; ++r) {
        // A comparison cell with no '?' and not 0.00 means the group was priced.
        EXPECT_EQ(Zelle(r, 2).find('?'), std::string::npos) << Zelle(r, 2);
        EXPECT_NE(Zelle(r, 2), "0.00");
    }
    EXPECT_NE(Gesamt().find(" / günstigster Anbieter  "), std::string::npos) << Gesamt();
    EXPECT_NE(Gesamt().find("(Gesprächsdauer auf Minuten aufgerundet)"), std::string::npos) << Gesamt();

    // Kept in the settings: the next window lists and chooses it again.
    fenster_->close();
    gespeichert_ = anwendung_->einstellungen[Einstellung::Anruflisten];
    daten_ = anwendung_->einstellungen[Einstellung::AuswertungDaten];
    Oeffnen();
    liste = Element<QListWidget>(QStringLiteral("AuswListe"));
    ASSERT_EQ(liste->count(), vorher + 1);
    EXPECT_TRUE(liste->item(vorher)->isSelected());
    EXPECT_EQ(Gitter()->rowCount(), 2);
}

TEST_F(AnruflisteFenster, KeineAnruflisteWirdAbgewiesen) {
    // Plain text with no call-list structure: nothing is added, the setting stays empty and an
    // error names the reason.
    ordner_.Schreiben("notiz.txt", "Einkaufen: Brot, Milch\r\n");
    Oeffnen();
    auto* liste = Element<QListWidget>(QStringLiteral("AuswListe"));
    const int vorher = liste->count();
    plattform_.dateiwahlen.push_back(ordner_.pfad() / "notiz.txt");
    QTest::mouseClick(Element<QPushButton>(QStringLiteral("AnruflisteHinzufuegen")), Qt::LeftButton);
    EXPECT_EQ(liste->count(), vorher);
    EXPECT_EQ(anwendung_->einstellungen[Einstellung::Anruflisten], "");
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_NE(plattform_.meldungen.back().text.find("ist keine Anrufliste"), std::string::npos);
    EXPECT_EQ(plattform_.meldungen.back().symbol, Symbol::Fehler);
}

} // namespace
} // namespace zarn
