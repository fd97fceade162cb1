#pragma once
// Batch runs end with a status another tool can act on: a result, a fault,
// a command-line value that cannot describe a call, or a delivered text that
// is an error text rather than a result. The values of the options that
// describe the call are checked before anything is computed, so that a
// typing error never comes back as the price of some other call.

#include "programm/Kommandozeile.h"
#include "tarif/Kalender.h"

#include <optional>
#include <string>
#include <string_view>

namespace zarn {

// Exit statuses of the program (the README lists them).
enum Rueckgabewert : int {
    kErfolg = 0,
    kFehler = 1,              // a data file, the output or the display is missing or faulty
    kUngueltigeOption = 2,    // a command-line value is not valid; nothing was delivered
    kFehlertextGeliefert = 3, // the delivered text is an error text ("Kein Tarif", "Ungültige ...")
};

// A run that delivers its result and ends without a window.
bool IstStapellauf(const Startoptionen& o);

// Lengths as /D: takes them: m, m:ss or h:mm:ss (digits; a single minute
// field may have "." and decimals), at most 24 hours.
bool DauerGueltig(std::string_view text);
// Times of day as /U: takes them: h, h:mm or h:mm:ss within one day.
bool UhrzeitGueltig(std::string_view text);
// A telephone number: at least one digit; besides digits only blanks and
// the separators "-", "(", ")" and ".".
bool NummerGueltig(std::string_view text);

// A call date the program can store and read back: the logs write
// two-digit years, which stand for 1980 to 2079. One rule for /T: and
// /RANGLISTE:.
bool DatumImLogbereich(const Datum& datum);

// Text left after the options that looks like one more ("/L:2:00": "/" and
// a letter). Unless it names an existing folder (a Crosspoint folder given
// as an absolute path), a batch run takes it for a typing error.
bool SiehtAusWieOption(std::string_view rest);

// The period of /RANGLISTE: "TT.MM.JJJJ-TT.MM.JJJJ" (dates as /T: takes
// them) within the years the logs can hold, the end not before the start;
// nullopt otherwise.
struct Zeitraum {
    Datum von;
    Datum bis;
};
std::optional<Zeitraum> ZeitraumAusText(std::string_view text);

// The message for the first option of a batch run whose value cannot
// describe a call; nullopt when all are valid.
std::optional<std::string> StapelwertePruefen(const Startoptionen& o);

} // namespace zarn
