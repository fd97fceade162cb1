#include "basis/Anhaengen.h"

#include "basis/NeueDatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zarn {

bool SatzAnhaengen(const std::filesystem::path& pfad, std::string_view satz) {
    // The rule of every writer (NeueDatei.h): through a link to a regular
    // file, never into a FIFO, device or folder, nor creating the file a
    // dangling link names. Looked at first, so nothing waits on a FIFO.
    const auto ziel = Schreibziel(pfad);
    if (!ziel) {
        return false;
    }
    const int fd =
        ::open(ziel->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    // Replaced by something else since it was looked at.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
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
