#pragma once
// The platform of the benchmarks that run the program's operations in
// process.

#include "basis/Plattform.h"

#include <string>

namespace zarn::bench {

// Nobody answers during a benchmark: every question gets "Nein", and the
// generated data never asks one anyway.
class StillePlattform final : public PlattformOhneBenutzer {
public:
    Antwort Meldung(const std::string&, Symbol, Knoepfe, const std::string&) override {
        return Antwort::Nein;
    }
};

} // namespace zarn::bench
