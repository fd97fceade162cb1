#pragma once
// The evaluation window: period, data sources, grouping columns, sort
// order, comparison and net display, and the grid with the total line.
// Every computation is the core's (auswertung/Auswertungsrechnung.h and
// bedienung/Auswertungsbedienung.h); the window copies its controls into
// an Auswertungsauftrag and the result back into the grid. It is created
// on first use and only shown and hidden afterwards; it does not block the
// main window.

#include "auswertung/Auswertungsrechnung.h"
#include "bedienung/Anwendung.h"
#include "bedienung/Auswertungsbedienung.h"
#include "bedienung/Auswertungslayout.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zarn::fenster {

class Auswertung final : public QDialog {
public:
    // The comparison for an entry of Wenn: a provider index, or -1 for the
    // cheapest provider per call; nullptr when none can be made.
    using Vergleichsfabrik = std::function<std::unique_ptr<Vergleichsrechner>(int anbieter)>;

    Auswertung(Anwendung& anwendung, QWidget* hauptfenster, Vergleichsfabrik vergleich);

    // Menu "&Auswertung zeigen": show, clear, evaluate.
    void Zeigen();
    // Clears and evaluates again when the grid shows a result (a call was
    // just logged).
    void Auffrischen();

    // Unload: the settings into the table. The main window calls it before
    // it writes ZARN.INI.
    void Entladen();

    // For tests and the export: the last result shown.
    const Auswertungsergebnis& Ergebnis() const { return ergebnis_; }
    bool Laeuft() const { return laeuft_; }

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Aufbauen();
    void Laden();
    void ListenFuellen();

    bool AuswertungBerechnen();
    void AuswertungLeeren();
    void Ergebnisanzeigen();
    std::vector<Auswertungsquelle> Quellen() const;
    void NeuAuswerten(QWidget* fokus);

    void Zeitraum_Change(int i);
    bool Zeitraum_KeyPress(int i, QKeyEvent* taste);
    void Zeitraum_LostFocus(int i);
    void AuswListe_Click();
    void Alle_Click();
    void Wenn_Click();
    void SortTyp_Click();
    void Anzeige_Click(int i);
    void Netto_Click();
    void Edit_Click();
    void Export_Click();
    void AnruflisteHinzufuegen_Click();
    void Logdatei_Geaendert();

    std::array<bool, 5> Anzeige() const;
    void AnzeigeSetzen(const std::array<bool, 5>& anzeige);
    void Layout();
    // What the texts need at a font size, measured with the fonts at hand
    // and kept until the lists change.
    Auswertungsbedarf Vermessen(double schriftgrad);
    void MindestgroesseSetzen();

    Anwendung& anwendung_;
    QWidget* hauptfenster_;
    Vergleichsfabrik vergleich_;

    QGroupBox* rahmen0_ = nullptr;
    std::array<QLabel*, 2> zeitraumLabel_{};
    std::array<QLineEdit*, 2> zeitraum_{};
    QLabel* sortLabel_ = nullptr;
    QComboBox* sortTyp_ = nullptr;
    QLabel* wennLabel_ = nullptr;
    QComboBox* wenn_ = nullptr;
    QLabel* datenLabel_ = nullptr;
    QListWidget* auswListe_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QPushButton* alle_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* anrufliste_ = nullptr;
    std::array<QCheckBox*, 5> anzeige_{};
    QCheckBox* netto_ = nullptr;
    QTableWidget* namenUebersicht_ = nullptr;
    QLabel* gesamt_ = nullptr;
    QFileSystemWatcher* beobachter_ = nullptr;

    bool anzeigeAutomatisch_ = false;
    bool listenAutomatisch_ = false;
    bool sortierungAutomatisch_ = false;
    bool laeuft_ = false;
    // The grid: 1 row before the first run, 2 when cleared, else filled.
    enum class Gitter { Neu, Leer, Gefuellt } gitter_ = Gitter::Neu;
    int crosspointEintrag_ = -1;
    std::vector<std::string> datenEintraege_;
    // The router call lists follow the logs in the data list.
    int anruflistenAnfang_ = 0;
    std::vector<std::filesystem::path> anruflisten_;
    Auswertungsergebnis ergebnis_;
    bool geladen_ = false;
    std::map<int, Auswertungsbedarf> vermessen_; // by quarter points
    double schriftgrad_ = 0;
};

} // namespace zarn::fenster
