#include "fenster/Auswertung.h"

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

#include "auswertung/Auswertungsexport.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Vergleichsgrundlage.h"
#include "bedienung/Eingabetasten.h"
#include "fenster/Fensterhilfen.h"

namespace zarn::fenster {
namespace {

bool IstEnter(const QKeyEvent* taste) {
    return taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
}

// Sets a flag for the lifetime of the object.
class Automatisch {
public:
    explicit Automatisch(bool& flagge) : flagge_(flagge), vorher_(flagge) { flagge_ = true; }
    ~Automatisch() { flagge_ = vorher_; }
    Automatisch(const Automatisch&) = delete;
    Automatisch& operator=(const Automatisch&) = delete;

private:
    bool& flagge_;
    bool vorher_;
};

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

void Auswertung::Aufbauen() {
    rahmen0_ = new QGroupBox(QStringLiteral("Zeitraum"), this);
    rahmen0_->setObjectName(QStringLiteral("Rahmen0"));
    const std::array<QString, 2> beschriftungen{QStringLiteral("&von"), QStringLiteral("&bis")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(beschriftungen[static_cast<std::size_t>(i)], rahmen0_);
        label->setGeometry(TwipsInPixel(this, 100, true), TwipsInPixel(this, 280 + 380 * i, false),
                           TwipsInPixel(this, 450, true), TwipsInPixel(this, 300, false));
        auto* feld = new QLineEdit(rahmen0_);
        feld->setObjectName(QStringLiteral("Zeitraum%1").arg(i));
        feld->setMaxLength(10);
        feld->setGeometry(TwipsInPixel(this, 560, true), TwipsInPixel(this, 260 + 380 * i, false),
                          TwipsInPixel(this, 1260, true), TwipsInPixel(this, 330, false));
        label->setBuddy(feld);
        feld->installEventFilter(this);
        connect(feld, &QLineEdit::textEdited, this, [this, i] { Zeitraum_Change(i); });
        zeitraum_[static_cast<std::size_t>(i)] = feld;
    }

    sortLabel_ = new QLabel(QStringLiteral("&Sortierung"), this);
    sortTyp_ = new QComboBox(this);
    sortTyp_->setObjectName(QStringLiteral("SortTyp"));
    sortLabel_->setBuddy(sortTyp_);
    connect(sortTyp_, &QComboBox::currentIndexChanged, this, [this] { SortTyp_Click(); });

    wennLabel_ = new QLabel(QStringLiteral("&Gebührenvergleich"), this);
    wenn_ = new QComboBox(this);
    wenn_->setObjectName(QStringLiteral("Wenn"));
    wennLabel_->setBuddy(wenn_);
    connect(wenn_, &QComboBox::currentIndexChanged, this, [this] { Wenn_Click(); });

    datenLabel_ = new QLabel(QStringLiteral("&Daten"), this);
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

    gesamt_ = new QLabel(this);
    gesamt_->setObjectName(QStringLiteral("Gesamt"));
    gesamt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fett = gesamt_->font();
    fett.setBold(true);
    gesamt_->setFont(fett);

    beobachter_ = new QFileSystemWatcher(this);
    connect(beobachter_, &QFileSystemWatcher::fileChanged, this, [this] { Logdatei_Geaendert(); });

    setTabOrder(zeitraum_[0], zeitraum_[1]);
    setTabOrder(zeitraum_[1], sortTyp_);
    setTabOrder(sortTyp_, wenn_);
    setTabOrder(wenn_, auswListe_);
    setTabOrder(auswListe_, namenUebersicht_);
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
        const std::vector<std::string> eintraege = [this] {
            std::vector<std::string> e;
            for (int i = 0; i < wenn_->count(); ++i) {
                e.push_back(S(wenn_->itemText(i)));
            }
            return e;
        }();
        wenn_->setCurrentIndex(VergleichAuswaehlen(eintraege, werte.vergleich));
        const std::vector<bool> auswahl = DatenAuswaehlen(datenEintraege_, werte.daten);
        for (std::size_t i = 0; i < auswahl.size(); ++i) {
            auswListe_->item(static_cast<int>(i))->setSelected(auswahl[i]);
        }
    }
    namenUebersicht_->setRowCount(1);
    gitter_ = Gitter::Neu;
    geladen_ = true;
    Layout();
}

void Auswertung::ListenFuellen() {
    Automatisch l(listenAutomatisch_);
    std::vector<std::string> anbieter;
    const auto& wahl = anwendung_.fenster.AnbieterWahl;
    for (int i = 0; i < anwendung_.verzeichnis.anzahl(); ++i) {
        anbieter.push_back(i < wahl.anzahl()
                               ? wahl.eintraege[static_cast<std::size_t>(i)]
                               : anwendung_.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name);
    }
    const bool crosspoint = !anwendung_.fenster.CrosspointDatei.empty();
    const auto alterLog =
        Logdateiname(anwendung_, anwendung_.verzeichnis.anzahl(), anwendung_.verzeichnis.anzahl() + 1);
    datenEintraege_ = Dateneintraege(anbieter, DateiVorhanden(alterLog), crosspoint);
    crosspointEintrag_ = crosspoint ? static_cast<int>(datenEintraege_.size()) - 1 : -1;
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
    std::vector<bool> auswahl(datenEintraege_.size());
    for (int i = 0; i < auswListe_->count() && i < static_cast<int>(auswahl.size()); ++i) {
        auswahl[static_cast<std::size_t>(i)] = auswListe_->item(i)->isSelected();
    }
    w.daten = DatenText(datenEintraege_, auswahl);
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

std::vector<Auswertungsquelle> Auswertung::Quellen() const {
    std::vector<Auswertungsquelle> quellen;
    const int anzahl = static_cast<int>(datenEintraege_.size());
    for (int i = 0; i < auswListe_->count(); ++i) {
        if (!auswListe_->item(i)->isSelected()) {
            continue;
        }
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

bool Auswertung::AuswertungBerechnen() {
    if (laeuft_ || gitter_ != Gitter::Leer) {
        return false;
    }
    laeuft_ = true;
    const Anzeigeeinstellungen geld = anwendung_.Anzeige();
    namenUebersicht_->setHorizontalHeaderItem(1, new QTableWidgetItem(Q(Einheitentext(false, true, geld))));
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
    auftrag.quellen = Quellen();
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

void Auswertung::Edit_Click() {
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
    if (!beobachter_->files().contains(datei)) {
        beobachter_->addPath(datei);
    }
    if (!anwendung_.plattform.Oeffnen(pfad.string())) {
        anwendung_.plattform.Meldung("Die Datei " + pfad.string() + " konnte nicht geöffnet werden.",
                                     Symbol::Fehler);
    }
}

void Auswertung::Logdatei_Geaendert() {
    // Editors save by replacing the file: watch the new one as well.
    for (const QString& datei : beobachter_->files()) {
        if (!QFileInfo::exists(datei)) {
            beobachter_->removePath(datei);
        }
    }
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
        if (gitter_ == Gitter::Gefuellt) {
            NeuAuswerten(nullptr);
        }
    });
}

void Auswertung::Export_Click() {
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
    const auto pfad = anwendung_.plattform.DateiOeffnenWaehlen("Anrufliste hinzufügen",
                                                               "Anruflisten (*.csv *.txt);;Alle Dateien (*)");
    if (!pfad) {
        return;
    }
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
    const std::string gespeichert = DatenText(datenEintraege_, auswahl) + Anruflisteneintrag(listen->back());
    {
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

void Auswertung::Layout() {
    const int breite = PixelInTwips(this, width(), true);
    const int hoehe = PixelInTwips(this, height(), false);
    const Auswertungslayout l =
        AuswertungslayoutBerechnen(breite, hoehe, namenUebersicht_->columnCount() == 3);
    auto setzen = [this](QWidget* w, const Rechteck& r) {
        w->setGeometry(TwipsInPixel(this, r.links, true), TwipsInPixel(this, r.oben, false),
                       TwipsInPixel(this, r.breite, true), TwipsInPixel(this, r.hoehe, false));
    };
    setzen(namenUebersicht_, l.gitter);
    for (std::size_t s = 0; s < l.spaltenbreiten.size(); ++s) {
        namenUebersicht_->setColumnWidth(static_cast<int>(s), TwipsInPixel(this, l.spaltenbreiten[s], true));
    }
    setzen(auswListe_, l.auswListe);
    setzen(gesamt_, l.gesamt);
    setzen(alle_, l.alle);
    setzen(hinweis_, l.hinweis);
    setzen(edit_, l.edit);
    setzen(anrufliste_, l.anrufliste);
    setzen(rahmen0_, {120, 60, 1920, 1100});
    setzen(sortLabel_, {120, 1200, 1920, 240});
    setzen(sortTyp_, {120, 1440, 1920, 330});
    setzen(wennLabel_, {120, 1800, 1920, 240});
    setzen(wenn_, {120, 2040, 1920, 330});
    setzen(datenLabel_, {120, 2400, 900, 240});
    edit_->setGeometry(TwipsInPixel(this, 1080, true), TwipsInPixel(this, 2380, false),
                       TwipsInPixel(this, 960, true), TwipsInPixel(this, 260, false));
    // The column boxes share the row above the grid with the export button.
    const int rechts = std::max(breite, 7700) - 1260;
    const int schritt = std::max(700, (rechts - 2160) / 6);
    int links = 2160;
    for (QCheckBox* box : anzeige_) {
        setzen(box, {links, 120, schritt - 40, 300});
        links += schritt;
    }
    setzen(netto_, {links, 120, schritt - 40, 300});
    setzen(export_, {rechts, 60, 1140, 380});
}

void Auswertung::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    Layout();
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
