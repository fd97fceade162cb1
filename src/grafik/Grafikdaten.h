#pragma once
// The samples of the comparison graph. The overview of the described call
// is computed once per sample point (start hour stepped over the day, or
// call length stepped over the chosen range) through a function the caller
// hands in; nothing of the main window is touched. The result is a plain
// value that the drawing (Grafikgeometrie.h) and the window's readout use.
//
//   Grafikauftrag ──> GrafikDatenSammeln ──(per sample)──> overview
//                          │
//                          └──> Grafikdaten: title, unit, rows, prices

#include "grafik/Grafikbereich.h"
#include "tarif/Geldtext.h"

#include <functional>
#include <string>
#include <vector>

namespace zarn {

enum class Grafikmodus : int {
    Tag = 1,   // hours of the day, 0..24
    Dauer = 2, // call length von..bis seconds
};

// One overview run as the graph asks for it.
struct Grafikprobe {
    double start = 0;       // seconds since midnight, below 86400
    double dauer = 0;       // call length in seconds
    bool proMinute = false; // overview per minute rather than per call
};

// One row of an overview as the graph reads it. Rows are numbered in the
// order the overview produces them (directory order of the shown
// providers); the position in Uebersichtsprobe::zeilen is that number - 1.
struct Probenzeile {
    bool mitTarif = false;
    std::string beschriftung; // dial prefix, blank, provider name
    int takt1 = 0;
    double takt2 = 0;
    double wert = 0;        // euro gross
    std::string schluessel; // the overview's sort key
    std::string resttext;   // column 2: "23s", "Anruf", "+0.10", ""
};

struct Uebersichtsprobe {
    std::vector<Probenzeile> zeilen;
};

using Uebersichtsrechner = std::function<Uebersichtsprobe(const Grafikprobe&)>;

// What the collection needs of the main window and the graph window.
struct Grafikauftrag {
    Grafikmodus modus = Grafikmodus::Tag;
    std::string zonenText; // caption of the chosen zone or the country
    std::string datumText; // the date field as shown
    std::string zeitText;  // start time field Zeit(0)
    std::string dauerText; // call length field
    bool netto = false;
    Anzeigeeinstellungen anzeige;
    Bereichsfelder bereich; // von, bis, Schritt of the graph window (m:ss)
    int zeilenplaetze = 0;  // number of providers in the directory
};

// One legend entry: the row with a price at the last sample and the key it
// sorts by (ascending by that price).
struct Legendeneintrag {
    std::string schluessel;
    int zeile = 0; // 1-based
    double wert = 0;
};

struct Grafikdaten {
    Grafikmodus modus = Grafikmodus::Tag;
    std::string titel;
    std::string einheit;
    bool minutenpreis = false;
    // Horizontal axis in its units (hours in mode 1, seconds in mode 2).
    double achseVon = 0;
    double achseBis = 0;
    double achseSchritt = 1;
    int schritte = 0; // S; samples 0..S

    // Per row slot (index = row number - 1).
    std::vector<std::string> beschriftung; // empty: no curve
    std::vector<int> takt1;
    std::vector<float> takt2;
    // Per sample k = 0..S, then per row slot.
    std::vector<std::vector<float>> preis;
    std::vector<std::vector<float>> restTakt;
    float maximum = 0;
    float minimum = -1;                   // -1: no sample taken
    std::vector<Legendeneintrag> legende; // sorted like the overview's keys
    bool vollstaendig = false;            // false: cancelled by the user
};

// Title of the graph window as the Part of the collection builds it.
std::string Grafiktitel(const Grafikauftrag& auftrag);

// The per-row and per-sample values. fortsetzen is asked after each sample
// and stops the collection when it answers false (the wait box's cancel).
Grafikdaten GrafikDatenSammeln(const Grafikauftrag& auftrag, const Uebersichtsrechner& uebersicht,
                               const std::function<bool()>& fortsetzen = {});

// 1-based row n -> its curve colour as 0xRRGGBB; rows repeat every 13.
unsigned KurvenFarbe(int zeile);

} // namespace zarn
