#pragma once
// Reading and repairing log files for the evaluation. A log is read whole
// into memory (it is opened without blocking, must be a regular file and
// stays below a size cap); records are cut from that copy.
//
// A damaged own log (length not a whole number of records) is repaired
// only after the user agreed, and never in place: the repaired lines go to a
// temporary file, a byte copy of the damaged file becomes the backup (the
// name with its last character replaced by "$"), and only then does the
// repaired file take the log's name. If any step fails, the log and an
// older backup stay as they were.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "basis/Lesedatei.h"
#include "tariff/Geldtext.h"

namespace zarn {

struct Logdateiinhalt {
    std::optional<std::string> bytes; // nullopt: see fehler
    // Fehlt: no such file, a source without calls, no message. Unlesbar:
    // cannot be read, no regular file, too large: "Dateifehler!".
    Lesefehler fehler = Lesefehler::Fehlt;
};

// Logs grow by 69 bytes a call; a million calls stay far below this.
inline constexpr std::uintmax_t kLogHoechstgroesse = 256u * 1024u * 1024u;

Logdateiinhalt LogdateiLesen(const std::filesystem::path& pfad);

// "ZARN.GEB" -> "ZARN.GE$".
std::filesystem::path Sicherungsname(const std::filesystem::path& pfad);

// The damaged file's lines rewritten as records with a DM amount, each
// with CR LF. Blank lines are dropped.
std::string ReparierteZeilen(std::string_view inhalt, const Anzeigeeinstellungen& geld);

// Writes `repariert` as the new log and `alt` (the damaged bytes) as the
// backup. Returns "" on success, else the reason for the message; on
// failure the log and an existing backup are unchanged.
std::string LogdateiErsetzen(const std::filesystem::path& pfad, std::string_view alt,
                             std::string_view repariert);

// Writes a whole file through a temporary file beside it and a rename;
// false when anything failed (the old file is then unchanged).
bool DateiErsetzen(const std::filesystem::path& pfad, std::string_view bytes);

// Messages of the repair.
std::string FormatFehlerhaftMeldung(const std::filesystem::path& pfad);
std::string ReparaturFrage(const std::filesystem::path& pfad);
std::string UmbenanntMeldung(const std::filesystem::path& sicherung);
std::string ReparaturFehlgeschlagenMeldung(const std::filesystem::path& pfad, std::string_view grund);

} // namespace zarn
