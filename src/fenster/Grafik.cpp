/*
 * Shows the provider comparison window: for every provider, prices over the time of day or over
 * the call duration, drawn as curves with a legend button per curve. ZeigGrafik drives it. On
 * first use, Laden sizes and places the window and creates the legend buttons. Then a loop
 * collects the data (with a wait box after 250 ms), draws them through GrafikGeometrie and
 * GrafikMalen into the surface G, and runs the dialog modally. Neu_Click and Reset_Click hide the
 * window with grafikAgain_ set, so the loop collects and shows again. The range fields pass keys
 * through BereichTaste and are normalised by BereichNormalisieren, which keeps the duration range
 * in the settings. Places are designed in twips and converted through the logical DPI.
 */
#include "fenster/Grafik.h"

#include "basis/NeueDatei.h"
#include "basis/Zahltext.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Protokoll.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Grafikmaler.h"
#include "fenster/Hilfe.h"
#include "fenster/Warten.h"
#include "tarif/Zeittext.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSvgGenerator>
#include <QTimer>

#include <cmath>
#include <memory>

namespace zarn {

namespace {

// Places in 1/1440 inch within the client area.
constexpr int kEntwurfsbreite = 8895;
// The design size of the whole window less its title bar and frame.
constexpr int kEntwurfshoehe = 5190 - 400;
// Title bar and frame height in twips. Stored window heights include it: Laden subtracts it and
// LageSpeichern adds it back.
constexpr int kRahmenhoehe = 400;
// Both borders' width in twips, used the same way for the stored width.
constexpr int kRahmenbreite = 120;
// The bottom line's height, kept free below G.
constexpr int kZeilenhoehe = 255;
// Top of G in duration mode, leaving room for the range line; in time-of-day mode G starts at 0.
constexpr int kGObenDauer = 360;
// Legend button size in twips.
constexpr int kKnopfbreite = 200;
constexpr int kKnopfhoehe = 150;
// A collection that is over within this time shows no wait box.
constexpr int kWartenNachMs = 250;

} // namespace

// The drawing surface G: keeps the last picture, paints it, and reports the
// mouse for the readout.
class Grafikflaeche final : public QWidget {
public:
    // WA_OpaquePaintEvent is kept true by paintEvent, which covers every pixel itself with the
    // image or white, so Qt need not clear the background first.
    explicit Grafikflaeche(Grafik& grafik) : QWidget(&grafik), grafik_(grafik) {
        setObjectName(QStringLiteral("G"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Move events arrive only while a button is held, which is when the readout follows the
        // pointer.
        setMouseTracking(false);
    }

    void BildSetzen(QImage bild) {
        bild_ = std::move(bild);
        update();
    }
    const QImage& Bild() const { return bild_; }

protected:
    // The widget can be larger than the last image until the next redraw; the uncovered strip on
    // the right and the one at the bottom are painted white.
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        if (bild_.isNull()) {
            maler.fillRect(rect(), Qt::white);
            return;
        }
        maler.drawImage(0, 0, bild_);
        if (bild_.width() < width() || bild_.height() < height()) {
            maler.fillRect(bild_.width(), 0, width() - bild_.width(), height(), Qt::white);
            maler.fillRect(0, bild_.height(), width(), height() - bild_.height(), Qt::white);
        }
    }
    // Pressing or dragging shows a reading and releasing restores the idle text.
    void mousePressEvent(QMouseEvent* e) override { grafik_.Ablesen(e->position().toPoint(), true); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() != Qt::NoButton) {
            grafik_.Ablesen(e->position().toPoint(), true);
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override { grafik_.Ablesen(e->position().toPoint(), false); }
    // Offers the same saving and copying as the window's button and its Ctrl+C shortcut.
    void contextMenuEvent(QContextMenuEvent* e) override {
        QMenu menue(this);
        menue.addAction(QStringLiteral("Bild speichern…"), &grafik_,
                        [this] { grafik_.BildSpeichern_Click(); });
        menue.addAction(QStringLiteral("Bild kopieren\tStrg+C"), &grafik_,
                        [this] { grafik_.BildKopieren(); });
        menue.exec(e->globalPos());
    }

private:
    Grafik& grafik_;
    QImage bild_;
};

// Returns a function that prices one sample (start, duration, per-minute flag) for every provider
// of the overview. The call is built from the main window's inputs once and copied into the
// function. Anwendung is captured by reference, so it must outlive the function.
Uebersichtsrechner GrafikUebersichtsrechner(Anwendung& anwendung, Grafikmodus modus) {
    const auto gespraech = GespraechAusEingaben(anwendung);
    if (!gespraech) {
        // No valid date: no sample has a price.
        return [](const Grafikprobe&) { return Uebersichtsprobe{}; };
    }
    Uebersichtsoptionen optionen = HauptfensterOptionen(
        anwendung, false, modus == Grafikmodus::Tag ? Aufrufart::GrafikTag : Aufrufart::GrafikDauer);
    // The graph compares every provider of the overview, also while the
    // main window explains a single one.
    optionen.uebersicht = true;
    optionen.sortiert = false;
    optionen.mitSchluessel = true;
    // The lambda is mutable because each call overwrites the copied call's start and duration and
    // the per-minute option. Every field it changes is set anew for each sample, so earlier
    // samples leave no trace.
    return [&anwendung, g = *gespraech, optionen](const Grafikprobe& probe) mutable {
        g.start = probe.start;
        g.dauer = probe.dauer;
        optionen.proMinute = probe.proMinute;
        const Uebersichtsergebnis e = UebersichtRechnen(anwendung.tarifdaten, g, optionen);
        Uebersichtsprobe ergebnis;
        ergebnis.zeilen.reserve(e.zeilen.size());
        for (const auto& zeile : e.zeilen) {
            Probenzeile z;
            z.mitTarif = zeile.mitTarif;
            // The label is only the row's first column.
            z.beschriftung = zeile.spalten[0];
            z.takt1 = zeile.takt1;
            z.takt2 = zeile.takt2;
            z.wert = zeile.wert;
            z.schluessel = zeile.schluessel;
            z.resttext = zeile.resttext;
            ergebnis.zeilen.push_back(std::move(z));
        }
        return ergebnis;
    };
}

// Though a QDialog with a parent, the flags make it a full window with minimise, maximise and
// close buttons. Placement and legend buttons wait for Laden.
Grafik::Grafik(Anwendung& anwendung, QWidget* hauptfenster)
    : QDialog(hauptfenster, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      anwendung_(anwendung), hauptfenster_(hauptfenster) {
    setObjectName(QStringLiteral("Grafik"));
    HilfetasteSetzen(this, anwendung_, "Grafik");
    setWindowTitle(QStringLiteral("Anbietervergleich"));
    setSizeGripEnabled(true);
    Aufbauen();
}

Grafik::~Grafik() = default;

// For example, 1440 twips at 96 dpi give 96 px.
int Grafik::Px(double twips, bool waagerecht) const {
    return TwipsInPixel(this, twips, waagerecht);
}

// The hidden check box holds the mode: checked is the duration graph, unchecked the time of day.
bool Grafik::Dauermodus() const {
    return dauerZeigen_->isChecked();
}

void Grafik::Aufbauen() {
    QFont schrift = Grafikschrift();
    setFont(schrift);
    // The label is kept in bez_ under its index so that DauerZeigen_Click and Anordnen can reach
    // it. The buddy gives the field the label's mnemonic.
    auto beschriftung = [this](int i, const char* text, QWidget* fuer) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QStringLiteral("Bez%1").arg(i));
        if (fuer != nullptr) {
            l->setBuddy(fuer);
        }
        bez_[static_cast<std::size_t>(i)] = l;
        return l;
    };
    // Every field goes through eventFilter. Any text change hides G so that no graph stands for a
    // changed range, except while aufbauend_ marks filling by the code itself.
    auto feld = [this](const char* name, int laenge) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(laenge);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!aufbauend_) {
                g_->hide();
            }
        });
        return e;
    };
    auto knopf = [this](const char* name, const char* text) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QLatin1String(name));
        k->setAutoDefault(false);
        return k;
    };
    von_ = feld("von", 6);
    bis_ = feld("bis", 7);
    schritt_ = feld("Schritt", 6);
    beschriftung(4, "Gesprächsdauer", nullptr);
    beschriftung(0, "&Von", von_);
    beschriftung(1, "&Bis", bis_);
    beschriftung(2, "&Schrittweite", schritt_);
    beschriftung(3, "", nullptr)->hide();
    neu_ = knopf("Neu", "&Aktualisieren");
    reset_ = knopf("Reset", "&Reset");
    connect(neu_, &QPushButton::clicked, this, [this] { Neu_Click(); });
    connect(reset_, &QPushButton::clicked, this, [this] { Reset_Click(); });

    // G is created after this label and so lies above it. The hint therefore shows in G's place
    // whenever G is hidden.
    aktHinweis_ = new QLabel(QStringLiteral("Aktualisieren!"), this);
    aktHinweis_->setObjectName(QStringLiteral("AktHinweis"));
    aktHinweis_->setAlignment(Qt::AlignCenter);
    QFont gross = schrift;
    gross.setPointSizeF(15.75);
    aktHinweis_->setFont(gross);

    // G stays hidden until a collection succeeds in ZeigGrafik.
    g_ = new Grafikflaeche(*this);
    g_->hide();

    // Never shown; ZeigGrafik sets it to choose the mode.
    dauerZeigen_ = new QCheckBox(QStringLiteral("&Dauer"), this);
    dauerZeigen_->setObjectName(QStringLiteral("DauerZeigen"));
    dauerZeigen_->hide();

    QFont normal = schrift;
    normal.setBold(false);
    hinweis_ = new QLabel(QStringLiteral("Angaben ohne Gewähr. Wert ablesen:"), this);
    hinweis_->setObjectName(QStringLiteral("Hinweis0"));
    hinweis_->setFont(normal);
    aktWert_ = new QLabel(QStringLiteral("Linke Maustaste"), this);
    aktWert_->setObjectName(QStringLiteral("AktWert"));
    aktWert_->setFont(normal);
    alle_[0] = knopf("Alle0", "alle &Graphen");
    alle_[1] = knopf("Alle1", "&keiner");
    connect(alle_[0], &QPushButton::clicked, this, [this] { Alle_Click(0); });
    connect(alle_[1], &QPushButton::clicked, this, [this] { Alle_Click(1); });
    bildSpeichern_ = knopf("BildSpeichern", "Bild s&peichern…");
    connect(bildSpeichern_, &QPushButton::clicked, this, [this] { BildSpeichern_Click(); });
    // Ctrl+C anywhere in the window copies the whole sheet.
    auto* kopieren = new QShortcut(QKeySequence::Copy, this);
    connect(kopieren, &QShortcut::activated, this, [this] { BildKopieren(); });
}

