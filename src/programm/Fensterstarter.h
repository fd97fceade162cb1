#pragma once
// The program itself is linked statically, so that a batch price costs no
// dynamic loading; a static program cannot load Qt. Windows and clipboard
// therefore live behind a small dynamically linked program of the program
// folder, zarn-fenster, which loads the windows library: the program
// replaces itself with it to open the main window, and runs it as a child
// process to read or write the clipboard.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

inline constexpr const char* kFensterstarter = "zarn-fenster";

// Internal options of zarn-fenster. The window start hands the user's
// arguments over behind kStarterArgumente, so that no user argument is ever
// taken for one of the others.
inline constexpr const char* kStarterArgumente = "--";
// Followed by the folders zarn decided on (programm/Betriebsart.h), before
// kStarterArgumente.
inline constexpr const char* kStarterOrdner = "--ordner";
inline constexpr int kStarterOrdnerzahl = 6;
inline constexpr const char* kStarterAblageLesen = "--zwischenablage-lesen";
inline constexpr const char* kStarterAblageSchreiben = "--zwischenablage-schreiben";

// Exit statuses of the clipboard options; a missing windows library has
// already been reported on standard error by zarn-fenster.
inline constexpr int kStarterErfolg = 0;
inline constexpr int kStarterFehlschlag = 1;
inline constexpr int kStarterOhneBibliothek = 2;

// At most this many bytes of clipboard text are taken.
inline constexpr std::size_t kAblageHoechstgroesse = 65536;

// The folder of the running program (zarn or zarn-fenster).
std::filesystem::path Programmordner(const char* argv0);

// Why a program could not be started, in German, from an errno value.
std::string Startfehlertext(const std::filesystem::path& programm, int fehlernummer);

// Replaces the process with zarn-fenster of `programmordner`, handing over
// the folders `ordner` (behind kStarterOrdner), argv[0] and the arguments
// argv[1..argc). Returns only when that failed, after the message on the
// stream `fehler` gives, with the exit status for the program.
int FensterstarterAusfuehren(const std::filesystem::path& programmordner, std::vector<std::string> ordner,
                             int argc, char** argv, std::ostream& (*fehler)());

// The clipboard through zarn-fenster. Lesen gives nullopt when there is no
// text to have (no display, no windows library, no helper).
std::optional<std::string> AblageUeberStarterLesen(const std::filesystem::path& programmordner);

// Schreiben reports a helper that cannot be started on the stream `fehler`
// gives, asked for only then; the helper reports a missing windows library
// itself.
bool AblageUeberStarterSchreiben(const std::filesystem::path& programmordner, const std::string& text,
                                 std::ostream& (*fehler)());

} // namespace zarn
