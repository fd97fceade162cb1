#pragma once
// The main window. Every handler copies what the user changed into the
// core's window state, calls the core, and then `Anzeigen` copies the state
// back into the controls; no price, zone or date logic lives here.

#include "bedienung/Anwendung.h"
#include "bedienung/Fensterlayout.h"
#include "bedienung/Hauptsteuerelemente.h"
#include "programm/Tarifupdate.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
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
class QMenu;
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
    // A control of the table with its widget (and the last entries shown
    // in a drop-down box, so that it is refilled only when they change).
    struct Bindung {
        const Steuerelement* element = nullptr;
        QWidget* widget = nullptr;
        std::vector<std::string> eintraege;
    };

    // The widget of a control of the table, as the type its kind makes.
    template <typename T = QWidget> T* Element(Steuer s) const {
        return static_cast<T*>(bindungen_[Index(s)].widget);
    }

    // Building (Zarnaufbau.cpp): one widget per entry of the table, made by
    // the builder of its kind, then its handlers bound by entry.
    void Aufbauen();
    QWidget* ElementBauen(const Steuerelement& e, QWidget* eltern);
    QWidget* FeldBauen(const Steuerelement& e, QWidget* eltern);
    QWidget* KomboBauen(const Steuerelement& e, QWidget* eltern);
    QWidget* KnopfBauen(const Steuerelement& e, QWidget* eltern);
    QWidget* OptionBauen(const Steuerelement& e, QWidget* eltern);
    QWidget* LeisteBauen(const Steuerelement& e, QWidget* eltern);
    QWidget* RasterBauen(const Steuerelement& e, QWidget* eltern);
    QWidget* BetragBauen(const Steuerelement& e, QWidget* eltern);
    void BesonderheitenSetzen();
    std::function<void()> Klickhandler(Steuer s);
    std::function<void(int)> Auswahlhandler(Steuer s);
    std::function<void(bool)> Schalterhandler(Steuer s);
    void BoxAuswahlVerbinden(QComboBox* box, const Kombifeld& feld, std::function<void(int)> klick);
    void DauerLeisteGezogen(int position);
    void RechnenGewaehlt(bool an);
    Bindung* BindungFuer(const QObject* objekt);
    void TabreihenfolgeSetzen();

    // Menus (Zarnmenues.cpp).
    void MenuesAufbauen();
    QAction* Eintrag(QMenu* menue, std::vector<QAction*>& liste, const char* text, QKeySequence taste,
                     std::function<void()> handler);
    void GespraechsmenueAufbauen();
    void UebersichtsmenueAufbauen();
    void WahlmenueAufbauen();
    void HilfemenueAufbauen();

    // Layout (Zarnlayout.cpp).
    void LayoutAnwenden();
    void SchriftAnwenden(const Fensterlayout& layout);
    // What the texts of the window need at the given font sizes, in twips.
    Textbedarf TexteVermessen(double schriftgrad, double betragsSchriftgrad);
    int Zonenknopfbreite(const QFontMetrics& fm) const;
    Textvermessung Vermessung();
    void MindestgroesseSetzen();
    // Column widths for the grid as shown and the room its viewport has.
    void SpaltenbreitenAnpassen();
    int Twips(int pixel, bool waagerecht) const;
    int Pixel(int twips, bool waagerecht) const;

    // Showing the state (Zarnanzeige.cpp).
    void Handlung(const std::function<void()>& handler);
    void TexteEinlesen();
    void EingabenAnzeigen();
    void PartnerAnzeigen();
    void PreiseAnzeigen();
    void MenuesAnzeigen();
    void FokusAnwenden();
    void ListeAnzeigen();
    void ListeFuellen(int zeilenzahl);
    void KomboAnzeigen(QComboBox* box, const Kombifeld& feld, std::vector<std::string>& zuletzt);
    void FehlendeFunktionenAnzeigen();
    void VordergrundAnwenden();
    void TitelAnzeigen();

    // Keys, focus and mouse (Zarntasten.cpp).
    bool TasteVerarbeiten(QObject* objekt, QKeyEvent* taste);
    bool ZonentasteVerarbeiten(QRadioButton* knopf, QKeyEvent* taste);
    bool ZonenknopfTasteSchlucken(int index, const QKeyEvent* taste);
    bool FeldTaste(Bindung& bindung, QLineEdit* feld, QKeyEvent* taste);
    bool KomboTaste(Bindung& bindung, QKeyEvent* taste);
    void FeldBetreten(QObject* objekt);
    void FeldVerlassen(QObject* objekt);
    void FeldGeaendert(Bindung& bindung, const QString& text);
    void ErsteAnzeigeMelden();

    Anwendung& anwendung_;
    Hauptzustand& f_;

    // One per entry of the control table, entry i at index i.
    std::vector<Bindung> bindungen_;
    std::unique_ptr<Updatewege> updatewege_;
    QTimer* zeit1_ = nullptr;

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
