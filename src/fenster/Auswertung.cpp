/*
 * Shows an evaluation of logged calls and added call lists over a chosen period: the user picks
 * period, sort order, columns, data sources and an optional fee comparison, and the core computes
 * the rows that fill the grid and the total line. Aufbauen creates the controls once, Laden
 * restores the stored choices, and closeEvent writes them back through Entladen. The state in
 * gitter_ governs evaluation: Neu until the window is first shown, Leer after any change, and
 * Gefuellt with results; AuswertungBerechnen only runs from Leer. Three Automatisch flags mark
 * changes made by code so that change handlers skip a new evaluation. Layout places every control
 * in twips from the window size, using sizes that Vermessen measures and caches for each font
 * size.
 */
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

// Return on the main keyboard and Enter on the keypad both count, so both move focus in
// eventFilter.
bool IstEnter(const QKeyEvent* taste) {
    return taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
}

// Sets a flag for the lifetime of the object.
class Automatisch {
public:
    // Keeps the earlier value rather than resetting to false, so nested guards on the same flag
    // (ListenFuellen inside the block in AnruflisteHinzufuegen_Click) leave it raised until the
    // outermost one ends.
    explicit Automatisch(bool& flagge) : flagge_(flagge), vorher_(flagge) { flagge_ = true; }
    ~Automatisch() { flagge_ = vorher_; }
    Automatisch(const Automatisch&) = delete;
    Automatisch& operator=(const Automatisch&) = delete;

private:
    bool& flagge_;
    bool vorher_;
};

} // namespace

// A window of its own with the main window as parent, not modal; the main window stays usable
// while it is open. The comparison factory is stored and only called when a comparison entry other
// than the first is chosen.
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
    // Controls must exist before Laden fills them and computes the minimum size from their texts.
    Aufbauen();
    Laden();
}

