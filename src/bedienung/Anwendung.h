#pragma once
// The application object: everything the program's parts share lives here,
// owned once and handed to whoever needs it (no globals). Start-up fills it,
// the handlers of the windows and the batch options work on it.
//
//   anbieter.dat, tarife.dat ──> tarifdaten (directory, rate tables)
//   vorwahl.dat, ausland.dat ──> zonen (area codes, countries)
//   ZARN.INI  ──> einstellungen (+ profiles)      ZARN.DAT ──> partner
//   Hauptzustand (inputs) ──> UebersichtBerechnen ──> grid, price label

#include "basis/Datendatei.h"
#include "basis/Plattform.h"
#include "basis/Uhr.h"
#include "bedienung/Hauptzustand.h"
#include "bedienung/Ordner.h"
#include "einstellungen/Einstellungen.h"
#include "partner/Partnerliste.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Geldtext.h"
#include "tarif/Tariftabelle.h"
#include "uebersicht/Tarifdaten.h"
#include "uebersicht/Uebersichtsergebnis.h"
#include "zonen/Zonendaten.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace zarn {

// The state of the provider selection window that the core needs.
struct Anbieterauswahl {
    bool Immer = false;       // "Anbieter ohne Anmeldung immer in Übersicht zeigen"
    bool Kein190 = false;     // "0190-Anb. ausblenden"
    int gewaehltesProfil = 0; // selected entry of the profile list
    // Lines of the selected-providers list: display text and provider index.
    Kombifeld Gewaehlt;
    bool sichtbar = false;
};

struct Anwendung {
    // The folders start-up decided on. `ordnerBeobachten`: a watch of the
    // tariff folder saves looking at the files at every calculation of a
    // long run; a batch run makes one calculation, and closing the watch
    // alone costs the kernel more than a whole batch price.
    Anwendung(Ordner ordner, Plattform& plattform, const Uhr& uhr, bool ordnerBeobachten = true)
        : ordner(std::move(ordner)), plattform(plattform), uhr(uhr),
          tarifdaten(this->ordner.Tarifordner(),
                     ordnerBeobachten ? Tarifdaten::Wache(this->ordner.Tarifordner()) : nullptr),
          zonen(this->ordner.mitgeliefert) {
        zonen.vorwahlDat = Datendatei(this->ordner.Tarifdatei("vorwahl.dat"));
        zonen.auslandDat = Datendatei(this->ordner.Tarifdatei("ausland.dat"));
    }
    // Everything in one portable program folder.
    Anwendung(const std::filesystem::path& programmordner, Plattform& plattform, const Uhr& uhr)
        : Anwendung(Ordner::Portabel(programmordner), plattform, uhr) {}

    Ordner ordner;
    Plattform& plattform;
    const Uhr& uhr;

    // The tariff files and the directory; the two names below are the
    // parts of it that most of the program uses.
    Tarifdaten tarifdaten;
    Datendatei& anbieterDat = tarifdaten.anbieterDat;
    Datendatei& tarifeDat = tarifdaten.tarifeDat;
    // vorwahl.dat and ausland.dat with the area codes and countries.
    Zonendaten zonen;
    // The call partners of ZARN.DAT (the window's box names them).
    Partnerliste partner;

    Anbieterverzeichnis& verzeichnis = tarifdaten.verzeichnis;
    Einstellungen einstellungen;
    std::filesystem::path iniDatei; // ZARN.INI with the "I:" prefix
    Anbieterauswahl auswahl;
    Hauptzustand fenster;

    // The overview: the last result and the date it was computed for.
    Uebersichtsergebnis uebersicht;
    std::optional<Datum> letztesRechendatum;

    // Set by the evaluation window while it is visible: empties its grid
    // and evaluates again, so a call just logged shows at once.
    std::function<void()> auswertungAuffrischen;

    // Display switches as the money texts need them, from the settings.
    Anzeigeeinstellungen Anzeige() const {
        return {einstellungen.Schalter(Einstellung::EUR), einstellungen.Schalter(Einstellung::EuroSymbol),
                einstellungen.Schalter(Einstellung::Pfennig)};
    }
};

} // namespace zarn
