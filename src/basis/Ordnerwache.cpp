#include "basis/Ordnerwache.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace zarn {
namespace {

// File systems on which every change passes through this kernel. On the
// others (network shares, FUSE) a change made elsewhere raises no event.
bool LokalesDateisystem(const std::filesystem::path& ordner) {
    struct statfs fs {};
    if (::statfs(ordner.c_str(), &fs) != 0) {
        return false;
    }
    constexpr std::array<unsigned long, 6> kLokal{
        0xEF53,     // ext2, ext3, ext4
        0x58465342, // xfs
        0x9123683E, // btrfs
        0x01021994, // tmpfs
        0xF2F52010, // f2fs
        0x794C7630, // overlay (containers)
    };
    const auto art = static_cast<unsigned long>(fs.f_type);
    for (const unsigned long lokal : kLokal) {
        if (art == lokal) {
            return true;
        }
    }
    return false;
}

} // namespace

Ordnerwache::Ordnerwache(const std::filesystem::path& ordner) {
    if (!LokalesDateisystem(ordner)) {
        return;
    }
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    constexpr std::uint32_t kAenderungen = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                           IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
    ordnerWatch_ = ::inotify_add_watch(fd_, ordner.c_str(), kAenderungen | IN_ONLYDIR);
    if (ordnerWatch_ < 0) {
        Abschalten();
    }
}

Ordnerwache::~Ordnerwache() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void Ordnerwache::Abschalten() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
}

std::uint64_t Ordnerwache::Abfragen() {
    if (fd_ < 0) {
        return ++stand_;
    }
    bool geaendert = false;
    alignas(inotify_event) std::array<char, 4096> puffer;
    for (;;) {
        const ssize_t n = ::read(fd_, puffer.data(), puffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                Abschalten();
                geaendert = true;
            }
            break;
        }
        geaendert = true;
        for (ssize_t stelle = 0; stelle + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event ereignis;
            std::memcpy(&ereignis, puffer.data() + stelle, sizeof ereignis);
            // The folder itself moved, removed or unmounted: its path names
            // another folder now, which this watch does not see.
            if ((ereignis.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) != 0) {
                Abschalten();
                return ++stand_;
            }
            stelle += static_cast<ssize_t>(sizeof(inotify_event) + ereignis.len);
        }
    }
    return geaendert ? ++stand_ : stand_;
}

} // namespace zarn