void Auswertung::Aufbauen() {
    rahmen0_ = new QGroupBox(QStringLiteral("Zeitraum"), this);
    rahmen0_->setObjectName(QStringLiteral("Rahmen0"));
    // The ampersands give Alt shortcuts, and setBuddy sends each shortcut to its field.
    const std::array<QString, 2> beschriftungen{QStringLiteral("&von"), QStringLiteral("&bis")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(beschriftungen[static_cast<std::size_t>(i)], rahmen0_);
        label->setObjectName(QStringLiteral("Zeitraumlabel%1").arg(i));
        auto* feld = new QLineEdit(rahmen0_);
        feld->setObjectName(QStringLiteral("Zeitraum%1").arg(i));
        feld->setMaxLength(10);
        label->setBuddy(feld);
        // The filter routes focus and key events of both date fields to Zeitraum_KeyPress and
        // Zeitraum_LostFocus.
        feld->installEventFilter(this);
        // textEdited fires only on user edits, not on setText, so restoring or normalising the
        // dates does not clear the grid.
        connect(feld, &QLineEdit::textEdited, this, [this, i] { Zeitraum_Change(i); });
        zeitraumLabel_[static_cast<std::size_t>(i)] = label;
        zeitraum_[static_cast<std::size_t>(i)] = feld;
    }

    sortLabel_ = new QLabel(QStringLiteral("&Sortierung"), this);
    sortLabel_->setObjectName(QStringLiteral("LabelSortierung"));
    sortTyp_ = new QComboBox(this);
    sortTyp_->setObjectName(QStringLiteral("SortTyp"));
    sortLabel_->setBuddy(sortTyp_);
    connect(sortTyp_, &QComboBox::currentIndexChanged, this, [this] { SortTyp_Click(); });

    wennLabel_ = new QLabel(QStringLiteral("&Gebührenvergleich"), this);
    wennLabel_->setObjectName(QStringLiteral("LabelVergleich"));
    wenn_ = new QComboBox(this);
    wenn_->setObjectName(QStringLiteral("Wenn"));
    wennLabel_->setBuddy(wenn_);
    connect(wenn_, &QComboBox::currentIndexChanged, this, [this] { Wenn_Click(); });

    datenLabel_ = new QLabel(QStringLiteral("&Daten"), this);
    datenLabel_->setObjectName(QStringLiteral("LabelDaten"));
    auswListe_ = new QListWidget(this);
    auswListe_->setObjectName(QStringLiteral("AuswListe"));
    auswListe_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auswListe_->installEventFilter(this);
    datenLabel_->setBuddy(auswListe_);
    connect(auswListe_, &QListWidget::itemSelectionChanged, this, [this] { AuswListe_Click(); });

    hinweis_ = new QLabel(QStringLiteral("Strg: Mehrfachwahl"), this);
    hinweis_->setObjectName(QStringLiteral("Hinweis"));
    alle_ = new QPushButton(QStringLiteral("&Alle"), this);
    alle_->setObjectName(QStringLiteral("Alle"));
    // Not auto-default, so Enter in the date fields or lists is not taken by a button; eventFilter
    // handles Enter itself.
    alle_->setAutoDefault(false);
    connect(alle_, &QPushButton::clicked, this, [this] { Alle_Click(); });
    edit_ = new QPushButton(QStringLiteral("B&earbeiten"), this);
    edit_->setObjectName(QStringLiteral("Edit"));
    edit_->setAutoDefault(false);
    connect(edit_, &QPushButton::clicked, this, [this] { Edit_Click(); });
    export_ = new QPushButton(QStringLiteral("E&xport…"), this);
    export_->setObjectName(QStringLiteral("Export"));
    export_->setAutoDefault(false);
    connect(export_, &QPushButton::clicked, this, [this] { Export_Click(); });
    anrufliste_ = new QPushButton(Q(std::string(kAnruflisteHinzufuegen)), this);
    anrufliste_->setObjectName(QStringLiteral("AnruflisteHinzufuegen"));
    anrufliste_->setAutoDefault(false);
    connect(anrufliste_, &QPushButton::clicked, this, [this] { AnruflisteHinzufuegen_Click(); });

    // The five column switches; their order matches the five flags in Anzeige(), Auswertungswerte
    // and Auswertungsauftrag.
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(Q(std::string(kAnzeigebeschriftungen[static_cast<std::size_t>(i)])), this);
        box->setObjectName(QStringLiteral("Anzeige%1").arg(i));
        connect(box, &QCheckBox::toggled, this, [this, i] { Anzeige_Click(i); });
        anzeige_[static_cast<std::size_t>(i)] = box;
    }
    netto_ = new QCheckBox(QStringLiteral("nett&o"), this);
    netto_->setObjectName(QStringLiteral("Netto"));
    connect(netto_, &QCheckBox::toggled, this, [this] { Netto_Click(); });

    namenUebersicht_ = new QTableWidget(this);
    namenUebersicht_->setObjectName(QStringLiteral("NamenUebersicht"));
    namenUebersicht_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    namenUebersicht_->setSelectionBehavior(QAbstractItemView::SelectRows);
    namenUebersicht_->setSelectionMode(QAbstractItemView::SingleSelection);
    namenUebersicht_->verticalHeader()->hide();
    namenUebersicht_->installEventFilter(this);
    namenUebersicht_->setColumnCount(2);
    namenUebersicht_->setHorizontalHeaderLabels({QStringLiteral("Gespräche"), QString()});
    namenUebersicht_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The names take what the amounts leave, up to the grid's right edge.
    namenUebersicht_->horizontalHeader()->setMinimumSectionSize(1);
    namenUebersicht_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    gesamt_ = new QLabel(this);
    gesamt_->setObjectName(QStringLiteral("Gesamt"));
    gesamt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fett = gesamt_->font();
    fett.setBold(true);
    gesamt_->setFont(fett);

    // Watches log files opened with Edit_Click, so that saving in the editor re-evaluates.
    beobachter_ = new QFileSystemWatcher(this);
    connect(beobachter_, &QFileSystemWatcher::fileChanged, this, [this] { Logdatei_Geaendert(); });

    // Tab order follows the layout from period to result grid.
    setTabOrder(zeitraum_[0], zeitraum_[1]);
    setTabOrder(zeitraum_[1], sortTyp_);
    setTabOrder(sortTyp_, wenn_);
    setTabOrder(wenn_, auswListe_);
    setTabOrder(auswListe_, namenUebersicht_);
}

