#include "programm/Kommandozeile.h"

#include "basis/Schreibweise.h"

namespace zarn {
namespace {

// Position of the needle in the text, letter case ignored; npos if absent.
std::size_t SucheOhneFall(std::string_view text, std::string_view nadel) {
    if (nadel.size() > text.size()) {
        return std::string_view::npos;
    }
    for (std::size_t p = 0; p + nadel.size() <= text.size(); ++p) {
        bool gleich = true;
        for (std::size_t i = 0; i < nadel.size(); ++i) {
            if (GrossAscii(text[p + i]) != GrossAscii(nadel[i])) {
                gleich = false;
                break;
            }
        }
        if (gleich) {
            return p;
        }
    }
    return std::string_view::npos;
}

std::string Getrimmt(const std::string& text) {
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos) {
        return {};
    }
    const auto ende = text.find_last_not_of(' ');
    return text.substr(anfang, ende - anfang + 1);
}

} // namespace

std::string KommandozeileAusArgumenten(const std::vector<std::string>& argumente) {
    std::string text;
    for (const auto& argument : argumente) {
        if (!text.empty()) {
            text += ' ';
        }
        if (argument.find(' ') != std::string::npos) {
            text += '"' + argument + '"';
        } else {
            text += argument;
        }
    }
    return text;
}

std::string KommandoOption(std::string& text, std::string_view name, bool* gefunden) {
    // Positions are 0-based here; the rules are those of the 1-based text.
    const std::string nadel = "/" + std::string(name);
    std::size_t p = SucheOhneFall(text, nadel);
    if (gefunden != nullptr) {
        *gefunden = p != std::string::npos;
    }
    if (p == std::string::npos) {
        return {};
    }
    std::size_t e = text.find(' ', p);
    if (e == std::string::npos) {
        e = text.size();
    }
    const std::size_t n = text.find('/', p + 1);
    if (n != std::string::npos && n < e) {
        e = n;
    }
    if (p > 0 && text[p - 1] == '"') {
        const std::size_t q = text.find('"', e);
        if (q != std::string::npos) {
            p -= 1;
            e = q;
        }
    }
    std::string option = text.substr(p + 1, e - p - 1);
    if (!option.empty() && option[0] == '/') {
        option.erase(0, 1);
    }
    // The character at e (the blank, the next option's "/" or the closing
    // quote) goes with the option.
    text = text.substr(0, p) + (e + 1 <= text.size() ? text.substr(e + 1) : std::string());
    if (!name.empty() && name.back() == ':') {
        return option.substr(std::min(option.size(), name.size()));
    }
    return "1";
}

namespace {

struct Pfadoptionen {
    bool hatI = false;
    std::string I;
    bool hatTAB = false;
    std::string TAB;
    bool hatV = false;
    std::string V;
    bool hatDATEI = false;
    std::string DATEI;
    bool hatANRUFLISTE = false;
    std::string ANRUFLISTE;
};

Startoptionen Auswerten(std::string text, const Pfadoptionen* pfade) {
    Startoptionen o;
    const auto pfad = [&](std::string_view name, bool vorab, const std::string& wert, bool* gefunden) {
        if (vorab) {
            if (gefunden != nullptr) {
                *gefunden = true;
            }
            return wert;
        }
        return KommandoOption(text, name, gefunden);
    };
    o.I = pfad("I:", pfade && pfade->hatI, pfade ? pfade->I : "", nullptr);
    o.TAB = pfad("TAB:", pfade && pfade->hatTAB, pfade ? pfade->TAB : "", &o.hatTAB);
    const auto flagge = [&](std::string_view name) {
        bool da = false;
        KommandoOption(text, name, &da);
        return da;
    };
    o.MIN = flagge("MIN");
    o.START = flagge("START");
    o.WAHL = flagge("WAHL");
    o.ERGEBNIS = flagge("ERGEBNIS");
    o.NURNUMMER = flagge("NURNUMMER");
    o.NOPASTE = flagge("NOPASTE");
    // Before LISTE, whose taking would eat the "/" of "/LISTE/RANGLISTE:".
    o.RANGLISTE = KommandoOption(text, "RANGLISTE:", &o.hatRANGLISTE);
    o.LISTE = flagge("LISTE");
    o.D = KommandoOption(text, "D:");
    o.T = KommandoOption(text, "T:", &o.hatT);
    o.U = KommandoOption(text, "U:");
    o.V = pfad("V:", pfade && pfade->hatV, pfade ? pfade->V : "", &o.hatV);
    o.DATEI = pfad("DATEI:", pfade && pfade->hatDATEI, pfade ? pfade->DATEI : "", nullptr);
    o.ANRUFLISTE =
        pfad("ANRUFLISTE:", pfade && pfade->hatANRUFLISTE, pfade ? pfade->ANRUFLISTE : "", &o.hatANRUFLISTE);
    o.FORMAT = KommandoOption(text, "FORMAT:", &o.hatFORMAT);
    o.P = KommandoOption(text, "P:");
    o.N = KommandoOption(text, "N:");
    o.A = KommandoOption(text, "A:");
    o.rest = Getrimmt(text);
    return o;
}

bool BeginntOhneFall(std::string_view text, std::string_view anfang) {
    return text.size() >= anfang.size() && SucheOhneFall(text.substr(0, anfang.size()), anfang) == 0;
}

} // namespace

