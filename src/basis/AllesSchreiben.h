#pragma once
// Writes all of `bytes` to `fd`: a write may take only part of them (a
// pipe, a full disk), and a signal may interrupt it. False when the rest
// cannot be written; errno then tells why. Inline, so that zarn-fenster,
// which links none of the layers, has the same one.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace zarn {

inline bool AllesSchreiben(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace zarn
