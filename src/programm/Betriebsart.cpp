/*
 * Gathers the start-up situation into a Startlage (program folder writable, ZARN.INI there,
 * working directory, HOME, XDG variables) and turns it into an Ordner: portable only when the
 * folder is writable and holds ZARN.INI, installed otherwise. The Ordner can be printed for
 * --version and passed on as six strings, which OrdnerAusArgumenten checks on the way back and
 * UebergebeneOrdnerNehmen strips off the front of an argument list.
 */
#include "programm/Betriebsart.h"

#include "programm/Fensterstarter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#ifndef ZARN_HELFER_RELATIV
// Fallbacks for a build that sets no install layout, both relative to the program folder.
#define ZARN_HELFER_RELATIV "../libexec/zarn"
#endif
#ifndef ZARN_DATEN_RELATIV
#define ZARN_DATEN_RELATIV "../share/zarn"
#endif

namespace zarn {
namespace {

namespace fs = std::filesystem;

// An XDG base folder: the variable when it is an absolute path, otherwise
// (unset, empty or relative, which the XDG rules say to ignore) the default
// below the home folder.
fs::path XdgOrdner(const std::optional<std::string>& wert, const std::string& home, const char* vorgabe) {
    // For example XDG_CONFIG_HOME="cfg" is relative and so ignored, giving $HOME/.config.
    if (wert && !wert->empty() && fs::path(*wert).is_absolute()) {
        return fs::path(*wert);
    }
    return fs::path(home) / vorgabe;
}

std::optional<std::string> Umgebung(const char* name) {
    const char* wert = std::getenv(name);
    return wert != nullptr ? std::optional<std::string>(wert) : std::nullopt;
}

// The account's home folder from /etc/passwd, for a process without a
// usable HOME (a static program cannot ask the name service).
std::string KontoHeimordner() {
    std::ifstream passwd("/etc/passwd");
    const std::string uid = std::to_string(::getuid());
    std::string zeile;
    while (std::getline(passwd, zeile)) {
        std::vector<std::string> felder;
        std::size_t anfang = 0;
        // Each colon ends a field and the last field is added after the loop, so "a::b" gives
        // three fields with an empty middle one.
        for (std::size_t ende; (ende = zeile.find(':', anfang)) != std::string::npos; anfang = ende + 1) {
            felder.push_back(zeile.substr(anfang, ende - anfang));
        }
        felder.push_back(zeile.substr(anfang));
        // Field 2 is the numeric uid and field 5 the home folder; the first matching line with an
        // absolute home wins.
        if (felder.size() >= 6 && felder[2] == uid && fs::path(felder[5]).is_absolute()) {
            return felder[5];
        }
    }
    // An unreadable /etc/passwd or no matching line ends here; "/" keeps lage.home absolute, and
    // so the XDG defaults below it.
    return "/";
}

const char* ArtText(Betriebsart art) {
    return art == Betriebsart::Portabel ? "portabel" : "installiert";
}

} // namespace

Ordner OrdnerBestimmen(const Startlage& lage, const fs::path& helferRelativ, const fs::path& datenRelativ) {
    Ordner ordner;
    ordner.aufruf = lage.aufruf;
    // Both are needed: a writable folder without ZARN.INI still runs installed, and a ZARN.INI in
    // a read-only folder could not be saved back.
    if (lage.programmordnerSchreibbar && lage.iniImProgrammordner) {
        ordner = Ordner::Portabel(lage.programmordner);
        // Ordner::Portabel builds a fresh Ordner, so the working directory set above has to be put
        // back.
        ordner.aufruf = lage.aufruf;
        return ordner;
    }
    ordner.art = Betriebsart::Installiert;
    // lexically_normal folds the "../" without touching the file system, e.g. /usr/bin with
    // ../share/zarn gives /usr/share/zarn.
    ordner.programm = (lage.programmordner / helferRelativ).lexically_normal();
    ordner.mitgeliefert = (lage.programmordner / datenRelativ).lexically_normal();
    ordner.einstellungen = XdgOrdner(lage.xdgConfigHome, lage.home, ".config") / "zarn";
    ordner.daten = XdgOrdner(lage.xdgDataHome, lage.home, ".local/share") / "zarn";
    return ordner;
}

Ordner OrdnerBestimmen(const Startlage& lage) {
    return OrdnerBestimmen(lage, ZARN_HELFER_RELATIV, ZARN_DATEN_RELATIV);
}

Startlage StartlageErmitteln(const fs::path& programmordner) {
    Startlage lage;
    lage.programmordner = programmordner;
    lage.programmordnerSchreibbar = ::access(lage.programmordner.c_str(), W_OK) == 0;
    struct stat s {};
    // lstat: a ZARN.INI that is a symlink, even a dangling one, still counts as present.
    lage.iniImProgrammordner = ::lstat((lage.programmordner / "ZARN.INI").c_str(), &s) == 0;
    std::error_code fehler;
    // On failure aufruf is an empty path instead of an exception, which OrdnerAusArgumenten would
    // reject as not absolute.
    lage.aufruf = fs::current_path(fehler);
    const auto home = Umgebung("HOME");
    // A missing or relative HOME is looked up in /etc/passwd instead.
    lage.home = home && fs::path(*home).is_absolute() ? *home : KontoHeimordner();
    lage.xdgConfigHome = Umgebung("XDG_CONFIG_HOME");
    lage.xdgDataHome = Umgebung("XDG_DATA_HOME");
    return lage;
}

std::string Ordnertext(const Ordner& ordner) {
    if (ordner.art == Betriebsart::Portabel) {
        return "Betriebsart: portabel, alles im Programmordner " + ordner.programm.string() + "\n";
    }
    return "Betriebsart: installiert\n"
           "  Einstellungen (ZARN.INI): " +
           ordner.einstellungen.string() +
           "\n"
           "  Eigene Daten (Partner, Protokolle, aktualisierte Tarife): " +
           ordner.daten.string() +
           "\n"
           "  Tarife in Gebrauch: " +
           ordner.Tarifordner().string() +
           "\n"
           "  Mitgelieferte Dateien: " +
           ordner.mitgeliefert.string() +
           "\n"
           "  Programmteile: " +
           ordner.programm.string() + "\n";
}

std::vector<std::string> OrdnerAlsArgumente(const Ordner& ordner) {
    // This order is the one OrdnerAusArgumenten reads back by position.
    return {ArtText(ordner.art),           ordner.programm.string(), ordner.mitgeliefert.string(),
            ordner.einstellungen.string(), ordner.daten.string(),    ordner.aufruf.string()};
}

std::optional<Ordner> OrdnerAusArgumenten(const std::vector<std::string>& a) {
    if (a.size() != 6 ||
        (a[0] != ArtText(Betriebsart::Portabel) && a[0] != ArtText(Betriebsart::Installiert))) {
        return std::nullopt;
    }
    // A relative path would resolve against the receiving process's own working directory, so
    // every folder must be absolute.
    for (std::size_t i = 1; i < a.size(); ++i) {
        if (!fs::path(a[i]).is_absolute()) {
            return std::nullopt;
        }
    }
    return Ordner{a[0] == ArtText(Betriebsart::Portabel) ? Betriebsart::Portabel : Betriebsart::Installiert,
                  a[1],
                  a[2],
                  a[3],
                  a[4],
                  a[5]};
}

std::optional<Ordner> UebergebeneOrdnerNehmen(std::vector<std::string>& argumente) {
    const auto n = static_cast<std::ptrdiff_t>(kStarterOrdnerzahl);
    // The marker must come first and be followed by kStarterOrdnerzahl values; otherwise nothing
    // is taken.
    if (argumente.size() < static_cast<std::size_t>(n) + 1 || argumente[0] != kStarterOrdner) {
        return std::nullopt;
    }
    auto ordner =
        OrdnerAusArgumenten(std::vector<std::string>(argumente.begin() + 1, argumente.begin() + 1 + n));
    if (ordner) {
        // Only a valid set is removed; an invalid one leaves the arguments as they were, marker
        // included.
        argumente.erase(argumente.begin(), argumente.begin() + 1 + n);
    }
    return ordner;
}

} // namespace zarn
