#pragma once
// The provider selection window ("Auswahl Anbieter und Tarife"): which
// providers the overview compares, which tariff each is priced with, and
// the named profiles that keep such choices. The selection itself is the
// core's (bedienung/Profile.h, anwendung.auswahl, the profile table); the window
// shows it and forwards clicks. It is created once, then only shown and
// hidden, and it does not block the main window.
//
// The class keeps the window's name; the provider record of the directory
// is also called Anbieter, so the window lives in a namespace of its own.

#include "bedienung/Anwendung.h"
#include "bedienung/Profile.h"
#include "programm/EinstellungenSpeichern.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;

namespace zarn::fenster {

class Anbieter final : public QDialog {
public:
    using Hilfeaufruf = std::function<void(const std::string& stichwort)>;

    Anbieter(Anwendung& anwendung, QWidget* hauptfenster, Hilfeaufruf hilfe);

    // The main window's button and menu entry: placed over the main window
    // (or where it stood last time) when it was hidden, then brought up.
    void Oeffnen();

    // Copies the selection state into the controls (only what differs).
    // The main window calls it after its own changes, since a new date
    // rebuilds the selection.
    void Anzeigen();

    // Where the window stands while it is visible, for storing at shutdown.
    std::optional<Fensterposition> Lage() const;

    // Called after every change the user made here; the main window sets it
    // so that its overview follows at once instead of at the next tick.
    std::function<void()> geaendert;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Aufbauen();
    void ElementeBauen();
    QLayout* ListenAnordnen();
    QLayout* KnoepfeAnordnen();
    void GroessenSetzen();
    void Verbinden();
    void Klickbar(QListWidget* liste, void (Anbieter::*handler)(int));
    void Handlung(const std::function<void()>& handler);

    void Profile_Click(int eintrag);
    void Hinzu_Click();
    void Weg_Click();
    void Speichern_Click();
    void Loeschen_Click();
    void Gewaehlt_Click(int zeile);
    void TarifGewaehlt_Click(int zeile);
    void Immer_Click(bool an);
    void Kein190_Click(bool an);

    void TariflisteAuffrischen();
    int HervorgehobenerAnbieter() const;

    void PositionLaden();
    void PositionSpeichern();
    Fensterposition Position() const;
    void VordergrundAnwenden();
    QRect Bildschirmflaeche() const;
    int Twips(int pixel, bool waagerecht) const;
    int Pixel(double twips, bool waagerecht) const;

    Anwendung& anwendung_;
    Hilfeaufruf hilfe_;

    QGroupBox* rahmen1_ = nullptr;
    QListWidget* profile_ = nullptr;
    QPushButton* speichern_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QListWidget* aktiv_ = nullptr;
    QPushButton* hinzu_ = nullptr;
    QPushButton* weg_ = nullptr;
    QListWidget* gewaehlt_ = nullptr;
    QLabel* beschriftungAktiv_ = nullptr;
    QLabel* beschriftungGewaehlt_ = nullptr;
    QLabel* beschriftungImmer_ = nullptr;
    QLabel* bezeichnung2_ = nullptr;
    QLabel* nameAnbieter_ = nullptr;
    QListWidget* tarifGewaehlt_ = nullptr;
    QLabel* bezeichnung3_ = nullptr;
    QCheckBox* immer_ = nullptr;
    QCheckBox* kein190_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* hilfeKnopf_ = nullptr;

    // The provider whose tariffs TarifGewaehlt lists (-1: none, "-"), and
    // the lines as read for it. Only a click on Gewaehlt fills them; any
    // rebuild of the selection empties them, as it empties the list.
    int tarifAnbieter_ = -1;
    Tarifliste tarifliste_;
};

} // namespace zarn::fenster
