// ZARN.INI from any bytes: reading, normalising and writing never crash or
// hang, normalising twice changes nothing, and the written lines read back
// into the same lines.

#include "einstellungen/Einstellungen.h"

#include "basis/Zeichensatz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    zarn::Einstellungen e;
    e.LadenAusText(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    if (e.profile().size() < static_cast<std::size_t>(zarn::kEingebauteProfile)) {
        __builtin_trap();
    }
    e.Normalisieren();
    const auto zeilen = e.Zeilen();

    zarn::Einstellungen nochmal = e;
    nochmal.Normalisieren();
    if (nochmal.Zeilen() != zeilen) {
        __builtin_trap();
    }

    std::string datei;
    for (const auto& zeile : zeilen) {
        datei += zarn::Utf8NachCp1252(zeile);
        datei += "\r\n";
    }
    zarn::Einstellungen gelesen;
    gelesen.LadenAusText(datei);
    if (gelesen.Zeilen() != zeilen) {
        __builtin_trap();
    }
    return 0;
}
