#pragma once
// Shutdown's half of the settings: the state of the main window and of the
// provider selection goes into the table, then the table into ZARN.INI.

#include <optional>

namespace zarn {

struct Anwendung;

// Where a window stands, in window coordinate units (1/1440 inch).
struct Fensterposition {
    int links = 0;
    int oben = 0;
};

struct Hauptfensterlage {
    Fensterposition position;
    int breite = 0;
    int hoehe = 0;
    int zustand = 0; // 0 normal, 1 minimised, 2 maximised
};

// What only the windows know; left empty, the stored values stay.
struct Fensterlagen {
    std::optional<Hauptfensterlage> hauptfenster;
    // Taken only while the provider selection is visible.
    std::optional<Fensterposition> anbieterfenster;
};

// Stores the window state into anwendung.einstellungen and writes anwendung.iniDatei.
// On failure shows "Fehler beim Speichern der Einstellungen" (warning) and
// gives false; the previous file is then intact.
bool EinstellungenSpeichern(Anwendung& anwendung, const Fensterlagen& lagen = {});

} // namespace zarn
