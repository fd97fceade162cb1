#pragma once
// Standard output and standard error as streams made on first use. A batch
// price that writes only its file then never sets up the stream machinery
// (the locale alone touches a dozen fresh memory pages at every start).
// Both write through at once, as the standard streams do.

#include <ostream>
#include <string>
#include <string_view>

namespace zarn {

std::ostream& Standardausgabe();
std::ostream& Fehlerausgabe();

// A message as a terminal shows it: the line ends of message texts (CR LF,
// LF CR, a lone CR or LF) become LF, and every other control character
// (ESC, BEL, backspace, DEL, the C1 controls of UTF-8) becomes "?", so that
// a partner name or a file name from a log cannot move the cursor, change
// colours or hide text.
std::string Terminaltext(std::string_view text);

} // namespace zarn
