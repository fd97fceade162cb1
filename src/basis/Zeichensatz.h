#pragma once
// Zarn keeps text as UTF-8 in memory; every data and text file on disk is
// Windows-1252. This is the one place where the two meet.

#include <string>
#include <string_view>

namespace zarn {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control characters of the same
// value, so that every byte string survives a round trip.
std::string Cp1252NachUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252. Characters the code page cannot hold, and malformed
// UTF-8 sequences, become "?".
std::string Utf8NachCp1252(std::string_view utf8);

} // namespace zarn
