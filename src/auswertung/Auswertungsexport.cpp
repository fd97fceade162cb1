#include "auswertung/Auswertungsexport.h"

#include "auswertung/Logleser.h"

namespace zarn {
namespace {

std::string Feld(std::string text, bool zahl) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    if (zahl) {
        for (char& c : text) {
            if (c == '.') {
                c = ',';
            }
        }
    } else if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) {
        // A partner name from a log must not become a formula.
        text.insert(0, "'");
    }
    if (text.find_first_of(";\"\r\n") != std::string::npos) {
        std::string zitiert = "\"";
        for (const char c : text) {
            zitiert += c;
            if (c == '"') {
                zitiert += '"';
            }
        }
        return zitiert + "\"";
    }
    return text;
}

} // namespace

std::string AuswertungAlsCsv(const Auswertungsergebnis& e) {
    std::string csv = "\xEF\xBB\xBF";
    const std::size_t spalten = e.mitVergleich ? 3 : 2;
    auto zeile = [&](const std::array<std::string, 3>& zellen, bool vergleichIstZahl) {
        for (std::size_t i = 0; i < spalten; ++i) {
            if (i > 0) {
                csv += ';';
            }
            csv += Feld(zellen[i], i == 1 || (i == 2 && vergleichIstZahl));
        }
        csv += "\r\n";
    };
    zeile(e.kopf, false);
    for (const auto& z : e.zeilen) {
        // A marker alone is text; a sum with a marker stays one cell.
        zeile(z.zellen, z.bepreist > 0 || z.markiert == 0);
    }
    zeile(e.gesamtzellen, !e.vergleichUnvollstaendig);
    csv += Feld(e.gesamt, false) + "\r\n";
    return csv;
}

bool AuswertungExportieren(const Auswertungsergebnis& ergebnis, const std::filesystem::path& pfad) {
    return DateiErsetzen(pfad, AuswertungAlsCsv(ergebnis));
}

} // namespace zarn
