#include "fenster/Gespraechspartner.h"

#include "fenster/Fensterhilfen.h"
#include "fenster/Hilfe.h"
#include "fenster/Zentrieren.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace zarn {

Gespraechspartner::Gespraechspartner(Anwendung& anwendung, QWidget* hauptfenster)
    : QDialog(hauptfenster), anwendung_(anwendung) {
    setObjectName(QStringLiteral("Gespraechspartner"));
    HilfetasteSetzen(this, anwendung_, "Gesprächspartner");
    setWindowTitle(QStringLiteral("Gesprächspartner"));
    auto* aufbau = new QVBoxLayout(this);
    auto* hinweis = new QLabel(QStringLiteral("Wählen Sie die Gesprächspartner aus:"), this);
    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("Liste"));
    // Two columns: the names run down the first column and on into the
    // second, as in a multi-column list box.
    liste_->setFlow(QListView::TopToBottom);
    liste_->setWrapping(true);
    liste_->setResizeMode(QListView::Adjust);
    liste_->setSelectionMode(QAbstractItemView::MultiSelection);
    hinweis->setBuddy(liste_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        hide();
        accept();
    });
    aufbau->addWidget(hinweis);
    aufbau->addWidget(liste_, 1);
    aufbau->addWidget(ok, 0, Qt::AlignRight);
    resize(360, 280);
}

void Gespraechspartner::Fuellen() {
    const auto& namen = anwendung_.fenster.LogPartner.eintraege;
    std::vector<std::string> vorher = Ausgewaehlt();
    liste_->clear();
    for (const auto& name : namen) {
        auto* eintrag = new QListWidgetItem(QString::fromStdString(name), liste_);
        // A choice made before survives reopening the window.
        eintrag->setSelected(std::find(vorher.begin(), vorher.end(), name) != vorher.end());
    }
    // Two columns side by side, each half the list wide. A name wider than
    // half the list widens the window, as far as the screen allows, so that
    // no name is cut.
    int breitester = 0;
    for (int i = 0; i < liste_->count(); ++i) {
        breitester = std::max(breitester, liste_->sizeHintForIndex(liste_->model()->index(i, 0)).width());
    }
    const int fehlt = 2 * breitester + 4 - liste_->viewport()->width();
    if (fehlt > 0) {
        const QScreen* bildschirm = screen();
        const int hoechstens = bildschirm != nullptr ? bildschirm->availableGeometry().width() : 1024;
        resize(std::min(width() + fehlt, std::max(width(), hoechstens - 20)), height());
        layout()->activate();
    }
    const int hoehe = liste_->sizeHintForRow(0) > 0 ? liste_->sizeHintForRow(0) : 18;
    liste_->setGridSize(QSize(std::max(80, (liste_->viewport()->width() - 4) / 2), hoehe));
}

void Gespraechspartner::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Filled first: a long name may widen the window before it is centred.
    Fuellen();
    UeberHauptfensterZentrieren(this, parentWidget());
    if (anwendung_.fenster.LogPartner.anzahl() == 0) {
        // Hide once the window is fully shown; hiding inside its own show
        // would leave a modal run waiting.
        QTimer::singleShot(0, this, [this] {
            anwendung_.plattform.Meldung("Sie haben noch keine Gesprächspartner in Zarn eingegeben!",
                                         Symbol::Fehler);
            hide();
            reject();
        });
    }
}

void Gespraechspartner::setVisible(bool sichtbar) {
    if (sichtbar) {
        zarn::VordergrundAnwenden(this, anwendung_.einstellungen);
    }
    QDialog::setVisible(sichtbar);
}

std::vector<std::string> Gespraechspartner::Ausgewaehlt() const {
    std::vector<std::string> namen;
    for (int i = 0; i < liste_->count(); ++i) {
        if (liste_->item(i)->isSelected()) {
            namen.push_back(liste_->item(i)->text().toStdString());
        }
    }
    return namen;
}

} // namespace zarn
