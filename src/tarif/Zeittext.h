#pragma once
// Times of day and call lengths live in the windows as texts (9:05:00, 5:30)
// and are computed with as seconds.

#include <string>
#include <string_view>

namespace zarn {

// Reads "h:m:s" with weight 3600, "m:s" with weight 60; fields beyond the
// one read with weight 1 are ignored. Not reduced to a day, not rounded.
double ZeitTextInSekunden(std::string_view text, double gewicht);

// Call-length text: minutes without leading zero, ":", two-digit seconds
// (0:07, 5:30, 1440:00); minutes of more than four digits alone.
std::string SekundenInDauerText(double sekunden);

// Time-of-day text h:mm:ss, the hour modulo 24 (0:00:00, 23:59:59).
std::string SekundenInUhrzeit(long long sekunden);

} // namespace zarn
