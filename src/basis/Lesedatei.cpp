/*
 * Opens files for reading and reads them whole under Lesedatei's rules. Oeffnen opens without
 * blocking and checks type and size with fstat on the open descriptor. It then hands the
 * descriptor to a Lesedatei, which owns and closes it. AllesLesen reads up to the cap, and
 * DateiGanzLesen and LesbareDatei are built on these two. Each failure maps to one Lesefehler,
 * which LesefehlerText turns into a message.
 */
#include "basis/Lesedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zarn {

std::string LesefehlerText(Lesefehler fehler, std::uintmax_t hoechstgroesse) {
    switch (fehler) {
    case Lesefehler::Fehlt:
        return "fehlt oder ist nicht lesbar";
    case Lesefehler::KeineGewoehnlicheDatei:
        return "ist keine gewöhnliche Datei";
    case Lesefehler::ZuGross:
        return "ist zu groß (höchstens " + std::to_string(hoechstgroesse) + " Bytes)";
    case Lesefehler::Unlesbar:
        // Unlesbar, and any value outside the enumeration, get the general text.
        break;
    }
    return "kann nicht gelesen werden";
}

Erwartet<Lesedatei, Lesefehler> Lesedatei::Oeffnen(const std::filesystem::path& pfad,
                                                   std::uintmax_t hoechstgroesse) {
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead
    // of waiting for one; the type check below then turns it away.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Unerwartet(Lesefehler::Fehlt);
    }
    struct stat st {};
    // fstat on the descriptor checks the file that was actually opened, not whatever the path
    // names by now.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Unerwartet(Lesefehler::Unlesbar);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Unerwartet(Lesefehler::KeineGewoehnlicheDatei);
    }
    const auto groesse = static_cast<std::uintmax_t>(st.st_size);
    if (groesse > hoechstgroesse) {
        ::close(fd);
        return Unerwartet(Lesefehler::ZuGross);
    }
    return Lesedatei(fd, groesse, hoechstgroesse);
}

Lesedatei::Lesedatei(Lesedatei&& andere) noexcept
    : fd_(andere.fd_), groesse_(andere.groesse_), hoechstgroesse_(andere.hoechstgroesse_) {
    // Setting -1 keeps the moved-from object's destructor from closing the descriptor it gave
    // away.
    andere.fd_ = -1;
}

Lesedatei& Lesedatei::operator=(Lesedatei&& andere) noexcept {
    // Without this check, a self-move would close the very descriptor it keeps.
    if (this != &andere) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = andere.fd_;
        groesse_ = andere.groesse_;
        hoechstgroesse_ = andere.hoechstgroesse_;
        andere.fd_ = -1;
    }
    return *this;
}

Lesedatei::~Lesedatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Erwartet<std::vector<std::uint8_t>, Lesefehler> Lesedatei::AllesLesen() const {
    // One byte more than the size: a file that grew since the open shows
    // itself without a second read, and the cap still holds.
    std::vector<std::uint8_t> inhalt(static_cast<std::size_t>(groesse_) + 1);
    std::size_t gelesen = 0;
    for (;;) {
        if (gelesen == inhalt.size()) {
            // Example: size 100 at open and a cap of 150 give a buffer of 101 bytes. If that
            // fills, it grows to min(151, 202) = 151, and filling that too gives ZuGross.
            if (inhalt.size() > hoechstgroesse_) {
                return Unerwartet(Lesefehler::ZuGross);
            }
            inhalt.resize(std::min<std::uintmax_t>(hoechstgroesse_ + 1, inhalt.size() * 2));
        }
        const ssize_t n = ::read(fd_, inhalt.data() + gelesen, inhalt.size() - gelesen);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Unerwartet(Lesefehler::Unlesbar);
        }
        if (n == 0) {
            break;
        }
        gelesen += static_cast<std::size_t>(n);
    }
    if (gelesen > hoechstgroesse_) {
        return Unerwartet(Lesefehler::ZuGross);
    }
    // Drops the spare byte and whatever the buffer grew beyond the bytes actually read.
    inhalt.resize(gelesen);
    return inhalt;
}

Erwartet<std::vector<std::uint8_t>, Lesefehler> DateiGanzLesen(const std::filesystem::path& pfad,
                                                               std::uintmax_t hoechstgroesse) {
    auto datei = Lesedatei::Oeffnen(pfad, hoechstgroesse);
    if (!datei) {
        return Unerwartet(datei.error());
    }
    return datei->AllesLesen();
}

bool LesbareDatei(const std::filesystem::path& pfad) {
    // The largest uintmax_t as cap means size never fails, so only opening and the file type
    // decide; the file is closed again at once.
    return Lesedatei::Oeffnen(pfad, static_cast<std::uintmax_t>(-1)).has_value();
}

} // namespace zarn
