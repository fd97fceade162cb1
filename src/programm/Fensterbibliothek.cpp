#include "programm/Fensterbibliothek.h"

#include <dlfcn.h>

namespace zarn {

Fensterbibliothek::~Fensterbibliothek() {
    // Left loaded on purpose: Qt registers exit handlers that must still
    // find their code when the process ends.
}

std::optional<std::string> Fensterbibliothek::Laden() {
    if (handle_ != nullptr) {
        return std::nullopt;
    }
    const auto pfad = ordner_ / kFensterbibliothek;
    handle_ = ::dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* fehler = ::dlerror();
        return std::string(fehler != nullptr ? fehler : "unbekannter Fehler");
    }
    return std::nullopt;
}

void* Fensterbibliothek::Funktion(const char* name) {
    if (Laden().has_value()) {
        return nullptr;
    }
    return ::dlsym(handle_, name);
}

} // namespace zarn
