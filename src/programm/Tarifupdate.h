#pragma once
// The update command of the main window: ask, open the tariff service's
// news page, let the update library fetch and install the newest archive
// (or install an archive file the user picks), and on success reload
// everything that depends on the tariff files. The library and the archive
// installation are handed in, so that the core neither loads code nor
// unpacks archives itself and tests can stand in for both.

#include "bedienung/Anwendung.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zarn {

inline constexpr const char* kUpdateTitel = "Internet Tarif Update";
inline constexpr const char* kUpdateFrage = "Tarife per Internet aktualisieren?";
inline constexpr const char* kUpdateBibliothek = "libZarnUpdate.so";
inline constexpr const char* kNachrichtenseite = "/zarn.php3";

// What putting back the previous tariffs did.
struct Wiederherstellung {
    std::string fehler;         // German; empty on success
    bool mitgelieferte = false; // the installed tariffs went: the bundled ones are in use again
};

struct Updatewege {
    // Calls ZarnUpdate of the library with the address; its result, or
    // nullopt with `fehler` set when the library or its export is missing.
    std::function<std::optional<int>(const std::string& adresse, std::string& fehler)> bibliothek;
    // Installs an archive file into the program folder; "" on success,
    // otherwise why not (German).
    std::function<std::string(const std::filesystem::path& archiv)> archivInstallieren;
    // Puts back the tariff files the last installation replaced (or removes
    // those it added, so that the bundled ones count again).
    std::function<Wiederherstellung()> vorherigeTarife;
};

// Why there is nothing to fetch when no tariff service is set: how to set
// one in the settings file `iniDatei` (empty: named as ZARN.INI) and where an
// archive file is installed instead.
std::string OhneTarifdienstErklaerung(const std::filesystem::path& iniDatei);
// What "Update" says then: the explanation and the offer to install an
// archive file.
std::string OhneTarifdienstText(const std::filesystem::path& iniDatei);

// What a successful update or archive installation says: the tariff date
// now in use (from Tarifstandtext; "" when Datum.Dat is missing) and the
// number of providers.
std::string TarifstandMeldung(const std::string& tarifstandtext, int anbieterzahl);

// After the first update of an installed program there is no older
// installed set: restoring removes the installed one.
inline constexpr const char* kMitgelieferteWiederMeldung =
    "Es gab vor dem letzten Update keine installierten Tarife: Zarn rechnet wieder mit den "
    "mitgelieferten Tarifen. Die zuletzt installierten Tarife sind gesichert; „Vorherige Tarife "
    "wiederherstellen“ setzt sie wieder ein.";
inline constexpr const char* kWiederherstellenFrage =
    "Die Tarife vor dem letzten Update wiederherstellen?\nDie jetzigen Tarife werden dabei gesichert.";

// The address of the tariff service from the settings; "" when none is set
// (the value "keine" or anything that is not an http or https address).
std::string TarifdienstAdresse(const Einstellungen& einstellungen);
// The same rule for an address as given.
std::string TarifdienstAdresse(std::string adresse);

// The command up to the installation: true when new tariff files are in
// place. With no address set it offers to install an archive file.
bool TarifeAktualisieren(Anwendung& anwendung, const Updatewege& wege);

// Installing an archive file the user picks in a file dialog.
bool TarifarchivAusDatei(Anwendung& anwendung, const Updatewege& wege);

// "? → Vorherige Tarife wiederherstellen": asks, puts the previous tariff
// files back; true when they are in place (the caller reloads).
bool VorherigeTarifeWiederherstellen(Anwendung& anwendung, const Updatewege& wege);

// Reload after new tariff files (from the data folder, where an update in
// installed mode puts them): tariff date and title, provider directory,
// provider choice, the tariffs of the call date with the built-in profiles
// and the active profile, then Reset, and the message which tariffs are now
// in use. False (after a message) when the new directory cannot be read.
bool TarifeNeuLaden(Anwendung& anwendung);

// The click on "Update": the command and, on success, the reload.
bool HilfeClick(Anwendung& anwendung, const Updatewege& wege);

// ZarnUpdate from the library of the program folder, bound by name at the
// first call; the address and (installed) the folder of the bundled tariff
// files go to the library in its environment variables.
std::optional<int> UpdateBibliothekAufrufen(const std::filesystem::path& programmordner,
                                            const std::string& adresse, std::string& fehler,
                                            const std::filesystem::path& mitgeliefert = {});

} // namespace zarn
