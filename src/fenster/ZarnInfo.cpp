#include "fenster/ZarnInfo.h"

#include "fenster/Fensterhilfen.h"
#include "fenster/Zentrieren.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace zarn {

namespace {} // namespace

std::string Downloadseite(const Anwendung& anwendung) {
    return "https://" + anwendung.einstellungen[Einstellung::Webseite] + "/zarn/";
}

ZarnInfo::ZarnInfo(Anwendung& anwendung, QWidget* hauptfenster)
    : QDialog(hauptfenster,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      anwendung_(anwendung), hauptfenster_(hauptfenster) {
    setObjectName(QStringLiteral("ZarnInfo"));
    const std::string& titel = anwendung.fenster.Tarifstandtext;
    // Without Datum.Dat the program has no title; the dialog still needs one.
    setWindowTitle(titel.empty() ? QStringLiteral("Info") : Q(titel));

    auto* aufbau = new QVBoxLayout(this);
    // Fixed size: the layout decides it once, the user cannot change it.
    aufbau->setSizeConstraint(QLayout::SetFixedSize);

    auto* prgInfo = new QLabel(QString::fromUtf8(kZarnInfoHersteller) + QStringLiteral("  ") +
                                   QString::fromUtf8(kZarnInfoStand),
                               this);
    prgInfo->setObjectName(QStringLiteral("PrgInfo"));
    prgInfo->setAlignment(Qt::AlignCenter);
    aufbau->addWidget(prgInfo);

    auto* raster = new QGridLayout;
    aufbau->addLayout(raster);
    struct Zeile {
        const char* beschriftungName;
        const char* beschriftung;
        int feld; // index of Text1
        std::string text;
    };
    const Zeile zeilen[] = {
        {"Bez1", "Fragen zu Zarn", 0, anwendung.einstellungen[Einstellung::AdresseZarn]},
        {"Label1", "Fragen zu den Tarifen", 2, anwendung.einstellungen[Einstellung::AdresseTarife]},
        {"Bez2", "Aktuelle Zarn-Version", 1, Downloadseite(anwendung)},
    };
    QFont fett = font();
    fett.setPointSizeF(9.75);
    fett.setBold(true);
    int reihe = 0;
    for (const Zeile& zeile : zeilen) {
        auto* beschriftung = new QLabel(QString::fromUtf8(zeile.beschriftung), this);
        beschriftung->setObjectName(QLatin1String(zeile.beschriftungName));
        auto* feld = new QLineEdit(Q(zeile.text), this);
        feld->setObjectName(QStringLiteral("Text1_%1").arg(zeile.feld));
        feld->setReadOnly(true);
        feld->setFont(fett);
        feld->setCursorPosition(0);
        feld->setMinimumWidth(std::max(280, QFontMetrics(fett).horizontalAdvance(feld->text()) + 16));
        feld->installEventFilter(this);
        beschriftung->setBuddy(feld);
        text1_[static_cast<std::size_t>(zeile.feld)] = feld;
        raster->addWidget(beschriftung, reihe, 0);
        raster->addWidget(feld, reihe, 1);
        ++reihe;
    }

    auto* bez3 = new QLabel(QString::fromUtf8(kZarnInfoNutzung), this);
    bez3->setObjectName(QStringLiteral("Bez3"));
    aufbau->addWidget(bez3);

    auto* knoepfe = new QHBoxLayout;
    aufbau->addLayout(knoepfe);
    copy_ = new QPushButton(QStringLiteral("&Kopieren"), this);
    copy_->setObjectName(QStringLiteral("Copy"));
    copy_->setAutoDefault(false);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("OK"));
    ok_->setDefault(true);
    knoepfe->addStretch(1);
    knoepfe->addWidget(copy_);
    knoepfe->addWidget(ok_);
    knoepfe->addStretch(1);
    connect(copy_, &QPushButton::clicked, this, [this] { Copy_Click(); });
    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });

    // The fields in the order they stand, the first one taking the focus.
    setTabOrder(text1_[0], text1_[2]);
    setTabOrder(text1_[2], text1_[1]);
    setTabOrder(text1_[1], copy_);
    setTabOrder(copy_, ok_);
    text1_[0]->setFocus(Qt::OtherFocusReason);
}

void ZarnInfo::Zeigen(Anwendung& anwendung, QWidget* hauptfenster) {
    // The main window may go away while the dialog runs (the program ends).
    QPointer<ZarnInfo> info = new ZarnInfo(anwendung, hauptfenster);
    info->exec();
    delete info.data();
    anwendung.fenster.NeuBerechnen = true;
}

void ZarnInfo::setVisible(bool sichtbar) {
    if (sichtbar && !isVisible()) {
        VordergrundAnwenden();
        if (!zentriert_) {
            adjustSize();
            UeberHauptfensterZentrieren(this, hauptfenster_);
            zentriert_ = true;
        }
    }
    QDialog::setVisible(sichtbar);
}

bool ZarnInfo::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (feld != nullptr && std::find(text1_.begin(), text1_.end(), feld) != text1_.end()) {
        if (ereignis->type() == QEvent::FocusIn) {
            feld->selectAll();
            if (static_cast<QFocusEvent*>(ereignis)->reason() == Qt::MouseFocusReason) {
                // The click that brought the focus places the cursor after
                // this; select again once it is through.
                QTimer::singleShot(0, feld, [feld] {
                    if (feld->hasFocus()) {
                        feld->selectAll();
                    }
                });
            }
        } else if (ereignis->type() == QEvent::FocusOut) {
            // Before the field itself drops its selection.
            Text1_LostFocus(feld);
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

bool ZarnInfo::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::WindowActivate) {
        VordergrundAnwenden();
    } else if (ereignis->type() == QEvent::WindowDeactivate) {
        Form_Deactivate();
    }
    return QDialog::event(ereignis);
}

void ZarnInfo::Text1_LostFocus(QLineEdit* feld) {
    kopiertext_ = (feld->hasSelectedText() ? feld->selectedText() : feld->text()).toStdString();
}

void ZarnInfo::Copy_Click() {
    // Normally the button took the focus from the field already; a key that
    // presses the button without moving the focus must see the field too.
    for (QLineEdit* feld : text1_) {
        if (feld->hasFocus()) {
            Text1_LostFocus(feld);
        }
    }
    anwendung_.plattform.ZwischenablageSchreiben(kopiertext_);
}

void ZarnInfo::Form_Deactivate() {
    // Closed when another window of the program takes over; not when the
    // user switches to another program (no active window of ours then), nor
    // for a box that belongs to the dialog itself.
    QWidget* aktiv = QApplication::activeWindow();
    if (aktiv == nullptr) {
        return;
    }
    for (QWidget* w = aktiv; w != nullptr; w = w->parentWidget()) {
        if (w == this) {
            return;
        }
    }
    // Not inside the activation change itself.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) {
            reject();
        }
    });
}

void ZarnInfo::VordergrundAnwenden() {
    zarn::VordergrundAnwenden(this, anwendung_.einstellungen);
}

} // namespace zarn
