#pragma once
// The evaluation window: period, data sources, grouping columns, sort
// order, comparison and net display, and the grid with the total line.
// Every computation is the core's (auswertung/Auswertungsrechnung.h and
// bedienung/Auswertungsbedienung.h); the window copies its controls into
// an Auswertungsauftrag and the result back into the grid. It is created
// on first use and only shown and hidden afterwards; it does not block the
// main window. Its controls are built in Auswertungsaufbau.cpp, laid out
// in Auswertungsvermessung.cpp, and its files (edit, export, call lists)
// handled in Auswertungsdateien.cpp.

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
    // Sets a flag for the lifetime of the object: changes the window makes
    // itself are no clicks of the user's.
    class Automatisch {
    public:
        explicit Automatisch(bool& flagge) : flagge_(flagge), vorher_(flagge) { flagge_ = true; }
        ~Automatisch() { flagge_ = vorher_; }
        Automatisch(const Automatisch&) = delete;
        Automatisch& operator=(const Automatisch&) = delete;

    private:
        bool& flagge_;
        bool vorher_;
    };

    void Aufbauen();
    void ZeitraumAufbauen();
    void ListenAufbauen();
    void KnoepfeAufbauen();
    void GitterAufbauen();
    void Laden();
    void ListenFuellen();

    bool AuswertungBerechnen();
    void AuswertungLeeren();
    void Ergebnisanzeigen();
    std::vector<bool> Auswahl() const;
    void AuswahlSetzen(const std::vector<bool>& auswahl);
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
    // The labels, buttons, boxes and fields; the lists, the grid and the
    // total line with the names they hold now.
    void SteuerelementeVermessen(Auswertungsbedarf& bedarf, const QFont& schrift) const;
    void ListenVermessen(Auswertungsbedarf& bedarf, const QFont& schrift) const;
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
    Auswertungslisten listen_;
    Auswertungsergebnis ergebnis_;
    bool geladen_ = false;
    std::map<int, Auswertungsbedarf> vermessen_; // by quarter points
    double schriftgrad_ = 0;
};

} // namespace zarn::fenster
