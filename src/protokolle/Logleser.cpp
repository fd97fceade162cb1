#include "protokolle/Logleser.h"

#include "basis/AllesSchreiben.h"
#include "basis/NeueDatei.h"
#include "basis/Zeichensatz.h"
#include "protokolle/Gespraechssatz.h"
#include "protokolle/Logzeile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
    const mode_t modus = ::stat(vorbild.c_str(), &alt) == 0 ? (alt.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, modus) == 0;
    ok = ok && AllesSchreiben(fd, daten);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(vorlage.c_str());
        return {};
    }
    return vorlage;
}

} // namespace

Logdatei::Logdatei(const std::filesystem::path& pfad) {
    // Without O_NONBLOCK a FIFO put in place of a log would hang the run.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fehler_ = errno == ENOENT || errno == ENOTDIR ? Lesefehler::Fehlt : Lesefehler::Unlesbar;
        return;
    }
    fehler_ = Lesefehler::Unlesbar;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > kLogHoechstgroesse) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    groesse_ = static_cast<std::uint64_t>(st.st_size);
}

Logdatei::~Logdatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<std::string_view> Logdatei::Stueck(std::uint64_t von, std::size_t anzahl) {
    if (fd_ < 0) {
        return std::nullopt;
    }
    if (von >= groesse_) {
        return std::string_view();
    }
    anzahl = static_cast<std::size_t>(std::min<std::uint64_t>(anzahl, groesse_ - von));
    // The buffer keeps its size from piece to piece: only the first piece
    // pays for making it.
    if (puffer_.size() < anzahl) {
        puffer_.resize(anzahl);
    }
    std::size_t gelesen = 0;
    while (gelesen < anzahl) {
        const ssize_t n =
            ::pread(fd_, puffer_.data() + gelesen, anzahl - gelesen, static_cast<off_t>(von + gelesen));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break; // shrunk while reading: take what is there
        }
        gelesen += static_cast<std::size_t>(n);
    }
    return std::string_view(puffer_.data(), gelesen);
}

std::optional<std::string> Logdatei::Alles() {
    const auto stueck = Stueck(0, static_cast<std::size_t>(groesse_));
    if (!stueck) {
        return std::nullopt;
    }
    std::string bytes(*stueck);
    puffer_ = std::string();
    return bytes;
}

namespace {
// 64 KiB of records: a step of the halving search reads a piece of this
// size; a year's log of 25 000 calls has 27 of them.
constexpr std::size_t kStueckbytes = 64 * 1024;
} // namespace

Satzleser::Satzleser(Logdatei& datei, std::size_t laenge)
    : datei_(datei), laenge_(laenge), anzahl_(static_cast<long long>(datei.groesse() / laenge)) {}

long long Satzleser::jeStueck() const {
    return static_cast<long long>(std::max<std::size_t>(1, kStueckbytes / laenge_));
}

std::optional<std::string_view> Satzleser::EinzelnerSatz(long long k) {
    if (erster_ != 0 && k >= erster_ && k < erster_ + jeStueck()) {
        return Satz(k);
    }
    erster_ = 0; // the file's buffer holds this record only
    const auto satz = datei_.Stueck(static_cast<std::uint64_t>(k - 1) * laenge_, laenge_);
    if (!satz || satz->size() != laenge_) {
        return std::nullopt;
    }
    return satz;
}

std::optional<std::string_view> Satzleser::Satz(long long k) {
    const auto jeStueck = this->jeStueck();
    if (erster_ == 0 || k < erster_ || k >= erster_ + jeStueck) {
        erster_ = 0;
        const long long erster = (k - 1) / jeStueck * jeStueck + 1;
        const auto stueck = datei_.Stueck(static_cast<std::uint64_t>(erster - 1) * laenge_,
                                          static_cast<std::size_t>(jeStueck) * laenge_);
        if (!stueck) {
            return std::nullopt;
        }
        stueck_ = *stueck;
        erster_ = erster;
    }
    const auto von = static_cast<std::size_t>(k - erster_) * laenge_;
    if (von + laenge_ > stueck_.size()) {
        return std::nullopt; // the file shrank while it was read
    }
    return stueck_.substr(von, laenge_);
}