// Runs once, on the first ZeigGrafik. The mode box must already be set, because DauerZeigen_Click
// at the end fills the fields for that mode.
void Grafik::Laden() {
    geladen_ = true;
    const auto& e = anwendung_.einstellungen;
    // Takes only the leading number of a setting and rejects NaN and infinity, so broken entries
    // count as absent.
    auto zahl = [](const std::string& text) -> std::optional<double> {
        const auto z = ZahlAmAnfang(text);
        return z && std::isfinite(*z) ? z : std::nullopt;
    };
    // Uses the main window's screen, else the primary one. Without any screen a 1024×768 work area
    // is assumed.
    QScreen* bildschirm = hauptfenster_ != nullptr && hauptfenster_->screen() != nullptr
                              ? hauptfenster_->screen()
                              : QApplication::primaryScreen();
    const QRect flaeche = bildschirm != nullptr ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
    // Starts at the design size, centred in the work area. mitte_ remembers the centre so that
    // ZeigGrafik can recentre after the layout widens the window.
    resize(Px(kEntwurfsbreite, true), Px(kEntwurfshoehe, false));
    mitte_ = flaeche.center();
    move(mitte_ - QPoint(width() / 2, height() / 2));
    // A stored size and place are used only when GrafikTop holds something.
    if (!e[Einstellung::GrafikTop].empty()) {
        const auto breite = zahl(e[Einstellung::GrafikWidth]);
        const auto hoehe = zahl(e[Einstellung::GrafikHeight]);
        // Stored sizes include the frame, so they must exceed it and lose it here, with at least
        // 200×150 px left. At 96 dpi, a stored width of 9015 gives (9015−120)·96/1440 = 593 px.
        if (breite && hoehe && *breite > kRahmenbreite && *hoehe > kRahmenhoehe) {
            resize(std::max(Px(*breite - kRahmenbreite, true), 200),
                   std::max(Px(*hoehe - kRahmenhoehe, false), 150));
        }
        const auto links = zahl(e[Einstellung::GrafikLeft]);
        const auto oben = zahl(e[Einstellung::GrafikTop]);
        if (links && oben) {
            const int x = Px(*links, true);
            const int y = Px(*oben, false);
            // Only a place where the whole window stays on the screen.
            if (x >= 0 && x <= flaeche.width() - width() && y >= 0 && y <= flaeche.height() - height()) {
                move(flaeche.left() + x, flaeche.top() + y);
                // An empty mitte_ stops ZeigGrafik from recentring over the stored place.
                mitte_ = {};
            }
        }
        // State 2 is maximised, as LageSpeichern writes it; a stored minimised state (1) is not
        // restored.
        if (e.Zahl(Einstellung::GrafikState) == 2) {
            setWindowState(Qt::WindowMaximized);
        }
    }
    // One button per directory row, as a child of G so that it sits on the graph. Button zeile is
    // push_[zeile−1]. Its "Tag" property mirrors the curve's hidden state, "1" for hidden.
    const int n = anwendung_.verzeichnis.anzahl();
    QFont knopfschrift(QStringLiteral("DejaVu Serif"));
    knopfschrift.setPointSize(6);
    knopfschrift.setBold(true);
    for (int zeile = 1; zeile <= n; ++zeile) {
        auto* k = new QPushButton(g_);
        k->setObjectName(QStringLiteral("Push%1").arg(zeile));
        k->setFont(knopfschrift);
        k->setFocusPolicy(Qt::NoFocus);
        k->setAutoDefault(false);
        k->setProperty("Tag", QStringLiteral("0"));
        k->hide();
        connect(k, &QPushButton::clicked, this, [this, zeile] { Push_Click(zeile); });
        push_.push_back(k);
    }
    // ausgeblendet_ matches push_ in length, with every curve shown.
    ausgeblendet_.assign(static_cast<std::size_t>(n), false);
    DauerZeigen_Click();
}

