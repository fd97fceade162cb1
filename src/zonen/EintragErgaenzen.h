#pragma once
// Type-ahead completion of the drop-down boxes (call partners, countries):
// each typed character proposes the first list entry that begins with what
// was typed so far and selects the proposed tail, so that typing on replaces
// it. The window hands in its text, caret and selection and the typed
// character, and puts the result back; when the key is not consumed it lets
// the control handle the key on the returned text.

#include <optional>
#include <span>
#include <string>

namespace zarn {

// The edit part of a combo box. Positions count characters (code points).
struct Eingabestand {
    std::string text;
    int caret = 0;   // characters before the caret (the start of a selection)
    int auswahl = 0; // characters selected after the caret

    bool operator==(const Eingabestand&) const = default;
};

struct Ergaenzung {
    Eingabestand stand;
    // The key was handled; otherwise the control processes it as usual.
    bool verbraucht = false;
    // Entry to select (-1: none, the typed text no longer names an entry);
    // nullopt leaves the selection alone.
    std::optional<int> waehlen;

    bool operator==(const Ergaenzung&) const = default;
};

inline constexpr char32_t kTasteEnter = 13;
inline constexpr char32_t kTasteEscape = 27;

// `immer`: complete at any caret position (the country choice); otherwise
// only with a selection or with the caret at or one before the end (the
// partner box), so that editing inside a name is left alone.
Ergaenzung EintragErgaenzen(std::span<const std::string> eintraege, const Eingabestand& stand, char32_t taste,
                            bool immer);

} // namespace zarn
