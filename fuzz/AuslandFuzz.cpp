// ausland.dat from any bytes: the country list loads or gives the damage
// message; choosing countries from numbers (with the shared-code question
// answered Yes), the tariff-group lookup for any column and the type-ahead
// completion on the loaded names never crash, hang or allocate without
// bound.

#include "Zonenattrappe.h"
#include "bedienung/Laender.h"
#include "bedienung/Vorwahlen.h"
#include "tarif/Tariftabelle.h"
#include "zonen/EintragErgaenzen.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    zarn::fuzz::DateiSchreiben("ausland.dat", daten, groesse);
    zarn::fuzz::Fuzzanwendung fk;
    zarn::Anwendung& anwendung = fk.anwendung;
    auto& f = anwendung.fenster;
    zarn::GebuehrenClick(anwendung, zarn::ZoneAusland);
    const int laender = f.TarifWahl.anzahl();
    if (static_cast<std::size_t>(laender) != anwendung.zonen.Vorwahlen.size()) {
        __builtin_trap();
    }

    const std::uint8_t a = groesse > 0 ? daten[groesse - 1] : 0;
    std::string eigene = "0043123";
    if (laender > 0) {
        const std::string& codes = anwendung.zonen.Vorwahlen[static_cast<std::size_t>(a % laender)];
        eigene = "00" + codes.substr(0, codes.find(':')) + "12";
    }
    for (const std::string& nummer :
         {eigene, std::string("0043"), std::string("001555"), std::string("00")}) {
        f.OrtNach = {nummer, true, true};
        (void)zarn::ZoneBestimmen(anwendung);
        const int spalten = anwendung.zonen.SpaltenzahlAusland;
        for (std::int32_t k : {-1, 0, 1, spalten, spalten + 1, 32767}) {
            const int gruppe = zarn::AuslandsTarifgruppe(anwendung, k);
            if (gruppe != zarn::AuslandsTarifgruppeFunktion(anwendung)(k)) {
                __builtin_trap();
            }
        }
    }
    zarn::Eingabestand stand;
    for (std::size_t i = 0; i < groesse && i < 4; ++i) {
        stand = zarn::EintragErgaenzen(f.TarifWahl.eintraege, stand, daten[i], true).stand;
    }
    return 0;
}
