#pragma once
// The one way Zarn writes a file whole (ZARN.INI, ZARN.DAT, exports, the
// data tool's files): the bytes go into a temporary file in the target's
// folder, which is flushed to the disk and only then renamed over the
// target. A failed write leaves the old file as it was and no temporary
// file behind. A target that exists and is not a regular file (a folder,
// FIFO or device) is never replaced.

#include "basis/Erwartet.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zarn {

// False when `ziel` exists (following links) and is not a regular file.
bool ErsetzbaresZiel(const std::filesystem::path& ziel);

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
    // flushes it to the disk and closes it.
    Erwartet<bool, std::string> Abschliessen();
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
Erwartet<bool, std::string> DateiAtomarErsetzen(const std::filesystem::path& ziel, std::string_view bytes);

} // namespace zarn
