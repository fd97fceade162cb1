#include "update/Fortschrittsfenster.h"

#include "update/Ladefehler.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace zarn::update {
namespace {

// 251 x 55 dialog units of an 8-point dialog font: the least size.
constexpr int kBreite = 376;
constexpr int kHoehe = 90;
constexpr int kRand = 12;
constexpr int kTextbreite = 354;
constexpr int kTexthoehe = 36;
constexpr int kKnopfbreite = 80;
constexpr int kKnopfhoehe = 22;
constexpr int kKnopfabstand = 9;
constexpr int kUnterrand = 11;

// The title bar's close box counts as a press on the button.
class Fenster : public QWidget {
public:
    std::function<void()> beimSchliessen;

protected:
    void closeEvent(QCloseEvent* ereignis) override {
        if (beimSchliessen) {
            beimSchliessen();
        }
        ereignis->accept();
    }
};

} // namespace

Fortschrittsfenster::Fortschrittsfenster() {
    auto* fenster = new Fenster;
    fenster_ = fenster;
    fenster_->setObjectName(QStringLiteral("ZarnUpdate"));
    fenster_->setWindowTitle(QString::fromUtf8(kVersion));
    fenster_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    fenster_->setFixedSize(kBreite, kHoehe);

    text_ = new QLabel(fenster_);
    text_->setObjectName(QStringLiteral("Text"));
    text_->setGeometry(kRand, kRand, kTextbreite, kTexthoehe);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);

    knopf_ = new QPushButton(QStringLiteral("Abbrechen"), fenster_);
    knopf_->setObjectName(QStringLiteral("Knopf"));
    knopf_->setGeometry((kBreite - kKnopfbreite) / 2, kRand + kTexthoehe + kKnopfabstand, kKnopfbreite,
                        kKnopfhoehe);

    auto druecken = [this] {
        if (abbruch_ != nullptr) {
            // The window goes at once; the worker notices the flag at its
            // next block and the loop waits for it.
            abbruch_->store(1, std::memory_order_release);
            abbruch_ = nullptr;
            fenster_->hide();
        } else {
            okGedrueckt_ = true;
        }
    };
    QObject::connect(knopf_, &QPushButton::clicked, fenster_, druecken);
    detailsKnopf_ = new QPushButton(QStringLiteral("Details"), fenster_);
    detailsKnopf_->setObjectName(QStringLiteral("Details"));
    detailsKnopf_->setCheckable(true);
    detailsKnopf_->hide();
    QObject::connect(detailsKnopf_, &QPushButton::toggled, fenster_, [this] { DetailsUmschalten(); });
    fenster->beimSchliessen = druecken;

    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        const QRect flaeche = bildschirm->availableGeometry();
        fenster_->move(flaeche.center() - QPoint(kBreite / 2, kHoehe / 2));
    }
    fenster_->show();
    fenster_->raise();
    fenster_->activateWindow();
}

Fortschrittsfenster::~Fortschrittsfenster() {
    delete fenster_;
}

void Fortschrittsfenster::Meldung(const std::string& text) {
    {
        const std::lock_guard<std::mutex> halten(sperre_);
        neuerText_ = text;
    }
    textNeu_.store(true, std::memory_order_release);
    if (QThread::currentThread() == fenster_->thread()) {
        TextUebernehmen();
    }
}

void Fortschrittsfenster::TextUebernehmen() {
    if (!textNeu_.exchange(false, std::memory_order_acq_rel)) {
        return;
    }
    std::string text;
    {
        const std::lock_guard<std::mutex> halten(sperre_);
        text = neuerText_;
    }
    satz_ = QString::fromStdString(LadefehlerSatz(text));
    details_ = QString::fromStdString(LadefehlerDetails(text));
    detailsKnopf_->setChecked(false);
    detailsKnopf_->setVisible(!details_.isEmpty());
    text_->setText(satz_);
    Einpassen();
    if (fenster_->isVisible()) {
        text_->repaint();
    }
}

