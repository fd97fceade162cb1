/*
 * Reads an archive from memory or from a regular file, capped in size, and takes only its first
 * four entries, each mapped case-insensitively onto a known data file name and read in full into a
 * map keyed by that name. The map is then checked with the program's data readers against the
 * files already in the folder. Only after that is anything written: temporary files first, hard
 * links to the old files second, renames last. The links serve to roll back a failed rename. Any
 * failure returns ok false with a German message.
 */
#include "updatelib/Archivinstallation.h"

#include "basis/BinaerLeser.h"
#include "basis/Datendatei.h"
#include "tariff/Anbieterverzeichnis.h"
#include "tariff/Tariftabelle.h"
#include "zones/AuslandDatei.h"
#include "zones/Tarifstand.h"
#include "zones/VorwahlDatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>

namespace zarn::update {
namespace {

namespace fs = std::filesystem;
using Inhalte = std::map<std::string, Dateiinhalt>;

// A failure never lists files; the message alone tells the caller what went wrong.
Installationsergebnis Fehlschlag(std::string meldung) {
    return {false, std::move(meldung), {}};
}

// Cuts the name to 80 bytes before quoting, so a long entry name cannot swell the message; a name
// "a\tb" shows as „a?b“.
std::string Anfuehren(std::string_view name) {
    // Entry names are arbitrary bytes; only printable ASCII goes into a
    // message, the rest shows as "?".
    std::string text = "„";
    for (const char c : name.substr(0, 80)) {
        text += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return text + "“";
}

// Deleters for unique_ptr: zip_discard closes the read-only archive without writing anything back,
// and zip_fclose ends one entry's read stream.
struct ZipZu {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipDateiZu {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Refuses anything that is not plainly a regular file, and attributes that cannot be read count as
// a refusal. For archives made on Unix or macOS the upper 16 bits hold the file mode: a type of 0
// (none recorded) passes, while a link or directory type fails.
bool IstVerweisOderOrdner(zip_t* archiv, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attribute = 0;
    if (zip_file_get_external_attributes(archiv, index, 0, &system, &attribute) != 0) {
        return true;
    }
    if (system == ZIP_OPSYS_UNIX || system == ZIP_OPSYS_MACINTOSH) {
        const mode_t art = (attribute >> 16) & S_IFMT;
        if (art != 0 && art != S_IFREG) {
            return true;
        }
    }
    // The MS-DOS attribute byte lies in the low bits for every system.
    constexpr zip_uint32_t kDosOrdner = 0x10;
    return (attribute & kDosOrdner) != 0;
}

// Reads the first four entries after checking what each is.
std::optional<std::string> EintraegeLesen(zip_t* archiv, Inhalte& inhalte) {
    // Entries after the fourth are never looked at; an archive with fewer than four fails at once.
    const zip_int64_t anzahl = zip_get_num_entries(archiv, 0);
    if (anzahl < kArchiveintraege) {
        return "Das Archiv enthält weniger als vier Dateien.";
    }
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(kArchiveintraege); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The checks run name first, then type, duplicate, encryption and size, and all of them
        // happen before any byte is unpacked.
        if (zip_stat_index(archiv, i, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
            return "Das Archiv ist beschädigt.";
        }
        const std::string_view name = stat.name;
        const std::string_view datei = TarifdateiFuer(name);
        if (datei.empty()) {
            return "Das Archiv enthält den unzulässigen Eintrag " + Anfuehren(name) + ".";
        }
        if (IstVerweisOderOrdner(archiv, i)) {
            return "Der Eintrag " + Anfuehren(name) + " ist keine gewöhnliche Datei.";
        }
        // The map is keyed by the canonical name, so "TARIFE.DAT" after "tarife.dat" is caught
        // here as a duplicate.
        if (inhalte.contains(std::string(datei))) {
            return "Das Archiv enthält " + std::string(datei) + " mehrfach.";
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
            return "Der Eintrag " + Anfuehren(name) + " ist verschlüsselt.";
        }
        // A size the archive does not state is refused just like one above the cap, because the
        // read buffer is sized from it.
        if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > kEintragHoechstgroesse) {
            return "Der Eintrag " + Anfuehren(name) + " ist zu groß.";
        }
        std::unique_ptr<zip_file_t, ZipDateiZu> eintrag(zip_fopen_index(archiv, i, 0));
        if (!eintrag) {
            return "Der Eintrag " + Anfuehren(name) + " kann nicht entpackt werden.";
        }
        // One byte more than announced shows a size that lies; libzip checks
        // the CRC when the end is reached.
        Dateiinhalt daten(static_cast<std::size_t>(stat.size) + 1);
        std::size_t gelesen = 0;
        // Reads until the buffer is full or the stream ends. With stat.size 100 the buffer holds
        // 101 bytes, and a stream that really has 101 or more gives gelesen 101, which fails the
        // check below.
        while (gelesen < daten.size()) {
            const zip_int64_t n = zip_fread(eintrag.get(), daten.data() + gelesen, daten.size() - gelesen);
            if (n < 0) {
                return "Der Eintrag " + Anfuehren(name) + " ist beschädigt.";
            }
            if (n == 0) {
                break;
            }
            gelesen += static_cast<std::size_t>(n);
        }
        // Short streams fail as well: only an exact match of announced and read size passes, and
        // resize then drops the spare byte.
        if (gelesen != stat.size) {
            return "Der Eintrag " + Anfuehren(name) + " ist beschädigt.";
        }
        daten.resize(gelesen);
        inhalte.emplace(std::string(datei), std::move(daten));
    }
    return std::nullopt;
}

// The file as it will be after the installation: the new one, or the one
// already in the folder.
std::shared_ptr<const Dateiinhalt> Kuenftig(const Inhalte& neu, const fs::path& ordner,
                                            const std::string& name) {
    // The aliasing constructor with an empty owner gives a non-owning pointer into the map, valid
    // only while `neu` lives. A file the archive does not bring is read from the folder and can
    // come back null when absent.
    if (const auto it = neu.find(name); it != neu.end()) {
        return std::shared_ptr<const Dateiinhalt>(std::shared_ptr<void>(), &it->second);
    }
    return DateiLesen(ordner / name);
}

// The data files must read the way the program reads them, together with
// the files the archive does not replace.
std::optional<std::string> InhaltePruefen(const Inhalte& neu, const fs::path& ordner) {
    // anbieter.dat and tarife.dat are always checked as a pair, each in the version that will be
    // in place, because the providers' tariffs refer to table numbers counted in tarife.dat.
    const auto anbieterDat = Kuenftig(neu, ordner, "anbieter.dat");
    const auto verzeichnis = AnbieterLaden(anbieterDat.get());
    if (!verzeichnis) {
        return verzeichnis.error().meldung;
    }
    if (verzeichnis->anbieter.empty()) {
        return "Fehler in Datei anbieter.dat: keine Anbieter.";
    }
    const auto tarifeDat = Kuenftig(neu, ordner, "tarife.dat");
    if (!tarifeDat) {
        return "Die Datei tarife.dat fehlt.";
    }
    const std::int32_t tabellen = Tabellenzahl(*tarifeDat);
    // Needs at least one table and room for 2 bytes plus 8 per table: 3 tables need a file of 26
    // bytes or more.
    if (tabellen < 1 || tarifeDat->size() < 2 + 8 * static_cast<std::size_t>(tabellen)) {
        return "Fehler in Datei tarife.dat: das Tabellenverzeichnis fehlt.";
    }
    const BinaerLeser leser(*anbieterDat);
    for (const auto& anbieter : verzeichnis->anbieter) {
        // A position below 1 is forced to count -1, so it fails the same check. The count word
        // must also lie inside the file: with 100 bytes, position 98 passes and 99 fails.
        const std::int32_t position = anbieter.Tarifblockposition;
        const std::int16_t anzahl = position >= 1 ? leser.int16An(position) : -1;
        if (anzahl < 0 || static_cast<std::size_t>(position) + 2 > anbieterDat->size()) {
            return "Fehler in Datei anbieter.dat: der Tarifblock von " + Anfuehren(anbieter.Name) + " fehlt.";
        }
        // Reading beyond the end yields zeros, so a cut block would still
        // read; where its last record ends shows it.
        const auto ende = TarifblockEnde(*anbieterDat, position);
        const auto tarife = TarifblockLesen(*anbieterDat, position);
        // ende may point one past the last byte (size + 1) but no further, and the block must
        // yield exactly the stored number of tariffs.
        if (!ende || *ende > static_cast<std::int64_t>(anbieterDat->size()) + 1 ||
            tarife.size() != static_cast<std::size_t>(anzahl)) {
            return "Fehler in Datei anbieter.dat: der Tarifblock von " + Anfuehren(anbieter.Name) +
                   " ist unvollständig.";
        }
        for (const auto& tarif : tarife) {
            // Table numbers from 0 up to the table count are accepted.
            if (tarif.Tabellennummer > tabellen || tarif.Tabellennummer < 0) {
                return "Fehler in Datei tarife.dat: die Tabelle " + std::to_string(tarif.Tabellennummer) +
                       " fehlt.";
            }
        }
    }
    // vorwahl.dat, ausland.dat and Datum.Dat are read only when the archive brings them; such
    // files already in the folder are not checked again.
    if (const auto it = neu.find("vorwahl.dat"); it != neu.end()) {
        if (const auto v = VorwahlDateiLesen(std::span<const std::uint8_t>(it->second)); !v) {
            return "Fehler in Datei vorwahl.dat: " + v.error().beschreibung;
        }
    }
    if (const auto it = neu.find("ausland.dat"); it != neu.end()) {
        if (const auto a = AuslandDateiLesen(std::span<const std::uint8_t>(it->second)); !a) {
            return "Fehler in Datei ausland.dat: " + a.error().beschreibung;
        }
    }
    if (const auto it = neu.find("Datum.Dat"); it != neu.end()) {
        // A Datum.Dat whose first line gives an empty Tarifstand text is refused.
        if (TarifstandtextBilden(DatumDatErsteZeile(it->second)).empty()) {
            return "Fehler in Datei Datum.Dat: kein Tarifstand.";
        }
    }
    return std::nullopt;
}

// A file of our own next to the target, created exclusively so that nothing
// already lying there (a link planted by someone else) is followed.
std::optional<fs::path> TemporaerSchreiben(const fs::path& ordner, const std::string& name,
                                           const Dateiinhalt& daten) {
    // Temporary name: a dot, the target name and ".neu-" followed by the six characters mkstemp
    // fills in, e.g. ".tarife.dat.neu-Ab12Cd". Ersetzen relies on this layout when it builds the
    // backup name.
    std::string muster = (ordner / ("." + name + ".neu-XXXXXX")).string();
    const int fd = ::mkstemp(muster.data());
    if (fd < 0) {
        return std::nullopt;
    }
    // mkstemp creates the file for its owner only; 0644 makes the installed file readable by all,
    // like an ordinary data file.
    bool ok = ::fchmod(fd, 0644) == 0;
    std::size_t geschrieben = 0;
    while (ok && geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
        // An interrupted write is retried, and a write of zero bytes counts as failure so the loop
        // cannot spin.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        if (ok) {
            geschrieben += static_cast<std::size_t>(n);
        }
    }
    // fsync puts the contents on disk before a rename can make them visible under the real name.
    ok = ok && ::fsync(fd) == 0;
    // close runs even after a failure, and an error from close also fails the write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(muster.c_str());
        return std::nullopt;
    }
    return fs::path(muster);
}

// One file of an installation: its canonical name, its temporary file, the hard link to the old
// file if there was one, and whether the temporary has been renamed onto the target, after which
// the temporary path no longer exists.
struct Ersetzung {
    std::string name;
    fs::path neu;
    std::optional<fs::path> sicherung; // a second name of the old file
    bool ersetzt = false;
};

// Removes each temporary not yet renamed and each backup link still recorded. It runs on every
// exit of Ersetzen, so after success the old files' second names are removed too.
void Aufraeumen(std::vector<Ersetzung>& ersetzungen) {
    for (auto& e : ersetzungen) {
        if (!e.ersetzt) {
            ::unlink(e.neu.c_str());
        }
        if (e.sicherung) {
            ::unlink(e.sicherung->c_str());
        }
    }
}

// Every old file gets a second name first; if a rename then fails the ones
// already done are undone from those names.
std::optional<std::string> Ersetzen(const fs::path& ordner, const Inhalte& inhalte) {
    // Works in three passes in this order: write all temporaries, link all existing targets, then
    // rename. A failure in the first two passes leaves every target untouched.
    std::vector<Ersetzung> ersetzungen;
    for (const auto& [name, daten] : inhalte) {
        auto neu = TemporaerSchreiben(ordner, name, daten);
        if (!neu) {
            Aufraeumen(ersetzungen);
            return "Im Programmordner kann nicht geschrieben werden (" + name + ").";
        }
        ersetzungen.push_back({name, *neu, std::nullopt, false});
    }
    for (auto& e : ersetzungen) {
        const fs::path ziel = ordner / e.name;
        struct stat st {};
        // A target that does not exist gets no backup, so undoing its rename means deleting the
        // new file.
        if (::lstat(ziel.c_str(), &st) != 0) {
            continue;
        }
        // The backup reuses the temporary's random suffix. For "tarife.dat" (10 characters),
        // substr(16) skips "." + name + ".neu-" and leaves "Ab12Cd", giving
        // ".tarife.dat.alt-Ab12Cd".
        fs::path sicherung =
            ordner / ("." + e.name + ".alt-" + e.neu.filename().string().substr(e.name.size() + 6));
        // link gives the old file a second name without copying it, and fails rather than replace
        // a path that already exists.
        if (::link(ziel.c_str(), sicherung.c_str()) != 0) {
            Aufraeumen(ersetzungen);
            return "Die alte Datei " + e.name + " kann nicht gesichert werden.";
        }
        e.sicherung = sicherung;
    }
    for (auto& e : ersetzungen) {
        // rename replaces the target in one step, so each file is at any moment either wholly old
        // or wholly new.
        if (::rename(e.neu.c_str(), (ordner / e.name).c_str()) != 0) {
            for (auto& z : ersetzungen) {
                if (!z.ersetzt) {
                    continue;
                }
                // Renaming the backup over the target brings back the old file. Clearing sicherung
                // records that the backup name is gone, so Aufraeumen leaves the restored file
                // alone.
                if (z.sicherung) {
                    ::rename(z.sicherung->c_str(), (ordner / z.name).c_str());
                    z.sicherung.reset();
                } else {
                    ::unlink((ordner / z.name).c_str());
                }
            }
            // Aufraeumen then deletes the failed temporary, the temporaries not yet reached and
            // the remaining backup links.
            Aufraeumen(ersetzungen);
            return "Die Datei " + e.name + " kann nicht ersetzt werden.";
        }
        e.ersetzt = true;
    }
    Aufraeumen(ersetzungen);
    // The renames reach the disk with the folder.
    if (const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return std::nullopt;
}

} // namespace

// Compares with exact length and without regard to case. The returned view points into
// kTarifdateien, which has static storage, so the view stays valid. Names such as "x/tarife.dat"
// or "../tarife.dat" match no entry and yield an empty view.
std::string_view TarifdateiFuer(std::string_view eintragsname) {
    for (const std::string_view datei : kTarifdateien) {
        if (eintragsname.size() == datei.size() &&
            std::equal(datei.begin(), datei.end(), eintragsname.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return datei;
        }
    }
    return {};
}

Installationsergebnis ArchivInstallieren(std::span<const std::uint8_t> archiv,
                                         const std::filesystem::path& zielordner) {
    // The size cap is applied before libzip sees a single byte.
    if (archiv.size() > kArchivHoechstgroesse) {
        return Fehlschlag("Das Archiv ist zu groß.");
    }
    zip_error_t fehler;
    zip_error_init(&fehler);
    // With freep 0 the source does not own the buffer, so `archiv` must outlive it; the archive is
    // closed before this function returns.
    zip_source_t* quelle = zip_source_buffer_create(archiv.data(), archiv.size(), 0, &fehler);
    if (quelle == nullptr) {
        zip_error_fini(&fehler);
        return Fehlschlag("Das Archiv kann nicht gelesen werden.");
    }
    // ZIP_CHECKCONS makes libzip check the archive's consistency when it opens it. On success the
    // archive owns the source; on failure it does not, hence the explicit zip_source_free.
    std::unique_ptr<zip_t, ZipZu> zip(zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &fehler));
    zip_error_fini(&fehler);
    if (!zip) {
        zip_source_free(quelle);
        return Fehlschlag("Die Datei ist kein gültiges ZIP-Archiv.");
    }
    Inhalte inhalte;
    if (auto meldung = EintraegeLesen(zip.get(), inhalte)) {
        return Fehlschlag(std::move(*meldung));
    }
    // All contents are in memory now, so the archive is closed before the checks and the writing.
    zip.reset();
    if (auto meldung = InhaltePruefen(inhalte, zielordner)) {
        return Fehlschlag(std::move(*meldung));
    }
    if (auto meldung = Ersetzen(zielordner, inhalte)) {
        return Fehlschlag(std::move(*meldung));
    }
    Installationsergebnis ergebnis{true, "", {}};
    // The list follows the map's byte order, e.g. "Datum.Dat" comes before "anbieter.dat" because
    // uppercase letters sort first.
    for (const auto& [name, daten] : inhalte) {
        ergebnis.dateien.push_back(name);
    }
    return ergebnis;
}

Installationsergebnis ArchivdateiInstallieren(const std::filesystem::path& archivdatei,
                                              const std::filesystem::path& zielordner) {
    // O_NONBLOCK keeps the open call from blocking on a FIFO; the type check below then refuses
    // it.
    const int fd = ::open(archivdatei.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Fehlschlag("Das Archiv " + archivdatei.filename().string() + " kann nicht geöffnet werden.");
    }
    struct stat st {};
    // fstat on the open descriptor checks the very file that is read, not whatever the path names
    // later.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fehlschlag("Das Archiv " + archivdatei.filename().string() + " ist keine gewöhnliche Datei.");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kArchivHoechstgroesse) {
        ::close(fd);
        return Fehlschlag("Das Archiv ist zu groß.");
    }
    // Exactly st_size bytes are read: a file that grew afterwards is cut at that size, and one
    // that shrank fails.
    Dateiinhalt daten(static_cast<std::size_t>(st.st_size));
    std::size_t gelesen = 0;
    while (gelesen < daten.size()) {
        const ssize_t n = ::read(fd, daten.data() + gelesen, daten.size() - gelesen);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (gelesen != daten.size()) {
        return Fehlschlag("Das Archiv " + archivdatei.filename().string() + " kann nicht gelesen werden.");
    }
    return ArchivInstallieren(daten, zielordner);
}

} // namespace zarn::update
