// The contents of tarife.dat's rate tables from any bytes, through the
// whole overview: four providers whose tables (every zone, both day kinds)
// point into the fuzzed bytes are priced for calls of several lengths and
// start times, per call and per minute, and sorted by their keys. Any rate
// float (NaN, infinities, 1e38, negative) and any slot end or interval must
// give a price or "no tariff" and a key, never undefined behaviour (the
// build checks float-to-integer conversions), a crash or a hang.

#include "Bytebild.h"
#include "uebersicht/Uebersicht.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int kAnbieter = 4;

zarn::Anbieterverzeichnis Verzeichnis() {
    zarn::Anbieterverzeichnis v;
    const char* namen[kAnbieter] = {"Sparruf", "TALKLINE", "Teuerfon", "Nachtruf"};
    for (int i = 0; i < kAnbieter; ++i) {
        zarn::Anbieter a;
        a.Name = namen[i];
        a.AktuellerTarif.Tarifname = "Standard";
        a.AktuellerTarif.Kennzahl = "0101" + std::to_string(i);
        a.AktuellerTarif.Tabellennummer = i + 1;
        a.AktuellerTarif.Merkmale = 1;
        a.AktuellerTarif.Gueltigkeitstext = " ";
        v.anbieter.push_back(a);
    }
    return v;
}

// Index and domestic blocks; provider i's tables start at byte 14 * 7 * i
// of the fuzzed bytes (working day) and 7 slots later (weekend), so each
// provider has its own bytes as long as the input reaches that far.
std::vector<std::uint8_t> TarifeDat(const std::uint8_t* daten, std::size_t groesse) {
    zarn::test::Bytebild d;
    d.i16(kAnbieter);
    const std::int32_t bloecke = 2 + 8 * kAnbieter + 1;
    const std::int32_t tabellen = bloecke + kAnbieter * 64;
    for (int k = 0; k < kAnbieter; ++k) {
        d.i32(bloecke + 64 * k);
        d.i32(0);
    }
    for (int k = 0; k < kAnbieter; ++k) {
        for (int zone = 0; zone < 8; ++zone) {
            d.i32(tabellen + 14 * 7 * 2 * k);
            d.i32(tabellen + 14 * 7 * (2 * k + 1));
        }
    }
    d.d.insert(d.d.end(), daten, daten + groesse);
    return std::move(d.d);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace zarn;
    using namespace std::chrono;
    static const Anbieterverzeichnis verzeichnis = Verzeichnis();
    const auto tarife = TarifeDat(daten, groesse);

    Uebersichtsoptionen optionen;
    optionen.filter.ausgewaehlt.assign(kAnbieter, true);
    optionen.sortiert = true;
    for (const Datum datum : {Datum{2005y / June / 1}, Datum{2005y / June / 4}}) { // Wednesday, Saturday
        for (const double start : {0.0, 8 * 3600.0 - 30, 23 * 3600.0 + 59 * 60}) {
            for (const double dauer : {0.0, 59.0, 3 * 3600.0 + 17 * 60}) {
                const Gespraechsbeschreibung gespraech{datum, start, dauer, ZoneFern, {}, "0201"};
                for (const bool proMinute : {false, true}) {
                    optionen.proMinute = proMinute;
                    for (const bool uebersicht : {true, false}) {
                        optionen.uebersicht = uebersicht;
                        optionen.anbieter = static_cast<int>(groesse % kAnbieter);
                        const auto ergebnis = UebersichtRechnen(verzeichnis, tarife, gespraech, optionen);
                        for (const auto& zeile : ergebnis.zeilen) {
                            // A row with a tariff carries an amount, never NaN.
                            if (zeile.mitTarif && !std::isfinite(zeile.wert)) {
                                __builtin_trap();
                            }
                        }
                    }
                }
            }
        }
    }
    return 0;
}
