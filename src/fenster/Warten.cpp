/*
 * Implements the wait box and its guard: Warten keeps the cancel state in its button, while
 * Wartelauf shows the box, disables the main window and on destruction restores that window's
 * former enabled state.
 */
#include "fenster/Warten.h"

#include "fenster/Zentrieren.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace zarn {

Warten::Warten(QWidget* hauptfenster)
    // No control box: title only, no close, minimise or maximise button.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      hauptfenster_(hauptfenster != nullptr ? hauptfenster->window() : nullptr) {
    setObjectName(QStringLiteral("Warten"));
    setWindowTitle(QStringLiteral("Moment bitte..."));
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(24, 16, 24, 16);
    abbrechen_ = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen_->setObjectName(QStringLiteral("Abbrechen"));
    abbrechen_->setMinimumWidth(120);
    abbrechen_->setDefault(true);
    aufbau->addWidget(abbrechen_, 0, Qt::AlignCenter);
    connect(abbrechen_, &QPushButton::clicked, this, [this] { Abbrechen_Click(); });
    // Fixed size, wide enough for the caption in the title bar.
    const QSize hinweis = sizeHint();
    // At least 240 pixels wide; the height is the hint's.
    setFixedSize(std::max(240, hinweis.width()), hinweis.height());
    if (hauptfenster_ != nullptr) {
        // Stay in front of the main window and share its topmost state.
        setWindowFlag(Qt::WindowStaysOnTopHint,
                      hauptfenster_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // create() makes the native window now, so windowHandle() exists for the transient parent
        // before the box is shown.
        create();
        if (windowHandle() != nullptr && hauptfenster_->windowHandle() != nullptr) {
            windowHandle()->setTransientParent(hauptfenster_->windowHandle());
        }
    }
}

bool Warten::Abgebrochen() const {
    // The disabled button is the only cancel flag; nothing in Warten enables it again, so once set
    // it stays set.
    return !abbrechen_->isEnabled();
}

void Warten::Abbrechen_Click() {
    abbrechen_->setEnabled(false);
}

void Warten::reject() {
    // Esc and a close request only set the flag; the dialog itself stays open.
    Abbrechen_Click();
}

void Warten::setVisible(bool sichtbar) {
    // Centred only on the change from hidden to visible, not on a show of a box already visible.
    if (sichtbar && !isVisible()) {
        UeberHauptfensterZentrieren(this, hauptfenster_);
    }
    QDialog::setVisible(sichtbar);
}

Wartelauf::Wartelauf(QWidget* hauptfenster)
    : hauptfenster_(hauptfenster != nullptr ? hauptfenster->window() : nullptr),
      box_(std::make_unique<Warten>(hauptfenster)) {
    box_->show();
    box_->raise();
    box_->activateWindow();
    if (hauptfenster_ != nullptr) {
        // The former state is kept so the destructor restores it instead of enabling a window that
        // was disabled before.
        hauptfensterWarAktiv_ = hauptfenster_->isEnabled();
        hauptfenster_->setEnabled(false);
    }
}

Wartelauf::~Wartelauf() {
    // hide, not close: a close request would count as a cancel.
    box_->hide();
    if (hauptfenster_ != nullptr) {
        hauptfenster_->setEnabled(hauptfensterWarAktiv_);
        hauptfenster_->activateWindow();
    }
}

bool Wartelauf::Weiter() {
    // Lets a click on Abbrechen or an Esc reach the box before the flag is read.
    QApplication::processEvents();
    return !box_->Abgebrochen();
}

} // namespace zarn
