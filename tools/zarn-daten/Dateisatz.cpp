/*
 * Moves the five data files, and single text files, between disk and memory. DateisatzLesen fills
 * the fields through alle() in kDateinamen order and fails on the first file that cannot be read.
 * DateisatzSchreiben checks every target, writes all five into NeueDatei objects, checks again,
 * and only then commits them one after another. TextdateiLesen caps a source at 256 MiB (268435456
 * bytes).
 */
#include "zarn-daten/Dateisatz.h"

#include "basis/Lesedatei.h"
#include "basis/NeueDatei.h"

#include <vector>

namespace zarn::daten {
namespace {

namespace fs = std::filesystem;

// Sources are text of a few megabytes; anything far beyond is no source.
constexpr std::uintmax_t kHoechsteQuellgroesse = 256u * 1024u * 1024u;

// The message for a target that exists but is not a regular file, such as a folder or a device.
std::string Unersetzbar(const fs::path& pfad) {
    return pfad.string() + ": ist keine gewöhnliche Datei und wird nicht ersetzt";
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
        Lesefehler grund = Lesefehler::Fehlt;
        // grund starts as Fehlt. The message also states the size limit for data files,
        // Datendatei::kHoechstgroesse.
        const auto inhalt = DateiLesen(pfad, &grund);
        if (!inhalt) {
            return Unerwartet(pfad.string() + ": " + LesefehlerText(grund, Datendatei::kHoechstgroesse));
        }
        *ziele[i] = *inhalt;
    }
    return dateien;
}

Erwartet<bool, std::string> DateisatzSchreiben(const Dateisatz& dateien, const fs::path& ordner) {
    std::error_code ec;
    // The error from creating the folder is ignored. Only whether a folder exists afterwards
    // matters, which also covers a folder that was already there.
    fs::create_directories(ordner, ec);
    if (!fs::is_directory(ordner, ec)) {
        return Unerwartet(ordner.string() + ": Ordner kann nicht angelegt werden");
    }
    // Every target is looked at before anything is written: a folder or
    // device in place of one of them leaves all five as they were.
    for (auto name : kDateinamen) {
        if (!ErsetzbaresZiel(ordner / name)) {
            return Unerwartet(Unersetzbar(ordner / name));
        }
    }
    const auto quellen = dateien.alle();
    // All five new files are held here until the commits, so none is committed before every one of
    // them has been written and closed.
    std::vector<NeueDatei> neu;
    for (std::size_t i = 0; i < kDateinamen.size(); ++i) {
        const fs::path ziel = ordner / kDateinamen[i];
        auto datei = NeueDatei::Anlegen(ziel);
        if (!datei) {
            return Unerwartet(ziel.string() + ": " + datei.error());
        }
        neu.push_back(std::move(*datei));
        // The raw bytes of the file content are viewed as characters, with no copy, for writing.
        const std::string_view bytes(reinterpret_cast<const char*>(quellen[i]->data()), quellen[i]->size());
        auto ok = neu.back().Schreiben(bytes);
        if (ok) {
            ok = neu.back().Abschliessen();
        }
        if (!ok) {
            return Unerwartet(ziel.string() + ": " + ok.error());
        }
    }
    // Once more right before the renames, which are the only step that can
    // leave the folder half old, half new.
    for (auto name : kDateinamen) {
        if (!ErsetzbaresZiel(ordner / name)) {
            return Unerwartet(Unersetzbar(ordner / name));
        }
    }
    for (std::size_t i = 0; i < neu.size(); ++i) {
        // Commits follow kDateinamen order. A failure after the first one is reported with a note
        // that the earlier files are already replaced.
        if (auto ok = neu[i].Uebernehmen(); !ok) {
            return Unerwartet(neu[i].ziel().string() + ": " + ok.error() +
                              (i > 0 ? "; die Dateien davor sind schon ersetzt" : ""));
        }
    }
    return true;
}

Erwartet<std::string, std::string> TextdateiLesen(const fs::path& pfad) {
    // The same 256 MiB cap applies to every text file, and it is also named in the error text.
    const auto inhalt = DateiGanzLesen(pfad, kHoechsteQuellgroesse);
    if (!inhalt) {
        return Unerwartet(pfad.string() + ": " + LesefehlerText(inhalt.error(), kHoechsteQuellgroesse));
    }
    return std::string(inhalt->begin(), inhalt->end());
}

Erwartet<bool, std::string> DateiErsetzen(const fs::path& pfad, std::string_view inhalt) {
    // Adds the path in front of the error from the atomic replace.
    if (auto ok = DateiAtomarErsetzen(pfad, inhalt); !ok) {
        return Unerwartet(pfad.string() + ": " + ok.error());
    }
    return true;
}

} // namespace zarn::daten
