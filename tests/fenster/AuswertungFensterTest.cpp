// The evaluation window driven through its controls on the bundled sample
// tariffs: the rules between the column boxes and the sort choice, the
// settings it reads and writes, the data list, editing and the export.

#include "fenster/Auswertung.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Dateifilter.h"
#include "bedienung/Protokoll.h"
#include "fenster/Zarn.h"
#include "programm/Start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace zarn {
namespace {

using namespace std::chrono;

class Auswertungsfenster : public testing::Test {
protected:
    Auswertungsfenster() : ordner_("auswertungsfenster"), uhr_(2003y / June / 4, 10 * 3600) {
        BeispieldatenKopieren(ordner_);
    }

    void Oeffnen() {
        fenster_ = nullptr;
        haupt_.reset();
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        ASSERT_FALSE(Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string()).beenden);
        anwendung_->einstellungen[Einstellung::EuroSymbol] = "0";
        for (const auto& [schluessel, wert] : einstellungen_) {
            anwendung_->einstellungen[schluessel] = wert;
        }
        haupt_ = std::make_unique<Zarn>(*anwendung_);
        haupt_->Zeigen(false);
        haupt_->Zeitgeber()->stop();
        fenster_ = haupt_->Auswertungsfenster();
        haupt_->AuswertungZeigen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster_));
    }

    template <typename T> T* Element(const QString& name) {
        auto* w = fenster_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QCheckBox* Box(int i) { return Element<QCheckBox>(QStringLiteral("Anzeige%1").arg(i)); }
    QComboBox* SortTyp() { return Element<QComboBox>(QStringLiteral("SortTyp")); }
    QTableWidget* Gitter() { return Element<QTableWidget>(QStringLiteral("NamenUebersicht")); }
    std::string Gesamt() { return Element<QLabel>(QStringLiteral("Gesamt"))->text().toStdString(); }

    std::array<bool, 5> Boxen() {
        std::array<bool, 5> a{};
        for (int i = 0; i < 5; ++i) {
            a[static_cast<std::size_t>(i)] = Box(i)->isChecked();
        }
        return a;
    }

    std::string Anbietereintrag(int i) const {
        return anwendung_->fenster.AnbieterWahl.eintraege[static_cast<std::size_t>(i)];
    }

    void Loggen(int anbieter, const std::string& zeile) {
        std::ofstream(Logdateiname(*anwendung_, anbieter), std::ios::binary | std::ios::app)
            << zeile << "\r\n";
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    std::unique_ptr<Zarn> haupt_;
    fenster::Auswertung* fenster_ = nullptr; // owned by the main window
    std::vector<std::pair<Einstellung, std::string>> einstellungen_;
};

TEST_F(Auswertungsfenster, KaestchenUndSortierungFolgenEinander) {
    einstellungen_ = {{Einstellung::AuswertungAnzeige, "10101"}, {Einstellung::AuswertungSortTyp, "2"}};
    Oeffnen();
    // Loading checks the sort column: "Länge" gets its box.
    EXPECT_EQ(Boxen(), (std::array<bool, 5>{true, false, true, false, true}));
    EXPECT_EQ(SortTyp()->currentText().toStdString(), "Länge");

    struct Fall {
        const char* schritt;
        int box;     // box clicked, or -1
        int sortTyp; // sort chosen, or -1
        std::array<bool, 5> boxen;
        int sortDanach;
    };
    const Fall faelle[] = {
        {"Länge abwählen: erste angehakte Spalte", 2, -1, {true, false, false, false, true}, 0},
        {"Datum abwählen: Name", 0, -1, {false, false, false, false, true}, 4},
        {"Betrag lässt die Kästchen", -1, 5, {false, false, false, false, true}, 5},
        {"Zeit wählen hakt Zeit an", -1, 1, {false, true, false, false, true}, 1},
        {"Name abwählen ändert Zeit nicht", 4, -1, {false, true, false, false, false}, 1},
        // Name becomes the sort choice and so gets its box again.
        {"Zeit abwählen, keine davor: Name", 1, -1, {false, false, false, false, true}, 4},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.schritt);
        if (fall.box >= 0) {
            QTest::mouseClick(Box(fall.box), Qt::LeftButton);
        } else {
            SortTyp()->setCurrentIndex(fall.sortTyp);
        }
        EXPECT_EQ(Boxen(), fall.boxen);
        EXPECT_EQ(SortTyp()->currentIndex(), fall.sortDanach);
        EXPECT_FALSE(fenster_->Laeuft());
    }
}

