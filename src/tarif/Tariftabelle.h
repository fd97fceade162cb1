#pragma once
// tarife.dat: for each table number a domestic zone block and a foreign
// group block; each entry points to a working-day and a weekend/holiday rate
// table of up to seven time-of-day slots. TariftabelleLaden loads the one
// table that applies to a provider on a date in the current zone into the
// Tagestarif, which the pricing then works on.

#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Kalender.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zarn {

// The largest rate or amount a tariff can hold, in the file's currency. A
// rate that is negative, not a number, infinite or above it (a damaged or
// hand-made tarife.dat) is no price: its tariff counts as no tariff.
inline constexpr float kHoechsterBetrag = 1000.0f;

// False for NaN as well: every comparison with it fails.
constexpr bool BetragPlausibel(float betrag) {
    return betrag >= 0.0f && betrag <= kHoechsterBetrag;
}

struct Zeitfenster {
    std::int16_t EndeStunde = 0;
    float Verbindungspreis = 0;
    float Minutenpreis = 0;
    std::int16_t Takt1 = 60;
    std::int16_t Takt2 = 60;

    bool operator==(const Zeitfenster&) const = default;
};

struct Tagestarif {
    std::array<zarn::Zeitfenster, 7> Fenster{};
};

// Zone indexes of the main window's zone options.
enum Zone : int {
    ZoneNah = 0,
    Zone50km = 1,
    Zone200km = 2,
    ZoneFern = 3,
    ZoneOrt = 4,
    ZoneMobilbox = 5,
    ZoneD1 = 6,
    ZoneD2 = 7,
    ZoneEPlus = 8,
    ZoneAusland = 9,
    ZoneService = 10,
    ZoneO2 = 11,
    ZoneInternet = 12,
};
inline constexpr int kZonenzahl = 13;

// Offset of a zone's entry inside the domestic block.
int Zonenabstand(int zone);

// Foreign tariff group of the selected country for a table number
// (AuslandsTarifgruppe of the country list); 0 = no foreign tariff.
using AuslandsTarifgruppeFn = std::function<int(std::int32_t tabellennummer)>;

class Tarifdekodierung;

// One rate table as the loader reads it: its slots up to the one ending
// at 24, or up to where a slot made it no tariff (a rate that is not
// BetragPlausibel, slot ends that do not rise), and whether it is a
// tariff. A valid table's slots rise to the one ending at 24, so every
// start time of the day finds its slot among them.
struct Preistabelle {
    std::array<Zeitfenster, 7> fenster{}; // the first `geschrieben` as loaded
    int geschrieben = 0;
    bool gueltig = false;

    // The slot of a start time in seconds since midnight (0 <= t < 86400):
    // the first with t < 3600 * EndeStunde, as ZeitfensterVon finds it in
    // the Tagestarif the table was loaded into.
    int FensterVon(double startSekunden) const {
        for (int k = 0; k + 1 < geschrieben; ++k) {
            if (startSekunden < 3600.0 * fenster[static_cast<std::size_t>(k)].EndeStunde) {
                return k;
            }
        }
        return geschrieben > 0 ? geschrieben - 1 : 0;
    }
};

// Everything one calculation prices against: the directory with each
// provider's AktuellerTarif, the snapshot of tarife.dat taken at the start
// of the calculation, the current zone and, for zone 9, the country's groups.
struct Preiskontext {
    const Anbieterverzeichnis* verzeichnis = nullptr;
    std::span<const std::uint8_t> tarifeDat;
    int zone = ZoneNah;
    AuslandsTarifgruppeFn auslandsTarifgruppe;
    // The day type of one date worked out beforehand (TarifTagtyp), for
    // callers that load many providers' tables for the same date: the
    // holidays are not sought again for each. Other dates work it out.
    Datum tagtypDatum{};
    int tagtyp = 0;
    // The domestic rate tables of exactly these tarifeDat bytes, decoded
    // once; nullptr: every table is read in place.
    const Tarifdekodierung* dekodiert = nullptr;
};

// The domestic rate tables of tarife.dat decoded once, for the callers that
// price many calls (ranking, evaluation, graphs, tables): for every table
// number, zone entry and day kind the slots exactly as the loader leaves
// them in the Tagestarif, and whether the table is valid. Loading one is a
// copy instead of a walk through the file's index with its checks. Foreign
// groups (their count lies in ausland.dat) are read in place.
class Tarifdekodierung {
public:
    explicit Tarifdekodierung(std::span<const std::uint8_t> tarifeDat);

