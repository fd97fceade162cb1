#pragma once
// The main loop: one tick every 200 ms. While a call is timed it counts the
// elapsed time into the length; while the start follows the clock it writes
// the time, moves the date on after midnight and watches the clipboard for a
// number. Then it recalculates the overview once if anything asked for it.

#include <optional>
#include <string>

#include "bedienung/Kern.h"

namespace zarn {

// One tick. `zwischenablage` is the clipboard text of this moment (nullopt
// when it could not be read, which counts as empty).
void ZeitgeberTick(Kern& kern, const std::optional<std::string>& zwischenablage);

// Starts or stops timing the call.
void UhrUmschalten(Kern& kern);
// The button "Start"/"Stop"; after stopping the focus goes to logging.
void StartClick(Kern& kern);
// Today, now, length 0, start following the clock.
void ResetClick(Kern& kern);
// The hidden "Rechnen": the overview at once, per call, for the main window.
void RechnenClick(Kern& kern);

} // namespace zarn