TEST_F(Auswertungsfenster, EinstellungenHinUndZurueck) {
    // A comparison stored: the window has been used before, so no log is
    // selected until the test selects some.
    einstellungen_ = {{Einstellung::AuswertungVon, "1.5.3"},
                      {Einstellung::AuswertungBis, "31.5.2003"},
                      {Einstellung::AuswertungSortTyp, "9"},
                      {Einstellung::AuswertungAnzeige, "011"},
                      {Einstellung::AuswertungNetto, "1"},
                      {Einstellung::AuswTop, ""},
                      {Einstellung::AuswertungVergleich, "- kein Vergleich -"}};
    Oeffnen();
    EXPECT_EQ(Element<QLineEdit>(QStringLiteral("Zeitraum0"))->text().toStdString(), "01.05.2003");
    EXPECT_EQ(SortTyp()->currentIndex(), 0);                                  // 9 is none of the six
    EXPECT_EQ(Boxen(), (std::array<bool, 5>{true, true, true, false, true})); // too short: 11101
    EXPECT_TRUE(Element<QCheckBox>(QStringLiteral("Netto"))->isChecked());

    auto* liste = Element<QListWidget>(QStringLiteral("AuswListe"));
    liste->item(1)->setSelected(true);
    liste->item(3)->setSelected(true);
    Element<QComboBox>(QStringLiteral("Wenn"))->setCurrentIndex(2);
    QTest::mouseClick(Box(3), Qt::LeftButton);
    fenster_->resize(900, 500);
    fenster_->Entladen();
    const auto& e = anwendung_->einstellungen;
    EXPECT_EQ(e[Einstellung::AuswertungVon], "01.05.2003");
    EXPECT_EQ(e[Einstellung::AuswertungBis], "31.05.2003");
    EXPECT_EQ(e[Einstellung::AuswertungAnzeige], "11111");
    EXPECT_EQ(e[Einstellung::AuswertungDaten], Anbietereintrag(1) + " " + Anbietereintrag(3) + " ");
    EXPECT_EQ(e[Einstellung::AuswertungVergleich], Anbietereintrag(1));
    EXPECT_EQ(e[Einstellung::AuswertungNetto], "1");
    EXPECT_FALSE(e[Einstellung::AuswTop].empty());
    EXPECT_GT(std::stoi(e[Einstellung::AuswWidth]), 7000);

    // Opened again, the window shows what it stored.
    einstellungen_.clear();
    for (Einstellung k :
         {Einstellung::AuswertungVon, Einstellung::AuswertungBis, Einstellung::AuswertungSortTyp,
          Einstellung::AuswertungAnzeige, Einstellung::AuswertungDaten, Einstellung::AuswertungVergleich,
          Einstellung::AuswertungNetto, Einstellung::AuswTop, Einstellung::AuswLeft, Einstellung::AuswWidth,
          Einstellung::AuswHeight}) {
        einstellungen_.emplace_back(k, e[k]);
    }
    Oeffnen();
    liste = Element<QListWidget>(QStringLiteral("AuswListe"));
    EXPECT_TRUE(liste->item(1)->isSelected());
    EXPECT_TRUE(liste->item(3)->isSelected());
    EXPECT_FALSE(liste->item(0)->isSelected());
    EXPECT_EQ(Element<QComboBox>(QStringLiteral("Wenn"))->currentIndex(), 2);
    EXPECT_EQ(Boxen(), (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_NEAR(fenster_->width(), 900, 2);
}

TEST_F(Auswertungsfenster, OhneDatenKeineDatenUndLetzteDreissigTage) {
    Oeffnen();
    EXPECT_EQ(Element<QLineEdit>(QStringLiteral("Zeitraum0"))->text().toStdString(), "05.05.2003");
    EXPECT_EQ(Element<QLineEdit>(QStringLiteral("Zeitraum1"))->text().toStdString(), "04.06.2003");
    ASSERT_GE(Gitter()->rowCount(), 1);
    ASSERT_NE(Gitter()->item(0, 0), nullptr);
    EXPECT_EQ(Gitter()->item(0, 0)->text().toStdString(), "keine Daten");
    EXPECT_EQ(Gesamt(), "Gesamt  0.00 EUR");
}

TEST_F(Auswertungsfenster, GespraecheGruppiertVerglichenUndExportiert) {
    einstellungen_ = {{Einstellung::AuswertungDaten, "ZARN.GEB"},
                      {Einstellung::AuswertungAnzeige, "00001"},
                      {Einstellung::AuswertungSortTyp, "4"}};
    ordner_.Schreiben("ZARN.GEB",
                      LogzeileBauen(2, 6, 103, "10:00:00", "Fern", "5:00", "Anna", "0.40 EUR") + "\r\n" +
                          LogzeileBauen(3, 6, 103, "11:00:00", "Fern", "2:00", "Anna", "0.20 EUR") + "\r\n");
    Oeffnen();
    ASSERT_EQ(Gitter()->rowCount(), 1);
    EXPECT_EQ(Gitter()->item(0, 0)->text().toStdString(), "Anna ");
    EXPECT_EQ(Gitter()->item(0, 1)->text().toStdString(), "0.60");
    EXPECT_EQ(Gesamt(), "Gesamt  0.60 EUR");

    // The cheapest per call: the zone Fern of the log prices them.
    auto* wenn = Element<QComboBox>(QStringLiteral("Wenn"));
    wenn->setCurrentIndex(wenn->count() - 1);
    ASSERT_EQ(Gitter()->columnCount(), 3);
    EXPECT_EQ(Gitter()->horizontalHeaderItem(2)->text().toStdString(), "Vergl.");
    EXPECT_NE(Gesamt().find(" / günstigster Anbieter  "), std::string::npos) << Gesamt();
    EXPECT_NE(Gitter()->item(0, 2)->text().toStdString(), "");

    const auto csv = ordner_.pfad() / "auswertung.csv";
    plattform_.dateiwahlen.push_back(csv);
    QTest::mouseClick(Element<QPushButton>(QStringLiteral("Export")), Qt::LeftButton);
    // The dialog offers the file's type, not only "Alle Dateien".
    ASSERT_EQ(plattform_.dateifilter.size(), 1u);
    EXPECT_EQ(DialogDateifilter(plattform_.dateifilter.back()), "CSV-Dateien (*.csv);;Alle Dateien (*)");
    const std::string inhalt = ordner_.Lesen("auswertung.csv");
    // One value per column; the totals as the last row.
    EXPECT_TRUE(inhalt.starts_with("\xEF\xBB\xBFName;EUR;Vergl.;Hinweis\r\nAnna;0,60;")) << inhalt;
    EXPECT_NE(inhalt.find("\r\nGesamt;0,60;"), std::string::npos) << inhalt;

    // A call logged while the window is open shows at once.
    anwendung_->auswertungAuffrischen();
    EXPECT_EQ(Gitter()->item(0, 1)->text().toStdString(), "0.60");
}

TEST_F(Auswertungsfenster, BearbeitenOeffnetDieDateiOderMeldetFehlendeDaten) {
    Oeffnen();
    auto* liste = Element<QListWidget>(QStringLiteral("AuswListe"));
    liste->item(0)->setSelected(true);
    QTest::mouseClick(Element<QPushButton>(QStringLiteral("Edit")), Qt::LeftButton);
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_EQ(plattform_.meldungen.back().text,
              "Für " + Anbietereintrag(0) + " sind noch keine Daten protokolliert");
    EXPECT_EQ(plattform_.meldungen.back().symbol, Symbol::Information);
    EXPECT_TRUE(plattform_.geoeffnet.empty());

    Loggen(0, LogzeileBauen(2, 6, 103, "10:00:00", "Fern", "5:00", "Anna", "0.40 EUR"));
    QTest::mouseClick(Element<QPushButton>(QStringLiteral("Edit")), Qt::LeftButton);
    ASSERT_EQ(plattform_.geoeffnet.size(), 1u);
    EXPECT_EQ(plattform_.geoeffnet[0], Logdateiname(*anwendung_, 0).string());
}

// Desktop editors return at once; the window follows the file instead. An
// editor that saves by writing a new file and renaming it over the old one
// is followed as well as one that writes in place.
TEST_F(Auswertungsfenster, GespeicherteLogdateiWirdNeuAusgewertet) {
    einstellungen_ = {{Einstellung::AuswertungDaten, "ZARN.GEB"},
                      {Einstellung::AuswertungAnzeige, "00001"},
                      {Einstellung::AuswertungSortTyp, "4"}};
    const std::string anna =
        LogzeileBauen(2, 6, 103, "10:00:00", "Fern", "5:00", "Anna", "0.40 EUR") + "\r\n";
    ordner_.Schreiben("ZARN.GEB", anna);
    Oeffnen();
    ASSERT_EQ(Gesamt(), "Gesamt  0.40 EUR");
    QTest::mouseClick(Element<QPushButton>(QStringLiteral("Edit")), Qt::LeftButton);
    ASSERT_EQ(plattform_.geoeffnet.size(), 1u);

    const std::string berta =
        LogzeileBauen(3, 6, 103, "11:00:00", "Fern", "2:00", "Berta", "1.00 EUR") + "\r\n";
    ordner_.Schreiben("ZARN.GEB.neu", anna + berta);
    std::filesystem::rename(ordner_.pfad() / "ZARN.GEB.neu", ordner_.pfad() / "ZARN.GEB");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Gesamt() == "Gesamt  1.40 EUR"; }, 5000)) << Gesamt();
    EXPECT_EQ(Gitter()->rowCount(), 2);

    ordner_.Schreiben("ZARN.GEB", anna);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Gesamt() == "Gesamt  0.40 EUR"; }, 5000)) << Gesamt();
}

