/*
 * Shows the help file in one window per main window. Hilfeseite serves the file's text from memory
 * and nothing else. Hilfe builds the button row, reads the file in Laden (which also rebuilds the
 * keyword index via HilfeStichwoerter), and navigates by setting fragments on the file's URL.
 * Laden must run before Gehe, because both the text and the index come from it. HilfeZeigen finds
 * or creates the window, loads it, jumps and shows it; HilfetasteSetzen binds F1; HilfeSchliessen
 * retires all help windows.
 */
#include "fenster/Hilfe.h"

#include "fenster/Fensterhilfen.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zarn {

// The browser shows nothing but the help text: every resource it asks for
// other than the help file itself (pictures, other files, web pages) stays
// empty, so the help never reaches outside the program.
class Hilfeseite final : public QTextBrowser {
public:
    explicit Hilfeseite(QWidget* eltern) : QTextBrowser(eltern) {}

    QUrl quelle;
    QString text;

    QVariant loadResource(int typ, const QUrl& name) override {
        // The fragment is dropped, so a request for any anchor in the help file gets the text
        // Laden stored.
        if (typ == QTextDocument::HtmlResource && name.adjusted(QUrl::RemoveFragment) == quelle) {
            return text;
        }
        return {};
    }
};

std::vector<std::pair<QString, QString>> HilfeStichwoerter(const QString& text) {
    // Comments first: the file's own description of its format shows an
    // index entry as an example.
    QString ohneKommentare = text;
    // The match is non-greedy across lines, so each comment is removed only up to its own closing
    // marker.
    static const QRegularExpression kommentar(QStringLiteral("<!--.*?-->"),
                                              QRegularExpression::DotMatchesEverythingOption);
    ohneKommentare.remove(kommentar);
    // Accepts only href before rel. For example, <a href="#drucken" rel="stichwort">Drucken</a>
    // yields the keyword "Drucken" with the anchor "drucken".
    static const QRegularExpression eintrag(
        QStringLiteral("<a\\s+href=\"#([^\"]+)\"\\s+rel=\"stichwort\"\\s*>([^<]*)</a>"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<std::pair<QString, QString>> stichwoerter;
    for (auto it = eintrag.globalMatch(ohneKommentare); it.hasNext();) {
        const auto treffer = it.next();
        // simplified collapses inner whitespace. Blank keywords are dropped and duplicates are
        // kept, so Gehe finds the first one.
        const QString wort = treffer.captured(2).simplified();
        if (!wort.isEmpty()) {
            stichwoerter.emplace_back(wort, treffer.captured(1));
        }
    }
    return stichwoerter;
}

Hilfe::Hilfe(Anwendung& anwendung, QWidget* hauptfenster)
    : QWidget(hauptfenster, Qt::Window), anwendung_(anwendung) {
    setObjectName(QStringLiteral("Hilfe"));
    setWindowTitle(QStringLiteral("Zarn – Hilfe"));
    quelle_ =
        QUrl::fromLocalFile(QString::fromStdString((anwendung.ordner.mitgeliefert / kHilfedatei).string()));

    auto* aufbau = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    aufbau->addLayout(leiste);
    auto knopf = [this, leiste](const char* name, const char* text) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QLatin1String(name));
        // No button is auto-default, so Enter in the window presses none of them.
        k->setAutoDefault(false);
        leiste->addWidget(k);
        return k;
    };
    inhalt_ = knopf("Inhalt", "&Inhalt");
    zurueck_ = knopf("Zurueck", "&Zurück");
    vorwaerts_ = knopf("Vorwaerts", "&Vorwärts");
    leiste->addStretch(1);
    auto* schliessen = knopf("Schliessen", "S&chließen");

    seite_ = new Hilfeseite(this);
    seite_->setObjectName(QStringLiteral("Text"));
    seite_->quelle = quelle_;
    // Links are followed here, never by the browser on its own.
    seite_->setOpenLinks(false);
    seite_->setOpenExternalLinks(false);
    aufbau->addWidget(seite_, 1);

    // Both buttons start disabled; the browser's history signals enable them once there is
    // somewhere to go.
    zurueck_->setEnabled(false);
    vorwaerts_->setEnabled(false);
    connect(seite_, &QTextBrowser::backwardAvailable, zurueck_, &QPushButton::setEnabled);
    connect(seite_, &QTextBrowser::forwardAvailable, vorwaerts_, &QPushButton::setEnabled);
    connect(zurueck_, &QPushButton::clicked, seite_, &QTextBrowser::backward);
    connect(vorwaerts_, &QPushButton::clicked, seite_, &QTextBrowser::forward);
    connect(inhalt_, &QPushButton::clicked, this, [this] { Anker(QString::fromLatin1(kHilfeInhalt)); });
    connect(schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(seite_, &QTextBrowser::anchorClicked, this, [this](const QUrl& ziel) { Verweis_Click(ziel); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { close(); });

    resize(680, 560);
}

QTextBrowser* Hilfe::Browser() const {
    return seite_;
}

bool Hilfe::Laden() {
    QFile datei(quelle_.toLocalFile());
    if (!datei.open(QIODevice::ReadOnly)) {
        anwendung_.plattform.Meldung(kHilfeFehlt, Symbol::Fehler);
        return false;
    }
    const QByteArray inhalt = datei.readAll();
    // A read error after a successful open shows the same message as a missing file.
    if (datei.error() != QFileDevice::NoError) {
        anwendung_.plattform.Meldung(kHilfeFehlt, Symbol::Fehler);
        return false;
    }
    const QString text = QString::fromUtf8(inhalt);
    // The index is rebuilt only when the text changed. On the first load the stored text is empty,
    // so this always runs.
    if (text != seite_->text) {
        // An empty source means nothing has been shown yet; the coming setSource then loads the
        // new text anyway.
        const bool schonGezeigt = !seite_->source().isEmpty();
        seite_->text = text;
        stichwoerter_ = HilfeStichwoerter(text);
        if (schonGezeigt) {
            // The file changed while the window was open: show the new text.
            seite_->reload();
        }
    }
    return true;
}

void Hilfe::Gehe(const std::string& stichwort) {
    const QString gesucht = QString::fromStdString(stichwort).simplified();
    QString anker = QString::fromLatin1(kHilfeInhalt);
    if (!gesucht.isEmpty()) {
        for (const auto& [wort, ziel] : stichwoerter_) {
            // Letter case is ignored and the first match wins. Without a match the contents anchor
            // stays.
            if (wort.compare(gesucht, Qt::CaseInsensitive) == 0) {
                anker = ziel;
                break;
            }
        }
    }
    Anker(anker);
}

void Hilfe::Anker(const QString& anker) {
    QUrl ziel = quelle_;
    ziel.setFragment(anker);
    // Goes through Hilfeseite::loadResource, which returns the stored text for the help file's
    // URL.
    seite_->setSource(ziel, QTextDocument::HtmlResource);
}

void Hilfe::Verweis_Click(const QUrl& ziel) {
    // The scheme is compared in lower case, so HTTP: and https: both count.
    const QString schema = ziel.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https") ||
        schema == QLatin1String("mailto")) {
        anwendung_.plattform.Oeffnen(ziel.toString().toStdString());
        return;
    }
    // A place in the help itself: "#anker", or the file with an anchor.
    const QUrl ganz = quelle_.resolved(ziel);
    if (ganz.adjusted(QUrl::RemoveFragment) == quelle_) {
        Anker(ganz.fragment().isEmpty() ? QString::fromLatin1(kHilfeInhalt) : ganz.fragment());
    }
    // Anything else (other files, other schemes) is not followed.
}

void Hilfe::Schliessen() {
    // The flag lets OffeneHilfe and HilfeSchliessen pass over a window that is only waiting for
    // deleteLater.
    geschlossen_ = true;
    close();
    deleteLater();
}

void Hilfe::setVisible(bool sichtbar) {
    if (sichtbar) {
        // VordergrundAnwenden runs on every showing, before the base class makes the window
        // visible.
        zarn::VordergrundAnwenden(this, anwendung_.einstellungen);
    }
    QWidget::setVisible(sichtbar);
}

namespace {

Hilfe* OffeneHilfe(QWidget* hauptfenster) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* hilfe = dynamic_cast<Hilfe*>(w);
        // Matching by parent gives each main window its own help window.
        if (hilfe != nullptr && !hilfe->Geschlossen() && hilfe->parentWidget() == hauptfenster) {
            return hilfe;
        }
    }
    return nullptr;
}

} // namespace

