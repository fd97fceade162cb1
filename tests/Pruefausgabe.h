#pragma once
// How failed assertions show the standard library's calendar dates: as
// "2005-06-01" instead of gtest's dump of the object's bytes. gtest finds a
// printer only through the type's own namespace, which is std::chrono and
// not ours to extend, so its printer template is specialised instead. The
// build puts this header in front of every test source, so that all of them
// see the same printer.

#include <gtest/gtest-printers.h>

#include <chrono>
#include <iomanip>
#include <ostream>

namespace testing::internal {

template <> class UniversalPrinter<std::chrono::year_month_day> {
public:
    static void Print(const std::chrono::year_month_day& d, std::ostream* os) {
        const auto fuellung = os->fill('0');
        *os << std::setw(4) << static_cast<int>(d.year()) << '-' << std::setw(2)
            << static_cast<unsigned>(d.month()) << '-' << std::setw(2) << static_cast<unsigned>(d.day());
        os->fill(fuellung);
        if (!d.ok()) {
            *os << " (kein gültiges Datum)";
        }
    }
};

} // namespace testing::internal
