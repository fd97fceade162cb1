#pragma once
// The tariff data as one object: the two tariff files, the provider
// directory read from anbieter.dat, and the tariffs current on other dates.
//
// The directory is the main window's: each provider's AktuellerTarif is the
// one chosen for the date the window shows, with the selection's hooks
// (profiles, selection lines) run along. Callers that price many other
// dates (evaluation over a year, graphs, tables) ask Zuordnung for a date
// instead: the tariffs are chosen once per date and own area code and kept,
// without touching the directory or the selection.

#include "basis/Datendatei.h"
#include "basis/Erwartet.h"
#include "basis/Ordnerwache.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Gespraechspreis.h"
#include "tarif/Kalender.h"
#include "tarif/Tariftabelle.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn {

class Tarifdaten {
public:
    // anbieter.dat and tarife.dat of the folder; nothing is read yet.
    explicit Tarifdaten(const std::filesystem::path& ordner);
    // With the given watch of the folder; without one (nullptr) every
    // calculation looks at both files.
    Tarifdaten(const std::filesystem::path& ordner, std::shared_ptr<Ordnerwache> wache);

    // The watch the one-argument constructor makes for a folder.
    static std::shared_ptr<Ordnerwache> Wache(const std::filesystem::path& ordner);

    Tarifdaten(const Tarifdaten&) = delete;
    Tarifdaten& operator=(const Tarifdaten&) = delete;

    Datendatei anbieterDat;
    Datendatei tarifeDat;
    Anbieterverzeichnis verzeichnis;

    // From now on the two files of another folder (an update installed
    // them into the user's data folder); the next calculation reads them.
    void OrdnerWechseln(const std::filesystem::path& ordner);

    // The owner promises that `verzeichnis` (its providers' tariff choices)
    // no longer changes: a calculation then no longer compares every
    // provider's choice with the one its cached tariffs were made from. A
    // new anbieter.dat still starts afresh.
    void VerzeichnisFesthalten() { verzeichnisFest_ = true; }

    // Reads the directory part of anbieter.dat into `verzeichnis`; on error
    // the directory stays as it was.
    Erwartet<bool, AnbieterLadefehler> VerzeichnisLaden();

    // The snapshot of tarife.dat for one calculation (empty when the file
    // cannot be read). The span stays valid while the returned owner lives.
    struct Tarifstand {
        std::shared_ptr<const Dateiinhalt> inhalt;
        std::span<const std::uint8_t> bytes() const {
            return inhalt ? std::span<const std::uint8_t>(*inhalt) : std::span<const std::uint8_t>();
        }
    };
    Tarifstand Tarife() { return {tarifeDat.inhalt()}; }

    // Both for one calculation of a call on `datum`: the snapshot of
    // tarife.dat and the directory of Zuordnung, with one look at the
    // folder for both files.
    struct Rechenstand {
        Tarifstand tarife;
        const Anbieterverzeichnis& verzeichnis;
        // The domestic rate tables of `tarife`, decoded once per state of
        // tarife.dat (see Tarifdekodierung).
        const Tarifdekodierung* dekodiert = nullptr;
    };
    Rechenstand Stand(Datum datum, std::string_view eigeneVorwahl);

    // The Tarifplan of a Rechenstand's directory for a domestic zone and
    // working days or the other days, made once and kept while the tariff
    // files and the tariffs per date stay (a caller pricing a year of calls
    // meets a few dozen). nullptr abroad: there the country's groups choose
    // the tables.
    const Tarifplan* Plan(const Rechenstand& stand, int zone, bool werktag);

    // The directory with every provider's tariff current on `datum` for the
    // own area code `eigeneVorwahl` (as typed in the number field, e.g.
    // "0201"), chosen from each provider's Tarifwahl like the main window
    // does, and its class. Computed once per date and area code; a new
    // anbieter.dat, another directory or a changed tariff choice starts
    // afresh. The reference stays valid until the next call.
    const Anbieterverzeichnis& Zuordnung(Datum datum, std::string_view eigeneVorwahl);

private:
    const Anbieterverzeichnis& ZuordnungZu(std::shared_ptr<const Dateiinhalt> inhalt, Datum datum,
                                           std::string_view eigeneVorwahl);

    struct Schluessel {
        int tage = 0;
        std::string ortsnetz;
        auto operator<=>(const Schluessel&) const = default;
    };
    // What the cached assignments were made from.
    bool QuelleUnveraendert(const std::shared_ptr<const Dateiinhalt>& inhalt) const;
    void QuelleMerken(std::shared_ptr<const Dateiinhalt> inhalt);

    std::shared_ptr<const Dateiinhalt> quelle_;
    // The decoding and the snapshot of tarife.dat it was made from (held,
    // so that a new snapshot can never look like the old one).
    std::shared_ptr<const Dateiinhalt> dekodiertAus_;
    std::unique_ptr<const Tarifdekodierung> dekodiert_;
    std::vector<std::pair<std::int32_t, std::string>> tarifwahl_; // block position, Tarifwahl
    // Which records of every provider's block are valid on a day (a bit
    // per record) for a local network: false when a block is too long to
    // say so in 64 bits.
    bool GueltigeSaetze(std::span<const std::uint8_t> anbieterDat, Datum datum, std::string_view ortsnetz,
                        std::vector<std::uint64_t>& gueltig);

    // Days on which the same records are valid get the same tariffs: one
    // assignment is shared by all of them.
    std::map<Schluessel, std::shared_ptr<const Anbieterverzeichnis>> zuordnungen_;
    std::map<std::pair<std::string, std::vector<std::uint64_t>>, std::shared_ptr<const Anbieterverzeichnis>>
        gleiche_;
    std::vector<std::vector<TarifSatz>> bloecke_; // every provider's block as read from quelle_
    // The last assignment asked for, as typed: the graphs and tables ask
    // for the same date and area code over and over.
    struct Letzte {
        Datum datum{};
        std::string eigeneVorwahl;
        const Anbieterverzeichnis* verzeichnis = nullptr;
    };
    Letzte letzte_;
    bool verzeichnisFest_ = false;

    // Plan's plans, by directory, zone and kind of day; forgotten with the
    // directories and with the tariff file they were made from.
    struct Planschluessel {
        const Anbieterverzeichnis* verzeichnis = nullptr;
        int zone = 0;
        bool werktag = false;
        auto operator<=>(const Planschluessel&) const = default;
    };
    std::map<Planschluessel, std::unique_ptr<const Tarifplan>> plaene_;
    Planschluessel letzterPlan_;
    const Tarifplan* letzterPlanWert_ = nullptr;
    void PlaeneVergessen();
};

} // namespace zarn
