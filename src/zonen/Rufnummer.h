#pragma once
// A telephone number as people write and paste it, read as they mean it:
// blanks, "/", dots and brackets between the digit groups, an area code in
// brackets, a leading "+49" or "0049" with or without "(0)". The result is
// the program's own spelling: the area code, "-", the rest of the digits
// ("+49 (0)89 / 123 45 67" → "089-1234567").

#include <string>
#include <string_view>

namespace zarn {

// The number in the program's spelling. A text with any other character
// (letters, a "+" inside) is returned unchanged, so the checks that follow
// still name it; so is a text of one digit group ("0891234567").
std::string RufnummerNormalisieren(std::string_view text);

} // namespace zarn
