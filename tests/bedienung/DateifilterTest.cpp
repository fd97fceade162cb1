#include "bedienung/Dateifilter.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(DialogDateifilter, WindowsFormWirdZumDialogfilterMitAllenDateien) {
    struct Fall {
        const char* filter;
        const char* dialog;
    };
    const Fall faelle[] = {
        {"*.*|*.*", "Alle Dateien (*)"},
        {"", "Alle Dateien (*)"},
        {"HTML-Dateien|*.htm;*.html", "HTML-Dateien (*.htm *.html);;Alle Dateien (*)"},
        {"Texte (*.txt)|*.txt|Alle (*.*)|*.*", "Texte (*.txt);;Alle (*)"},
        {"*.htm|*.htm", "*.htm (*.htm);;Alle Dateien (*)"},
        {"Logdateien|*.GEB|", "Logdateien (*.GEB);;Alle Dateien (*)"},
        {"ohne Muster|", "Alle Dateien (*)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.filter);
        EXPECT_EQ(DialogDateifilter(f.filter), f.dialog);
    }
}

} // namespace
} // namespace zarn
