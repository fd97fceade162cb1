// The main window's layout: the rules of bedienung/Fensterlayout applied to
// the widgets, with the texts measured in the fonts at hand, and the grid's
// column widths.

#include "bedienung/Spaltenbreiten.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Zarn.h"
#include "fenster/Zarnhilfen.h"
#include "tarif/Kalender.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>

#include <cstdio>

namespace zarn {

int Zarn::Twips(int pixel, bool waagerecht) const {
    return PixelInTwips(this, pixel, waagerecht);
}

int Zarn::Pixel(int twips, bool waagerecht) const {
    return TwipsInPixel(this, twips, waagerecht);
}

namespace {

// Every day name the caption can show: the weekdays and the holidays of a
// whole year (the movable ones included).
QStringList Ueberschriften() {
    QStringList namen;
    for (int monat = 1; monat <= 12; ++monat) {
        for (int tag = 1; tag <= 31; ++tag) {
            char datum[16];
            std::snprintf(datum, sizeof datum, "%02d.%02d.2026", tag, monat);
            if (const auto name = Tagesbezeichnung(datum)) {
                const QString text = QStringLiteral("Tarife für ") + Q(*name);
                if (!namen.contains(text)) {
                    namen << text;
                }
            }
        }
    }
    return namen;
}

} // namespace

Textbedarf Zarn::TexteVermessen(double schriftgrad, double betragsSchriftgrad) {
    const auto schluessel = std::make_pair(schriftgrad, betragsSchriftgrad);
    if (const auto it = vermessen_.find(schluessel); it != vermessen_.end()) {
        return it->second;
    }
    if (ueberschriften_.isEmpty()) {
        ueberschriften_ = Ueberschriften();
    }
    QFont schrift = QApplication::font();
    schrift.setPointSizeF(schriftgrad);
    const QFontMetrics fm(schrift, this);
    QFont gross = QApplication::font();
    gross.setPointSizeF(betragsSchriftgrad);
    gross.setBold(true);
    const QFontMetrics fmGross(gross, this);

    Textbedarf bedarf;
    bedarf.zeile = Twips(fm.height(), false);
    bedarf.betragszeile = Twips(fmGross.height(), false);
    // One pixel more: the button's edges are rounded to pixels on their own.
    bedarf.zonenknopf = Twips(Zonenknopfbreite(fm) + 1, true);
    // The caption begins a little inside the frame and needs as much room
    // at its end.
    int ueberschrift = 0;
    for (const QString& text : ueberschriften_) {
        ueberschrift = std::max(ueberschrift, fm.horizontalAdvance(text));
    }
    bedarf.ueberschrift = Twips(ueberschrift + 2 * fm.averageCharWidth() + 8, true);
    vermessen_[schluessel] = bedarf;
    return bedarf;
}

int Zarn::Zonenknopfbreite(const QFontMetrics& fm) const {
    // The zone buttons of one column, as wide as the style makes a button
    // with that caption (mark, gap, text and the focus frame).
    int zonen = 0;
    for (const int zone : {0, 1, 3, 4, 6, 7, 8, 11}) {
        auto* knopf = Element<QRadioButton>(Zonenknopf(zone));
        QStyleOptionButton option;
        option.initFrom(knopf);
        option.fontMetrics = fm;
        option.text = knopf->text();
        const QSize text =
            knopf->style()->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, knopf->text()).size();
        zonen = std::max(
            zonen, knopf->style()->sizeFromContents(QStyle::CT_RadioButton, &option, text, knopf).width());
    }
    return zonen;
}

Textvermessung Zarn::Vermessung() {
    return [this](double schriftgrad, double betragsSchriftgrad) {
        return TexteVermessen(schriftgrad, betragsSchriftgrad);
    };
}

void Zarn::MindestgroesseSetzen() {
    // The search measures the texts in hundreds of layouts; the fonts stay
    // what they are while the window lives, so it runs once.
    if (!mindestgroesse_) {
        mindestgroesse_ = Mindestgroesse(Vermessung());
    }
    const Fenstergroesse mindest = *mindestgroesse_;
    const int menue = menuBar()->sizeHint().height();
    setMinimumSize(Pixel(mindest.breite - kRandBreite, true),
                   Pixel(mindest.hoehe - kRandHoehe, false) + menue);
}

