#pragma once

namespace zarn {

// Alignment of a text in its cell or label.
enum class Ausrichtung {
    Links,
    Zentriert,
    Rechts,
};

} // namespace zarn
