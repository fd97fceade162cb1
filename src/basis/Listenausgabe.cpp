/*
 * Writes tables as CSV or JSON and reads the format name and the decimal numbers the user gives.
 * Each cell is a Listenwert variant, visited once per format. CSV gives numbers with a decimal
 * comma and quotes only the text fields that hold a separator. JSON gives numbers with a point in
 * shortest form and null for empty or non-finite cells. A Dezimalzahl carries its count of
 * decimals, so an amount is rounded to it and, in CSV, padded to it. JsonText writes the head
 * fields first, then each list as an array of objects keyed by column name.
 */
#include "basis/Listenausgabe.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zarn {
namespace {

// The shortest text that reads back as the same double; "." as decimal
// mark whatever the locale. `fest`: never in exponent form (spreadsheets
// read "1e-05" as text in some locales).
std::string ZahlText(double zahl, bool fest) {
    char puffer[400];
    const auto [ende, fehler] =
        fest ? std::to_chars(puffer, puffer + sizeof puffer, zahl, std::chars_format::fixed)
             : std::to_chars(puffer, puffer + sizeof puffer, zahl);
    // When to_chars reports an error, such as a buffer too small, the cell comes out empty.
    return fehler == std::errc() ? std::string(puffer, ende) : std::string();
}

// The amount rounded to its decimals, "." as decimal mark; in JSON the
// shortest text of the rounded number.
std::string DezimalText(const Dezimalzahl& z, bool fest) {
    // Example: 1.006 with 2 decimals becomes 100.6, rounds to 101 and gives 1.01; in fixed form,
    // 1.5 with 2 decimals is padded to 1.50.
    const int stellen = std::clamp(z.stellen, 0, 9);
    const double faktor = std::pow(10.0, stellen);
    const double gerundet = std::round(z.wert * faktor) / faktor;
    char puffer[400];
    const auto [ende, fehler] =
        fest ? std::to_chars(puffer, puffer + sizeof puffer, gerundet, std::chars_format::fixed, stellen)
             : std::to_chars(puffer, puffer + sizeof puffer, gerundet);
    return fehler == std::errc() ? std::string(puffer, ende) : std::string();
}

bool FormelAnfang(std::string_view text) {
    // These are the leading characters after which a spreadsheet reads a cell as a formula;
    // CsvFeld puts an apostrophe in front of such a text.
    return !text.empty() &&
           (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t');
}

std::string CsvFeld(std::string text) {
    if (FormelAnfang(text)) {
        text.insert(0, 1, '\'');
    }
    // Only ';', a quote, CR or LF force quoting. Inside the quotes each quote is doubled, so a"b
    // becomes "a""b".
    if (text.find_first_of(";\"\r\n") == std::string::npos) {
        return text;
    }
    std::string feld = "\"";
    for (const char c : text) {
        feld += c;
        if (c == '"') {
            feld += '"';
        }
    }
    return feld + '"';
}

std::string CsvWert(const Listenwert& wert) {
    struct Besucher {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "1" : "0"; }
        std::string operator()(long long n) const { return std::to_string(n); }
        std::string operator()(double d) const {
            // Numbers skip CsvFeld, so a negative one keeps its leading minus without an
            // apostrophe; a non-finite one gives an empty cell.
            if (!std::isfinite(d)) {
                return {};
            }
            std::string text = ZahlText(d, true);
            if (const auto punkt = text.find('.'); punkt != std::string::npos) {
                text[punkt] = ',';
            }
            return text;
        }
        std::string operator()(const Dezimalzahl& z) const {
            if (!std::isfinite(z.wert)) {
                return {};
            }
            std::string text = DezimalText(z, true);
            if (const auto punkt = text.find('.'); punkt != std::string::npos) {
                text[punkt] = ',';
            }
            return text;
        }
        std::string operator()(const std::string& s) const { return CsvFeld(s); }
    };
    return std::visit(Besucher{}, wert);
}

void JsonZeichenkette(std::string& aus, std::string_view text) {
    aus += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            aus += "\\\"";
            break;
        case '\\':
            aus += "\\\\";
            break;
        case '\n':
            aus += "\\n";
            break;
        case '\r':
            aus += "\\r";
            break;
        case '\t':
            aus += "\\t";
            break;
        default:
            if (u < 0x20 || u == 0x7F) {
                static constexpr char kHex[] = "0123456789abcdef";
                aus += "\\u00";
                aus += kHex[u >> 4];
                aus += kHex[u & 0xF];
            } else {
                aus += c;
            }
        }
    }
    aus += '"';
}

