/*
 * Builds and runs the modal first-start dialog that asks for the user's own area code. The
 * constructor lays out a greeting, the labelled code field, a tariff note whose text comes from
 * ErststartTarifhinweis, and the OK and "Später" buttons. OK goes through OK_Click, which has
 * ErststartVorwahlPruefen check the typed text against the zones. Only a code that passes is
 * handed to ErststartVorwahlUebernehmen, and only then is the dialog accepted; Fragen reports
 * whether that happened.
 */
#include "fenster/Erststart.h"

#include "bedienung/Erststartfragen.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarn {

Erststart::Erststart(Anwendung& anwendung, QWidget* eltern) : QDialog(eltern), anwendung_(anwendung) {
    setObjectName(QStringLiteral("Erststart"));
    setWindowTitle(QStringLiteral("Zarn – Erster Start"));
    auto* layout = new QVBoxLayout(this);

    auto* gruss = new QLabel(
        QStringLiteral("Willkommen bei Zarn!\n\nZarn berechnet die Tarifzone jedes Gesprächs von Ihrem "
                       "Anschluss aus. Bitte geben Sie dafür Ihre eigene Ortsnetzvorwahl an:"),
        this);
    gruss->setWordWrap(true);
    layout->addWidget(gruss);

    vorwahl_ = new QLineEdit(this);
    vorwahl_->setObjectName(QStringLiteral("Vorwahl"));
    vorwahl_->setMaxLength(20);
    auto* beschriftung = new QLabel(QStringLiteral("Eigene &Vorwahl:"), this);
    // The buddy lets the "&V" mnemonic (Alt+V) put the focus into the code field.
    beschriftung->setBuddy(vorwahl_);
    layout->addWidget(beschriftung);
    layout->addWidget(vorwahl_);

    auto* tarife = new QLabel(QString::fromStdString(ErststartTarifhinweis(anwendung_)), this);
    tarife->setObjectName(QStringLiteral("Tarifhinweis"));
    tarife->setWordWrap(true);
    layout->addWidget(tarife);

    auto* knoepfe = new QDialogButtonBox(this);
    auto* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* abbrechen = knoepfe->addButton(QStringLiteral("Später"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    layout->addWidget(knoepfe);
    // OK does not accept directly: an invalid code must keep the dialog open.
    connect(ok, &QPushButton::clicked, this, [this] { OK_Click(); });
    // "Später" takes nothing over, so Fragen returns false for it.
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // About 60 average characters of the dialog's font keep the wrapped greeting and tariff note
    // readable.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    vorwahl_->setFocus();
}

void Erststart::OK_Click() {
    const auto pruefung = ErststartVorwahlPruefen(anwendung_.zonen, vorwahl_->text().toStdString());
    if (!pruefung.vorwahl) {
        // As in the field OrtVon: the message, the field emptied, the focus
        // back in it.
        anwendung_.plattform.Meldung(pruefung.meldung, pruefung.symbol);
        vorwahl_->clear();
        vorwahl_->setFocus();
        return;
    }
    // The value taken over is the one the check returned, not the raw field text.
    ErststartVorwahlUebernehmen(anwendung_, *pruefung.vorwahl);
    accept();
}

bool Erststart::Fragen(Anwendung& anwendung) {
    // The dialog has no parent. exec blocks until OK succeeds or the dialog is rejected by
    // "Später", Escape or closing.
    Erststart dialog(anwendung);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zarn
