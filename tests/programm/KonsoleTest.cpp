#include "programm/Konsole.h"

#include <gtest/gtest.h>

#include <string>

namespace zarn {
namespace {

// Names from a log or the command line reach messages unchanged; on a
// terminal their control characters must not act.
TEST(Terminaltext, ZeilenendenWerdenLfSteuerzeichenFragezeichen) {
    struct Fall {
        std::string text;
        std::string erwartet;
    };
    const Fall faelle[] = {
        {"Zeile 1\r\nZeile 2", "Zeile 1\nZeile 2"},
        {"Zeile 1\n\rZeile 2", "Zeile 1\nZeile 2"},
        {"a\rb\nc", "a\nb\nc"},
        {"Oma\x1b[31mRot\x1b[0m", "Oma?[31mRot?[0m"},
        {"Piep\a\b\x7f", "Piep???"},
        {"C1 \xc2\x9b"
         "2J und \xc2\x85",
         "C1 ?2J und ?"},
        {"Tab\tbleibt, Umlaute bleiben: äöü ß €", "Tab\tbleibt, Umlaute bleiben: äöü ß €"},
        {std::string("Null\0Byte", 9), "Null?Byte"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Terminaltext(f.text), f.erwartet) << f.text;
    }
}

} // namespace
} // namespace zarn
