// anbieter.dat from any bytes: the directory load gives a directory or the
// damage message, and choosing tariffs from it never crashes or hangs.

#include "tarif/Anbieterverzeichnis.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace std::chrono;
    const zarn::Dateiinhalt inhalt(daten, daten + groesse);
    auto verzeichnis = zarn::AnbieterLaden(&inhalt);
    if (!verzeichnis) {
        if (verzeichnis.error().meldung.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const std::span<const std::uint8_t> bytes(inhalt);
    // One date and own area code per input, chosen by its last byte, keeps
    // the runs fast enough to explore.
    const std::uint8_t wahl = groesse > 0 ? daten[groesse - 1] : 0;
    const auto datum = (wahl & 1) ? 2003y / June / 4 : 1999y / January / 1;
    const char* ortVon = (wahl & 2) ? "0201" : ((wahl & 4) ? "" : "0201-5");
    zarn::TarifeZuordnen(*verzeichnis, bytes, datum, zarn::Ortsnetzschluessel(ortVon), false);
    if (!verzeichnis->anbieter.empty()) {
        (void)zarn::TarifblockLesen(
            bytes, verzeichnis->anbieter[wahl % verzeichnis->anbieter.size()].Tarifblockposition);
    }
    return 0;
}
