#pragma once
// The text files the numbers-and-partners part reads and writes whole
// (ZARN.DAT, the area-code export): Windows-1252 on disk, UTF-8 in memory,
// one entry per line. Writing goes to a temporary file in the same folder
// that is renamed over the old file, so a failed write leaves the old file
// as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zarn {

struct Textdateiinhalt {
    enum class Zustand {
        Gelesen,
        Fehlt,      // could not be opened
        Lesefehler, // too large, or reading failed; no lines
    };
    Zustand zustand = Zustand::Fehlt;
    std::vector<std::string> zeilen; // UTF-8, without line ends
};

// Text files larger than this are not Zarn's (a partner list of a million
// lines stays below it).
inline constexpr std::uintmax_t kHoechsteTextdateigroesse = 64u * 1024u * 1024u;

// Lines end with CR LF; a lone LF or CR ends a line as well (files edited on
// Linux). A last line without line end counts; the empty text after a final
// line end does not.
Textdateiinhalt TextdateiLesen(const std::filesystem::path& pfad);

// Writes every line (UTF-8) as Windows-1252 followed by CR LF through a
// temporary file and a rename. False when anything failed; the old file is
// then unchanged and no temporary file is left behind.
bool TextdateiErsetzen(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen);

} // namespace zarn
