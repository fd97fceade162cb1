// The main window's controls, built in one loop over the control table:
// each entry's kind picks its builder, and its handlers are bound here by
// entry.

#include "bedienung/Eingaben.h"
#include "bedienung/Eingabetasten.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Waehlen.h"
#include "bedienung/Zeitgeber.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Tabellenstart.h"
#include "fenster/Zarn.h"
#include "protokolle/Logzeile.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

namespace zarn {

namespace {

// The slider shows that it has the focus (its arrow keys work then); the
// style draws no focus frame for scroll bars.
class Leiste final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    // After the normal painting, draws a frame two pixels wide in the highlight colour, inset by
    // one pixel, only while the slider has the focus.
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

// Converts with the label's explicit length, so the text needs no terminating NUL.
QString Beschriftung(const Steuerelement& e) {
    return QString::fromUtf8(e.beschriftung.data(), static_cast<qsizetype>(e.beschriftung.size()));
}

} // namespace

void Zarn::Aufbauen() {
    // Every widget's parent comes earlier in the table. The bindings keep
    // their places, so the handlers may hold their index; a control not
    // built yet has no widget.
    bindungen_.resize(kSteuerzahl);
    for (const Steuerelement& e : Hauptsteuerelemente()) {
        bindungen_[Index(e.id)].element = &e;
    }
    for (const Steuerelement& e : Hauptsteuerelemente()) {
        // The window area is the only control parented to the main window itself, and it becomes
        // the central widget. Every other control goes into the widget of its rahmen entry, which
        // the table order guarantees exists already.
        QWidget* eltern = e.id == Steuer::Fensterflaeche ? this : Element(e.rahmen);
        Q_ASSERT(eltern != nullptr);
        QWidget* w = ElementBauen(e, eltern);
        w->setObjectName(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
        bindungen_[Index(e.id)].widget = w;
        if (e.id == Steuer::Fensterflaeche) {
            setCentralWidget(w);
        }
    }
    // Buddies and the extra filters refer to other controls, so they are set only after every
    // widget exists.
    BesonderheitenSetzen();
}

// The entry's kind picks the builder. Paired kinds share a builder that tells them apart itself,
// such as OptionBauen through ZoneVon. Every kind returns inside the switch.
QWidget* Zarn::ElementBauen(const Steuerelement& e, QWidget* eltern) {
    switch (e.art) {
    case Art::Flaeche:
        return new QWidget(eltern);
    case Art::Rahmen:
        return new QGroupBox(Beschriftung(e), eltern);
    case Art::Feld:
        return FeldBauen(e, eltern);
    case Art::Beschriftung:
        return new QLabel(Beschriftung(e), eltern);
    case Art::Betrag:
        return BetragBauen(e, eltern);
    case Art::Knopf:
    case Art::Stufenknopf:
        return KnopfBauen(e, eltern);
    case Art::Kombi:
    case Art::Eingabekombi:
        return KomboBauen(e, eltern);
    case Art::Schalter: {
        auto* schalter = new QCheckBox(Beschriftung(e), eltern);
        connect(schalter, &QCheckBox::clicked, this, Schalterhandler(e.id));
        return schalter;
    }
    case Art::Zone:
    case Art::Ausloeser:
        return OptionBauen(e, eltern);
    case Art::Leiste:
        return LeisteBauen(e, eltern);
    case Art::Raster:
        return RasterBauen(e, eltern);
    }
    Q_UNREACHABLE();
}

QWidget* Zarn::FeldBauen(const Steuerelement& e, QWidget* eltern) {
    auto* feld = new QLineEdit(eltern);
    // A length of 0 or less keeps Qt's default limit.
    if (e.maxLaenge > 0) {
        feld->setMaxLength(e.maxLaenge);
    }
    feld->installEventFilter(this);
    // textEdited fires only for the user's own edits, not for setText from the display pass, so
    // showing state is never taken for input. The binding is reached by index, since bindungen_
    // keeps its places.
    connect(feld, &QLineEdit::textEdited, this,
            [this, i = Index(e.id)](const QString& text) { FeldGeaendert(bindungen_[i], text); });
    return feld;
}

QWidget* Zarn::KomboBauen(const Steuerelement& e, QWidget* eltern) {
    auto* box = new QComboBox(eltern);
    const bool editierbar = e.art == Art::Eingabekombi;
    box->setEditable(editierbar);
    if (editierbar) {
        // Typed text is never inserted as a new entry and no completer proposes one; the core
        // alone decides the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->lineEdit()->installEventFilter(this);
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, i = Index(e.id)](const QString& text) { FeldGeaendert(bindungen_[i], text); });
    }
    box->installEventFilter(this);
    box->setMaxVisibleItems(20);
    Q_ASSERT(e.kombifeld != nullptr);
    // kombifeld must be set for every box kind. The field passed on is f_'s own member, which the
    // connected lambdas keep by reference.
    BoxAuswahlVerbinden(box, *e.kombifeld(f_), Auswahlhandler(e.id));
    return box;
}

