#pragma once
// The main window. Every handler copies what the user changed into the
// core's window state, calls the core, and then `Anzeigen` copies the state
// back into the controls; no price, zone or date logic lives here.

#include "bedienung/Anwendung.h"
#include "bedienung/Fensterlayout.h"
#include "bedienung/Hauptsteuerelemente.h"
#include "programm/Tarifupdate.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class QTimer;

namespace zarn {

class Gespraechspartner;
class Grafik;
namespace fenster {
class Anbieter;
class Auswertung;
} // namespace fenster

class Zarn final : public QMainWindow {
public:
    explicit Zarn(Anwendung& anwendung, QWidget* parent = nullptr);
    ~Zarn() override;

    // Copies the core state into the controls (only what differs).
    void Anzeigen();

    // Places the window as the settings say and shows it.
    void Zeigen(bool minimiert);

    // The timer tick, callable directly by tests with a stepped clock.
    void Zeit1_Timer();

    QTimer* Zeitgeber() const { return zeit1_; }
    Gespraechspartner* PartnerFenster();
    fenster::Anbieter* Anbieterfenster();
    void AnbieterfensterOeffnen();
    // The buttons "Grafik 2&4h" (0) and "Grafik Da&uer" (1).
    void ZeigGrafik_Click(int i);
    Grafik* Grafikfenster();
    void InfoZeigen();
    fenster::Auswertung* Auswertungsfenster();
    void AuswertungZeigen();
    // "Update", or the menu's installation of an archive file.
    void TarifUpdate(bool ausDatei);
    // One step that may put new tariff files in place (an update, an
    // archive, the previous tariffs), with the timer held and the reload.
    void TarifUpdate(const std::function<bool()>& schritt);
    // Tests stand in for the update library and the archive installation.
    void UpdatewegeSetzen(Updatewege wege);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    bool ZonenknopfTasteSchlucken(int index, const QKeyEvent* taste);
    void Aufbauen();
    void MenuesAufbauen();
    void BoxAuswahlVerbinden(QComboBox* box, const Kombifeld& feld, std::function<void(int)> klick);
    void LayoutAnwenden();
    // What the texts of the window need at the given font sizes, in twips.
    Textbedarf TexteVermessen(double schriftgrad, double betragsSchriftgrad);
    Textvermessung Vermessung();
    void MindestgroesseSetzen();
    void Handlung(const std::function<void()>& handler);
    void FokusAnwenden();
    void ListeAnzeigen();
    // Column widths for the grid as shown and the room its viewport has.
    void SpaltenbreitenAnpassen();
    void KomboAnzeigen(QComboBox* box, const Kombifeld& feld, std::vector<std::string>& zuletzt);
    void VordergrundAnwenden();
    void TitelAnzeigen();
    int Twips(int pixel, bool waagerecht) const;
    int Pixel(int twips, bool waagerecht) const;

    // A control of the table with its widget (and the last entries shown
    // in a drop-down box, so that it is refilled only when they change).
    struct Bindung {
        const Steuerelement* element = nullptr;
        QWidget* widget = nullptr;
        std::vector<std::string> eintraege;
    };
    void BindungenAufbauen();
    Bindung* BindungFuer(const QObject* objekt);
    void TabreihenfolgeSetzen();

    bool FeldTaste(Bindung& bindung, QLineEdit* feld, QKeyEvent* taste);
    bool KomboTaste(Bindung& bindung, QKeyEvent* taste);
    void FeldBetreten(QObject* objekt);
    void FeldVerlassen(QObject* objekt);
    void FeldGeaendert(Bindung& bindung, const QString& text);
    void TexteEinlesen();
    void FehlendeFunktionenAnzeigen();
    void ErsteAnzeigeMelden();

    Anwendung& anwendung_;
    Hauptzustand& f_;

    QGroupBox* rahmenGespraech_ = nullptr;
    QGroupBox* rahmenPartner_ = nullptr;
    QGroupBox* tarif96_ = nullptr;
    QLineEdit* zarnDatum_ = nullptr;
    std::array<QLineEdit*, 2> zeit_{};
    QLineEdit* dauer_ = nullptr;
    QScrollBar* dauerLeiste_ = nullptr;
    std::array<QPushButton*, 4> plus_{};
    std::array<QPushButton*, 4> minus_{};
    QLineEdit* ortVon_ = nullptr;
    QLineEdit* ortNach_ = nullptr;
    QLabel* textVon_ = nullptr;
    QLabel* textNach_ = nullptr;
    std::array<QRadioButton*, kZonenzahl> gebuehren_{};
    QComboBox* tarifWahl_ = nullptr;
    QComboBox* logPartner_ = nullptr;
    QComboBox* anbieterWahl_ = nullptr;
    QCheckBox* anbieterAuto_ = nullptr;
    QCheckBox* netto_ = nullptr;
    QLabel* gueltig_ = nullptr;
    QTableWidget* liste_ = nullptr;
    QLabel* anzeigeBetrag_ = nullptr;
    QLabel* angaben_ = nullptr;
    QPushButton* wahlhilfe_ = nullptr;
    QPushButton* logNow_ = nullptr;
    QPushButton* info_ = nullptr;
    QPushButton* hilfe_ = nullptr;
    std::unique_ptr<Updatewege> updatewege_;
    QPushButton* start_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* auswahl_ = nullptr;
    QPushButton* tabelleErstellen_ = nullptr;
    std::array<QPushButton*, 2> zeigGrafik_{};
    QRadioButton* rechnen_ = nullptr;
    QTimer* zeit1_ = nullptr;

    std::vector<Bindung> bindungen_;

    // Menu entries by their place in the menu, separators counted.
    enum GesEintrag {
        kMnuLogdatei,
        kMnuAuswertung,
        kMnuGebuehrentabelle,
        kMnuVorwahldatei,
        kMnuPartnerAendern,
        kMnuPartnerLoeschen,
        kMnuGesTrenner,
        kMnuBeenden
    };
    enum WahlEintrag { kNullVorwaehlen, kBeginnErfragen };
    enum HilfeEintrag { kMnuHilfe, kMnuAnbieterInfo, kMnuInfo };
    std::vector<QAction*> mnuGes_;
    std::vector<QAction*> mnuUebersicht_;
    std::vector<QAction*> mnuWahl_;
    std::vector<QAction*> mnuHilfe_;

    std::vector<std::array<std::string, 3>> angezeigteListe_;
    int angezeigteMarkierung_ = -1;
    double schriftgrad_ = 0;
    std::optional<Fenstergroesse> mindestgroesse_; // see MindestgroesseSetzen
    // Measured needs by font sizes, and every caption the price panel can get.
    std::map<std::pair<double, double>, Textbedarf> vermessen_;
    QStringList ueberschriften_;
    int handlungstiefe_ = 0;
    bool ersteAnzeigeGemeldet_ = false;

    QPointer<Gespraechspartner> partnerFenster_;
    QPointer<fenster::Anbieter> anbieter_;
    QPointer<Grafik> grafik_;
    QPointer<fenster::Auswertung> auswertung_;
};

} // namespace zarn
