#pragma once
// The dial string: what the telephony service dials (the provider's prefix
// in front of the destination number) and the same split for the eye on
// the dial button. Both come from the settings WaehleVor, Null and
// WaehleNach, the provider selected in the main window and its number field.

#include <string>

namespace zarn {

struct Anwendung;

inline constexpr int kWaehlform = 0;   // handed to the telephony service
inline constexpr int kAnzeigeform = 1; // shown on the dial button

// WaehleVor, "0," when the switch Null is on, the Kennzahl of the current tariff of
// the provider selected in AnbieterWahl, the number of OrtNach, WaehleNach.
// The dial form drops every "-" of the number; the display form puts "-"
// before the number and keeps its own. Without a selected provider "?"
// stands for the prefix, so that the dial button stays disabled and no
// call goes out through the default carrier.
std::string WaehlstringBilden(const Anwendung& anwendung, int modus);

} // namespace zarn
