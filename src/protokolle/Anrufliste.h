#pragma once
// The router's call list: the table of calls a FRITZ!Box (or any other
// source, converted into the plain format) exports, read so that the
// evaluation and the ranking can price the outgoing calls in it.
//
//   bytes ──AnruflisteLesen──> code page decided once (UTF-8 with or without
//     byte-order mark, else Windows-1252), optional "sep=" line, header
//     line: columns found by their names
//   each line ──> an outgoing call with a length above zero, or counted as
//     another Typ, a zero length or a damaged line (the first ones named)
//   a call's number ──NummerEinordnen──> a number to look up as if typed, or
//     the kind of number that cannot be placed
//
// FRITZ!Box export (AVM's web interface "Anrufliste" → export, and the
// TR-064 call list with the same fields):
//   [sep=;]
//   Typ;Datum;Name;Rufnummer;[Landes-/Ortsnetzbereich;]Nebenstelle;Eigene Rufnummer;Dauer
//   Datum "TT.MM.JJ HH:MM", Dauer "H:MM" in whole minutes, rounded up by the
//   router. Typ: 1 incoming, 2 missed, 3 outgoing in TR-064 and older
//   exports; newer web exports write 4 for outgoing (and use 3 otherwise).
//   A list holding any 4 is read as a newer export (4 outgoing), else 3 is
//   outgoing. Other codes (9, 10, 11: active, rejected, active outgoing)
//   are never priced.
// Plain format, for anything a spreadsheet can convert:
//   Datum;Uhrzeit;Rufnummer;Dauer   (header required, more columns allowed)
//   Datum "TT.MM.JJJJ" (or JJ), Uhrzeit "HH:MM[:SS]", Dauer "M:SS" or
//   "H:MM:SS"; every line is an outgoing call.

#include "basis/Erwartet.h"
#include "tarif/Kalender.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Call lists of a decade stay far below this.
inline constexpr std::uintmax_t kAnruflisteHoechstgroesse = 64u * 1024u * 1024u;
// Damaged lines named in the result; the count is always whole.
inline constexpr std::size_t kBeschaedigteBenannt = 10;
// Said wherever calls of a list with whole minutes are priced.
inline constexpr std::string_view kMinutenGerundetHinweis = "Gesprächsdauer auf Minuten aufgerundet";

enum class Anruflistenformat {
    Fritzbox, // Typ;Datum;...;Dauer, lengths in whole minutes
    Einfach,  // Datum;Uhrzeit;Rufnummer;Dauer, lengths in seconds
};

struct Anruf {
    Datum datum;
    int beginn = 0;        // seconds since midnight
    int dauer = 0;         // seconds, above zero
    std::string rufnummer; // as the list holds it, blanks at both ends removed
    std::string name;      // the list's name for the number, "" when none
    std::size_t zeile = 0; // 1-based line in the file

    bool operator==(const Anruf&) const = default;
};

struct BeschaedigteZeile {
    std::size_t zeile = 0; // 1-based
    std::string grund;     // "Datum unlesbar", ...

    bool operator==(const BeschaedigteZeile&) const = default;
};

struct Anrufliste {
    Anruflistenformat format = Anruflistenformat::Fritzbox;
    bool minutenGerundet = false; // lengths are whole minutes (FRITZ!Box)
    bool utf8 = true;             // else read as Windows-1252
    char trenner = ';';
    // The Typ code taken as outgoing (3 or 4); 0 in the plain format.
    int abgehendTyp = 0;
    // Every Typ code of the list with its number of lines.
    std::map<int, long long> typen;
    std::vector<Anruf> anrufe;              // the outgoing calls with a length above zero
    long long ohneDauer = 0;                // outgoing calls of length zero (not connected)
    long long beschaedigt = 0;              // damaged lines, skipped
    std::vector<BeschaedigteZeile> benannt; // the first kBeschaedigteBenannt of them
};

// Reads a call list from its bytes. The error is a German sentence for the
// user ("Die Datei ist leer.", "Die Datei ist keine Anrufliste: ...").
Erwartet<Anrufliste, std::string> AnruflisteLesen(std::string_view bytes);

// Reads the file (without blocking, a regular file below the size cap); the
// error names the file.
Erwartet<Anrufliste, std::string> AnruflisteLaden(const std::filesystem::path& pfad);

// "Typ 3 (abgehend): 12 Gespräche, ..." style summary lines for the user:
// which codes were taken and what was left out.
std::vector<std::string> AnruflistenZusammenfassung(const Anrufliste& liste);

// A number of the list and what can be done with it.
enum class Nummernart {
    Waehlbar,        // `nummer` is looked up as if typed
    Unterdrueckt,    // no number (withheld or unknown)
    Intern,          // an extension of the telephone system ("**610", "21")
    Sonderrufnummer, // emergency, service and premium numbers (110, 0180…, 0900…, 118…)
};

std::string_view Nummernartname(Nummernart art);

struct Nummerneinordnung {
    Nummernart art = Nummernart::Unterdrueckt;
    std::string nummer; // national form ("089-…" style digits), for Waehlbar
};

// Turns a number as routers write it into the form the main window takes
// typed: "+49 89 123" and "004989123" → "089123", "+43 1 234" → "00431234",
// a local number without area code gets `eigeneVorwahl` ("089" or "89")
// in front. Blanks, "-", "/", "(" and ")" are dropped.
Nummerneinordnung NummerEinordnen(std::string_view rufnummer, std::string_view eigeneVorwahl);

} // namespace zarn
