#pragma once
// A program setting such as "firefox --private-window" is a program and its
// arguments; it is run with an argument list, never through a shell.

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// The program first, then its arguments: split at blanks, with double
// quotes keeping blanks inside a word ("\"/opt/Mein Browser/b\" --neu").
// A setting that names an existing file as a whole stays one program path,
// blanks and all. An empty or blank setting gives an empty list.
std::vector<std::string> BefehlTeilen(std::string_view befehl);

} // namespace zarn