Startoptionen StartoptionenLesen(std::string text) {
    return Auswerten(std::move(text), nullptr);
}

namespace {

// The names the program looks for; a value option ends with ":".
constexpr std::string_view kOptionsnamen[] = {
    "I:", "TAB:", "MIN", "START", "WAHL",   "ERGEBNIS", "NURNUMMER", "NOPASTE", "LISTE", "RANGLISTE:",
    "D:", "T:",   "U:",  "V:",    "DATEI:", "FORMAT:",  "P:",        "N:",      "A:",    "ANRUFLISTE:"};

// Whether an argument holds options: it begins with "/" and a name the
// program looks for, a flag as a whole part up to the next "/" ("/MIN",
// "/MIN/START"), a value option as its beginning ("/N:0201-4711"). A folder
// such as /home/min/ or /srv/start/ does not, and must not switch on MIN or
// START; the options inside an option argument follow the text rules.
constexpr char kOrdnermarke = '\x01';

} // namespace

bool BeginntMitOption(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '/') {
        return false;
    }
    const std::string_view teil = argument.substr(1, argument.find('/', 1) - 1);
    for (const std::string_view name : kOptionsnamen) {
        const bool wert = name.back() == ':';
        if (BeginntOhneFall(teil, name) && (wert || teil.size() == name.size())) {
            return true;
        }
    }
    return false;
}

Startoptionen StartoptionenAusArgumenten(const std::vector<std::string>& argumente) {
    Pfadoptionen pfade;
    std::vector<std::string> uebrige;
    std::vector<std::string> ordner;
    for (const auto& argument : argumente) {
        // The first occurrence counts, as in the text form; later ones stay.
        const auto nehmen = [&](std::string_view name, bool& hat, std::string& wert) {
            if (!hat && BeginntOhneFall(argument, "/" + std::string(name))) {
                hat = true;
                wert = argument.substr(name.size() + 1);
                return true;
            }
            return false;
        };
        if (nehmen("I:", pfade.hatI, pfade.I) || nehmen("TAB:", pfade.hatTAB, pfade.TAB) ||
            nehmen("V:", pfade.hatV, pfade.V) || nehmen("DATEI:", pfade.hatDATEI, pfade.DATEI) ||
            nehmen("ANRUFLISTE:", pfade.hatANRUFLISTE, pfade.ANRUFLISTE)) {
            continue;
        }
        if (BeginntMitOption(argument)) {
            uebrige.push_back(argument);
        } else {
            // Anything else belongs to the Crosspoint folder and is never
            // searched for option names: it waits in its place as a mark
            // that no option name can match.
            uebrige.push_back(kOrdnermarke + std::to_string(ordner.size()) + kOrdnermarke);
            ordner.push_back(argument);
        }
    }
    Startoptionen o = Auswerten(KommandozeileAusArgumenten(uebrige), &pfade);
    for (std::size_t i = 0; i < ordner.size(); ++i) {
        const std::string marke = kOrdnermarke + std::to_string(i) + kOrdnermarke;
        if (const auto p = o.rest.find(marke); p != std::string::npos) {
            o.rest.replace(p, marke.size(), ordner[i]);
        }
    }
    return o;
}

} // namespace zarn
