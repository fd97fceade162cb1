#include "archiv/Archivinstallation.h"

#include "basis/BinaerLeser.h"
#include "basis/Datendatei.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Tariftabelle.h"
#include "zonen/AuslandDatei.h"
#include "zonen/Tarifstand.h"
#include "zonen/VorwahlDatei.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zarn::update {
namespace {

namespace fs = std::filesystem;
using Inhalte = std::map<std::string, Dateiinhalt>;

Installationsergebnis Fehlschlag(std::string meldung) {
    return {false, std::move(meldung), {}};
}

std::string Anfuehren(std::string_view name) {
    // Entry names are arbitrary bytes; only printable ASCII goes into a
    // message, the rest shows as "?".
    std::string text = "„";
    for (const char c : name.substr(0, 80)) {
        text += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return text + "“";
}

struct ZipZu {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipDateiZu {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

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
    const zip_int64_t anzahl = zip_get_num_entries(archiv, 0);
    if (anzahl < kArchiveintraege) {
        return "Das Archiv enthält weniger als vier Dateien.";
    }
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(kArchiveintraege); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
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
        if (inhalte.contains(std::string(datei))) {
            return "Das Archiv enthält " + std::string(datei) + " mehrfach.";
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
            return "Der Eintrag " + Anfuehren(name) + " ist verschlüsselt.";
        }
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
        if (gelesen != stat.size) {
            return "Der Eintrag " + Anfuehren(name) + " ist beschädigt.";
        }
        daten.resize(gelesen);
        inhalte.emplace(std::string(datei), std::move(daten));
    }
    return std::nullopt;
}

// What an installation does to the target folder: files written and files
// removed (restoring the state before an installation that added them).
struct Plan {
    Inhalte schreiben;
    std::set<std::string> entfernen;
};

// Where a data file is in use from: the folder of an installed program's
// bundled files stands in for every file the target folder does not hold,
// as the program reads them.
class Tarifsatz {
public:
    Tarifsatz(const Plan& plan, const fs::path& ordner, const fs::path& mitgeliefert)
        : plan_(plan), ordner_(ordner), mitgeliefert_(mitgeliefert) {}

    // The file lies in the target folder after the installation.
    bool ImZielordner(const std::string& name) const {
        struct stat st {};
        return plan_.schreiben.contains(name) ||
               (!plan_.entfernen.contains(name) && ::stat((ordner_ / name).c_str(), &st) == 0 &&
                S_ISREG(st.st_mode));
    }

    // The file as it will be after the installation: the new one, or the
    // one in use already; nullptr when there is none.
    std::shared_ptr<const Dateiinhalt> Kuenftig(const std::string& name) const {
        if (const auto it = plan_.schreiben.find(name); it != plan_.schreiben.end()) {
            return std::shared_ptr<const Dateiinhalt>(std::shared_ptr<void>(), &it->second);
        }
        if (ImZielordner(name)) {
            return DateiLesen(ordner_ / name);
        }
        return mitgeliefert_.empty() ? nullptr : DateiLesen(mitgeliefert_ / name);
    }

private:
    const Plan& plan_;
    const fs::path& ordner_;
    const fs::path& mitgeliefert_;
};

// Every provider's tariff block in anbieter.dat is whole, and every table
// it names is in the directory of tarife.dat (of `tabellen` tables).
std::optional<std::string> TarifbloeckePruefen(const Anbieterverzeichnis& verzeichnis,
                                               const Dateiinhalt& anbieterDat, const Dateiinhalt& tarifeDat,
                                               std::int32_t tabellen) {
    const BinaerLeser leser(anbieterDat);
    for (const auto& anbieter : verzeichnis.anbieter) {
        const std::int32_t position = anbieter.Tarifblockposition;
        const std::int16_t anzahl = position >= 1 ? leser.int16An(position) : -1;
        if (anzahl < 0 || static_cast<std::size_t>(position) + 2 > anbieterDat.size()) {
            return "Fehler in Datei anbieter.dat: der Tarifblock von " + Anfuehren(anbieter.Name) + " fehlt.";
        }
        // Reading beyond the end yields zeros, so a cut block would still
        // read; where its last record ends shows it.
        const auto ende = TarifblockEnde(anbieterDat, position);
        const auto tarife = TarifblockLesen(anbieterDat, position);
        if (!ende || *ende > static_cast<std::int64_t>(anbieterDat.size()) + 1 ||
            tarife.size() != static_cast<std::size_t>(anzahl)) {
            return "Fehler in Datei anbieter.dat: der Tarifblock von " + Anfuehren(anbieter.Name) +
                   " ist unvollständig.";
        }
        for (const auto& tarif : tarife) {
            const TarifeIndex index =
                tarif.Tabellennummer > 0 ? TabellenIndex(tarifeDat, tarif.Tabellennummer) : TarifeIndex{1, 1};
            if (tarif.Tabellennummer > tabellen || tarif.Tabellennummer < 0 ||
                (index.inland <= 0 && index.ausland <= 0)) {
                return "Fehler in Datei tarife.dat: die Tabelle " + std::to_string(tarif.Tabellennummer) +
                       " fehlt.";
            }
        }
    }
    return std::nullopt;
}

// Every file is read whole, also the ones the archive does not replace
// but the new ones rely on (ausland.dat names the foreign groups of
// tarife.dat).
std::optional<std::string> AuslandUndTarifePruefen(const Tarifsatz& satz, const Inhalte& neu,
                                                   const Dateiinhalt& tarifeDat) {
    std::optional<AuslandDatei> ausland;
    if (const auto auslandDat = satz.Kuenftig("ausland.dat")) {
        auto a = AuslandDateiLesen(std::span<const std::uint8_t>(*auslandDat));
        if (!a) {
            return "Fehler in Datei ausland.dat: " + a.error().beschreibung + ".";
        }
        if (const auto schaden = AuslandDateiSchaden(*a)) {
            return "Fehler in Datei ausland.dat: " + *schaden + ".";
        }
        ausland = std::move(*a);
    } else if (neu.contains("ausland.dat")) {
        return "Die Datei ausland.dat fehlt.";
    }
    // The highest group per column, from the matrix the file holds whole.
    std::vector<int> gruppen(ausland ? static_cast<std::size_t>(ausland->spaltenzahl) + 1 : 0, 0);
    for (int r = 0; ausland && r < ausland->laenderzahl; ++r) {
        for (int k = 1; k <= ausland->spaltenzahl; ++k) {
            auto& hoechste = gruppen[static_cast<std::size_t>(k)];
            hoechste = std::max<int>(hoechste, ausland->gruppe(r, k));
        }
    }
    const auto hoechsteGruppe = [&gruppen](std::int32_t k) {
        return k >= 0 && static_cast<std::size_t>(k) < gruppen.size() ? gruppen[static_cast<std::size_t>(k)]
                                                                      : 0;
    };
    if (const auto schaden = TarifeDatSchaden(tarifeDat, hoechsteGruppe)) {
        return "Fehler in Datei tarife.dat: " + *schaden + ".";
    }
    return std::nullopt;
}

// The data files must read the way the program reads them, together with
// the files the archive does not replace.
std::optional<std::string> InhaltePruefen(const Tarifsatz& satz, const Inhalte& neu) {
    const auto anbieterDat = satz.Kuenftig("anbieter.dat");
    const auto verzeichnis = AnbieterLaden(anbieterDat.get());
    if (!verzeichnis) {
        return verzeichnis.error().meldung;
    }
    if (verzeichnis->anbieter.empty()) {
        return "Fehler in Datei anbieter.dat: keine Anbieter.";
    }
    const auto tarifeDat = satz.Kuenftig("tarife.dat");
    if (!tarifeDat) {
        return "Die Datei tarife.dat fehlt.";
    }
    const std::int32_t tabellen = Tabellenzahl(*tarifeDat);
    if (tabellen < 1 || tarifeDat->size() < 2 + 8 * static_cast<std::size_t>(tabellen)) {
        return "Fehler in Datei tarife.dat: das Tabellenverzeichnis fehlt.";
    }
    if (auto fehler = TarifbloeckePruefen(*verzeichnis, *anbieterDat, *tarifeDat, tabellen)) {
        return fehler;
    }
    if (auto fehler = AuslandUndTarifePruefen(satz, neu, *tarifeDat)) {
        return fehler;
    }
    if (const auto it = neu.find("vorwahl.dat"); it != neu.end()) {
        if (const auto schaden = VorwahlDateiSchaden(std::span<const std::uint8_t>(it->second))) {
            return "Fehler in Datei vorwahl.dat: " + *schaden + ".";
        }
    }
    if (const auto it = neu.find("Datum.Dat"); it != neu.end()) {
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
    std::string muster = (ordner / ("." + name + ".neu-XXXXXX")).string();
    const int fd = ::mkstemp(muster.data());
    if (fd < 0) {
        return std::nullopt;
    }
    bool ok = ::fchmod(fd, 0644) == 0;
    std::size_t geschrieben = 0;
    while (ok && geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        if (ok) {
            geschrieben += static_cast<std::size_t>(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(muster.c_str());
        return std::nullopt;
    }
    return fs::path(muster);
}

struct Ersetzung {
    std::string name;
    fs::path neu;           // empty: the file is removed
    bool gesichert = false; // the old file has a second name in the new backup
    bool ersetzt = false;
};

void OrdnerSichern(const fs::path& ordner) {
    // The renames reach the disk with the folder.
    if (const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool ListeSchreiben(const fs::path& datei, const std::vector<std::string>& namen) {
    std::string text;
    for (const auto& name : namen) {
        text += name + "\n";
    }
    const auto temporaer = TemporaerSchreiben(datei.parent_path(), datei.filename().string(),
                                              Dateiinhalt(text.begin(), text.end()));
    return temporaer && ::rename(temporaer->c_str(), datei.c_str()) == 0;
}

// Every old file gets a second name in a new backup folder first; if a
// rename then fails the ones already done are undone from those names. When
// all are renamed the new backup takes the place of the previous one.
std::optional<std::string> Ersetzen(const fs::path& ordner, const Plan& plan) {
    std::string muster = (ordner / ("." + std::string(kSicherungsordner) + ".neu-XXXXXX")).string();
    if (::mkdtemp(muster.data()) == nullptr) {
        return "Im Programmordner kann nicht geschrieben werden (" + std::string(kSicherungsordner) + ").";
    }
    const fs::path sicherung = muster;
    std::vector<Ersetzung> ersetzungen;
    const auto aufgeben = [&](std::string meldung) {
        for (auto& e : ersetzungen) {
            if (!e.ersetzt && !e.neu.empty()) {
                ::unlink(e.neu.c_str());
            }
        }
        std::error_code fehler;
        fs::remove_all(sicherung, fehler);
        return std::optional<std::string>(std::move(meldung));
    };
    for (const auto& [name, daten] : plan.schreiben) {
        auto neu = TemporaerSchreiben(ordner, name, daten);
        if (!neu) {
            return aufgeben("Im Programmordner kann nicht geschrieben werden (" + name + ").");
        }
        ersetzungen.push_back({name, *neu, false, false});
    }
    for (const auto& name : plan.entfernen) {
        ersetzungen.push_back({name, {}, false, false});
    }
    for (auto& e : ersetzungen) {
        const fs::path ziel = ordner / e.name;
        struct stat st {};
        if (::lstat(ziel.c_str(), &st) != 0) {
            continue;
        }
        if (::link(ziel.c_str(), (sicherung / e.name).c_str()) != 0) {
            return aufgeben("Die alte Datei " + e.name + " kann nicht gesichert werden.");
        }
        e.gesichert = true;
    }
    // Restoring the state before: what this installation adds where there
    // was nothing goes again.
    std::vector<std::string> hinzugekommen;
    for (auto& e : ersetzungen) {
        const fs::path ziel = ordner / e.name;
        const bool ok = e.neu.empty() ? !e.gesichert || ::unlink(ziel.c_str()) == 0
                                      : ::rename(e.neu.c_str(), ziel.c_str()) == 0;
        if (!ok) {
            for (auto& z : ersetzungen) {
                if (!z.ersetzt) {
                    continue;
                }
                if (z.gesichert) {
                    ::rename((sicherung / z.name).c_str(), (ordner / z.name).c_str());
                } else {
                    ::unlink((ordner / z.name).c_str());
                }
            }
            return aufgeben("Die Datei " + e.name + " kann nicht ersetzt werden.");
        }
        e.ersetzt = true;
        if (!e.neu.empty() && !e.gesichert) {
            hinzugekommen.push_back(e.name);
        }
    }
    // The new files are in place; the old ones become the backup. Should
    // that fail the update still counts: the backup is an extra. A backup
    // without its list of added files would not give back the state before,
    // so it is none.
    std::error_code fehler;
    fs::remove_all(ordner / kSicherungsordner, fehler);
    if ((!hinzugekommen.empty() && !ListeSchreiben(sicherung / kHinzugekommen, hinzugekommen)) ||
        ::rename(sicherung.c_str(), (ordner / kSicherungsordner).c_str()) != 0) {
        fs::remove_all(sicherung, fehler);
    }
    OrdnerSichern(ordner);
    return std::nullopt;
}

Installationsergebnis Installieren(Plan plan, const fs::path& zielordner, const fs::path& mitgeliefert) {
    const Tarifsatz satz(plan, zielordner, mitgeliefert);
    // anbieter.dat and tarife.dat are read from one folder: beside a new one
    // in the data folder the bundled other one is needed there, too.
    if (!mitgeliefert.empty() && satz.ImZielordner("anbieter.dat") != satz.ImZielordner("tarife.dat")) {
        const std::string fehlt = satz.ImZielordner("anbieter.dat") ? "tarife.dat" : "anbieter.dat";
        const auto daten = DateiLesen(mitgeliefert / fehlt);
        if (!daten) {
            return Fehlschlag("Die mitgelieferte Datei " + fehlt + " fehlt.");
        }
        plan.schreiben.emplace(fehlt, *daten);
    }
    if (auto meldung = InhaltePruefen(satz, plan.schreiben)) {
        return Fehlschlag(std::move(*meldung));
    }
    if (auto meldung = Ersetzen(zielordner, plan)) {
        return Fehlschlag(std::move(*meldung));
    }
    Installationsergebnis ergebnis{true, "", {}, {}};
    for (const auto& [name, daten] : plan.schreiben) {
        ergebnis.dateien.push_back(name);
    }
    ergebnis.entfernt.assign(plan.entfernen.begin(), plan.entfernen.end());
    return ergebnis;
}

} // namespace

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
                                         const std::filesystem::path& zielordner,
                                         const std::filesystem::path& mitgeliefert) {
    if (archiv.size() > kArchivHoechstgroesse) {
        return Fehlschlag("Das Archiv ist zu groß.");
    }
    zip_error_t fehler;
    zip_error_init(&fehler);
    zip_source_t* quelle = zip_source_buffer_create(archiv.data(), archiv.size(), 0, &fehler);
    if (quelle == nullptr) {
        zip_error_fini(&fehler);
        return Fehlschlag("Das Archiv kann nicht gelesen werden.");
    }
    std::unique_ptr<zip_t, ZipZu> zip(zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &fehler));
    zip_error_fini(&fehler);
    if (!zip) {
        zip_source_free(quelle);
        return Fehlschlag("Die Datei ist kein gültiges ZIP-Archiv.");
    }
    Plan plan;
    if (auto meldung = EintraegeLesen(zip.get(), plan.schreiben)) {
        return Fehlschlag(std::move(*meldung));
    }
    zip.reset();
    return Installieren(std::move(plan), zielordner, mitgeliefert);
}

Installationsergebnis TarifeWiederherstellen(const std::filesystem::path& zielordner,
                                             const std::filesystem::path& mitgeliefert) {
    Plan plan;
    const fs::path sicherung = zielordner / kSicherungsordner;
    for (const std::string_view name : kTarifdateien) {
        const fs::path datei = sicherung / name;
        struct stat st {};
        if (::lstat(datei.c_str(), &st) != 0) {
            continue;
        }
        const auto daten = DateiLesen(datei);
        if (!daten) {
            return Fehlschlag("Die gesicherte Datei " + std::string(name) + " kann nicht gelesen werden.");
        }
        plan.schreiben.emplace(std::string(name), *daten);
    }
    struct stat st {};
    if (::lstat((sicherung / kHinzugekommen).c_str(), &st) == 0) {
        const auto liste = DateiLesen(sicherung / kHinzugekommen);
        if (!liste) {
            return Fehlschlag("Die Sicherung ist beschädigt (" + std::string(kHinzugekommen) + ").");
        }
        std::string_view rest(reinterpret_cast<const char*>(liste->data()), liste->size());
        while (!rest.empty()) {
            const std::size_t ende = std::min(rest.find('\n'), rest.size());
            const std::string_view name = rest.substr(0, ende);
            rest.remove_prefix(std::min(ende + 1, rest.size()));
            if (name.empty() || TarifdateiFuer(name) != name || plan.schreiben.contains(std::string(name))) {
                return Fehlschlag("Die Sicherung ist beschädigt (" + std::string(kHinzugekommen) + ").");
            }
            if (::lstat((zielordner / name).c_str(), &st) == 0) {
                plan.entfernen.emplace(name);
            }
        }
    }
    if (plan.schreiben.empty() && plan.entfernen.empty()) {
        return Fehlschlag("Es sind keine vorherigen Tarife gesichert.");
    }
    // The backup is checked like an archive: the files it does not hold
    // stay (or come from the bundled folder), and must fit the ones it
    // brings back.
    return Installieren(std::move(plan), zielordner, mitgeliefert);
}

Installationsergebnis ArchivdateiInstallieren(const std::filesystem::path& archivdatei,
                                              const std::filesystem::path& zielordner,
                                              const std::filesystem::path& mitgeliefert) {
    const int fd = ::open(archivdatei.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Fehlschlag("Das Archiv " + archivdatei.filename().string() + " kann nicht geöffnet werden.");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fehlschlag("Das Archiv " + archivdatei.filename().string() + " ist keine gewöhnliche Datei.");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kArchivHoechstgroesse) {
        ::close(fd);
        return Fehlschlag("Das Archiv ist zu groß.");
    }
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
    return ArchivInstallieren(daten, zielordner, mitgeliefert);
}

} // namespace zarn::update
