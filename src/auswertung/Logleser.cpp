/*
 * Reads a log whole into memory and rewrites a damaged one with a backup. LogdateiLesen opens the
 * file without blocking and accepts only a regular file below kLogHoechstgroesse. ReparierteZeilen
 * rebuilds each non-blank line from the record read out of it. LogdateiErsetzen then puts that
 * text in place through temporary files made by TemporaerSchreiben, followed by renames, and the
 * message functions give the texts shown around the repair.
 */
#include "auswertung/Logleser.h"
#include "basis/AllesSchreiben.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "auswertung/Auswertung.h"
#include "calllog/Logzeile.h"
#include "basis/NeueDatei.h"
#include "basis/Zeichensatz.h"

namespace zarn {
namespace {

// A new file beside `ziel` holding `daten`, with the permissions of `vorbild`
// when it exists; its path, or "" on failure (nothing left behind).
std::string TemporaerSchreiben(const std::filesystem::path& ziel, const std::filesystem::path& vorbild,
                               std::string_view daten) {
    std::string vorlage = ziel.string() + ".XXXXXX";
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) {
        return {};
    }
    struct stat alt {};
    // Only the model's permission bits are copied; when stat fails the new file gets 0644.
    const mode_t modus = ::stat(vorbild.c_str(), &alt) == 0 ? (alt.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, modus) == 0;
    ok = ok && AllesSchreiben(fd, daten);
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so the descriptor is closed even after an earlier step
    // failed; the fsync before it puts the data on disk before a rename can give the file its
    // final name.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(vorlage.c_str());
        return {};
    }
    return vorlage;
}

} // namespace

Logdateiinhalt LogdateiLesen(const std::filesystem::path& pfad) {
    Logdateiinhalt ergebnis;
    // Without O_NONBLOCK a FIFO put in place of a log would hang the run.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file or directory counts as Fehlt; any other open error, such as a denied
        // permission, is Unlesbar.
        ergebnis.fehler = errno == ENOENT || errno == ENOTDIR ? Lesefehler::Fehlt : Lesefehler::Unlesbar;
        return ergebnis;
    }
    // Every early return from here on reports Unlesbar; on success the field keeps this value,
    // which callers read only when bytes is nullopt.
    ergebnis.fehler = Lesefehler::Unlesbar;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > kLogHoechstgroesse) {
        ::close(fd);
        return ergebnis;
    }
    // The buffer is sized from fstat, so a file that grows meanwhile is read only up to its size
    // at that moment.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t gelesen = 0;
    while (gelesen < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + gelesen, bytes.size() - gelesen);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return ergebnis;
        }
        if (n == 0) {
            break; // shrunk while reading: take what is there
        }
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(gelesen);
    ergebnis.bytes = std::move(bytes);
    return ergebnis;
}

std::filesystem::path Sicherungsname(const std::filesystem::path& pfad) {
    std::string name = pfad.string();
    if (!name.empty()) {
        // The last character is overwritten, not appended; an empty path stays empty.
        name.back() = '$';
    }
    return name;
}

std::string ReparierteZeilen(std::string_view inhalt, const Anzeigeeinstellungen& geld) {
    std::string neu;
    for (const std::string_view zeile : Zeilen(inhalt)) {
        if (zeile.empty()) {
            continue;
        }
        auto spalte = [&](std::size_t von, std::size_t bis) {
            // Columns are 1-based and inclusive: spalte(10, 17) is substr(9, 8). A line ending
            // before von gives an empty view, and one ending inside the range is cut short by
            // substr.
            return von > zeile.size() ? std::string_view() : zeile.substr(von - 1, bis - von + 1);
        };
        const Gespraechssatz satz = EigeneZeileLesen(zeile);
        // DM is always right: it is the unit the old program versions
        // wrote, and a euro display setting would make the text "EUR".
        const std::string betrag = Geldtext(satz.betrag, false, false, true, geld, std::nullopt, false);
        neu += LogzeileBauen(satz.datum.tag, satz.datum.monat, satz.datum.jahr,
                             Cp1252NachUtf8(spalte(10, 17)), Cp1252NachUtf8(spalte(19, 28)),
                             Cp1252NachUtf8(spalte(29, 35)), Cp1252NachUtf8(spalte(37, 56)), betrag);
        neu += "\r\n";
    }
    return neu;
}

std::string LogdateiErsetzen(const std::filesystem::path& pfad, std::string_view alt,
                             std::string_view repariert) {
    const std::filesystem::path sicherung = Sicherungsname(pfad);
    // The repaired text is written first, with the log's permissions, so a failure here has
    // changed nothing.
    const std::string neu = TemporaerSchreiben(pfad, pfad, repariert);
    if (neu.empty()) {
        return "Die reparierte Datei konnte nicht geschrieben werden.";
    }
    const std::string kopie = TemporaerSchreiben(sicherung, pfad, alt);
    if (kopie.empty()) {
        ::unlink(neu.c_str());
        return "Die Sicherungskopie konnte nicht geschrieben werden.";
    }
    // This rename replaces an older backup in one step and comes before the log is replaced, so
    // the damaged bytes are on disk under the backup name before the repaired file takes the log's
    // name.
    if (std::rename(kopie.c_str(), sicherung.c_str()) != 0) {
        ::unlink(neu.c_str());
        ::unlink(kopie.c_str());
        return "Die Sicherungskopie " + sicherung.string() + " konnte nicht angelegt werden.";
    }
    if (std::rename(neu.c_str(), pfad.c_str()) != 0) {
        ::unlink(neu.c_str());
        return "Die reparierte Datei konnte nicht umbenannt werden.";
    }
    return {};
}

bool DateiErsetzen(const std::filesystem::path& pfad, std::string_view bytes) {
    return DateiAtomarErsetzen(pfad, bytes).has_value();
}

std::string FormatFehlerhaftMeldung(const std::filesystem::path& pfad) {
    return "Das Format der Datei " + pfad.string() + " ist fehlerhaft.";
}

std::string ReparaturFrage(const std::filesystem::path& pfad) {
    return FormatFehlerhaftMeldung(pfad) + "\n\r" + "Soll die Datei repariert werden?";
}

std::string UmbenanntMeldung(const std::filesystem::path& sicherung) {
    return "Die fehlerhafte Datei wurde in " + sicherung.string() + " umbenannt.";
}

std::string ReparaturFehlgeschlagenMeldung(const std::filesystem::path& pfad, std::string_view grund) {
    return "Die Datei " + pfad.string() + " wurde nicht repariert und ist unverändert. " + std::string(grund);
}

} // namespace zarn
