#pragma once
// Installing a tariff archive: the only way new data files reach the
// program folder. The archive may come from anywhere (a download, a file the
// user picked), so nothing in it is trusted: only the data files the program
// knows are taken, each is written to a temporary file beside its target and
// checked with the program's own readers, and only when all of them are good
// are they renamed over the old files. Any failure leaves every old file as
// it was; on success the replaced files are kept in kSicherungsordner.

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

struct Installationsergebnis {
    bool ok = false;
    std::string meldung;              // German; why it failed, empty on success
    std::vector<std::string> dateien; // the data files replaced, on success
};

// Installs the first four entries of the archive into `zielordner`.
Installationsergebnis ArchivInstallieren(std::span<const std::uint8_t> archiv,
                                         const std::filesystem::path& zielordner);

// The same for an archive file (read with the size cap).
Installationsergebnis ArchivdateiInstallieren(const std::filesystem::path& archivdatei,
                                              const std::filesystem::path& zielordner);

// Puts the files of the backup folder back in place, after checking them
// as an archive's files are checked; the files they replace become the new
// backup, so a second call undoes the first.
Installationsergebnis TarifeWiederherstellen(const std::filesystem::path& zielordner);

// The canonical data file name for an archive entry name, or "" when the
// entry must not be installed (unknown name, a folder part, "..", absolute).
std::string_view TarifdateiFuer(std::string_view eintragsname);

} // namespace zarn::update
