#pragma once
// Every file Zarn reads is opened here. A FIFO in place of a data file
// would block the program at open or read, a link to /dev/zero would be
// read without end: so files are opened without blocking, must be regular
// files and are read only up to a size cap. Anything else counts as a file
// that is missing or faulty, with the reason kept for the message.

#include "basis/Erwartet.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zarn {

enum class Lesefehler {
    Fehlt,                  // cannot be opened (absent, no permission, ...)
    KeineGewoehnlicheDatei, // a folder, FIFO, device or socket
    ZuGross,                // larger than the cap given by the caller
    Unlesbar,               // opened, but reading failed
};

// A short German description ("ist keine gewöhnliche Datei", ...) for
// messages that name the file themselves.
std::string LesefehlerText(Lesefehler fehler, std::uintmax_t hoechstgroesse);

// A file open for reading; closes it when destroyed.
class Lesedatei {
public:
    static Erwartet<Lesedatei, Lesefehler> Oeffnen(const std::filesystem::path& pfad,
                                                   std::uintmax_t hoechstgroesse);

    Lesedatei(Lesedatei&& andere) noexcept;
    Lesedatei& operator=(Lesedatei&& andere) noexcept;
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;
    ~Lesedatei();

    int fd() const { return fd_; }
    std::uintmax_t groesse() const { return groesse_; }

    // The whole file (at most the cap it was opened with; a file that grew
    // beyond it meanwhile is ZuGross).
    Erwartet<std::vector<std::uint8_t>, Lesefehler> AllesLesen() const;

private:
    Lesedatei(int fd, std::uintmax_t groesse, std::uintmax_t hoechstgroesse)
        : fd_(fd), groesse_(groesse), hoechstgroesse_(hoechstgroesse) {}

    int fd_ = -1;
    std::uintmax_t groesse_ = 0;
    std::uintmax_t hoechstgroesse_ = 0;
};

// Oeffnen and AllesLesen in one.
Erwartet<std::vector<std::uint8_t>, Lesefehler> DateiGanzLesen(const std::filesystem::path& pfad,
                                                               std::uintmax_t hoechstgroesse);

// True when the path names a regular file that can be opened for reading;
// a FIFO, device or folder is not there as far as Zarn is concerned.
bool LesbareDatei(const std::filesystem::path& pfad);

} // namespace zarn