namespace {

// The lines of a log read piece by piece; a line ends at CR LF, LF or a
// lone CR, as Zeilen() cuts them. A line longer than a piece is not kept:
// it comes back marked as cut (its length is wrong anyway).
class Zeilenleser {
public:
    // `satzlaenge`: the length of a record's line, looked at first.
    Zeilenleser(Logdatei& datei, std::size_t satzlaenge) : datei_(datei), satzlaenge_(satzlaenge) {}

    // The next line, nullopt at the end; `fehler` is set on a read error.
    std::optional<std::string_view> Naechste() {
        for (;;) {
            const std::string_view rest = std::string_view(puffer_).substr(pos_);
            std::size_t e = std::string_view::npos;
            // Most lines are records: look at the record's end first and
            // check the record for line ends with memchr, not byte by byte.
            if (rest.size() > satzlaenge_ && rest[satzlaenge_] == '\r' &&
                std::memchr(rest.data(), '\r', satzlaenge_) == nullptr &&
                std::memchr(rest.data(), '\n', satzlaenge_) == nullptr) {
                e = satzlaenge_;
            } else {
                const void* cr = std::memchr(rest.data(), '\r', rest.size());
                const void* lf = std::memchr(rest.data(), '\n', rest.size());
                const char* erstes = static_cast<const char*>(cr == nullptr   ? lf
                                                              : lf == nullptr ? cr
                                                                              : std::min(cr, lf));
                if (erstes != nullptr) {
                    e = static_cast<std::size_t>(erstes - rest.data());
                }
            }
            // A CR at the end of the piece may be followed by the LF of the next.
            const bool offenerCr = e != std::string_view::npos && rest[e] == '\r' && e + 1 == rest.size();
            if (e != std::string_view::npos && (!offenerCr || ende_)) {
                std::size_t weiter = e + 1;
                if (rest[e] == '\r' && e + 1 < rest.size() && rest[e + 1] == '\n') {
                    weiter = e + 2;
                }
                pos_ += weiter;
                abgeschnitten = ueberlang_;
                ueberlang_ = false;
                return rest.substr(0, e);
            }
            if (ende_) {
                if (rest.empty() && !ueberlang_) {
                    return std::nullopt;
                }
                pos_ = puffer_.size();
                abgeschnitten = ueberlang_;
                ueberlang_ = false;
                return rest;
            }
            if (!Nachladen()) {
                return std::nullopt;
            }
        }
    }

    bool abgeschnitten = false; // the last line was longer than a piece
    bool fehler = false;

private:
    // Moves the rest to the front and reads the next piece behind it. A
    // rest that fills a piece without a line end is dropped but for its
    // last byte (maybe a CR), so memory stays at two pieces.
    bool Nachladen() {
        std::string_view rest = std::string_view(puffer_).substr(pos_);
        if (rest.size() >= kStueckbytes) {
            ueberlang_ = true;
            rest.remove_prefix(rest.size() - 1);
        }
        std::string neu(rest);
        const auto stueck = datei_.Stueck(gelesen_, kStueckbytes);
        if (!stueck) {
            fehler = true;
            return false;
        }
        gelesen_ += stueck->size();
        ende_ = stueck->empty() || gelesen_ >= datei_.groesse();
        neu.append(*stueck);
        puffer_ = std::move(neu);
        pos_ = 0;
        return true;
    }

    Logdatei& datei_;
    std::size_t satzlaenge_;
    std::string puffer_;
    std::size_t pos_ = 0;
    std::uint64_t gelesen_ = 0;
    bool ende_ = false;
    bool ueberlang_ = false;
};

// The CR and LF bytes of `bytes`, counted in blocks small enough for a
// byte counter, which the compiler counts 16 bytes at a time.
std::size_t Zeilenendbytes(std::string_view bytes) {
    std::size_t anzahl = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t bis = std::min(bytes.size(), i + 255);
        unsigned char block = 0;
        for (; i < bis; ++i) {
            block = static_cast<unsigned char>(block + ((bytes[i] == '\r') | (bytes[i] == '\n')));
        }
        anzahl += block;
    }
    return anzahl;
}

