// tarife.dat from any bytes: every table number, zone and day kind is
// loaded and priced, including calls over midnight. The result is a price or
// "no tariff", never a crash, a hang or an unbounded allocation.

#include "tarif/Gespraechspreis.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace std::chrono;
    const std::span<const std::uint8_t> bytes(daten, groesse);
    const int tabellen = std::min<int>(std::max<int>(zarn::Tabellenzahl(bytes), 1), 8);

    zarn::Anbieterverzeichnis verzeichnis;
    for (int k = 0; k <= tabellen + 1; ++k) {
        zarn::Anbieter a;
        a.Name = (k % 3 == 0) ? "TALKLINE" : "Sparruf";
        a.AktuellerTarif.Tabellennummer = k;
        a.AktuellerTarif.Gueltigkeitstext = " ";
        verzeichnis.anbieter.push_back(a);
    }
    const int gruppe = groesse > 0 ? static_cast<int>(static_cast<std::int8_t>(daten[groesse - 1])) : 1;
    // The update's look at the whole file: every index entry, block and
    // rate table of up to 127 foreign groups.
    (void)zarn::TarifeDatSchaden(bytes, [gruppe](std::int32_t) { return gruppe; });
    zarn::Tagestarif tarif;
    for (int zone = 0; zone <= 12; ++zone) {
        const zarn::Preiskontext kontext{&verzeichnis, bytes, zone,
                                         [gruppe](std::int32_t) { return gruppe; }};
        for (const auto datum : {2003y / June / 6, 2003y / June / 7}) {
            for (int i = 0; i < verzeichnis.anzahl(); ++i) {
                (void)zarn::Minutenpreis(kontext, tarif, datum, i, 12 * 3600);
                for (const double start : {0.0, 8 * 3600.0 - 30, 23 * 3600.0 + 59 * 60}) {
                    (void)zarn::Gespraechspreis(kontext, tarif, datum, i, start, 3 * 3600 + 17);
                }
            }
        }
    }
    for (int k = 1; k <= tabellen; ++k) {
        const auto index = zarn::TabellenIndex(bytes, k);
        const auto eintrag = zarn::EintragLesen(bytes, index.inland);
        (void)zarn::RatentabelleLesen(bytes, eintrag.werktag);
    }
    return 0;
}
