#include "fenster/Grafik.h"

#include "fenster/Fensterhilfen.h"
#include "fenster/Grafikflaeche.h"
#include "fenster/Grafikmaler.h"
#include "fenster/Hilfe.h"
#include "fenster/Warten.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <memory>

namespace zarn {

namespace {

// Places in 1/1440 inch within the client area.
constexpr int kEntwurfsbreite = 8895;
// The design size of the whole window less its title bar and frame.
constexpr int kEntwurfshoehe = 5190 - 400;
constexpr int kGObenDauer = 360;
constexpr int kKnopfbreite = 200;
constexpr int kKnopfhoehe = 150;
// A collection that is over within this time shows no wait box.
constexpr int kWartenNachMs = 250;

} // namespace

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

int Grafik::Px(double twips, bool waagerecht) const {
    return TwipsInPixel(this, twips, waagerecht);
}

bool Grafik::Dauermodus() const {
    return dauerZeigen_->isChecked();
}

Grafikmodus Grafik::Modus() const {
    return Dauermodus() ? Grafikmodus::Dauer : Grafikmodus::Tag;
}

void Grafik::Laden() {
    geladen_ = true;
    QScreen* bildschirm = hauptfenster_ != nullptr && hauptfenster_->screen() != nullptr
                              ? hauptfenster_->screen()
                              : QApplication::primaryScreen();
    const QRect flaeche = bildschirm != nullptr ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(Px(kEntwurfsbreite, true), Px(kEntwurfshoehe, false));
    mitte_ = flaeche.center();
    move(mitte_ - QPoint(width() / 2, height() / 2));
    if (const auto lage = GrafiklageLesen(anwendung_.einstellungen)) {
        if (lage->innen) {
            resize(std::max(Px(lage->innen->breite, true), 200),
                   std::max(Px(lage->innen->hoehe, false), 150));
        }
        if (lage->ecke) {
            const int x = Px(lage->ecke->links, true);
            const int y = Px(lage->ecke->oben, false);
            // Only a place where the whole window stays on the screen.
            if (x >= 0 && x <= flaeche.width() - width() && y >= 0 && y <= flaeche.height() - height()) {
                move(flaeche.left() + x, flaeche.top() + y);
                mitte_ = {};
            }
        }
        if (lage->maximiert) {
            setWindowState(Qt::WindowMaximized);
        }
    }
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
    ausgeblendet_.assign(static_cast<std::size_t>(n), false);
    DauerZeigen_Click();
}

void Grafik::DauerZeigen_Click() {
    aufbauend_ = true;
    const bool dauer = Dauermodus();
    BereichZeigen(GrafikbereichOeffnen(anwendung_.einstellungen, Modus()));
    gTwipsOben_ = dauer ? kGObenDauer : 0;
    for (QWidget* w : std::initializer_list<QWidget*>{von_, bis_, schritt_, neu_, reset_, bez_[0], bez_[1],
                                                      bez_[2], bez_[4]}) {
        w->setVisible(dauer);
    }
    Normalisieren(false);
    aufbauend_ = false;
    Anordnen();
}

void Grafik::Normalisieren(bool schrittBehalten) {
    const Grafikbereich b = BereichNormalisieren(Bereich(), schrittBehalten);
    BereichZeigen(b.felder);
    GrafikbereichSpeichern(anwendung_.einstellungen, Modus(), b);
}

Bereichsfelder Grafik::Bereich() const {
    return {S(von_->text()), S(bis_->text()), S(schritt_->text())};
}

void Grafik::BereichZeigen(const Bereichsfelder& felder) {
    for (auto [feld, text] :
         {std::pair{von_, &felder.von}, {bis_, &felder.bis}, {schritt_, &felder.schritt}}) {
        if (feld->text() != Q(*text)) {
            feld->setText(Q(*text));
        }
    }
}

bool Grafik::GrafikDatenSammeln() {
    const Grafikauftrag auftrag = GrafikauftragFuer(anwendung_, Modus(), Bereich());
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
    do {
        if (!GrafikDatenSammeln()) {
            break;
        }
        g_->show();
        grafikAgain_ = false;
        Anordnen();
        if (!isVisible() && !mitte_.isNull()) {
            // Wider readouts of these data may have widened the window: it
            // opens centred all the same.
            move(mitte_ - QPoint(width() / 2, height() / 2));
        }
        GrafikZeichnen(true);
        if (beimZeigen) {
            QTimer::singleShot(0, this, [this] { beimZeigen(*this); });
        }
        exec();
        QApplication::processEvents();
    } while (grafikAgain_);
    daten_.maximum = 0;
    anwendung_.fenster.NeuBerechnen = true;
}

void Grafik::GrafikZeichnen(bool erzwingen) {
    if (g_->isHidden() && !erzwingen) {
        return;
    }
    const QFont schrift = Grafikschrift();
    bild_ = GrafikGeometrie(daten_, Ansicht());

    QImage bild(g_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QPainter maler(&bild);
        GrafikMalen(maler, bild_, bild.size(), schrift);
    }
    g_->BildSetzen(std::move(bild));

    const double sx = g_->width() / (bild_.rechts - bild_.links);
    const double sy = g_->height() / (bild_.oben - bild_.unten);
    std::vector<bool> platziert(push_.size(), false);
    for (const Legendenknopf& k : bild_.knoepfe) {
        const auto z = static_cast<std::size_t>(k.zeile - 1);
        if (z >= push_.size()) {
            continue;
        }
        QPushButton* knopf = push_[z];
        knopf->setGeometry(static_cast<int>(std::lround((k.obenLinks.x - bild_.links) * sx)),
                           static_cast<int>(std::lround((bild_.oben - k.obenLinks.y) * sy)),
                           Px(kKnopfbreite, true), Px(kKnopfhoehe, false));
        // Shown curves: the button in the curve's colour; hidden: grey.
        const unsigned farbe = KurvenFarbe(k.zeile);
        const QString stil = ausgeblendet_[z]
                                 ? QStringLiteral("background-color: #c0c0c0; border: 1px solid #808080;")
                                 : QStringLiteral("background-color: #%1; border: 1px solid #808080;")
                                       .arg(farbe, 6, 16, QLatin1Char('0'));
        if (knopf->styleSheet() != stil) {
            knopf->setStyleSheet(stil);
        }
        knopf->setToolTip(Q(daten_.beschriftung[z]));
        knopf->show();
        platziert[z] = true;
    }
    for (std::size_t z = 0; z < push_.size(); ++z) {
        if (!platziert[z]) {
            push_[z]->hide();
        }
    }
}

Grafikansicht Grafik::Ansicht() const {
    const double dpiX = LogischeDpi(this, true);
    Grafikansicht ansicht = GrafikansichtFuer(anwendung_, ausgeblendet_);
    ansicht.flaeche = FlaecheInTwips(g_->size(), dpiX, LogischeDpi(this, false));
    ansicht.textbreite = TextbreiteFuer(Grafikschrift(), dpiX);
    return ansicht;
}

void Grafik::Neu_Click() {
    grafikAgain_ = true;
    hide();
    QApplication::processEvents();
}

void Grafik::Reset_Click() {
    GrafikbereichVergessen(anwendung_.einstellungen);
    DauerZeigen_Click();
    Neu_Click();
}

void Grafik::Alle_Click(int i) {
    for (std::size_t z = 0; z < push_.size(); ++z) {
        push_[z]->setProperty("Tag", i == 0 ? QStringLiteral("0") : QStringLiteral("1"));
        ausgeblendet_[z] = i != 0;
    }
    GrafikZeichnen(true);
}

void Grafik::Push_Click(int zeile) {
    const auto z = static_cast<std::size_t>(zeile - 1);
    if (z >= push_.size()) {
        return;
    }
    ausgeblendet_[z] = !ausgeblendet_[z];
    push_[z]->setProperty("Tag", ausgeblendet_[z] ? QStringLiteral("1") : QStringLiteral("0"));
    GrafikZeichnen(true);
}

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
    aktWert_->setText(Q(GrafikAblesen(anwendung_, daten_, x, y)));
    QColor farbe = Qt::black;
    const QImage& bild = g_->Bild();
    if (bild.valid(pixel)) {
        farbe = bild.pixelColor(pixel);
    }
    const bool schwarzOderWeiss = farbe == QColor(Qt::black) || farbe == QColor(Qt::white);
    schrift.setBold(!schwarzOderWeiss);
    aktWert_->setFont(schrift);
    palette.setColor(QPalette::WindowText, schwarzOderWeiss ? QColor(Qt::black) : farbe);
    aktWert_->setPalette(palette);
}

