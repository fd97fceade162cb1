// The main window's menus: one function per menu, each entry bound to its
// handler; the entries are named by their place (MnuGes0, ...).

#include "bedienung/Partner.h"
#include "bedienung/Protokoll.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Vorwahlexport.h"
#include "bedienung/Zeitgeber.h"
#include "fenster/Hilfe.h"
#include "fenster/Tabellenstart.h"
#include "fenster/Zarn.h"
#include "programm/Tarifupdate.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zarn {

// Builds the menu bar with four menus, in the order Gespräch, Übersicht, Wählen and ?, and keeps
// each menu's actions in its own member vector. Eintrag creates each entry, and separators are
// pushed into the same vectors. The naming pass runs only after all four menus exist, so each
// action gets its menu's prefix plus its place in the vector. For example, the third Übersicht
// slot becomes "MnuUebersicht2".
void Zarn::MenuesAufbauen() {
    GespraechsmenueAufbauen();
    UebersichtsmenueAufbauen();
    WahlmenueAufbauen();
    HilfemenueAufbauen();

    // The index also counts separators and hidden entries, so a name follows the place in the
    // menu, not the count of visible entries.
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

// Returns the new action so that callers can make it checkable or hide it. An empty key sequence
// sets no shortcut, and an empty handler connects nothing; the caller then connects the action
// itself through liste.back().
QAction* Zarn::Eintrag(QMenu* menue, std::vector<QAction*>& liste, const char* text, QKeySequence taste,
                       std::function<void()> handler) {
    auto* a = menue->addAction(QString::fromUtf8(text));
    if (!taste.isEmpty()) {
        a->setShortcut(taste);
        // The shortcut works anywhere in this window, inside input fields too.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (handler) {
        // The handler is copied into the lambda and runs inside Handlung rather than being called
        // directly.
        connect(a, &QAction::triggered, this, [this, handler] { Handlung(handler); });
    }
    liste.push_back(a);
    return a;
}

void Zarn::GespraechsmenueAufbauen() {
    QMenu* ges = menuBar()->addMenu(QStringLiteral("&Gespräch"));
    ges->setObjectName(QStringLiteral("MnuGes"));
    ges->setToolTipsVisible(true);
    Eintrag(ges, mnuGes_, "in &Logdatei aufnehmen", QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
        TexteEinlesen();
        GespraechProtokollieren(anwendung_);
    });
    Eintrag(ges, mnuGes_, "&Auswertung zeigen", QKeySequence(Qt::CTRL | Qt::Key_A),
            [this] { AuswertungZeigen(); });
    Eintrag(ges, mnuGes_, "Gebühren&tabelle erstellen", QKeySequence(Qt::CTRL | Qt::Key_T),
            [this] { TabelleErstellenZeigen(anwendung_, this, PartnerFenster()); });
    Eintrag(ges, mnuGes_, "&Vorwahldatei erstellen", QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        TexteEinlesen();
        Vorwahldatei(anwendung_, f_.OrtVon.text, "");
    });
    Eintrag(ges, mnuGes_, "Gesprächspartner &ändern", QKeySequence(Qt::Key_F2), [this] {
        TexteEinlesen();
        PartnerPruefen(anwendung_, 0);
    });
    Eintrag(ges, mnuGes_, "Gesprächspartner l&öschen", QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] {
        TexteEinlesen();
        PartnerLoeschen(anwendung_);
    });
    // The separator takes index 6, so "Programm beenden" becomes MnuGes7.
    mnuGes_.push_back(ges->addSeparator());
    Eintrag(ges, mnuGes_, "&Programm beenden", QKeySequence(), nullptr);
    // close is connected directly, so it does not run through Handlung.
    connect(mnuGes_.back(), &QAction::triggered, this, &QWidget::close);
}

