#include "fenster/Zarn.h"

#include "auswertung/Tarifvergleich.h"
#include "bedienung/Eingaben.h"
#include "bedienung/Eingabetasten.h"
#include "bedienung/Fensterlayout.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Spaltenbreiten.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Vergleichsgrundlage.h"
#include "bedienung/Vorwahlen.h"
#include "bedienung/Vorwahlexport.h"
#include "bedienung/Waehlen.h"
#include "bedienung/Zeitgeber.h"
#include "fenster/Anbieter.h"
#include "fenster/Auswertung.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Gespraechspartner.h"
#include "fenster/Grafik.h"
#include "fenster/Hilfe.h"
#include "fenster/Tabellenstart.h"
#include "fenster/ZarnInfo.h"
#include "programm/Start.h"
#include "programm/Tarifupdate.h"
#include "tarif/Kalender.h"
#include "tarif/Zeittext.h"
#include "update/Updatewege.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

namespace zarn {

namespace {

// The slider shows that it has the focus (its arrow keys work then); the
// style draws no focus frame for scroll bars.
class Leiste final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* ereignis) override {
        QScrollBar::paintEvent(ereignis);
        if (hasFocus()) {
            QPainter maler(this);
            QPen stift(palette().color(QPalette::Highlight));
            stift.setWidth(2);
            maler.setPen(stift);
            maler.drawRect(rect().adjusted(1, 1, -1, -1));
        }
    }
};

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

// Focus that comes and goes with the whole window (another program became
// active, a message box opened, a menu or list popped up) is no leaving or
// entering of a field.
bool EchterFokuswechsel(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

void TextSetzen(QLineEdit* feld, const std::string& text) {
    const QString neu = Q(text);
    if (feld->text() != neu) {
        feld->setText(neu);
    }
}

void ZustandSetzen(QWidget* w, bool aktiv, bool sichtbar) {
    if (w->isEnabled() != aktiv) {
        w->setEnabled(aktiv);
    }
    if (w->isVisibleTo(w->parentWidget()) != sichtbar) {
        w->setVisible(sichtbar);
    }
}

// The open list of a box shows every entry whole ("Großbritannien 0044",
// a provider's long name), wider than the box itself if need be.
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

// A box too narrow for its text shows its start, and the whole text as a
// tooltip.
void KomboHinweisSetzen(QComboBox* box) {
    const QString text = box->currentText();
    const int platz = box->width() - box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) - 8;
    const QString hinweis = QFontMetrics(box->font()).horizontalAdvance(text) > platz ? text : QString();
    if (box->toolTip() != hinweis) {
        box->setToolTip(hinweis);
    }
}

// Features that come with later parts of the program: present, but not yet
// usable.
// What the frame, the title bar and the menu bar of a window of the designed
// size take, in twips: the designed sizes are those of the whole window.
constexpr int kRandBreite = 120;
constexpr int kRandHoehe = 720;

constexpr bool kAuswertung = true;
constexpr bool kTabellen = true;
constexpr bool kGrafik = true;
constexpr bool kAnbieterInfo = true;
constexpr bool kUpdate = true;

// What a still missing feature's button or menu entry says while it is
// disabled for that reason; a feature that is there has no such text.
struct FehlendeFunktion {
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
    element->setEnabled(funktion.vorhanden && frei);
    const QString hinweis = funktion.vorhanden ? QString() : QString::fromUtf8(funktion.text);
    if (element->toolTip() != hinweis) {
        element->setToolTip(hinweis);
    }
}

} // namespace

Zarn::Zarn(Anwendung& anwendung, QWidget* parent)
    : QMainWindow(parent), anwendung_(anwendung), f_(anwendung.fenster) {
    setObjectName(QStringLiteral("Zarn"));
    Aufbauen();
    HilfetasteSetzen(this, anwendung_, "Übersicht der Anbieter");
    BindungenAufbauen();
    TabreihenfolgeSetzen();
    MenuesAufbauen();
    zeit1_ = new QTimer(this);
    zeit1_->setObjectName(QStringLiteral("Zeit1"));
    zeit1_->setInterval(200);
    connect(zeit1_, &QTimer::timeout, this, [this] { Zeit1_Timer(); });
    MindestgroesseSetzen();
    LayoutAnwenden();
    Anzeigen();
}

Zarn::~Zarn() = default;

