#pragma once
// The calls of the logs as records: the program's own logs (69-byte
// records, see Logzeile.h) and Crosspoint's (74 bytes), cut by their
// columns into a Gespraechssatz that the evaluation and the ranking judge.
// A log in date order is entered by a halving search over its records
// (Suchstand); a damaged log is read line by line with other column limits.

#include "tarif/Kalender.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

inline constexpr std::size_t kCrosspointsatzlaenge = 74; // 72 characters + CR LF

// A date as the log records hold it: years counted from 1900.
struct Satzdatum {
    int tag = 0;
    int monat = 0;
    int jahr = 0;

    bool operator==(const Satzdatum&) const = default;
};
Satzdatum AlsSatzdatum(Datum datum);

// True when `satz` lies on or after `grenze` (years, months, days compared).
bool DatumErreicht(const Satzdatum& satz, const Satzdatum& grenze);

// The search for the first record of the period in a file of `anzahl`
// records, assumed in date order: halving steps from the middle while the
// step is above 1, then forward one record at a time.
struct Suchstand {
    bool gefunden = false;
    long long schritt = 0;
    long long position = 0; // 1-based record to read next
};
Suchstand SucheBeginnen(long long anzahl);
// One step after record `position` was read; `erreicht` = the record lies
// on or after the first day of the period.
void Suchschritt(Suchstand& suche, long long anzahl, bool erreicht);

// One record as read from a log, before it is judged.
struct Gespraechssatz {
    Satzdatum datum;
    std::string zeit;   // hours and minutes, maybe with a leading blank
    std::string zone;   // zone text, trailing blanks removed; "" when unknown
    std::string dauer;  // duration text as it stands
    std::string name;   // partner or connection name, trailing blanks removed
    double betrag = 0;  // euro
    std::string nummer; // a call list's number in national form, else ""
};

// Record readers by columns. Own log: 69-byte records (the amount is
// converted from DM when its text ends in "DM"). Crosspoint: 74-byte
// records, the cost taken as euro. Bytes beyond a short record read as
// blanks.
Gespraechssatz EigenenSatzLesen(std::string_view satz);
Gespraechssatz CrosspointSatzLesen(std::string_view satz);
// The same into a record kept from one record to the next (its strings
// keep their buffers).
void EigenenSatzLesen(std::string_view satz, Gespraechssatz& s);
void CrosspointSatzLesen(std::string_view satz, Gespraechssatz& s);
// Only the date of a record, as the readers above take it.
Satzdatum EigenesSatzdatum(std::string_view satz);
Satzdatum CrosspointSatzdatum(std::string_view satz);
// Line readers for damaged files (other column limits, see LogdateiReparieren).
Gespraechssatz EigeneZeileLesen(std::string_view zeile);
Gespraechssatz CrosspointZeileLesen(std::string_view zeile);

// A number column of a record: two digits as nearly every column holds,
// else the number at its start; garbage reads as 0.
int Satzzahl(std::string_view feld);

// The text without the blanks and tabs at its start.
std::string_view OhneAnfangsleer(std::string_view text);

// The lines of a text file: ends at CR LF, LF or a lone CR; a last line
// without an end counts.
std::vector<std::string_view> Zeilen(std::string_view text);

} // namespace zarn
