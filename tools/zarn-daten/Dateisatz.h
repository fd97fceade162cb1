#pragma once
// The five data files of a program folder, held in memory. Reading takes
// all five or fails naming the missing one; writing puts each into a
// temporary file beside its target and renames the five only when all of
// them are complete, so that a failed write leaves the folder as it was.

#include "basis/Datendatei.h"
#include "basis/Erwartet.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace zarn::daten {

inline constexpr std::array<std::string_view, 5> kDateinamen = {"anbieter.dat", "tarife.dat", "vorwahl.dat",
                                                                "ausland.dat", "Datum.Dat"};

struct Dateisatz {
    Dateiinhalt anbieter;
    Dateiinhalt tarife;
    Dateiinhalt vorwahl;
    Dateiinhalt ausland;
    Dateiinhalt datum;

    // In the order of kDateinamen.
    std::array<Dateiinhalt*, 5> alle() { return {&anbieter, &tarife, &vorwahl, &ausland, &datum}; }
    std::array<const Dateiinhalt*, 5> alle() const {
        return {&anbieter, &tarife, &vorwahl, &ausland, &datum};
    }
};

// Error texts are German and name the file.
Erwartet<Dateisatz, std::string> DateisatzLesen(const std::filesystem::path& ordner);
// Creates the folder when it does not exist.
Erwartet<bool, std::string> DateisatzSchreiben(const Dateisatz& dateien, const std::filesystem::path& ordner);

// Reads a whole text file; the error names it.
Erwartet<std::string, std::string> TextdateiLesen(const std::filesystem::path& pfad);
// Writes a file through a temporary file in the same folder and a rename.
Erwartet<bool, std::string> DateiErsetzen(const std::filesystem::path& pfad, std::string_view inhalt);

} // namespace zarn::daten