void Zarn::UebersichtsmenueAufbauen() {
    QMenu* ueb = menuBar()->addMenu(QStringLiteral("&Übersicht"));
    ueb->setObjectName(QStringLiteral("MnuUebersicht"));
    // A nullptr slot becomes a separator. A slot's index is what UebersichtMenueClick receives and
    // what kAnbieterUndTarife and kImmerImVordergrund are compared with.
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
            mnuUebersicht_.push_back(ueb->addSeparator());
            continue;
        }
        // Only "Anbieter + Tarife" gets a shortcut, Ctrl+R.
        const QKeySequence taste =
            i == kAnbieterUndTarife ? QKeySequence(Qt::CTRL | Qt::Key_R) : QKeySequence();
        // i is captured by value, so each entry reports its own slot. After the shared click
        // handler, two slots also open the provider window or apply the always-on-top setting.
        QAction* a = Eintrag(ueb, mnuUebersicht_, texte[static_cast<std::size_t>(i)], taste, [this, i] {
            UebersichtMenueClick(anwendung_, i);
            if (i == kAnbieterUndTarife) {
                AnbieterfensterOeffnen();
            } else if (i == kImmerImVordergrund) {
                VordergrundAnwenden();
            }
        });
        // Every entry except "Anbieter + Tarife" toggles, because that entry opens a window
        // instead.
        a->setCheckable(i != kAnbieterUndTarife);
    }
}

void Zarn::WahlmenueAufbauen() {
    QMenu* wahl = menuBar()->addMenu(QStringLiteral("&Wählen"));
    wahl->setObjectName(QStringLiteral("MnuWahl"));
    // Eintrag's return value is used directly to make this entry checkable.
    Eintrag(wahl, mnuWahl_, "&Telefonanlage: 0 vorwählen", QKeySequence(), [this] {
        NullClick(anwendung_);
    })->setCheckable(true);
    // Asked for once, read by nothing: kept for the settings file only.
    QAction* beginn = Eintrag(wahl, mnuWahl_, "&Gesprächsbeginn erfragen", QKeySequence(), [this] {
        anwendung_.einstellungen.SchalterUmschalten(Einstellung::GespBeginn);
    });
    beginn->setCheckable(true);
    // Although hidden, the entry stays in mnuWahl_ and is named MnuWahl1.
    beginn->setVisible(false);
}

void Zarn::HilfemenueAufbauen() {
    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&?"));
    hilfe->setObjectName(QStringLiteral("MnuHilfe"));
    hilfe->setToolTipsVisible(true);
    Eintrag(hilfe, mnuHilfe_, "&Hilfe", QKeySequence(), nullptr);
    // Hilfe, Info and both tariff entries are connected outside Handlung.
    connect(mnuHilfe_.back(), &QAction::triggered, this, [this] { HilfeZeigen(anwendung_, this, ""); });
    Eintrag(hilfe, mnuHilfe_, "&Anbieter-Info", QKeySequence(Qt::CTRL | Qt::Key_I),
            [this] { AnbieterInfoZeigen(anwendung_); });
    Eintrag(hilfe, mnuHilfe_, "&Info", QKeySequence(), nullptr);
    connect(mnuHilfe_.back(), &QAction::triggered, this, [this] { InfoZeigen(); });
    Eintrag(hilfe, mnuHilfe_, "Tarife aus &Datei installieren...", QKeySequence(), nullptr);
    // true selects the install-from-file path of TarifUpdate(bool).
    connect(mnuHilfe_.back(), &QAction::triggered, this, [this] { TarifUpdate(true); });
    Eintrag(hilfe, mnuHilfe_, "Vorherige Tarife wiederherstellen", QKeySequence(), nullptr);
    connect(mnuHilfe_.back(), &QAction::triggered, this, [this] {
        // This uses the overload that takes a step. updatewege_ is dereferenced only when the step
        // runs, after TarifUpdate has created it if it was missing.
        TarifUpdate([this] { return VorherigeTarifeWiederherstellen(anwendung_, *updatewege_); });
    });
}

} // namespace zarn
