/*
 * Tests completion of a typed entry against a list. Each case gives the text, caret and selection
 * length before one key, and expects the new state, whether the key was used, and the list index
 * to choose, with -1 for none.
 */
#include "zonen/EintragErgaenzen.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarn {
namespace {

TEST(EintragErgaenzen, SchlaegtErstenPassendenEintragVor) {
    // "Oma" appears twice; the first one, index 1, is the one proposed. "Anna" does not start with
    // "O" and is skipped.
    const std::vector<std::string> eintraege{"Anna", "Oma", "Onkel", "Ömer", "Oma"};
    struct Fall {
        const char* name;
        Eingabestand vorher;
        char32_t taste;
        bool immer;
        Ergaenzung erwartet;
    };
    const std::vector<Fall> faelle{
        {"erster Buchstabe", {"", 0, 0}, U'o', false, {{"Oma", 1, 2}, true, 1}},
        {"zweiter Buchstabe ersetzt Vorschlag", {"Oma", 1, 2}, U'm', false, {{"Oma", 2, 1}, true, 1}},
        {"anderer Eintrag", {"Oma", 1, 2}, U'n', false, {{"Onkel", 2, 3}, true, 2}},
        {"Umlaut ohne Gross/Klein", {"", 0, 0}, U'ö', false, {{"Ömer", 1, 3}, true, 3}},
        {"Caret eins vor dem Ende", {"Om", 1, 0}, U'm', false, {{"Oma", 2, 1}, true, 1}},
        {"ganzer Eintrag getippt", {"Oma", 3, 0}, U'x', false, {{"Oma", 3, 0}, false, -1}},
        {"kein Treffer schneidet ab", {"Oma", 1, 2}, U'x', false, {{"O", 1, 0}, false, -1}},
        {"Rueckschritt im Vorschlag", {"Oma", 1, 2}, 8, false, {{"O", 1, 0}, false, -1}},
        {"Caret mitten im Text", {"Onkel", 1, 0}, U'm', false, {{"Onkel", 1, 0}, false, std::nullopt}},
        {"immer: auch mitten im Text", {"Onkel", 1, 0}, U'm', true, {{"Oma", 2, 1}, true, 1}},
        {"Escape leert", {"Onk", 3, 0}, kTasteEscape, false, {{"", 0, 0}, true, -1}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Ergaenzung e = EintragErgaenzen(eintraege, fall.vorher, fall.taste, fall.immer);
        EXPECT_EQ(e.stand, fall.erwartet.stand)
            << e.stand.text << " " << e.stand.caret << " " << e.stand.auswahl;
        EXPECT_EQ(e.verbraucht, fall.erwartet.verbraucht);
        EXPECT_EQ(e.waehlen, fall.erwartet.waehlen);
    }
}

TEST(EintragErgaenzen, LeereListeUndCaretAusserhalb) {
    const std::vector<std::string> keine;
    // With no entries the key is not used and the state stays as it was.
    EXPECT_EQ(EintragErgaenzen(keine, {"ab", 2, 0}, U'c', false), (Ergaenzung{{"ab", 2, 0}, false, -1}));
    // A caret beyond the text counts as at its end.
    const std::vector<std::string> eintraege{"abc"};
    // The caret 9 is taken as 2, so 'c' completes "abc" with nothing left to select and chooses
    // index 0.
    EXPECT_EQ(EintragErgaenzen(eintraege, {"ab", 9, 0}, U'c', false), (Ergaenzung{{"abc", 3, 0}, true, 0}));
}

} // namespace
} // namespace zarn
