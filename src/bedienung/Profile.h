#pragma once
// Provider selection and profiles, the data side. The active profile
// (setting AktivesProfil) is a text "|Name [Tarif]|..." that ProfilAnwenden
// turns into the selected-providers list (anwendung.auswahl.Gewaehlt), each
// provider's Auswahlplatz and chosen tariff (Tarifwahl); the tariffs are
// then assigned again, which rebuilds the three built-in profiles from the
// providers' classes. Changes of the selection are written back into the
// active profile by ProfilSpeichern. The overview reads the result through
// AnbieterSichtbar.
//
//   AktivesProfil ─> ProfilAnwenden ─> Gewaehlt, Tarifwahl ─> TarifeZuordnen
//   Gewaehlt, Tarifwahl ─> ProfilSpeichern ─> profile data

#include "einstellungen/Einstellungen.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Kalender.h"

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

struct Anwendung;

inline constexpr std::string_view kEigeneAuswahl = "eigene Auswahl";

// Entries 0..2 of the profile list from the providers' classes: "ohne
// Anmeldung" class 0, "ohne Mindestumsatz" classes 0 and 1, "alle Anbieter"
// every provider; each item "|" + name + " []", in directory order.
void StandardprofileNeuBilden(Einstellungen& einstellungen, const Anbieterverzeichnis& verzeichnis);

// TarifeZuordnen for every provider with the selection's hooks wired: lines
// of Gewaehlt follow the display texts, the built-in profiles are rebuilt,
// and unless told not to the selection is rebuilt from the active profile.
// False when the run was cut short because the program is ending.
bool TarifeZuordnenMitAuswahl(Anwendung& anwendung, Datum datum, bool auswahllistenNichtAuffrischen);

// Rebuilds the selection from the profile named AktivesProfil (falling back
// to entry 0, whose name then becomes AktivesProfil), with provider `hinzu`
// added and provider `weg` left out (-1 for none), assigns the tariffs again
// for the main window's date and asks for a recalculation.
void ProfilAnwenden(Anwendung& anwendung, int hinzu, int weg);

// Stores the selection into a profile: the selected user profile when not
// asked to, otherwise (or when a built-in profile is selected) one whose
// name the user gives. False when the user cancelled the name question;
// nothing is stored then.
bool ProfilSpeichern(Anwendung& anwendung, bool fragen);

// A click on an entry of the profile list.
void ProfilWaehlen(Anwendung& anwendung, int eintrag);

// Deletes the selected user profile after asking; built-in profiles cannot
// be deleted. Unless a built-in one was selected, entry 0 is applied
// afterwards, whatever the answer.
void ProfilLoeschen(Anwendung& anwendung);

// "=>": adds a provider to the selection and stores it.
void AnbieterHinzufuegen(Anwendung& anwendung, int anbieter);
// "<=": removes the highlighted provider of Gewaehlt and stores the choice.
void AnbieterEntfernen(Anwendung& anwendung);

// The tariff list of one provider on the main window's date: a line per
// tariff, name and " [x.xx DM]" when it has a minimum turnover, and the line
// of the provider's chosen tariff (-1 when none).
struct Tarifliste {
    std::vector<std::string> zeilen;
    int markiert = -1;

    bool operator==(const Tarifliste&) const = default;
};
Tarifliste TariflisteZeilen(Anwendung& anwendung, int anbieter);

// A click on a line of the tariff list of `anbieter`: that tariff becomes
// the provider's choice, is assigned and stored in the active profile.
void TarifWaehlen(Anwendung& anwendung, int anbieter, std::string_view tarifzeile);

// Whether the overview lists provider i: class 0 while "Anbieter ohne
// Anmeldung" is ticked, or selected; never a "0190" provider while
// "0190-Anb. ausblenden" is ticked.
bool AnbieterSichtbar(const Anwendung& anwendung, int i);

} // namespace zarn
