/*
 * Tests two file dialog helpers. One turns a filter into the dialog's ";;"-separated form, with
 * patterns in parentheses, "*.*" shown as "*", pattern-less pairs dropped, and "Alle Dateien (*)"
 * appended unless an entry already takes every file. The other adds the extension of the chosen
 * dialog entry to a file name.
 */
#include "bedienung/Dateifilter.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(DialogDateifilter, WindowsFormWirdZumDialogfilterMitAllenDateien) {
    struct Fall {
        const char* filter;
        const char* dialog;
    };
    // In the '|' form, descriptions and patterns alternate. ';' between patterns becomes a space,
    // and a trailing '|' adds nothing.
    const Fall faelle[] = {
        {"*.*|*.*", "Alle Dateien (*)"},
        {"", "Alle Dateien (*)"},
        {"HTML-Dateien|*.htm;*.html", "HTML-Dateien (*.htm *.html);;Alle Dateien (*)"},
        {"Texte (*.txt)|*.txt|Alle (*.*)|*.*", "Texte (*.txt);;Alle (*)"},
        {"*.htm|*.htm", "*.htm (*.htm);;Alle Dateien (*)"},
        {"Logdateien|*.GEB|", "Logdateien (*.GEB);;Alle Dateien (*)"},
        {"ohne Muster|", "Alle Dateien (*)"},
        // The dialog's own form keeps its entries.
        {"CSV-Dateien (*.csv)", "CSV-Dateien (*.csv);;Alle Dateien (*)"},
        {"PNG-Bild (*.png);;SVG-Grafik (*.svg)", "PNG-Bild (*.png);;SVG-Grafik (*.svg);;Alle Dateien (*)"},
        {"Bilder (*.png *.svg);;Alle (*)", "Bilder (*.png *.svg);;Alle (*)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.filter);
        EXPECT_EQ(DialogDateifilter(f.filter), f.dialog);
    }
}

// The type chosen in the dialog gives a name without one its extension.
TEST(EndungErgaenzen, NurOhneEndungUndNurMitEinerEndungImEintrag) {
    struct Fall {
        const char* datei;
        const char* eintrag;
        const char* ergebnis;
    };
    // Only a name without an extension gets one, taken from the entry's first pattern: "*.htm
    // *.html" gives .htm. "*", an empty entry and a wildcard extension such as "*.G?B" add
    // nothing, and the dot in "/tmp.d" is not an extension of the name.
    const Fall faelle[] = {
        {"/tmp/bild", "SVG-Grafik (*.svg)", "/tmp/bild.svg"},
        {"/tmp/bild", "PNG-Bild (*.png)", "/tmp/bild.png"},
        {"/tmp/bild.png", "SVG-Grafik (*.svg)", "/tmp/bild.png"},
        {"/tmp/liste", "Tabellen (*.htm *.html)", "/tmp/liste.htm"},
        {"/tmp/liste", "Alle Dateien (*)", "/tmp/liste"},
        {"/tmp/liste", "", "/tmp/liste"},
        {"/tmp/liste", "Logs (*.G?B)", "/tmp/liste"},
        {"/tmp.d/liste", "CSV-Dateien (*.csv)", "/tmp.d/liste.csv"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " " + f.eintrag);
        EXPECT_EQ(EndungErgaenzen(f.datei, f.eintrag), std::filesystem::path(f.ergebnis));
    }
}

} // namespace
} // namespace zarn