void Zarn::Aufbauen() {
    auto* mitte = new QWidget(this);
    mitte->setObjectName(QStringLiteral("Fensterflaeche"));
    setCentralWidget(mitte);

    auto knopf = [this](QWidget* eltern, const char* name, const char* text) {
        auto* k = new QPushButton(QString::fromUtf8(text), eltern);
        k->setObjectName(QLatin1String(name));
        k->installEventFilter(this);
        return k;
    };
    auto feld = [this](QWidget* eltern, const char* name, int laenge) {
        auto* e = new QLineEdit(eltern);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(laenge);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& text) {
            if (Bindung* b = BindungFuer(e)) {
                FeldGeaendert(*b, text);
            }
        });
        return e;
    };
    auto beschriftung = [](QWidget* eltern, const char* name, const char* text, QWidget* fuer) {
        auto* l = new QLabel(QString::fromUtf8(text), eltern);
        l->setObjectName(QLatin1String(name));
        if (fuer != nullptr) {
            l->setBuddy(fuer);
        }
        return l;
    };
    auto kombi = [this](QWidget* eltern, const char* name, bool editierbar) {
        auto* k = new QComboBox(eltern);
        k->setObjectName(QLatin1String(name));
        k->setEditable(editierbar);
        if (editierbar) {
            k->setInsertPolicy(QComboBox::NoInsert);
            k->setCompleter(nullptr);
            k->lineEdit()->installEventFilter(this);
        }
        k->installEventFilter(this);
        k->setMaxVisibleItems(20);
        return k;
    };

    // The call.
    rahmenGespraech_ = new QGroupBox(QStringLiteral("Gespräch"), mitte);
    rahmenGespraech_->setObjectName(QStringLiteral("RahmenGespraech"));
    auto* g = rahmenGespraech_;
    zarnDatum_ = feld(g, "ZarnDatum", 10);
    zeit_[0] = feld(g, "Zeit0", 8);
    zeit_[1] = feld(g, "Zeit1", 8);
    dauer_ = feld(g, "Dauer", 9);
    beschriftung(g, "LabelDatum", "A&m", zarnDatum_);
    beschriftung(g, "LabelVon", "&Von", zeit_[0]);
    beschriftung(g, "LabelBis", "&Bis", zeit_[1]);
    beschriftung(g, "LabelDauer", "&Dauer", dauer_);
    for (int i = 0; i < 4; ++i) {
        minus_[static_cast<std::size_t>(i)] = knopf(g, ("Minus" + std::to_string(i)).c_str(), "-");
        plus_[static_cast<std::size_t>(i)] = knopf(g, ("Plus" + std::to_string(i)).c_str(), "+");
        for (bool plus : {false, true}) {
            QPushButton* k = plus ? plus_[static_cast<std::size_t>(i)] : minus_[static_cast<std::size_t>(i)];
            // The steppers must not take the focus from the field they step,
            // or leaving the field would apply half-typed text first.
            k->setFocusPolicy(Qt::NoFocus);
            k->setAutoRepeat(true);
            connect(k, &QPushButton::clicked, this, [this, i, plus] {
                Handlung([this, i, plus] {
                    TexteEinlesen();
                    PlusMinusClick(anwendung_, i, plus);
                });
            });
        }
    }
    anbieterWahl_ = kombi(g, "AnbieterWahl", false);
    BoxAuswahlVerbinden(anbieterWahl_, f_.AnbieterWahl,
                        [this](int index) { AnbieterWahlClick(anwendung_, index); });
    anbieterAuto_ = new QCheckBox(QStringLiteral("Übersicht"), g);
    anbieterAuto_->setObjectName(QStringLiteral("AnbieterAuto"));
    connect(anbieterAuto_, &QCheckBox::clicked, this, [this](bool an) {
        Handlung([this, an] {
            f_.AnbieterAuto = an ? 1 : 0;
            AnbieterAutoClick(anwendung_);
        });
    });

    info_ = knopf(g, "Info", "Info");
    // The button named "Hilfe" fetches new tariff files; help is in the menu.
    hilfe_ = knopf(g, "Hilfe", "Update");
    connect(hilfe_, &QPushButton::clicked, this, [this] { TarifUpdate(false); });
    start_ = knopf(g, "Start", "&Start");
    reset_ = knopf(g, "Reset", "&Reset");
    auswahl_ = knopf(g, "Auswahl", "Anbieter + Tarife");
    tabelleErstellen_ = knopf(g, "TabelleErstellen", "Tabelle erstellen");
    zeigGrafik_[0] = knopf(g, "ZeigGrafik0", "Grafik 2&4h");
    zeigGrafik_[1] = knopf(g, "ZeigGrafik1", "Grafik Da&uer");
    for (int i = 0; i < 2; ++i) {
        connect(zeigGrafik_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { ZeigGrafik_Click(i); });
    }
    connect(auswahl_, &QPushButton::clicked, this, [this] { AnbieterfensterOeffnen(); });
    connect(tabelleErstellen_, &QPushButton::clicked, this,
            [this] { Handlung([this] { TabelleErstellenZeigen(anwendung_, this, PartnerFenster()); }); });
    connect(info_, &QPushButton::clicked, this,
            [this] { Handlung([this] { AnbieterInfoZeigen(anwendung_); }); });
    connect(start_, &QPushButton::clicked, this, [this] {
        Handlung([this] {
            TexteEinlesen();
            StartClick(anwendung_);
        });
    });
    connect(reset_, &QPushButton::clicked, this, [this] {
        Handlung([this] {
            ResetClick(anwendung_);
            if (isMinimized() || !isVisible()) {
                showNormal();
            }
        });
    });

    dauerLeiste_ = new Leiste(Qt::Horizontal, mitte);
    dauerLeiste_->setObjectName(QStringLiteral("DauerLeiste"));
    dauerLeiste_->setRange(0, 708);
    dauerLeiste_->setSingleStep(1);
    dauerLeiste_->setPageStep(12);
    dauerLeiste_->setFocusPolicy(Qt::StrongFocus);
    dauerLeiste_->installEventFilter(this);
    connect(dauerLeiste_, &QScrollBar::valueChanged, this, [this](int position) {
        if (handlungstiefe_ > 0 && f_.LeisteSetzen) {
            return;
        }
        Handlung([this, position] {
            TexteEinlesen();
            DauerLeisteGeaendert(anwendung_, position);
        });
    });

    // The call partner, the numbers and the zone.
    rahmenPartner_ = new QGroupBox(QStringLiteral("Gesprächs&partner"), mitte);
    rahmenPartner_->setObjectName(QStringLiteral("RahmenPartner"));
    rahmenPartner_->installEventFilter(this);
    auto* p = rahmenPartner_;
    logPartner_ = kombi(p, "LogPartner", true);
    BoxAuswahlVerbinden(logPartner_, f_.LogPartner, [this](int index) {
        f_.LogPartner.Waehlen(index);
        LogPartnerClick(anwendung_);
    });
    connect(logPartner_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Bindung* b = BindungFuer(logPartner_)) {
            FeldGeaendert(*b, text);
        }
    });
    ortVon_ = feld(p, "OrtVon", 20);
    ortNach_ = feld(p, "OrtNach", 30);
    textVon_ = beschriftung(p, "TextVon", "", ortVon_);
    textVon_->setWordWrap(true);
    // "&Reset" and "&o2" have these letters already.
    textNach_ = beschriftung(p, "TextNach", "Ruf&nummer", ortNach_);
    for (int i = 0; i < kZonenzahl; ++i) {
        auto* o = new QRadioButton(Q(std::string(Zonenbeschriftung(i))), p);
        o->setObjectName(QStringLiteral("Gebuehren%1").arg(i));
        o->installEventFilter(this);
        gebuehren_[static_cast<std::size_t>(i)] = o;
        connect(o, &QRadioButton::clicked, this, [this, i] {
            Handlung([this, i] {
                TexteEinlesen();
                f_.AktuelleZone = i;
                GebuehrenClick(anwendung_, i);
            });
        });
    }
    tarifWahl_ = kombi(p, "TarifWahl", true);
    BoxAuswahlVerbinden(tarifWahl_, f_.TarifWahl, [this](int index) {
        TexteEinlesen();
        f_.TarifWahl.Waehlen(index);
        TarifWahlClick(anwendung_);
    });
    connect(tarifWahl_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Bindung* b = BindungFuer(tarifWahl_)) {
            FeldGeaendert(*b, text);
        }
    });
    wahlhilfe_ = knopf(p, "Wahlhilfe", "W&ähle");
    connect(wahlhilfe_, &QPushButton::clicked, this, [this] {
        Handlung([this] {
            TexteEinlesen();
            Waehlen(anwendung_);
        });
    });
    logNow_ = knopf(p, "LogNow", "Gespräch protokollieren");
    connect(logNow_, &QPushButton::clicked, this, [this] {
        Handlung([this] {
            TexteEinlesen();
            GespraechProtokollieren(anwendung_);
        });
    });

    // The prices.
    tarif96_ = new QGroupBox(QStringLiteral("Tarife"), mitte);
    tarif96_->setObjectName(QStringLiteral("Tarif96"));
    auto* t = tarif96_;
    gueltig_ = beschriftung(t, "Gueltig", "", nullptr);
    gueltig_->setCursor(Qt::PointingHandCursor);
    gueltig_->setToolTip(QStringLiteral("Klick: zwischen Übersicht und allen Anbietern umschalten"));
    gueltig_->installEventFilter(this);
    liste_ = new QTableWidget(t);
    liste_->setObjectName(QStringLiteral("Liste"));
    liste_->setColumnCount(3);
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setHighlightSections(false);
    liste_->horizontalHeader()->setSectionsClickable(false);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setShowGrid(true);
    liste_->setWordWrap(false);
    liste_->setCornerButtonEnabled(false);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->installEventFilter(this);
    liste_->viewport()->installEventFilter(this);
    // The grid hands the focus on to "Übersicht" whenever it gets it; in
    // the Tab sequence it would be a trap that turns back to the top, so
    // Tab passes it by and the net box after it stays reachable.
    liste_->setFocusPolicy(Qt::ClickFocus);
    connect(liste_, &QTableWidget::cellClicked, this,
            [this](int zeile, int) { Handlung([this, zeile] { ListeClick(anwendung_, zeile + 1); }); });
    anzeigeBetrag_ = beschriftung(t, "AnzeigeBetrag", "", nullptr);
    anzeigeBetrag_->setFrameShape(QFrame::Panel);
    anzeigeBetrag_->setFrameShadow(QFrame::Sunken);
    anzeigeBetrag_->setAutoFillBackground(true);
    {
        QPalette farben = anzeigeBetrag_->palette();
        farben.setColor(QPalette::Window, QColor(255, 255, 225));
        farben.setColor(QPalette::WindowText, QColor(0, 0, 128));
        anzeigeBetrag_->setPalette(farben);
    }
    angaben_ = beschriftung(t, "Angaben", "Angaben ohne Gewähr", nullptr);
    netto_ = new QCheckBox(QStringLiteral("n&etto"), t);
    netto_->setObjectName(QStringLiteral("Netto"));
    connect(netto_, &QCheckBox::clicked, this,
            [this](bool an) { Handlung([this, an] { NettoClick(anwendung_, an); }); });

    rechnen_ = new QRadioButton(QStringLiteral("Aktualisieren"), mitte);
    rechnen_->setObjectName(QStringLiteral("Rechnen"));
    rechnen_->hide();
    connect(rechnen_, &QRadioButton::toggled, this, [this](bool an) {
        if (!an) {
            return;
        }
        Handlung([this] {
            TexteEinlesen();
            RechnenClick(anwendung_);
        });
        QSignalBlocker sperre(rechnen_);
        rechnen_->setChecked(false);
    });
}