void Fortschrittsfenster::Einpassen() {
    // The designed size holds two short lines of a narrow Windows font;
    // addresses, curl's reasons and the final messages are longer. The
    // window grows to the longest line, as far as the screen allows (beyond
    // that the text wraps), and to the lines' height, and never shrinks
    // while it is open, so it does not jump with every progress text.
    const QFontMetrics metrik(text_->font());
    const QString text = text_->text();
    int laengste = 0;
    for (const QString& zeile : text.split(QLatin1Char('\n'))) {
        laengste = std::max(laengste, metrik.horizontalAdvance(zeile));
    }
    int bildschirmbreite = 1600;
    if (const QScreen* bildschirm =
            fenster_->screen() != nullptr ? fenster_->screen() : QGuiApplication::primaryScreen()) {
        bildschirmbreite = bildschirm->availableGeometry().width();
    }
    // A margin of the window's own margin's width stays free on each side.
    const int textbreite = std::max(kTextbreite, std::min(laengste + 2, bildschirmbreite - 4 * kRand));
    const QRect bedarf = metrik.boundingRect(QRect(0, 0, textbreite, 100000),
                                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    const int breite = std::max(fenster_->width(), textbreite + 2 * kRand - 2);
    const int texthoehe = std::max(kTexthoehe, bedarf.height());
    const int rest = kRand + kKnopfabstand + kKnopfhoehe + kUnterrand;
    const int hoehe = std::max(fenster_->height(), texthoehe + rest);
    const int hoeheText = hoehe - rest;
    text_->setGeometry(kRand, kRand, breite - 2 * kRand + 2, hoeheText);
    knopf_->setGeometry((breite - kKnopfbreite) / 2, kRand + hoeheText + kKnopfabstand, kKnopfbreite,
                        kKnopfhoehe);
    detailsKnopf_->setGeometry(kRand, kRand + hoeheText + kKnopfabstand, kKnopfbreite, kKnopfhoehe);
    if (fenster_->size() != QSize(breite, hoehe)) {
        // It grows around its centre, where it was put.
        const QPoint mitte = fenster_->geometry().center();
        fenster_->setFixedSize(breite, hoehe);
        fenster_->move(mitte - QPoint(breite / 2, hoehe / 2));
    }
}

void Fortschrittsfenster::DetailsUmschalten() {
    text_->setText(detailsKnopf_->isChecked()
                       ? satz_ + QStringLiteral("\n\n(") + details_ + QStringLiteral(")")
                       : satz_);
    Einpassen();
}

void Fortschrittsfenster::Warten(const std::atomic<int>& ergebnis, std::atomic<int>& abbruch) {
    abbruch_ = abbruch.load() != 0 ? nullptr : &abbruch;
    QEventLoop schleife;
    QTimer blick;
    // The slot is looked at often enough that the window follows every
    // block, while all other events run in between.
    blick.setInterval(5);
    QObject::connect(&blick, &QTimer::timeout, &schleife, [&] {
        TextUebernehmen();
        if (ErgebnisAusSlot(ergebnis.load(std::memory_order_acquire)) != Laeuft) {
            schleife.quit();
        }
    });
    blick.start();
    if (ErgebnisAusSlot(ergebnis.load(std::memory_order_acquire)) == Laeuft) {
        schleife.exec();
    }
    TextUebernehmen();
    abbruch_ = nullptr;
}

void Fortschrittsfenster::WartenAufOK() {
    TextUebernehmen();
    knopf_->setText(QStringLiteral("OK"));
    okGedrueckt_ = false;
    QEventLoop schleife;
    QTimer blick;
    blick.setInterval(10);
    QObject::connect(&blick, &QTimer::timeout, &schleife, [&] {
        if (okGedrueckt_ || !fenster_->isVisible()) {
            schleife.quit();
        }
    });
    blick.start();
    if (!okGedrueckt_ && fenster_->isVisible()) {
        schleife.exec();
    }
    fenster_->hide();
}

} // namespace zarn::update