void Auswertung::Laden() {
    // Today's date is passed so that stored values can be read against the current day.
    const Datum heute = anwendung_.uhr.Heute();
    const Auswertungswerte werte = AuswertungswerteLesen(anwendung_.einstellungen, heute);
    // The stored place is in twips from the top left of the screen's free area; without a stored
    // place, the default size is centred on the main window.
    if (werte.lage) {
        // Without a screen a fixed area is assumed so the positioning below still has a rectangle
        // to test.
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
    // The combo entries and data list must exist before the stored comparison and data selection
    // can be matched against them.
    ListenFuellen();
    {
        Automatisch l(listenAutomatisch_);
        // Index 0 first, so a stored comparison that VergleichAuswaehlen cannot match still leaves
        // a defined choice.
        wenn_->setCurrentIndex(0);
        // The comparison texts are collected as strings because VergleichAuswaehlen matches the
        // stored text against them.
        const std::vector<std::string> eintraege = [this] {
            std::vector<std::string> e;
            for (int i = 0; i < wenn_->count(); ++i) {
                e.push_back(S(wenn_->itemText(i)));
            }
            return e;
        }();
        wenn_->setCurrentIndex(VergleichAuswaehlen(eintraege, werte.vergleich));
        // DatenAuswaehlen yields one flag per data entry, so its length matches the list just
        // filled.
        const std::vector<bool> auswahl = DatenAuswaehlen(datenEintraege_, werte);
        for (std::size_t i = 0; i < auswahl.size(); ++i) {
            auswListe_->item(static_cast<int>(i))->setSelected(auswahl[i]);
        }
    }
    // One empty row and state Neu: nothing is evaluated until Zeigen; NeuAuswerten and
    // Zeitraum_Change do nothing in this state.
    namenUebersicht_->setRowCount(1);
    gitter_ = Gitter::Neu;
    // Set before MindestgroesseSetzen, and from now on ListenFuellen recomputes the minimum size
    // itself.
    geladen_ = true;
    MindestgroesseSetzen();
    Layout();
}

// Rebuilds the data list and the comparison combo from the provider directory; the caller must
// restore selection and comparison, since both lists are cleared.
void Auswertung::ListenFuellen() {
    Automatisch l(listenAutomatisch_);
    std::vector<std::string> anbieter;
    const auto& wahl = anwendung_.fenster.AnbieterWahl;
    for (int i = 0; i < anwendung_.verzeichnis.anzahl(); ++i) {
        // A provider's name comes from the selection's entries where one exists for its index,
        // otherwise from the directory; with three providers and two entries, the third uses its
        // directory name.
        anbieter.push_back(i < wahl.anzahl()
                               ? wahl.eintraege[static_cast<std::size_t>(i)]
                               : anwendung_.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name);
    }
    const bool crosspoint = !anwendung_.fenster.CrosspointDatei.empty();
    // The log name for the index one past the last provider, with a count one larger; whether that
    // file exists decides which entries Dateneintraege adds.
    const auto alterLog =
        Logdateiname(anwendung_, anwendung_.verzeichnis.anzahl(), anwendung_.verzeichnis.anzahl() + 1);
    datenEintraege_ = Dateneintraege(anbieter, DateiVorhanden(alterLog), crosspoint);
    // The Crosspoint entry, when a Crosspoint file is configured, is the last of the log entries;
    // -1 marks that there is none.
    crosspointEintrag_ = crosspoint ? static_cast<int>(datenEintraege_.size()) - 1 : -1;
    // Call lists follow all log entries; Quellen and Vermessen tell them apart by this index.
    anruflistenAnfang_ = static_cast<int>(datenEintraege_.size());
    anruflisten_ = AnruflistenLesen(anwendung_.einstellungen);
    for (const auto& liste : anruflisten_) {
        datenEintraege_.push_back(Anruflisteneintrag(liste));
    }
    auswListe_->clear();
    for (const std::string& eintrag : datenEintraege_) {
        auswListe_->addItem(Q(eintrag));
    }
    wenn_->clear();
    for (const std::string& eintrag : Vergleichseintraege(anbieter)) {
        wenn_->addItem(Q(eintrag));
    }
    // New names may need a wider left column.
    vermessen_.clear();
    if (geladen_) {
        MindestgroesseSetzen();
    }
}

// Clearing first turns Neu or Gefuellt into Leer, which AuswertungBerechnen needs before it will
// run.
void Auswertung::Zeigen() {
    show();
    raise();
    activateWindow();
    AuswertungLeeren();
    AuswertungBerechnen();
}

// A hidden window is not evaluated; Zeigen evaluates when it next comes up.
void Auswertung::Auffrischen() {
    if (!isVisible()) {
        return;
    }
    AuswertungLeeren();
    AuswertungBerechnen();
}

// Nothing is stored before Laden has filled the controls, so empty fields never overwrite the
// stored choices.
void Auswertung::Entladen() {
    if (!geladen_) {
        return;
    }
    Auswertungswerte w;
    w.von = S(zeitraum_[0]->text());
    w.bis = S(zeitraum_[1]->text());
    // currentIndex is -1 for an empty combo; the stored sort is never below 0.
    w.sortTyp = std::max(0, sortTyp_->currentIndex());
    w.anzeige = Anzeige();
    std::vector<bool> auswahl(datenEintraege_.size());
    // Bounded by both sizes so a list and an entry vector of different lengths cannot index past
    // either.
    for (int i = 0; i < auswListe_->count() && i < static_cast<int>(auswahl.size()); ++i) {
        auswahl[static_cast<std::size_t>(i)] = auswListe_->item(i)->isSelected();
    }
    w.daten = DatenText(datenEintraege_, auswahl);
    w.vergleich = S(wenn_->currentText());
    w.netto = netto_->isChecked();
    // The stored place is relative to the screen's free area, the same way Laden reads it back.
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
    // The guard keeps the five toggled signals from each starting Anzeige_Click evaluations.
    Automatisch a(anzeigeAutomatisch_);
    for (std::size_t i = 0; i < 5; ++i) {
        anzeige_[i]->setChecked(anzeige[i]);
    }
}

// Leaves one empty row and state Leer, so the next AuswertungBerechnen runs and Zeitraum_Change
// has nothing stale left to show.
void Auswertung::AuswertungLeeren() {
    namenUebersicht_->clearContents();
    namenUebersicht_->setRowCount(1);
    gesamt_->clear();
    gitter_ = Gitter::Leer;
}

// Turns each selected data entry into a source in list order: call lists carry their file path,
// the Crosspoint entry an empty name, and every other entry the log file for its index.
std::vector<Auswertungsquelle> Auswertung::Quellen() const {
    std::vector<Auswertungsquelle> quellen;
    const int anzahl = static_cast<int>(datenEintraege_.size());
    for (int i = 0; i < auswListe_->count(); ++i) {
        if (!auswListe_->item(i)->isSelected()) {
            continue;
        }
        // The second test keeps the index inside anruflisten_ even when the list holds more rows
        // than stored lists.
        if (i >= anruflistenAnfang_ && i - anruflistenAnfang_ < static_cast<int>(anruflisten_.size())) {
            quellen.push_back({.eintrag = datenEintraege_[static_cast<std::size_t>(i)],
                               .pfad = anruflisten_[static_cast<std::size_t>(i - anruflistenAnfang_)],
                               .anrufliste = true});
            continue;
        }
        const bool crosspoint = i == crosspointEintrag_;
        quellen.push_back({crosspoint ? std::string() : datenEintraege_[static_cast<std::size_t>(i)],
                           Logdateiname(anwendung_, i, anzahl), crosspoint});
    }
    return quellen;
}

// Returns true only when results were shown; false when a run is already going, the grid is not
// Leer, or a date was invalid.
bool Auswertung::AuswertungBerechnen() {
    const MeldungenUeber meldungen(anwendung_.plattform, S(objectName()));
    if (laeuft_ || gitter_ != Gitter::Leer) {
        return false;
    }
    laeuft_ = true;
    const Anzeigeeinstellungen geld = anwendung_.Anzeige();
    // The amount heading carries the current money unit before any result arrives.
    namenUebersicht_->setHorizontalHeaderItem(1, new QTableWidgetItem(Q(Einheitentext({}, geld))));
    namenUebersicht_->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Moment bitte...")));
    // User input is excluded, so the waiting text is painted without clicks reaching the window
    // before laeuft_ matters.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    Auswertungsauftrag auftrag;
    auftrag.von = S(zeitraum_[0]->text());
    auftrag.bis = S(zeitraum_[1]->text());
    auftrag.aktuellesJahr = static_cast<int>(anwendung_.uhr.Heute().year());
    auftrag.sortTyp = sortTyp_->currentIndex();
    auftrag.anzeige = Anzeige();
    auftrag.netto = netto_->isChecked();
    auftrag.geld = geld;
    auftrag.quellen = Quellen();
    auftrag.eigeneVorwahl = anwendung_.fenster.OrtVon.text;
    auftrag.partnernummern = Partnernummern(anwendung_);
    std::unique_ptr<Vergleichsrechner> rechner;
    // Index 0 means no comparison; the last entry asks the factory for -1, any other for its index
    // minus one. With five entries, index 4 gives -1 and index 2 gives 1.
    const int wenn = wenn_->currentIndex();
    if (wenn > 0 && vergleich_) {
        rechner = vergleich_(wenn == wenn_->count() - 1 ? -1 : wenn - 1);
    }
    // The calculator lives in rechner until this method returns, which covers the whole core run.
    auftrag.vergleich = rechner.get();
    auftrag.vergleichstext = S(wenn_->currentText());
    // Events go through now and then, so the window stays responsive;
    // laeuft_ keeps a second run from starting inside this one.
    QElapsedTimer uhr;
    uhr.start();
    // Called by the core during its work; at most about every 50 ms it lets all events through,
    // user input included.
    auftrag.ereignisse = [&uhr] {
        if (uhr.elapsed() >= 50) {
            QApplication::processEvents();
            uhr.restart();
        }
    };
    Auswertungsergebnis ergebnis = zarn::AuswertungBerechnen(auftrag, anwendung_.plattform);
    // The core names the bad field: it is emptied and, if the window is visible, focused for a new
    // date.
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
    // The core may return normalised dates and changed display flags; showing them keeps the
    // controls in line with the figures.
    zeitraum_[0]->setText(Q(ergebnis.von));
    zeitraum_[1]->setText(Q(ergebnis.bis));
    AnzeigeSetzen(ergebnis.anzeige);
    ergebnis_ = std::move(ergebnis);
    Ergebnisanzeigen();
    laeuft_ = false;
    return true;
}

// Fills the grid from ergebnis_, which must hold a completed run; kopf needs as many headings as
// columns.
void Auswertung::Ergebnisanzeigen() {
    const auto& e = ergebnis_;
    namenUebersicht_->clearContents();
    // The comparison adds a third column; Layout later reads the column count to size the amount
    // columns.
    namenUebersicht_->setColumnCount(e.mitVergleich ? 3 : 2);
    QStringList kopf;
    for (int i = 0; i < namenUebersicht_->columnCount(); ++i) {
        kopf << Q(e.kopf[static_cast<std::size_t>(i)]);
    }
    namenUebersicht_->setHorizontalHeaderLabels(kopf);
    // With no rows, one row holds the no-data text, so the grid never appears blank after a run.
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
    // Selects the first amount cell so the grid has a current row for keyboard use.
    namenUebersicht_->setCurrentCell(0, 1);
    gesamt_->setText(Q(e.gesamt));
    gitter_ = Gitter::Gefuellt;
    Layout();
}

// Re-evaluates after a change of choice; in state Neu nothing happens, since the window was never
// shown. Focus goes to `fokus` only when the run succeeded.
void Auswertung::NeuAuswerten(QWidget* fokus) {
    if (gitter_ == Gitter::Neu) {
        return;
    }
    AuswertungLeeren();
    if (AuswertungBerechnen() && fokus != nullptr) {
        fokus->setFocus();
    }
}

// Only clears; the new period is evaluated on Enter or when the field loses focus.
void Auswertung::Zeitraum_Change(int) {
    if (gitter_ != Gitter::Neu) {
        AuswertungLeeren();
    }
}

// Returns true when the key was handled here and must not reach the line edit.
bool Auswertung::Zeitraum_KeyPress(int i, QKeyEvent* taste) {
    const auto zeichen = Tastenzeichen(taste, false);
    if (!zeichen) {
        return false;
    }
    // Enter is consumed even when the evaluation fails; on success focus moves from the first date
    // to the second, and from the second to the data list.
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
    // DatumTaste may rewrite the whole text (verbraucht) or substitute another character; the
    // field is updated only when the text really changed.
    const Tastenwirkung wirkung = DatumTaste(text, anwendung_.uhr, *zeichen);
    if (wirkung.verbraucht) {
        if (text != S(feld->text())) {
            feld->setText(Q(text));
            Zeitraum_Change(i);
        }
        return true;
    }
    // A different printable replacement (code 32 or above) is inserted at the cursor in place of
    // the typed key.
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

// Selecting all under the guard turns the many selection signals into one evaluation by the call
// below.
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

// The chosen sort may force some columns on or off; AnzeigeSetzen's own guard keeps that from
// re-evaluating twice.
void Auswertung::SortTyp_Click() {
    const int sort = sortTyp_->currentIndex();
    const auto anzeige = SortierungGewaehlt(sort, Anzeige());
    if (anzeige != Anzeige()) {
        AnzeigeSetzen(anzeige);
    }
    // Set while Laden or Anzeige_Click changes the sort, so only a user's choice re-evaluates
    // here.
    if (sortierungAutomatisch_) {
        return;
    }
    NeuAuswerten(nullptr);
}

// A column switch may require another sort; changing it under sortierungAutomatisch_ keeps
// SortTyp_Click from evaluating, leaving one evaluation below.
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
    // Laden sets netto under anzeigeAutomatisch_, so restoring it does not evaluate.
    if (anzeigeAutomatisch_) {
        return;
    }
    NeuAuswerten(nullptr);
}

// Opens the log of the first selected entry only.
void Auswertung::Edit_Click() {
    const MeldungenUeber meldungen(anwendung_.plattform, S(objectName()));
    int gewaehlt = -1;
    for (int i = 0; i < auswListe_->count(); ++i) {
        if (auswListe_->item(i)->isSelected()) {
            gewaehlt = i;
            break;
        }
    }
    if (gewaehlt < 0) {
        return;
    }
    // The path uses the same index and count as Quellen, so the file opened is the one evaluated.
    const auto pfad = Logdateiname(anwendung_, gewaehlt, static_cast<int>(datenEintraege_.size()));
    if (!DateiVorhanden(pfad)) {
        anwendung_.plattform.Meldung("Für " + datenEintraege_[static_cast<std::size_t>(gewaehlt)] +
                                         " sind noch keine Daten protokolliert",
                                     Symbol::Information);
        return;
    }
    // The desktop's editor returns at once; a change on disk brings the
    // new evaluation instead of waiting for the editor to end.
    const QString datei = Q(std::filesystem::absolute(pfad).string());
    // Absolute paths, so the check matches the paths QFileSystemWatcher already reports.
    if (!beobachter_->files().contains(datei)) {
        beobachter_->addPath(datei);
    }
    if (!anwendung_.plattform.Oeffnen(pfad.string())) {
        anwendung_.plattform.Meldung("Die Datei " + pfad.string() + " konnte nicht geöffnet werden.",
                                     Symbol::Fehler);
    }
}

// Watches stop on a file that was removed; such paths are dropped here.
void Auswertung::Logdatei_Geaendert() {
    // Editors save by replacing the file: watch the new one as well.
    for (const QString& datei : beobachter_->files()) {
        if (!QFileInfo::exists(datei)) {
            beobachter_->removePath(datei);
        }
    }
    // The delay lets a save that replaces the file finish before the logs are watched again and
    // read; only logs of still selected entries that exist are added.
    QTimer::singleShot(200, this, [this] {
        for (int i = 0; i < auswListe_->count(); ++i) {
            const QString datei = Q(std::filesystem::absolute(
                                        Logdateiname(anwendung_, i, static_cast<int>(datenEintraege_.size())))
                                        .string());
            if (QFileInfo::exists(datei) && !beobachter_->files().contains(datei) &&
                auswListe_->item(i)->isSelected()) {
                beobachter_->addPath(datei);
            }
        }
        // Only a shown result is redone; an emptied or new grid waits for its own trigger.
        if (gitter_ == Gitter::Gefuellt) {
            NeuAuswerten(nullptr);
        }
    });
}

void Auswertung::Export_Click() {
    const MeldungenUeber meldungen(anwendung_.plattform, S(objectName()));
    // Exports ergebnis_, which only matches the grid while it is Gefuellt.
    if (gitter_ != Gitter::Gefuellt) {
        return;
    }
    const auto pfad = anwendung_.plattform.DateiSpeichernWaehlen("Auswertung exportieren", "Auswertung.csv",
                                                                 "CSV-Dateien (*.csv)|*.csv");
    if (!pfad) {
        return;
    }
    if (!AuswertungExportieren(ergebnis_, *pfad)) {
        anwendung_.plattform.Meldung(kExportFehler + pfad->string(), Symbol::Fehler);
    }
}

void Auswertung::AnruflisteHinzufuegen_Click() {
    const MeldungenUeber meldungen(anwendung_.plattform, S(objectName()));
    const auto pfad = anwendung_.plattform.DateiOeffnenWaehlen("Anrufliste hinzufügen",
                                                               "Anruflisten (*.csv *.txt);;Alle Dateien (*)");
    if (!pfad) {
        return;
    }
    // The error text comes from AnruflisteHinzufuegen and is shown as is; nothing is stored on
    // failure.
    const auto listen = AnruflisteHinzufuegen(AnruflistenLesen(anwendung_.einstellungen), *pfad);
    if (!listen) {
        anwendung_.plattform.Meldung(listen.error(), Symbol::Fehler);
        return;
    }
    AnruflistenSchreiben(anwendung_.einstellungen, *listen);
    // The lists are filled anew: the selection, the comparison and the
    // new list chosen keep what the user sees.
    std::vector<bool> auswahl(datenEintraege_.size());
    for (int i = 0; i < auswListe_->count() && i < static_cast<int>(auswahl.size()); ++i) {
        auswahl[static_cast<std::size_t>(i)] = auswListe_->item(i)->isSelected();
    }
    // The current selection as text plus the new list's entry, so after refilling the new list is
    // selected as well.
    const std::string gespeichert = DatenText(datenEintraege_, auswahl) + Anruflisteneintrag(listen->back());
    {
        // The guard covers ListenFuellen, the restored comparison and the reselection; one
        // evaluation follows after it.
        Automatisch l(listenAutomatisch_);
        const int wenn = wenn_->currentIndex();
        ListenFuellen();
        wenn_->setCurrentIndex(wenn);
        const std::vector<bool> neu = DatenAuswaehlen(datenEintraege_, gespeichert);
        for (std::size_t i = 0; i < neu.size(); ++i) {
            auswListe_->item(static_cast<int>(i))->setSelected(neu[i]);
        }
    }
    AuswListe_Click();
}

// Places all controls from a layout computed in twips for the current size; the font size is part
// of that layout and measured through Vermessen.
void Auswertung::Layout() {
    const Auswertungsanordnung a =
        AuswertungsanordnungBerechnen(PixelInTwips(this, width(), true), PixelInTwips(this, height(), false),
                                      [this](double grad) { return Vermessen(grad); });
    // Fonts and the grid row height are only set when the computed size changes, since setFont
    // would redo layouts on every resize.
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
        // Controls are found by object name, so names in the computed layout must match those
        // given in Aufbauen.
        QWidget* w = name == "Rahmen0" ? rahmen0_ : findChild<QWidget*>(Q(name));
        if (w == nullptr) {
            continue;
        }
        // From the edges, so that edges that meet in twips meet in pixels.
        const int links = TwipsInPixel(this, r.links, true), oben = TwipsInPixel(this, r.oben, false);
        // Width and height come from converting both edges: left 100 and width 50 twips give
        // px(150) minus px(100), so a neighbour starting at 150 twips touches exactly. Each size
        // is at least one pixel.
        w->setGeometry(links, oben, std::max(1, TwipsInPixel(this, r.links + r.breite, true) - links),
                       std::max(1, TwipsInPixel(this, r.oben + r.hoehe, false) - oben));
    }
    // Three columns mean a comparison is shown; the names column keeps its stretch and the amount
    // columns get fixed widths.
    const bool mitVergleich = namenUebersicht_->columnCount() == 3;
    const int innen = namenUebersicht_->width() - 2 * namenUebersicht_->frameWidth();
    const std::vector<int> spalten =
        AuswertungsSpalten(PixelInTwips(this, innen, true), mitVergleich, a.bedarf.zahlenspalte);
    for (std::size_t s = 1; s < spalten.size(); ++s) {
        namenUebersicht_->horizontalHeader()->setSectionResizeMode(static_cast<int>(s), QHeaderView::Fixed);
        namenUebersicht_->setColumnWidth(static_cast<int>(s), TwipsInPixel(this, spalten[s], true));
    }
}

