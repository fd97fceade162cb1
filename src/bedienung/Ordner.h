#pragma once
// Where the program finds and keeps its files. Start-up decides it once
// (programm/Betriebsart.h) and hands the value to everything that reads or
// writes a file; nothing else looks at the install layout or the
// environment.
//
//   portable:    everything in the program folder, as the classic program
//   installed:   ZARN.INI in $XDG_CONFIG_HOME/zarn, partners, logs and
//                updated tariffs in $XDG_DATA_HOME/zarn, the bundled tariffs
//                and ZARN.HLP in share/zarn, helpers in a private folder
//
// Relative names from the command line are taken relative to the folder
// the command was started in, in both modes.

#include <filesystem>
#include <string>
#include <string_view>

namespace zarn {

enum class Betriebsart { Portabel, Installiert };

struct Ordner {
    Betriebsart art = Betriebsart::Portabel;
    std::filesystem::path programm;      // zarn-fenster, the windows and update libraries
    std::filesystem::path mitgeliefert;  // the bundled tariff files and ZARN.HLP
    std::filesystem::path einstellungen; // ZARN.INI (unless "/I:" names another folder)
    std::filesystem::path daten;         // partners, logs, tariffs an update installed; working directory
    std::filesystem::path aufruf;        // where the command was started

    // Everything in one program folder; relative command-line names also
    // relative to it (for callers that start no command).
    static Ordner Portabel(const std::filesystem::path& programmordner);

    // A tariff file (anbieter.dat, vorwahl.dat, ...): the one an update
    // installed into the data folder, else the bundled one.
    std::filesystem::path Tarifdatei(std::string_view name) const;
    // The folder anbieter.dat and tarife.dat are read from, as a set.
    std::filesystem::path Tarifordner() const;

    // A name from the command line: absolute as it is, relative from the
    // folder the command was started in.
    std::filesystem::path VomAufruf(const std::filesystem::path& name) const;
    // A name the settings give (DatenPfad, TabellenPfad prefixes): relative
    // from the data folder.
    std::filesystem::path ImDatenordner(const std::filesystem::path& name) const;
};

} // namespace zarn
