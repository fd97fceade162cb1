#pragma once
// The real ways of the update command: the library of the program folder
// and the archive installation.

#include "programm/Tarifupdate.h"

namespace zarn::update {

Updatewege ProgrammUpdatewege(const std::filesystem::path& programmordner);

} // namespace zarn::update
