/*
 * Replaces a file whole through a temporary file beside it. Schreibziel settles which file is
 * meant (a missing path, a regular file, or the real file a link names). Anlegen creates the
 * temporary file in that file's folder, then Schreiben, Abschliessen and Uebernehmen must run in
 * this order. The destructor closes the descriptor and removes the temporary file unless
 * Uebernehmen renamed it.
 */
#include "basis/NeueDatei.h"

#include "basis/AllesSchreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zarn {
namespace {

// Reads errno, so it must be called right after the failing call, before anything can overwrite
// errno.
std::string Systemfehler(const char* was) {
    return std::string(was) + " (" + SchreibfehlerText(errno) + ")";
}

} // namespace

std::string SchreibfehlerText(int fehler) {
    switch (fehler) {
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case ENOENT:
        return "Ordner nicht gefunden";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner";
    case EISDIR:
        return "Ist ein Ordner";
    case ENOSPC:
        return "Kein Speicherplatz mehr auf dem Datenträger";
    case EDQUOT:
        return "Speicherplatz-Kontingent überschritten";
    case EROFS:
        return "Datenträger ist schreibgeschützt";
    case ENAMETOOLONG:
        return "Dateiname zu lang";
    case EINVAL:
        return "Keine gewöhnliche Datei";
    case EIO:
        return "Ein-/Ausgabefehler";
    default:
        return std::strerror(fehler);
    }
}

std::optional<std::filesystem::path> Schreibziel(const std::filesystem::path& ziel) {
    struct stat st {};
    // lstat looks at a link itself, not at what it names; ENOENT means a new file may be created,
    // while any other error refuses the target.
    if (::lstat(ziel.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return ziel;
        }
        return std::nullopt;
    }
    if (S_ISREG(st.st_mode)) {
        return ziel;
    }
    // Only a link reaches here; stat follows it and must find a regular file, so a dangling link
    // fails stat and is refused.
    if (!S_ISLNK(st.st_mode) || ::stat(ziel.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    std::error_code fehler;
    // Resolving the links lets the rename replace the real file while the link stays a link.
    auto echt = std::filesystem::canonical(ziel, fehler);
    if (fehler) {
        return std::nullopt;
    }
    return echt;
}

bool ErsetzbaresZiel(const std::filesystem::path& ziel) {
    return Schreibziel(ziel).has_value();
}

Erwartet<NeueDatei, std::string> NeueDatei::Anlegen(const std::filesystem::path& angegeben) {
    const auto echt = Schreibziel(angegeben);
    if (!echt) {
        return Unerwartet(std::string(kKeinErsetzbaresZiel));
    }
    const std::filesystem::path& ziel = *echt;
    // A bare name such as "ZARN.INI" has no parent path, so the current folder is used.
    const std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : ".";
    // For "/d/ZARN.INI" this is "/d/.ZARN.INI.neu-XXXXXX"; mkostemp fills in the six X within
    // vorlage, so it then holds the real name.
    std::string vorlage = (ordner / ("." + ziel.filename().string() + ".neu-XXXXXX")).string();
    const int fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (fd < 0) {
        return Unerwartet(Systemfehler("kann nicht angelegt werden"));
    }
    return NeueDatei(ziel, vorlage, fd);
}

NeueDatei::NeueDatei(NeueDatei&& andere) noexcept
    : ziel_(std::move(andere.ziel_)), temporaer_(std::move(andere.temporaer_)), fd_(andere.fd_),
      uebernommen_(andere.uebernommen_) {
    // The moved-from object neither closes the descriptor nor removes the file in its destructor.
    andere.fd_ = -1;
    andere.uebernommen_ = true;
}

NeueDatei::~NeueDatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!uebernommen_) {
        ::unlink(temporaer_.c_str());
    }
}

Erwartet<bool, std::string> NeueDatei::Schreiben(std::string_view bytes) {
    if (!AllesSchreiben(fd_, bytes)) {
        return Unerwartet(Systemfehler("Schreibfehler"));
    }
    return true;
}

Erwartet<bool, std::string> NeueDatei::Abschliessen(bool aufPlatte) {
    struct stat alt {};
    // mkostemp creates the file readable by its owner only, hence the explicit fchmod.
    const mode_t modus = ::stat(ziel_.c_str(), &alt) == 0 ? (alt.st_mode & 07777) : 0644;
    if (::fchmod(fd_, modus) != 0 || (aufPlatte && ::fsync(fd_) != 0)) {
        return Unerwartet(Systemfehler("Schreibfehler"));
    }
    const int fd = fd_;
    // Cleared before close so the destructor never closes it twice, even when close fails.
    fd_ = -1;
    if (::close(fd) != 0) {
        return Unerwartet(Systemfehler("Schreibfehler"));
    }
    return true;
}

Erwartet<bool, std::string> NeueDatei::Uebernehmen() {
    // Checked again: the target may have been replaced since Anlegen. It is
    // the file itself now, so a link put in its place is refused.
    struct stat st {};
    // An existing entry must be a regular file; a failed lstat is accepted only when the target
    // does not exist.
    if (::lstat(ziel_.c_str(), &st) == 0 ? !S_ISREG(st.st_mode) : errno != ENOENT) {
        return Unerwartet(std::string(kKeinErsetzbaresZiel));
    }
    if (::rename(temporaer_.c_str(), ziel_.c_str()) != 0) {
        return Unerwartet(Systemfehler("kann nicht ersetzt werden"));
    }
    uebernommen_ = true;
    return true;
}

Erwartet<bool, std::string> DateiAtomarErsetzen(const std::filesystem::path& ziel, std::string_view bytes,
                                                bool aufPlatte) {
    // On every early return the destructor of neu removes the temporary file.
    auto neu = NeueDatei::Anlegen(ziel);
    if (!neu) {
        return Unerwartet(neu.error());
    }
    if (auto ok = neu->Schreiben(bytes); !ok) {
        return ok;
    }
    if (auto ok = neu->Abschliessen(aufPlatte); !ok) {
        return ok;
    }
    return neu->Uebernehmen();
}

} // namespace zarn
