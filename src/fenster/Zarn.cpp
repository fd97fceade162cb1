#include "fenster/Zarn.h"

#include "bedienung/Fensterplatz.h"
#include "bedienung/Zeitgeber.h"
#include "fenster/Anbieter.h"
#include "fenster/Auswertung.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Gespraechspartner.h"
#include "fenster/Hilfe.h"
#include "fenster/Zarnhilfen.h"
#include "programm/Start.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace zarn {

Zarn::Zarn(Anwendung& anwendung, QWidget* parent)
    : QMainWindow(parent), anwendung_(anwendung), f_(anwendung.fenster) {
    setObjectName(QStringLiteral("Zarn"));
    Aufbauen();
    HilfetasteSetzen(this, anwendung_, "Übersicht der Anbieter");
    TabreihenfolgeSetzen();
    MenuesAufbauen();
    zeit1_ = new QTimer(this);
    zeit1_->setObjectName(QStringLiteral("Zeit1"));
    zeit1_->setInterval(200);
    connect(zeit1_, &QTimer::timeout, this, [this] { Zeit1_Timer(); });
    MindestgroesseSetzen();
    LayoutAnwenden();
    Anzeigen();
}

Zarn::~Zarn() = default;

void Zarn::ErsteAnzeigeMelden() {
    // For measuring the start: the moment the first overview is drawn, as
    // nanoseconds of the real-time clock, into the file the caller names.
    const QByteArray datei = qgetenv("ZARN_ERSTE_ANZEIGE");
    if (datei.isEmpty()) {
        return;
    }
    timespec jetzt{};
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    if (std::FILE* aus = std::fopen(datei.constData(), "w")) {
        std::fprintf(aus, "%lld\n", static_cast<long long>(jetzt.tv_sec) * 1000000000LL + jetzt.tv_nsec);
        std::fclose(aus);
    }
}

void Zarn::Zeit1_Timer() {
    if (handlungstiefe_ > 0) {
        return;
    }
    ++handlungstiefe_;
    ZeitgeberTick(anwendung_, anwendung_.plattform.ZwischenablageLesen());
    --handlungstiefe_;
    Anzeigen();
}

void Zarn::resizeEvent(QResizeEvent* ereignis) {
    QMainWindow::resizeEvent(ereignis);
    if (isMinimized()) {
        TitelAnzeigen();
        return;
    }
    setUpdatesEnabled(false);
    TitelAnzeigen();
    LayoutAnwenden();
    f_.NeuBerechnen = true;
    if (f_.StartAbgeschlossen) {
        setUpdatesEnabled(true);
        VordergrundAnwenden();
    }
}

void Zarn::changeEvent(QEvent* ereignis) {
    if (ereignis->type() == QEvent::WindowStateChange) {
        TitelAnzeigen();
        if (!isMinimized()) {
            f_.NeuBerechnen = true;
        }
    }
    QMainWindow::changeEvent(ereignis);
}

void Zarn::VordergrundAnwenden() {
    zarn::VordergrundAnwenden(this, anwendung_.einstellungen);
}

void Zarn::Zeigen(bool minimiert) {
    const auto& e = anwendung_.einstellungen;
    // The designed size of the window, in twips, below which stored sizes
    // are not taken.
    constexpr int kEntwurfsbreite = 7380;
    constexpr int kEntwurfshoehe = 6105;
    const int menue = menuBar()->sizeHint().height();
    // Below the base size, or the size at which the texts of the fonts at
    // hand fit, the controls no longer fit.
    MindestgroesseSetzen();
    resize(minimumSize());
    const auto breite = e.Zahl(Einstellung::ZarnWidth);
    const auto hoehe = e.Zahl(Einstellung::ZarnHeight);
    if (breite && hoehe && *breite >= kEntwurfsbreite && *hoehe >= kEntwurfshoehe) {
        resize(Pixel(*breite - kRandBreite, true), Pixel(*hoehe - kRandHoehe, false) + menue);
    }
    QScreen* bildschirm = screen();
    const QRect flaeche = bildschirm != nullptr ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
    // move() places the frame's corner: centre the whole window.
    const QSize ganz = GanzesFenster(this);
    move(flaeche.left() + (flaeche.width() - ganz.width()) / 2,
         flaeche.top() + (flaeche.height() - ganz.height()) / 2);
    FensterPositionLaden(this, e, Einstellung::ZarnLeft, Einstellung::ZarnTop, flaeche);
    VordergrundAnwenden();
    const auto zustand = e.Zahl(Einstellung::ZarnState);
    if (minimiert || zustand == 1) {
        showMinimized();
    } else if (zustand == 2) {
        showMaximized();
    } else {
        show();
    }
    zeit1_->start();
    Anzeigen();
}

void Zarn::closeEvent(QCloseEvent* ereignis) {
    zeit1_->stop();
    if (partnerFenster_ != nullptr) {
        partnerFenster_->close();
    }
    // Its settings go into the table before ZARN.INI is written.
    if (auswertung_ != nullptr) {
        auswertung_->Entladen();
        auswertung_->hide();
    }
    Fensterlagen lagen;
    Hauptfensterlage lage;
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    const QPoint ecke = isMaximized() || isMinimized() ? normal.topLeft() : frameGeometry().topLeft();
    QScreen* bildschirm = screen();
    const QPoint ursprung = bildschirm != nullptr ? bildschirm->availableGeometry().topLeft() : QPoint();
    lage.position.links = Twips(ecke.x() - ursprung.x(), true);
    lage.position.oben = Twips(ecke.y() - ursprung.y(), false);
    // Stored as the whole window's size, as it is taken back at start.
    lage.breite = Twips(normal.width(), true) + kRandBreite;
    lage.hoehe = Twips(normal.height() - menuBar()->height(), false) + kRandHoehe;
    lage.zustand = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    lagen.hauptfenster = lage;
    if (anbieter_ != nullptr) {
        lagen.anbieterfenster = anbieter_->Lage();
    }
    f_.Netto = Element<QCheckBox>(Steuer::Netto)->isChecked();
    Beenden(anwendung_, lagen);
    HilfeSchliessen();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible()) {
            w->close();
        }
    }
    ereignis->accept();
}

} // namespace zarn
