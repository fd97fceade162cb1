#include "uebersicht/Tarifdaten.h"

#include <chrono>

namespace zarn {
namespace {

// A year of daily evaluations stays in memory; beyond that the oldest
// state is not worth tracking, the cache simply starts again.
constexpr std::size_t kHoechstzahl = 400;

} // namespace

Tarifdaten::Tarifdaten(const std::filesystem::path& ordner)
    : anbieterDat(ordner / "anbieter.dat"), tarifeDat(ordner / "tarife.dat") {}

Erwartet<bool, AnbieterLadefehler> Tarifdaten::VerzeichnisLaden() {
    auto geladen = AnbieterLaden(anbieterDat);
    if (!geladen) {
        return Unerwartet(std::move(geladen.error()));
    }
    verzeichnis = std::move(*geladen);
    zuordnungen_.clear();
    return true;
}

bool Tarifdaten::QuelleUnveraendert(const std::shared_ptr<const Dateiinhalt>& inhalt) const {
    if (inhalt != quelle_ || tarifwahl_.size() != verzeichnis.anbieter.size()) {
        return false;
    }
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
}

const Anbieterverzeichnis& Tarifdaten::Zuordnung(Datum datum, std::string_view eigeneVorwahl) {
    auto inhalt = anbieterDat.inhalt();
    if (!QuelleUnveraendert(inhalt)) {
        QuelleMerken(inhalt);
    }
    Schluessel schluessel{
        datum.ok() ? static_cast<int>(std::chrono::sys_days{datum}.time_since_epoch().count()) : -999999,
        Ortsnetzschluessel(eigeneVorwahl)};
    if (const auto gefunden = zuordnungen_.find(schluessel); gefunden != zuordnungen_.end()) {
        return gefunden->second;
    }
    if (zuordnungen_.size() >= kHoechstzahl) {
        zuordnungen_.clear();
    }
    // A copy: the chosen tariffs of this date must not become the main
    // window's, nor may the fallback tariff overwrite the user's choice.
    Anbieterverzeichnis kopie = verzeichnis;
    const std::span<const std::uint8_t> bytes =
        inhalt ? std::span<const std::uint8_t>(*inhalt) : std::span<const std::uint8_t>();
    TarifeZuordnen(kopie, bytes, datum, schluessel.ortsnetz, true);
    return zuordnungen_.emplace(std::move(schluessel), std::move(kopie)).first->second;
}

} // namespace zarn
