#pragma once
// How a failed assertion shows the evaluation's values: a date as the log
// holds it and a comparison price with its marker, instead of gtest's dump
// of the object's bytes.

#include "auswertung/Auswertungsrechnung.h"
#include "auswertung/Vergleich.h"

#include <ostream>

namespace zarn {

inline void PrintTo(const Satzdatum& d, std::ostream* os) {
    *os << d.tag << "." << d.monat << "." << d.jahr << " (Jahre ab 1900)";
}

inline void PrintTo(Vergleichsmarke m, std::ostream* os) {
    switch (m) {
    case Vergleichsmarke::Keine:
        *os << "Keine";
        return;
    case Vergleichsmarke::ZoneUnbekannt:
        *os << "ZoneUnbekannt";
        return;
    case Vergleichsmarke::KeinTarif:
        *os << "KeinTarif";
        return;
    case Vergleichsmarke::NichtWaehlbar:
        *os << "NichtWaehlbar";
        return;
    }
    *os << "Vergleichsmarke(" << static_cast<int>(m) << ")";
}

inline void PrintTo(const Vergleichspreis& p, std::ostream* os) {
    *os << p.betrag << " ";
    PrintTo(p.marke, os);
}

} // namespace zarn
