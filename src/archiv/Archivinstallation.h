#pragma once
// Installing a tariff archive: the only way new data files reach the
// program folder. The archive may come from anywhere (a download, a file the
// user picked), so nothing in it is trusted: only the data files the program
// knows are taken, each is written to a temporary file beside its target and
// checked with the program's own readers, and only when all of them are good
// are they renamed over the old files. Any failure leaves every old file as
// it was; on success the replaced files are kept in kSicherungsordner.
//
// Installed, the target is the user's data folder and the bundled folder
// supplies every file the data folder does not hold. The set checked is the
// set in use afterwards: the archive's files, else the data folder's, else
// the bundled ones. anbieter.dat and tarife.dat are read from one folder, so
// when only one of the two would lie in the data folder the bundled other
// one is installed beside it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::update {

// The data files an archive may bring, in the spelling the program opens
// them with. Archive entries match them without regard to case.
inline constexpr std::array<std::string_view, 5> kTarifdateien = {"anbieter.dat", "tarife.dat", "vorwahl.dat",
                                                                  "ausland.dat", "Datum.Dat"};

// The largest archive and the largest entry taken: a few MiB above any real
// tariff set (about 1 MB unpacked, vorwahl.dat being most of it).
inline constexpr std::uintmax_t kArchivHoechstgroesse = 8u * 1024u * 1024u;
inline constexpr std::uintmax_t kEintragHoechstgroesse = 8u * 1024u * 1024u;

// How many entries an archive brings: the first four, as published.
inline constexpr int kArchiveintraege = 4;

// The folder inside the data folder that keeps the files an installation
// replaced, so that one step puts the previous tariffs back.
inline constexpr std::string_view kSicherungsordner = "vorherige-tarife";
// In the backup folder: the names of the files the installation added
// where there were none (one per line); restoring removes them again, so
// that the bundled ones are in use as before.
inline constexpr std::string_view kHinzugekommen = "hinzugekommen";

struct Installationsergebnis {
    bool ok = false;
    std::string meldung;               // German; why it failed, empty on success
    std::vector<std::string> dateien;  // the data files written, on success
    std::vector<std::string> entfernt; // the data files removed (the bundled ones count again)
};

// Installs the first four entries of the archive into `zielordner`.
// `mitgeliefert`: the folder of the bundled files, where the target is the
// data folder of an installed program; empty when the target folder is the
// only one (portable).
Installationsergebnis ArchivInstallieren(std::span<const std::uint8_t> archiv,
                                         const std::filesystem::path& zielordner,
                                         const std::filesystem::path& mitgeliefert = {});

// The same for an archive file (read with the size cap).
Installationsergebnis ArchivdateiInstallieren(const std::filesystem::path& archivdatei,
                                              const std::filesystem::path& zielordner,
                                              const std::filesystem::path& mitgeliefert = {});

// Puts the state before the last installation back: the files of the
// backup folder in place, the files that installation added removed (after
// the first update of an installed program: the bundled tariffs in use
// again), checked as an archive's files are checked. What this replaces or
// removes becomes the new backup, so a second call undoes the first.
Installationsergebnis TarifeWiederherstellen(const std::filesystem::path& zielordner,
                                             const std::filesystem::path& mitgeliefert = {});

// The canonical data file name for an archive entry name, or "" when the
// entry must not be installed (unknown name, a folder part, "..", absolute).
std::string_view TarifdateiFuer(std::string_view eintragsname);

} // namespace zarn::update
