#pragma once
// Dialling the destination through the provider shown in the detail view.
// The setting Telefonie picks what dials: an AT modem on the serial device
// of the setting Modem ("modem"), the desktop's program for tel: addresses
// ("tel"), or nothing ("keine").

#include "einstellungen/Einstellungen.h"
#include "modem/Anrufergebnis.h"
#include "modem/Modem.h"

#include <string>
#include <string_view>

namespace zarn {

struct Anwendung;

// The text shown after "Fehler beim Wählen: " for a refused request; with
// no telephony it names what is missing for the setting Telefonie.
std::string Waehlfehlertext(int ergebnis, std::string_view telefonie = kTelefonieTel);

// How to set up dialling on Linux: the settings Telefonie and Modem, or a
// program for tel: addresses.
std::string TelefonieHinweis();

// The tel: address of a dial string: letters, digits and "+-.()*," stay,
// everything else is percent-encoded ("#" would otherwise start a fragment,
// ";" a parameter).
std::string TelAdresse(const std::string& waehlstring);

// Requests the call for the current dial string through the chosen backend.
// With the modem, an accepted call first tells the user to pick up the
// handset and hangs the modem up after the OK; the result then is accepted.
Anrufergebnis Anrufen(Anwendung& anwendung, const Modemfristen& fristen = Modemfristen{});

// The dial button: without a number the user is told so and taken to the
// number field; otherwise the panel switches to the selected provider's
// detail (that is the provider dialled through) and the call is requested.
// A refusal is reported with the modem's answer as a second line; when
// there is no telephony at all the panel stays as it was and the message
// tells how to set it up.
void Waehlen(Anwendung& anwendung, const Modemfristen& fristen = Modemfristen{});

} // namespace zarn
