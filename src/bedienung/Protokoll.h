#pragma once
// The call log: every logged call is one fixed-width line in the log file of
// the provider it was made with (the format: protokolle/Logzeile.h).
//
//   LogNow / Ctrl+L ──GespraechProtokollieren──> price of the current inputs
//   (per call, as the main window shows it) ──LogzeileSchreiben──> appended
//   to DatenPfad + <provider entry, cleaned, 8 characters> + ".GEB"

#include "bedienung/Anwendung.h"
#include "protokolle/Logzeile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

inline constexpr std::string_view kKeineDauerMeldung = "Keine Gesprächsdauer angegeben!";
inline constexpr std::string_view kPartnerAufforderung = "Gesprächspartner angegeben";
inline constexpr std::string_view kPartnerEingabetitel = "Log";

inline std::string ProtokollierenFrage(std::string_view name, const std::filesystem::path& pfad) {
    return "Gespräch mit " + std::string(name) + "\n\r" + "in Datei " + pfad.string() + " protokollieren?";
}

inline std::string LogSchreibfehlerMeldung(const std::filesystem::path& pfad) {
    return "Fehler beim Schreiben der Logdatei " + pfad.string();
}

// The zone as the log names it: for Ausland and Service the selected country
// entry, otherwise the caption without its access key ("Nah", "D1", "o2").
std::string ZonenText(const Anwendung& anwendung);

// The log file of an entry of the evaluation's data list, whose first
// entries are the providers in the order of AnbieterWahl, followed by
// "ZARN.GEB" when that file exists and "Crosspoint" when CrosspointDatei is
// set. Beyond the providers: CrosspointDatei when the index is the last
// entry and the Crosspoint entry exists, otherwise the old common log
// ZARN.GEB. A negative index (no provider selected) gives ZARN.GEB as well.
// datenlisteEintraege is the number of entries of that list; -1 derives it
// from the rule above and the files present now. Paths that are not
// absolute lie in the program folder, like ZARN.DAT.
std::filesystem::path Logdateiname(const Anwendung& anwendung, int index, int datenlisteEintraege = -1);

// The command "in Logdatei aufnehmen": stops a timed call, asks for a
// partner when none is given, prices the call for the current inputs as the
// main window shows it, asks, and appends the record to the log of the
// provider selected in AnbieterWahl. Then the focus goes to Reset and an
// open evaluation is refreshed (auswertungAuffrischen).
void GespraechProtokollieren(Anwendung& anwendung);

} // namespace zarn