// What a user would find cut or misplaced: a label, button or box whose
// text needs more than its width or height, an entry of a drop-down list or
// of the data list wider than its room, controls that overlap or leave the
// window, a grid whose columns do not reach its right edge, a total line
// wider than its label.
std::vector<std::string> Abgeschnitten(QWidget* fenster) {
    std::vector<std::string> maengel;
    const auto name = [](const QWidget* w) { return w->objectName().toStdString(); };
    const auto groesse = [](const QSize& s) {
        return std::to_string(s.width()) + "x" + std::to_string(s.height());
    };
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster) || w->objectName().isEmpty()) {
            continue;
        }
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            const QSize hinweis = w->sizeHint();
            if (hinweis.width() > w->width() || hinweis.height() > w->height()) {
                maengel.push_back(name(w) + " braucht " + groesse(hinweis) + ", hat " + groesse(w->size()));
            }
        }
        if (auto* kombi = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(kombi);
            option.rect = kombi->rect();
            const int platz =
                kombi->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, kombi)
                    .width();
            for (int i = 0; i < kombi->count(); ++i) {
                if (kombi->fontMetrics().horizontalAdvance(kombi->itemText(i)) > platz) {
                    maengel.push_back(name(w) + ": " + kombi->itemText(i).toStdString());
                }
            }
        }
        if (auto* liste = qobject_cast<QListWidget*>(w)) {
            const int rand = liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste);
            for (int i = 0; i < liste->count(); ++i) {
                if (liste->fontMetrics().horizontalAdvance(liste->item(i)->text()) + 2 * rand >
                    liste->viewport()->width()) {
                    maengel.push_back(name(w) + ": " + liste->item(i)->text().toStdString());
                }
            }
        }
        if (auto* gitter = qobject_cast<QTableWidget*>(w)) {
            int summe = 0;
            for (int s = 0; s < gitter->columnCount(); ++s) {
                summe += gitter->columnWidth(s);
            }
            if (std::abs(summe - gitter->viewport()->width()) > 1) {
                maengel.push_back(name(w) + ": Spalten " + std::to_string(summe) + " von " +
                                  std::to_string(gitter->viewport()->width()));
            }
            if (fenster->width() - gitter->geometry().right() > 12) {
                maengel.push_back(name(w) + " endet vor dem rechten Rand");
            }
        }
    }
    // The window's own controls side by side, inside it.
    const QList<QWidget*> kinder = fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < kinder.size(); ++i) {
        const QWidget* a = kinder[i];
        if (!a->isVisibleTo(fenster) || a->objectName().isEmpty()) {
            continue;
        }
        if (!fenster->rect().contains(a->geometry())) {
            maengel.push_back(name(a) + " ragt aus dem Fenster");
        }
        for (qsizetype j = i + 1; j < kinder.size(); ++j) {
            const QWidget* b = kinder[j];
            if (b->isVisibleTo(fenster) && !b->objectName().isEmpty() &&
                a->geometry().intersects(b->geometry())) {
                maengel.push_back(name(a) + " überdeckt " + name(b));
            }
        }
    }
    return maengel;
}

