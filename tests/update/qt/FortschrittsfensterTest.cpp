// The real library, loaded by name as the program loads it, with its own
// progress window on Qt's offscreen platform; the test plays the user.

#include "Tarifarchiv.h"
#include "Testserver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace zarn::update {
namespace {

using ZarnUpdateFn = std::int32_t (*)();

QWidget* Fortschrittsfenster() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("ZarnUpdate") && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

std::string ArchivpfadMorgen() {
    const std::time_t morgen = std::time(nullptr) + 86400;
    std::tm tm{};
    localtime_r(&morgen, &tm);
    char name[64];
    std::snprintf(name, sizeof name, "/downloads/zarn/tarife_%04d%02d%02d.zip", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday);
    return name;
}

class ZarnUpdateFenster : public ::testing::Test {
protected:
    void SetUp() override {
        bibliothek_ = ::dlopen(ZARN_UPDATE_BIBLIOTHEK, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(bibliothek_, nullptr) << ::dlerror();
        zarnUpdate_ = reinterpret_cast<ZarnUpdateFn>(::dlsym(bibliothek_, "ZarnUpdate"));
        ASSERT_NE(zarnUpdate_, nullptr);
        for (const auto& e : test::Tarifsatz("Altanbieter", "2004-01-01 08:00")) {
            ordner_.Schreiben(e.name, e.inhalt);
        }
        vorher_ = test::Ordnerinhalt(ordner_.pfad());
        alterOrdner_ = std::filesystem::current_path();
        std::filesystem::current_path(ordner_.pfad());
    }
    void TearDown() override {
        std::filesystem::current_path(alterOrdner_);
        ::unsetenv("ZARN_UPDATE_ADRESSE");
        if (bibliothek_ != nullptr) {
            ::dlclose(bibliothek_);
        }
    }

    // Calls the export while a timer plays the user: it presses the
    // button when `druecken` says so, and counts its own ticks, which only
    // run while the library serves the caller's events.
    int Aufrufen(const std::string& adresse,
                 std::function<bool(const QString& text, const QString& knopf)> druecken) {
        ::setenv("ZARN_UPDATE_ADRESSE", adresse.c_str(), 1);
        QTimer nutzer;
        nutzer.setInterval(5);
        QObject::connect(&nutzer, &QTimer::timeout, [&] {
            ++ticks;
            QWidget* f = Fortschrittsfenster();
            if (f == nullptr) {
                return;
            }
            titel = f->windowTitle().toStdString();
            auto* knopf = f->findChild<QPushButton*>(QStringLiteral("Knopf"));
            auto* feld = f->findChild<QLabel*>(QStringLiteral("Text"));
            const QString text = feld->text();
            texte.push_back(text.toStdString());
            TextPasstPruefen(f, feld, knopf);
            if (druecken(text, knopf->text())) {
                knopf->click();
            }
        });
        nutzer.start();
        const int r = zarnUpdate_();
        nutzer.stop();
        fensterDanach = Fortschrittsfenster() != nullptr;
        return r;
    }

    // Every line of the text within its field, the field above the
    // button, the button inside the window.
    void TextPasstPruefen(const QWidget* f, const QLabel* feld, const QPushButton* knopf) {
        const QFontMetrics metrik(feld->font());
        for (const QString& zeile : feld->text().split(QLatin1Char('\n'))) {
            if (metrik.horizontalAdvance(zeile) > feld->width()) {
                abgeschnitten.push_back(zeile.toStdString());
            }
        }
        const int zeilen = static_cast<int>(feld->text().count(QLatin1Char('\n'))) + 1;
        if (feld->height() < zeilen * metrik.height() || feld->geometry().bottom() >= knopf->y() ||
            feld->geometry().right() >= f->width() || knopf->geometry().bottom() >= f->height()) {
            abgeschnitten.push_back(feld->text().toStdString());
        }
    }

    test::Programmordner ordner_;
    std::map<std::string, std::string> vorher_;
    std::filesystem::path alterOrdner_;
    void* bibliothek_ = nullptr;
    ZarnUpdateFn zarnUpdate_ = nullptr;

    int ticks = 0;
    std::string titel;
    std::vector<std::string> texte;
    std::vector<std::string> abgeschnitten;
    bool fensterDanach = true;
};

TEST_F(ZarnUpdateFenster, InstallsAndWaitsForOK) {
    test::Testserver server(
        test::Antworten{{ArchivpfadMorgen(), {.koerper = test::ZipBauen(test::Tarifsatz())}}});
    const int r =
        Aufrufen(server.adresse(), [](const QString&, const QString& knopf) { return knopf == "OK"; });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(titel, "ZarnUpdate v1.2");
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte.back(),
              "Daten erfolgreich aktualisiert! Die Verbindung kann getrennt werden.\nZarnUpdate v1.2");
    EXPECT_EQ(abgeschnitten, std::vector<std::string>{});
    EXPECT_FALSE(fensterDanach);
    EXPECT_EQ(ordner_.Lesen("Datum.Dat"), "2005-03-01 12:00\r\n");
}

TEST_F(ZarnUpdateFenster, CancelClosesTheWindowAtOnceAndKeepsTheOldFiles) {
    const std::string gross = test::ZipBauen(test::Tarifsatz()) + std::string(200000, 'x');
    test::Testserver server(
        test::Antworten{{ArchivpfadMorgen(), {.art = test::Antwort::Art::Langsam, .koerper = gross}}});
    bool gedrueckt = false;
    const int r = Aufrufen(server.adresse(), [&](const QString& text, const QString& knopf) {
        // While bytes arrive the window is repainted with each block.
        if (!gedrueckt && knopf == "Abbrechen" && text.contains("Bytes gelesen")) {
            gedrueckt = true;
            return true;
        }
        return false;
    });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(gedrueckt);
    EXPECT_FALSE(fensterDanach);
    EXPECT_GT(ticks, 2); // the caller's timer kept running during the download
    EXPECT_EQ(test::Ordnerinhalt(ordner_.pfad()), vorher_);
}

TEST_F(ZarnUpdateFenster, NothingFoundIsShownUntilOK) {
    test::Testserver server(test::Antworten{});
    const int r =
        Aufrufen(server.adresse(), [](const QString&, const QString& knopf) { return knopf == "OK"; });
    EXPECT_EQ(r, 1);
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte.back(), "Keine Daten gefunden! Die Verbindung kann getrennt werden.\nZarnUpdate v1.2");
    EXPECT_EQ(abgeschnitten, std::vector<std::string>{});
    EXPECT_EQ(server.anfragen().size(), 15u);
    EXPECT_EQ(test::Ordnerinhalt(ordner_.pfad()), vorher_);
}

