/*
 * Implements the type-ahead step of the drop-down boxes. The text before the caret plus the typed
 * character is the prefix. The first entry whose leading characters equal it, ignoring case, is
 * returned with its tail selected. Escape empties the box.
 */
#include "zonen/EintragErgaenzen.h"

#include "basis/Schreibweise.h"

#include <algorithm>

namespace zarn {

Ergaenzung EintragErgaenzen(std::span<const std::string> eintraege, const Eingabestand& stand, char32_t taste,
                            bool immer) {
    if (taste == kTasteEscape) {
        return {Eingabestand{}, true, -1};
    }
    const int laenge = static_cast<int>(Zeichenzahl(stand.text));
    const int caret = std::clamp(stand.caret, 0, laenge);
    // Without `immer`, no selection and a caret two or more characters before the end count as
    // editing inside the text, so the key is left to the control. Example: "Meier" with caret 2
    // gives 2 < 4, so the key is not consumed.
    if (!immer && stand.auswahl <= 0 && caret < laenge - 1) {
        return {stand, false, std::nullopt};
    }
    const std::size_t vorCaret = ZeichenOffset(stand.text, static_cast<std::size_t>(caret));
    const std::string getippt = stand.text.substr(0, vorCaret) + Utf8Zeichen(taste);
    for (std::size_t j = 0; j < eintraege.size(); ++j) {
        const std::string& eintrag = eintraege[j];
        // Byte offset after caret + 1 characters of the entry, so exactly as many characters are
        // compared as `getippt` holds. Example: caret 2 plus the typed key gives 3.
        const std::size_t anfang = ZeichenOffset(eintrag, static_cast<std::size_t>(caret) + 1);
        if (GleichOhneGrossKlein(std::string_view(eintrag).substr(0, anfang), getippt)) {
            const int eintragslaenge = static_cast<int>(Zeichenzahl(eintrag));
            // Caret behind the typed character, selection over the rest of the entry. Example:
            // "mei" against "Meier" gives caret 3 and selection 2.
            return {Eingabestand{eintrag, caret + 1, eintragslaenge - (caret + 1)}, true,
                    static_cast<int>(j)};
        }
    }
    // When no entry matches, whatever followed the caret (including a previous proposal) is
    // dropped, and the control inserts the key itself.
    return {Eingabestand{stand.text.substr(0, vorCaret), caret, 0}, false, -1};
}

} // namespace zarn
