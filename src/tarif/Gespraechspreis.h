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
Gespraechskosten GespraechskostenRechnen(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                         int anbieterIndex, double startSekunden, double dauer,
                                         std::vector<Preisabschnitt>* abschnitte = nullptr);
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
Minutenkosten MinutenkostenRechnen(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                   int anbieterIndex, double startSekunden);

// False for the providers that bill the whole call at the rates of the slot
// it starts in.
bool TarifWechselErlaubt(std::string_view anbietername);
bool TarifWechselErlaubt(const Anbieterverzeichnis& verzeichnis, int anbieterIndex);

// "60s" when both intervals are equal, else "60/1s".
std::string Taktstext(int takt1, int takt2);

} // namespace zarn
