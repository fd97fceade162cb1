// Over which window the Qt platform opens its boxes: the window whose
// handler asks, else the main window.

#include "fenster/QtPlattform.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(QtPlattformMeldung, OeffnetUeberDemFragendenFenster) {
    QWidget haupt;
    haupt.setObjectName(QStringLiteral("Zarn"));
    haupt.show();
    QWidget auswertung;
    auswertung.setObjectName(QStringLiteral("Auswertung"));
    auswertung.show();
    QWidget versteckt;
    versteckt.setObjectName(QStringLiteral("Grafik"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&auswertung));
    QtPlattform plattform;
    plattform.FensterSetzen(&haupt);

    struct Fall {
        const char* name;
        std::string fenster;
        QWidget* eltern;
    };
    const Fall faelle[] = {
        {"ohne Fenster: das Hauptfenster", "", &haupt},
        {"das Auswertungsfenster", "Auswertung", &auswertung},
        // A hidden window cannot hold a box in front of it.
        {"verstecktes Fenster: das Hauptfenster", "Grafik", &haupt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget* eltern = nullptr;
        QTimer::singleShot(0, [&eltern] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                eltern = box->parentWidget();
                box->accept();
            }
        });
        {
            const MeldungenUeber ueber(plattform, f.fenster);
            plattform.Meldung("Test", Symbol::Information, Knoepfe::Ok, "Zarn");
        }
        EXPECT_EQ(eltern, f.eltern);
        EXPECT_EQ(plattform.meldungsfenster, "");
    }
}

} // namespace
} // namespace zarn
