#include "basis/Anhaengen.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zarn {

bool SatzAnhaengen(const std::filesystem::path& pfad, std::string_view satz) {
    const int fd =
        ::open(pfad.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    // Blocking again for the write itself: a pipe with a reader takes the
    // whole record instead of failing with EAGAIN when it is full.
    const int flags = ::fcntl(fd, F_GETFL);
    bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    if (ok) {
        ssize_t n = 0;
        do {
            n = ::write(fd, satz.data(), satz.size());
        } while (n < 0 && errno == EINTR);
        ok = n == static_cast<ssize_t>(satz.size());
    }
    ok = ::close(fd) == 0 && ok;
    return ok;
}

} // namespace zarn
