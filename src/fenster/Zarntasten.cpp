// Keys, focus and mouse in the main window: the event filter hands each
// event to the control table's handlers of the control it is for.

#include "bedienung/Eingabetasten.h"
#include "bedienung/Laender.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Vorwahlen.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Zarn.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace zarn {

namespace {

// Focus that comes and goes with the whole window (another program became
// active, a message box opened, a menu or list popped up) is no leaving or
// entering of a field.
bool EchterFokuswechsel(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// Shift+Del and F2 belong to the partner menu, also inside fields, and
// Ctrl+A opens the evaluation rather than selecting the text.
bool MenuetasteInFeld(const QKeyEvent* taste) {
    return (taste->key() == Qt::Key_Delete && taste->modifiers() == Qt::ShiftModifier) ||
           taste->key() == Qt::Key_F2 ||
           (taste->key() == Qt::Key_A && taste->modifiers() == Qt::ControlModifier);
}

} // namespace

bool Zarn::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Built last but one: events of the controls built before it come
    // before it is there.
    auto* liste = Element<QTableWidget>(Steuer::Liste);
    switch (ereignis->type()) {
    case QEvent::ShortcutOverride:
        if (MenuetasteInFeld(static_cast<QKeyEvent*>(ereignis))) {
            ereignis->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (TasteVerarbeiten(objekt, static_cast<QKeyEvent*>(ereignis))) {
            return true;
        }
        break;
    case QEvent::KeyRelease:
        // The release of a Space is where a button clicks.
        if (auto* o = qobject_cast<QRadioButton*>(objekt)) {
            const Bindung* b = BindungFuer(o);
            const auto zone = b != nullptr ? ZoneVon(b->element->id) : std::nullopt;
            if (zone && ZonenknopfTasteSchlucken(*zone, static_cast<QKeyEvent*>(ereignis))) {
                return true;
            }
        }
        break;
    case QEvent::Shortcut:
        // The frame's access key names the partner box; Qt would put the
        // focus on the checked zone button, where the next blank of a typed
        // name would choose the zone anew and empty partner and number.
        if (QWidget* partner = Element(Steuer::LogPartner);
            objekt == Element(Steuer::RahmenPartner) && partner->isEnabled() && partner->isVisible()) {
            partner->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (EchterFokuswechsel(static_cast<QFocusEvent*>(ereignis))) {
            FeldBetreten(objekt);
        }
        break;
    case QEvent::FocusOut:
        if (EchterFokuswechsel(static_cast<QFocusEvent*>(ereignis))) {
            FeldVerlassen(objekt);
        }
        break;
    case QEvent::Resize:
        // The grid's scroll bar comes and goes with the number of rows, after
        // the columns were given their widths; they follow the room left.
        if (liste != nullptr && objekt == liste->viewport() &&
            static_cast<QResizeEvent*>(ereignis)->size().width() !=
                static_cast<QResizeEvent*>(ereignis)->oldSize().width()) {
            SpaltenbreitenAnpassen();
        }
        break;
    case QEvent::Paint:
        if (liste != nullptr && objekt == liste->viewport() && !ersteAnzeigeGemeldet_) {
            ersteAnzeigeGemeldet_ = true;
            ErsteAnzeigeMelden();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (objekt == Element(Steuer::Gueltig)) {
            Handlung([this] { GueltigClick(anwendung_); });
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

bool Zarn::TasteVerarbeiten(QObject* objekt, QKeyEvent* taste) {
    // An editable box hands its keys to its edit part directly, past any
    // filter there, so they are taken at the box as well.
    if (Bindung* b = BindungFuer(objekt)) {
        if (b->element->kombifeld != nullptr) {
            return KomboTaste(*b, taste);
        }
        if (auto* feld = qobject_cast<QLineEdit*>(objekt)) {
            return FeldTaste(*b, feld, taste);
        }
    }
    // Enter presses the focused button, as the usual sequence of a call
    // relies on: Stop, Enter to log, Enter to reset.
    if (auto* knopf = qobject_cast<QPushButton*>(objekt)) {
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
            taste->modifiers() == Qt::NoModifier) {
            if (knopf->isEnabled()) {
                knopf->click();
            }
            return true;
        }
        return false;
    }
    if (auto* o = qobject_cast<QRadioButton*>(objekt)) {
        return ZonentasteVerarbeiten(o, taste);
    }
    return false;
}

bool Zarn::ZonentasteVerarbeiten(QRadioButton* knopf, QKeyEvent* taste) {
    const Bindung* b = BindungFuer(knopf);
    const auto zone = b != nullptr ? ZoneVon(b->element->id) : std::nullopt;
    if (!zone) {
        return false;
    }
    if (ZonenknopfTasteSchlucken(*zone, taste)) {
        return true;
    }
    const auto zeichen = Tastenzeichen(taste);
    if (!zeichen) {
        return false;
    }
    bool verbraucht = false;
    Handlung(
        [this, zone, &zeichen, &verbraucht] { verbraucht = GebuehrenTaste(anwendung_, *zone, *zeichen); });
    return verbraucht;
}

// Keys in a zone button never choose a zone behind the user's back: a
// Space on the checked button would "click" it again (a user's zone choice
// empties partner and number), and the arrows would check their neighbour.
// The arrows only move the focus; a Space on another button, a click or the
// button's access key still choose.
bool Zarn::ZonenknopfTasteSchlucken(int index, const QKeyEvent* taste) {
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    if (taste->key() == Qt::Key_Space) {
        return Element<QRadioButton>(Zonenknopf(index))->isChecked();
    }
    int schritt = 0;
    switch (taste->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        schritt = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        schritt = 1;
        break;
    default:
        return false;
    }
    if (taste->type() == QEvent::KeyPress) {
        for (int i = index + schritt; i >= 0 && i < kZonenzahl; i += schritt) {
            QWidget* ziel = Element(Zonenknopf(i));
            if (ziel->isVisible() && ziel->isEnabled()) {
                ziel->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return true;
}

void Zarn::FeldGeaendert(Bindung& b, const QString& neu) {
    const std::string text = S(neu);
    if (b.element->textfeld != nullptr) {
        b.element->textfeld(f_)->text = text;
    } else if (b.element->kombifeld != nullptr) {
        b.element->kombifeld(f_)->text = text;
    }
    if (b.element->geaendert != nullptr) {
        Handlung([this, &b] { b.element->geaendert(anwendung_); });
    }
}

bool Zarn::FeldTaste(Bindung& b, QLineEdit* feld, QKeyEvent* taste) {
    const auto zeichen = Tastenzeichen(taste);
    if (!zeichen || b.element->taste == nullptr) {
        return false;
    }
    TexteEinlesen();
    ++handlungstiefe_;
    const Tastenwirkung wirkung = b.element->taste(anwendung_, *zeichen);
    --handlungstiefe_;
    Anzeigen();
    if (wirkung.verbraucht) {
        return true;
    }
    if (wirkung.zeichen != *zeichen && wirkung.zeichen >= 32) {
        // The filter replaced the character (":" for "," and so on).
        const char32_t ersatz = wirkung.zeichen;
        feld->insert(QString::fromUcs4(&ersatz, 1));
        FeldGeaendert(b, feld->text());
        return true;
    }
    return false;
}

bool Zarn::KomboTaste(Bindung& b, QKeyEvent* taste) {
    const auto zeichen = Tastenzeichen(taste);
    if (!zeichen) {
        return false;
    }
    auto* box = static_cast<QComboBox*>(b.widget);
    if (b.element->ergaenzen == nullptr || !box->isEditable()) {
        bool verbraucht = false;
        if (b.element->taste != nullptr) {
            Handlung([this, &b, &verbraucht, &zeichen] {
                verbraucht = b.element->taste(anwendung_, *zeichen).verbraucht;
            });
        }
        return verbraucht;
    }
    QLineEdit* edit = box->lineEdit();
    Eingabestand stand;
    stand.text = S(edit->text());
    // The core counts characters, Qt UTF-16 units.
    const int anfang = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    stand.caret = static_cast<int>(edit->text().left(anfang).toUcs4().size());
    stand.auswahl = static_cast<int>(edit->selectedText().toUcs4().size());
    TexteEinlesen();
    ++handlungstiefe_;
    const Ergaenzung e = b.element->ergaenzen(anwendung_, stand, *zeichen);
    --handlungstiefe_;
    Anzeigen();
    // Put back the completed text with the proposed tail selected.
    const QString text = Q(e.stand.text);
    const QList<uint> ucs = text.toUcs4();
    auto einheiten = [&ucs](int zeichenzahl) {
        const int n = std::clamp(zeichenzahl, 0, static_cast<int>(ucs.size()));
        return static_cast<int>(
            QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()), n).size());
    };
    {
        QSignalBlocker sperre(box);
        if (edit->text() != text) {
            edit->setText(text);
        }
        const int von = einheiten(e.stand.caret);
        const int bis = einheiten(e.stand.caret + e.stand.auswahl);
        if (bis > von) {
            edit->setSelection(von, bis - von);
        } else {
            edit->setCursorPosition(von);
        }
    }
    return e.verbraucht;
}

void Zarn::FeldBetreten(QObject* objekt) {
    Bindung* b = BindungFuer(objekt);
    if (b != nullptr && b->element->betreten != nullptr) {
        Handlung([this, b] {
            TexteEinlesen();
            b->element->betreten(anwendung_);
        });
    }
    if (auto* feld = qobject_cast<QLineEdit*>(objekt);
        feld != nullptr && (b == nullptr || b->element->textfeld != nullptr)) {
        // After a mouse click the click itself would place the caret and
        // undo the selection; select once the click is through.
        QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
    }
}

void Zarn::FeldVerlassen(QObject* objekt) {
    Bindung* b = BindungFuer(objekt);
    Handlung([this, b] {
        TexteEinlesen();
        if (b != nullptr && b->element->verlassen != nullptr) {
            b->element->verlassen(anwendung_);
        }
    });
}

} // namespace zarn
