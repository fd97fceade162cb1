#include "bedienung/Dateifilter.h"

#include <vector>

namespace zarn {
namespace {

std::vector<std::string_view> Teilen(std::string_view text, char trenner) {
    std::vector<std::string_view> teile;
    for (;;) {
        const std::size_t p = text.find(trenner);
        teile.push_back(text.substr(0, p));
        if (p == std::string_view::npos) {
            return teile;
        }
        text.remove_prefix(p + 1);
    }
}

std::string_view Getrimmt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string DialogDateifilter(std::string_view filter) {
    constexpr std::string_view kAlle = "Alle Dateien (*)";
    std::string ergebnis;
    bool alleSichtbar = false;
    const auto teile = filter.empty() ? std::vector<std::string_view>{} : Teilen(filter, '|');
    for (std::size_t i = 0; i + 1 < teile.size(); i += 2) {
        const std::string_view beschreibung = Getrimmt(teile[i]);
        const std::string_view muster = Getrimmt(teile[i + 1]);
        std::string liste;
        bool alle = false;
        for (std::string_view m : Teilen(muster, ';')) {
            m = Getrimmt(m);
            if (m.empty()) {
                continue;
            }
            if (m == "*.*" || m == "*") {
                m = "*";
                alle = true;
            }
            liste += (liste.empty() ? "" : " ") + std::string(m);
        }
        if (liste.empty()) {
            continue;
        }
        // The patterns in parentheses are the dialog's: a description that
        // names its own ("Texte (*.*)") gets the ones that work here.
        std::string_view name = beschreibung;
        if (const std::size_t klammer = name.rfind('(');
            klammer != std::string_view::npos && name.ends_with(')')) {
            name = Getrimmt(name.substr(0, klammer));
        }
        std::string text(name);
        if (text.empty() || name == muster) {
            text = alle ? "Alle Dateien" : liste;
        }
        text += " (" + liste + ")";
        alleSichtbar = alleSichtbar || alle;
        ergebnis += (ergebnis.empty() ? "" : ";;") + text;
    }
    if (!alleSichtbar) {
        ergebnis += (ergebnis.empty() ? "" : ";;") + std::string(kAlle);
    }
    return ergebnis;
}

} // namespace zarn
