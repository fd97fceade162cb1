/*
 * Keeps data files in memory and reads pieces of files kept open. inhalt() first calls the watch's
 * Abfragen(). inhaltNachAbfrage() returns the held contents when the watch is active, trusted for
 * this file and unchanged since the last look. Otherwise Pruefen() stats the file and reads it
 * whole again only when its device, inode, size or either time stamp differ. Dateibereiche reads
 * with pread and zero-fills whatever the file does not cover.
 */
#include "basis/Datendatei.h"

#include "basis/Lesedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace zarn {

std::shared_ptr<const Dateiinhalt> DateiLesen(const std::filesystem::path& pfad, Lesefehler* fehler) {
    // With this cap a larger file counts as ZuGross; the reason reaches the caller only through a
    // non-null pointer.
    auto inhalt = DateiGanzLesen(pfad, Datendatei::kHoechstgroesse);
    if (!inhalt) {
        if (fehler != nullptr) {
            *fehler = inhalt.error();
        }
        return nullptr;
    }
    return std::make_shared<const Dateiinhalt>(std::move(*inhalt));
}

Dateibereiche::Dateibereiche(const std::filesystem::path& pfad) {
    if (auto datei = Lesedatei::Oeffnen(pfad, Datendatei::kHoechstgroesse)) {
        datei_.emplace(std::move(*datei));
    }
}

Dateiinhalt Dateibereiche::Lesen(std::int64_t position, std::size_t laenge) const {
    Dateiinhalt bytes(laenge, 0);
    LesenIn(position, bytes);
    return bytes;
}

void Dateibereiche::LesenIn(std::int64_t position, std::span<std::uint8_t> ziel) const {
    const std::size_t laenge = ziel.size();
    if (!datei_) {
        std::fill(ziel.begin(), ziel.end(), std::uint8_t{0});
        return;
    }
    // Bytes before the start of the file stay zero.
    std::size_t stelle = 0;
    if (position < 1) {
        // With position -2 and length 5, three leading zeros are written, then two bytes are read
        // from byte 1.
        const auto davor = static_cast<std::uint64_t>(1 - position);
        if (davor >= laenge) {
            std::fill(ziel.begin(), ziel.end(), std::uint8_t{0});
            return;
        }
        stelle = static_cast<std::size_t>(davor);
        std::fill_n(ziel.begin(), stelle, std::uint8_t{0});
        position = 1;
    }
    while (stelle < laenge) {
        const ssize_t n =
            ::pread(datei_->fd(), ziel.data() + stelle, laenge - stelle, static_cast<off_t>(position - 1));
        if (n <= 0) {
            break;
        }
        stelle += static_cast<std::size_t>(n);
        position += n;
    }
    // Only what the file did not fill is zeroed: the start-up check of the
    // area codes reads the whole file through here, and clearing it first
    // would write every byte twice.
    std::fill(ziel.begin() + static_cast<std::ptrdiff_t>(stelle), ziel.end(), std::uint8_t{0});
}

std::shared_ptr<const Dateiinhalt> Datendatei::inhalt() {
    // A pinned copy that already holds contents skips both the watch and the stat; a pinned copy
    // that holds nothing yet still looks at the file.
    if (festgehalten_ && inhalt_) {
        return inhalt_;
    }
    if (wache_ != nullptr) {
        wache_->Abfragen();
    }
    return inhaltNachAbfrage();
}

std::shared_ptr<const Dateiinhalt> Datendatei::inhaltNachAbfrage() {
    if (festgehalten_ && inhalt_) {
        return inhalt_;
    }
    if (wache_ != nullptr && wache_->aktiv() && wacheSiehtDatei_ && inhalt_ &&
        wache_->Letzter() == wachstand_) {
        return inhalt_;
    }
    return Pruefen();
}

std::shared_ptr<const Dateiinhalt> Datendatei::Pruefen() {
    // The stand of the question that came before this look: a change after
    // it raises the stand at the next question.
    wachstand_ = wache_ != nullptr ? wache_->Letzter() : 0;
    wacheSiehtDatei_ = false;
    struct stat st {};
    // lstat tells whether the path itself is a link; stat then follows it, so the type and
    // identity checked are those of the target.
    bool da = ::lstat(pfad_.c_str(), &st) == 0;
    const bool link = da && S_ISLNK(st.st_mode);
    if (link) {
        da = ::stat(pfad_.c_str(), &st) == 0;
    }
    if (!da || !S_ISREG(st.st_mode)) {
        fehler_ = da ? Lesefehler::KeineGewoehnlicheDatei : Lesefehler::Fehlt;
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
    if (!(inhalt_ && jetzt == kennung_)) {
        inhalt_ = DateiLesen(pfad_, &fehler_);
        // After a failed read the identity is cleared, so the next look reads the file again.
        kennung_ = inhalt_ ? jetzt : Kennung{};
    }
    wacheSiehtDatei_ = inhalt_ != nullptr && !link && st.st_nlink == 1;
    return inhalt_;
}

} // namespace zarn
