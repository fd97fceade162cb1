#pragma once
// Area codes and the tariff zone of a call.
//
//   vorwahl.dat ──VorwahlenLaden──> Ortsnetzliste (once, at start-up)
//   OrtVon / OrtNach ──VorwahlPruefen──> index in Ortsnetzliste (+ "-")
//   ZoneBestimmen: "00…" → Ausland + LandBestimmen; mobile prefixes → their
//   zone; otherwise the own code's zone record (read anew from the file
//   snapshot) decides Nah / 50km / bis 200 km / Fern, and the own code Ort.
//   Every zone chosen here goes through the zone-change reaction
//   (GebuehrenClick) with ZoneAutomatisch set.
//
// A missing or faulty vorwahl.dat switches number entry off
// (VorwahlFehltAnzeigen); the user then picks the zone by hand.

#include "bedienung/Anwendung.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Reads vorwahl.dat into Ortsnetzliste; on any fault the list stays empty
// and VorwahlFehltAnzeigen runs (no message box).
void VorwahlenLaden(Anwendung& anwendung);

// Number entry off: TextVon explains, not bold; TextNach, OrtVon, OrtNach
// and the menu entry "&Vorwahldatei erstellen" hidden; VorwahlFehlt set.
void VorwahlFehltAnzeigen(Anwendung& anwendung);

// Index 1..N of the first area code (file order) that the text, without one
// leading "0", begins with; 0 for none. No longest-match search.
int OrtsnetzSuchen(const std::vector<std::string>& ortsnetzliste, std::string_view text);
int OrtsnetzSuchen(const Ortsnetzcodes& ortsnetzliste, std::string_view text);
// The same on the loaded list; with no list loaded, runs
// VorwahlFehltAnzeigen and gives 0.
int OrtsnetzSuchen(Anwendung& anwendung, std::string_view text);

// Removes every character outside "0".."9".
void NurZiffern(std::string& text);

// Inserts "-" before the 1-based character `position` when the text holds
// no "-" yet and has at least `position` characters.
void BindestrichEinfuegen(std::string& text, std::size_t position);

enum class Nummernfeld {
    OrtVon,
    OrtNach,
};

struct Vorwahlpruefung {
    int index = 0;       // in Ortsnetzliste; 0 = none (or the field was empty)
    std::string meldung; // "" when valid or empty

    bool operator==(const Vorwahlpruefung&) const = default;
};

// Checks one number field: 0212/0621 alone and unknown codes are refused
// (field emptied; message box and focus back only when the field is enabled
// and visible); a known code followed by more digits gets a "-" after it.
Vorwahlpruefung VorwahlPruefen(Anwendung& anwendung, Nummernfeld feld);

// Zone of a mobile prefix (the first four characters of the number), if it
// is one of the fixed table; 0150 gives Ort.
std::optional<int> Mobilzone(std::string_view nummer);

// Determines and selects the zone for OrtVon/OrtNach; "" or the message.
// `ausNummer` (when given) tells whether a zone was selected from the
// numbers: without vorwahl.dat or ausland.dat the previous zone stays, which
// a batch run must not price as if the number had chosen it.
std::string ZoneBestimmen(Anwendung& anwendung, bool* ausNummer = nullptr);

// Selects a zone option as the program does it: with ZoneAutomatisch set,
// so that the zone-change reaction does not treat it as a user's click.
void ZoneAutomatischWaehlen(Anwendung& anwendung, int zone);

// Key handlers of the number fields; true when the key is consumed or
// discarded (Enter, and every character code from 64 on).
bool OrtVonTaste(Anwendung& anwendung, char32_t taste);
bool OrtNachTaste(Anwendung& anwendung, char32_t taste);

// Leaving the own-code field: a mobile number there is refused with an
// explanation; otherwise the zone is determined.
void OrtVonVerlassen(Anwendung& anwendung);
// Leaving the number field: zone, then the partner comparison.
void OrtNachVerlassen(Anwendung& anwendung);

} // namespace zarn
