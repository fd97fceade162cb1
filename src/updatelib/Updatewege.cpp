/*
 * Builds the three update callables from copies of the folder paths: calling the library with the
 * program folder, installing an archive into the data folder, and restoring there. The last two
 * return the German message, which is empty on success.
 */
#include "updatelib/Updatewege.h"

#include "updatelib/Archivinstallation.h"

namespace zarn::update {

Updatewege ProgrammUpdatewege(const Ordner& ordner) {
    return {
        [helfer = ordner.programm](const std::string& adresse, std::string& fehler) {
            return UpdateBibliothekAufrufen(helfer, adresse, fehler);
        },
        [daten = ordner.daten](const std::filesystem::path& archiv) {
            return ArchivdateiInstallieren(archiv, daten).meldung;
        },
        [daten = ordner.daten] { return TarifeWiederherstellen(daten).meldung; },
    };
}

} // namespace zarn::update
