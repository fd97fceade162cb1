#pragma once
// What a telephony request gives back. The numbers are those of the
// classic assisted-telephony service, which the dial-error message is keyed
// by; every backend (modem, tel: handler, none) maps its refusals onto them.

#include <string>

namespace zarn {

inline constexpr int kAnrufAngenommen = 0;
inline constexpr int kAnrufUnbekannterFehler = -1;
inline constexpr int kKeineTelefonanwendung = -2;
inline constexpr int kWarteschlangeVoll = -3;
inline constexpr int kUngueltigeNummer = -4;

struct Anrufergebnis {
    int ergebnis = kAnrufAngenommen;
    // A second line for the error message with what the device said, since
    // "unknown error" alone leaves the user nothing to go on; empty when the
    // first line says it all.
    std::string zusatz;
};

} // namespace zarn
