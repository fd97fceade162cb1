// The program's own call logs from any bytes: records, line reading and the
// repair.
#include "LogFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    return zarn::fuzz::LogAuswerten(daten, groesse, false);
}
