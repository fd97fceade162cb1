// The contents of tarife.dat's rate tables from any bytes, through the
// whole overview: four providers whose tables (every zone, both day kinds)
// point into the fuzzed bytes are priced for calls of several lengths and
// start times, per call and per minute, and sorted by their keys. Any rate
// float (NaN, infinities, 1e38, negative) and any slot end or interval must
// give a price or "no tariff" and a key, never undefined behaviour (the
// build checks float-to-integer conversions), a crash or a hang.

#include "Zonenattrappe.h"
#include "main/Uebersicht.h"
#include "tariff/Anbieterverzeichnis.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kAnbieter = 4;

void Wort16(std::vector<std::uint8_t>& d, std::int16_t w) {
    d.push_back(static_cast<std::uint8_t>(w));
    d.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) >> 8));
}
void Wort32(std::vector<std::uint8_t>& d, std::int32_t w) {
    for (int i = 0; i < 4; ++i) {
        d.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i)));
    }
}
void Text(std::vector<std::uint8_t>& d, const std::string& s) {
    Wort16(d, static_cast<std::int16_t>(s.size()));
    d.insert(d.end(), s.begin(), s.end());
}

std::vector<std::uint8_t> AnbieterDat() {
    std::vector<std::uint8_t> d;
    Wort16(d, kAnbieter);
    std::vector<std::size_t> zeiger;
    const char* namen[kAnbieter] = {"Sparruf", "TALKLINE", "Teuerfon", "Nachtruf"};
    for (const char* name : namen) {
        Text(d, name);
        Text(d, "");
        Text(d, "");
        zeiger.push_back(d.size());
        Wort32(d, 0);
    }
    for (int i = 0; i < kAnbieter; ++i) {
        const auto position = static_cast<std::uint32_t>(d.size() + 1);
        std::memcpy(d.data() + zeiger[static_cast<std::size_t>(i)], &position, 4);
        Wort16(d, 1);
        Text(d, "Standard");
        Text(d, "0101" + std::to_string(i));
        Wort32(d, i + 1);
        Text(d, "0000-00-00");
        Text(d, "0000-00-00");
        Wort16(d, 1);
        Wort32(d, 0); // Mindestumsatz 0.0f
        Wort32(d, 0); // Zusatzbetrag
        Wort32(d, 0);
        for (int t = 0; t < 5; ++t) {
            Text(d, "");
        }
        Wort16(d, 0);
        Text(d, "");
        Text(d, "");
    }
    return d;
}

// Index and domestic blocks; provider i's tables start at byte 14 * 7 * i
// of the fuzzed bytes (working day) and 7 slots later (weekend), so each
// provider has its own bytes as long as the input reaches that far.
std::vector<std::uint8_t> TarifeDat(const std::uint8_t* daten, std::size_t groesse) {
    std::vector<std::uint8_t> d;
    Wort16(d, kAnbieter);
    const std::int32_t bloecke = 2 + 8 * kAnbieter + 1;
    const std::int32_t tabellen = bloecke + kAnbieter * 64;
    for (int k = 0; k < kAnbieter; ++k) {
        Wort32(d, bloecke + 64 * k);
        Wort32(d, 0);
    }
    for (int k = 0; k < kAnbieter; ++k) {
        for (int zone = 0; zone < 8; ++zone) {
            Wort32(d, tabellen + 14 * 7 * 2 * k);
            Wort32(d, tabellen + 14 * 7 * (2 * k + 1));
        }
    }
    d.insert(d.end(), daten, daten + groesse);
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    using namespace zarn;
    static const std::vector<std::uint8_t> anbieter = AnbieterDat();
    fuzz::DateiSchreiben("anbieter.dat", anbieter.data(), anbieter.size());
    const auto tarife = TarifeDat(daten, groesse);
    fuzz::DateiSchreiben("tarife.dat", tarife.data(), tarife.size());

    fuzz::Fuzzkern f;
    Kern& kern = f.kern;
    auto verzeichnis = AnbieterLaden(kern.anbieterDat);
    if (!verzeichnis) {
        __builtin_trap();
    }
    kern.verzeichnis = std::move(*verzeichnis);
    auto& fenster = kern.fenster;
    for (int i = 0; i < kern.verzeichnis.anzahl(); ++i) {
        fenster.AnbieterWahl.Hinzufuegen(kern.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name, i);
    }
    fenster.AnbieterWahl.Waehlen(0);
    kern.einstellungen.Normalisieren();
    fenster.AktuelleZone = ZoneFern;

    for (const char* datum : {"01.06.2005", "04.06.2005"}) { // a Wednesday and a Saturday
        fenster.ZarnDatum.text = datum;
        for (const char* start : {"00:00:00", "07:59:30", "23:59:00"}) {
            fenster.Zeit[0].text = start;
            for (const char* dauer : {"0:00", "0:59", "3:17:00"}) {
                fenster.Dauer.text = dauer;
                for (const bool proMinute : {false, true}) {
                    UebersichtBerechnen(kern, proMinute, Aufrufart::Hauptfenster);
                    const auto& ergebnis = kern.uebersicht;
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
    return 0;
}
