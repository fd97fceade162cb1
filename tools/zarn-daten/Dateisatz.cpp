#include "zarn-daten/Dateisatz.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace zarn::daten {
namespace {

namespace fs = std::filesystem;

std::string Systemfehler() {
    return std::strerror(errno);
}

// A name no other run of the tool uses at the same time.
fs::path TemporaerName(const fs::path& ziel) {
    static unsigned zaehler = 0;
    return ziel.parent_path() / ("." + ziel.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(++zaehler));
}

Erwartet<bool, std::string> Schreiben(const fs::path& pfad, const void* daten, std::size_t groesse) {
    std::FILE* datei = std::fopen(pfad.c_str(), "wb");
    if (datei == nullptr) {
        return Unerwartet(pfad.string() + ": kann nicht geschrieben werden (" + Systemfehler() + ")");
    }
    const bool ok = std::fwrite(daten, 1, groesse, datei) == groesse && std::fflush(datei) == 0 &&
                    ::fsync(::fileno(datei)) == 0;
    const std::string fehler = ok ? "" : Systemfehler();
    if (std::fclose(datei) != 0 || !ok) {
        std::error_code ec;
        fs::remove(pfad, ec);
        return Unerwartet(pfad.string() + ": Schreibfehler (" + (ok ? Systemfehler() : fehler) + ")");
    }
    return true;
}

} // namespace

Erwartet<Dateisatz, std::string> DateisatzLesen(const fs::path& ordner) {
    std::error_code ec;
    if (!fs::is_directory(ordner, ec)) {
        return Unerwartet(ordner.string() + ": kein Ordner");
    }
    Dateisatz dateien;
    auto ziele = dateien.alle();
    for (std::size_t i = 0; i < kDateinamen.size(); ++i) {
        const fs::path pfad = ordner / kDateinamen[i];
        const auto inhalt = DateiLesen(pfad);
        if (!inhalt) {
            return Unerwartet(pfad.string() + ": fehlt oder ist nicht lesbar");
        }
        *ziele[i] = *inhalt;
    }
    return dateien;
}

Erwartet<bool, std::string> DateisatzSchreiben(const Dateisatz& dateien, const fs::path& ordner) {
    std::error_code ec;
    fs::create_directories(ordner, ec);
    if (!fs::is_directory(ordner, ec)) {
        return Unerwartet(ordner.string() + ": Ordner kann nicht angelegt werden");
    }
    const auto quellen = dateien.alle();
    std::vector<fs::path> temporaer;
    auto aufraeumen = [&] {
        for (const auto& t : temporaer) {
            std::error_code ignoriert;
            fs::remove(t, ignoriert);
        }
    };
    for (std::size_t i = 0; i < kDateinamen.size(); ++i) {
        const fs::path t = TemporaerName(ordner / kDateinamen[i]);
        temporaer.push_back(t);
        if (auto ok = Schreiben(t, quellen[i]->data(), quellen[i]->size()); !ok) {
            aufraeumen();
            return ok;
        }
    }
    for (std::size_t i = 0; i < kDateinamen.size(); ++i) {
        fs::rename(temporaer[i], ordner / kDateinamen[i], ec);
        if (ec) {
            const std::string fehler = (ordner / kDateinamen[i]).string() + ": kann nicht ersetzt werden (" +
                                       ec.message() + ")" +
                                       (i > 0 ? "; die Dateien davor sind schon ersetzt" : "");
            temporaer.erase(temporaer.begin(), temporaer.begin() + static_cast<std::ptrdiff_t>(i));
            aufraeumen();
            return Unerwartet(fehler);
        }
    }
    return true;
}

Erwartet<std::string, std::string> TextdateiLesen(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        return Unerwartet(pfad.string() + ": fehlt oder ist nicht lesbar");
    }
    std::string text((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    if (datei.bad()) {
        return Unerwartet(pfad.string() + ": Lesefehler");
    }
    return text;
}

Erwartet<bool, std::string> DateiErsetzen(const fs::path& pfad, std::string_view inhalt) {
    const fs::path t = TemporaerName(pfad);
    if (auto ok = Schreiben(t, inhalt.data(), inhalt.size()); !ok) {
        return ok;
    }
    std::error_code ec;
    fs::rename(t, pfad, ec);
    if (ec) {
        fs::remove(t, ec);
        return Unerwartet(pfad.string() + ": kann nicht ersetzt werden");
    }
    return true;
}

} // namespace zarn::daten
