#pragma once
// The area-code file of one local network: its Nah and 50km zone lists from
// vorwahl.dat under "[CityCall]" and "[RegioCall]", for tools that need the
// cheap neighbour codes (menu "&Vorwahldatei erstellen" and option /V:).

#include "bedienung/Anwendung.h"
#include "zonen/Zonendaten.h"

#include <optional>
#include <string>
#include <vector>

namespace zarn {

// Writes the file for the area code `vorwahl`. An empty `pfad` lets the user
// choose the file (the menu); a relative one is taken in the program folder.
// Unknown code: "Bitte geben Sie eine Vorwahl an" (menu, focus to OrtVon) or
// "Ungültige Vorwahl: " + code. vorwahl.dat unreadable or without a zone
// record for the code: reported as faulty, nothing written. True when the
// file was written.
bool Vorwahldatei(Anwendung& anwendung, const std::string& vorwahl, const std::string& pfad);

} // namespace zarn
