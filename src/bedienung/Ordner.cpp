/*
 * Resolves file paths in the Ordner layout. In installed mode a tariff file updated into the data
 * folder is preferred, and relative names are joined to the start folder or the data folder.
 */
#include "bedienung/Ordner.h"

#include <sys/stat.h>

namespace zarn {
namespace {

bool RegulaereDatei(const std::filesystem::path& pfad) {
    struct stat s {};
    // stat follows links, and only a regular file counts, so a missing file or a directory falls
    // back to the bundled copy.
    return ::stat(pfad.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

std::filesystem::path Verbinden(const std::filesystem::path& ordner, const std::filesystem::path& name) {
    // An absolute name, or an empty folder, returns the name unchanged.
    return name.is_absolute() || ordner.empty() ? name : ordner / name;
}

} // namespace

Ordner Ordner::Portabel(const std::filesystem::path& programmordner) {
    return {Betriebsart::Portabel, programmordner, programmordner,
            programmordner,        programmordner, programmordner};
}

std::filesystem::path Ordner::Tarifdatei(std::string_view name) const {
    if (art == Betriebsart::Installiert) {
        auto installiert = daten / name;
        if (RegulaereDatei(installiert)) {
            return installiert;
        }
    }
    return mitgeliefert / name;
}

std::filesystem::path Ordner::Tarifordner() const {
    // Taking the folder of anbieter.dat makes tarife.dat come from the same place, even if only
    // one of them was updated.
    return Tarifdatei("anbieter.dat").parent_path();
}

std::filesystem::path Ordner::VomAufruf(const std::filesystem::path& name) const {
    return Verbinden(aufruf, name);
}

std::filesystem::path Ordner::ImDatenordner(const std::filesystem::path& name) const {
    return Verbinden(daten, name);
}

} // namespace zarn