// aufbauend_ keeps the field rewrites below from hiding G.
void Grafik::DauerZeigen_Click() {
    aufbauend_ = true;
    auto& e = anwendung_.einstellungen;
    const bool dauer = Dauermodus();
    if (dauer) {
        // An empty GrafikVon means no stored duration range (Reset_Click empties it). The default
        // is 0 to 1800 s in steps of 300 s, that is 0 to 30 minutes in 5-minute steps.
        if (e[Einstellung::GrafikVon].empty()) {
            e.ZahlSetzen(Einstellung::GrafikVon, 0);
            e.ZahlSetzen(Einstellung::GrafikBis, 1800);
            e.ZahlSetzen(Einstellung::GrafikSchritt, 300);
        }
        von_->setText(Q(SekundenInDauerText(ZahlAmAnfang(e[Einstellung::GrafikVon]).value_or(0))));
        bis_->setText(Q(SekundenInDauerText(ZahlAmAnfang(e[Einstellung::GrafikBis]).value_or(0))));
        schritt_->setText(Q(SekundenInDauerText(ZahlAmAnfang(e[Einstellung::GrafikSchritt]).value_or(0))));
        gTwipsOben_ = kGObenDauer;
    } else {
        von_->setText(QStringLiteral("0"));
        bis_->setText(QStringLiteral("24"));
        schritt_->setText(QStringLiteral("1"));
        gTwipsOben_ = 0;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{von_, bis_, schritt_, neu_, reset_, bez_[0], bez_[1],
                                                      bez_[2], bez_[4]}) {
        w->setVisible(dauer);
    }
    // Normalises before aufbauend_ is cleared, so that its rewrites do not hide G either.
    Normalisieren(false);
    aufbauend_ = false;
    Anordnen();
}