void HilfeZeigen(Anwendung& anwendung, QWidget* hauptfenster, const std::string& stichwort) {
    Hilfe* hilfe = OffeneHilfe(hauptfenster);
    const bool neu = hilfe == nullptr;
    if (neu) {
        hilfe = new Hilfe(anwendung, hauptfenster);
    }
    // Laden has already shown the message. A new window that could not load is deleted at once,
    // while one already open stays as it was.
    if (!hilfe->Laden()) {
        if (neu) {
            delete hilfe;
        }
        return;
    }
    hilfe->Gehe(stichwort);
    // A minimized window is restored before it is raised and activated.
    if (hilfe->isMinimized()) {
        hilfe->showNormal();
    }
    hilfe->show();
    hilfe->raise();
    hilfe->activateWindow();
}

void HilfetasteSetzen(QWidget* fenster, Anwendung& anwendung, const std::string& stichwort) {
    auto* taste = new QShortcut(QKeySequence(Qt::Key_F1), fenster);
    taste->setContext(Qt::WindowShortcut);
    QObject::connect(taste, &QShortcut::activated, fenster, [fenster, &anwendung, stichwort] {
        // A window with a parent opens the help over its parent's top-level window; a window
        // without a parent counts as the main window itself.
        QWidget* haupt = fenster->parentWidget() != nullptr ? fenster->parentWidget()->window() : fenster;
        // A modal window (the graph, the table dialog) blocks every window
        // but its own: there the help belongs to it, or it could not be
        // scrolled or clicked until the modal window is closed.
        if (QApplication::activeModalWidget() == fenster->window()) {
            haupt = fenster->window();
        }
        HilfeZeigen(anwendung, haupt, stichwort);
    });
}

void HilfeSchliessen() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* hilfe = dynamic_cast<Hilfe*>(w); hilfe != nullptr && !hilfe->Geschlossen()) {
            // Schliessen only defers the deletion, so the pointers in the list stay valid for the
            // rest of the loop.
            hilfe->Schliessen();
        }
    }
}

} // namespace zarn
