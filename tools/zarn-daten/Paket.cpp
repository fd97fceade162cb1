/*
 * Parses and forms the date used in the archive's name and writes the tariff archive from four of
 * the set's files. PaketSchreiben creates the folder and reserves a temporary file there with
 * mkstemp. It fills that file through libzip, reads the finished bytes back and hands them to
 * DateiAtomarErsetzen for the final name. Every failure path removes the temporary file and
 * returns a German message naming the step that failed.
 */
#include "zarn-daten/Paket.h"

#include "basis/Lesedatei.h"
#include "basis/NeueDatei.h"

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace zarn::daten {

namespace fs = std::filesystem;

// Accepts exactly eight digits, read as a four-digit year, a two-digit month and a two-digit day.
std::optional<std::chrono::year_month_day> PaketdatumLesen(std::string_view text) {
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int jahr = std::atoi(std::string(text.substr(0, 4)).c_str());
    const unsigned monat = static_cast<unsigned>(std::atoi(std::string(text.substr(4, 2)).c_str()));
    const unsigned tag = static_cast<unsigned>(std::atoi(std::string(text.substr(6, 2)).c_str()));
    const std::chrono::year_month_day datum{std::chrono::year(jahr), std::chrono::month(monat),
                                            std::chrono::day(tag)};
    // Rejects digit strings that are no calendar date, such as month 13 or day 31 in a thirty-day
    // month.
    if (!datum.ok()) {
        return std::nullopt;
    }
    return datum;
}

std::string Paketname(std::chrono::year_month_day datum) {
    char name[32];
    // The result is always 19 characters for a four-digit year, well inside the 32-byte buffer.
    std::snprintf(name, sizeof name, "tarife_%04d%02u%02u.zip", static_cast<int>(datum.year()),
                  static_cast<unsigned>(datum.month()), static_cast<unsigned>(datum.day()));
    return name;
}

Erwartet<fs::path, std::string> PaketSchreiben(const Dateisatz& dateien, const fs::path& ordner,
                                               std::chrono::year_month_day datum) {
    std::error_code ec;
    // An error here is ignored; a folder that could not be created makes mkstemp fail just below.
    fs::create_directories(ordner, ec);
    const fs::path ziel = ordner / Paketname(datum);
    std::string vorlage = (ordner / ".paket-XXXXXX").string();
    // mkstemp replaces the Xs in place and creates the file. It is closed at once because libzip
    // opens the file again by name.
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) {
        return Unerwartet("kann in " + ordner.string() + " nicht schreiben");
    }
    ::close(fd);
    int fehler = 0;
    // ZIP_TRUNCATE is needed because the file already exists, empty.
    zip_t* zip = zip_open(vorlage.c_str(), ZIP_TRUNCATE, &fehler);
    if (zip == nullptr) {
        ::unlink(vorlage.c_str());
        return Unerwartet("kann " + ziel.string() + " nicht anlegen");
    }
    // This order must match kPaketdateien: anbieter, tarife, ausland, Datum. vorwahl.dat is not
    // included.
    const Dateiinhalt* inhalte[] = {&dateien.anbieter, &dateien.tarife, &dateien.ausland, &dateien.datum};
    for (std::size_t i = 0; i < kPaketdateien.size(); ++i) {
        // With freep 0, libzip neither copies nor frees the buffers. The file set must therefore
        // stay alive until zip_close, which is when the data is actually written.
        zip_source_t* quelle = zip_source_buffer(zip, inhalte[i]->data(), inhalte[i]->size(), 0);
        if (quelle == nullptr || zip_file_add(zip, std::string(kPaketdateien[i]).c_str(), quelle, 0) < 0) {
            zip_source_free(quelle);
            zip_discard(zip);
            ::unlink(vorlage.c_str());
            return Unerwartet("kann " + std::string(kPaketdateien[i]) + " nicht ins Archiv schreiben");
        }
    }
    // A failed zip_close leaves the archive open, so it is discarded before the temporary file is
    // removed.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        ::unlink(vorlage.c_str());
        return Unerwartet("kann " + ziel.string() + " nicht schreiben");
    }
    // The archive reaches its name through the one writer, with its rule
    // for links, FIFOs and everything else that is no regular file.
    const auto archiv = DateiGanzLesen(vorlage, 64u * 1024u * 1024u);
    ::unlink(vorlage.c_str());
    if (!archiv) {
        return Unerwartet("kann " + ziel.string() + " nicht schreiben");
    }
    const std::string_view bytes(reinterpret_cast<const char*>(archiv->data()), archiv->size());
    if (auto ok = DateiAtomarErsetzen(ziel, bytes); !ok) {
        return Unerwartet(ziel.string() + ": " + ok.error());
    }
    return ziel;
}

} // namespace zarn::daten