// The fields are set only where the normalised text differs, since every setText would fire
// textChanged and hide G. Only duration mode stores the normalised numbers in the settings.
void Grafik::Normalisieren(bool schrittBehalten) {
    const Grafikbereich b = BereichNormalisieren(
        {von_->text().toStdString(), bis_->text().toStdString(), schritt_->text().toStdString()},
        schrittBehalten);
    for (auto [feld, text] :
         {std::pair{von_, &b.felder.von}, {bis_, &b.felder.bis}, {schritt_, &b.felder.schritt}}) {
        if (feld->text() != Q(*text)) {
            feld->setText(Q(*text));
        }
    }
    if (Dauermodus()) {
        auto& e = anwendung_.einstellungen;
        e[Einstellung::GrafikVon] = ZahlAlsText(b.von);
        e[Einstellung::GrafikBis] = ZahlAlsText(b.bis);
        e[Einstellung::GrafikSchritt] = ZahlAlsText(b.schritt);
    }
}

// A snapshot of the main window's inputs and of the range text. zeilenplaetze is the directory's
// row count, matching push_.
Grafikauftrag Grafik::Auftrag() const {
    const auto& f = anwendung_.fenster;
    Grafikauftrag a;
    a.modus = Dauermodus() ? Grafikmodus::Dauer : Grafikmodus::Tag;
    a.zonenText = ZonenText(anwendung_);
    a.datumText = f.ZarnDatum.text;
    a.zeitText = f.Zeit[0].text;
    a.dauerText = f.Dauer.text;
    a.netto = f.Netto;
    a.anzeige = anwendung_.Anzeige();
    a.bereich = {von_->text().toStdString(), bis_->text().toStdString(), schritt_->text().toStdString()};
    a.zeilenplaetze = anwendung_.verzeichnis.anzahl();
    return a;
}

// fortsetzen is handed to the collector. It opens the wait box only after 250 ms have passed, then
// answers with the box's Weiter. The box is closed before the title changes. A false result (data
// not complete) makes ZeigGrafik stop without showing.
bool Grafik::GrafikDatenSammeln() {
    const Grafikauftrag auftrag = Auftrag();
    QElapsedTimer uhr;
    uhr.start();
    std::unique_ptr<Wartelauf> lauf;
    auto fortsetzen = [&] {
        if (!lauf && uhr.elapsed() > kWartenNachMs) {
            lauf = std::make_unique<Wartelauf>(hauptfenster_);
        }
        return lauf == nullptr || lauf->Weiter();
    };
    daten_ =
        zarn::GrafikDatenSammeln(auftrag, GrafikUebersichtsrechner(anwendung_, auftrag.modus), fortsetzen);
    lauf.reset();
    setWindowTitle(Q(daten_.titel));
    // The main window recalculates its own call at the next tick.
    anwendung_.fenster.NeuBerechnen = true;
    return daten_.vollstaendig;
}

