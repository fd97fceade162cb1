#pragma once
// The provider directory. AnbieterLaden reads the directory part of
// anbieter.dat once; whenever the call date changes, TarifeZuordnen reads
// every provider's tariff block again (TariflisteLesen), keeps the tariffs
// valid on that date and offered in the own local network, and chooses each
// provider's AktuellerTarif. The pricing (Tariftabelle, Gespraechspreis)
// works from that AktuellerTarif.

#include "basis/Datendatei.h"
#include "basis/Erwartet.h"
#include "tarif/Kalender.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

class BinaerLeser;

// One tariff record of anbieter.dat, plus Tarifanzahl and Gueltigkeitstext.
struct TarifSatz {
    std::string Tarifname;
    std::string Kennzahl;
    std::int32_t Tabellennummer = 0;
    std::string GueltigAb;
    std::string GueltigBis;
    std::int16_t Merkmale = 0;
    float Mindestumsatz = 0;
    float Zusatzbetrag = 0;
    std::array<std::uint8_t, 4> Reservewert{};
    std::string Homepage;
    std::string Reservetext1;
    std::string Hotline;
    std::string Mail;
    std::string Ortsnetze;
    std::int16_t Reservezahl = 0;
    std::string Anmeldung;
    std::string Reservetext2;

    std::int16_t Tarifanzahl = 0;
    std::string Gueltigkeitstext;

    bool operator==(const TarifSatz&) const = default;
};

enum Merkmal : std::int16_t {
    OhneAnmeldung = 1,
    MitAnmeldung = 2,
    Ersatztarif = 4,
};

struct Anbieter {
    std::string Name;
    std::int32_t Tarifblockposition = 0;
    std::string Tarifwahl;
    std::string Anbietertext;
    std::int16_t Auswahlplatz = -1;
    int Anbieterklasse = 0; // 0 without registration, 1 with registration, 2 minimum turnover
    TarifSatz AktuellerTarif;
};

struct Anbieterverzeichnis {
    std::vector<Anbieter> anbieter;

    int anzahl() const { return static_cast<int>(anbieter.size()); }
};

enum class AnbieterFehler {
    DateiFehlt,
    DateiFehlerhaft,
};

struct AnbieterLadefehler {
    AnbieterFehler art;
    std::string meldung; // the German message start-up shows, complete
};

inline constexpr std::string_view kMeldungAnbieterFehlt =
    "Keine Tarifdaten vorhanden, die Datei anbieter.dat fehlt.";

// Reads the directory part of anbieter.dat. `inhalt` is nullptr when the
// file cannot be opened.
Erwartet<Anbieterverzeichnis, AnbieterLadefehler> AnbieterLaden(const Dateiinhalt* inhalt);
Erwartet<Anbieterverzeichnis, AnbieterLadefehler> AnbieterLaden(Datendatei& anbieterDat);

// Every record of the tariff block at a 1-based position, unfiltered (for
// the data tools). A negative count gives no records; records that would
// start beyond the end of the file are not read (they would be all zeros).
std::vector<TarifSatz> TarifblockLesen(std::span<const std::uint8_t> anbieterDat, std::int32_t position);

// The 1-based position just after the last record of the tariff block at
// `position`, all its counted records read; beyond the file's size when the
// block is cut. No value when a record cannot be read at all.
std::optional<std::int64_t> TarifblockEnde(std::span<const std::uint8_t> anbieterDat, std::int32_t position);

// The key by which Ortsnetze is searched, from the text of the own-area-code
// field: "0201-123456" -> "0201;", "0201" -> "201", "" -> "No".
std::string Ortsnetzschluessel(std::string_view ortVon);

// The key of a date as a tariff record's bounds hold it ("2005-06-01").
std::string Datumsschluessel(Datum datum);
// Whether TariflisteLesen lists a record of a provider's block on the day
// of `datumsschluessel` in the local network of `ortsnetzschluessel`.
bool TarifGilt(const TarifSatz& satz, std::string_view datumsschluessel, std::string_view ortsnetzschluessel);

// The tariffs of one provider valid on `datum` and offered in the local
// network of `ortsnetzschluessel`, in file order, each with Tarifanzahl set.
// An invalid date or provider index gives no tariffs.
std::vector<TarifSatz> TariflisteLesen(std::span<const std::uint8_t> anbieterDat,
                                       const Anbieterverzeichnis& verzeichnis, Datum datum, int anbieterIndex,
                                       std::string_view ortsnetzschluessel);

// Hooks of the provider selection that the tariff choice drives; all may be
// left empty.
struct TarifZuordnungsRueckrufe {
    // A selected provider's line in the selected-providers list changes.
    std::function<void(std::int16_t auswahlplatz, const std::string& anbietertext)> auswahlzeileSetzen;
    // Rebuild the three built-in profiles from the new Anbieterklasse values.
    std::function<void(const Anbieterverzeichnis&)> standardprofileNeuBilden;
    // Refresh the selection lists of the provider window.
    std::function<void()> auswahllistenAuffrischen;
    // Called after each provider; true when the main window is being closed
    // (Endeanforderung) and the program must end at once.
    std::function<bool()> endeAngefordert;
};

void TarifZuordnen(Anbieterverzeichnis& verzeichnis, std::span<const std::uint8_t> anbieterDat, Datum datum,
                   int anbieterIndex, std::string_view ortsnetzschluessel,
                   const TarifZuordnungsRueckrufe& rueckrufe = {});

// Chooses every provider's tariff and class. Returns false when the run was
// cut short by endeAngefordert.
bool TarifeZuordnen(Anbieterverzeichnis& verzeichnis, std::span<const std::uint8_t> anbieterDat, Datum datum,
                    std::string_view ortsnetzschluessel, bool auswahllistenNichtAuffrischen,
                    const TarifZuordnungsRueckrufe& rueckrufe = {});

void GueltigkeitstextBilden(TarifSatz& tarif);

} // namespace zarn
