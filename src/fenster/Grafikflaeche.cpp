/*
 * Shows the picture the graph window hands over through BildSetzen and reports the mouse back to
 * that window through Grafik::Ablesen. Press and drag report the point with true, release with
 * false. The context menu runs the window's own save and copy actions.
 */
#include "fenster/Grafikflaeche.h"

#include "fenster/Grafik.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace zarn {

Grafikflaeche::Grafikflaeche(Grafik& grafik) : QWidget(&grafik), grafik_(grafik) {
    setObjectName(QStringLiteral("G"));
    // paintEvent covers every pixel itself (the image plus white around it, or all white), so Qt
    // need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

void Grafikflaeche::BildSetzen(QImage bild) {
    bild_ = std::move(bild);
    update();
}

void Grafikflaeche::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    if (bild_.isNull()) {
        maler.fillRect(rect(), Qt::white);
        return;
    }
    maler.drawImage(0, 0, bild_);
    // A smaller image leaves a right strip of full height and a bottom strip of full width. For
    // example, an image of 300×200 on a 400×250 surface gets white at x 300..400 and at y
    // 200..250, with the corner painted twice.
    if (bild_.width() < width() || bild_.height() < height()) {
        maler.fillRect(bild_.width(), 0, width() - bild_.width(), height(), Qt::white);
        maler.fillRect(0, bild_.height(), width(), height() - bild_.height(), Qt::white);
    }
}

void Grafikflaeche::mousePressEvent(QMouseEvent* e) {
    grafik_.Ablesen(e->position().toPoint(), true);
}

void Grafikflaeche::mouseMoveEvent(QMouseEvent* e) {
    // With mouse tracking off Qt sends moves only while a button is held, and this check keeps it
    // that way.
    if (e->buttons() != Qt::NoButton) {
        grafik_.Ablesen(e->position().toPoint(), true);
    }
}

void Grafikflaeche::mouseReleaseEvent(QMouseEvent* e) {
    grafik_.Ablesen(e->position().toPoint(), false);
}

void Grafikflaeche::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menue(this);
    // The window is the actions' context object, so the actions are tied to its lifetime. exec
    // blocks until the menu closes.
    menue.addAction(QStringLiteral("Bild speichern…"), &grafik_, [this] { grafik_.BildSpeichern_Click(); });
    menue.addAction(QStringLiteral("Bild kopieren\tStrg+C"), &grafik_, [this] { grafik_.BildKopieren(); });
    menue.exec(e->globalPos());
}

} // namespace zarn
