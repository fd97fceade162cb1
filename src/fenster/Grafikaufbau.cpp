// The graph window's controls: built once, and placed at the window's size
// (the top line at its designed places, the surface G filling the middle,
// the bottom line wide enough for the widest readout of the data shown).

#include "fenster/Fensterhilfen.h"
#include "fenster/Grafik.h"
#include "fenster/Grafikflaeche.h"
#include "fenster/Grafikmaler.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace zarn {
namespace {

constexpr int kZeilenhoehe = 255;

} // namespace

void Grafik::Aufbauen() {
    QFont schrift = Grafikschrift();
    setFont(schrift);
    auto beschriftung = [this](int i, const char* text, QWidget* fuer) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QStringLiteral("Bez%1").arg(i));
        if (fuer != nullptr) {
            l->setBuddy(fuer);
        }
        bez_[static_cast<std::size_t>(i)] = l;
        return l;
    };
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

    aktHinweis_ = new QLabel(QStringLiteral("Aktualisieren!"), this);
    aktHinweis_->setObjectName(QStringLiteral("AktHinweis"));
    aktHinweis_->setAlignment(Qt::AlignCenter);
    QFont gross = schrift;
    gross.setPointSizeF(15.75);
    aktHinweis_->setFont(gross);

    g_ = new Grafikflaeche(*this);
    g_->hide();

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
    auto* kopieren = new QShortcut(QKeySequence::Copy, this);
    connect(kopieren, &QShortcut::activated, this, [this] { BildKopieren(); });
}

void Grafik::Anordnen() {
    auto setzen = [this](QWidget* w, int links, int oben, int breite, int hoehe) {
        w->setGeometry(Px(links, true), Px(oben, false), Px(breite, true), Px(hoehe, false));
    };
    // The top line at its designed places; a caption wider in this font
    // than designed pushes what follows to the right.
    auto noetig = [this](QWidget* w, int entwurf) {
        return std::max(entwurf, PixelInTwips(this, w->sizeHint().width(), true));
    };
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
    const int unteZeile = 45 + hinweis + 60 + ablesen + 60 + bild + 60 + alle0 + 105 + alle1 + 45;
    const int obereZeile = Dauermodus() ? x + 45 : 0;
    const int mindestens = Px(std::max({unteZeile, obereZeile, 3000}), true);
    if (minimumWidth() != mindestens) {
        setMinimumWidth(mindestens);
    }
    const int rechts = std::max(unteZeile - 45, breite - 45);
    setzen(alle_[1], rechts - alle1, unten, alle1, 255);
    setzen(alle_[0], rechts - alle1 - 105 - alle0, unten, alle0, 255);
    setzen(bildSpeichern_, rechts - alle1 - 105 - alle0 - 60 - bild, unten, bild, 255);
    setzen(hinweis_, 45, unten, hinweis, 255);
    const int wertLinks = 45 + hinweis + 60;
    setzen(aktWert_, wertLinks, unten,
           std::max(rechts - alle1 - 105 - alle0 - 60 - bild - 60 - wertLinks, ablesen), 255);
    setzen(aktHinweis_, 0, gOben + gHoehe / 2 - 187, gBreite, 375);
}

int Grafik::AblesebreiteTwips() const {
    QFont fett = aktWert_->font();
    fett.setBold(true);
    QFont normal = fett;
    normal.setBold(false);
    const QFontMetrics fettMetrik(fett);
    const QFontMetrics normalMetrik(normal);
    int pixel = normalMetrik.horizontalAdvance(QStringLiteral("Linke Maustaste"));
    for (const std::string& text : GrafikAblesetexteAmRand(anwendung_, daten_)) {
        pixel = std::max(pixel, fettMetrik.horizontalAdvance(Q(text)));
    }
    // The label's own margin and a little air.
    return std::max(PixelInTwips(this, pixel + 2 * aktWert_->margin() + 4, true), 600);
}

} // namespace zarn