void Zarn::BoxAuswahlVerbinden(QComboBox* box, const Kombifeld& feld, std::function<void(int)> klick) {
    // A choice with the keyboard changes the entry without "activated"; a
    // choice of the same entry again from the list changes nothing but is
    // still a click (it loads a partner's data anew, for instance).
    connect(box, &QComboBox::currentIndexChanged, this, [this, &feld, klick](int index) {
        if (handlungstiefe_ == 0 && index >= 0 && index != feld.gewaehlt) {
            Handlung([&klick, index] { klick(index); });
        }
    });
    connect(box, &QComboBox::activated, this, [this, &feld, klick](int index) {
        if (handlungstiefe_ == 0 && index >= 0 && index == feld.gewaehlt) {
            Handlung([&klick, index] { klick(index); });
        }
    });
}

void Zarn::MenuesAufbauen() {
    auto eintrag = [this](QMenu* menue, std::vector<QAction*>& liste, const char* text, QKeySequence taste,
                          std::function<void()> handler) {
        auto* a = menue->addAction(QString::fromUtf8(text));
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        if (handler) {
            connect(a, &QAction::triggered, this, [this, handler] { Handlung(handler); });
        }
        liste.push_back(a);
        return a;
    };
    auto trenner = [](QMenu* menue, std::vector<QAction*>& liste) { liste.push_back(menue->addSeparator()); };

    QMenu* ges = menuBar()->addMenu(QStringLiteral("&Gespräch"));
    ges->setObjectName(QStringLiteral("MnuGes"));
    ges->setToolTipsVisible(true);
    eintrag(ges, mnuGes_, "in &Logdatei aufnehmen", QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
        TexteEinlesen();
        GespraechProtokollieren(anwendung_);
    });
    eintrag(ges, mnuGes_, "&Auswertung zeigen", QKeySequence(Qt::CTRL | Qt::Key_A),
            [this] { AuswertungZeigen(); });
    eintrag(ges, mnuGes_, "Gebühren&tabelle erstellen", QKeySequence(Qt::CTRL | Qt::Key_T),
            [this] { TabelleErstellenZeigen(anwendung_, this, PartnerFenster()); });
    eintrag(ges, mnuGes_, "&Vorwahldatei erstellen", QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        TexteEinlesen();
        Vorwahldatei(anwendung_, f_.OrtVon.text, "");
    });
    eintrag(ges, mnuGes_, "Gesprächspartner &ändern", QKeySequence(Qt::Key_F2), [this] {
        TexteEinlesen();
        PartnerPruefen(anwendung_, 0);
    });
    eintrag(ges, mnuGes_, "Gesprächspartner l&öschen", QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] {
        TexteEinlesen();
        PartnerLoeschen(anwendung_);
    });
    trenner(ges, mnuGes_);
    eintrag(ges, mnuGes_, "&Programm beenden", QKeySequence(), nullptr);
    connect(mnuGes_.back(), &QAction::triggered, this, &QWidget::close);

    QMenu* ueb = menuBar()->addMenu(QStringLiteral("&Übersicht"));
    ueb->setObjectName(QStringLiteral("MnuUebersicht"));
    const std::array<const char*, kUebersichtEintraege> texte{"nach A&nbietern",
                                                              "nach &Gebühren",
                                                              nullptr,
                                                              "Beträge in &DM",
                                                              "Beträge in &EURO",
                                                              nullptr,
                                                              "EURO Symbol (€)",
                                                              nullptr,
                                                              "&€/Min",
                                                              "&ct/Min",
                                                              nullptr,
                                                              "Anbieter + &Tarife",
                                                              nullptr,
                                                              "Immer im Vordergrund"};
    for (int i = 0; i < kUebersichtEintraege; ++i) {
        if (texte[static_cast<std::size_t>(i)] == nullptr) {
            trenner(ueb, mnuUebersicht_);
            continue;
        }
        const QKeySequence taste =
            i == kAnbieterUndTarife ? QKeySequence(Qt::CTRL | Qt::Key_R) : QKeySequence();
        QAction* a = eintrag(ueb, mnuUebersicht_, texte[static_cast<std::size_t>(i)], taste, [this, i] {
            UebersichtMenueClick(anwendung_, i);
            if (i == kAnbieterUndTarife) {
                AnbieterfensterOeffnen();
            } else if (i == kImmerImVordergrund) {
                VordergrundAnwenden();
            }
        });
        a->setCheckable(i != kAnbieterUndTarife);
    }

    QMenu* wahl = menuBar()->addMenu(QStringLiteral("&Wählen"));
    wahl->setObjectName(QStringLiteral("MnuWahl"));
    eintrag(wahl, mnuWahl_, "&Telefonanlage: 0 vorwählen", QKeySequence(), [this] {
        NullClick(anwendung_);
    })->setCheckable(true);
    // Asked for once, read by nothing: kept for the settings file only.
    QAction* beginn = eintrag(wahl, mnuWahl_, "&Gesprächsbeginn erfragen", QKeySequence(), [this] {
        anwendung_.einstellungen.SchalterUmschalten(Einstellung::GespBeginn);
    });
    beginn->setCheckable(true);
    beginn->setVisible(false);

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&?"));
    hilfe->setObjectName(QStringLiteral("MnuHilfe"));
    hilfe->setToolTipsVisible(true);
    eintrag(hilfe, mnuHilfe_, "&Hilfe", QKeySequence(), nullptr);
    connect(mnuHilfe_.back(), &QAction::triggered, this, [this] { HilfeZeigen(anwendung_, this, ""); });
    eintrag(hilfe, mnuHilfe_, "&Anbieter-Info", QKeySequence(Qt::CTRL | Qt::Key_I),
            [this] { AnbieterInfoZeigen(anwendung_); });
    eintrag(hilfe, mnuHilfe_, "&Info", QKeySequence(), nullptr);
    connect(mnuHilfe_.back(), &QAction::triggered, this, [this] { InfoZeigen(); });
    eintrag(hilfe, mnuHilfe_, "Tarife aus &Datei installieren...", QKeySequence(), nullptr);
    connect(mnuHilfe_.back(), &QAction::triggered, this, [this] { TarifUpdate(true); });
    eintrag(hilfe, mnuHilfe_, "Vorherige Tarife wiederherstellen", QKeySequence(), nullptr);
    connect(mnuHilfe_.back(), &QAction::triggered, this, [this] {
        TarifUpdate([this] { return VorherigeTarifeWiederherstellen(anwendung_, *updatewege_); });
    });

    auto benennen = [](std::vector<QAction*>& liste, const char* vorsilbe) {
        for (std::size_t i = 0; i < liste.size(); ++i) {
            liste[i]->setObjectName(QLatin1String(vorsilbe) + QString::number(i));
        }
    };
    benennen(mnuGes_, "MnuGes");
    benennen(mnuUebersicht_, "MnuUebersicht");
    benennen(mnuWahl_, "MnuWahl");
    benennen(mnuHilfe_, "MnuHilfe");
}