// The window at the size it stores by default, as large as a window of
// 1400 x 1000 and of a 1920 x 1200 screen, and at its minimum size: no text
// cut, the grid to its right edge, and the writing larger as the window
// grows.
TEST_F(Auswertungsfenster, WaechstOhneAbgeschnitteneTexte) {
    einstellungen_ = {{Einstellung::AuswTop, "600"},
                      {Einstellung::AuswLeft, "600"},
                      {Einstellung::AuswWidth, "10800"},
                      {Einstellung::AuswHeight, "6600"}};
    ordner_.Schreiben("ZARN.GEB",
                      LogzeileBauen(2, 6, 103, "10:00:00", "Fern", "5:00", "Anna", "0.40 EUR") + "\r\n");
    Oeffnen();
    // A comparison adds the third column and the longest total line.
    auto* wenn = Element<QComboBox>(QStringLiteral("Wenn"));
    wenn->setCurrentIndex(wenn->count() - 1);
    ASSERT_EQ(Gitter()->columnCount(), 3);
    ASSERT_NE(Gesamt().find("günstigster Anbieter"), std::string::npos);
    const QSize gespeichert = fenster_->size();
    EXPECT_NEAR(gespeichert.width(), 10800 * fenster_->logicalDpiX() / 1440, 2);

    struct Fall {
        const char* name;
        QSize groesse;
    };
    const Fall faelle[] = {
        {"gespeichert", gespeichert},
        {"1400 x 1000", {1400, 1000}},
        {"maximiert auf 1920 x 1200", {1920, 1200}},
        {"kleinstmöglich", {1, 1}},
    };
    double schrift = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster_->resize(f.groesse);
        QApplication::processEvents();
        if (f.groesse.width() > 1) {
            EXPECT_EQ(fenster_->size(), f.groesse);
            // The writing grows with the window.
            EXPECT_GE(fenster_->font().pointSizeF(), schrift);
            schrift = fenster_->font().pointSizeF();
        } else {
            EXPECT_EQ(fenster_->size(), fenster_->minimumSize());
        }
        const auto maengel = Abgeschnitten(fenster_);
        EXPECT_TRUE(maengel.empty()) << testing::PrintToString(maengel);
        const QFontMetrics fett(Element<QLabel>(QStringLiteral("Gesamt"))->font());
        EXPECT_LE(fett.horizontalAdvance(QString::fromStdString(Gesamt())),
                  Element<QLabel>(QStringLiteral("Gesamt"))->width());
    }
    EXPECT_GT(schrift, 10.0);
}

