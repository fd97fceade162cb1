#pragma once
// What the fuzz targets of the numbers-and-partners part share: a platform
// that answers every question with Yes or OK, and a program folder in
// memory-backed storage where each input is written as a data file and read
// through a fresh application object (so no file cache outlives an input).

#include "bedienung/Anwendung.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace zarn::fuzz {

class JaPlattform final : public Plattform {
public:
    Antwort Meldung(const std::string&, Symbol, Knoepfe knoepfe, const std::string&) override {
        return knoepfe == Knoepfe::Ok || knoepfe == Knoepfe::OkAbbrechen ? Antwort::Ok : Antwort::Ja;
    }
    std::optional<std::string> Eingabe(const std::string&, const std::string&,
                                       const std::string& vorschlag) override {
        return vorschlag;
    }
    std::optional<std::string> ZwischenablageLesen() override { return std::nullopt; }
    bool ZwischenablageSchreiben(const std::string&) override { return true; }
    std::optional<std::filesystem::path> DateiSpeichernWaehlen(const std::string&, const std::string&,
                                                               const std::string&) override {
        return std::nullopt;
    }
    bool Oeffnen(const std::string&) override { return true; }
};

// The folder lives for the whole run and goes at its end (a crash leaves it
// for inspection); /dev/shm keeps the writes off the disk.
inline const std::filesystem::path& Fuzzordner() {
    // A plain array outlives every static object, so the exit handler can
    // still use it.
    static char pfad[4096];
    static const std::filesystem::path ordner = [] {
        const std::filesystem::path basis =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const std::string vorlage = (basis / "zarn-fuzz-XXXXXX").string();
        if (vorlage.size() >= sizeof pfad) {
            std::abort();
        }
        vorlage.copy(pfad, vorlage.size());
        if (::mkdtemp(pfad) == nullptr) {
            std::abort();
        }
        std::atexit([] {
            std::error_code fehler;
            std::filesystem::remove_all(std::filesystem::path(pfad), fehler);
        });
        return std::filesystem::path(pfad);
    }();
    return ordner;
}

inline void DateiSchreiben(const std::string& name, const std::uint8_t* daten, std::size_t groesse) {
    std::FILE* datei = std::fopen((Fuzzordner() / name).c_str(), "wb");
    if (datei == nullptr) {
        std::abort();
    }
    if (groesse > 0 && std::fwrite(daten, 1, groesse, datei) != groesse) {
        std::abort();
    }
    std::fclose(datei);
}

struct Fuzzanwendung {
    JaPlattform plattform;
    Stelluhr uhr{std::chrono::year{2005} / 6 / 1, 12 * 3600};
    Anwendung anwendung{Fuzzordner(), plattform, uhr};
};

} // namespace zarn::fuzz
