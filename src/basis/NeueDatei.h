#pragma once
// The one way Zarn writes a file whole (ZARN.INI, ZARN.DAT, logs it
// repairs, tables, lists, exports, pictures, the data tool's files): the
// bytes go into a temporary file in the target's folder, which is flushed
// to the disk and only then renamed over the target. A failed write leaves
// the old file as it was and no temporary file behind.
//
// One rule for every target: a link to a regular file is written through
// (the file it names is replaced, the link stays a link); any other target
// that is not a regular file (a folder, FIFO, device, a link to one of them
// or a link that leads nowhere) is refused, never replaced. The target is
// only looked at, never opened, so no writer waits on a FIFO.

#include "basis/Erwartet.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

// The file a write to `ziel` replaces: `ziel` itself, or for a link the
// regular file it names. nullopt when the rule above refuses the target.
std::optional<std::filesystem::path> Schreibziel(const std::filesystem::path& ziel);
// Whether the rule above lets a writer replace `ziel`.
bool ErsetzbaresZiel(const std::filesystem::path& ziel);
// A system error number as a German text, for the errors a user can meet
// when writing (the system's own text for the others).
std::string SchreibfehlerText(int fehler);

// The message for a refused target (German, without the file name).
inline constexpr const char* kKeinErsetzbaresZiel = "ist keine gewöhnliche Datei und wird nicht ersetzt";

class NeueDatei {
public:
    // Error texts are German and say what failed, without the file name.
    static Erwartet<NeueDatei, std::string> Anlegen(const std::filesystem::path& ziel);

    NeueDatei(NeueDatei&& andere) noexcept;
    NeueDatei& operator=(NeueDatei&&) = delete;
    NeueDatei(const NeueDatei&) = delete;
    NeueDatei& operator=(const NeueDatei&) = delete;
    // Removes the temporary file unless it was taken over.
    ~NeueDatei();

    const std::filesystem::path& ziel() const { return ziel_; }

    Erwartet<bool, std::string> Schreiben(std::string_view bytes);
    // Gives the file the permissions of the one it replaces (else 0644),
    // flushes it to the disk (unless `aufPlatte` is false: a page written
    // again at any time need not wait for the disk) and closes it.
    Erwartet<bool, std::string> Abschliessen(bool aufPlatte = true);
    // Renames the finished file over the target.
    Erwartet<bool, std::string> Uebernehmen();

private:
    NeueDatei(std::filesystem::path ziel, std::filesystem::path temporaer, int fd)
        : ziel_(std::move(ziel)), temporaer_(std::move(temporaer)), fd_(fd) {}

    std::filesystem::path ziel_;
    std::filesystem::path temporaer_;
    int fd_ = -1;
    bool uebernommen_ = false;
};

// Anlegen, Schreiben, Abschliessen and Uebernehmen in one.
Erwartet<bool, std::string> DateiAtomarErsetzen(const std::filesystem::path& ziel, std::string_view bytes,
                                                bool aufPlatte = true);

} // namespace zarn
