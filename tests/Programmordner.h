#pragma once
// A temporary program folder with small data files written by the test.

#include "Beispieldaten.h"
#include "PlattformAttrappe.h"
#include "bedienung/Anwendung.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace zarn::test {

// Made by the constructor under the temporary folder with a name of its
// own (two at once never share one), removed with the object.
class Programmordner {
public:
    // `name` goes into the folder's name, to tell whose it is.
    explicit Programmordner(const std::string& name = "test") {
        std::string vorlage =
            (std::filesystem::temp_directory_path() / ("zarn-" + name + "-XXXXXX")).string();
        if (::mkdtemp(vorlage.data()) == nullptr) {
            throw std::runtime_error("mkdtemp");
        }
        pfad_ = vorlage;
    }
    ~Programmordner() {
        std::error_code fehler;
        std::filesystem::remove_all(pfad_, fehler);
    }
    Programmordner(const Programmordner&) = delete;
    Programmordner& operator=(const Programmordner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }

    void Schreiben(const std::string& datei, const std::vector<std::uint8_t>& inhalt) const {
        std::ofstream(pfad_ / datei, std::ios::binary)
            .write(reinterpret_cast<const char*>(inhalt.data()), static_cast<std::streamsize>(inhalt.size()));
    }
    void Schreiben(const std::string& datei, const std::string& inhalt) const {
        std::ofstream(pfad_ / datei, std::ios::binary) << inhalt;
    }
    std::string Lesen(const std::string& datei) const {
        std::ifstream ein(pfad_ / datei, std::ios::binary);
        return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    }
    bool Vorhanden(const std::string& datei) const { return std::filesystem::exists(pfad_ / datei); }

private:
    std::filesystem::path pfad_;
};

#ifdef ZARN_BEISPIELORDNER
// The five tariff files of the bundled sample data, and any further files
// of that folder named (such as ZARN.HLP), copied into the folder.
inline void BeispieldatenKopieren(const Programmordner& ordner,
                                  std::initializer_list<const char*> weitere = {}) {
    DatendateienKopieren(ZARN_BEISPIELORDNER, ordner.pfad(), weitere);
}
#endif

} // namespace zarn::test
