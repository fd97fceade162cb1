#pragma once
// File-type filters of the save and open dialogs. The program states them
// in the form "description|pattern|description|pattern" with patterns such
// as "*.*" or "*.htm;*.html"; a desktop dialog wants "description (pattern
// pattern)" entries joined by ";;", and on Linux "*.*" would hide every file
// without a dot in its name.

#include <filesystem>
#include <string>
#include <string_view>

namespace zarn {

// The dialog form of a filter: "*.*" becomes "*", a description that only
// repeats its patterns becomes "Alle Dateien" for "*" (else the patterns),
// and an entry "Alle Dateien (*)" is added when no entry shows every file.
// An empty filter gives just that entry. A filter already in the dialog's
// form ("PNG-Bild (*.png);;SVG-Grafik (*.svg)") keeps its entries rather
// than losing them to "Alle Dateien".
std::string DialogDateifilter(std::string_view filter);

// The file name chosen in a save dialog with the extension of the chosen
// entry ("PNG-Bild (*.png)") added when the name has none; a name with an
// extension, or an entry without one ("Alle Dateien (*)"), stays as typed.
std::filesystem::path EndungErgaenzen(const std::filesystem::path& datei, std::string_view dialogeintrag);

} // namespace zarn