// Measures, for one font size, what the labels, buttons, combos and fields need in twips; results
// are cached in vermessen_ and dropped by ListenFuellen when names change.
Auswertungsbedarf Auswertung::Vermessen(double schriftgrad) {
    // The key counts quarter points: 8.25 gives 33, 8.3 also 33, so nearby sizes share one entry.
    const int schluessel = static_cast<int>(std::lround(schriftgrad * 4));
    if (const auto it = vermessen_.find(schluessel); it != vermessen_.end()) {
        return it->second;
    }
    QFont schrift = QApplication::font();
    schrift.setPointSizeF(schriftgrad);
    QFont fett = schrift;
    fett.setBold(true);
    const QFontMetrics fm(schrift, this);
    // One pixel more than Qt asks for: edges are rounded to pixels on
    // their own.
    const auto breit = [this](int pixel) { return PixelInTwips(this, pixel + 1, true); };
    const auto hoch = [this](int pixel) { return PixelInTwips(this, pixel, false); };
    Auswertungsbedarf b;
    int knopf = 0;
    // What Qt's own controls ask for with this writing and these texts.
    const auto hinweis = [&](QWidget& w, const QFont& f) {
        w.setFont(f);
        const QSize groesse = w.sizeHint();
        return groesse;
    };
    for (QWidget* w : std::initializer_list<QWidget*>{zeitraumLabel_[0], zeitraumLabel_[1], sortLabel_,
                                                      wennLabel_, datenLabel_, hinweis_}) {
        QLabel probe(static_cast<QLabel*>(w)->text());
        b.breiten[S(w->objectName())] = breit(hinweis(probe, schrift).width());
        b.zeile = std::max(b.zeile, hoch(probe.sizeHint().height()));
    }
    for (QPushButton* k : {alle_, edit_, export_, anrufliste_}) {
        QPushButton probe(k->text());
        const QSize g = hinweis(probe, schrift);
        b.breiten[S(k->objectName())] = breit(g.width());
        knopf = std::max(knopf, g.height());
    }
    for (QCheckBox* k : anzeige_) {
        QCheckBox probe(k->text());
        b.breiten[S(k->objectName())] = breit(hinweis(probe, schrift).width());
    }
    {
        QCheckBox probe(netto_->text());
        b.breiten[S(netto_->objectName())] = breit(hinweis(probe, schrift).width());
    }
    for (QComboBox* k : {sortTyp_, wenn_}) {
        QComboBox probe;
        for (int i = 0; i < k->count(); ++i) {
            probe.addItem(k->itemText(i));
        }
        probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const QSize g = hinweis(probe, schrift);
        b.breiten[S(k->objectName())] = breit(g.width());
        knopf = std::max(knopf, g.height());
    }
    {
        QLineEdit probe;
        const QSize g = hinweis(probe, schrift);
        // A line edit asks for 17 "x"; the period needs its ten characters
        // and the cursor.
        const int rand = g.width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
        const int feld = fm.horizontalAdvance(QStringLiteral("00.00.0000")) + rand + 2;
        b.breiten["Zeitraum0"] = b.breiten["Zeitraum1"] = breit(feld);
        knopf = std::max(knopf, g.height());
    }
    b.knopf = hoch(knopf);
    // The logs' names in the data list, beside its scroll bar; the names of
    // call lists are the user's file names and may scroll sideways.
    int eintrag = 0;
    // Only log entries set the width; call list names may be long and can scroll.
    for (int i = 0; i < anruflistenAnfang_ && i < auswListe_->count(); ++i) {
        eintrag = std::max(eintrag, fm.horizontalAdvance(auswListe_->item(i)->text()));
    }
    const int rahmen = auswListe_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, auswListe_);
    const int rand = auswListe_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, auswListe_);
    const int leiste = auswListe_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, auswListe_);
    // Longest log name plus frame and focus margin on both sides, the scroll bar and 4 pixels.
    b.breiten["AuswListe"] = breit(eintrag + 2 * rahmen + 2 * rand + leiste + 4);
    b.gitterzeile = hoch(fm.height() + 4);
    // An amount column holds "99999.99" and its heading.
    const QFontMetrics fmKopf(schrift, this);
    int zahl = fm.horizontalAdvance(QStringLiteral("99999.99"));
    for (const QString& kopf : {QStringLiteral("Vergl."), Q(Einheitentext({}, anwendung_.Anzeige()))}) {
        zahl = std::max(zahl, fmKopf.horizontalAdvance(kopf));
    }
    // 16 pixels beyond the widest sample number or heading.
    b.zahlenspalte = breit(zahl + 16);
    // The total line with the longest comparison name it can show.
    QString laengster;
    for (int i = 0; i < wenn_->count(); ++i) {
        if (wenn_->itemText(i).size() > laengster.size()) {
            laengster = wenn_->itemText(i);
        }
    }
    {
        // The sample total uses the longest comparison text and is measured in bold, as gesamt_ is
        // shown.
        QLabel probe(QStringLiteral("Gesamt  999999.99 EUR / ") + laengster +
                     QStringLiteral("  999999.99 EUR"));
        b.breiten["Gesamt"] = breit(hinweis(probe, fett).width());
    }
    vermessen_[schluessel] = b;
    return b;
}

