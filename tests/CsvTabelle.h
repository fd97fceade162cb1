#pragma once
// Reading back the CSV files the program writes, as a spreadsheet would:
// an optional byte-order mark, rows ended by CR LF, ";" between fields,
// '"' quotes with "" inside.

#include <string>
#include <vector>

namespace zarn::test {

inline std::vector<std::string> CsvFelder(const std::string& zeile) {
    std::vector<std::string> felder(1);
    bool zitiert = false;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        const char c = zeile[i];
        if (zitiert) {
            if (c == '"' && i + 1 < zeile.size() && zeile[i + 1] == '"') {
                felder.back() += '"';
                ++i;
            } else if (c == '"') {
                zitiert = false;
            } else {
                felder.back() += c;
            }
        } else if (c == '"') {
            zitiert = true;
        } else if (c == ';') {
            felder.emplace_back();
        } else {
            felder.back() += c;
        }
    }
    return felder;
}

// All rows; text after the last CR LF (which a well-formed file lacks) is
// returned as a row of its own so that a test sees it.
inline std::vector<std::vector<std::string>> CsvZeilen(const std::string& csv) {
    std::vector<std::vector<std::string>> zeilen;
    std::size_t anfang = csv.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (std::size_t ende; (ende = csv.find("\r\n", anfang)) != std::string::npos; anfang = ende + 2) {
        zeilen.push_back(CsvFelder(csv.substr(anfang, ende - anfang)));
    }
    if (anfang < csv.size()) {
        zeilen.push_back(CsvFelder(csv.substr(anfang)));
    }
    return zeilen;
}

// Digits after the decimal mark ("." or ",") of a number's text, -1 when
// the text is not written in plain decimals (an exponent, letters, blanks).
inline int Nachkommastellen(const std::string& zahl) {
    std::size_t i = zahl.starts_with('-') ? 1 : 0;
    const std::size_t ganz = i;
    while (i < zahl.size() && zahl[i] >= '0' && zahl[i] <= '9') {
        ++i;
    }
    if (i == ganz) {
        return -1;
    }
    if (i == zahl.size()) {
        return 0;
    }
    if (zahl[i] != '.' && zahl[i] != ',') {
        return -1;
    }
    const std::size_t komma = i++;
    while (i < zahl.size() && zahl[i] >= '0' && zahl[i] <= '9') {
        ++i;
    }
    return i == zahl.size() && i > komma + 1 ? static_cast<int>(i - komma - 1) : -1;
}

} // namespace zarn::test
