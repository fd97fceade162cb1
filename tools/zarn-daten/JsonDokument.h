#pragma once
// The JSON reader behind QuelleLesen. nlohmann's own DOM parser would hand
// out every number as a double and keep the last of two equal keys; the
// source needs floats that come back bit for bit (a decimal text rounded
// once, straight to float) and a word when a key is given twice.

#include "basis/Erwartet.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace zarn::daten {

struct JsonFehler {
    std::string ort; // "Zeile 3, Spalte 14" or a JSON path
    std::string text;
    bool syntax = true; // false for JSON that is readable but no source (a key twice, nesting too deep)
};

// Every number with a fraction or exponent is stored as the double of the
// float nearest to its decimal text (so static_cast<float> gives exactly
// that float back; a text beyond the float range gives infinity). Objects
// keep the order of their keys.
Erwartet<nlohmann::ordered_json, JsonFehler> JsonLesen(std::string_view text);

} // namespace zarn::daten
