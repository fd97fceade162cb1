#pragma once
// Column widths of the price grid. The layout rules give each column a
// share of the grid's width; those shares were chosen for narrow Windows
// fonts, and with wider ones a price such as "12.34 " or a heading such as
// "DM/Min" no longer fits. So the rule's width is only the least a column
// gets: every column is as wide as its widest text needs, and the column
// with the largest share (the provider names, or the billing texts of a
// tariff table) takes what is left, down to a floor, cutting its texts.

#include <array>

namespace zarn {

struct Spaltenbedarf {
    std::array<int, 3> regel{};  // the layout rule's width of each column
    std::array<int, 3> noetig{}; // what the widest text of each column needs
};

// Widths in the same unit as `gesamt`, the grid's inner width. The widest
// rule column takes the rest; it never gets less than half its rule width
// or its need, whichever is smaller, even when the grid then overflows.
std::array<int, 3> SpaltenbreitenBerechnen(int gesamt, const Spaltenbedarf& bedarf);

// The column that takes the rest: the one with the largest rule width,
// the first of equals.
int Restspalte(const std::array<int, 3>& regel);

} // namespace zarn
