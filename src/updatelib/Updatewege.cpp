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
        [programmordner] { return TarifeWiederherstellen(programmordner).meldung; },
    };
}

} // namespace zarn::update
