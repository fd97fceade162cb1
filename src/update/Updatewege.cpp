#include "update/Updatewege.h"

#include "archiv/Archivinstallation.h"

#include <algorithm>

namespace zarn::update {

Updatewege ProgrammUpdatewege(const Ordner& ordner) {
    // Installed, the bundled files count wherever the data folder has none.
    const std::filesystem::path mitgeliefert =
        ordner.art == Betriebsart::Installiert ? ordner.mitgeliefert : std::filesystem::path();
    return {
        [helfer = ordner.programm, mitgeliefert](const std::string& adresse, std::string& fehler) {
            return UpdateBibliothekAufrufen(helfer, adresse, fehler, mitgeliefert);
        },
        [daten = ordner.daten, mitgeliefert](const std::filesystem::path& archiv) {
            return ArchivdateiInstallieren(archiv, daten, mitgeliefert).meldung;
        },
        [daten = ordner.daten, mitgeliefert] {
            const auto ergebnis = TarifeWiederherstellen(daten, mitgeliefert);
            // The bundled anbieter.dat counts again when the data folder's
            // went and none came back.
            const bool mitgelieferte =
                ergebnis.ok &&
                std::ranges::find(ergebnis.entfernt, std::string("anbieter.dat")) != ergebnis.entfernt.end();
            return Wiederherstellung{ergebnis.meldung, mitgelieferte};
        },
    };
}

} // namespace zarn::update
