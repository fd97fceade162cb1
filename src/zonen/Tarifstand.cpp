/*
 * Turns the first line of Datum.Dat into the window title and back. The line is cut at its first
 * line end, its date fields are rearranged to day.month.year behind the fixed prefix, and
 * `TarifstandDatum` strips that prefix again.
 */
#include "zonen/Tarifstand.h"

#include "basis/Zeichensatz.h"

#include <algorithm>

namespace zarn {

std::string DatumDatErsteZeile(std::span<const std::uint8_t> datumDat) {
    const auto ende =
        std::find_if(datumDat.begin(), datumDat.end(), [](std::uint8_t b) { return b == '\r' || b == '\n'; });
    return std::string(datumDat.begin(), ende);
}

std::string TarifstandtextBilden(std::string_view ersteZeile) {
    // The day sits at indices 8–9, so at least ten characters are needed. Example: "2003-06-04"
    // gives "04.06.2003".
    if (ersteZeile.size() <= 9) {
        return {};
    }
    std::string text = std::string(ersteZeile.substr(8, 2)) + "." + std::string(ersteZeile.substr(5, 2)) +
                       "." + std::string(ersteZeile.substr(0, 4));
    // The time at indices 11–15 needs sixteen characters. Example: "2003-06-04 12:30" appends "
    // 12:30".
    if (ersteZeile.size() > 15) {
        text += " " + std::string(ersteZeile.substr(11, 5));
    }
    return std::string(kProgrammname) + kTarifstandVorspann + Cp1252NachUtf8(text);
}

std::string TarifstandDatum(std::string_view tarifstandtext) {
    const std::string vorspann = std::string(kProgrammname) + kTarifstandVorspann;
    // A text without the prefix, including the empty title of a short or missing line, gives "".
    if (!tarifstandtext.starts_with(vorspann)) {
        return {};
    }
    return std::string(tarifstandtext.substr(vorspann.size()));
}

std::string Tarifstandtext(const Dateiinhalt* datumDat) {
    if (datumDat == nullptr) {
        return {};
    }
    return TarifstandtextBilden(DatumDatErsteZeile(*datumDat));
}

} // namespace zarn
