/*
 * Keeps anbieter.dat and tarife.dat of one folder and caches everything derived from their
 * snapshots. Per-date tariff assignments are keyed by day number and local network, and dates
 * whose valid tariff records coincide share one assignment. The decoded tarife.dat and the
 * Tarifplans per directory, zone and day type are cached as well. ZuordnungZu compares the current
 * snapshot and each provider's tariff choice with the remembered ones, and drops assignments,
 * record sets, blocks, the last hit and the plans when they differ. Plans are keyed by directory
 * addresses, so every path that frees directories also calls PlaeneVergessen.
 */
#include "uebersicht/Tarifdaten.h"

#include <chrono>

namespace zarn {
namespace {

// A year of daily evaluations stays in memory; beyond that the oldest
// state is not worth tracking, the cache simply starts again.
constexpr std::size_t kHoechstzahl = 400;

} // namespace

namespace {

std::shared_ptr<Ordnerwache> WacheFuer(const std::filesystem::path& ordner) {
    // An empty folder is watched as the current directory ".".
    return std::make_shared<Ordnerwache>(ordner.empty() ? std::filesystem::path(".") : ordner);
}

} // namespace

Tarifdaten::Tarifdaten(const std::filesystem::path& ordner) : Tarifdaten(ordner, WacheFuer(ordner)) {}

std::shared_ptr<Ordnerwache> Tarifdaten::Wache(const std::filesystem::path& ordner) {
    return WacheFuer(ordner);
}

Tarifdaten::Tarifdaten(const std::filesystem::path& ordner, std::shared_ptr<Ordnerwache> wache)
    : anbieterDat(ordner / "anbieter.dat", wache), tarifeDat(ordner / "tarife.dat", wache) {}

void Tarifdaten::OrdnerWechseln(const std::filesystem::path& ordner) {
    // Paths are compared as given, so the same folder spelled differently counts as a change and
    // drops all caches.
    if (anbieterDat.pfad() == ordner / "anbieter.dat") {
        return;
    }
    const auto wache = WacheFuer(ordner);
    anbieterDat = Datendatei(ordner / "anbieter.dat", wache);
    tarifeDat = Datendatei(ordner / "tarife.dat", wache);
    // Everything derived from the old files goes. The decoding is kept until Stand sees a snapshot
    // other than dekodiertAus_.
    quelle_.reset();
    tarifwahl_.clear();
    zuordnungen_.clear();
    gleiche_.clear();
    bloecke_.clear();
    letzte_ = {};
    PlaeneVergessen();
}

Erwartet<bool, AnbieterLadefehler> Tarifdaten::VerzeichnisLaden() {
    auto geladen = AnbieterLaden(anbieterDat);
    if (!geladen) {
        return Unerwartet(std::move(geladen.error()));
    }
    // Only a successful read replaces the directory. The assignments were copied from the old
    // directory and are dropped, while quelle_ and tarifwahl_ stay for the next comparison.
    verzeichnis = std::move(*geladen);
    zuordnungen_.clear();
    gleiche_.clear();
    bloecke_.clear();
    letzte_ = {};
    PlaeneVergessen();
    return true;
}

bool Tarifdaten::QuelleUnveraendert(const std::shared_ptr<const Dateiinhalt>& inhalt) const {
    // The snapshot is compared by pointer, and a provider count that differs from the remembered
    // one always forces a rebuild.
    if (inhalt != quelle_ || tarifwahl_.size() != verzeichnis.anbieter.size()) {
        return false;
    }
    if (verzeichnisFest_) {
        return true;
    }
    // A provider whose block position or Tarifwahl differs from the remembered pair invalidates
    // every assignment.
    for (std::size_t i = 0; i < tarifwahl_.size(); ++i) {
        const Anbieter& a = verzeichnis.anbieter[i];
        if (tarifwahl_[i].first != a.Tarifblockposition || tarifwahl_[i].second != a.Tarifwahl) {
            return false;
        }
    }
    return true;
}

void Tarifdaten::QuelleMerken(std::shared_ptr<const Dateiinhalt> inhalt) {
    quelle_ = std::move(inhalt);
    tarifwahl_.clear();
    tarifwahl_.reserve(verzeichnis.anbieter.size());
    for (const Anbieter& a : verzeichnis.anbieter) {
        tarifwahl_.emplace_back(a.Tarifblockposition, a.Tarifwahl);
    }
    zuordnungen_.clear();
    gleiche_.clear();
    bloecke_.clear();
    letzte_ = {};
    PlaeneVergessen();
}

const Anbieterverzeichnis& Tarifdaten::Zuordnung(Datum datum, std::string_view eigeneVorwahl) {
    return ZuordnungZu(anbieterDat.inhalt(), datum, eigeneVorwahl);
}

Tarifdaten::Rechenstand Tarifdaten::Stand(Datum datum, std::string_view eigeneVorwahl) {
    Tarifstand tarife{tarifeDat.inhalt()};
    if (tarife.inhalt != dekodiertAus_) {
        dekodiertAus_ = tarife.inhalt;
        dekodiert_ = std::make_unique<const Tarifdekodierung>(tarife.bytes());
        // Plans made with the previous decoding are dropped along with it.
        PlaeneVergessen();
    }
    const Tarifdekodierung* dekodiert = dekodiert_.get();
    return {std::move(tarife), ZuordnungZu(anbieterDat.inhaltNachAbfrage(), datum, eigeneVorwahl), dekodiert};
}

const Anbieterverzeichnis& Tarifdaten::ZuordnungZu(std::shared_ptr<const Dateiinhalt> inhalt, Datum datum,
                                                   std::string_view eigeneVorwahl) {
    if (!QuelleUnveraendert(inhalt)) {
        QuelleMerken(inhalt);
    }
    // Compares the area code as typed, before Ortsnetzschluessel normalises it. Another spelling
    // of the same area code misses here and is then found in zuordnungen_.
    if (letzte_.verzeichnis != nullptr && letzte_.datum == datum && letzte_.eigeneVorwahl == eigeneVorwahl) {
        return *letzte_.verzeichnis;
    }
    Schluessel schluessel{
        datum.ok() ? static_cast<int>(std::chrono::sys_days{datum}.time_since_epoch().count()) : -999999,
        Ortsnetzschluessel(eigeneVorwahl)};
    // The directory is filled in below, once it is found or made; until then the null pointer
    // keeps the fast path off.
    letzte_ = {datum, std::string(eigeneVorwahl), nullptr};
    if (const auto gefunden = zuordnungen_.find(schluessel); gefunden != zuordnungen_.end()) {
        letzte_.verzeichnis = gefunden->second.get();
        return *gefunden->second;
    }
    // At 400 assignments the cache starts over. The plans go too, because their keys hold the
    // addresses of the directories now freed, which a new directory could reuse.
    if (zuordnungen_.size() >= kHoechstzahl) {
        zuordnungen_.clear();
        gleiche_.clear();
        PlaeneVergessen();
    }
    const std::span<const std::uint8_t> bytes =
        inhalt ? std::span<const std::uint8_t>(*inhalt) : std::span<const std::uint8_t>();
    // The choice depends on the day only through the records valid on it:
    // a day with the same valid records takes the assignment made before.
    std::shared_ptr<const Anbieterverzeichnis>* gleich = nullptr;
    std::vector<std::uint64_t> gueltig;
    if (datum.ok() && GueltigeSaetze(bytes, datum, schluessel.ortsnetz, gueltig)) {
        // operator[] inserts an empty slot for an unseen record set, and it is filled with the new
        // directory below. A block of more than 64 records or an invalid date leaves gleich null,
        // so that day shares nothing.
        gleich = &gleiche_[{schluessel.ortsnetz, std::move(gueltig)}];
    }
    if (gleich == nullptr || *gleich == nullptr) {
        // A copy: the chosen tariffs of this date must not become the main
        // window's, nor may the fallback tariff overwrite the user's choice.
        auto kopie = std::make_shared<Anbieterverzeichnis>(verzeichnis);
        TarifeZuordnen(*kopie, bytes, datum, schluessel.ortsnetz, true);
        if (gleich != nullptr) {
            *gleich = kopie;
        }
        letzte_.verzeichnis =
            zuordnungen_.emplace(std::move(schluessel), std::move(kopie)).first->second.get();
    } else {
        // Another day with the same valid records already made this directory, so its shared_ptr
        // is reused rather than a new copy made.
        letzte_.verzeichnis = zuordnungen_.emplace(std::move(schluessel), *gleich).first->second.get();
    }
    return *letzte_.verzeichnis;
}

void Tarifdaten::PlaeneVergessen() {
    plaene_.clear();
    letzterPlan_ = {};
    letzterPlanWert_ = nullptr;
}

const Tarifplan* Tarifdaten::Plan(const Rechenstand& stand, int zone, bool werktag) {
    if (zone == ZoneAusland) {
        return nullptr;
    }
    // Keyed by the directory's address. When the Rechenstand comes from Stand, that directory is
    // an assignment held in zuordnungen_, and the plan is dropped whenever that cache is cleared.
    const Planschluessel schluessel{&stand.verzeichnis, zone, werktag};
    if (letzterPlanWert_ != nullptr && schluessel == letzterPlan_) {
        return letzterPlanWert_;
    }
    auto& plan = plaene_[schluessel];
    if (!plan) {
        Preiskontext kontext{&stand.verzeichnis, stand.tarife.bytes(), zone, {}};
        kontext.dekodiert = stand.dekodiert;
        plan = std::make_unique<const Tarifplan>(kontext, werktag);
    }
    letzterPlan_ = schluessel;
    letzterPlanWert_ = plan.get();
    return letzterPlanWert_;
}

bool Tarifdaten::GueltigeSaetze(std::span<const std::uint8_t> anbieterDat, Datum datum,
                                std::string_view ortsnetz, std::vector<std::uint64_t>& gueltig) {
    // Blocks are read once per provider count and are cleared again in QuelleMerken and
    // VerzeichnisLaden.
    if (bloecke_.size() != verzeichnis.anbieter.size()) {
        bloecke_.clear();
        bloecke_.reserve(verzeichnis.anbieter.size());
        for (const Anbieter& a : verzeichnis.anbieter) {
            bloecke_.push_back(TarifblockLesen(anbieterDat, a.Tarifblockposition));
        }
    }
    const std::string tag = Datumsschluessel(datum);
    gueltig.reserve(bloecke_.size());
    for (const auto& block : bloecke_) {
        // Bit i marks record i of a provider's block, so records 0 and 2 being valid give 5. More
        // than 64 records do not fit in the bits, so the day shares nothing.
        if (block.size() > 64) {
            return false;
        }
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (TarifGilt(block[i], tag, ortsnetz)) {
                bits |= std::uint64_t{1} << i;
            }
        }
        gueltig.push_back(bits);
    }
    return true;
}

} // namespace zarn