// The records of the period in a log of whole records, each ending in
// CR LF with no other line end inside: the 1-based numbers of those dated
// inside [beginn, ende), in file order. Only the date columns are looked
// at, and only when they differ from the record before (a log holds
// dozens of calls a day). nullopt when the log is not such a file (a
// damaged or blank line, another line end): the line reader then names
// what is wrong. `lesefehler` is set when a piece could not be read.
std::optional<std::vector<long long>> SaetzeImZeitraum(Logdatei& datei, bool crosspoint,
                                                       const Satzdatum& beginn, const Satzdatum& ende,
                                                       bool& lesefehler) {
    const std::size_t laenge = crosspoint ? kCrosspointsatzlaenge : kLogsatzlaenge;
    if (datei.groesse() % laenge != 0) {
        return std::nullopt;
    }
    const std::size_t datumVon = crosspoint ? 2 : 0; // the date's columns, 0-based
    constexpr std::size_t kDatumBytes = 8;
    const auto anzahl = static_cast<long long>(datei.groesse() / laenge);
    const std::size_t jeStueck = std::max<std::size_t>(1, kStueckbytes / laenge);
    std::vector<long long> saetze;
    char vorher[kDatumBytes] = {};
    bool drin = false;
    bool erster = true;
    for (long long k = 0; k < anzahl; k += static_cast<long long>(jeStueck)) {
        const auto stueck = datei.Stueck(static_cast<std::uint64_t>(k) * laenge, jeStueck * laenge);
        if (!stueck) {
            lesefehler = true;
            return std::nullopt;
        }
        const std::size_t hier = stueck->size() / laenge;
        if (hier == 0 || stueck->size() % laenge != 0) {
            return std::nullopt; // shrunk while reading: the line reader takes what is there
        }
        // Two line-end bytes per record, and they stand at its end: then
        // no line of the piece is of another length.
        if (Zeilenendbytes(*stueck) != 2 * hier) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < hier; ++i) {
            const char* satz = stueck->data() + i * laenge;
            if (satz[laenge - 2] != '\r' || satz[laenge - 1] != '\n') {
                return std::nullopt;
            }
            if (erster || std::memcmp(satz + datumVon, vorher, kDatumBytes) != 0) {
                erster = false;
                std::memcpy(vorher, satz + datumVon, kDatumBytes);
                const std::string_view zeile(satz, laenge - 2);
                const Satzdatum datum = crosspoint ? CrosspointSatzdatum(zeile) : EigenesSatzdatum(zeile);
                drin = DatumErreicht(datum, beginn) && !DatumErreicht(datum, ende);
            }
            if (drin) {
                saetze.push_back(k + static_cast<long long>(i) + 1);
            }
        }
    }
    return saetze;
}

} // namespace

