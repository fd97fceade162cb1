#include "basis/Datendatei.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {

std::shared_ptr<const Dateiinhalt> DateiLesen(const std::filesystem::path& pfad) {
    std::FILE* datei = std::fopen(pfad.c_str(), "rb");
    if (datei == nullptr) {
        return nullptr;
    }
    auto inhalt = std::make_shared<Dateiinhalt>();
    // Read in one go where the size is known; the loop below still copes
    // with files that grow or shrink meanwhile.
    struct stat st {};
    if (::fstat(::fileno(datei), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<std::uintmax_t>(st.st_size) <= Datendatei::kHoechstgroesse) {
        inhalt->resize(static_cast<std::size_t>(st.st_size));
        inhalt->resize(std::fread(inhalt->data(), 1, inhalt->size(), datei));
    }
    bool ok = std::ferror(datei) == 0;
    std::uint8_t puffer[16384];
    while (ok) {
        const std::size_t gelesen = std::fread(puffer, 1, sizeof puffer, datei);
        inhalt->insert(inhalt->end(), puffer, puffer + gelesen);
        if (inhalt->size() > Datendatei::kHoechstgroesse) {
            ok = false;
            break;
        }
        if (gelesen < sizeof puffer) {
            ok = std::ferror(datei) == 0;
            break;
        }
    }
    std::fclose(datei);
    if (!ok) {
        return nullptr;
    }
    return inhalt;
}

Dateibereiche::Dateibereiche(const std::filesystem::path& pfad) : fd_(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC)) {}

Dateibereiche::~Dateibereiche() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Dateiinhalt Dateibereiche::Lesen(std::int64_t position, std::size_t laenge) const {
    Dateiinhalt bytes(laenge, 0);
    if (fd_ < 0) {
        return bytes;
    }
    // Bytes before the start of the file stay zero.
    std::size_t ziel = 0;
    if (position < 1) {
        const auto davor = static_cast<std::uint64_t>(1 - position);
        if (davor >= laenge) {
            return bytes;
        }
        ziel = static_cast<std::size_t>(davor);
        position = 1;
    }
    while (ziel < laenge) {
        const ssize_t n = ::pread(fd_, bytes.data() + ziel, laenge - ziel, static_cast<off_t>(position - 1));
        if (n <= 0) {
            break;
        }
        ziel += static_cast<std::size_t>(n);
        position += n;
    }
    return bytes;
}

std::shared_ptr<const Dateiinhalt> Datendatei::inhalt() {
    struct stat st {};
    if (::stat(pfad_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        kennung_ = {};
        inhalt_.reset();
        return nullptr;
    }
    const Kennung jetzt{
        static_cast<std::uint64_t>(st.st_dev),
        static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::int64_t>(st.st_size),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
        static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec,
    };
    if (inhalt_ && jetzt == kennung_) {
        return inhalt_;
    }
    inhalt_ = DateiLesen(pfad_);
    kennung_ = inhalt_ ? jetzt : Kennung{};
    return inhalt_;
}

} // namespace zarn
