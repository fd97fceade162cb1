#pragma once
// The price of one call with one provider: the call is split at the slot
// boundaries of the provider's rate table and at midnight, each piece is
// charged in whole billing units, and the connection fee of the start slot
// is added once.

#include "tarif/Tariftabelle.h"

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

struct Preisabschnitt {
    std::string Tarifname;
    double Kosten = 0;

    bool operator==(const Preisabschnitt&) const = default;
};

struct Gespraechspreisergebnis {
    std::string Gueltigkeitstext; // "" = no tariff; nothing else is set then
    double Preis = 0;             // euro incl. VAT
    double Restsekunden = 0;      // seconds left in the last paid unit
    std::string Resttext;         // "42s", or "" when billed per second
    std::vector<Preisabschnitt> Abschnitte;
    double Verbindungspreis = 0; // connection fee of the start slot

    bool keinTarif() const { return Gueltigkeitstext.empty(); }
};

// The price alone, as the overview prices every provider: no texts are
// copied and no pieces collected unless `abschnitte` is given.
struct Gespraechskosten {
    const std::string* gueltigkeitstext = nullptr; // the record's; nullptr = no tariff
    double Preis = 0;
    double Restsekunden = 0;
    bool restInSekunden = false; // the last unit is longer than a second
    double Verbindungspreis = 0;

    bool keinTarif() const { return gueltigkeitstext == nullptr; }
};
// Priced on the provider's tables as they lie (PreistabelleGueltig):
// nothing is copied into a Tagestarif and nothing allocated, so the callers
// that price many calls (overview, ranking, evaluation, graphs, tables)
// take it.
Gespraechskosten GespraechskostenRechnen(const Preiskontext& kontext, Datum datum, int anbieterIndex,
                                         double startSekunden, double dauer,
                                         std::vector<Preisabschnitt>* abschnitte = nullptr);

// Every provider's table of one directory in one zone on working days or on
// the other days, looked up once, and whether the provider switches rates
// at slot boundaries: the callers that price many calls take a provider's
// table from here instead of through tarife.dat's index for each call.
class Tarifplan {
public:
    // For the directory, tarife.dat, zone (and, abroad, the country's
    // groups) and decoding of `kontext`; the plan keeps copies of the
    // tables, nothing of the context.
    Tarifplan(const Preiskontext& kontext, bool werktag);

    bool werktag() const { return werktag_; }
    int anzahl() const { return static_cast<int>(anbieter_.size()); }
    // The table PreistabelleGueltig gives on a day of the plan's kind;
    // nullptr: no tariff. Precondition: 0 <= anbieter < anzahl().
    const Preistabelle* Tabelle(int anbieter) const {
        const Eintrag& e = anbieter_[static_cast<std::size_t>(anbieter)];
        return e.tarif ? &e.tabelle : nullptr;
    }
    bool Wechsel(int anbieter) const { return anbieter_[static_cast<std::size_t>(anbieter)].wechsel; }

private:
    struct Eintrag {
        Preistabelle tabelle;
        bool tarif = false;
        bool wechsel = true;
    };
    bool werktag_;
    std::vector<Eintrag> anbieter_;
};

// The same with the call day's table taken from `plan`, made from this
// context for the kind of the call's day; only a call that runs over
// midnight looks up another day's table. Where the plan does not fit (a
// date that is no day, another kind of day, another directory size) the
// table is looked up as above.
Gespraechskosten GespraechskostenRechnen(const Preiskontext& kontext, const Tarifplan& plan, Datum datum,
                                         int anbieterIndex, double startSekunden, double dauer);

// "42s": the rest text of a call whose last unit is longer than a second.
std::string Restsekundentext(double restsekunden);

// Prices a call starting at `startSekunden` (seconds since midnight, taken
// modulo 86400) lasting `dauer` seconds. `tarif` is the Tagestarif; it holds
// the table of the day on which the call ended afterwards.
Gespraechspreisergebnis Gespraechspreis(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                        int anbieterIndex, double startSekunden, double dauer);

struct Minutenpreisergebnis {
    std::string Gueltigkeitstext; // "" = no tariff
    double Minutenpreis = 0;
    int Takt1 = 0;
    int Takt2 = 0;
    double Verbindungspreis = 0;

    bool keinTarif() const { return Gueltigkeitstext.empty(); }
};

// The rate of the slot that contains the start time; a slot that charges per
// call only gives price per minute and both intervals as 0.
Minutenpreisergebnis Minutenpreis(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                  int anbieterIndex, double startSekunden);

// The same without copying the validity text.
struct Minutenkosten {
    const std::string* gueltigkeitstext = nullptr; // nullptr = no tariff
    double Minutenpreis = 0;
    int Takt1 = 0;
    int Takt2 = 0;
    double Verbindungspreis = 0;

    bool keinTarif() const { return gueltigkeitstext == nullptr; }
};
Minutenkosten MinutenkostenRechnen(const Preiskontext& kontext, Datum datum, int anbieterIndex,
                                   double startSekunden);
Minutenkosten MinutenkostenRechnen(const Preiskontext& kontext, const Tarifplan& plan, Datum datum,
                                   int anbieterIndex, double startSekunden);

// False for the providers that bill the whole call at the rates of the slot
// it starts in.
bool TarifWechselErlaubt(std::string_view anbietername);
bool TarifWechselErlaubt(const Anbieterverzeichnis& verzeichnis, int anbieterIndex);

// "60s" when both intervals are equal, else "60/1s".
std::string Taktstext(int takt1, int takt2);

} // namespace zarn
