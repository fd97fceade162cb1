#pragma once
// A temporary program folder with small data files written by the test,
// and an application object working in it with a set clock and a scripted
// platform.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "PlattformAttrappe.h"
#include "bedienung/Anwendung.h"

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

} // namespace zarn::test
