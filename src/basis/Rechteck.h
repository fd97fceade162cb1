#pragma once
// A rectangle in the units of a window's layout (twips).

#include <string>

namespace zarn {

struct Rechteck {
    int links = 0, oben = 0, breite = 0, hoehe = 0;
    bool operator==(const Rechteck&) const = default;
};

// Whether two rectangles share an area; edges that only meet do not.
inline bool Ueberdeckt(const Rechteck& a, const Rechteck& b) {
    return a.links < b.links + b.breite && b.links < a.links + a.breite && a.oben < b.oben + b.hoehe &&
           b.oben < a.oben + a.hoehe;
}

// "{links, oben, breite, hoehe}", for the messages of a layout check.
inline std::string RechteckText(const Rechteck& r) {
    return "{" + std::to_string(r.links) + ", " + std::to_string(r.oben) + ", " + std::to_string(r.breite) +
           ", " + std::to_string(r.hoehe) + "}";
}

} // namespace zarn
