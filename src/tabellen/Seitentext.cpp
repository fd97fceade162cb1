#include "tabellen/Seitentext.h"

#include "basis/AllesSchreiben.h"
#include "basis/NeueDatei.h"
#include "basis/Zeichensatz.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zarn {
namespace {

std::string Fehlertext(const std::filesystem::path& pfad, int fehler) {
    return "Fehler beim Schreiben nach " + pfad.string() + ": " + SchreibfehlerText(fehler);
}

} // namespace

std::string Seitentext::Bytes() const {
    std::string bytes;
    for (const auto& zeile : zeilen_) {
        bytes += Utf8NachCp1252(zeile);
        bytes += "\r\n";
    }
    bytes += Utf8NachCp1252(offen_);
    return bytes;
}

std::optional<std::string> DateiErsetzen(const std::filesystem::path& pfad, const std::string& bytes) {
    // Not flushed to the disk: a page can be written again at any time, and
    // waiting for the disk would cost the batch run many times its
    // computing time; the rename alone keeps a failed run from leaving half
    // a page.
    if (auto ok = DateiAtomarErsetzen(pfad, bytes, false); !ok) {
        return "Fehler beim Schreiben nach " + pfad.string() + ": " + ok.error();
    }
    return std::nullopt;
}

std::optional<std::string> DateiAnhaengen(const std::filesystem::path& pfad, const std::string& bytes) {
    // The rule of the whole-file writer: through a link to a regular file,
    // never into anything else (nor creating the file a dangling link
    // names).
    if (!Schreibziel(pfad)) {
        return "Fehler beim Schreiben nach " + pfad.string() + ": " + kKeinErsetzbaresZiel;
    }
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        return Fehlertext(pfad, errno);
    }
    struct stat info {};
    int fehler = 0;
    if (::fstat(fd, &info) != 0) {
        fehler = errno;
    } else if (!S_ISREG(info.st_mode)) {
        fehler = EINVAL;
    } else if (!AllesSchreiben(fd, bytes)) {
        fehler = errno;
    }
    if (::close(fd) != 0 && fehler == 0) {
        fehler = errno;
    }
    return fehler == 0 ? std::nullopt : std::optional<std::string>(Fehlertext(pfad, fehler));
}

} // namespace zarn
