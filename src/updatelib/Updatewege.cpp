#include "updatelib/Updatewege.h"

#include "updatelib/Archivinstallation.h"

namespace zarn::update {

Updatewege ProgrammUpdatewege(const std::filesystem::path& programmordner) {
    return {
        [programmordner](const std::string& adresse, std::string& fehler) {
            return UpdateBibliothekAufrufen(programmordner, adresse, fehler);
        },
        [programmordner](const std::filesystem::path& archiv) {
            return ArchivdateiInstallieren(archiv, programmordner).meldung;
        },
        [programmordner] { return TarifeWiederherstellen(programmordner).meldung; },
    };
}

} // namespace zarn::update
