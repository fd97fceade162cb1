/*
 * Shows one fixed-size window with a text label and a single button, centred on the primary
 * screen, as the progress display of a download run. A worker thread hands text to Meldung under a
 * mutex and a flag, and the GUI thread applies it in TextUebernehmen. During a run, Warten runs a
 * local event loop polled by a timer until the result slot leaves Laeuft, with the button acting
 * as cancel. WartenAufOK afterwards turns the button into OK.
 */
#include "updatelib/Fortschrittsfenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace zarn::update {
namespace {

// 251 x 55 dialog units of an 8-point dialog font.
constexpr int kBreite = 376;
constexpr int kHoehe = 90;

// The title bar's close box counts as a press on the button.
class Fenster : public QWidget {
public:
    // Called on every close request, before the close is accepted and the window hides.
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
    // The window has no parent and is deleted in the destructor; the label and button are its
    // children and go with it.
    auto* fenster = new Fenster;
    fenster_ = fenster;
    fenster_->setObjectName(QStringLiteral("ZarnUpdate"));
    fenster_->setWindowTitle(QString::fromUtf8(kVersion));
    fenster_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    fenster_->setFixedSize(kBreite, kHoehe);

    text_ = new QLabel(fenster_);
    text_->setObjectName(QStringLiteral("Text"));
    text_->setGeometry(12, 12, 354, 36);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text shows a message with markup characters literally. Without word wrap, lines break
    // only at the "\n" the callers put in.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(false);

    knopf_ = new QPushButton(QStringLiteral("Abbrechen"), fenster_);
    knopf_->setObjectName(QStringLiteral("Knopf"));
    knopf_->setGeometry(148, 57, 80, 22);

    auto druecken = [this] {
        if (abbruch_ != nullptr) {
            // The window goes at once; the worker notices the flag at its
            // next block and the loop waits for it.
            abbruch_->store(1, std::memory_order_release);
            // Clearing abbruch_ sends a second press to the OK branch and keeps the button away
            // from the caller's flag.
            abbruch_ = nullptr;
            fenster_->hide();
        } else {
            okGedrueckt_ = true;
        }
    };
    // With fenster_ as context, the connection ends when the window is deleted.
    QObject::connect(knopf_, &QPushButton::clicked, fenster_, druecken);
    fenster->beimSchliessen = druecken;

    // Without a primary screen the window stays at its default position.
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

// Can be called from any thread. Only the latest text is kept, so texts sent between two timer
// ticks replace one another. On the GUI thread the text is shown at once.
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

// Touches widgets, so only the GUI thread may call it. The exchange clears the flag, so each text
// is applied once.
void Fortschrittsfenster::TextUebernehmen() {
    if (!textNeu_.exchange(false, std::memory_order_acq_rel)) {
        return;
    }
    std::string text;
    {
        const std::lock_guard<std::mutex> halten(sperre_);
        text = neuerText_;
    }
    text_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (fenster_->isVisible()) {
        // repaint paints now instead of waiting for the event loop, which does not run while the
        // GUI thread is busy, e.g. while unpacking.
        text_->repaint();
    }
}

void Fortschrittsfenster::Warten(const std::atomic<int>& ergebnis, std::atomic<int>& abbruch) {
    // A flag that is already set leaves abbruch_ null, so the button then acts as OK rather than
    // cancelling again.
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
    // A run that finished before this point skips the loop entirely.
    if (ErgebnisAusSlot(ergebnis.load(std::memory_order_acquire)) == Laeuft) {
        schleife.exec();
    }
    // Takes over a last text sent just before the result arrived. Clearing abbruch_ then keeps the
    // button from reaching an atomic that belongs to the caller.
    TextUebernehmen();
    abbruch_ = nullptr;
}

void Fortschrittsfenster::WartenAufOK() {
    TextUebernehmen();
    knopf_->setText(QStringLiteral("OK"));
    // Resets the flag so that a press made during Warten does not end this wait at once.
    okGedrueckt_ = false;
    QEventLoop schleife;
    QTimer blick;
    blick.setInterval(10);
    QObject::connect(&blick, &QTimer::timeout, &schleife, [&] {
        // A close through the title bar hides the window, which also ends the wait; a window
        // already hidden by a cancel returns at once.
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
