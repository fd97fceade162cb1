#pragma once
// The format of the call logs: every logged call is one fixed-width line in
// the log file of the provider it was made with. A record is 67
// Windows-1252 bytes + CR LF; the evaluation finds record k at byte
// 69·(k − 1), so every field is cut and padded in Windows-1252 bytes:
//
//   1-8 date dd.mm.yy   10-17 start   19-28 zone   29-35 length (right)
//   37-56 partner       58-67 amount with unit (right)
//
// File names on Linux: the cleaned entry text is cut to 8 Windows-1252
// characters and then kept as UTF-8 (an "ü" stays "ü" in the name). A
// character the code page cannot hold becomes "?", which the cleaning then
// removes, like the other characters DOS file names could not take.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

inline constexpr std::size_t kLogzeilenlaenge = 67; // without CR LF
inline constexpr std::size_t kLogsatzlaenge = 69;   // with CR LF

// A date that is none, in the main window or in the evaluation's period.
inline constexpr std::string_view kDatumUngueltigMeldung = "Datum ungültig!";

// The text without its first "&" (the access key of a caption).
std::string OhneZugriffstaste(std::string_view text);

// Caption of the zone option `Gebühren(zone)` with its access key ("Na&h");
// "" outside 0..12. Without the access key it is the zone text of the log.
std::string_view Zonenbeschriftung(int zone);

// True when the file can be opened for reading (a folder cannot).
bool DateiVorhanden(const std::filesystem::path& pfad);

// "<first 8 characters of the entry text without blanks and + / \ * ? , ; .
// : { } [ ] ( )>.GEB", counted in Windows-1252 characters, as UTF-8.
std::string Logdateikurzname(std::string_view eintragstext);

// One record, 67 Windows-1252 bytes without CR LF. The texts are UTF-8;
// the year is counted from 1900 and written modulo 100.
std::string LogzeileBauen(int tag, int monat, int jahrSeit1900, std::string_view zeit, std::string_view zone,
                          std::string_view dauer, std::string_view name, std::string_view betrag);

// Appends the record and CR LF, creating the file when missing; the file is
// closed again at once. False when it could not be opened or written; the
// caller reports it.
bool LogzeileSchreiben(const std::filesystem::path& pfad, int tag, int monat, int jahrSeit1900,
                       std::string_view zeit, std::string_view zone, std::string_view dauer,
                       std::string_view name, std::string_view betrag);

// A record read back by its columns. The texts are the columns as they stand
// (UTF-8, with their padding), so the reader can trim them as it needs.
struct Logsatz {
    int tag = 0;
    int monat = 0;
    int jahrSeit1900 = 0; // a two-digit year below 80 counts as 20xx
    std::string zeit;     // columns 10-17
    std::string zone;     // columns 19-28
    std::string dauer;    // columns 29-35
    std::string name;     // columns 37-56
    double betragEuro = 0;
    std::string betragText; // columns 58-67

    bool operator==(const Logsatz&) const = default;
};

// A line of one of the program's own logs, Windows-1252 as in the file, with
// or without its CR LF. Columns beyond a short line are empty; nullopt when
// day, month or year hold no number. The amount is the number at the start
// of columns 58-67 ("." as decimal mark), divided by 1.95583 when the text
// ends in "DM".
std::optional<Logsatz> LogzeileLesen(std::string_view zeile);

} // namespace zarn
