#pragma once
// Portable or installed: decided once at start-up, from the program's own
// folder and the environment, into the folders every part then works with
// (bedienung/Ordner.h).
//
// Portable: the program folder is writable and holds ZARN.INI (the build's
// build/programm, or a copied folder): everything lives there. Installed
// (otherwise): ZARN.INI in $XDG_CONFIG_HOME/zarn, the user's files in
// $XDG_DATA_HOME/zarn, the bundled files in share/zarn beside bin/, the
// helpers in the private folder; a missing, empty or relative XDG variable
// means its default below $HOME.

#include "bedienung/Ordner.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

// What the decision looks at.
struct Startlage {
    std::filesystem::path programmordner; // the folder of the running program (bin/ when installed)
    bool programmordnerSchreibbar = false;
    bool iniImProgrammordner = false; // ZARN.INI is there (of whatever kind: the folder is meant to keep it)
    std::filesystem::path aufruf;     // the working directory at start
    std::string home;                 // $HOME, or the account's home folder
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> xdgDataHome;
};

// The folders for that situation. `helferRelativ` and `datenRelativ` are
// the install layout's private folder and share/zarn as seen from bin/.
Ordner OrdnerBestimmen(const Startlage& lage, const std::filesystem::path& helferRelativ,
                       const std::filesystem::path& datenRelativ);

// The same with the layout this program was built for.
Ordner OrdnerBestimmen(const Startlage& lage);

// The situation of this process running from `programmordner`: that
// folder, the working directory and the environment.
Startlage StartlageErmitteln(const std::filesystem::path& programmordner);

// For `zarn --version`: the mode and the folders in use, one per line.
std::string Ordnertext(const Ordner& ordner);

// The folders handed from zarn to zarn-fenster as arguments, and back.
std::vector<std::string> OrdnerAlsArgumente(const Ordner& ordner);
std::optional<Ordner> OrdnerAusArgumenten(const std::vector<std::string>& argumente);

// In the windows library: the folders zarn handed over at the front of the
// arguments (kStarterOrdner and its values), taken out; nullopt, with the
// arguments unchanged, when there are none.
std::optional<Ordner> UebergebeneOrdnerNehmen(std::vector<std::string>& argumente);

} // namespace zarn
