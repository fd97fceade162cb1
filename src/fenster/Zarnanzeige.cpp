// Showing the main window's state: the core's window state copied into
// the controls (only what differs), the focus request applied, and the
// fields' texts read back before a handler runs.

#include "bedienung/Uebersichtsaktionen.h"
#include "fenster/Anbieter.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Zarn.h"
#include "fenster/Zarnhilfen.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

namespace zarn {

namespace {

Qt::Alignment Qausrichtung(Ausrichtung a) {
    switch (a) {
    case Ausrichtung::Links:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Ausrichtung::Zentriert:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Ausrichtung::Rechts:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Compares before writing, so a field that already shows the text keeps its cursor position and
// selection, even while the user is typing in it.
void TextSetzen(QLineEdit* feld, const std::string& text) {
    const QString neu = Q(text);
    if (feld->text() != neu) {
        feld->setText(neu);
    }
}

// Changes the enabled and visible state only where it differs. Visibility is compared with
// isVisibleTo(parent), the widget's own flag, so a control is not taken for hidden just because
// its window is hidden or minimized, and is not shown again on every pass.
void ZustandSetzen(QWidget* w, bool aktiv, bool sichtbar) {
    if (w->isEnabled() != aktiv) {
        w->setEnabled(aktiv);
    }
    if (w->isVisibleTo(w->parentWidget()) != sichtbar) {
        w->setVisible(sichtbar);
    }
}

// Features that come with later parts of the program: present, but not yet
// usable.
constexpr bool kAuswertung = true;
constexpr bool kTabellen = true;
constexpr bool kGrafik = true;
constexpr bool kAnbieterInfo = true;
constexpr bool kUpdate = true;

// What a still missing feature's button or menu entry says while it is
// disabled for that reason; a feature that is there has no such text.
struct FehlendeFunktion {
    // Whether the feature exists; when false, the control stays disabled and shows text as its
    // tooltip.
    bool vorhanden;
    const char* text;
};
constexpr FehlendeFunktion kAuswertungFehlt{
    kAuswertung, "Die Auswertung der Logdateien gibt es in dieser Version noch nicht."};
constexpr FehlendeFunktion kTabellenFehlen{kTabellen,
                                           "Gebührentabellen gibt es in dieser Version noch nicht."};
constexpr FehlendeFunktion kGrafikFehlt{kGrafik,
                                        "Die Vergleichsgrafik gibt es in dieser Version noch nicht."};
constexpr FehlendeFunktion kAnbieterInfoFehlt{
    kAnbieterInfo, "Die Anbieter-Info-Seite gibt es in dieser Version noch nicht."};
constexpr FehlendeFunktion kUpdateFehlt{
    kUpdate, "Das Tarif-Update über das Internet gibt es in dieser Version noch nicht."};

// Enabled when the feature is there and the state allows it; the tooltip
// tells why a missing feature's control is disabled.
template <typename T> void FunktionAnzeigen(T* element, const FehlendeFunktion& funktion, bool frei = true) {
    // A control is enabled only when the feature exists and frei allows it. The tooltip is written
    // only when it differs, and a present feature gets an empty one.
    element->setEnabled(funktion.vorhanden && frei);
    const QString hinweis = funktion.vorhanden ? QString() : QString::fromUtf8(funktion.text);
    if (element->toolTip() != hinweis) {
        element->setToolTip(hinweis);
    }
}

} // namespace

// Sizes the open list to the widest entry plus a margin. The margin is the scroll-bar extent, two
// list frames and 16 pixels. Eliding is turned off so that long entries show in full. For example,
// a widest entry of 180 px, a 17 px extent and a 1 px frame give 180 + 17 + 2 + 16 = 215 px.
void KomboListeBreitGenug(QComboBox* box) {
    const QFontMetrics fm(box->font());
    int breitester = 0;
    for (int i = 0; i < box->count(); ++i) {
        breitester = std::max(breitester, fm.horizontalAdvance(box->itemText(i)));
    }
    QAbstractItemView* liste = box->view();
    liste->setTextElideMode(Qt::ElideNone);
    const int rand =
        box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) + 2 * liste->frameWidth() + 16;
    liste->setMinimumWidth(breitester + rand);
    // The box sets the open list's window to its own width when it opens;
    // the window's least width wins over that.
    liste->window()->setMinimumWidth(breitester + rand);
}

// Uses the current text as the tooltip only when it is wider than the room left after the
// scroll-bar extent and 8 pixels; otherwise the tooltip is cleared. For example, a 120 px box with
// a 17 px extent leaves 95 px, so a 110 px text gets the tooltip.
void KomboHinweisSetzen(QComboBox* box) {
    const QString text = box->currentText();
    const int platz = box->width() - box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) - 8;
    const QString hinweis = QFontMetrics(box->font()).horizontalAdvance(text) > platz ? text : QString();
    if (box->toolTip() != hinweis) {
        box->setToolTip(hinweis);
    }
}

// While the handler runs, handlungstiefe_ is above zero, so the box selection signals and the
// slider (when LeisteSetzen is set) ignore the changes the core makes. The depth is lowered before
// Anzeigen. A nested call therefore still runs with the outer depth above zero, and only the
// outermost call applies the focus request.
void Zarn::Handlung(const std::function<void()>& handler) {
    ++handlungstiefe_;
    handler();
    --handlungstiefe_;
    Anzeigen();
}

// Copies what the user typed back into f_: the text of each text field and, for editable boxes
// only, the edit text. A read-only box's state lives in its selected index instead. A handler that
// reads texts needs this first, or the core would compute with the values from before the typing.
void Zarn::TexteEinlesen() {
    for (Bindung& b : bindungen_) {
        if (b.element->textfeld != nullptr) {
            b.element->textfeld(f_)->text = S(static_cast<QLineEdit*>(b.widget)->text());
        } else if (b.element->kombifeld != nullptr) {
            if (auto* box = qobject_cast<QComboBox*>(b.widget); box != nullptr && box->isEditable()) {
                b.element->kombifeld(f_)->text = S(box->currentText());
            }
        }
    }
}

// Writes the whole state to the window. The focus request comes last, so that every control's
// enabled and visible state is already final when its target is checked.
void Zarn::Anzeigen() {
    TitelAnzeigen();
    EingabenAnzeigen();
    PartnerAnzeigen();
    PreiseAnzeigen();
    FehlendeFunktionenAnzeigen();
    mnuGes_[kMnuVorwahldatei]->setVisible(f_.MnuVorwahldateiSichtbar);
    if (anbieter_ != nullptr && anbieter_->isVisible()) {
        // A new date or profile rebuilds the selection; the window shows it.
        anbieter_->Anzeigen();
    }
    MenuesAnzeigen();
    if (handlungstiefe_ == 0) {
        FokusAnwenden();
    }
}

// Each binding keeps in eintraege the entries last put into its box, so KomboAnzeigen can tell
// whether the list must be rebuilt.
void Zarn::EingabenAnzeigen() {
    // The fields and boxes of the table.
    for (Bindung& b : bindungen_) {
        if (b.element->textfeld != nullptr) {
            const Textfeld& t = *b.element->textfeld(f_);
            auto* feld = static_cast<QLineEdit*>(b.widget);
            TextSetzen(feld, t.text);
            ZustandSetzen(feld, t.aktiv, t.sichtbar);
        } else if (b.element->kombifeld != nullptr) {
            KomboAnzeigen(static_cast<QComboBox*>(b.widget), *b.element->kombifeld(f_), b.eintraege);
        }
    }
    // The value is set under a signal blocker, so DauerLeisteGezogen does not take the program's
    // own update for a drag.
    if (auto* leiste = Element<QScrollBar>(Steuer::DauerLeiste); leiste->value() != f_.DauerLeiste) {
        QSignalBlocker sperre(leiste);
        leiste->setValue(f_.DauerLeiste);
    }
    if (auto* start = Element<QPushButton>(Steuer::Start); start->text() != Q(f_.StartText)) {
        start->setText(Q(f_.StartText));
    }
}

void Zarn::PartnerAnzeigen() {
    // Numbers, zone, country and partner.
    auto* textVon = Element<QLabel>(Steuer::TextVon);
    // An empty TextVon falls back to the label text "e&igene Vorwahl". The bold state is applied
    // only together with a text change.
    const QString von = f_.TextVon.empty() ? QStringLiteral("e&igene Vorwahl") : Q(f_.TextVon);
    if (textVon->text() != von) {
        textVon->setText(von);
        QFont schrift = textVon->font();
        schrift.setBold(f_.TextVonFett);
        textVon->setFont(schrift);
    }
    ZustandSetzen(Element(Steuer::TextNach), true, f_.TextNachSichtbar);
    for (int i = 0; i < kZonenzahl; ++i) {
        auto* o = Element<QRadioButton>(Zonenknopf(i));
        // Each zone button's enabled and visible state comes from the per-zone arrays, indexed by
        // zone number.
        ZustandSetzen(o, f_.GebuehrenAktiv[static_cast<std::size_t>(i)],
                      f_.GebuehrenSichtbar[static_cast<std::size_t>(i)]);
        // The button whose number equals AktuelleZone is checked. The change is made under a
        // blocker, so its toggled signal does not fire.
        if (o->isChecked() != (f_.AktuelleZone == i)) {
            QSignalBlocker sperre(o);
            o->setChecked(f_.AktuelleZone == i);
        }
    }
    auto* wahlhilfe = Element<QPushButton>(Steuer::Wahlhilfe);
    if (wahlhilfe->text() != Q(f_.Wahlhilfe)) {
        wahlhilfe->setText(Q(f_.Wahlhilfe));
    }
    wahlhilfe->setEnabled(f_.WahlhilfeAktiv);
}

void Zarn::PreiseAnzeigen() {
    {
        auto* anbieterAuto = Element<QCheckBox>(Steuer::AnbieterAuto);
        // The check boxes are set under blockers so that their change signals stay quiet.
        // AnbieterAuto is a number, and any nonzero value counts as checked.
        QSignalBlocker sperre(anbieterAuto);
        anbieterAuto->setChecked(f_.AnbieterAuto != 0);
        anbieterAuto->setEnabled(f_.AnbieterAutoAktiv);
    }
    {
        auto* netto = Element<QCheckBox>(Steuer::Netto);
        QSignalBlocker sperre(netto);
        netto->setChecked(f_.Netto);
    }
    if (auto* tarif96 = Element<QGroupBox>(Steuer::Tarif96); tarif96->title() != Q(f_.Tarif96)) {
        tarif96->setTitle(Q(f_.Tarif96));
    }
    if (auto* gueltig = Element<QLabel>(Steuer::Gueltig); gueltig->text() != Q(f_.Gueltig)) {
        gueltig->setText(Q(f_.Gueltig));
    }
    ListeAnzeigen();
    // ListeNachOben is a one-shot request: it is cleared once the list has scrolled, so later
    // passes leave the user's scroll position alone.
    if (f_.ListeNachOben) {
        Element<QTableWidget>(Steuer::Liste)->scrollToTop();
        f_.ListeNachOben = false;
    }
    auto* betrag = Element<QLabel>(Steuer::AnzeigeBetrag);
    if (betrag->text() != Q(f_.AnzeigeBetrag)) {
        betrag->setText(Q(f_.AnzeigeBetrag));
    }
    // The amount's alignment follows the core's choice and, like its text, is rewritten only when
    // it differs.
    if (betrag->alignment() != Qausrichtung(f_.AnzeigeBetragAusrichtung)) {
        betrag->setAlignment(Qausrichtung(f_.AnzeigeBetragAusrichtung));
    }
}

void Zarn::MenuesAnzeigen() {
    // The check marks come from UebersichtMenueZustand by entry index. Entries that are not
    // checkable are left alone, and text8 and text9 label the two minute-price entries.
    const UebersichtMenue menue = UebersichtMenueZustand(anwendung_);
    for (int i = 0; i < kUebersichtEintraege; ++i) {
        QAction* a = mnuUebersicht_[static_cast<std::size_t>(i)];
        if (a->isCheckable() && a->isChecked() != menue.haken[static_cast<std::size_t>(i)]) {
            a->setChecked(menue.haken[static_cast<std::size_t>(i)]);
        }
    }
    if (mnuUebersicht_[kMinutenpreisEinheiten]->text() != Q(menue.text8)) {
        mnuUebersicht_[kMinutenpreisEinheiten]->setText(Q(menue.text8));
    }
    if (mnuUebersicht_[kMinutenpreisHundertstel]->text() != Q(menue.text9)) {
        mnuUebersicht_[kMinutenpreisHundertstel]->setText(Q(menue.text9));
    }
    // The two switches in the dialling menu mirror the stored settings on every pass.
    mnuWahl_[kNullVorwaehlen]->setChecked(anwendung_.einstellungen.Schalter(Einstellung::Null));
    mnuWahl_[kBeginnErfragen]->setChecked(anwendung_.einstellungen.Schalter(Einstellung::GespBeginn));
}

void Zarn::KomboAnzeigen(QComboBox* box, const Kombifeld& feld, std::vector<std::string>& zuletzt) {
    // The whole update runs with the box's signals blocked, so setCurrentIndex and clear do not
    // reach BoxAuswahlVerbinden's handlers as if the user had chosen.
    QSignalBlocker sperre(box);
    // The list is rebuilt only when the core's entries differ from the binding's copy. An
    // unchanged list keeps its items and the popup width.
    if (zuletzt != feld.eintraege) {
        box->clear();
        QStringList texte;
        texte.reserve(static_cast<qsizetype>(feld.eintraege.size()));
        for (const auto& e : feld.eintraege) {
            texte << Q(e);
        }
        box->addItems(texte);
        zuletzt = feld.eintraege;
        KomboListeBreitGenug(box);
    }
    if (box->currentIndex() != feld.gewaehlt) {
        // Deselecting an edited entry keeps what the user is typing, and
        // where.
        QLineEdit* edit = box->isEditable() ? box->lineEdit() : nullptr;
        const QString vorher = edit != nullptr ? edit->text() : QString();
        const int caret = edit != nullptr ? edit->cursorPosition() : 0;
        box->setCurrentIndex(feld.gewaehlt);
        // setCurrentIndex can replace the edit text with the chosen entry's text. If the core's
        // text still equals what was typed, the typed text and the cursor are put back. For
        // example, "Schw" with the caret at 4 comes back as "Schw" with the caret at 4.
        if (edit != nullptr && edit->text() != vorher && Q(feld.text) == vorher) {
            edit->setText(vorher);
            edit->setCursorPosition(caret);
        }
    }
    if (box->isEditable()) {
        const QString text = Q(feld.text);
        // For an editable box, the core's text wins over whatever the box shows after the index
        // change.
        if (box->currentText() != text) {
            box->setEditText(text);
        }
        // A long entry ("Schweiz 0041") shows its start unless the user is
        // in the box.
        if (!box->lineEdit()->hasFocus() && box->lineEdit()->cursorPosition() != 0) {
            box->lineEdit()->setCursorPosition(0);
        }
    }
    KomboHinweisSetzen(box);
    // The tooltip is set before the state, so even a hidden box's tooltip matches its text.
    ZustandSetzen(box, feld.aktiv, feld.sichtbar);
}

void Zarn::ListeAnzeigen() {
    const auto& zeilen = f_.Liste;
    // Row 0 of f_.Liste is the header, so the table has size - 1 data rows, and never fewer than 0
    // for an empty list. Four entries give three rows.
    const int zeilenzahl = std::max(0, static_cast<int>(zeilen.size()) - 1);
    const bool spaltenNeu = angezeigteListe_.empty();
    // Skips the redraw when the rows and the marked row equal what was last shown. An empty copy
    // counts as not shown yet and always fills.
    if (zeilen == angezeigteListe_ && f_.MarkierteZeile == angezeigteMarkierung_ && !spaltenNeu) {
        return;
    }
    auto* liste = Element<QTableWidget>(Steuer::Liste);
    // Painting is off while the cells are rewritten and the columns resized, so the table is drawn
    // once at the end. The blocker keeps the selection changes quiet.
    liste->setUpdatesEnabled(false);
    {
        QSignalBlocker sperre(liste);
        ListeFuellen(zeilenzahl);
        // MarkierteZeile counts data rows from 1, like f_.Liste. A value of 3 selects table row 2,
        // and 0 or a value past the end clears the selection.
        if (f_.MarkierteZeile >= 1 && f_.MarkierteZeile <= zeilenzahl) {
            liste->selectRow(f_.MarkierteZeile - 1);
        } else {
            liste->clearSelection();
        }
    }
    angezeigteListe_ = zeilen;
    angezeigteMarkierung_ = f_.MarkierteZeile;
    SpaltenbreitenAnpassen();
    liste->setUpdatesEnabled(true);
}

// Fills three columns from the header row and the data rows. Header items and cells are created on
// first use and afterwards only retexted or realigned where they differ, which keeps the repaint
// small.
void Zarn::ListeFuellen(int zeilenzahl) {
    auto* liste = Element<QTableWidget>(Steuer::Liste);
    const auto& zeilen = f_.Liste;
    if (liste->rowCount() != zeilenzahl) {
        liste->setRowCount(zeilenzahl);
    }
    for (int s = 0; s < 3; ++s) {
        const Qt::Alignment ausrichtung = Qausrichtung(f_.ListeAusrichtung[static_cast<std::size_t>(s)]);
        QTableWidgetItem* kopf = liste->horizontalHeaderItem(s);
        if (kopf == nullptr) {
            kopf = new QTableWidgetItem;
            liste->setHorizontalHeaderItem(s, kopf);
        }
        // Without any rows, the headers are emptied.
        const QString kopftext = zeilen.empty() ? QString() : Q(zeilen[0][static_cast<std::size_t>(s)]);
        if (kopf->text() != kopftext) {
            kopf->setText(kopftext);
        }
        kopf->setTextAlignment(ausrichtung);
        for (int r = 1; r <= zeilenzahl; ++r) {
            const QString text = Q(zeilen[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]);
            QTableWidgetItem* zelle = liste->item(r - 1, s);
            if (zelle == nullptr) {
                zelle = new QTableWidgetItem(text);
                liste->setItem(r - 1, s, zelle);
            } else if (zelle->text() != text) {
                zelle->setText(text);
            }
            if (zelle->textAlignment() != static_cast<int>(ausrichtung)) {
                zelle->setTextAlignment(ausrichtung);
            }
        }
    }
}

void Zarn::FehlendeFunktionenAnzeigen() {
    // While a call is timed the table and graph runs would overwrite it.
    const bool frei = !f_.UhrLaeuft;
    FunktionAnzeigen(Element(Steuer::ZeigGrafik0), kGrafikFehlt, frei);
    FunktionAnzeigen(Element(Steuer::ZeigGrafik1), kGrafikFehlt, frei);
    FunktionAnzeigen(Element(Steuer::TabelleErstellen), kTabellenFehlen, frei);
    FunktionAnzeigen(mnuGes_[kMnuGebuehrentabelle], kTabellenFehlen, frei);
    FunktionAnzeigen(mnuGes_[kMnuAuswertung], kAuswertungFehlt);
    FunktionAnzeigen(mnuHilfe_[kMnuAnbieterInfo], kAnbieterInfoFehlt);
    FunktionAnzeigen(Element(Steuer::Info), kAnbieterInfoFehlt);
    FunktionAnzeigen(Element(Steuer::Hilfe), kUpdateFehlt);
}

void Zarn::TitelAnzeigen() {
    // A minimized window shows the result text in its title, a normal one the tariff status. An
    // empty title falls back to "Zarn".
    const QString titel = Q(isMinimized() ? f_.Ergebnistext : f_.Tarifstandtext);
    if (windowTitle() != titel) {
        setWindowTitle(titel.isEmpty() ? QStringLiteral("Zarn") : titel);
    }
}

void Zarn::FokusAnwenden() {
    // FokusZiel derives the target from f_. The request is cleared before anything else, so it is
    // used at most once, even when the target turns out to be hidden.
    const auto ziel = FokusZiel(f_);
    f_.fokus = Fokus::Keiner;
    if (!ziel) {
        return;
    }
    // A hidden target drops the request entirely.
    QWidget* w = Element(*ziel);
    // A disabled control cannot take the focus; the request then passes
    // to the next control in the tab order, as with the original focus move.
    if (!w->isVisible()) {
        return;
    }
    if (!w->isEnabled()) {
        w = w->nextInFocusChain();
    }
    w->setFocus(Qt::OtherFocusReason);
    // Whatever the program puts the user into is replaced by typing, as
    // the date and time fields are on entering.
    QLineEdit* feld = qobject_cast<QLineEdit*>(w);
    // For an editable box the text to select is in its edit part.
    if (auto* box = qobject_cast<QComboBox*>(w); box != nullptr && box->isEditable()) {
        feld = box->lineEdit();
    }
    if (feld != nullptr) {
        feld->selectAll();
        // Select-all is repeated once control returns to the event loop, but only if the field
        // still has the focus, so that a selection change made while the focus arrives is
        // overridden.
        QTimer::singleShot(0, feld, [feld] {
            if (feld->hasFocus()) {
                feld->selectAll();
            }
        });
    }
}

} // namespace zarn
