#pragma once
// A rectangle in the units of a window's layout (twips).

namespace zarn {

struct Rechteck {
    int links = 0, oben = 0, breite = 0, hoehe = 0;
    bool operator==(const Rechteck&) const = default;
};

} // namespace zarn