int Zarn::Twips(int pixel, bool waagerecht) const {
    return PixelInTwips(this, pixel, waagerecht);
}

int Zarn::Pixel(int twips, bool waagerecht) const {
    return TwipsInPixel(this, twips, waagerecht);
}

Textbedarf Zarn::TexteVermessen(double schriftgrad, double betragsSchriftgrad) {
    const auto schluessel = std::make_pair(schriftgrad, betragsSchriftgrad);
    if (const auto it = vermessen_.find(schluessel); it != vermessen_.end()) {
        return it->second;
    }
    if (ueberschriften_.isEmpty()) {
        // Every day name the caption can show: the weekdays and the holidays
        // of a whole year (the movable ones included).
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
        ueberschriften_ = namen;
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
    // The zone buttons of one column, as wide as the style makes a button
    // with that caption (mark, gap, text and the focus frame).
    int zonen = 0;
    for (const int zone : {0, 1, 3, 4, 6, 7, 8, 11}) {
        QRadioButton* knopf = gebuehren_[static_cast<std::size_t>(zone)];
        QStyleOptionButton option;
        option.initFrom(knopf);
        option.fontMetrics = fm;
        option.text = knopf->text();
        const QSize text =
            knopf->style()->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, knopf->text()).size();
        zonen = std::max(
            zonen, knopf->style()->sizeFromContents(QStyle::CT_RadioButton, &option, text, knopf).width());
    }
    // One pixel more: the button's edges are rounded to pixels on their own.
    bedarf.zonenknopf = Twips(zonen + 1, true);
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
    QWidget* flaeche = centralWidget();
    // The layout rules count in the size of the whole window, frame, title
    // and menu included, whatever the window manager draws around it.
    const Fensterlayout layout = LayoutBerechnen(
        Twips(width(), true) + kRandBreite,
        Twips(height(), false) + kRandHoehe - Twips(menuBar()->height(), false), Vermessung());
    for (const auto& [name, r] : layout.steuerelemente) {
        auto* w = flaeche->findChild<QWidget*>(Q(name));
        if (w == nullptr) {
            continue;
        }
        // From the edges, so that edges that meet in twips meet in pixels
        // and do not overlap by a rounded pixel.
        const int links = Pixel(r.links, true), oben = Pixel(r.oben, false);
        w->setGeometry(links, oben, std::max(1, Pixel(r.links + r.breite, true) - links),
                       std::max(1, Pixel(r.oben + r.hoehe, false) - oben));
    }
    if (layout.schriftgrad != schriftgrad_) {
        schriftgrad_ = layout.schriftgrad;
        QFont schrift = QApplication::font();
        schrift.setPointSizeF(layout.schriftgrad);
        // The writing grows with the window in all three frames, so that
        // a larger window shows the same rows larger.
        for (QGroupBox* rahmen : {rahmenGespraech_, rahmenPartner_, tarif96_}) {
            rahmen->setFont(schrift);
        }
        QFont fett = schrift;
        fett.setBold(true);
        textVon_->setFont(f_.TextVonFett ? fett : schrift);
        for (QComboBox* box : flaeche->findChildren<QComboBox*>()) {
            KomboListeBreitGenug(box);
            KomboHinweisSetzen(box);
        }
        // Grid rows as high as a line of text, as in a flex grid.
        liste_->verticalHeader()->setDefaultSectionSize(liste_->fontMetrics().height() + 4);
    }
    QFont gross = QApplication::font();
    gross.setPointSizeF(layout.betragsSchriftgrad);
    gross.setBold(true);
    if (anzeigeBetrag_->font() != gross) {
        anzeigeBetrag_->setFont(gross);
    }
    angezeigteListe_.clear(); // the column widths follow the new grid width
}

void Zarn::Handlung(const std::function<void()>& handler) {
    ++handlungstiefe_;
    handler();
    --handlungstiefe_;
    Anzeigen();
}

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

void Zarn::BindungenAufbauen() {
    for (const Steuerelement& element : Hauptsteuerelemente()) {
        if (auto* w = centralWidget()->findChild<QWidget*>(Q(std::string(element.name)))) {
            bindungen_.push_back({&element, w, {}});
        }
    }
}

