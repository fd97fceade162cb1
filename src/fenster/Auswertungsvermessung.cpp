// The evaluation window's layout: the places of its controls and its font
// size come from the model (bedienung/Auswertungslayout.h) for the window's
// size; the window measures what its texts need with the fonts at hand and
// keeps the measurements per font size until its lists change.

#include "fenster/Auswertung.h"
#include "fenster/Fensterhilfen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <cmath>

namespace zarn::fenster {
namespace {

// One pixel more than Qt asks for: edges are rounded to pixels on their
// own.
int Breit(const QWidget* fenster, int pixel) {
    return PixelInTwips(fenster, pixel + 1, true);
}

int Hoch(const QWidget* fenster, int pixel) {
    return PixelInTwips(fenster, pixel, false);
}

// What Qt's own controls ask for with this writing and these texts.
QSize Hinweis(QWidget& w, const QFont& schrift) {
    w.setFont(schrift);
    return w.sizeHint();
}

} // namespace

void Auswertung::Layout() {
    const Auswertungsanordnung a =
        AuswertungsanordnungBerechnen(PixelInTwips(this, width(), true), PixelInTwips(this, height(), false),
                                      [this](double grad) { return Vermessen(grad); });
    if (a.schriftgrad != schriftgrad_) {
        schriftgrad_ = a.schriftgrad;
        QFont schrift = QApplication::font();
        schrift.setPointSizeF(a.schriftgrad);
        setFont(schrift);
        QFont fett = schrift;
        fett.setBold(true);
        gesamt_->setFont(fett);
        namenUebersicht_->verticalHeader()->setDefaultSectionSize(QFontMetrics(schrift).height() + 4);
    }
    for (const auto& [name, r] : a.steuerelemente) {
        QWidget* w = name == "Rahmen0" ? rahmen0_ : findChild<QWidget*>(Q(name));
        if (w == nullptr) {
            continue;
        }
        // From the edges, so that edges that meet in twips meet in pixels.
        const int links = TwipsInPixel(this, r.links, true), oben = TwipsInPixel(this, r.oben, false);
        w->setGeometry(links, oben, std::max(1, TwipsInPixel(this, r.links + r.breite, true) - links),
                       std::max(1, TwipsInPixel(this, r.oben + r.hoehe, false) - oben));
    }
    const bool mitVergleich = namenUebersicht_->columnCount() == 3;
    const int innen = namenUebersicht_->width() - 2 * namenUebersicht_->frameWidth();
    const std::vector<int> spalten =
        AuswertungsSpalten(PixelInTwips(this, innen, true), mitVergleich, a.bedarf.zahlenspalte);
    for (std::size_t s = 1; s < spalten.size(); ++s) {
        namenUebersicht_->horizontalHeader()->setSectionResizeMode(static_cast<int>(s), QHeaderView::Fixed);
        namenUebersicht_->setColumnWidth(static_cast<int>(s), TwipsInPixel(this, spalten[s], true));
    }
}

Auswertungsbedarf Auswertung::Vermessen(double schriftgrad) {
    const int schluessel = static_cast<int>(std::lround(schriftgrad * 4));
    if (const auto it = vermessen_.find(schluessel); it != vermessen_.end()) {
        return it->second;
    }
    QFont schrift = QApplication::font();
    schrift.setPointSizeF(schriftgrad);
    Auswertungsbedarf b;
    SteuerelementeVermessen(b, schrift);
    ListenVermessen(b, schrift);
    vermessen_[schluessel] = b;
    return b;
}

void Auswertung::SteuerelementeVermessen(Auswertungsbedarf& b, const QFont& schrift) const {
    const QFontMetrics fm(schrift, this);
    int knopf = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{zeitraumLabel_[0], zeitraumLabel_[1], sortLabel_,
                                                      wennLabel_, datenLabel_, hinweis_}) {
        QLabel probe(static_cast<QLabel*>(w)->text());
        b.breiten[S(w->objectName())] = Breit(this, Hinweis(probe, schrift).width());
        b.zeile = std::max(b.zeile, Hoch(this, probe.sizeHint().height()));
    }
    for (QPushButton* k : {alle_, edit_, export_, anrufliste_}) {
        QPushButton probe(k->text());
        const QSize g = Hinweis(probe, schrift);
        b.breiten[S(k->objectName())] = Breit(this, g.width());
        knopf = std::max(knopf, g.height());
    }
    for (QCheckBox* k : anzeige_) {
        QCheckBox probe(k->text());
        b.breiten[S(k->objectName())] = Breit(this, Hinweis(probe, schrift).width());
    }
    {
        QCheckBox probe(netto_->text());
        b.breiten[S(netto_->objectName())] = Breit(this, Hinweis(probe, schrift).width());
    }
    for (QComboBox* k : {sortTyp_, wenn_}) {
        QComboBox probe;
        for (int i = 0; i < k->count(); ++i) {
            probe.addItem(k->itemText(i));
        }
        probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const QSize g = Hinweis(probe, schrift);
        b.breiten[S(k->objectName())] = Breit(this, g.width());
        knopf = std::max(knopf, g.height());
    }
    {
        QLineEdit probe;
        const QSize g = Hinweis(probe, schrift);
        // A line edit asks for 17 "x"; the period needs its ten characters
        // and the cursor.
        const int rand = g.width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
        const int feld = fm.horizontalAdvance(QStringLiteral("00.00.0000")) + rand + 2;
        b.breiten["Zeitraum0"] = b.breiten["Zeitraum1"] = Breit(this, feld);
        knopf = std::max(knopf, g.height());
    }
    b.knopf = Hoch(this, knopf);
}

