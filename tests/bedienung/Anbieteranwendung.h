#pragma once
// An application over a few providers built in the test: their directory
// and rate tables written into the program folder and loaded, every
// provider offered in the main window's choice and the first one chosen.

#include "Programmordner.h"
#include "bedienung/Anwendung.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace zarn::test {

inline std::unique_ptr<Anwendung> AnwendungMitAnbietern(const Programmordner& ordner, Plattform& plattform,
                                                        const Uhr& uhr,
                                                        const std::vector<AnbieterDaten>& anbieter,
                                                        const std::vector<std::optional<Tabelle>>& tabellen) {
    ordner.Schreiben("anbieter.dat", AnbieterDat(anbieter));
    ordner.Schreiben("tarife.dat", TarifeDat(tabellen));
    auto anwendung = std::make_unique<Anwendung>(ordner.pfad(), plattform, uhr);
    auto v = AnbieterLaden(anwendung->anbieterDat);
    EXPECT_TRUE(v.has_value());
    anwendung->verzeichnis = std::move(*v);
    auto& wahl = anwendung->fenster.AnbieterWahl;
    for (int i = 0; i < anwendung->verzeichnis.anzahl(); ++i) {
        wahl.Hinzufuegen(anwendung->verzeichnis.anbieter[static_cast<std::size_t>(i)].Name, i);
    }
    wahl.Waehlen(0);
    return anwendung;
}

} // namespace zarn::test
