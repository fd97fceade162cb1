#pragma once
// The first start with a window: no settings file exists yet, so the
// program asks for the own area code before the main window opens and says
// where tariffs come from. The dialog only shows what these functions give.
//
//   typed text ──ErststartVorwahlPruefen──> the code ("0" + area code) or
//     the message the field OrtVon would give
//   the code ──ErststartVorwahlUebernehmen──> OrtVon, setting Von, zone

#include "bedienung/Anwendung.h"

#include <optional>
#include <string>

namespace zarn {

struct Erststartpruefung {
    std::optional<std::string> vorwahl; // the accepted code, e.g. "030"
    std::string meldung;                // why not, when not
    Symbol symbol = Symbol::Fehler;     // of that message
    bool operator==(const Erststartpruefung&) const = default;
};

// Checks a typed own area code as the field OrtVon does (a mobile number,
// 0212 and 0621 alone and unknown codes are refused with their messages); a
// code followed by a subscriber number gives the code. Empty text, or no
// area-code table to check against, is refused as well.
Erststartpruefung ErststartVorwahlPruefen(const Zonendaten& zonen, const std::string& text);

// The accepted code becomes the own area code: OrtVon, the setting Von,
// and the zone determined anew.
void ErststartVorwahlUebernehmen(Anwendung& anwendung, const std::string& vorwahl);

// Where tariffs come from: the tariff service set in the settings, or the
// way to install an archive file; and the tariff date in use.
std::string ErststartTarifhinweis(const Anwendung& anwendung);

} // namespace zarn
