#pragma once
// A temporary program folder with small data files written by the test,
// and an application object working in it with a set clock and a scripted
// platform.

#include "PlattformAttrappe.h"
#include "bedienung/Anwendung.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>

namespace zarn::test {

class Programmordner {
public:
    explicit Programmordner(const std::string& name)
        : pfad_(std::filesystem::temp_directory_path() /
                ("zarn-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(pfad_);
        std::filesystem::create_directories(pfad_);
    }
    ~Programmordner() { std::filesystem::remove_all(pfad_); }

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

private:
    std::filesystem::path pfad_;
};

#ifdef ZARN_BEISPIELORDNER
// The five tariff files of the bundled sample data, and any further files
// of that folder named (such as ZARN.HLP), copied into the folder.
inline void BeispieldatenKopieren(const Programmordner& ordner,
                                  std::initializer_list<const char*> weitere = {}) {
    namespace fs = std::filesystem;
    for (const char* datei : {"anbieter.dat", "tarife.dat", "vorwahl.dat", "ausland.dat", "Datum.Dat"}) {
        fs::copy_file(fs::path(ZARN_BEISPIELORDNER) / datei, ordner.pfad() / datei);
    }
    for (const char* datei : weitere) {
        fs::copy_file(fs::path(ZARN_BEISPIELORDNER) / datei, ordner.pfad() / datei);
    }
}
#endif

} // namespace zarn::test
