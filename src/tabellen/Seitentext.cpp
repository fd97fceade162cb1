#include "tabellen/Seitentext.h"
#include "basis/AllesSchreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "basis/Zeichensatz.h"

namespace zarn {
namespace {

// The system's error text, in German for the errors a user can meet here.
std::string Fehlertext(const std::filesystem::path& pfad, int fehler) {
    const char* text = nullptr;
    switch (fehler) {
    case EACCES:
    case EPERM:
        text = "Zugriff verweigert";
        break;
    case ENOENT:
        text = "Ordner nicht gefunden";
        break;
    case ENOTDIR:
        text = "Ein Teil des Pfades ist kein Ordner";
        break;
    case EISDIR:
        text = "Ist ein Ordner";
        break;
    case ENOSPC:
        text = "Kein Speicherplatz mehr auf dem Datenträger";
        break;
    case EDQUOT:
        text = "Speicherplatz-Kontingent überschritten";
        break;
    case EROFS:
        text = "Datenträger ist schreibgeschützt";
        break;
    case ENAMETOOLONG:
        text = "Dateiname zu lang";
        break;
    case EINVAL:
        text = "Keine gewöhnliche Datei";
        break;
    case EIO:
        text = "Ein-/Ausgabefehler";
        break;
    default:
        break;
    }
    return "Fehler beim Schreiben nach " + pfad.string() + ": " + (text ? text : std::strerror(fehler));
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
    std::string vorlage = pfad.string() + ".XXXXXX";
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) {
        return Fehlertext(pfad, errno);
    }
    // The new page keeps the permissions of the one it replaces; a new one
    // gets the usual ones.
    struct stat alt {};
    mode_t modus = 0644;
    if (::stat(pfad.c_str(), &alt) == 0) {
        modus = alt.st_mode & 07777;
    }
    // No fsync: a page can be written again at any time, and waiting for
    // the disk would cost the batch run many times its computing time; the
    // rename alone keeps a failed run from leaving half a page.
    int fehler = 0;
    if (::fchmod(fd, modus) != 0 || !AllesSchreiben(fd, bytes)) {
        fehler = errno;
    }
    if (::close(fd) != 0 && fehler == 0) {
        fehler = errno;
    }
    if (fehler == 0 && std::rename(vorlage.c_str(), pfad.c_str()) != 0) {
        fehler = errno;
    }
    if (fehler != 0) {
        ::unlink(vorlage.c_str());
        return Fehlertext(pfad, fehler);
    }
    return std::nullopt;
}

std::optional<std::string> DateiAnhaengen(const std::filesystem::path& pfad, const std::string& bytes) {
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