void JsonWert(std::string& aus, const Listenwert& wert) {
    struct Besucher {
        std::string& aus;
        void operator()(std::monostate) const { aus += "null"; }
        void operator()(bool b) const { aus += b ? "true" : "false"; }
        void operator()(long long n) const { aus += std::to_string(n); }
        void operator()(double d) const {
            aus += std::isfinite(d) ? ZahlText(d, false) : std::string("null");
        }
        void operator()(const Dezimalzahl& z) const {
            aus += std::isfinite(z.wert) ? DezimalText(z, false) : std::string("null");
        }
        void operator()(const std::string& s) const { JsonZeichenkette(aus, s); }
    };
    std::visit(Besucher{aus}, wert);
}

} // namespace

std::optional<Dezimalzahl> DezimalzahlAusText(std::string_view text) {
    // Only spaces are trimmed, not tabs.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    std::string punkt(text);
    int stellen = 0;
    bool ziffern = false;
    bool komma = false;
    // Accepts digits, at most one ',' or '.' (turned into '.'), and a '-' only as the first
    // character; digits after the mark count as decimals. Example: " -3,50 " gives -3.5 with 2
    // decimals.
    for (std::size_t i = 0; i < punkt.size(); ++i) {
        char& c = punkt[i];
        if (c == ',' || c == '.') {
            if (komma) {
                return std::nullopt;
            }
            komma = true;
            c = '.';
        } else if (c >= '0' && c <= '9') {
            ziffern = true;
            stellen += komma ? 1 : 0;
        } else if (!(c == '-' && i == 0)) {
            return std::nullopt;
        }
    }
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(punkt.data(), punkt.data() + punkt.size(), wert);
    // from_chars must take the whole text and at least one digit must occur, so "-" or "," alone
    // is refused.
    if (!ziffern || fehler != std::errc() || ende != punkt.data() + punkt.size()) {
        return std::nullopt;
    }
    return Dezimalzahl{wert, stellen};
}

std::optional<Listenformat> ListenformatAusText(std::string_view text) {
    std::string gross;
    for (const char c : text) {
        // Upper-cases ASCII letters only, so csv, Csv and JSON all match.
        gross += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (gross == "CSV") {
        return Listenformat::Csv;
    }
    if (gross == "JSON") {
        return Listenformat::Json;
    }
    return std::nullopt;
}

std::string CsvText(const Liste& liste) {
    // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding; every line ends
    // in CR LF.
    std::string aus = "\xEF\xBB\xBF";
    const auto zeile = [&](const auto& felder, auto&& text) {
        bool erstes = true;
        for (const auto& feld : felder) {
            if (!erstes) {
                aus += ';';
            }
            erstes = false;
            aus += text(feld);
        }
        aus += "\r\n";
    };
    // Column names pass through CsvFeld like string cells, so they get the same quoting and
    // formula guard.
    zeile(liste.spalten, [](const std::string& name) { return CsvFeld(name); });
    for (const auto& z : liste.zeilen) {
        // A row gives as many cells as it holds, whereas JsonText writes one value per column,
        // with null where the row is short.
        zeile(z, CsvWert);
    }
    return aus;
}

std::string JsonText(const std::vector<Listenfeld>& kopf,
                     const std::vector<std::pair<std::string, const Liste*>>& listen) {
    std::string aus = "{";
    bool erstes = true;
    const auto name = [&](std::string_view n) {
        aus += erstes ? "\n  " : ",\n  ";
        erstes = false;
        JsonZeichenkette(aus, n);
        aus += ": ";
    };
    for (const auto& [n, wert] : kopf) {
        name(n);
        JsonWert(aus, wert);
    }
    for (const auto& [n, liste] : listen) {
        name(n);
        aus += '[';
        // Each list pointer must be non-null; each row becomes an object whose keys are the column
        // names in order.
        for (std::size_t z = 0; z < liste->zeilen.size(); ++z) {
            aus += z == 0 ? "\n    {" : ",\n    {";
            const auto& zeile = liste->zeilen[z];
            for (std::size_t s = 0; s < liste->spalten.size(); ++s) {
                if (s > 0) {
                    aus += ", ";
                }
                JsonZeichenkette(aus, liste->spalten[s]);
                aus += ": ";
                JsonWert(aus, s < zeile.size() ? zeile[s] : Listenwert{});
            }
            aus += '}';
        }
        // An empty list gives [], and any other list closes its bracket on its own line.
        aus += liste->zeilen.empty() ? "]" : "\n  ]";
    }
    aus += "\n}\n";
    return aus;
}

} // namespace zarn