QWidget* Zarn::KnopfBauen(const Steuerelement& e, QWidget* eltern) {
    auto* knopf = new QPushButton(Beschriftung(e), eltern);
    knopf->installEventFilter(this);
    if (const auto stufe = StufeVon(e.id)) {
        // The steppers must not take the focus from the field they step,
        // or leaving the field would apply half-typed text first.
        knopf->setFocusPolicy(Qt::NoFocus);
        // Holding a stepper repeats its click. Each repeat reads the texts first, so the field
        // just typed in is stepped from its current value.
        knopf->setAutoRepeat(true);
        connect(knopf, &QPushButton::clicked, this, [this, stufe = *stufe] {
            Handlung([this, stufe] {
                TexteEinlesen();
                PlusMinusClick(anwendung_, stufe.feld, stufe.plus);
            });
        });
    } else if (auto klick = Klickhandler(e.id)) {
        connect(knopf, &QPushButton::clicked, this, std::move(klick));
    }
    return knopf;
}

QWidget* Zarn::OptionBauen(const Steuerelement& e, QWidget* eltern) {
    const auto zone = ZoneVon(e.id);
    // An entry without a zone is a hidden radio button used only as a trigger. It reacts to
    // toggled, which setChecked also emits.
    if (!zone) {
        auto* rechnen = new QRadioButton(Beschriftung(e), eltern);
        rechnen->hide();
        connect(rechnen, &QRadioButton::toggled, this, [this](bool an) { RechnenGewaehlt(an); });
        return rechnen;
    }
    auto* option = new QRadioButton(Q(std::string(Zonenbeschriftung(*zone))), eltern);
    option->installEventFilter(this);
    // clicked comes only from the user. AktuelleZone is set before the core is called, so the core
    // already sees the new zone.
    connect(option, &QRadioButton::clicked, this, [this, i = *zone] {
        Handlung([this, i] {
            TexteEinlesen();
            f_.AktuelleZone = i;
            GebuehrenClick(anwendung_, i);
        });
    });
    return option;
}

QWidget* Zarn::LeisteBauen(const Steuerelement&, QWidget* eltern) {
    auto* leiste = new Leiste(Qt::Horizontal, eltern);
    // valueChanged fires for drags, keys and setValue alike. The program's own setValue is blocked
    // in EingabenAnzeigen.
    leiste->setRange(0, 708);
    leiste->setSingleStep(1);
    leiste->setPageStep(12);
    // StrongFocus lets Tab and clicks give the slider the focus, so its arrow keys and the focus
    // frame work.
    leiste->setFocusPolicy(Qt::StrongFocus);
    leiste->installEventFilter(this);
    connect(leiste, &QScrollBar::valueChanged, this, [this](int position) { DauerLeisteGezogen(position); });
    return leiste;
}

QWidget* Zarn::RasterBauen(const Steuerelement&, QWidget* eltern) {
    auto* liste = new QTableWidget(eltern);
    liste->setColumnCount(3);
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setHighlightSections(false);
    liste->horizontalHeader()->setSectionsClickable(false);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setShowGrid(true);
    liste->setWordWrap(false);
    liste->setCornerButtonEnabled(false);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->installEventFilter(this);
    // Mouse events in a table go to its viewport, so that needs its own filter besides the table.
    liste->viewport()->installEventFilter(this);
    // The grid hands the focus on to "Übersicht" whenever it gets it; in
    // the Tab sequence it would be a trap that turns back to the top, so
    // Tab passes it by and the net box after it stays reachable.
    liste->setFocusPolicy(Qt::ClickFocus);
    connect(liste, &QTableWidget::cellClicked, this,
            [this](int zeile, int) { Handlung([this, zeile] { ListeClick(anwendung_, zeile + 1); }); });
    return liste;
}

QWidget* Zarn::BetragBauen(const Steuerelement& e, QWidget* eltern) {
    auto* betrag = new QLabel(Beschriftung(e), eltern);
    betrag->setFrameShape(QFrame::Panel);
    betrag->setFrameShadow(QFrame::Sunken);
    // The label fills its background only with autoFillBackground set; otherwise the Window colour
    // in the palette would not be painted.
    betrag->setAutoFillBackground(true);
    QPalette farben = betrag->palette();
    farben.setColor(QPalette::Window, QColor(255, 255, 225));
    farben.setColor(QPalette::WindowText, QColor(0, 0, 128));
    betrag->setPalette(farben);
    return betrag;
}

void Zarn::BesonderheitenSetzen() {
    for (const Bindung& b : bindungen_) {
        // A label's fuer entry names the control its access key moves the focus to. Fensterflaeche
        // there means the label has none.
        if (b.element->art == Art::Beschriftung && b.element->fuer != Steuer::Fensterflaeche) {
            static_cast<QLabel*>(b.widget)->setBuddy(Element(b.element->fuer));
        }
    }
    Element<QLabel>(Steuer::TextVon)->setWordWrap(true);
    // A click on the validity line switches between the overview and all
    // providers.
    auto* gueltig = Element<QLabel>(Steuer::Gueltig);
    gueltig->setCursor(Qt::PointingHandCursor);
    gueltig->setToolTip(QStringLiteral("Klick: zwischen Übersicht und allen Anbietern umschalten"));
    gueltig->installEventFilter(this);
    // The frame's access key goes to the partner box (see eventFilter).
    Element(Steuer::RahmenPartner)->installEventFilter(this);
}

