#pragma once
// Start-up: the data files in their fixed order, the stored settings, the
// command line, the starting partner, number or zone and the first overview;
// then either the window is shown or a batch task delivers its result and
// the program ends. Shutdown stores settings and partners.

#include "bedienung/Anwendung.h"
#include "programm/EinstellungenSpeichern.h"
#include "programm/Kommandozeile.h"

#include <optional>
#include <string>

namespace zarn {

struct Startergebnis {
    bool beenden = false; // a batch task ran or start-up failed: end now
    int rueckgabewert = 0;
    bool minimiert = false;         // "MIN"
    bool tarifeHolen = false;       // anbieter.dat unusable: run the update command, then end
    bool rangliste = false;         // started for /RANGLISTE: the caller writes the ranking, then ends
    bool ohneEinstellungen = false; // there was no settings file yet: the window asks the first questions
};

// The one line a batch run says when it prices from 0201 because no own
// area code is stored (`gespeichert` empty) or the stored one is unknown.
std::string OhneEigeneVorwahlMeldung(const std::string& gespeichert);

// Runs start-up on an empty application object. `zwischenablage` is the
// clipboard text at start (nullopt when it was not read).
Startergebnis Starten(Anwendung& anwendung, const Startoptionen& optionen,
                      const std::optional<std::string>& zwischenablage);

// The provider choice with every provider of the directory, the first
// selected (at start-up and after a tariff update).
void AnbieterWahlFuellen(Anwendung& anwendung);

// Delivers a batch result: the replacement text instead of the text when it
// is not empty; with an empty file name to the clipboard, otherwise appended
// to the file as one line with CR LF (Windows-1252). False when it could not
// be written (the message has been shown).
bool Ergebnisausgabe(Anwendung& anwendung, const std::string& text, const std::string& datei,
                     const std::string& ersatz);

// Shutdown: settings (with where the windows stand), and the partners when
// they changed.
void Beenden(Anwendung& anwendung, const Fensterlagen& lagen = {});

} // namespace zarn
