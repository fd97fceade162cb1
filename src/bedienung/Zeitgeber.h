#pragma once
// The main loop: one tick every 200 ms. While a call is timed it counts the
// elapsed time into the length; while the start follows the clock it writes
// the time, moves the date on after midnight and watches the clipboard for a
// number. Then it recalculates the overview once if anything asked for it.

#include "bedienung/Anwendung.h"

#include <optional>
#include <string>

namespace zarn {

// One tick. `zwischenablage` is the clipboard text of this moment (nullopt
// when it could not be read, which counts as empty).
void ZeitgeberTick(Anwendung& anwendung, const std::optional<std::string>& zwischenablage);

// Starts or stops timing the call.
void UhrUmschalten(Anwendung& anwendung);
// The button "Start"/"Stop"; after stopping the focus goes to logging.
void StartClick(Anwendung& anwendung);
// Today, now, length 0, start following the clock.
void ResetClick(Anwendung& anwendung);
// The hidden "Rechnen": the overview at once, per call, for the main window.
void RechnenClick(Anwendung& anwendung);

} // namespace zarn
