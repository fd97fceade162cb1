#pragma once
// The calls of the generated logs and call lists: `anzahl` calls spread
// evenly over 2005, starting between 7:00 and 22:00. `je` gets the day, the
// start (seconds since midnight) and the generator, from which it draws
// the rest of the call (length, partner, …) in its own order. The same
// seed gives the same calls every run.

#include <chrono>
#include <random>

namespace zarn::bench {

template <class Je> void Gespraechsfolge(int anzahl, Je&& je) {
    using namespace std::chrono;
    std::mt19937 zufall(2005);
    const sys_days anfang = sys_days(2005y / January / 1);
    for (int k = 0; k < anzahl; ++k) {
        const year_month_day tag{anfang + days(k * 365LL / anzahl)};
        const int start = 7 * 3600 + static_cast<int>(zufall() % (15 * 3600));
        je(tag, start, zufall);
    }
}

} // namespace zarn::bench
