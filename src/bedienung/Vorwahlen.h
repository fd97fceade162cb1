#pragma once
// Area codes and the tariff zone of a call.
//
//   vorwahl.dat ──VorwahlenLaden──> zonen.Ortsnetzliste (once, at start-up)
//   OrtVon / OrtNach ──VorwahlPruefen──> index in Ortsnetzliste (+ "-")
//   ZoneBestimmen: "00…" → Ausland + LandBestimmen; mobile prefixes → their
//   zone; otherwise the own code's zone record (read anew from the file
//   snapshot, Zonendaten::ZoneZwischen) decides Nah / 50km / bis 200 km /
//   Fern, and the own code Ort.
//   Every zone chosen here goes through the zone-change reaction
//   (GebuehrenClick) with ZoneAutomatisch set.
//
// A missing or faulty vorwahl.dat switches number entry off
// (VorwahlFehltAnzeigen); the user then picks the zone by hand.

#include "bedienung/Anwendung.h"
#include "zonen/Zonendaten.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Reads vorwahl.dat into zonen.Ortsnetzliste; on any fault the list stays
// empty and VorwahlFehltAnzeigen runs (no message box).
void VorwahlenLaden(Anwendung& anwendung);

// Number entry off: TextVon explains, not bold; TextNach, OrtVon, OrtNach
// and the menu entry "&Vorwahldatei erstellen" hidden; VorwahlFehlt set.
void VorwahlFehltAnzeigen(Anwendung& anwendung);

// OrtsnetzSuchen on the loaded list; with no list loaded, runs
// VorwahlFehltAnzeigen and gives 0.
int OrtsnetzSuchen(Anwendung& anwendung, std::string_view text);

enum class Nummernfeld {
    OrtVon,
    OrtNach,
};

// Checks one number field: 0212/0621 alone and unknown codes are refused
// (field emptied; message box and focus back only when the field is enabled
// and visible); a known code followed by more digits gets a "-" after it.
Vorwahlpruefung VorwahlPruefen(Anwendung& anwendung, Nummernfeld feld);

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