// Before the window has stored a choice every log is selected, so the
// first evaluation shows the calls already logged.
TEST_F(Auswertungsfenster, ErsteNutzungWertetAlleLogsAus) {
    ordner_.Schreiben("ZARN.GEB",
                      LogzeileBauen(2, 6, 103, "10:00:00", "Fern", "5:00", "Anna", "0.40 EUR") + "\r\n");
    Oeffnen();
    auto* liste = Element<QListWidget>(QStringLiteral("AuswListe"));
    EXPECT_EQ(liste->selectedItems().size(), liste->count());
    ASSERT_NE(Gitter()->item(0, 0), nullptr);
    EXPECT_NE(Gitter()->item(0, 0)->text().toStdString(), "keine Daten");
    EXPECT_EQ(Gesamt(), "Gesamt  0.40 EUR");
}

// The window's messages open over it, whether a button or an evaluation
// started from the main window brought them.
TEST_F(Auswertungsfenster, MeldungenUeberDemAuswertungsfenster) {
    einstellungen_ = {{Einstellung::AuswertungVergleich, "- kein Vergleich -"},
                      {Einstellung::AuswertungVon, "kein Datum"}};
    Oeffnen();
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_EQ(plattform_.meldungen.back().fenster, "Auswertung") << plattform_.meldungen.back().text;
    auto* liste = Element<QListWidget>(QStringLiteral("AuswListe"));
    liste->item(0)->setSelected(true);
    QTest::mouseClick(Element<QPushButton>(QStringLiteral("Edit")), Qt::LeftButton);
    ASSERT_FALSE(plattform_.meldungen.empty());
    EXPECT_EQ(plattform_.meldungen.back().fenster, "Auswertung") << plattform_.meldungen.back().text;
    // Afterwards the main window's own messages stand over it again.
    EXPECT_EQ(plattform_.meldungsfenster, "");
}

} // namespace
} // namespace zarn