void Zarn::LayoutAnwenden() {
    // The layout rules count in the size of the whole window, frame, title
    // and menu included, whatever the window manager draws around it.
    const Fensterlayout layout = LayoutBerechnen(
        Twips(width(), true) + kRandBreite,
        Twips(height(), false) + kRandHoehe - Twips(menuBar()->height(), false), Vermessung());
    for (const auto& [steuer, r] : layout.steuerelemente) {
        QWidget* w = Element(steuer);
        // From the edges, so that edges that meet in twips meet in pixels
        // and do not overlap by a rounded pixel.
        const int links = Pixel(r.links, true), oben = Pixel(r.oben, false);
        w->setGeometry(links, oben, std::max(1, Pixel(r.links + r.breite, true) - links),
                       std::max(1, Pixel(r.oben + r.hoehe, false) - oben));
    }
    SchriftAnwenden(layout);
    angezeigteListe_.clear(); // the column widths follow the new grid width
}

void Zarn::SchriftAnwenden(const Fensterlayout& layout) {
    if (layout.schriftgrad != schriftgrad_) {
        schriftgrad_ = layout.schriftgrad;
        QFont schrift = QApplication::font();
        schrift.setPointSizeF(layout.schriftgrad);
        // The writing grows with the window in all three frames, so that
        // a larger window shows the same rows larger.
        for (const Steuer rahmen : {Steuer::RahmenGespraech, Steuer::RahmenPartner, Steuer::Tarif96}) {
            Element(rahmen)->setFont(schrift);
        }
        QFont fett = schrift;
        fett.setBold(true);
        Element(Steuer::TextVon)->setFont(f_.TextVonFett ? fett : schrift);
        for (QComboBox* box : centralWidget()->findChildren<QComboBox*>()) {
            KomboListeBreitGenug(box);
            KomboHinweisSetzen(box);
        }
        // Grid rows as high as a line of text, as in a flex grid.
        auto* liste = Element<QTableWidget>(Steuer::Liste);
        liste->verticalHeader()->setDefaultSectionSize(liste->fontMetrics().height() + 4);
    }
    QFont gross = QApplication::font();
    gross.setPointSizeF(layout.betragsSchriftgrad);
    gross.setBold(true);
    if (QWidget* betrag = Element(Steuer::AnzeigeBetrag); betrag->font() != gross) {
        betrag->setFont(gross);
    }
}

void Zarn::SpaltenbreitenAnpassen() {
    auto* liste = Element<QTableWidget>(Steuer::Liste);
    const auto& zeilen = angezeigteListe_;
    const int zeilenzahl = std::min(liste->rowCount(), std::max(0, static_cast<int>(zeilen.size()) - 1));
    // The layout rule's widths (W / 9 * f - 74 twips) are the least a
    // column gets; the numbers always fit whole, the names take the rest
    // and show their whole text as a tooltip when cut.
    const int breite = Twips(liste->viewport()->width(), true);
    Spaltenbedarf bedarf;
    const QFontMetrics zellen(liste->font());
    const QFontMetrics koepfe(liste->horizontalHeader()->font());
    // Room for the cell margins and the grid line on both sides.
    const int rand = 2 * liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 8;
    for (int s = 0; s < 3; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const double twips = breite / 9.0 * f_.ListeSpaltenfaktor[i] - 74;
        bedarf.regel[i] = std::max(10, Pixel(static_cast<int>(twips), true));
        int noetig = zeilen.empty() ? 0 : koepfe.horizontalAdvance(Q(zeilen[0][i])) + rand;
        for (int r = 1; r <= zeilenzahl; ++r) {
            noetig =
                std::max(noetig, zellen.horizontalAdvance(Q(zeilen[static_cast<std::size_t>(r)][i])) + rand);
        }
        bedarf.noetig[i] = noetig;
    }
    const auto breiten = SpaltenbreitenBerechnen(liste->viewport()->width(), bedarf);
    const int rest = Restspalte(bedarf.regel);
    for (int s = 0; s < 3; ++s) {
        liste->setColumnWidth(s, breiten[static_cast<std::size_t>(s)]);
    }
    for (int r = 0; r < zeilenzahl; ++r) {
        QTableWidgetItem* zelle = liste->item(r, rest);
        if (zelle == nullptr) {
            continue;
        }
        const QString hinweis =
            zellen.horizontalAdvance(zelle->text()) + rand > breiten[static_cast<std::size_t>(rest)]
                ? zelle->text()
                : QString();
        if (zelle->toolTip() != hinweis) {
            zelle->setToolTip(hinweis);
        }
    }
}

} // namespace zarn