// i == 1 chooses the duration graph, any other value the time of day. A mode change on a loaded
// window refills the fields through DauerZeigen_Click.
void Grafik::ZeigGrafik(int i) {
    const bool dauer = i == 1;
    if (!geladen_) {
        dauerZeigen_->setChecked(dauer);
        Laden();
    } else if (Dauermodus() != dauer) {
        dauerZeigen_->setChecked(dauer);
        DauerZeigen_Click();
    }
    grafikAgain_ = false;
    // Each round collects, shows G, lays out, draws and runs the dialog. Neu_Click ends exec by
    // hiding the window with grafikAgain_ set, so the loop runs again with the new range. reject
    // clears the flag and ends the loop.
    do {
        if (!GrafikDatenSammeln()) {
            break;
        }
        g_->show();
        // Cleared again before exec, so only an update during this run repeats the loop.
        grafikAgain_ = false;
        Anordnen();
        if (!isVisible() && !mitte_.isNull()) {
            // Wider readouts of these data may have widened the window: it
            // opens centred all the same.
            move(mitte_ - QPoint(width() / 2, height() / 2));
        }
        GrafikZeichnen(true);
        // Queued so that the hook runs once exec's event loop is going and the window is shown.
        if (beimZeigen) {
            QTimer::singleShot(0, this, [this] { beimZeigen(*this); });
        }
        exec();
        // Lets the events left by hiding finish before the next round or the return.
        QApplication::processEvents();
    } while (grafikAgain_);
    daten_.maximum = 0;
    anwendung_.fenster.NeuBerechnen = true;
}

// Skipped while G is hidden unless erzwingen is set. bild_ keeps the geometry that Ablesen and the
// legend buttons are mapped against.
void Grafik::GrafikZeichnen(bool erzwingen) {
    if (g_->isHidden() && !erzwingen) {
        return;
    }
    const QFont schrift = Grafikschrift();
    bild_ = GrafikGeometrie(daten_, Ansicht());

    // At least 1×1, so that an empty surface still gives a valid image. The painter's scope ends
    // before the image is handed to G.
    QImage bild(g_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QPainter maler(&bild);
        GrafikMalen(maler, bild_, bild.size(), schrift);
    }
    g_->BildSetzen(std::move(bild));

    // Scales from graph coordinates to pixels, with y flipped because oben is the top. With links
    // 0, rechts 100 and G 500 px wide, sx is 5, so a button at x 20 lands at 100 px.
    const double sx = g_->width() / (bild_.rechts - bild_.links);
    const double sy = g_->height() / (bild_.oben - bild_.unten);
    std::vector<bool> platziert(push_.size(), false);
    for (const Legendenknopf& k : bild_.knoepfe) {
        const auto z = static_cast<std::size_t>(k.zeile - 1);
        // Rows beyond the buttons made in Laden are skipped.
        if (z >= push_.size()) {
            continue;
        }
        QPushButton* knopf = push_[z];
        knopf->setGeometry(static_cast<int>(std::lround((k.obenLinks.x - bild_.links) * sx)),
                           static_cast<int>(std::lround((bild_.oben - k.obenLinks.y) * sy)),
                           Px(kKnopfbreite, true), Px(kKnopfhoehe, false));
        // Shown curves: the button in the curve's colour; hidden: grey.
        const unsigned farbe = KurvenFarbe(k.zeile);
        // The colour is written as six zero-padded hex digits, for example 0xff as "0000ff".
        const QString stil = ausgeblendet_[z]
                                 ? QStringLiteral("background-color: #c0c0c0; border: 1px solid #808080;")
                                 : QStringLiteral("background-color: #%1; border: 1px solid #808080;")
                                       .arg(farbe, 6, 16, QLatin1Char('0'));
        // Set only on change, since each setStyleSheet restyles the button.
        if (knopf->styleSheet() != stil) {
            knopf->setStyleSheet(stil);
        }
        knopf->setToolTip(Q(daten_.beschriftung[z]));
        knopf->show();
        platziert[z] = true;
    }
    // Buttons the geometry did not place are hidden.
    for (std::size_t z = 0; z < push_.size(); ++z) {
        if (!platziert[z]) {
            push_[z]->hide();
        }
    }
}

// Describes G's size in twips (with both DPIs), the hidden curves and the main window's texts.
// Drawing, saving and copying share this description.
Grafikansicht Grafik::Ansicht() const {
    const double dpiX = LogischeDpi(this, true);
    Grafikansicht ansicht;
    ansicht.flaeche = FlaecheInTwips(g_->size(), dpiX, LogischeDpi(this, false));
    ansicht.ausgeblendet = ausgeblendet_;
    ansicht.zeitText = anwendung_.fenster.Zeit[0].text;
    ansicht.netto = anwendung_.fenster.Netto;
    ansicht.anzeige = anwendung_.Anzeige();
    ansicht.datumText = anwendung_.fenster.ZarnDatum.text;
    ansicht.textbreite = TextbreiteFuer(Grafikschrift(), dpiX);
    return ansicht;
}

// Hiding, unlike reject, saves no place and keeps grafikAgain_ set. It ends the running exec in
// ZeigGrafik, which then collects again.
void Grafik::Neu_Click() {
    grafikAgain_ = true;
    hide();
    QApplication::processEvents();
}

// With GrafikVon emptied, DauerZeigen_Click writes the default duration range before the rerun.
void Grafik::Reset_Click() {
    anwendung_.einstellungen[Einstellung::GrafikVon] = "";
    DauerZeigen_Click();
    Neu_Click();
}

// i == 0 shows every curve; any other value hides them all.
void Grafik::Alle_Click(int i) {
    for (std::size_t z = 0; z < push_.size(); ++z) {
        push_[z]->setProperty("Tag", i == 0 ? QStringLiteral("0") : QStringLiteral("1"));
        ausgeblendet_[z] = i != 0;
    }
    GrafikZeichnen(true);
}

