// vorwahl.dat from any bytes: loading gives an area-code list or switches
// number entry off; the zone of calls between the file's own codes, the
// fixed mobile and foreign numbers and the area-code export never crash,
// hang or allocate without bound.

#include "Zonenattrappe.h"
#include "bedienung/Vorwahlen.h"
#include "bedienung/Vorwahlexport.h"
#include "zonen/VorwahlDatei.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    zarn::fuzz::DateiSchreiben("vorwahl.dat", daten, groesse);
    zarn::fuzz::Fuzzanwendung fk;
    zarn::Anwendung& anwendung = fk.anwendung;
    auto& f = anwendung.fenster;
    zarn::VorwahlenLaden(anwendung);
    const std::size_t n = anwendung.zonen.Ortsnetzliste.size() - 1;
    if (anwendung.zonen.VorwahlFehlt != (n == 0)) {
        __builtin_trap();
    }
    // Start-up looks at the file through a window of reads, the update at
    // the bytes in memory: both must judge alike.
    if (anwendung.zonen.VorwahlFehlt ==
        !zarn::VorwahlDateiSchaden(std::span<const std::uint8_t>(daten, groesse))) {
        __builtin_trap();
    }

    // Codes of the file itself, picked by the input's last bytes, so that
    // the zone records it points to are read.
    const std::uint8_t a = groesse > 0 ? daten[groesse - 1] : 0;
    const std::uint8_t b = groesse > 1 ? daten[groesse - 2] : 0;
    const std::string von = n > 0 ? "0" + anwendung.zonen.Ortsnetzliste[1 + a % n] : "0201";
    const std::string nach = n > 0 ? "0" + anwendung.zonen.Ortsnetzliste[1 + b % n] + "555" : "0201555";
    for (const auto& [eigene, ziel] :
         {std::pair{von, nach}, std::pair{von, von}, std::pair{von, std::string("0621951")},
          std::pair{std::string("0212"), std::string("01501")}}) {
        f.OrtVon = {eigene, true, true};
        f.OrtNach = {ziel, true, true};
        (void)zarn::ZoneBestimmen(anwendung);
        if (f.AktuelleZone < 0 || f.AktuelleZone >= zarn::kZonenzahl) {
            __builtin_trap();
        }
    }
    // The export writes up to 65534 lines for a damaged record; once in four
    // inputs is enough to cover it and keeps the runs fast.
    if (n > 0 && a % 4 == 0) {
        const std::size_t k = 1 + b % n;
        (void)zarn::VorwahldateiZeilen(anwendung.zonen, "0" + anwendung.zonen.Ortsnetzliste[k],
                                       static_cast<int>(k));
    }
    return 0;
}
