#pragma once
// The data files are replaced on disk by the tariff update while the program
// runs, and the pricing must then see the new contents at its very next
// calculation. A Datendatei holds the contents of one file in memory and
// looks at the file (one stat) each time the contents are asked for: the
// caller asks once at the start of a calculation and works on that snapshot.
// With a watch of its folder it looks at the file only when the watch saw
// something change there.

#include "basis/Lesedatei.h"
#include "basis/Ordnerwache.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace zarn {

using Dateiinhalt = std::vector<std::uint8_t>;

class Datendatei {
public:
    // Files larger than this are not Zarn data files (the real ones stay far
    // below a megabyte); they count as unreadable instead of being loaded.
    static constexpr std::uintmax_t kHoechstgroesse = 64u * 1024u * 1024u;

    explicit Datendatei(std::filesystem::path pfad, std::shared_ptr<Ordnerwache> wache = nullptr)
        : pfad_(std::move(pfad)), wache_(std::move(wache)) {}

    const std::filesystem::path& pfad() const { return pfad_; }

    // The file's current contents, read anew when the file changed since the
    // last call (other size, time stamp or inode); nullptr when it cannot be
    // opened or read.
    std::shared_ptr<const Dateiinhalt> inhalt();
    // The same right after another file of the same watch was asked for
    // with inhalt(): trusts that question's answer of the watch instead of
    // asking again, so that one calculation reading two files asks once.
    std::shared_ptr<const Dateiinhalt> inhaltNachAbfrage();
    // Why the last inhalt() gave nullptr.
    Lesefehler fehler() const { return fehler_; }
    // From now on inhalt() gives what it read last without looking at the
    // file again (until it has read it once). For a copy that serves one
    // long calculation, such as the evaluation pricing every logged call:
    // the calculation sees one state of the file, and the next one, on a new
    // copy, sees a replaced file.
    void Festhalten() { festgehalten_ = true; }

private:
    struct Kennung {
        std::uint64_t geraet = 0;
        std::uint64_t inode = 0;
        std::int64_t groesse = -1;
        std::int64_t mtimeNs = 0;
        std::int64_t ctimeNs = 0;
        bool operator==(const Kennung&) const = default;
    };

    std::shared_ptr<const Dateiinhalt> Pruefen();

    std::filesystem::path pfad_;
    std::shared_ptr<Ordnerwache> wache_;
    // The watch's stand when the file was last looked at, and whether the
    // watch sees its changes at all: not for a link, whose target may lie
    // elsewhere, nor for a file with further names in other folders.
    std::uint64_t wachstand_ = 0;
    bool wacheSiehtDatei_ = false;
    Kennung kennung_;
    std::shared_ptr<const Dateiinhalt> inhalt_;
    Lesefehler fehler_ = Lesefehler::Fehlt;
    bool festgehalten_ = false;
};

// Random reads from a file kept open for one operation: for files of which
// a calculation needs only a few places (the zone record of one area code
// in the large vorwahl.dat), so that nothing else of them is read.
class Dateibereiche {
public:
    explicit Dateibereiche(const std::filesystem::path& pfad);
    Dateibereiche(const Dateibereiche&) = delete;
    Dateibereiche& operator=(const Dateibereiche&) = delete;

    bool offen() const { return datei_.has_value(); }
    // `laenge` bytes from the 1-based position; zeros beyond the end of the
    // file and before its start.
    Dateiinhalt Lesen(std::int64_t position, std::size_t laenge) const;
    // The same into a buffer of the caller.
    void LesenIn(std::int64_t position, std::span<std::uint8_t> ziel) const;
    // The size when opened; 0 when not open.
    std::int64_t groesse() const { return datei_ ? static_cast<std::int64_t>(datei_->groesse()) : 0; }

private:
    std::optional<Lesedatei> datei_;
};

// Reads a whole file at once; nullptr when it is not a regular file, cannot
// be opened or read or is larger than Datendatei::kHoechstgroesse (the
// reason then in `fehler`).
std::shared_ptr<const Dateiinhalt> DateiLesen(const std::filesystem::path& pfad,
                                              Lesefehler* fehler = nullptr);

} // namespace zarn
