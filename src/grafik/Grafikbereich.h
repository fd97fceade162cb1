#pragma once
// The range of the call-length graph as the three fields von, bis and
// Schritt of the graph window hold it (m:ss texts). Whatever the user types,
// the fields are brought back to a range the graph can sample in whole
// steps: at most one day, at most 15 or 29 steps, at least one second.

#include <optional>
#include <string>

namespace zarn {

struct Bereichsfelder {
    std::string von;
    std::string bis;
    std::string schritt;

    bool operator==(const Bereichsfelder&) const = default;
};

// The normalised range: the field texts and the same values in seconds.
struct Grafikbereich {
    Bereichsfelder felder;
    double von = 0;
    double bis = 0;
    double schritt = 0;
};

// Reads the three fields as seconds (m:ss) and clamps them: von 0..12 h,
// bis von+1 s..24 h, Schritt 1 s..6 h. Then the number of steps is made a
// whole number (30 or more become 15) and bis follows from von and the step;
// unless the step is kept, the step is recomputed from the range first.
Grafikbereich BereichNormalisieren(const Bereichsfelder& felder, bool schrittBehalten);

enum class Bereichsfeld { Von, Bis, Schritt };

// What a typed character does in one of the range fields.
struct Bereichstaste {
    // The character to enter instead of the typed one; nullopt = swallowed.
    std::optional<char> eingabe;
    // Set when the key changed the values: the normalised range to show.
    std::optional<Grafikbereich> bereich;
};

// "m"/"+" and "M"/"-" step the field by its increment (a minute in von and
// Schritt, the step in bis), "s"/"S" by a second; ".", "," and ";" are
// entered as ":". Enter is the window's business (focus) and not handled.
Bereichstaste BereichTaste(const Bereichsfelder& felder, Bereichsfeld feld, char taste);

// Which edits keep the step when the range is normalised after leaving a
// field: leaving Schritt keeps it, leaving von or bis recomputes it.
inline bool SchrittBehaltenBeimVerlassen(Bereichsfeld feld) {
    return feld == Bereichsfeld::Schritt;
}

} // namespace zarn
