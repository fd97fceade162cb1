// The graph window opened from the main window's two buttons, driven as a
// user drives it while it runs modally; afterwards the main window must
// show the call it showed before.

#include "fenster/Grafik.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Dateifilter.h"
#include "fenster/Zarn.h"
#include "programm/Start.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zarn {
namespace {

using namespace std::chrono;

// Fixture and tests for the graph window opened from the main window. The fixture starts the
// application over sample data at a fixed clock, shows the main window, stops its timer and runs
// one Zeit1_Timer tick by hand, so the display is filled once and then changes only when a test
// ticks. Because the graph window runs modally, Bedienen drives it from a polling timer: each time
// a visible Grafik is the active modal widget, the next step lambda runs, and every step must end
// that showing. Anzeige snapshots the main window's fields, amount and list, so tests can compare
// before and after. The tests compare the sampled data with the main window's own overview and
// read values from the mouse. They also check that the readout fits its label and save the sheet
// as PNG and SVG.
class Grafikfenster : public testing::Test {
protected:
    // The fixed clock makes the shown call, and therefore the graph's samples, the same on every
    // run.
    Grafikfenster() : ordner_("grafik"), uhr_(2003y / June / 4, 10 * 3600 + 15 * 60) {
        BeispieldatenKopieren(ordner_);
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        const auto e = zarn::Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
        EXPECT_FALSE(e.beenden);
        fenster_ = std::make_unique<Zarn>(*anwendung_);
        fenster_->Zeigen(false);
        // With the timer stopped, only the explicit Zeit1_Timer calls update the display, so
        // nothing changes between a snapshot and its comparison.
        fenster_->Zeitgeber()->stop();
        fenster_->Zeit1_Timer();
    }

    // What the main window shows of the call and its overview.
    std::vector<std::string> Anzeige() {
        // Order: the three fields, the amount label, then three columns for each list row.
        std::vector<std::string> texte;
        for (const char* name : {"ZarnDatum", "Zeit0", "Dauer"}) {
            texte.push_back(fenster_->findChild<QLineEdit*>(QLatin1String(name))->text().toStdString());
        }
        texte.push_back(fenster_->findChild<QLabel*>(QStringLiteral("AnzeigeBetrag"))->text().toStdString());
        auto* liste = fenster_->findChild<QTableWidget*>(QStringLiteral("Liste"));
        for (int r = 0; r < liste->rowCount(); ++r) {
            for (int s = 0; s < 3; ++s) {
                // An empty cell becomes "", so each row adds exactly three entries and two
                // snapshots stay aligned entry by entry.
                texte.push_back(liste->item(r, s) != nullptr ? liste->item(r, s)->text().toStdString() : "");
            }
        }
        return texte;
    }

    // Clicks a graph button and, while the window runs modally, performs
    // one step per showing of the window (the window shows again after
    // "Aktualisieren"). Each step must end the showing.
    void Bedienen(const char* knopf, std::vector<std::function<void(Grafik&)>> schritte) {
        std::size_t naechster = 0;
        // A timer is needed because mouseClick returns only after the modal window has closed; its
        // slot runs inside the modal event loop.
        QTimer abfrage;
        abfrage.setInterval(10);
        QObject::connect(&abfrage, &QTimer::timeout, [&] {
            auto* g = dynamic_cast<Grafik*>(QApplication::activeModalWidget());
            // Polls that find no visible Grafik, or that come after all steps have run, do
            // nothing. The 10 ms polling simply continues until the window shows again, as it does
            // after Neu.
            if (g == nullptr || !g->isVisible() || naechster >= schritte.size()) {
                return;
            }
            // The index is advanced before the step runs, so a poll that fires while the step is
            // still running goes on to the next step instead of repeating this one.
            schritte[naechster++](*g);
        });
        abfrage.start();
        QTest::mouseClick(fenster_->findChild<QPushButton*>(QLatin1String(knopf)), Qt::LeftButton);
        abfrage.stop();
        // Fewer steps than given means the window closed for good early, or never reappeared after
        // a step.
        EXPECT_EQ(naechster, schritte.size()) << "the window was shown fewer times than expected";
    }

