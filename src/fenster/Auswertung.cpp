#include "fenster/Auswertung.h"

#include "auswertung/Auswertungsexport.h"
#include "bedienung/Eingabetasten.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Vergleichsgrundlage.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Hilfe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

namespace zarn::fenster {
namespace {

bool IstEnter(const QKeyEvent* taste) {
    return taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
}

} // namespace

Auswertung::Auswertung(Anwendung& anwendung, QWidget* hauptfenster, Vergleichsfabrik vergleich)
    : QDialog(hauptfenster), anwendung_(anwendung), hauptfenster_(hauptfenster),
      vergleich_(std::move(vergleich)) {
    setObjectName(QStringLiteral("Auswertung"));
    HilfetasteSetzen(this, anwendung_, "Auswertung");
    setWindowTitle(QStringLiteral("Auswertung"));
    // Resizable, but without minimise and maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    Aufbauen();
    Laden();
}

void Auswertung::Laden() {
    const Datum heute = anwendung_.uhr.Heute();
    const Auswertungswerte werte = AuswertungswerteLesen(anwendung_.einstellungen, heute);
    if (werte.lage) {
        const QRect flaeche = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
        resize(TwipsInPixel(this, werte.lage->breite, true), TwipsInPixel(this, werte.lage->hoehe, false));
        QPoint ecke(flaeche.left() + TwipsInPixel(this, werte.lage->links, true),
                    flaeche.top() + TwipsInPixel(this, werte.lage->oben, false));
        // A stored place off every screen would hide the window.
        if (!flaeche.intersects(QRect(ecke, size()))) {
            ecke = flaeche.topLeft();
        }
        move(ecke);
    } else {
        resize(TwipsInPixel(this, 10800, true), TwipsInPixel(this, 6600, false));
        if (hauptfenster_ != nullptr) {
            move(hauptfenster_->frameGeometry().center() - rect().center());
        }
    }
    zeitraum_[0]->setText(Q(werte.von));
    zeitraum_[1]->setText(Q(werte.bis));
    {
        Automatisch a(anzeigeAutomatisch_);
        Automatisch s(sortierungAutomatisch_);
        for (const std::string& eintrag : Sortiereintraege()) {
            sortTyp_->addItem(Q(eintrag));
        }
        AnzeigeSetzen(werte.anzeige);
        sortTyp_->setCurrentIndex(werte.sortTyp);
        netto_->setChecked(werte.netto);
    }
    ListenFuellen();
    {
        Automatisch l(listenAutomatisch_);
        wenn_->setCurrentIndex(0);
        wenn_->setCurrentIndex(VergleichAuswaehlen(listen_.vergleich, werte.vergleich));
        AuswahlSetzen(DatenAuswaehlen(listen_.daten, werte));
    }
    namenUebersicht_->setRowCount(1);
    gitter_ = Gitter::Neu;
    geladen_ = true;
    MindestgroesseSetzen();
    Layout();
}

void Auswertung::ListenFuellen() {
    Automatisch l(listenAutomatisch_);
    listen_ = AuswertungslistenFuellen(anwendung_);
    auswListe_->clear();
    for (const std::string& eintrag : listen_.daten) {
        auswListe_->addItem(Q(eintrag));
    }
    wenn_->clear();
    for (const std::string& eintrag : listen_.vergleich) {
        wenn_->addItem(Q(eintrag));
    }
    // New names may need a wider left column.
    vermessen_.clear();
    if (geladen_) {
        MindestgroesseSetzen();
    }
}

std::vector<bool> Auswertung::Auswahl() const {
    std::vector<bool> auswahl(listen_.daten.size());
    for (int i = 0; i < auswListe_->count() && i < static_cast<int>(auswahl.size()); ++i) {
        auswahl[static_cast<std::size_t>(i)] = auswListe_->item(i)->isSelected();
    }
    return auswahl;
}

void Auswertung::AuswahlSetzen(const std::vector<bool>& auswahl) {
    for (std::size_t i = 0; i < auswahl.size(); ++i) {
        auswListe_->item(static_cast<int>(i))->setSelected(auswahl[i]);
    }
}

void Auswertung::Zeigen() {
    show();
    raise();
    activateWindow();
    AuswertungLeeren();
    AuswertungBerechnen();
}

void Auswertung::Auffrischen() {
    if (!isVisible()) {
        return;
    }
    AuswertungLeeren();
    AuswertungBerechnen();
}

void Auswertung::Entladen() {
    if (!geladen_) {
        return;
    }
    Auswertungswerte w;
    w.von = S(zeitraum_[0]->text());
    w.bis = S(zeitraum_[1]->text());
    w.sortTyp = std::max(0, sortTyp_->currentIndex());
    w.anzeige = Anzeige();
    w.daten = DatenText(listen_.daten, Auswahl());
    w.vergleich = S(wenn_->currentText());
    w.netto = netto_->isChecked();
    const QRect flaeche = screen() != nullptr ? screen()->availableGeometry() : QRect();
    const QRect rahmen = frameGeometry();
    w.lage = Auswertungslage{PixelInTwips(this, rahmen.top() - flaeche.top(), false),
                             PixelInTwips(this, rahmen.left() - flaeche.left(), true),
                             PixelInTwips(this, width(), true), PixelInTwips(this, height(), false)};
    AuswertungswerteSchreiben(anwendung_.einstellungen, w);
}

std::array<bool, 5> Auswertung::Anzeige() const {
    std::array<bool, 5> a{};
    for (std::size_t i = 0; i < 5; ++i) {
        a[i] = anzeige_[i]->isChecked();
    }
    return a;
}

void Auswertung::AnzeigeSetzen(const std::array<bool, 5>& anzeige) {
    Automatisch a(anzeigeAutomatisch_);
    for (std::size_t i = 0; i < 5; ++i) {
        anzeige_[i]->setChecked(anzeige[i]);
    }
}

void Auswertung::AuswertungLeeren() {
    namenUebersicht_->clearContents();
    namenUebersicht_->setRowCount(1);
    gesamt_->clear();
    gitter_ = Gitter::Leer;
}

bool Auswertung::AuswertungBerechnen() {
    const MeldungenUeber meldungen(anwendung_.plattform, S(objectName()));
    if (laeuft_ || gitter_ != Gitter::Leer) {
        return false;
    }
    laeuft_ = true;
    const Anzeigeeinstellungen geld = anwendung_.Anzeige();
    namenUebersicht_->setHorizontalHeaderItem(1, new QTableWidgetItem(Q(Einheitentext({}, geld))));
    namenUebersicht_->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Moment bitte...")));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    Auswertungsauftrag auftrag;
    auftrag.von = S(zeitraum_[0]->text());
    auftrag.bis = S(zeitraum_[1]->text());
    auftrag.aktuellesJahr = static_cast<int>(anwendung_.uhr.Heute().year());
    auftrag.sortTyp = sortTyp_->currentIndex();
    auftrag.anzeige = Anzeige();
    auftrag.netto = netto_->isChecked();
    auftrag.geld = geld;
    auftrag.quellen = AuswertungsquellenFuer(anwendung_, listen_, Auswahl());
    auftrag.eigeneVorwahl = anwendung_.fenster.OrtVon.text;
    auftrag.partnernummern = Partnernummern(anwendung_);
    std::unique_ptr<Vergleichsrechner> rechner;
    const int wenn = wenn_->currentIndex();
    if (wenn > 0 && vergleich_) {
        rechner = vergleich_(wenn == wenn_->count() - 1 ? -1 : wenn - 1);
    }
    auftrag.vergleich = rechner.get();
    auftrag.vergleichstext = S(wenn_->currentText());
    // Events go through now and then, so the window stays responsive;
    // laeuft_ keeps a second run from starting inside this one.
    QElapsedTimer uhr;
    uhr.start();
    auftrag.ereignisse = [&uhr] {
        if (uhr.elapsed() >= 50) {
            QApplication::processEvents();
            uhr.restart();
        }
    };
    Auswertungsergebnis ergebnis = zarn::AuswertungBerechnen(auftrag, anwendung_.plattform);
    if (ergebnis.ende == Laufende::DatumUngueltig) {
        AuswertungLeeren();
        QLineEdit* feld = zeitraum_[static_cast<std::size_t>(ergebnis.ungueltigesFeld)];
        feld->clear();
        if (isVisible()) {
            feld->setFocus();
        }
        laeuft_ = false;
        return false;
    }
    zeitraum_[0]->setText(Q(ergebnis.von));
    zeitraum_[1]->setText(Q(ergebnis.bis));
    AnzeigeSetzen(ergebnis.anzeige);
    ergebnis_ = std::move(ergebnis);
    Ergebnisanzeigen();
    laeuft_ = false;
    return true;
}

void Auswertung::Ergebnisanzeigen() {
    const auto& e = ergebnis_;
    namenUebersicht_->clearContents();
    namenUebersicht_->setColumnCount(e.mitVergleich ? 3 : 2);
    QStringList kopf;
    for (int i = 0; i < namenUebersicht_->columnCount(); ++i) {
        kopf << Q(e.kopf[static_cast<std::size_t>(i)]);
    }
    namenUebersicht_->setHorizontalHeaderLabels(kopf);
    if (e.zeilen.empty()) {
        namenUebersicht_->setRowCount(1);
        namenUebersicht_->setItem(0, 0, new QTableWidgetItem(Q(std::string(kKeineDaten))));
    } else {
        namenUebersicht_->setRowCount(static_cast<int>(e.zeilen.size()));
        for (std::size_t r = 0; r < e.zeilen.size(); ++r) {
            for (int s = 0; s < namenUebersicht_->columnCount(); ++s) {
                auto* zelle = new QTableWidgetItem(Q(e.zeilen[r].zellen[static_cast<std::size_t>(s)]));
                zelle->setTextAlignment(s == 0 ? (Qt::AlignLeft | Qt::AlignVCenter)
                                               : (Qt::AlignRight | Qt::AlignVCenter));
                namenUebersicht_->setItem(static_cast<int>(r), s, zelle);
            }
        }
    }
    namenUebersicht_->setCurrentCell(0, 1);
    gesamt_->setText(Q(e.gesamt));
    gitter_ = Gitter::Gefuellt;
    Layout();
}

void Auswertung::NeuAuswerten(QWidget* fokus) {
    if (gitter_ == Gitter::Neu) {
        return;
    }
    AuswertungLeeren();
    if (AuswertungBerechnen() && fokus != nullptr) {
        fokus->setFocus();
    }
}

void Auswertung::Zeitraum_Change(int) {
    if (gitter_ != Gitter::Neu) {
        AuswertungLeeren();
    }
}

bool Auswertung::Zeitraum_KeyPress(int i, QKeyEvent* taste) {
    const auto zeichen = Tastenzeichen(taste, false);
    if (!zeichen) {
        return false;
    }
    if (*zeichen == kEingabetaste) {
        if (AuswertungBerechnen()) {
            if (i == 0) {
                zeitraum_[1]->setFocus();
            } else {
                auswListe_->setFocus();
            }
        }
        return true;
    }
    QLineEdit* feld = zeitraum_[static_cast<std::size_t>(i)];
    std::string text = S(feld->text());
    const Tastenwirkung wirkung = DatumTaste(text, anwendung_.uhr, *zeichen);
    if (wirkung.verbraucht) {
        if (text != S(feld->text())) {
            feld->setText(Q(text));
            Zeitraum_Change(i);
        }
        return true;
    }
    if (wirkung.zeichen != *zeichen && wirkung.zeichen >= 32) {
        const char32_t ersatz = wirkung.zeichen;
        feld->insert(QString::fromUcs4(&ersatz, 1));
        Zeitraum_Change(i);
        return true;
    }
    return false;
}

void Auswertung::Zeitraum_LostFocus(int) {
    AuswertungBerechnen();
}

void Auswertung::AuswListe_Click() {
    if (listenAutomatisch_) {
        return;
    }
    NeuAuswerten(auswListe_);
}

void Auswertung::Alle_Click() {
    {
        Automatisch l(listenAutomatisch_);
        auswListe_->selectAll();
    }
    AuswListe_Click();
}

void Auswertung::Wenn_Click() {
    if (listenAutomatisch_) {
        return;
    }
    NeuAuswerten(nullptr);
}

void Auswertung::SortTyp_Click() {
    const int sort = sortTyp_->currentIndex();
    const auto anzeige = SortierungGewaehlt(sort, Anzeige());
    if (anzeige != Anzeige()) {
        AnzeigeSetzen(anzeige);
    }
    if (sortierungAutomatisch_) {
        return;
    }
    NeuAuswerten(nullptr);
}

void Auswertung::Anzeige_Click(int i) {
    const int sort = sortTyp_->currentIndex();
    const int neu = AnzeigeGeklickt(i, sort, Anzeige());
    if (neu != sort) {
        Automatisch s(sortierungAutomatisch_);
        sortTyp_->setCurrentIndex(neu);
    }
    if (anzeigeAutomatisch_) {
        return;
    }
    NeuAuswerten(nullptr);
}

void Auswertung::Netto_Click() {
    if (anzeigeAutomatisch_) {
        return;
    }
    NeuAuswerten(nullptr);
}

void Auswertung::closeEvent(QCloseEvent* ereignis) {
    Entladen();
    QDialog::closeEvent(ereignis);
}

void Auswertung::changeEvent(QEvent* ereignis) {
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow()) {
        VordergrundAnwenden(this, anwendung_.einstellungen);
    }
    QDialog::changeEvent(ereignis);
}

bool Auswertung::eventFilter(QObject* objekt, QEvent* ereignis) {
    for (int i = 0; i < 2; ++i) {
        if (objekt != zeitraum_[static_cast<std::size_t>(i)]) {
            continue;
        }
        QLineEdit* feld = zeitraum_[static_cast<std::size_t>(i)];
        switch (ereignis->type()) {
        case QEvent::FocusIn:
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
            break;
        case QEvent::FocusOut:
            Zeitraum_LostFocus(i);
            break;
        case QEvent::KeyPress:
            return Zeitraum_KeyPress(i, static_cast<QKeyEvent*>(ereignis));
        default:
            break;
        }
        return false;
    }
    if (ereignis->type() == QEvent::KeyPress && IstEnter(static_cast<QKeyEvent*>(ereignis))) {
        if (objekt == auswListe_) {
            namenUebersicht_->setFocus();
            return true;
        }
        if (objekt == namenUebersicht_) {
            zeitraum_[0]->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

} // namespace zarn::fenster
