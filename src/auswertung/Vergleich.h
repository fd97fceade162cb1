#pragma once
// What the evaluation asks when it compares: the price one logged call
// would have cost. The evaluation does not price by itself; whoever runs it
// hands in a Vergleichsrechner (one provider, or the cheapest provider per
// call), so the evaluation stays free of tariff files and window state.

#include "tarif/Kalender.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Why a call could not be re-priced; shown in the comparison cell.
enum class Vergleichsmarke {
    Keine,
    ZoneUnbekannt, // "Zone?": no partner of that name and no zone option of that text
    KeinTarif,     // "Tarif?": the provider has no price for the call
    NichtWaehlbar, // "NoCbC": the provider cannot be chosen
};

std::string_view Markentext(Vergleichsmarke marke);

// One logged call as the comparison needs it.
struct Vergleichsgespraech {
    Datum datum;
    double start = 0; // seconds since midnight
    double dauer = 0; // seconds
    std::string name; // trimmed partner name as logged (maybe cut to 20 characters)
    std::string zone; // zone text of the record; "" for Crosspoint and repaired lines
    // A call of a router's call list: the number in national form, looked up
    // as if typed (it chooses the zone instead of name and zone text).
    std::string nummer;
};

struct Vergleichspreis {
    // Gross price in the display currency, as the price label shows it
    // (two decimals), when marke is Keine.
    double betrag = 0;
    Vergleichsmarke marke = Vergleichsmarke::Keine;
};

class Vergleichsrechner {
public:
    virtual ~Vergleichsrechner() = default;
    virtual Vergleichspreis Preis(const Vergleichsgespraech& gespraech) = 0;
};

// The comparison prices of one call for several comparisons at once, each
// the price its own Vergleichsrechner would give: the ranking asks for
// every provider of the profile, and the call is priced only once.
class Mehrfachvergleich {
public:
    virtual ~Mehrfachvergleich() = default;
    // One price per comparison, in the order they were named when built.
    virtual void Preise(const Vergleichsgespraech& gespraech, std::vector<Vergleichspreis>& preise) = 0;

    // The prices of every call, exactly those Preise gives called for each
    // call in order. The calls are cut into `teile` consecutive parts (see
    // Teilanfang); `je` gets the part, the call's index and its prices, each
    // part's calls in order. Parts may be priced at the same time on threads
    // of their own: `je` must keep each part's results apart.
    using Jepreis = std::function<void(std::size_t teil, std::size_t gespraech,
                                       const std::vector<Vergleichspreis>& preise)>;
    virtual void AllePreise(std::span<const Vergleichsgespraech> gespraeche, std::size_t teile,
                            const Jepreis& je);
};

// The first call of part `teil` of `anzahl` calls cut into `teile` parts;
// part teil runs up to Teilanfang(teil + 1, ...).
constexpr std::size_t Teilanfang(std::size_t teil, std::size_t anzahl, std::size_t teile) {
    return teile == 0 ? 0 : anzahl * teil / teile;
}

} // namespace zarn