// Asks the layout code for the smallest size at which its measured controls still fit, and sets it
// in pixels.
void Auswertung::MindestgroesseSetzen() {
    const Auswertungsgroesse g = AuswertungsMindestgroesse([this](double grad) { return Vermessen(grad); });
    setMinimumSize(TwipsInPixel(this, g.breite, true), TwipsInPixel(this, g.hoehe, false));
}

void Auswertung::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    // Every resize redoes the placement, since controls are placed by hand and not by a Qt layout.
    Layout();
}

void Auswertung::closeEvent(QCloseEvent* ereignis) {
    // Choices and window place are stored before the window closes.
    Entladen();
    QDialog::closeEvent(ereignis);
}

void Auswertung::changeEvent(QEvent* ereignis) {
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Applies the stored foreground setting each time the window becomes active.
        VordergrundAnwenden(this, anwendung_.einstellungen);
    }
    QDialog::changeEvent(ereignis);
}

bool Auswertung::eventFilter(QObject* objekt, QEvent* ereignis) {
    // For the two date fields the filter returns what Zeitraum_KeyPress decides for keys and lets
    // all other events pass on.
    for (int i = 0; i < 2; ++i) {
        if (objekt != zeitraum_[static_cast<std::size_t>(i)]) {
            continue;
        }
        QLineEdit* feld = zeitraum_[static_cast<std::size_t>(i)];
        switch (ereignis->type()) {
        case QEvent::FocusIn:
            // Deferred, so a mouse click that gave the focus does not clear the selection again
            // after it is made.
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
            break;
        case QEvent::FocusOut:
            // Leaving a date field evaluates, but only from Leer; unchanged fields leave a shown
            // result alone.
            Zeitraum_LostFocus(i);
            break;
        case QEvent::KeyPress:
            return Zeitraum_KeyPress(i, static_cast<QKeyEvent*>(ereignis));
        default:
            break;
        }
        return false;
    }
    // Enter walks focus from the data list to the grid and from the grid back to the first date
    // field.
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