Zarn::Bindung* Zarn::BindungFuer(const QObject* objekt) {
    for (Bindung& b : bindungen_) {
        if (b.widget == objekt) {
            return &b;
        }
        // An editable box gets its keys and focus through its edit part.
        if (auto* box = qobject_cast<QComboBox*>(b.widget); box != nullptr && box->lineEdit() == objekt) {
            return &b;
        }
    }
    return nullptr;
}

void Zarn::TabreihenfolgeSetzen() {
    QWidget* vorige = nullptr;
    for (const std::string_view name : Tabreihenfolge()) {
        auto* w = centralWidget()->findChild<QWidget*>(Q(std::string(name)));
        if (w == nullptr) {
            continue;
        }
        if (vorige != nullptr) {
            QWidget::setTabOrder(vorige, w);
        }
        vorige = w;
    }
}

void Zarn::KomboAnzeigen(QComboBox* box, const Kombifeld& feld, std::vector<std::string>& zuletzt) {
    QSignalBlocker sperre(box);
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
        if (edit != nullptr && edit->text() != vorher && Q(feld.text) == vorher) {
            edit->setText(vorher);
            edit->setCursorPosition(caret);
        }
    }
    if (box->isEditable()) {
        const QString text = Q(feld.text);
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
    ZustandSetzen(box, feld.aktiv, feld.sichtbar);
}

void Zarn::ListeAnzeigen() {
    const auto& zeilen = f_.Liste;
    const int zeilenzahl = std::max(0, static_cast<int>(zeilen.size()) - 1);
    const bool spaltenNeu = angezeigteListe_.empty();
    if (zeilen == angezeigteListe_ && f_.MarkierteZeile == angezeigteMarkierung_ && !spaltenNeu) {
        return;
    }
    liste_->setUpdatesEnabled(false);
    {
        QSignalBlocker sperre(liste_);
        if (liste_->rowCount() != zeilenzahl) {
            liste_->setRowCount(zeilenzahl);
        }
        for (int s = 0; s < 3; ++s) {
            const Qt::Alignment ausrichtung = Qausrichtung(f_.ListeAusrichtung[static_cast<std::size_t>(s)]);
            QTableWidgetItem* kopf = liste_->horizontalHeaderItem(s);
            if (kopf == nullptr) {
                kopf = new QTableWidgetItem;
                liste_->setHorizontalHeaderItem(s, kopf);
            }
            const QString kopftext = zeilen.empty() ? QString() : Q(zeilen[0][static_cast<std::size_t>(s)]);
            if (kopf->text() != kopftext) {
                kopf->setText(kopftext);
            }
            kopf->setTextAlignment(ausrichtung);
            for (int r = 1; r <= zeilenzahl; ++r) {
                const QString text = Q(zeilen[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]);
                QTableWidgetItem* zelle = liste_->item(r - 1, s);
                if (zelle == nullptr) {
                    zelle = new QTableWidgetItem(text);
                    liste_->setItem(r - 1, s, zelle);
                } else if (zelle->text() != text) {
                    zelle->setText(text);
                }
                if (zelle->textAlignment() != static_cast<int>(ausrichtung)) {
                    zelle->setTextAlignment(ausrichtung);
                }
            }
        }
        if (f_.MarkierteZeile >= 1 && f_.MarkierteZeile <= zeilenzahl) {
            liste_->selectRow(f_.MarkierteZeile - 1);
        } else {
            liste_->clearSelection();
        }
    }
    angezeigteListe_ = zeilen;
    angezeigteMarkierung_ = f_.MarkierteZeile;
    SpaltenbreitenAnpassen();
    liste_->setUpdatesEnabled(true);
}

