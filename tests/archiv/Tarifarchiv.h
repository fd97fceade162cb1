#pragma once
// Tariff archives built in the test: a small valid data set, and entries
// that can be given any name, kind or contents.

#include "Zonenbilder.h"
#include "tarif/Testdaten.h"

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarn::test {

struct Archiveintrag {
    std::string name;
    std::string inhalt;
    enum class Art { Datei, Verweis, Ordner } art = Art::Datei;
    bool gespeichert = false; // stored as it is instead of deflated
};

inline std::string AlsText(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

// A consistent data set of one provider; `anbieter` names it, so that two
// sets differ.
inline std::vector<Archiveintrag> Tarifsatz(const std::string& anbieter = "Neuanbieter",
                                            const std::string& datum = "2005-03-01 12:00") {
    return {
        {"anbieter.dat", AlsText(AnbieterDat({{anbieter, {Tarif{}}}}))},
        {"tarife.dat", AlsText(TarifeDat({UeberallGleich({Slot(24, 0.05f)})}))},
        {"ausland.dat", AlsText(AuslandDat(Nordamerika(), 1))},
        {"Datum.Dat", datum + "\r\n"},
    };
}

inline std::string ZipBauen(const std::vector<Archiveintrag>& eintraege) {
    char vorlage[] = "/tmp/zarn-zip-XXXXXX";
    const int fd = ::mkstemp(vorlage);
    ::close(fd);
    int fehler = 0;
    zip_t* z = zip_open(vorlage, ZIP_TRUNCATE, &fehler);
    if (z == nullptr) {
        throw std::runtime_error("zip_open");
    }
    for (const auto& e : eintraege) {
        zip_int64_t index = -1;
        if (e.art == Archiveintrag::Art::Ordner) {
            index = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            zip_source_t* q = zip_source_buffer(z, e.inhalt.data(), e.inhalt.size(), 0);
            index = zip_file_add(z, e.name.c_str(), q, ZIP_FL_ENC_GUESS);
            if (index < 0) {
                zip_source_free(q);
            }
        }
        if (index < 0) {
            throw std::runtime_error("zip_file_add " + e.name);
        }
        if (e.gespeichert) {
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        if (e.art == Archiveintrag::Art::Verweis) {
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    if (zip_close(z) != 0) {
        throw std::runtime_error("zip_close");
    }
    std::ifstream ein(vorlage, std::ios::binary);
    std::string daten{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    ::unlink(vorlage);
    return daten;
}

inline std::span<const std::uint8_t> Spanne(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Every regular file below a folder with its contents, to show that
// nothing changed.
inline std::map<std::string, std::string> Ordnerinhalt(const std::filesystem::path& ordner) {
    std::map<std::string, std::string> inhalt;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ordner)) {
        const std::string name = std::filesystem::relative(e.path(), ordner).string();
        if (e.is_symlink()) {
            inhalt[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
        } else if (e.is_directory()) {
            inhalt[name] = "<Ordner>";
        } else {
            std::ifstream ein(e.path(), std::ios::binary);
            inhalt[name] = {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
        }
    }
    return inhalt;
}

// The real data set: beside the repository, or where ZARN_REALDATEN points
// (a worktree lies one folder deeper).
inline std::filesystem::path Realdaten() {
    if (const char* ort = std::getenv("ZARN_REALDATEN"); ort != nullptr && *ort != '\0') {
        return ort;
    }
    return ZARN_REALDATEN;
}

} // namespace zarn::test
