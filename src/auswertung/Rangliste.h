#pragma once
// The provider ranking of the logged calls: what the calls of a period
// would have cost with each provider, and with the cheapest provider per
// call, cheapest first. The calls of the period are read from the logs by
// the evaluation's record readers and priced by the evaluation's own
// comparison, so the ranking never disagrees with the window's comparison
// column. Unlike the window's evaluation it takes every call of the period
// wherever it stands (a log out of date order loses none) and skips a
// damaged line instead of reading the whole log without zones.
//
//   logs ──ZeitraumLesen──> each call of the period
//     ──every provider's Vergleichsrechner──> sums, unpriced calls named
//   rows ──RanglisteAlsListe / NichtBepreisteAlsListe──> CSV / JSON

#include "auswertung/Auswertungsrechnung.h"
#include "auswertung/Vergleich.h"
#include "basis/Listenausgabe.h"
#include "tarif/Geldtext.h"
#include "tarif/Kalender.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zarn {

inline constexpr int kGuenstigsterJeGespraech = -1;
inline constexpr std::string_view kGuenstigsterJeGespraechText = "günstigster Anbieter je Gespräch";
// Unpriced calls named per provider; the count is always whole. A provider
// without foreign tariffs may miss thousands of calls, and a list of all of
// them would bury the ranking.
inline constexpr std::size_t kBenannteHoechstens = 100;
// Of those, the CSV cell names the first few.
inline constexpr std::size_t kCsvBenannteHoechstens = 10;

struct Ranglistenanbieter {
    int index = kGuenstigsterJeGespraech; // as TarifvergleichBauen takes it
    std::string name;
    std::string kennzahl;
};

struct Ranglistenauftrag {
    Datum von;
    Datum bis;
    std::vector<Auswertungsquelle> quellen;
    std::vector<Ranglistenanbieter> anbieter; // the cheapest per call is added
    // The comparison of one provider (or kGuenstigsterJeGespraech).
    std::function<std::unique_ptr<Vergleichsrechner>(int)> rechner;
    // All of them at once, each call priced only once; when set, it is
    // used instead of `rechner`.
    std::function<std::unique_ptr<Mehrfachvergleich>(std::vector<int>)> mehrfach;
    Anzeigeeinstellungen geld; // the currency the comparison prices are in
    // Calls of the period from elsewhere (a router's call list, see
    // auswertung/Anruflistenquelle.h), ranked with those of the logs.
    std::vector<Vergleichsgespraech> weitere;
};

// A call a provider could not price, and why.
struct NichtBepreist {
    Vergleichsgespraech gespraech;
    Vergleichsmarke marke = Vergleichsmarke::Keine;
};

struct Ranglistenzeile {
    Ranglistenanbieter anbieter;
    double euro = 0; // sum of the priced calls
    long long bepreist = 0;
    long long nichtBepreist = 0;
    std::vector<NichtBepreist> benannt; // the first kBenannteHoechstens of them
};

struct Ranglistenergebnis {
    Datum von;
    Datum bis;
    long long gespraeche = 0;    // calls of the period in the logs
    long long ohneDatum = 0;     // of them with a date that is no day: nobody prices them
    double protokolliert = 0;    // the logged amounts, euro
    bool dateifehler = false;    // a log could not be read (its message has been shown)
    long long uebersprungen = 0; // damaged lines skipped (named in a message)
    // Complete rows first, then by the number of unpriced calls; each
    // group cheapest first, equal sums by name.
    std::vector<Ranglistenzeile> zeilen;
};

// Reads the logs for the period and prices the calls. Messages about the
// logs go through `plattform`; a log is never repaired or changed here.
Ranglistenergebnis RanglisteBerechnen(const Ranglistenauftrag& auftrag, Plattform& plattform);

// "04.06.2003 10:00:00 Partner 3 (Tarif?)": a call as a script reader
// recognises it in the log.
std::string GespraechsText(const NichtBepreist& n);

// rang, anbieter, kennzahl, jeGespraech, euro, betrag, bepreist,
// nichtBepreist, nichtBepreisteGespraeche (CSV text naming the first calls).
Liste RanglisteAlsListe(const Ranglistenergebnis& ergebnis);
// anbieter, kennzahl, datum, beginn, dauer (seconds), partner, zone, grund.
Liste NichtBepreisteAlsListe(const Ranglistenergebnis& ergebnis);

} // namespace zarn
