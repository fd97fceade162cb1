#pragma once
// Reading and repairing log files for the evaluation and the ranking. A
// log is opened without blocking, must be a regular file and stays below a
// size cap; it is read in pieces where it is needed (the evaluation's
// halving search touches a few pieces of a year's log), never copied whole
// into a zero-filled buffer first.
//
// A damaged own log (length not a whole number of records) is repaired
// only after the user agreed, and never in place: the repaired lines go to a
// temporary file, a byte copy of the damaged file becomes the backup (the
// name with its last character replaced by "$"), and only then does the
// repaired file take the log's name. If any step fails, the log and an
// older backup stay as they were.

#include "basis/Lesedatei.h"
#include "protokolle/Gespraechssatz.h"
#include "tarif/Geldtext.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Logs grow by 69 bytes a call; a million calls stay far below this.
inline constexpr std::uintmax_t kLogHoechstgroesse = 256u * 1024u * 1024u;

// A log open for reading.
class Logdatei {
public:
    // Not open afterwards when it failed: fehler() then tells Fehlt (no
    // such file) from Unlesbar (no permission, no regular file, too large).
    explicit Logdatei(const std::filesystem::path& pfad);
    Logdatei(const Logdatei&) = delete;
    Logdatei& operator=(const Logdatei&) = delete;
    ~Logdatei();

    bool offen() const { return fd_ >= 0; }
    Lesefehler fehler() const { return fehler_; }
    std::uint64_t groesse() const { return groesse_; }

    // Up to `anzahl` bytes from byte `von` (fewer at the end of the file),
    // valid until the next call; nullopt on a read error.
    std::optional<std::string_view> Stueck(std::uint64_t von, std::size_t anzahl);
    // The whole file, for the line reading of a damaged log.
    std::optional<std::string> Alles();

private:
    int fd_ = -1;
    std::uint64_t groesse_ = 0;
    Lesefehler fehler_ = Lesefehler::Fehlt;
    std::string puffer_;
};

// The records of a log of fixed-length records, read a piece of records at
// a time: the halving search reads one piece per step, the period's
// records come piece by piece.
class Satzleser {
public:
    Satzleser(Logdatei& datei, std::size_t laenge);
    long long anzahl() const { return anzahl_; }
    // Record k (1-based, 1..anzahl()); nullopt on a read error.
    std::optional<std::string_view> Satz(long long k);
    // The same reading record k alone, not the piece around it: for the
    // long steps of the halving search, which use one record of a piece.
    std::optional<std::string_view> EinzelnerSatz(long long k);
    // How many records a piece holds.
    long long jeStueck() const;

private:
    Logdatei& datei_;
    std::size_t laenge_;
    long long anzahl_;
    long long erster_ = 0; // first record in stueck_, 0: none
    std::string_view stueck_;
};

// The ranking's reading of one log: every record dated inside the period
// [beginn, ende), in the order of the file, wherever it stands. A log in
// date order gives the records the evaluation's halving search finds; one
// out of order loses none of them. Each line of the record length (67
// characters, Crosspoint 72) is a record, read by the columns of the
// intact file (zone text included); a line of another length is damaged:
// skipped, counted and its number kept. Empty lines hold no call.
inline constexpr std::size_t kBenannteZeilen = 10;
struct Zeitraumlesung {
    bool gelesen = true;
    Lesefehler fehler = Lesefehler::Fehlt; // when not gelesen
    long long beschaedigt = 0;
    std::vector<long long> beschaedigteZeilen; // the first kBenannteZeilen, 1-based
};
Zeitraumlesung ZeitraumLesen(const std::filesystem::path& pfad, bool crosspoint, const Satzdatum& beginn,
                             const Satzdatum& ende, const std::function<void(const Gespraechssatz&)>& je);

// "In der Logdatei A.GEB wurden 2 beschädigte Zeilen übersprungen: 3, 7."
std::string UebersprungenMeldung(const std::filesystem::path& pfad, const Zeitraumlesung& lesung);
// "Die Logdatei A.GEB fehlt oder ist nicht lesbar; ihre Gespräche fehlen."
std::string LogFehltMeldung(const std::filesystem::path& pfad, Lesefehler fehler);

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
