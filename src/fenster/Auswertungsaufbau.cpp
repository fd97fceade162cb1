// The evaluation window's controls, created once: the period frame, the
// sort and comparison lists, the data list with its buttons, the column
// boxes and the grid with the total line. Where they stand is the layout's
// (Auswertungsvermessung.cpp); what they show is the window's.

#include "fenster/Auswertung.h"
#include "fenster/Fensterhilfen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace zarn::fenster {

// Builds the four control groups first, because the watcher's handler and the tab-order calls
// below need every one of those widgets to exist already.
void Auswertung::Aufbauen() {
    ZeitraumAufbauen();
    ListenAufbauen();
    KnoepfeAufbauen();
    GitterAufbauen();

    // The watcher is owned by the dialog and starts out empty; Edit_Click adds the opened log, and
    // each change reaches Logdatei_Geaendert, which evaluates again only while the grid is filled.
    beobachter_ = new QFileSystemWatcher(this);
    connect(beobachter_, &QFileSystemWatcher::fileChanged, this, [this] { Logdatei_Geaendert(); });

    // Keyboard order runs from the two period fields through sort and comparison to the data list
    // and the grid.
    setTabOrder(zeitraum_[0], zeitraum_[1]);
    setTabOrder(zeitraum_[1], sortTyp_);
    setTabOrder(sortTyp_, wenn_);
    setTabOrder(wenn_, auswListe_);
    setTabOrder(auswListe_, namenUebersicht_);
}

void Auswertung::ZeitraumAufbauen() {
    rahmen0_ = new QGroupBox(QStringLiteral("Zeitraum"), this);
    // Layout finds this frame through rahmen0_ by the name "Rahmen0", and every other control by
    // its object name, so each name set here must match the layout model's keys and the
    // measurement keys.
    rahmen0_->setObjectName(QStringLiteral("Rahmen0"));
    const std::array<QString, 2> beschriftungen{QStringLiteral("&von"), QStringLiteral("&bis")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(beschriftungen[static_cast<std::size_t>(i)], rahmen0_);
        label->setObjectName(QStringLiteral("Zeitraumlabel%1").arg(i));
        auto* feld = new QLineEdit(rahmen0_);
        feld->setObjectName(QStringLiteral("Zeitraum%1").arg(i));
        // Ten characters is what SteuerelementeVermessen sizes the field for, measured as
        // "00.00.0000".
        feld->setMaxLength(10);
        label->setBuddy(feld);
        // Lets the window's eventFilter see this field's key and focus events.
        feld->installEventFilter(this);
        // textEdited fires only for the user's typing, not for setText, so filling the fields from
        // code does not reach Zeitraum_Change.
        connect(feld, &QLineEdit::textEdited, this, [this, i] { Zeitraum_Change(i); });
        zeitraumLabel_[static_cast<std::size_t>(i)] = label;
        zeitraum_[static_cast<std::size_t>(i)] = feld;
    }
}

void Auswertung::ListenAufbauen() {
    sortLabel_ = new QLabel(QStringLiteral("&Sortierung"), this);
    sortLabel_->setObjectName(QStringLiteral("LabelSortierung"));
    sortTyp_ = new QComboBox(this);
    sortTyp_->setObjectName(QStringLiteral("SortTyp"));
    sortLabel_->setBuddy(sortTyp_);
    // currentIndexChanged also fires when the window fills or sets the list itself; the
    // Automatisch flags exist to tell such changes from the user's.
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
    // Ctrl and Shift pick several sources, as the hint label says; Auswahl() reads the selection
    // back as one flag per row.
    auswListe_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auswListe_->installEventFilter(this);
    datenLabel_->setBuddy(auswListe_);
    // Also fires when AuswahlSetzen changes the selection; AnruflisteHinzufuegen_Click therefore
    // calls AuswListe_Click once itself after its flag is released.
    connect(auswListe_, &QListWidget::itemSelectionChanged, this, [this] { AuswListe_Click(); });
}

void Auswertung::KnoepfeAufbauen() {
    hinweis_ = new QLabel(QStringLiteral("Strg: Mehrfachwahl"), this);
    hinweis_->setObjectName(QStringLiteral("Hinweis"));
    const auto knopf = [this](const QString& text, const char* name, auto handler) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        // Without autoDefault a focused button does not become the dialog's default, so Enter in a
        // field or list presses no button.
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, handler);
        return k;
    };
    alle_ = knopf(QStringLiteral("&Alle"), "Alle", [this] { Alle_Click(); });
    edit_ = knopf(QStringLiteral("B&earbeiten"), "Edit", [this] { Edit_Click(); });
    export_ = knopf(QStringLiteral("E&xport…"), "Export", [this] { Export_Click(); });
    anrufliste_ = knopf(Q(std::string(kAnruflisteHinzufuegen)), "AnruflisteHinzufuegen",
                        [this] { AnruflisteHinzufuegen_Click(); });

    // Indexes 0 to 4 match the std::array<bool, 5> that Anzeige() and AnzeigeSetzen use.
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(Q(std::string(kAnzeigebeschriftungen[static_cast<std::size_t>(i)])), this);
        box->setObjectName(QStringLiteral("Anzeige%1").arg(i));
        connect(box, &QCheckBox::toggled, this, [this, i] { Anzeige_Click(i); });
        anzeige_[static_cast<std::size_t>(i)] = box;
    }
    netto_ = new QCheckBox(QStringLiteral("nett&o"), this);
    netto_->setObjectName(QStringLiteral("Netto"));
    connect(netto_, &QCheckBox::toggled, this, [this] { Netto_Click(); });
}

void Auswertung::GitterAufbauen() {
    namenUebersicht_ = new QTableWidget(this);
    namenUebersicht_->setObjectName(QStringLiteral("NamenUebersicht"));
    namenUebersicht_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    namenUebersicht_->setSelectionBehavior(QAbstractItemView::SelectRows);
    namenUebersicht_->setSelectionMode(QAbstractItemView::SingleSelection);
    namenUebersicht_->verticalHeader()->hide();
    namenUebersicht_->installEventFilter(this);
    // Layout treats a three-column grid as one with a comparison column, which is also fixed in
    // width beside the amount.
    namenUebersicht_->setColumnCount(2);
    namenUebersicht_->setHorizontalHeaderLabels({QStringLiteral("Gespräche"), QString()});
    namenUebersicht_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The names take what the amounts leave, up to the grid's right edge.
    namenUebersicht_->horizontalHeader()->setMinimumSectionSize(1);
    // Only column 0 stretches; Layout sets the later columns to Fixed with widths from
    // AuswertungsSpalten.
    namenUebersicht_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    gesamt_ = new QLabel(this);
    gesamt_->setObjectName(QStringLiteral("Gesamt"));
    gesamt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fett = gesamt_->font();
    // ListenVermessen measures this line in bold, and Layout sets the bold font again at every new
    // font size.
    fett.setBold(true);
    gesamt_->setFont(fett);
}

} // namespace zarn::fenster