std::function<void()> Zarn::Klickhandler(Steuer s) {
    // A handler that reads the fields first, then calls the core.
    const auto mitTexten = [this](void (*handler)(Anwendung&)) {
        return [this, handler] {
            Handlung([this, handler] {
                TexteEinlesen();
                handler(anwendung_);
            });
        };
    };
    switch (s) {
    case Steuer::Info:
        return [this] { Handlung([this] { AnbieterInfoZeigen(anwendung_); }); };
    case Steuer::Hilfe:
        return [this] { TarifUpdate(false); };
    case Steuer::Start:
        return mitTexten(StartClick);
    case Steuer::Reset:
        return [this] {
            Handlung([this] {
                // After a reset, a minimized or hidden window is shown normally again.
                ResetClick(anwendung_);
                if (isMinimized() || !isVisible()) {
                    showNormal();
                }
            });
        };
    case Steuer::Auswahl:
        return [this] { AnbieterfensterOeffnen(); };
    case Steuer::TabelleErstellen:
        return [this] { Handlung([this] { TabelleErstellenZeigen(anwendung_, this, PartnerFenster()); }); };
    case Steuer::ZeigGrafik0:
        return [this] { ZeigGrafik_Click(0); };
    case Steuer::ZeigGrafik1:
        return [this] { ZeigGrafik_Click(1); };
    case Steuer::Wahlhilfe:
        return mitTexten([](Anwendung& k) { Waehlen(k); });
    case Steuer::LogNow:
        return mitTexten(GespraechProtokollieren);
    default:
        return {};
    }
}

std::function<void(int)> Zarn::Auswahlhandler(Steuer s) {
    switch (s) {
    case Steuer::AnbieterWahl:
        // Only TarifWahl reads the texts before choosing. LogPartner and TarifWahl record the
        // index in f_ before the core handles the click.
        return [this](int index) { AnbieterWahlClick(anwendung_, index); };
    case Steuer::LogPartner:
        return [this](int index) {
            f_.LogPartner.Waehlen(index);
            LogPartnerClick(anwendung_);
        };
    case Steuer::TarifWahl:
        return [this](int index) {
            TexteEinlesen();
            f_.TarifWahl.Waehlen(index);
            TarifWahlClick(anwendung_);
        };
    default:
        // Other boxes get a do-nothing handler, so BoxAuswahlVerbinden always has something to
        // call.
        return [](int) {};
    }
}

std::function<void(bool)> Zarn::Schalterhandler(Steuer s) {
    if (s == Steuer::AnbieterAuto) {
        return [this](bool an) {
            Handlung([this, an] {
                f_.AnbieterAuto = an ? 1 : 0;
                AnbieterAutoClick(anwendung_);
            });
        };
    }
    // Only the two check boxes AnbieterAuto and Netto are expected here; any other switch trips
    // the assertion.
    Q_ASSERT(s == Steuer::Netto);
    return [this](bool an) { Handlung([this, an] { NettoClick(anwendung_, an); }); };
}

void Zarn::BoxAuswahlVerbinden(QComboBox* box, const Kombifeld& feld, std::function<void(int)> klick) {
    // A choice with the keyboard changes the entry without "activated"; a
    // choice of the same entry again from the list changes nothing but is
    // still a click (it loads a partner's data anew, for instance).
    connect(box, &QComboBox::currentIndexChanged, this, [this, &feld, klick](int index) {
        // Both handlers ignore changes during a Handlung and index -1. currentIndexChanged fires
        // only when the index differs from the core's choice, while activated fires only when it
        // equals it. For example, with entry 2 chosen, picking 2 again from the list emits no
        // currentIndexChanged, but activated(2) runs the click.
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

void Zarn::DauerLeisteGezogen(int position) {
    // With LeisteSetzen set during a Handlung, the movement comes from the program and is not
    // treated as a drag.
    if (handlungstiefe_ > 0 && f_.LeisteSetzen) {
        return;
    }
    Handlung([this, position] {
        TexteEinlesen();
        DauerLeisteGeaendert(anwendung_, position);
    });
}

void Zarn::RechnenGewaehlt(bool an) {
    // Only the switch-on runs the calculation. The button is then unchecked under a blocker, so
    // the next trigger toggles it on again without a switch-off reaching this method.
    if (!an) {
        return;
    }
    Handlung([this] {
        TexteEinlesen();
        RechnenClick(anwendung_);
    });
    auto* rechnen = Element<QRadioButton>(Steuer::Rechnen);
    QSignalBlocker sperre(rechnen);
    rechnen->setChecked(false);
}

// Searches by the widget itself or by an editable box's edit part, and returns null for any other
// object.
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
    // Chains each control after the one before it in Tabreihenfolge, which sets the whole
    // sequence.
    for (const Steuer s : Tabreihenfolge()) {
        QWidget* w = Element(s);
        if (vorige != nullptr) {
            QWidget::setTabOrder(vorige, w);
        }
        vorige = w;
    }
}

} // namespace zarn
