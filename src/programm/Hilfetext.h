#pragma once
// What `zarn --help` and `zarn --version` print: the options of the command
// line with an example each, and the program's version with the tariff date
// of its folder. Neither needs the data files nor a display.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

enum class Auskunft { Hilfe, Version };

// "--help", "-h" or "/?" anywhere among the arguments asks for the help,
// "--version" for the version; the help wins when both are there.
std::optional<Auskunft> AuskunftGefragt(const std::vector<std::string>& argumente);

// The German summary of every option, each with an example.
std::string Kommandozeilenhilfe();

// Program name, version and tariff date, from Tarifstandtext (Datum.Dat);
// an empty Tarifstandtext says that the date is unknown.
std::string Versionstext(std::string_view tarifstandtext);

} // namespace zarn
