#pragma once
// The local date and the seconds since local midnight, injected so that
// tests can cross midnight without waiting.

#include <chrono>
#include <functional>

namespace zarn {

// The calendar date (the same alias as the tariff calendar's).
using Datum = std::chrono::year_month_day;

class Uhr {
public:
    virtual ~Uhr() = default;
    virtual Datum Heute() const = 0;
    // Seconds since local midnight with fractions.
    virtual double SekundenSeitMitternacht() const = 0;
};

// The system's local clock.
class Systemuhr final : public Uhr {
public:
    Datum Heute() const override;
    double SekundenSeitMitternacht() const override;
};

// A clock that shows what the test sets.
class Stelluhr final : public Uhr {
public:
    Stelluhr(Datum heute, double sekunden) : heute_(heute), sekunden_(sekunden) {}
    Datum Heute() const override { return heute_; }
    double SekundenSeitMitternacht() const override { return sekunden_; }
    void Stellen(Datum heute, double sekunden) {
        heute_ = heute;
        sekunden_ = sekunden;
    }

private:
    Datum heute_;
    double sekunden_;
};

} // namespace zarn