// A refused connection is one German sentence naming the cause and the
// address; curl's own words show only behind "Details". Both are long
// lines that must still be read whole.
TEST_F(ZarnUpdateFenster, VerbindungsfehlerDeutschDetailsAufWunsch) {
    const int r = Aufrufen("http://127.0.0.1:1", [this](const QString&, const QString& knopf) {
        if (knopf != "OK") {
            return false;
        }
        auto* details = Fortschrittsfenster()->findChild<QPushButton*>(QStringLiteral("Details"));
        if (details != nullptr && details->isVisible() && !details->isChecked()) {
            details->click();
            return false;
        }
        return true;
    });
    EXPECT_EQ(r, 1);
    // The first error text shown is the sentence alone.
    const auto erster = std::find_if(texte.begin(), texte.end(),
                                     [](const std::string& t) { return t.starts_with("Fehler:\n"); });
    ASSERT_NE(erster, texte.end());
    const std::string satz = *erster;
    const std::string anfang = "Fehler:\nDer Server http://127.0.0.1:1/downloads/zarn/tarife_";
    const std::string ende = ".zip nimmt keine Verbindung an.";
    EXPECT_EQ(satz.rfind(anfang, 0), 0u) << satz;
    EXPECT_TRUE(satz.ends_with(ende)) << satz;
    // With the details: the same sentence, then curl's words in parentheses.
    const std::string mitDetails = texte.back();
    EXPECT_EQ(mitDetails.rfind(satz + "\n\n(", 0), 0u) << mitDetails;
    EXPECT_TRUE(mitDetails.ends_with(")")) << mitDetails;
    EXPECT_EQ(abgeschnitten, std::vector<std::string>{});
    EXPECT_EQ(test::Ordnerinhalt(ordner_.pfad()), vorher_);
}

} // namespace
} // namespace zarn::update

int main(int argc, char** argv) {
    // Test discovery runs the binary without a display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication anwendung(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
