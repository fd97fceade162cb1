#pragma once
// Names of call partners and countries are compared the way a German user
// expects: without regard to case, umlauts included. Texts are UTF-8; the
// letters that change are those of Windows-1252's Latin-1 half, which is all
// that the data files and ZARN.DAT can hold.

#include <cstddef>
#include <string>
#include <string_view>

namespace zarn {

// Upper case of a UTF-8 text: a-z and the Latin-1 small letters à..þ (÷
// excepted); every other byte stays as it is.
std::string Grossschreibung(std::string_view text);

// Whether two texts are equal without regard to case.
bool GleichOhneGrossKlein(std::string_view a, std::string_view b);

// Order of the sorted call-partner box: case-insensitive, umlauts sorted
// with their base letter and ß as "ss" (dictionary order of DIN 5007-1);
// ties keep their insertion order, which the caller arranges.
bool VorInSortierung(std::string_view a, std::string_view b);

// Byte offset of the character with the 0-based index `zeichen` (the text's
// length when it has fewer characters). Characters are UTF-8 sequences.
std::size_t ZeichenOffset(std::string_view text, std::size_t zeichen);

// Number of characters of a UTF-8 text.
std::size_t Zeichenzahl(std::string_view text);

// The UTF-8 form of one code point.
std::string Utf8Zeichen(char32_t zeichen);

} // namespace zarn