Zeitraumlesung ZeitraumLesen(const std::filesystem::path& pfad, bool crosspoint, const Satzdatum& beginn,
                             const Satzdatum& ende, const std::function<void(const Gespraechssatz&)>& je) {
    Zeitraumlesung lesung;
    Logdatei datei(pfad);
    if (!datei.offen()) {
        lesung.gelesen = false;
        lesung.fehler = datei.fehler();
        return lesung;
    }
    const std::size_t zeilenlaenge = (crosspoint ? kCrosspointsatzlaenge : kLogsatzlaenge) - 2;
    Gespraechssatz satz;
    // An intact log (the usual case) is scanned by its date columns and
    // only the period's records are read whole, sorted or not.
    bool lesefehler = false;
    if (const auto saetze = SaetzeImZeitraum(datei, crosspoint, beginn, ende, lesefehler)) {
        Satzleser leser(datei, zeilenlaenge + 2);
        for (const long long k : *saetze) {
            const auto gelesen = leser.Satz(k);
            if (!gelesen) {
                lesung.gelesen = false;
                lesung.fehler = Lesefehler::Unlesbar;
                return lesung;
            }
            const std::string_view zeile = gelesen->substr(0, zeilenlaenge);
            if (crosspoint) {
                CrosspointSatzLesen(zeile, satz);
            } else {
                EigenenSatzLesen(zeile, satz);
            }
            je(satz);
        }
        return lesung;
    }
    if (lesefehler) {
        lesung.gelesen = false;
        lesung.fehler = Lesefehler::Unlesbar;
        return lesung;
    }
    Zeilenleser zeilen(datei, zeilenlaenge);
    long long nummer = 0;
    while (const auto zeile = zeilen.Naechste()) {
        ++nummer;
        if (zeile->empty()) {
            continue;
        }
        if (zeile->size() != zeilenlaenge || zeilen.abgeschnitten) {
            if (lesung.beschaedigteZeilen.size() < kBenannteZeilen) {
                lesung.beschaedigteZeilen.push_back(nummer);
            }
            ++lesung.beschaedigt;
            continue;
        }
        const Satzdatum datum = crosspoint ? CrosspointSatzdatum(*zeile) : EigenesSatzdatum(*zeile);
        if (!DatumErreicht(datum, beginn) || DatumErreicht(datum, ende)) {
            continue;
        }
        if (crosspoint) {
            CrosspointSatzLesen(*zeile, satz);
        } else {
            EigenenSatzLesen(*zeile, satz);
        }
        je(satz);
    }
    if (zeilen.fehler) {
        lesung.gelesen = false;
        lesung.fehler = Lesefehler::Unlesbar;
    }
    return lesung;
}

std::string UebersprungenMeldung(const std::filesystem::path& pfad, const Zeitraumlesung& lesung) {
    std::string text =
        "In der Logdatei " + pfad.string() + " " +
        (lesung.beschaedigt == 1 ? std::string("wurde 1 beschädigte Zeile")
                                 : "wurden " + std::to_string(lesung.beschaedigt) + " beschädigte Zeilen") +
        " übersprungen: Zeile";
    for (std::size_t i = 0; i < lesung.beschaedigteZeilen.size(); ++i) {
        text += (i > 0 ? ", " : " ") + std::to_string(lesung.beschaedigteZeilen[i]);
    }
    const long long weitere = lesung.beschaedigt - static_cast<long long>(lesung.beschaedigteZeilen.size());
    if (weitere > 0) {
        text += " und " + std::to_string(weitere) + " weitere";
    }
    return text + ".";
}

std::string LogFehltMeldung(const std::filesystem::path& pfad, Lesefehler fehler) {
    return "Die Logdatei " + pfad.string() + " " + LesefehlerText(fehler, kLogHoechstgroesse) +
           "; ihre Gespräche fehlen in der Rangliste.";
}

std::filesystem::path Sicherungsname(const std::filesystem::path& pfad) {
    std::string name = pfad.string();
    if (!name.empty()) {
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
            return von > zeile.size() ? std::string_view() : zeile.substr(von - 1, bis - von + 1);
        };
        const Gespraechssatz satz = EigeneZeileLesen(zeile);
        // DM is always right: it is the unit the old program versions
        // wrote, and a euro display setting would make the text "EUR".
        const std::string betrag =
            Geldtext(satz.betrag, {.mitEinheit = true, .euroErlaubt = false}, geld, std::nullopt);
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
    const std::string neu = TemporaerSchreiben(pfad, pfad, repariert);
    if (neu.empty()) {
        return "Die reparierte Datei konnte nicht geschrieben werden.";
    }
    const std::string kopie = TemporaerSchreiben(sicherung, pfad, alt);
    if (kopie.empty()) {
        ::unlink(neu.c_str());
        return "Die Sicherungskopie konnte nicht geschrieben werden.";
    }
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
