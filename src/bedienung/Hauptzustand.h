#pragma once
// What the main window shows and what its handlers work on, kept in the
// core: the call inputs, the number fields, the zone options, the country
// choice, the call-partner box, the provider choice, the overview grid and
// the price label. The core operations change this state; the window only
// copies it into its controls and reports user actions back.

#include "tarif/Tariftabelle.h"
#include "uebersicht/Ausrichtung.h"

#include <array>
#include <string>
#include <vector>

namespace zarn {

struct Textfeld {
    std::string text;
    bool aktiv = true;
    bool sichtbar = true;
};

// A combo box or list: entries with item data, the selected entry and the
// text of its edit part.
struct Kombifeld {
    std::vector<std::string> eintraege;
    std::vector<int> daten;
    int gewaehlt = -1;
    std::string text;
    bool aktiv = true;
    bool sichtbar = true;

    int anzahl() const { return static_cast<int>(eintraege.size()); }
    void Leeren() {
        eintraege.clear();
        daten.clear();
        gewaehlt = -1;
        text.clear();
    }
    void Hinzufuegen(std::string eintrag, int datum = 0) {
        eintraege.push_back(std::move(eintrag));
        daten.push_back(datum);
    }
    // Selects an entry (or none with -1) and shows its text.
    void Waehlen(int index) {
        gewaehlt = (index >= 0 && index < anzahl()) ? index : -1;
        text = gewaehlt >= 0 ? eintraege[static_cast<std::size_t>(gewaehlt)] : std::string();
    }
};

// Which control the core asks the window to focus next.
enum class Fokus {
    Keiner,
    ZarnDatum,
    Zeit0,
    Zeit1,
    Dauer,
    OrtVon,
    OrtNach,
    TarifWahl,
    LogPartner,
    AnbieterWahl,
    AnbieterAuto,
    Gebuehren, // the option of fokusZone
    LogNow,
    Reset,
};

inline Kombifeld GesperrtesKombifeld() {
    Kombifeld k;
    k.aktiv = false;
    return k;
}

struct Hauptzustand {
    // Call inputs.
    Textfeld ZarnDatum;
    std::array<Textfeld, 2> Zeit;
    Textfeld Dauer{"0:00"};

    // Number fields and their labels.
    Textfeld OrtVon{"0201"};
    Textfeld OrtNach;
    std::string TextVon;
    bool TextVonFett = true;
    bool TextNachSichtbar = true;
    bool MnuVorwahldateiSichtbar = true;

    // Zone options "Gebühren" 0..12; the selected one is AktuelleZone.
    int AktuelleZone = 0;
    std::array<bool, kZonenzahl> GebuehrenAktiv{true, true, true, true,  true, true, true,
                                                true, true, true, false, true, false};
    std::array<bool, kZonenzahl> GebuehrenSichtbar{true, true, false, true,  true, false, true,
                                                   true, true, true,  false, true, false};

    // Country choice: one entry per country of ausland.dat (their codes
    // and tariff groups are the zone data's).
    Kombifeld TarifWahl = GesperrtesKombifeld();

    // Call partners: the sorted box, item data = the partner's slot in the
    // partner list (ZARN.DAT).
    Kombifeld LogPartner;

    // Provider choice and overview.
    Kombifeld AnbieterWahl = GesperrtesKombifeld();
    int AnbieterAuto = 1; // check box value 0, 1 (or 2 = greyed)
    bool AnbieterAutoAktiv = true;
    bool Netto = false;
    std::string Tarif96;                           // caption of the overview frame
    std::string Gueltig;                           // label under the provider choice
    std::vector<std::array<std::string, 3>> Liste; // grid rows, row 0 = headings
    bool ListeNachOben = false; // the window scrolls the grid to its top row, then clears this
    std::array<Ausrichtung, 3> ListeAusrichtung{Ausrichtung::Links, Ausrichtung::Rechts, Ausrichtung::Rechts};
    std::array<double, 3> ListeSpaltenfaktor{5.4, 2, 1.6};
    int MarkierteZeile = 1;
    std::string AnzeigeBetrag;
    Ausrichtung AnzeigeBetragAusrichtung = Ausrichtung::Rechts;
    std::string Wahlhilfe = "W&ähle";
    bool WahlhilfeAktiv = false;
    std::string StartText = "&Start";
    // The profile that a click on Gueltig switched away from to "alle
    // Anbieter", to go back to with the next click ("" = none yet).
    std::string GemerktesProfil;

    // Texts of the program.
    std::string Tarifstandtext;
    std::string Ergebnistext;

    // Flags shared by the handlers.
    bool NeuBerechnen = false;
    bool JetztModus = false;
    bool UhrLaeuft = false;
    bool ZoneAutomatisch = false;
    bool TarifwahlAutomatisch = false;
    bool PartnerAendern = false;
    bool PartnerGeaendert = false;
    bool OhneEinfuegen = false;
    bool Endeanforderung = false;

    // Call inputs and live timer.
    int DauerLeiste = 0; // slider position 0..708
    bool DauerEingabe = false;
    bool LeisteSetzen = false;
    bool DauerGetippt = false;
    double StartSekunde = 0;
    bool MitternachtKorrigiert = false;
    bool DatumGewechselt = false;
    std::string LetzteZwischenablage;
    std::string CrosspointDatei;
    bool StartAbgeschlossen = false;

    // Focus request for the window (Keiner = leave the focus alone).
    Fokus fokus = Fokus::Keiner;
    int fokusZone = 0;
};

} // namespace zarn
