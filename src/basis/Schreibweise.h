#pragma once
// Names of call partners and countries are compared the way a German user
// expects: without regard to case, umlauts included. Texts are UTF-8; the
// letters that change are those of Windows-1252's Latin-1 half, which is all
// that the data files and ZARN.DAT can hold.

#include <cstddef>
#include <string>
#include <string_view>

namespace zarn {

// Case of the ASCII letters A-Z only, every other byte as it is: for keys,
// option names and orders that must come out the same whatever the locale
// or the meaning of a byte.
// Inline: the sort keys of the overview lower every byte of theirs.
constexpr char KleinAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char GrossAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string KleinAscii(std::string_view text);
std::string GrossAscii(std::string_view text);
bool GleichOhneFallAscii(std::string_view a, std::string_view b);
// a before b in the order of their ASCII lower case, the bytes compared as
// `char` (so on x86 non-ASCII bytes come before ASCII): the order of the
// legend and the overview's ties, kept as it always was.
bool VorOhneFallAscii(std::string_view a, std::string_view b);

// Upper case of a UTF-8 text: a-z and the Latin-1 small letters à..þ (÷
// excepted); every other byte stays as it is.
std::string Grossschreibung(std::string_view text);

// Whether two texts are equal without regard to case.
bool GleichOhneGrossKlein(std::string_view a, std::string_view b);

// The key under which a name sorts as in a German dictionary (DIN 5007-1):
// small letters, umlauts as their base letter (Ä → a, Ö → o, Ü → u), ß as
// "ss"; other accented Latin-1 letters keep their accent. Texts are UTF-8;
// a lone Windows-1252 byte among them folds as the letter it stands for.
// A text of ASCII only is just lowered, in place, without a new string.
void NamensschluesselBilden(std::string& text);
std::string Namensschluessel(std::string_view text);

// Order of the sorted call-partner box: case-insensitive, umlauts sorted
// with their base letter and ß as "ss" (dictionary order of DIN 5007-1);
// ties keep their insertion order, which the caller arranges.
bool VorInSortierung(std::string_view a, std::string_view b);

// Byte offset of the character with the 0-based index `zeichen` (the text's
// length when it has fewer characters). Characters are UTF-8 sequences.
std::size_t ZeichenOffset(std::string_view text, std::size_t zeichen);

// Number of characters of a UTF-8 text (bytes that do not continue a
// sequence), for widths and limits counted in characters, not bytes.
std::size_t Zeichenzahl(std::string_view text);

// The UTF-8 form of one code point.
std::string Utf8Zeichen(char32_t zeichen);

} // namespace zarn
