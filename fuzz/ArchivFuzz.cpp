// Arbitrary bytes as a tariff archive: the installation may refuse them or
// install them, but it must never write anything outside the program
// folder, leave a temporary file behind, or put a file there that is not
// one of the data files.

#include "archiv/Archivinstallation.h"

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
    // Only tariff files, and the previous set of them in a real folder.
    const auto nurTarifdateien = [](const fs::path& ordner, bool sicherungErlaubt) {
        for (const auto& e : fs::directory_iterator(ordner)) {
            std::error_code fehler;
            const std::string name = e.path().filename().string();
            if (sicherungErlaubt && name == zarn::update::kSicherungsordner && !e.is_symlink(fehler) &&
                e.is_directory(fehler)) {
                continue;
            }
            if (e.is_symlink(fehler) || !e.is_regular_file(fehler) || !Erlaubt(name)) {
                std::fprintf(stderr, "unexpected file: %s\n", e.path().c_str());
                std::abort();
            }
        }
    };
    nurTarifdateien(ort.programm, true);
    if (const fs::path sicherung = ort.programm / zarn::update::kSicherungsordner;
        fs::is_directory(sicherung)) {
        nurTarifdateien(sicherung, false);
    }
    if (ergebnis.ok == ergebnis.dateien.empty()) {
        std::abort();
    }
    return 0;
}
