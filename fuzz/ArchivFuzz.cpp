// Arbitrary bytes as a tariff archive: the installation may refuse them or
// install them, but it must never write anything outside the program
// folder, leave a temporary file behind, or put a file there that is not
// one of the data files.

#include "updatelib/Archivinstallation.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Sandkasten {
    fs::path aussen;
    fs::path programm;

    Sandkasten() {
        std::string vorlage = (fs::temp_directory_path() / "zarn-archivfuzz-XXXXXX").string();
        if (::mkdtemp(vorlage.data()) == nullptr) {
            std::abort();
        }
        aussen = vorlage;
        programm = aussen / "programm";
        fs::create_directory(programm);
    }
};

Sandkasten& Ort() {
    static Sandkasten ort;
    return ort;
}

bool Erlaubt(const std::string& name) {
    return zarn::update::TarifdateiFuer(name) == name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const Sandkasten& ort = Ort();
    const auto ergebnis = zarn::update::ArchivInstallieren({daten, groesse}, ort.programm);
    for (const auto& e : fs::directory_iterator(ort.aussen)) {
        if (e.path() != ort.programm) {
            std::fprintf(stderr, "written outside: %s\n", e.path().c_str());
            std::abort();
        }
    }
    for (const auto& e : fs::directory_iterator(ort.programm)) {
        std::error_code fehler;
        if (e.is_symlink(fehler) || !e.is_regular_file(fehler) || !Erlaubt(e.path().filename().string())) {
            std::fprintf(stderr, "unexpected file: %s\n", e.path().c_str());
            std::abort();
        }
    }
    if (ergebnis.ok == ergebnis.dateien.empty()) {
        std::abort();
    }
    return 0;
}
