#include "basis/NeueDatei.h"
#include "basis/AllesSchreiben.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {
namespace {

std::string Systemfehler(const char* was) {
    return std::string(was) + " (" + std::strerror(errno) + ")";
}

} // namespace

bool ErsetzbaresZiel(const std::filesystem::path& ziel) {
    struct stat st {};
    if (::stat(ziel.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(st.st_mode);
}

Erwartet<NeueDatei, std::string> NeueDatei::Anlegen(const std::filesystem::path& ziel) {
    if (!ErsetzbaresZiel(ziel)) {
        return Unerwartet(std::string("ist keine gewöhnliche Datei und wird nicht ersetzt"));
    }
    const std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : ".";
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

Erwartet<bool, std::string> NeueDatei::Abschliessen() {
    struct stat alt {};
    const mode_t modus = ::stat(ziel_.c_str(), &alt) == 0 ? (alt.st_mode & 07777) : 0644;
    if (::fchmod(fd_, modus) != 0 || ::fsync(fd_) != 0) {
        return Unerwartet(Systemfehler("Schreibfehler"));
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        return Unerwartet(Systemfehler("Schreibfehler"));
    }
    return true;
}

Erwartet<bool, std::string> NeueDatei::Uebernehmen() {
    // Checked again: the target may have been replaced since Anlegen.
    if (!ErsetzbaresZiel(ziel_)) {
        return Unerwartet(std::string("ist keine gewöhnliche Datei und wird nicht ersetzt"));
    }
    if (::rename(temporaer_.c_str(), ziel_.c_str()) != 0) {
        return Unerwartet(Systemfehler("kann nicht ersetzt werden"));
    }
    uebernommen_ = true;
    return true;
}

Erwartet<bool, std::string> DateiAtomarErsetzen(const std::filesystem::path& ziel, std::string_view bytes) {
    auto neu = NeueDatei::Anlegen(ziel);
    if (!neu) {
        return Unerwartet(neu.error());
    }
    if (auto ok = neu->Schreiben(bytes); !ok) {
        return ok;
    }
    if (auto ok = neu->Abschliessen(); !ok) {
        return ok;
    }
    return neu->Uebernehmen();
}

} // namespace zarn