void Zarn::SpaltenbreitenAnpassen() {
    const auto& zeilen = angezeigteListe_;
    const int zeilenzahl = std::min(liste_->rowCount(), std::max(0, static_cast<int>(zeilen.size()) - 1));
    // The layout rule's widths (W / 9 * f - 74 twips) are the least a
    // column gets; the numbers always fit whole, the names take the rest
    // and show their whole text as a tooltip when cut.
    const int breite = Twips(liste_->viewport()->width(), true);
    Spaltenbedarf bedarf;
    const QFontMetrics zellen(liste_->font());
    const QFontMetrics koepfe(liste_->horizontalHeader()->font());
    // Room for the cell margins and the grid line on both sides.
    const int rand = 2 * liste_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste_) + 8;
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
    const auto breiten = SpaltenbreitenBerechnen(liste_->viewport()->width(), bedarf);
    const int rest = Restspalte(bedarf.regel);
    for (int s = 0; s < 3; ++s) {
        liste_->setColumnWidth(s, breiten[static_cast<std::size_t>(s)]);
    }
    for (int r = 0; r < zeilenzahl; ++r) {
        QTableWidgetItem* zelle = liste_->item(r, rest);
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

void Zarn::Anzeigen() {
    TitelAnzeigen();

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
    if (dauerLeiste_->value() != f_.DauerLeiste) {
        QSignalBlocker sperre(dauerLeiste_);
        dauerLeiste_->setValue(f_.DauerLeiste);
    }
    if (start_->text() != Q(f_.StartText)) {
        start_->setText(Q(f_.StartText));
    }

    // Numbers, zone, country and partner.
    const QString textVon = f_.TextVon.empty() ? QStringLiteral("e&igene Vorwahl") : Q(f_.TextVon);
    if (textVon_->text() != textVon) {
        textVon_->setText(textVon);
        QFont schrift = textVon_->font();
        schrift.setBold(f_.TextVonFett);
        textVon_->setFont(schrift);
    }
    ZustandSetzen(textNach_, true, f_.TextNachSichtbar);
    for (int i = 0; i < kZonenzahl; ++i) {
        QRadioButton* o = gebuehren_[static_cast<std::size_t>(i)];
        ZustandSetzen(o, f_.GebuehrenAktiv[static_cast<std::size_t>(i)],
                      f_.GebuehrenSichtbar[static_cast<std::size_t>(i)]);
        if (o->isChecked() != (f_.AktuelleZone == i)) {
            QSignalBlocker sperre(o);
            o->setChecked(f_.AktuelleZone == i);
        }
    }
    if (wahlhilfe_->text() != Q(f_.Wahlhilfe)) {
        wahlhilfe_->setText(Q(f_.Wahlhilfe));
    }
    wahlhilfe_->setEnabled(f_.WahlhilfeAktiv);

    // The prices.
    {
        QSignalBlocker sperre(anbieterAuto_);
        anbieterAuto_->setChecked(f_.AnbieterAuto != 0);
        anbieterAuto_->setEnabled(f_.AnbieterAutoAktiv);
    }
    {
        QSignalBlocker sperre(netto_);
        netto_->setChecked(f_.Netto);
    }
    if (tarif96_->title() != Q(f_.Tarif96)) {
        tarif96_->setTitle(Q(f_.Tarif96));
    }
    if (gueltig_->text() != Q(f_.Gueltig)) {
        gueltig_->setText(Q(f_.Gueltig));
    }
    ListeAnzeigen();
    if (f_.ListeNachOben) {
        liste_->scrollToTop();
        f_.ListeNachOben = false;
    }
    if (anzeigeBetrag_->text() != Q(f_.AnzeigeBetrag)) {
        anzeigeBetrag_->setText(Q(f_.AnzeigeBetrag));
    }
    if (anzeigeBetrag_->alignment() != Qausrichtung(f_.AnzeigeBetragAusrichtung)) {
        anzeigeBetrag_->setAlignment(Qausrichtung(f_.AnzeigeBetragAusrichtung));
    }

    FehlendeFunktionenAnzeigen();
    mnuGes_[kMnuVorwahldatei]->setVisible(f_.MnuVorwahldateiSichtbar);
    if (anbieter_ != nullptr && anbieter_->isVisible()) {
        // A new date or profile rebuilds the selection; the window shows it.
        anbieter_->Anzeigen();
    }

    // Menus.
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
    mnuWahl_[kNullVorwaehlen]->setChecked(anwendung_.einstellungen.Schalter(Einstellung::Null));
    mnuWahl_[kBeginnErfragen]->setChecked(anwendung_.einstellungen.Schalter(Einstellung::GespBeginn));

    if (handlungstiefe_ == 0) {
        FokusAnwenden();
    }
}

void Zarn::FehlendeFunktionenAnzeigen() {
    // While a call is timed the table and graph runs would overwrite it.
    const bool frei = !f_.UhrLaeuft;
    FunktionAnzeigen(zeigGrafik_[0], kGrafikFehlt, frei);
    FunktionAnzeigen(zeigGrafik_[1], kGrafikFehlt, frei);
    FunktionAnzeigen(tabelleErstellen_, kTabellenFehlen, frei);
    FunktionAnzeigen(mnuGes_[kMnuGebuehrentabelle], kTabellenFehlen, frei);
    FunktionAnzeigen(mnuGes_[kMnuAuswertung], kAuswertungFehlt);
    FunktionAnzeigen(mnuHilfe_[kMnuAnbieterInfo], kAnbieterInfoFehlt);
    FunktionAnzeigen(info_, kAnbieterInfoFehlt);
    FunktionAnzeigen(hilfe_, kUpdateFehlt);
}

void Zarn::TitelAnzeigen() {
    const QString titel = Q(isMinimized() ? f_.Ergebnistext : f_.Tarifstandtext);
    if (windowTitle() != titel) {
        setWindowTitle(titel.isEmpty() ? QStringLiteral("Zarn") : titel);
    }
}

void Zarn::FokusAnwenden() {
    const auto ziel = FokusZiel(f_);
    f_.fokus = Fokus::Keiner;
    if (!ziel) {
        return;
    }
    QWidget* w = centralWidget()->findChild<QWidget*>(Q(*ziel));
    // A disabled control cannot take the focus; the request then passes
    // to the next control in the tab order, as with the original focus move.
    if (w == nullptr || !w->isVisible()) {
        return;
    }
    if (!w->isEnabled()) {
        w = w->nextInFocusChain();
    }
    w->setFocus(Qt::OtherFocusReason);
    // Whatever the program puts the user into is replaced by typing, as
    // the date and time fields are on entering.
    QLineEdit* feld = qobject_cast<QLineEdit*>(w);
    if (auto* box = qobject_cast<QComboBox*>(w); box != nullptr && box->isEditable()) {
        feld = box->lineEdit();
    }
    if (feld != nullptr) {
        feld->selectAll();
        QTimer::singleShot(0, feld, [feld] {
            if (feld->hasFocus()) {
                feld->selectAll();
            }
        });
    }
}

void Zarn::FeldGeaendert(Bindung& b, const QString& neu) {
    const std::string text = S(neu);
    if (b.element->textfeld != nullptr) {
        b.element->textfeld(f_)->text = text;
    } else if (b.element->kombifeld != nullptr) {
        b.element->kombifeld(f_)->text = text;
    }
    if (b.element->geaendert != nullptr) {
        Handlung([this, &b] { b.element->geaendert(anwendung_); });
    }
}

bool Zarn::FeldTaste(Bindung& b, QLineEdit* feld, QKeyEvent* taste) {
    const auto zeichen = Tastenzeichen(taste);
    if (!zeichen || b.element->taste == nullptr) {
        return false;
    }
    TexteEinlesen();
    ++handlungstiefe_;
    const Tastenwirkung wirkung = b.element->taste(anwendung_, *zeichen);
    --handlungstiefe_;
    Anzeigen();
    if (wirkung.verbraucht) {
        return true;
    }
    if (wirkung.zeichen != *zeichen && wirkung.zeichen >= 32) {
        // The filter replaced the character (":" for "," and so on).
        const char32_t ersatz = wirkung.zeichen;
        feld->insert(QString::fromUcs4(&ersatz, 1));
        FeldGeaendert(b, feld->text());
        return true;
    }
    return false;
}

bool Zarn::KomboTaste(Bindung& b, QKeyEvent* taste) {
    const auto zeichen = Tastenzeichen(taste);
    if (!zeichen) {
        return false;
    }
    auto* box = static_cast<QComboBox*>(b.widget);
    if (b.element->ergaenzen == nullptr || !box->isEditable()) {
        bool verbraucht = false;
        if (b.element->taste != nullptr) {
            Handlung([this, &b, &verbraucht, &zeichen] {
                verbraucht = b.element->taste(anwendung_, *zeichen).verbraucht;
            });
        }
        return verbraucht;
    }
    QLineEdit* edit = box->lineEdit();
    Eingabestand stand;
    stand.text = S(edit->text());
    // The core counts characters, Qt UTF-16 units.
    const int anfang = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    stand.caret = static_cast<int>(edit->text().left(anfang).toUcs4().size());
    stand.auswahl = static_cast<int>(edit->selectedText().toUcs4().size());
    TexteEinlesen();
    ++handlungstiefe_;
    const Ergaenzung e = b.element->ergaenzen(anwendung_, stand, *zeichen);
    --handlungstiefe_;
    Anzeigen();
    // Put back the completed text with the proposed tail selected.
    const QString text = Q(e.stand.text);
    const QList<uint> ucs = text.toUcs4();
    auto einheiten = [&ucs](int zeichenzahl) {
        const int n = std::clamp(zeichenzahl, 0, static_cast<int>(ucs.size()));
        return static_cast<int>(
            QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()), n).size());
    };
    {
        QSignalBlocker sperre(box);
        if (edit->text() != text) {
            edit->setText(text);
        }
        const int von = einheiten(e.stand.caret);
        const int bis = einheiten(e.stand.caret + e.stand.auswahl);
        if (bis > von) {
            edit->setSelection(von, bis - von);
        } else {
            edit->setCursorPosition(von);
        }
    }
    return e.verbraucht;
}

