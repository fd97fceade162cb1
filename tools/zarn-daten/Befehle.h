#pragma once
// The commands of zarn-daten as functions, so that tests run them without a
// process. Each returns the exit code:
//   0  done, or `check` found nothing
//   1  the source has faults (build writes nothing), or `check` found violations
//   2  wrong usage, or an input that cannot be read at all (missing file or
//      folder, no JSON, a data file the program itself could not load)

#include <iosfwd>
#include <string>
#include <vector>

namespace zarn::daten {

int BefehlAusfuehren(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler);

} // namespace zarn::daten