    // Looks up a child by object name and records a non-fatal failure naming the widget when it is
    // absent.
    template <typename T> static T* In(Grafik& g, const char* name) {
        auto* w = g.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Anwendung> anwendung_;
    std::unique_ptr<Zarn> fenster_;
};

TEST_F(Grafikfenster, BeideKnoepfeUndEscLassenDenAnrufStehen) {
    // Snapshot of the main window before any graph is opened; each graph must leave it exactly so.
    const auto vorher = Anzeige();
    Bedienen("ZeigGrafik0", {[](Grafik& g) {
                 // rfind with start position 0 only matches at the beginning, so this checks that
                 // the title starts with "Anbietervergleich ".
                 EXPECT_EQ(g.windowTitle().toStdString().rfind("Anbietervergleich ", 0), 0u);
                 EXPECT_NE(g.windowTitle().toStdString().find("nach dem MINUTENPREIS"), std::string::npos);
                 EXPECT_TRUE(In<QWidget>(g, "G")->isVisible());
                 EXPECT_FALSE(In<QLineEdit>(g, "von")->isVisible()) << "the day graph has no range fields";
                 // The day graph has 24 steps; its range fields exist but are hidden.
                 EXPECT_EQ(g.Daten().schritte, 24);
                 EXPECT_GT(g.Daten().maximum, 0.0f);
                 EXPECT_TRUE(In<QPushButton>(g, "Push1")->isVisible());
                 QTest::keyClick(&g, Qt::Key_Escape);
             }});
    // One tick after the window has closed lets the main window redraw; the snapshot must then
    // equal the earlier one.
    fenster_->Zeit1_Timer();
    EXPECT_EQ(Anzeige(), vorher);

    Bedienen("ZeigGrafik1",
             {[](Grafik& g) {
                  // First use: 0:00 to 30:00 in steps of 5:00.
                  EXPECT_EQ(In<QLineEdit>(g, "von")->text().toStdString(), "0:00");
                  EXPECT_EQ(In<QLineEdit>(g, "bis")->text().toStdString(), "30:00");
                  EXPECT_EQ(In<QLineEdit>(g, "Schritt")->text().toStdString(), "5:00");
                  // 0:00 to 30:00 in steps of 5:00 gives 30 / 5 = 6 steps.
                  EXPECT_EQ(g.Daten().schritte, 6);
                  QLineEdit* bis = In<QLineEdit>(g, "bis");
                  bis->setFocus();
                  // '+' in the bis field raises it by one step, 30:00 + 5:00 = 35:00, and hides
                  // the stale graph until Neu is pressed.
                  QTest::keyClick(bis, '+');
                  EXPECT_EQ(bis->text().toStdString(), "35:00");
                  EXPECT_FALSE(In<QWidget>(g, "G")->isVisible()) << "a changed range hides the old graph";
                  EXPECT_TRUE(In<QLabel>(g, "AktHinweis")->isVisible());
                  // Neu ends this showing; the window reopens with the new range, and the second
                  // lambda handles that showing.
                  QTest::mouseClick(In<QPushButton>(g, "Neu"), Qt::LeftButton);
              },
              [this](Grafik& g) {
                  // 35:00 is 35 × 60 = 2100 seconds, kept both as the axis end and as the stored
                  // GrafikBis; 35 / 5 gives 7 steps.
                  EXPECT_EQ(g.Daten().achseBis, 2100);
                  EXPECT_EQ(g.Daten().schritte, 7);
                  EXPECT_EQ(anwendung_->einstellungen[Einstellung::GrafikBis], "2100");
                  QTest::mouseClick(In<QPushButton>(g, "Alle1"), Qt::LeftButton);
                  // After Alle1 is clicked, Push1 must carry the Tag property "1".
                  EXPECT_EQ(In<QPushButton>(g, "Push1")->property("Tag").toString().toStdString(), "1");
                  QTest::keyClick(&g, Qt::Key_Escape);
              }});
    fenster_->Zeit1_Timer();
    EXPECT_EQ(Anzeige(), vorher);
    // The main window must be enabled again once the modal window has gone.
    EXPECT_TRUE(fenster_->isEnabled());
}

TEST_F(Grafikfenster, ProbenSindDieUebersichtDesBeschriebenenAnrufs) {
    // The sample at 14:00 of the day graph, and the one for 5:00 of the
    // call-length graph, are the overviews the main window shows for
    // those inputs; and sampling leaves the main window's state alone.
    const Hauptzustand vorher = anwendung_->fenster;
    // Builds the request the day graph would build, from the main window's current date and start
    // time, and collects the samples directly, without opening a window.
    Grafikauftrag tag;
    tag.modus = Grafikmodus::Tag;
    tag.datumText = anwendung_->fenster.ZarnDatum.text;
    tag.zeitText = anwendung_->fenster.Zeit[0].text;
    tag.dauerText = "0:00";
    tag.bereich = {"0:00", "24:00", "1:00"};
    // One row slot for each directory entry, so sample rows line up with overview rows by index.
    tag.zeilenplaetze = anwendung_->verzeichnis.anzahl();
    const Grafikdaten ueberTag =
        GrafikDatenSammeln(tag, GrafikUebersichtsrechner(*anwendung_, Grafikmodus::Tag));
    Grafikauftrag dauer = tag;
    dauer.modus = Grafikmodus::Dauer;
    dauer.bereich = {"0:00", "30:00", "5:00"};
    const Grafikdaten ueberDauer =
        GrafikDatenSammeln(dauer, GrafikUebersichtsrechner(*anwendung_, Grafikmodus::Dauer));
    // Sampling must not write into the main window's state; the start time, the length and the
    // list are compared.
    EXPECT_EQ(anwendung_->fenster.Zeit[0].text, vorher.Zeit[0].text);
    EXPECT_EQ(anwendung_->fenster.Dauer.text, vorher.Dauer.text);
    EXPECT_EQ(anwendung_->fenster.Liste, vorher.Liste);

    // Day range 0:00 to 24:00 in steps of 1:00 makes sample 14 the 14:00 one; duration range 0:00
    // + 1 × 5:00 makes sample 1 the 5:00 one, at the unchanged start time.
    const struct {
        const char* name;
        const Grafikdaten* daten;
        std::size_t probe;
        const char* zeit;
        const char* laenge;
    } faelle[] = {
        {"14 Uhr je Minute", &ueberTag, 14, "14:00:00", "0:00"},
        {"5 Minuten um die Startzeit", &ueberDauer, 1, vorher.Zeit[0].text.c_str(), "5:00"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto* zeit = fenster_->findChild<QLineEdit*>(QStringLiteral("Zeit0"));
        auto* laenge = fenster_->findChild<QLineEdit*>(QStringLiteral("Dauer"));
        anwendung_->fenster.JetztModus = false;
        // The time and length are written into the state, pushed into the widgets, and a recompute
        // is forced on the next tick, so uebersicht describes exactly this input.
        anwendung_->fenster.Zeit[0].text = fall.zeit;
        anwendung_->fenster.Dauer.text = fall.laenge;
        fenster_->Anzeigen();
        anwendung_->fenster.NeuBerechnen = true;
        fenster_->Zeit1_Timer();
        // ASSERT, so an input that did not take is not compared against an overview of some other
        // input.
        ASSERT_EQ(zeit->text().toStdString(), fall.zeit);
        ASSERT_EQ(laenge->text().toStdString(), fall.laenge);
        const auto& zeilen = anwendung_->uebersicht.zeilen;
        int verglichen = 0;
        for (std::size_t z = 0; z < zeilen.size(); ++z) {
            // Rows with an empty caption have no curve in the graph data and are skipped.
            if (fall.daten->beschriftung[z].empty()) {
                continue;
            }
            EXPECT_EQ(fall.daten->beschriftung[z], zeilen[z].spalten[0]);
            // A row without a tariff is sampled as 0, so that is what it is compared with.
            EXPECT_FLOAT_EQ(fall.daten->preis[fall.probe][z],
                            zeilen[z].mitTarif ? static_cast<float>(zeilen[z].wert) : 0.0f)
                << zeilen[z].spalten[0];
            ++verglichen;
        }
        // More than three compared rows keeps the test from passing with nearly every caption
        // empty.
        EXPECT_GT(verglichen, 3);
    }
}

TEST_F(Grafikfenster, MausZeigtWertUndFarbeDerKurve) {
    Bedienen("ZeigGrafik0", {[](Grafik& g) {
                 auto* flaeche = In<QWidget>(g, "G");
                 auto* wert = In<QLabel>(g, "AktWert");
                 EXPECT_EQ(wert->text().toStdString(), "Linke Maustaste");
                 // A pixel of a curve, neither black nor white: the middle
                 // one of those in a column of the plot area (the outermost
                 // ones are the line width beyond the extreme values).
                 const QImage bild = g.Bild();
                 QPoint kurve(-1, -1);
                 // Columns from a third to half of the width are scanned, and the first one with
                 // at least three coloured pixels is taken. With fewer than three, no middle pixel
                 // lies between the two outermost ones.
                 for (int x = bild.width() / 3; x < bild.width() / 2 && kurve.x() < 0; ++x) {
                     std::vector<int> farbig;
                     for (int y = 0; y < bild.height(); ++y) {
                         const QColor c = bild.pixelColor(x, y);
                         if (c != QColor(Qt::black) && c != QColor(Qt::white)) {
                             farbig.push_back(y);
                         }
                     }
                     if (farbig.size() >= 3) {
                         kurve = {x, farbig[farbig.size() / 2]};
                     }
                 }
                 ASSERT_GE(kurve.x(), 0);
                 // The pixel found in Bild() is pressed unchanged on the surface G, so image and
                 // surface must share coordinates.
                 QTest::mousePress(flaeche, Qt::LeftButton, {}, kurve);
                 EXPECT_NE(wert->text().toStdString().find(" um "), std::string::npos)
                     << wert->text().toStdString();
                 EXPECT_TRUE(wert->font().bold());
                 // While held, the readout is bold and takes the colour of the curve under the
                 // mouse; releasing restores the plain prompt.
                 EXPECT_EQ(wert->palette().color(QPalette::WindowText), bild.pixelColor(kurve));
                 QTest::mouseRelease(flaeche, Qt::LeftButton, {}, kurve);
                 EXPECT_EQ(wert->text().toStdString(), "Linke Maustaste");
                 EXPECT_FALSE(wert->font().bold());
                 // (1, 1) is the corner of the surface, outside the plot area, which the readout
                 // shows as "-".
                 QTest::mousePress(flaeche, Qt::LeftButton, {}, QPoint(1, 1));
                 EXPECT_EQ(wert->text().toStdString(), "-") << "outside the plot area";
                 QTest::mouseRelease(flaeche, Qt::LeftButton, {}, QPoint(1, 1));
                 QTest::keyClick(&g, Qt::Key_Escape);
             }});
}

TEST_F(Grafikfenster, AblesungPasstInIhreZeile) {
    // Wherever the mouse presses on the surface, at the opening size and
    // at a stored smaller size, in both modes: the readout's text is as
    // narrow as its label (the save button beside it once cut it to
    // "1.84 EUR für 4:…"), and so is every caption of the bottom line.
    const struct {
        const char* name;
        const char* knopf;
        const char* breite; // GrafikWidth, "" = opening size
    } faelle[] = {
        {"24h beim Öffnen", "ZeigGrafik0", ""},
        {"Dauer beim Öffnen", "ZeigGrafik1", ""},
        {"Dauer gespeichert schmal", "ZeigGrafik1", "5000"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto& e = anwendung_->einstellungen;
        // For the narrow case, top and left 100, width 5000 and height 4000 are stored; the
        // opening-size cases clear all four.
        e[Einstellung::GrafikTop] = *fall.breite != '\0' ? "100" : "";
        e[Einstellung::GrafikLeft] = e[Einstellung::GrafikTop];
        e[Einstellung::GrafikWidth] = fall.breite;
        e[Einstellung::GrafikHeight] = *fall.breite != '\0' ? "4000" : "";
        // Cleared so a range stored by an earlier case does not carry over into the next one.
        e[Einstellung::GrafikVon] = "";
        int geprueft = 0;
        Bedienen(fall.knopf, {[&](Grafik& g) {
                     auto* flaeche = In<QWidget>(g, "G");
                     auto* wert = In<QLabel>(g, "AktWert");
                     // How far a label's text runs beyond its room; the
                     // worst case of all presses is reported.
                     int ueber = -1000;
                     std::string schlimmster;
                     auto messen = [&](QLabel* l) {
                         EXPECT_GE(l->geometry().left(), 0);
                         EXPECT_LE(l->geometry().right(), g.width());
                         // A positive u is how many pixels the text runs past the label's content
                         // rectangle. ueber starts at -1000, so the first measurement always
                         // becomes the worst case.
                         const int u =
                             QFontMetrics(l->font()).horizontalAdvance(l->text()) - l->contentsRect().width();
                         if (u > ueber) {
                             ueber = u;
                             schlimmster =
                                 l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"";
                         }
                     };
                     messen(wert);
                     messen(In<QLabel>(g, "Hinweis0"));
                     // A grid of about 24 × 12 presses, stepping by a 23rd of the width and an
                     // 11th of the height.
                     for (int x = 0; x < flaeche->width(); x += flaeche->width() / 23) {
                         for (int y = 0; y < flaeche->height(); y += flaeche->height() / 11) {
                             QTest::mousePress(flaeche, Qt::LeftButton, {}, QPoint(x, y));
                             messen(wert);
                             // A readout of "-" means the press fell outside the plot; only the
                             // other presses count towards the check after Bedienen.
                             geprueft += wert->text() != QLatin1String("-") ? 1 : 0;
                             QTest::mouseRelease(flaeche, Qt::LeftButton, {}, QPoint(x, y));
                         }
                     }
                     EXPECT_LE(ueber, 0) << schlimmster << " is cut at width " << g.width();
                     // No button overlaps the readout.
                     for (const char* knopf : {"BildSpeichern", "Alle0", "Alle1"}) {
                         // The readout's geometry must not intersect any of the three buttons in
                         // its line.
                         EXPECT_FALSE(In<QWidget>(g, knopf)->geometry().intersects(wert->geometry()))
                             << knopf;
                     }
                     QTest::keyClick(&g, Qt::Key_Escape);
                 }});
        // Checked per case: most of the grid must land on the plot, or the width check above
        // proved little.
        EXPECT_GT(geprueft, 20) << "most presses land on the plot";
    }
}

TEST_F(Grafikfenster, BildAlsPngUndSvgGespeichert) {
    const auto png = ordner_.pfad() / "bild.png";
    const auto svg = ordner_.pfad() / "bild.svg";
    const auto gesperrt = ordner_.pfad() / "fehlt" / "bild.png";
    bool gespeichert = false;
    bool svgGespeichert = false;
    // Starts true, so the expectation below also fails if the save into the missing folder never
    // ran.
    bool gesperrtGespeichert = true;
    QSize flaeche;
    std::string titel;
    std::vector<std::string> namen;
    Bedienen("ZeigGrafik1", {[&](Grafik& g) {
                 flaeche = In<QWidget>(g, "G")->size();
                 titel = g.windowTitle().toStdString();
                 for (const std::string& name : g.Daten().beschriftung) {
                     if (!name.empty()) {
                         namen.push_back(name);
                     }
                 }
                 gespeichert = g.BildSpeichern(png);
                 svgGespeichert = g.BildSpeichern(svg);
                 gesperrtGespeichert = g.BildSpeichern(gesperrt);
                 // The button asks with both types and saves the one chosen.
                 plattform_.dateiwahlen.push_back(ordner_.pfad() / "knopf.svg");
                 QTest::mouseClick(In<QPushButton>(g, "BildSpeichern"), Qt::LeftButton);
                 QTest::keyClick(&g, Qt::Key_Escape);
             }});
    EXPECT_TRUE(gespeichert);
    EXPECT_TRUE(svgGespeichert);
    EXPECT_FALSE(gesperrtGespeichert) << "a folder that does not exist";
    QImage bild;
    ASSERT_TRUE(bild.load(QString::fromStdString(png.string()), "PNG"));
    // The whole sheet: the title line above the surface, and below it the
    // legend entries without room beside the plot.
    EXPECT_GE(bild.width(), flaeche.width());
    // More than 10 pixels taller than the surface shows that the title and legend were added
    // around it.
    EXPECT_GT(bild.height(), flaeche.height() + 10);
    const std::string inhalt = ordner_.Lesen("bild.svg");
    EXPECT_NE(inhalt.find("<svg"), std::string::npos);
    EXPECT_NE(inhalt.find("Min:Sek"), std::string::npos) << "the axis title is text in the SVG";
    // The title as the window shows it, as drawn text (not only the
    // file's <title>), and every curve's legend name.
    ASSERT_FALSE(titel.empty());
    // Counts the text only as whole element content, between > and <, so the same words inside
    // longer text are not counted.
    auto vorkommen = [&inhalt](const std::string& text) {
        int n = 0;
        for (auto p = inhalt.find(">" + text + "<"); p != std::string::npos;
             p = inhalt.find(">" + text + "<", p + 1)) {
            ++n;
        }
        return n;
    };
    // Exactly two: once as the file's <title>, once as drawn text.
    EXPECT_EQ(vorkommen(titel), 2) << "the file's <title> and the drawn line: " << titel;
    ASSERT_FALSE(namen.empty());
    for (const std::string& name : namen) {
        EXPECT_NE(inhalt.find(">" + name + "<"), std::string::npos) << name;
    }
    ASSERT_EQ(plattform_.dateifilter.size(), 1u);
    // Exactly one file dialog was shown; DialogDateifilter turns its recorded filter into the Qt
    // filter string.
    EXPECT_EQ(DialogDateifilter(plattform_.dateifilter.back()),
              "PNG-Bild (*.png);;SVG-Grafik (*.svg);;Alle Dateien (*)");
    EXPECT_NE(ordner_.Lesen("knopf.svg").find("<svg"), std::string::npos);
}

} // namespace
} // namespace zarn