// zeile counts from 1. The curve's hidden state flips and the graph is redrawn.
void Grafik::Push_Click(int zeile) {
    const auto z = static_cast<std::size_t>(zeile - 1);
    if (z >= push_.size()) {
        return;
    }
    ausgeblendet_[z] = !ausgeblendet_[z];
    push_[z]->setProperty("Tag", ausgeblendet_[z] ? QStringLiteral("1") : QStringLiteral("0"));
    GrafikZeichnen(true);
}

// Released: the idle text in plain black. Pressed: the pixel is mapped back to graph coordinates,
// inverting the scaling in GrafikZeichnen; with links 0, rechts 24 and G 480 px wide, x 240 gives
// 12. The maximum with 1 avoids division by zero.
void Grafik::Ablesen(QPoint pixel, bool gedrueckt) {
    QFont schrift = aktWert_->font();
    QPalette palette = aktWert_->palette();
    if (!gedrueckt) {
        aktWert_->setText(QStringLiteral("Linke Maustaste"));
        schrift.setBold(false);
        aktWert_->setFont(schrift);
        palette.setColor(QPalette::WindowText, Qt::black);
        aktWert_->setPalette(palette);
        return;
    }
    const double x = bild_.links + pixel.x() * (bild_.rechts - bild_.links) / std::max(g_->width(), 1);
    const double y = bild_.oben - pixel.y() * (bild_.oben - bild_.unten) / std::max(g_->height(), 1);
    const auto& f = anwendung_.fenster;
    aktWert_->setText(Q(Ablesetext(daten_, x, y, f.Netto, anwendung_.Anzeige(), f.ZarnDatum.text)));
    QColor farbe = Qt::black;
    const QImage& bild = g_->Bild();
    // A drag past G's edge gives a pixel outside the image; it counts as black.
    if (bild.valid(pixel)) {
        farbe = bild.pixelColor(pixel);
    }
    // A curve's colour under the pointer turns the readout bold in that colour. Black and white
    // (axes, background) leave it plain black.
    const bool schwarzOderWeiss = farbe == QColor(Qt::black) || farbe == QColor(Qt::white);
    schrift.setBold(!schwarzOderWeiss);
    aktWert_->setFont(schrift);
    palette.setColor(QPalette::WindowText, schwarzOderWeiss ? QColor(Qt::black) : farbe);
    aktWert_->setPalette(palette);
}

// The places are designed in twips. reihe keeps a cursor x: each item goes to its designed left or
// further right if the one before grew, with 30 twips between items.
void Grafik::Anordnen() {
    auto setzen = [this](QWidget* w, int links, int oben, int breite, int hoehe) {
        w->setGeometry(Px(links, true), Px(oben, false), Px(breite, true), Px(hoehe, false));
    };
    // The top line at its designed places; a caption wider in this font
    // than designed pushes what follows to the right.
    auto noetig = [this](QWidget* w, int entwurf) {
        return std::max(entwurf, PixelInTwips(this, w->sizeHint().width(), true));
    };
    // If "Gesprächsdauer" needs 1600 twips instead of 1455, x becomes 120+1600+30 = 1750, and
    // "&Von" moves from 1680 to 1750.
    int x = 120;
    auto reihe = [&](QWidget* w, int links, int oben, int breite, int hoehe) {
        x = std::max(x, links);
        // Fields keep their designed width; captions get what they need.
        const int b = qobject_cast<QLineEdit*>(w) != nullptr ? breite : noetig(w, breite);
        setzen(w, x, oben, b, hoehe);
        x += b + 30;
    };
    reihe(bez_[4], 120, 60, 1455, 255);
    reihe(bez_[0], 1680, 60, 450, 255);
    reihe(von_, 2160, 30, 735, 285);
    reihe(bez_[1], 3000, 60, 330, 255);
    reihe(bis_, 3360, 30, 855, 285);
    reihe(bez_[2], 4320, 60, 1050, 255);
    reihe(schritt_, 5400, 30, 735, 285);
    reihe(neu_, 6360, 60, 1335, 255);
    reihe(reset_, 7800, 60, 855, 255);

    // G takes the window's width and all height between the range fields
    // and the bottom line.
    const int breite = PixelInTwips(this, width(), true);
    const int hoehe = PixelInTwips(this, height(), false);
    const int gOben = gTwipsOben_;
    // G keeps at least 1000 twips of height. The width minimum of 3000 twips serves only the
    // centred hint.
    const int gHoehe = std::max(hoehe - gOben - kZeilenhoehe, 1000);
    const int gBreite = std::max(breite, 3000);
    g_->setGeometry(0, Px(gOben, false), width(), Px(gHoehe, false));
    const int unten = gOben + gHoehe;
    // The bottom line: the buttons at the right edge, each at least as wide
    // as designed and as its caption needs; the readout takes the rest.
    const int alle1 = noetig(alle_[1], 855);
    const int alle0 = noetig(alle_[0], 1335);
    const int bild = noetig(bildSpeichern_, 1305);
    const int hinweis = noetig(hinweis_, 2850);
    // The window is never narrower than both lines need with the widest
    // readout of these data (bold while it points at a curve), so that no
    // caption and no reading is cut at the opening size or a stored one.
    const int ablesen = AblesebreiteTwips();
    // The bottom line's total: the hint text, readout, save button and both "all" buttons, with
    // their gaps and margins.
    const int unteZeile = 45 + hinweis + 60 + ablesen + 60 + bild + 60 + alle0 + 105 + alle1 + 45;
    // The range line counts only in duration mode: the cursor after the last button plus a 45-twip
    // margin.
    const int obereZeile = Dauermodus() ? x + 45 : 0;
    const int mindestens = Px(std::max({unteZeile, obereZeile, 3000}), true);
    if (minimumWidth() != mindestens) {
        setMinimumWidth(mindestens);
    }
    // The buttons' right edge lies 45 twips inside the window, but never left of what the bottom
    // line needs.
    const int rechts = std::max(unteZeile - 45, breite - 45);
    setzen(alle_[1], rechts - alle1, unten, alle1, 255);
    setzen(alle_[0], rechts - alle1 - 105 - alle0, unten, alle0, 255);
    setzen(bildSpeichern_, rechts - alle1 - 105 - alle0 - 60 - bild, unten, bild, 255);
    setzen(hinweis_, 45, unten, hinweis, 255);
    // The readout fills the space between the hint text and the buttons, and is never narrower
    // than the widest reading.
    const int wertLinks = 45 + hinweis + 60;
    setzen(aktWert_, wertLinks, unten,
           std::max(rechts - alle1 - 105 - alle0 - 60 - bild - 60 - wertLinks, ablesen), 255);
    // The 375-twip hint is centred on G's middle; 187 is about half its height.
    setzen(aktHinweis_, 0, gOben + gHoehe / 2 - 187, gBreite, 375);
}

