#pragma once
// The program folder of the benchmarks: a fresh copy of the real
// 2005 data set where present (else the sample), with every provider in the
// overview. The shared data folder itself is never touched.

#include "../tests/Beispieldaten.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zarn::bench {

inline std::filesystem::path Datenordner() {
    // A worktree beside the others may name the data set's folder itself.
    const char* anderswo = std::getenv("ZARN_REALDATEN");
    const std::filesystem::path real = anderswo != nullptr ? anderswo : ZARN_REALDATEN;
    if (std::filesystem::exists(real / "tarife.dat")) {
        return real;
    }
    return ZARN_PROGRAMMORDNER;
}

// Made under the temporary folder by the constructor, removed with the
// object; declare it before whatever works in it.
class Benchordner {
public:
    explicit Benchordner(const std::string& name) : pfad_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(pfad_);
        std::filesystem::create_directories(pfad_);
        test::DatendateienKopieren(Datenordner(), pfad_);
        std::FILE* ini = std::fopen((pfad_ / "ZARN.INI").c_str(), "wb");
        // A set-up user has stored the own area code; without it every run
        // would warn about it first.
        std::fputs("AktivesProfil= alle Anbieter\r\nVon= 0201\r\n", ini);
        std::fclose(ini);
    }
    ~Benchordner() { std::filesystem::remove_all(pfad_); }
    Benchordner(const Benchordner&) = delete;
    Benchordner& operator=(const Benchordner&) = delete;

    const std::filesystem::path& Pfad() const { return pfad_; }

    // The built program beside the data, for the benchmarks that run it as
    // a script would.
    void ProgrammDazu() const {
        std::filesystem::copy_file(std::filesystem::path(ZARN_PROGRAMMORDNER) / "zarn", pfad_ / "zarn",
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path pfad_;
};

} // namespace zarn::bench
