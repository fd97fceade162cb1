#pragma once
// The real ways of the update command: the library among the program's
// helpers and the archive installation into the data folder (the program
// folder when portable).

#include "programm/Tarifupdate.h"

namespace zarn::update {

Updatewege ProgrammUpdatewege(const Ordner& ordner);

} // namespace zarn::update