void Zarn::FeldBetreten(QObject* objekt) {
    Bindung* b = BindungFuer(objekt);
    if (b != nullptr && b->element->betreten != nullptr) {
        Handlung([this, b] {
            TexteEinlesen();
            b->element->betreten(anwendung_);
        });
    }
    if (auto* feld = qobject_cast<QLineEdit*>(objekt);
        feld != nullptr && (b == nullptr || b->element->textfeld != nullptr)) {
        // After a mouse click the click itself would place the caret and
        // undo the selection; select once the click is through.
        QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
    }
}

void Zarn::FeldVerlassen(QObject* objekt) {
    Bindung* b = BindungFuer(objekt);
    Handlung([this, b] {
        TexteEinlesen();
        if (b != nullptr && b->element->verlassen != nullptr) {
            b->element->verlassen(anwendung_);
        }
    });
}

// Keys in a zone button never choose a zone behind the user's back: a
// Space on the checked button would "click" it again (a user's zone choice
// empties partner and number), and the arrows would check their neighbour.
// The arrows only move the focus; a Space on another button, a click or the
// button's access key still choose.
bool Zarn::ZonenknopfTasteSchlucken(int index, const QKeyEvent* taste) {
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    if (taste->key() == Qt::Key_Space) {
        return gebuehren_[static_cast<std::size_t>(index)]->isChecked();
    }
    int schritt = 0;
    switch (taste->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        schritt = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        schritt = 1;
        break;
    default:
        return false;
    }
    if (taste->type() == QEvent::KeyPress) {
        for (int i = index + schritt; i >= 0 && i < kZonenzahl; i += schritt) {
            QRadioButton* ziel = gebuehren_[static_cast<std::size_t>(i)];
            if (ziel->isVisible() && ziel->isEnabled()) {
                ziel->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return true;
}

bool Zarn::eventFilter(QObject* objekt, QEvent* ereignis) {
    switch (ereignis->type()) {
    case QEvent::ShortcutOverride: {
        // Shift+Del and F2 belong to the partner menu, also inside fields,
        // and Ctrl+A opens the evaluation rather than selecting the text.
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        if ((taste->key() == Qt::Key_Delete && taste->modifiers() == Qt::ShiftModifier) ||
            taste->key() == Qt::Key_F2 ||
            (taste->key() == Qt::Key_A && taste->modifiers() == Qt::ControlModifier)) {
            ereignis->ignore();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        // An editable box hands its keys to its edit part directly, past
        // any filter there, so they are taken at the box as well.
        if (Bindung* b = BindungFuer(objekt)) {
            if (b->element->kombifeld != nullptr) {
                return KomboTaste(*b, taste);
            }
            if (auto* feld = qobject_cast<QLineEdit*>(objekt)) {
                return FeldTaste(*b, feld, taste);
            }
        }
        // Enter presses the focused button, as the usual sequence of a call
        // relies on: Stop, Enter to log, Enter to reset.
        if (auto* knopf = qobject_cast<QPushButton*>(objekt)) {
            if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
                taste->modifiers() == Qt::NoModifier) {
                if (knopf->isEnabled()) {
                    knopf->click();
                }
                return true;
            }
            break;
        }
        if (auto* o = qobject_cast<QRadioButton*>(objekt)) {
            const auto zeichen = Tastenzeichen(taste);
            const int index =
                static_cast<int>(std::find(gebuehren_.begin(), gebuehren_.end(), o) - gebuehren_.begin());
            if (index < kZonenzahl && ZonenknopfTasteSchlucken(index, taste)) {
                return true;
            }
            if (zeichen && index < kZonenzahl) {
                bool verbraucht = false;
                Handlung([this, index, &zeichen, &verbraucht] {
                    verbraucht = GebuehrenTaste(anwendung_, index, *zeichen);
                });
                return verbraucht;
            }
        }
        break;
    }
    case QEvent::KeyRelease:
        // The release of a Space is where a button clicks.
        if (auto* o = qobject_cast<QRadioButton*>(objekt)) {
            const int index =
                static_cast<int>(std::find(gebuehren_.begin(), gebuehren_.end(), o) - gebuehren_.begin());
            if (index < kZonenzahl && ZonenknopfTasteSchlucken(index, static_cast<QKeyEvent*>(ereignis))) {
                return true;
            }
        }
        break;
    case QEvent::Shortcut:
        // The frame's access key names the partner box; Qt would put the
        // focus on the checked zone button, where the next blank of a typed
        // name would choose the zone anew and empty partner and number.
        if (objekt == rahmenPartner_ && logPartner_->isEnabled() && logPartner_->isVisible()) {
            logPartner_->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (EchterFokuswechsel(static_cast<QFocusEvent*>(ereignis))) {
            FeldBetreten(objekt);
        }
        break;
    case QEvent::FocusOut:
        if (EchterFokuswechsel(static_cast<QFocusEvent*>(ereignis))) {
            FeldVerlassen(objekt);
        }
        break;
    case QEvent::Resize:
        // The grid's scroll bar comes and goes with the number of rows, after
        // the columns were given their widths; they follow the room left.
        if (objekt == liste_->viewport() && static_cast<QResizeEvent*>(ereignis)->size().width() !=
                                                static_cast<QResizeEvent*>(ereignis)->oldSize().width()) {
            SpaltenbreitenAnpassen();
        }
        break;
    case QEvent::Paint:
        if (objekt == liste_->viewport() && !ersteAnzeigeGemeldet_) {
            ersteAnzeigeGemeldet_ = true;
            ErsteAnzeigeMelden();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (objekt == gueltig_) {
            Handlung([this] { GueltigClick(anwendung_); });
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

void Zarn::ErsteAnzeigeMelden() {
    // For measuring the start: the moment the first overview is drawn, as
    // nanoseconds of the real-time clock, into the file the caller names.
    const QByteArray datei = qgetenv("ZARN_ERSTE_ANZEIGE");
    if (datei.isEmpty()) {
        return;
    }
    timespec jetzt{};
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    if (std::FILE* aus = std::fopen(datei.constData(), "w")) {
        std::fprintf(aus, "%lld\n", static_cast<long long>(jetzt.tv_sec) * 1000000000LL + jetzt.tv_nsec);
        std::fclose(aus);
    }
}

void Zarn::Zeit1_Timer() {
    if (handlungstiefe_ > 0) {
        return;
    }
    ++handlungstiefe_;
    ZeitgeberTick(anwendung_, anwendung_.plattform.ZwischenablageLesen());
    --handlungstiefe_;
    Anzeigen();
}

void Zarn::resizeEvent(QResizeEvent* ereignis) {
    QMainWindow::resizeEvent(ereignis);
    if (isMinimized()) {
        TitelAnzeigen();
        return;
    }
    setUpdatesEnabled(false);
    TitelAnzeigen();
    LayoutAnwenden();
    f_.NeuBerechnen = true;
    if (f_.StartAbgeschlossen) {
        setUpdatesEnabled(true);
        VordergrundAnwenden();
    }
}

void Zarn::changeEvent(QEvent* ereignis) {
    if (ereignis->type() == QEvent::WindowStateChange) {
        TitelAnzeigen();
        if (!isMinimized()) {
            f_.NeuBerechnen = true;
        }
    }
    QMainWindow::changeEvent(ereignis);
}

void Zarn::VordergrundAnwenden() {
    zarn::VordergrundAnwenden(this, anwendung_.einstellungen);
}

void Zarn::Zeigen(bool minimiert) {
    const auto& e = anwendung_.einstellungen;
    // The designed size of the window, in twips, below which stored sizes
    // are not taken.
    constexpr int kEntwurfsbreite = 7380;
    constexpr int kEntwurfshoehe = 6105;
    const int menue = menuBar()->sizeHint().height();
    // Below the base size, or the size at which the texts of the fonts at
    // hand fit, the controls no longer fit.
    MindestgroesseSetzen();
    resize(minimumSize());
    const auto breite = e.Zahl(Einstellung::ZarnWidth);
    const auto hoehe = e.Zahl(Einstellung::ZarnHeight);
    if (breite && hoehe && *breite >= kEntwurfsbreite && *hoehe >= kEntwurfshoehe) {
        resize(Pixel(*breite - kRandBreite, true), Pixel(*hoehe - kRandHoehe, false) + menue);
    }
    QScreen* bildschirm = screen();
    const QRect flaeche = bildschirm != nullptr ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
    // move() places the frame's corner: centre the whole window.
    const QSize ganz = GanzesFenster(this);
    move(flaeche.left() + (flaeche.width() - ganz.width()) / 2,
         flaeche.top() + (flaeche.height() - ganz.height()) / 2);
    FensterPositionLaden(this, e, Einstellung::ZarnLeft, Einstellung::ZarnTop, flaeche);
    VordergrundAnwenden();
    const auto zustand = e.Zahl(Einstellung::ZarnState);
    if (minimiert || zustand == 1) {
        showMinimized();
    } else if (zustand == 2) {
        showMaximized();
    } else {
        show();
    }
    zeit1_->start();
    Anzeigen();
}

void Zarn::InfoZeigen() {
    ZarnInfo::Zeigen(anwendung_, this);
    f_.NeuBerechnen = true;
    Anzeigen();
}

fenster::Anbieter* Zarn::Anbieterfenster() {
    if (anbieter_ == nullptr) {
        anbieter_ = new fenster::Anbieter(anwendung_, this, [this](const std::string& stichwort) {
            HilfeZeigen(anwendung_, this, stichwort);
        });
        // The overview follows every change of the selection at once.
        anbieter_->geaendert = [this] { Zeit1_Timer(); };
    }
    return anbieter_;
}

void Zarn::ZeigGrafik_Click(int i) {
    Handlung([this, i] {
        TexteEinlesen();
        if (grafik_ == nullptr) {
            grafik_ = new Grafik(anwendung_, this);
        }
        grafik_->ZeigGrafik(i);
    });
}

Grafik* Zarn::Grafikfenster() {
    return grafik_;
}

void Zarn::AnbieterfensterOeffnen() {
    Anbieterfenster()->Oeffnen();
}

fenster::Auswertung* Zarn::Auswertungsfenster() {
    if (auswertung_ == nullptr) {
        auswertung_ = new fenster::Auswertung(anwendung_, this, [this](int anbieter) {
            TexteEinlesen();
            return TarifvergleichBauen(anwendung_, anbieter);
        });
        // A call just logged shows at once while the window is open.
        anwendung_.auswertungAuffrischen = [this] {
            if (auswertung_ != nullptr) {
                auswertung_->Auffrischen();
            }
        };
    }
    return auswertung_;
}

void Zarn::AuswertungZeigen() {
    TexteEinlesen();
    Auswertungsfenster()->Zeigen();
}

Gespraechspartner* Zarn::PartnerFenster() {
    if (partnerFenster_ == nullptr) {
        partnerFenster_ = new Gespraechspartner(anwendung_, this);
    }
    return partnerFenster_;
}

void Zarn::closeEvent(QCloseEvent* ereignis) {
    zeit1_->stop();
    if (partnerFenster_ != nullptr) {
        partnerFenster_->close();
    }
    // Its settings go into the table before ZARN.INI is written.
    if (auswertung_ != nullptr) {
        auswertung_->Entladen();
        auswertung_->hide();
    }
    Fensterlagen lagen;
    Hauptfensterlage lage;
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    const QPoint ecke = isMaximized() || isMinimized() ? normal.topLeft() : frameGeometry().topLeft();
    QScreen* bildschirm = screen();
    const QPoint ursprung = bildschirm != nullptr ? bildschirm->availableGeometry().topLeft() : QPoint();
    lage.position.links = Twips(ecke.x() - ursprung.x(), true);
    lage.position.oben = Twips(ecke.y() - ursprung.y(), false);
    // Stored as the whole window's size, as it is taken back at start.
    lage.breite = Twips(normal.width(), true) + kRandBreite;
    lage.hoehe = Twips(normal.height() - menuBar()->height(), false) + kRandHoehe;
    lage.zustand = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    lagen.hauptfenster = lage;
    if (anbieter_ != nullptr) {
        lagen.anbieterfenster = anbieter_->Lage();
    }
    f_.Netto = netto_->isChecked();
    Beenden(anwendung_, lagen);
    HilfeSchliessen();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible()) {
            w->close();
        }
    }
    ereignis->accept();
}

void Zarn::UpdatewegeSetzen(Updatewege wege) {
    updatewege_ = std::make_unique<Updatewege>(std::move(wege));
}

void Zarn::TarifUpdate(bool ausDatei) {
    TarifUpdate([this, ausDatei] {
        return ausDatei ? TarifarchivAusDatei(anwendung_, *updatewege_)
                        : TarifeAktualisieren(anwendung_, *updatewege_);
    });
}

void Zarn::TarifUpdate(const std::function<bool()>& schritt) {
    if (!updatewege_) {
        updatewege_ = std::make_unique<Updatewege>(update::ProgrammUpdatewege(anwendung_.ordner));
    }
    // The library serves this window's events while it runs; the timer
    // must not price with new tariff files against the old directory.
    const bool lief = zeit1_->isActive();
    zeit1_->stop();
    bool neu = false;
    Handlung([this, &schritt, &neu] { neu = schritt() && TarifeNeuLaden(anwendung_); });
    if (neu) {
        // The overview with the new tariffs at once, not at the next tick.
        Zeit1_Timer();
    }
    if (lief) {
        zeit1_->start();
    }
}

} // namespace zarn
