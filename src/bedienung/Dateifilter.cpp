/*
 * Converts the program's "description|pattern" filters into the dialog's ";;" form, and adds a
 * save name's missing extension. DialogDateifilter first checks for the dialog form, which has no
 * '|' but has a '('. It turns that form into the program form with AusDialogform and calls itself
 * again, so both inputs take one path. Teilen and Getrimmt do the splitting and space trimming,
 * and return views into the caller's text. EndungErgaenzen reads the entry the user picked from
 * the resulting dialog list.
 */
#include "bedienung/Dateifilter.h"

#include <algorithm>
#include <vector>

namespace zarn {
namespace {

// Splits at every separator and keeps empty pieces: "a;;b" gives "a", "", "b", and an empty text
// gives one empty piece.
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

// Trims spaces only; tabs stay.
std::string_view Getrimmt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// "Beschreibung (*.a *.b);;…" as "Beschreibung (*.a *.b)|*.a;*.b|…".
std::string AusDialogform(std::string_view filter) {
    std::string programmform;
    for (std::string_view eintrag : Teilen(filter, ';')) {
        eintrag = Getrimmt(eintrag);
        const std::size_t auf = eintrag.rfind('(');
        // Skips the empty pieces that ";;" leaves and any entry without a closing pattern list.
        // The last '(' is used, so a description with its own parentheses still works.
        if (eintrag.empty() || auf == std::string_view::npos || !eintrag.ends_with(')')) {
            continue;
        }
        std::string muster;
        for (std::string_view m : Teilen(eintrag.substr(auf + 1, eintrag.size() - auf - 2), ' ')) {
            if (!m.empty()) {
                muster += (muster.empty() ? "" : ";") + std::string(m);
            }
        }
        // Example: "PNG-Bild (*.png);;SVG-Grafik (*.svg)" becomes "PNG-Bild
        // (*.png)|*.png|SVG-Grafik (*.svg)|*.svg".
        programmform += (programmform.empty() ? "" : "|") + std::string(eintrag) + "|" + muster;
    }
    return programmform;
}

} // namespace

std::string DialogDateifilter(std::string_view filter) {
    // The recursion ends: the converted text contains '|' when any entry was kept, and is empty
    // otherwise, with no '('.
    if (filter.find('|') == std::string_view::npos && filter.find('(') != std::string_view::npos) {
        return DialogDateifilter(AusDialogform(filter));
    }
    constexpr std::string_view kAlle = "Alle Dateien (*)";
    std::string ergebnis;
    bool alleSichtbar = false;
    const auto teile = filter.empty() ? std::vector<std::string_view>{} : Teilen(filter, '|');
    // Pieces are taken in pairs; an odd trailing description without patterns is ignored.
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
        // Example: "*.*|*.*" has a name equal to its patterns and gives "Alle Dateien (*)"; "Texte
        // (*.*)|*.*" keeps "Texte" and gives "Texte (*)".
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

std::filesystem::path EndungErgaenzen(const std::filesystem::path& datei, std::string_view dialogeintrag) {
    if (datei.empty() || datei.has_extension()) {
        return datei;
    }
    const std::size_t auf = dialogeintrag.rfind('(');
    if (auf == std::string_view::npos) {
        return datei;
    }
    // The first pattern of the entry names its extension.
    std::string_view muster = dialogeintrag.substr(auf + 1);
    // npos is the largest size_t, so min picks whichever of space or ')' comes first.
    muster = muster.substr(0, std::min(muster.find(' '), muster.find(')')));
    // Only a plain extension counts: "*.png" passes, while "*", "*.*" or "*.[ch]" leave the name
    // unchanged.
    if (!muster.starts_with("*.") || muster.size() < 3 ||
        muster.find_first_of("*?[", 2) != std::string_view::npos) {
        return datei;
    }
    std::filesystem::path ergebnis = datei;
    // Appends ".png" to the name itself, not as a path component: "bild" becomes "bild.png".
    ergebnis += std::string(muster.substr(1));
    return ergebnis;
}

} // namespace zarn
