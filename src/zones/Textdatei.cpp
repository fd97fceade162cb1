/*
 * Reads a text file as a list of lines converted from Windows-1252 to UTF-8, and writes a list of
 * lines back as Windows-1252 with CR LF endings, replacing the file as a whole. Reading passes 64
 * KiB chunks through Zeilensammler, which carries the unfinished line and a pending CR from one
 * chunk to the next. Writing goes to a temporary file beside the target; that file is synced and
 * then renamed over the target, so the target is only replaced once the new contents are complete.
 */
#include "zones/Textdatei.h"

#include "basis/Zeichensatz.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarn {
namespace {

class Zeilensammler {
public:
    explicit Zeilensammler(std::vector<std::string>& zeilen) : zeilen_(zeilen) {}

    // CR, LF and CR LF each end one line. A LF that follows a CR is skipped through nachCr_, which
    // keeps its value between calls. For example, "a\r" followed by "\nb" gives the single line
    // "a" and leaves "b" open.
    void Hinzufuegen(const char* daten, std::size_t laenge) {
        for (std::size_t i = 0; i < laenge; ++i) {
            const char c = daten[i];
            if (nachCr_ && c == '\n') {
                nachCr_ = false;
                continue;
            }
            nachCr_ = c == '\r';
            if (c == '\r' || c == '\n') {
                // An empty line between two line ends is still stored, because Abschliessen does
                // not look at offen_.
                Abschliessen();
            } else {
                zeile_.push_back(c);
                offen_ = true;
            }
        }
    }

    // The last line, when the file does not end with a line end.
    void Ende() {
        if (offen_) {
            Abschliessen();
        }
    }

private:
    void Abschliessen() {
        zeilen_.push_back(Cp1252NachUtf8(zeile_));
        zeile_.clear();
        offen_ = false;
    }

    std::vector<std::string>& zeilen_;
    std::string zeile_;
    bool offen_ = false;
    bool nachCr_ = false;
};

// write may store fewer bytes than asked, or be interrupted by a signal. The loop resumes after
// EINTR and after short writes, and returns false on any other error.
bool AllesSchreiben(int fd, const std::string& daten) {
    std::size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

Textdateiinhalt TextdateiLesen(const std::filesystem::path& pfad) {
    Textdateiinhalt inhalt;
    std::FILE* datei = std::fopen(pfad.c_str(), "rb");
    if (datei == nullptr) {
        return inhalt;
    }
    Zeilensammler sammler(inhalt.zeilen);
    char puffer[65536];
    for (;;) {
        const std::size_t gelesen = std::fread(puffer, 1, sizeof puffer, datei);
        sammler.Hinzufuegen(puffer, gelesen);
        // A short read means either end of file or an error; ferror below tells which.
        if (gelesen < sizeof puffer) {
            break;
        }
    }
    // A line cut off by the error is not kept: only complete lines count.
    const bool fehler = std::ferror(datei) != 0;
    std::fclose(datei);
    if (fehler) {
        inhalt.zustand = Textdateiinhalt::Zustand::Lesefehler;
        return inhalt;
    }
    sammler.Ende();
    inhalt.zustand = Textdateiinhalt::Zustand::Gelesen;
    return inhalt;
}

bool TextdateiErsetzen(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen) {
    std::string daten;
    for (const std::string& zeile : zeilen) {
        daten += Utf8NachCp1252(zeile);
        daten += "\r\n";
    }
    // mkstemp replaces the six X with a unique name and creates the file in the target's own
    // folder, so the final rename stays on one file system.
    std::string vorlage = pfad.string() + ".XXXXXX";
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) {
        return false;
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat alt {};
    // When the target does not exist yet, the new file gets 0644 instead of the 0600 that mkstemp
    // creates it with.
    const mode_t modus = ::stat(pfad.c_str(), &alt) == 0 ? (alt.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, modus) == 0;
    ok = ok && AllesSchreiben(fd, daten);
    ok = ok && ::fsync(fd) == 0;
    // close runs even after an earlier failure, so the descriptor is released. Its result is still
    // counted, because a delayed write error can show up there.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(vorlage.c_str(), pfad.c_str()) == 0;
    // On any failure the temporary file is removed and the original file is left as it was.
    if (!ok) {
        ::unlink(vorlage.c_str());
    }
    return ok;
}

} // namespace zarn
