#pragma once
// The source as JSON text, as `dump` prints it: keys in file order, values
// at their defaults left out, shared rate tables under `raten`, and every
// float as the shortest decimal text that reads back as the same float.

#include "zarn-daten/Quelle.h"

#include <string>

namespace zarn::daten {

std::string QuelleText(const Quelle& quelle);

} // namespace zarn::daten
