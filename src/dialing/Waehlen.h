#pragma once
// Dialling the destination through the provider shown in the detail view:
// the dial string goes to the platform's telephony service, which dials on
// the user's telephone or modem and reports only whether it took the
// request.

#include <string>

namespace zarn {

struct Kern;

// The text shown after "Fehler beim Wählen: " for a refused request.
std::string Waehlfehlertext(int ergebnis);

// The dial button: without a number the user is told so and taken to the
// number field; otherwise the panel switches to the selected provider's
// detail (that is the provider dialled through) and the call is requested.
void Waehlen(Kern& kern);

} // namespace zarn