void Auswertung::ListenVermessen(Auswertungsbedarf& b, const QFont& schrift) const {
    QFont fett = schrift;
    fett.setBold(true);
    const QFontMetrics fm(schrift, this);
    // The logs' names in the data list, beside its scroll bar; the names of
    // call lists are the user's file names and may scroll sideways.
    int eintrag = 0;
    for (int i = 0; i < listen_.anruflistenAnfang && i < auswListe_->count(); ++i) {
        eintrag = std::max(eintrag, fm.horizontalAdvance(auswListe_->item(i)->text()));
    }
    const int rahmen = auswListe_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, auswListe_);
    const int rand = auswListe_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, auswListe_);
    const int leiste = auswListe_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, auswListe_);
    b.breiten["AuswListe"] = Breit(this, eintrag + 2 * rahmen + 2 * rand + leiste + 4);
    b.gitterzeile = Hoch(this, fm.height() + 4);
    // An amount column holds "99999.99" and its heading.
    const QFontMetrics fmKopf(schrift, this);
    int zahl = fm.horizontalAdvance(QStringLiteral("99999.99"));
    for (const QString& kopf : {QStringLiteral("Vergl."), Q(Einheitentext({}, anwendung_.Anzeige()))}) {
        zahl = std::max(zahl, fmKopf.horizontalAdvance(kopf));
    }
    b.zahlenspalte = Breit(this, zahl + 16);
    // The total line with the longest comparison name it can show.
    QString laengster;
    for (int i = 0; i < wenn_->count(); ++i) {
        if (wenn_->itemText(i).size() > laengster.size()) {
            laengster = wenn_->itemText(i);
        }
    }
    {
        QLabel probe(QStringLiteral("Gesamt  999999.99 EUR / ") + laengster +
                     QStringLiteral("  999999.99 EUR"));
        b.breiten["Gesamt"] = Breit(this, Hinweis(probe, fett).width());
    }
}

void Auswertung::MindestgroesseSetzen() {
    const Auswertungsgroesse g = AuswertungsMindestgroesse([this](double grad) { return Vermessen(grad); });
    setMinimumSize(TwipsInPixel(this, g.breite, true), TwipsInPixel(this, g.hoehe, false));
}

void Auswertung::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    Layout();
}

} // namespace zarn::fenster
