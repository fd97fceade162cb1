#pragma once
// The windows and everything else that needs Qt live in a library of the
// program folder that zarn-fenster loads when a window opens or the
// clipboard is used, so that batch runs never pay Qt's start-up.

#include <filesystem>
#include <optional>
#include <string>

namespace zarn {

inline constexpr const char* kFensterbibliothek = "libZarnFenster.so";

class Fensterbibliothek {
public:
    explicit Fensterbibliothek(std::filesystem::path programmordner) : ordner_(std::move(programmordner)) {}
    ~Fensterbibliothek();
    Fensterbibliothek(const Fensterbibliothek&) = delete;
    Fensterbibliothek& operator=(const Fensterbibliothek&) = delete;

    // Loads the library on first use; the error text when it cannot.
    std::optional<std::string> Laden();

    // Resolves an exported function; nullptr when absent.
    void* Funktion(const char* name);

private:
    std::filesystem::path ordner_;
    void* handle_ = nullptr;
};

} // namespace zarn