    // The table of number k for a domestic zone; nullptr when k lies
    // outside the decoded numbers (the in-place loader decides).
    const Preistabelle* Inland(std::int32_t k, int zone, bool werktag) const;

private:
    std::int32_t tabellenzahl_ = 0;
    std::vector<std::uint32_t> index_; // per number, zone entry and day kind: into tabellen_
    std::vector<Preistabelle> tabellen_;
};

// Loads the provider's table for the date into `tarif`. Gives the
// provider's Gueltigkeitstext when a valid table was loaded, "" when there is
// none (no tariff; also when a rate of the table or an amount of the tariff
// is not BetragPlausibel). Like the original loader it resets Takt1/Takt2 to 60 and
// the connection fee to 0 in all slots first and leaves EndeStunde and
// Minutenpreis of slots it does not read as they were.
std::string TariftabelleLaden(const Preiskontext& kontext, Tagestarif& tarif, Datum datum, int anbieterIndex);

// The same for a given tariff record (used by TariftabelleLaden).
std::string TariftabelleLaden(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                              const TarifSatz& aktuellerTarif);

// The same without copying the validity text: the record's
// Gueltigkeitstext, nullptr when there is no tariff. For the pricing of many
// providers at once, where a copy per provider costs more than the table.
const std::string* TariftabelleGueltig(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                       int anbieterIndex);
const std::string* TariftabelleGueltig(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                       const TarifSatz& aktuellerTarif);

// The table a tariff prices with on the date, nothing copied: the decoded
// table, or one read in place (foreign groups, a file the decoding leaves
// out) into `puffer`, so the pointer lives as long as the decoding and the
// buffer. nullptr exactly where TariftabelleGueltig says no tariff. For the
// callers that price many calls.
const Preistabelle* PreistabelleGueltig(const Preiskontext& kontext, Datum datum,
                                        const TarifSatz& aktuellerTarif, std::optional<Preistabelle>& puffer);

// The same for every day of a day type (TarifTagtyp).
const Preistabelle* PreistabelleAmTagtyp(const Preiskontext& kontext, int tagtyp,
                                         const TarifSatz& aktuellerTarif,
                                         std::optional<Preistabelle>& puffer);

// The provider's Gueltigkeitstext when it has a table on the date, nullptr
// when not (no tariff), without loading a Tagestarif.
const std::string* TarifGueltig(const Preiskontext& kontext, Datum datum, int anbieterIndex);

// Slot of a start time in seconds since midnight: the first slot with
// t < 3600 * EndeStunde (6 when none is).
int ZeitfensterVon(const Tagestarif& tarif, double startSekunden);

// --- Raw access for the data tools -------------------------------------

struct TarifeIndex {
    std::int32_t inland = 0;  // 1-based position of the domestic zone block
    std::int32_t ausland = 0; // 1-based position of the foreign group block
};

std::int16_t Tabellenzahl(std::span<const std::uint8_t> tarifeDat);
TarifeIndex TabellenIndex(std::span<const std::uint8_t> tarifeDat, std::int32_t tabellennummer);

struct Eintrag {
    std::int32_t werktag = 0;
    std::int32_t wochenende = 0;
};
Eintrag EintragLesen(std::span<const std::uint8_t> tarifeDat, std::int64_t position);

// Slots of a rate table as stored, until the slot ending at 24 (included)
// or seven slots; billing intervals as stored (not replaced by 60).
struct Ratentabelle {
    std::array<Zeitfenster, 7> fenster{};
    int anzahl = 0;
    bool endetUm24 = false;    // a slot with EndeStunde 24 was found
    bool endenSteigend = true; // every slot end is above the previous one
};
Ratentabelle RatentabelleLesen(std::span<const std::uint8_t> tarifeDat, std::int64_t position);

// Looks at every part of tarife.dat a calculation can reach: the index of
// table numbers 1..Tabellenzahl, each domestic block with its eight zone
// entries, the foreign entries of groups 1..hoechsteGruppe(k) and every
// rate table they point to. Reading beyond the end yields zeros, so a cut
// file would still price, wrongly; here anything that lies beyond the end
// (or a position before the start) makes the file damaged. Gives why, in
// German; nullopt for a whole file. A table without a slot ending at 24 is
// a tariff the file leaves open, not damage.
std::optional<std::string> TarifeDatSchaden(std::span<const std::uint8_t> tarifeDat,
                                            const std::function<int(std::int32_t)>& hoechsteGruppe);

} // namespace zarn
