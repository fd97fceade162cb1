#pragma once
// The window "Anbietervergleich": the comparison graph over the day or over
// the call length. The driver loop ZeigGrafik collects the samples (core,
// GrafikDatenSammeln), shows the window modally and collects again when the
// user asks for an update; the window computes the geometry in the core
// and only paints it. The main window's inputs are read, never written.
// What the window takes from the main window and the settings, and what it
// keeps there, is its model's (bedienung/Grafikbedienung.h). The controls
// are built and placed in Grafikaufbau.cpp, the picture is saved and copied
// in Grafikausgabe.cpp, and the surface is its own widget (Grafikflaeche.h).

#include "bedienung/Anwendung.h"
#include "bedienung/Grafikbedienung.h"
#include "grafik/Grafikblatt.h"
#include "grafik/Grafikdaten.h"
#include "grafik/Grafikgeometrie.h"

#include <QDialog>
#include <QImage>
#include <QPoint>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarn {

class Grafikflaeche;

class Grafik final : public QDialog {
public:
    // hauptfenster is disabled while a slow collection shows the wait box.
    Grafik(Anwendung& anwendung, QWidget* hauptfenster);
    ~Grafik() override;

    // Click handler of the main window's ZeigGrafik(i): i = 0 over the day,
    // 1 over the call length. Returns when the window is closed or the
    // collection was cancelled.
    void ZeigGrafik(int i);

    // The drawing of the current data at the surface's size, as shown.
    QImage Bild() const;
    // Saved and copied: the title line, the drawing and the whole legend.
    Grafikblatt Blatt() const;
    QImage BlattBild() const;
    bool BildSpeichern(const std::filesystem::path& datei);
    void BildKopieren();

    const Grafikdaten& Daten() const { return daten_; }

    // For tests: called each time the modal display starts.
    std::function<void(Grafik&)> beimZeigen;

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void reject() override;

private:
    friend class Grafikflaeche;

    void Aufbauen();
    void Laden();
    void DauerZeigen_Click();
    void Normalisieren(bool schrittBehalten);
    bool GrafikDatenSammeln();
    void GrafikZeichnen(bool erzwingen);
    void Neu_Click();
    void Reset_Click();
    void Alle_Click(int i);
    void Push_Click(int zeile);
    void BildSpeichern_Click();
    void Ablesen(QPoint pixel, bool gedrueckt);
    void Anordnen();
    int AblesebreiteTwips() const;
    void LageSpeichern();
    Bereichsfelder Bereich() const;
    void BereichZeigen(const Bereichsfelder& felder);
    Grafikansicht Ansicht() const;
    int Px(double twips, bool waagerecht) const;
    bool Dauermodus() const;
    Grafikmodus Modus() const;

    Anwendung& anwendung_;
    QWidget* hauptfenster_;
    Grafikdaten daten_;
    Grafikbild bild_;
    bool grafikAgain_ = false;
    bool geladen_ = false;
    bool aufbauend_ = false;
    int gTwipsOben_ = 0;
    QPoint mitte_; // the screen's centre while the window opens centred

    std::array<QLabel*, 5> bez_{};
    QLineEdit* von_ = nullptr;
    QLineEdit* bis_ = nullptr;
    QLineEdit* schritt_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* reset_ = nullptr;
    Grafikflaeche* g_ = nullptr;
    QCheckBox* dauerZeigen_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QLabel* aktWert_ = nullptr;
    std::array<QPushButton*, 2> alle_{};
    QPushButton* bildSpeichern_ = nullptr;
    QLabel* aktHinweis_ = nullptr;
    std::vector<QPushButton*> push_; // index = row number - 1
    std::vector<bool> ausgeblendet_;
};

} // namespace zarn
