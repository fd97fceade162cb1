#pragma once
// The five tariff files a program folder needs, copied from one folder into
// another. Without GoogleTest, so that the benchmarks share it with the tests.

#include <array>
#include <filesystem>
#include <initializer_list>

namespace zarn::test {

inline constexpr std::array<const char*, 5> kDatendateien = {"anbieter.dat", "tarife.dat", "vorwahl.dat",
                                                             "ausland.dat", "Datum.Dat"};

// `weitere` names further files of `von` to copy (such as ZARN.HLP). A file
// already in `nach` is replaced.
inline void DatendateienKopieren(const std::filesystem::path& von, const std::filesystem::path& nach,
                                 std::initializer_list<const char*> weitere = {}) {
    namespace fs = std::filesystem;
    for (const char* datei : kDatendateien) {
        fs::copy_file(von / datei, nach / datei, fs::copy_options::overwrite_existing);
    }
    for (const char* datei : weitere) {
        fs::copy_file(von / datei, nach / datei, fs::copy_options::overwrite_existing);
    }
}

} // namespace zarn::test
