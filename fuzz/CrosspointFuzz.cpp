// XPOINT.LOG from any bytes: records and line reading.
#include "LogFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    return zarn::fuzz::LogAuswerten(daten, groesse, true);
}