// Takes the widest of the idle text in normal weight and every edge reading of the current data in
// bold. The result is at least 600 twips.
int Grafik::AblesebreiteTwips() const {
    QFont fett = aktWert_->font();
    fett.setBold(true);
    QFont normal = fett;
    normal.setBold(false);
    const QFontMetrics fettMetrik(fett);
    const QFontMetrics normalMetrik(normal);
    int pixel = normalMetrik.horizontalAdvance(QStringLiteral("Linke Maustaste"));
    const auto& f = anwendung_.fenster;
    for (const std::string& text :
         AblesetexteAmRand(daten_, f.Netto, anwendung_.Anzeige(), f.ZarnDatum.text)) {
        pixel = std::max(pixel, fettMetrik.horizontalAdvance(Q(text)));
    }
    // The label's own margin and a little air.
    return std::max(PixelInTwips(this, pixel + 2 * aktWert_->margin() + 4, true), 600);
}

// Lays out again, and redraws only while G is shown.
void Grafik::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    Anordnen();
    GrafikZeichnen(false);
}

// Filters only the three range fields. Enter moves on from Von to Bis to Schritt to
// "Aktualisieren" instead of pressing a default button. Printable ASCII keys without Ctrl, Alt or
// Meta go through BereichTaste. Every other key reaches the field unchanged.
bool Grafik::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (feld == nullptr || (feld != von_ && feld != bis_ && feld != schritt_)) {
        return QDialog::eventFilter(objekt, ereignis);
    }
    const Bereichsfeld welches = feld == von_   ? Bereichsfeld::Von
                                 : feld == bis_ ? Bereichsfeld::Bis
                                                : Bereichsfeld::Schritt;
    switch (ereignis->type()) {
    case QEvent::KeyPress: {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            QWidget* naechstes = feld == von_   ? static_cast<QWidget*>(bis_)
                                 : feld == bis_ ? static_cast<QWidget*>(schritt_)
                                                : static_cast<QWidget*>(neu_);
            naechstes->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            break;
        }
        const QString text = taste->text();
        if (text.size() != 1 || text[0].unicode() < 32 || text[0].unicode() > 126) {
            break;
        }
        const char zeichen = static_cast<char>(text[0].unicode());
        const Bereichstaste wirkung = BereichTaste(
            {von_->text().toStdString(), bis_->text().toStdString(), schritt_->text().toStdString()}, welches,
            zeichen);
        // BereichTaste may rewrite all three fields. The range is then normalised (the step is
        // kept unless the key was typed in Bis), G is hidden and the key is consumed.
        if (wirkung.bereich) {
            von_->setText(Q(wirkung.bereich->felder.von));
            bis_->setText(Q(wirkung.bereich->felder.bis));
            schritt_->setText(Q(wirkung.bereich->felder.schritt));
            Normalisieren(welches != Bereichsfeld::Bis);
            g_->hide();
            return true;
        }
        // BereichTaste may type a different character in place of the key.
        if (wirkung.eingabe && *wirkung.eingabe != zeichen) {
            feld->insert(QString(QChar(*wirkung.eingabe)));
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Queued so that the selection is made after the field has handled the focus change and
        // any click that caused it.
        QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
        break;
    case QEvent::FocusOut: {
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // Switching windows or opening a popup, such as the field's context menu, does not count
        // as leaving the field.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            Normalisieren(SchrittBehaltenBeimVerlassen(welches));
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// State 0 is normal, 1 minimised and 2 maximised. Place and size are written only in the normal
// state, so the last normal place survives. Left and top are the frame's corner counted from the
// work area. Width and height add the frame allowances, the inverse of Laden.
void Grafik::LageSpeichern() {
    auto& e = anwendung_.einstellungen;
    const int zustand = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    e.ZahlSetzen(Einstellung::GrafikState, zustand);
    if (zustand != 0) {
        return;
    }
    QScreen* bildschirm = screen();
    const QPoint ursprung = bildschirm != nullptr ? bildschirm->availableGeometry().topLeft() : QPoint();
    e.ZahlSetzen(Einstellung::GrafikLeft, PixelInTwips(this, frameGeometry().left() - ursprung.x(), true));
    e.ZahlSetzen(Einstellung::GrafikTop, PixelInTwips(this, frameGeometry().top() - ursprung.y(), false));
    e.ZahlSetzen(Einstellung::GrafikWidth, PixelInTwips(this, width(), true) + kRahmenbreite);
    e.ZahlSetzen(Einstellung::GrafikHeight, PixelInTwips(this, height(), false) + kRahmenhoehe);
}

// Closing or Escape saves the place and ends ZeigGrafik's loop.
void Grafik::reject() {
    LageSpeichern();
    grafikAgain_ = false;
    QDialog::reject();
}

QImage Grafik::Bild() const {
    return g_->Bild();
}

Grafikblatt Grafik::Blatt() const {
    return GrafikBlatt(daten_, Ansicht());
}

// The whole sheet as a raster image at the screen's logical DPI.
QImage Grafik::BlattBild() const {
    const Grafikblatt blatt = Blatt();
    const double dpiX = LogischeDpi(this, true);
    const double dpiY = LogischeDpi(this, false);
    QImage bild(BlattInPixel(blatt, dpiX, dpiY), QImage::Format_RGB32);
    QPainter maler(&bild);
    BlattMalen(maler, blatt, dpiX, dpiY, Grafikschrift());
    return bild;
}

bool Grafik::BildSpeichern(const std::filesystem::path& datei) {
    // The whole sheet (title, graph, legend), drawn from the data the
    // window shows; into memory first, the file is then written by the one
    // writer of the program, with its rule for links and targets that are
    // no files.
    QByteArray bytes;
    QBuffer ziel(&bytes);
    ziel.open(QIODevice::WriteOnly);
    const QString endung = QString::fromStdString(datei.extension().string()).toLower();
    // ".svg" in any case gives SVG output; every other extension gives PNG.
    if (endung == QLatin1String(".svg")) {
        const Grafikblatt blatt = Blatt();
        const double dpiX = LogischeDpi(this, true);
        const double dpiY = LogischeDpi(this, false);
        const QSize groesse = BlattInPixel(blatt, dpiX, dpiY);
        QSvgGenerator svg;
        svg.setOutputDevice(&ziel);
        svg.setSize(groesse);
        svg.setViewBox(QRect(QPoint(0, 0), groesse));
        svg.setResolution(static_cast<int>(std::lround(dpiX)));
        svg.setTitle(windowTitle());
        QPainter maler;
        // Returns false if painting into the SVG cannot begin or PNG encoding fails. Otherwise the
        // result is whether DateiAtomarErsetzen succeeded.
        if (!maler.begin(&svg)) {
            return false;
        }
        BlattMalen(maler, blatt, dpiX, dpiY, Grafikschrift());
        maler.end();
    } else if (!BlattBild().save(&ziel, "PNG")) {
        return false;
    }
    ziel.close();
    return DateiAtomarErsetzen(datei,
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .has_value();
}

// The picture's types in the program's form of a file filter.
constexpr const char* kBildfilter = "PNG-Bild (*.png)|*.png|SVG-Grafik (*.svg)|*.svg";

void Grafik::BildSpeichern_Click() {
    const auto datei =
        anwendung_.plattform.DateiSpeichernWaehlen("Bild speichern", "Anbietervergleich.png", kBildfilter);
    if (!datei) {
        return;
    }
    std::filesystem::path ziel = *datei;
    // A name without an extension gets ".png"; "Vergleich" becomes "Vergleich.png".
    if (ziel.extension().empty()) {
        ziel += ".png";
    }
    if (!BildSpeichern(ziel)) {
        anwendung_.plattform.Meldung("Das Bild konnte nicht gespeichert werden:\n" + ziel.string(),
                                     Symbol::Fehler);
    }
}

// Copies only once a picture has been drawn. The copy is the whole sheet, not just G.
void Grafik::BildKopieren() {
    if (!g_->Bild().isNull()) {
        QApplication::clipboard()->setImage(BlattBild());
    }
}

} // namespace zarn
