/*
 * Each Systemuhr query reads the wall clock afresh through Jetzt, which splits gettimeofday's
 * seconds into local calendar fields and keeps the microseconds as a fraction, so two queries near
 * midnight may see different days.
 */
#include "basis/Uhr.h"

#include <sys/time.h>

#include <ctime>

namespace zarn {
namespace {

struct Ortszeit {
    std::tm tm{};
    double bruchteil = 0;
};

Ortszeit Jetzt() {
    timeval tv{};
    ::gettimeofday(&tv, nullptr);
    Ortszeit o;
    const std::time_t sekunden = tv.tv_sec;
    ::localtime_r(&sekunden, &o.tm);
    o.bruchteil = tv.tv_usec / 1e6;
    return o;
}

} // namespace

Datum Systemuhr::Heute() const {
    const auto o = Jetzt();
    // tm_mon counts from 0 and tm_year from 1900, hence the offsets.
    return Datum{std::chrono::year{o.tm.tm_year + 1900},
                 std::chrono::month{static_cast<unsigned>(o.tm.tm_mon + 1)},
                 std::chrono::day{static_cast<unsigned>(o.tm.tm_mday)}};
}

double Systemuhr::SekundenSeitMitternacht() const {
    const auto o = Jetzt();
    return o.tm.tm_hour * 3600.0 + o.tm.tm_min * 60.0 + o.tm.tm_sec + o.bruchteil;
}

} // namespace zarn