void Grafik::resizeEvent(QResizeEvent* ereignis) {
    QDialog::resizeEvent(ereignis);
    Anordnen();
    GrafikZeichnen(false);
}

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
        const Bereichstaste wirkung = BereichTaste(Bereich(), welches, zeichen);
        if (wirkung.bereich) {
            von_->setText(Q(wirkung.bereich->felder.von));
            bis_->setText(Q(wirkung.bereich->felder.bis));
            schritt_->setText(Q(wirkung.bereich->felder.schritt));
            Normalisieren(welches != Bereichsfeld::Bis);
            g_->hide();
            return true;
        }
        if (wirkung.eingabe && *wirkung.eingabe != zeichen) {
            feld->insert(QString(QChar(*wirkung.eingabe)));
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
        break;
    case QEvent::FocusOut: {
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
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

void Grafik::LageSpeichern() {
    const Grafikzustand zustand = isMinimized()   ? Grafikzustand::Minimiert
                                  : isMaximized() ? Grafikzustand::Maximiert
                                                  : Grafikzustand::Normal;
    QScreen* bildschirm = screen();
    const QPoint ursprung = bildschirm != nullptr ? bildschirm->availableGeometry().topLeft() : QPoint();
    GrafiklageSchreiben(
        anwendung_.einstellungen, zustand,
        {static_cast<double>(PixelInTwips(this, frameGeometry().left() - ursprung.x(), true)),
         static_cast<double>(PixelInTwips(this, frameGeometry().top() - ursprung.y(), false))},
        {static_cast<double>(PixelInTwips(this, width(), true)),
         static_cast<double>(PixelInTwips(this, height(), false))});
}

void Grafik::reject() {
    LageSpeichern();
    grafikAgain_ = false;
    QDialog::reject();
}

} // namespace zarn
