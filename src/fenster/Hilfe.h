#pragma once
// The help: ZARN.HLP from the program folder, our own small HTML format
// (described at the top of the file itself), shown in a window of its own
// with contents, back and forward. The program opens it at its contents or
// at a keyword of the file's keyword index; links to web and mail addresses
// go to the system's "open" action, other links are not followed.

#include "bedienung/Anwendung.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QPushButton;
class QTextBrowser;

namespace zarn {

class Hilfeseite;

inline constexpr const char* kHilfedatei = "ZARN.HLP";
inline constexpr const char* kHilfeFehlt = "Die Hilfedatei ZARN.HLP fehlt.";
// The anchor of the table of contents.
inline constexpr const char* kHilfeInhalt = "inhalt";

// The keyword index of a help text: keyword and anchor (without "#"), in
// file order.
std::vector<std::pair<QString, QString>> HilfeStichwoerter(const QString& text);

class Hilfe final : public QWidget {
public:
    Hilfe(Anwendung& anwendung, QWidget* hauptfenster);

    // Reads ZARN.HLP anew; false after the message when it cannot be read.
    bool Laden();
    // Shows the section of a keyword (letter case ignored); an empty or
    // unknown keyword shows the contents.
    void Gehe(const std::string& stichwort);

    QTextBrowser* Browser() const;

    // Closed for good (the main window closes): gone at the next event round.
    void Schliessen();
    bool Geschlossen() const { return geschlossen_; }

    void setVisible(bool sichtbar) override;

private:
    void Verweis_Click(const QUrl& ziel);
    void Anker(const QString& anker);

    Anwendung& anwendung_;
    Hilfeseite* seite_ = nullptr;
    QPushButton* inhalt_ = nullptr;
    QPushButton* zurueck_ = nullptr;
    QPushButton* vorwaerts_ = nullptr;
    QUrl quelle_;
    std::vector<std::pair<QString, QString>> stichwoerter_;
    bool geschlossen_ = false;
};

// Opens the help over the given main window at a keyword ("" = contents),
// reusing the help window that is already open for that main window.
// Without a readable ZARN.HLP only the message "Die Hilfedatei ZARN.HLP
// fehlt." is shown.
void HilfeZeigen(Anwendung& anwendung, QWidget* hauptfenster, const std::string& stichwort);

// F1 in the window opens the help at the window's topic (over the main
// window the window belongs to).
void HilfetasteSetzen(QWidget* fenster, Anwendung& anwendung, const std::string& stichwort);

// Closes every help window (when the main window closes).
void HilfeSchliessen();

} // namespace zarn
