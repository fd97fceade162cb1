#pragma once
// The evaluation of the call logs over a period.
//
//   period texts ──ZeitraumNormalisieren──> von, bis (slot 1 = von, slot 2 = bis + 1)
//   every chosen source ──LogdateiAuswerten / CrosspointAuswerten──> records
//     (protokolle/Gespraechssatz.h), entered by a halving search
//     (Suchschritt) and read until the first record on or after slot 2
//   record ──GespraechBewerten──> row key of the checked columns; the row
//     sums the logged amounts and, with a Vergleichsrechner, the prices the
//     same calls would have cost
//   rows ──AuswertungSortieren──> grid texts; totals ──> the line "Gesamt"
//
// Everything here is Qt-free; the window Auswertung only copies its controls
// into an Auswertungsauftrag and the result back into its grid.

#include "auswertung/Anruflistenquelle.h"
#include "auswertung/Vergleich.h"
#include "basis/Plattform.h"
#include "protokolle/Gespraechssatz.h"
#include "tarif/Geldtext.h"
#include "tarif/Kalender.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zarn {

inline constexpr std::string_view kKeinVergleich = "- kein Vergleich -";
inline constexpr std::string_view kGuenstigsterAnbieter = "- günstigster Anbieter -";
inline constexpr std::string_view kKeineDaten = "keine Daten";
inline constexpr std::string_view kDateifehler = "Dateifehler!";
inline constexpr std::string_view kVergleichNichtMoeglich = " / Vergleich nicht möglich";

// Captions of the column boxes without their access keys, then "Betrag":
// the entries of SortTyp.
inline constexpr std::array<std::string_view, 5> kAnzeigebeschriftungen{"Dat&um", "&Zeit", "&Länge",
                                                                        "Anbiete&r", "&Name"};
inline constexpr int kSortBetrag = 5;

// A period field: day.month[.year]; a missing year is the current one;
// two-digit years 00-79 are 2000-2079, 80-99 1980-1999; a year below 1900
// is raised by 1900 and one from 1900 to 1979 by 100. nullopt when the text
// is no valid date.
std::optional<Datum> ZeitraumdatumLesen(std::string_view text, int aktuellesJahr);

// The call of a record as the comparison prices it; nullopt when its date
// is no day (nobody can price it).
std::optional<Vergleichsgespraech> VergleichsgespraechAus(const Gespraechssatz& satz);
// The same into a call kept from one record to the next (its strings keep
// their buffers); false when the date is no day.
bool VergleichsgespraechFuellen(const Gespraechssatz& satz, Vergleichsgespraech& gespraech);

// One data source of the evaluation.
struct Auswertungsquelle {
    std::string eintrag;        // entry text of the data list ("" for Crosspoint)
    std::filesystem::path pfad; // Logdateiname of the entry
    bool crosspoint = false;
    // The ranking reports a missing file too (ZARN.GEB found in the folder,
    // the Crosspoint log named on the command line); a provider's log may
    // be missing.
    bool pflicht = false;
    bool anrufliste = false; // a router's call list (see protokolle/Anrufliste.h)
};

struct Auswertungsauftrag {
    std::string von; // period texts as typed
    std::string bis;
    int aktuellesJahr = 2000; // for a period text without a year
    int sortTyp = 0;          // 0..4 a column, 5 "Betrag"
    std::array<bool, 5> anzeige{true, true, true, false, true};
    bool netto = false;
    Anzeigeeinstellungen geld;
    std::vector<Auswertungsquelle> quellen;
    // nullptr: no comparison. vergleichstext is the chosen Wenn entry.
    Vergleichsrechner* vergleich = nullptr;
    std::string vergleichstext;
    // Called once per record, so the window can let events through.
    std::function<void()> ereignisse;
    // For call lists: the own area code their local numbers lack, and the
    // partners whose numbers name the calls.
    std::string eigeneVorwahl;
    std::vector<Partnernummer> partnernummern;
};

// One row of the result, in grid order.
struct Auswertungszeile {
    std::string schluessel;                         // row key as built
    std::string text;                               // column 0: key with the date shown
    double summe = 0;                               // logged amounts, euro
    double vergleichssumme = 0;                     // comparison prices, display currency
    int bepreist = 0;                               // calls with a comparison price
    int markiert = 0;                               // calls with a marker
    Vergleichsmarke marke = Vergleichsmarke::Keine; // the first marker of the row
    std::array<std::string, 3> zellen;              // the grid cells of the row
    // The key's fields by column (date dd.mm.yyyy, time, length, provider,
    // name); "" for a column not shown.
    std::array<std::string, 5> felder;
};

enum class Laufende {
    Fertig,
    DatumUngueltig, // the field `ungueltigesFeld` holds no date
};

struct Auswertungsergebnis {
    Laufende ende = Laufende::Fertig;
    int ungueltigesFeld = -1; // 0 von, 1 bis
    std::string von;          // the period written back as date texts
    std::string bis;
    std::array<bool, 5> anzeige{}; // the boxes after making sure one is checked
    bool mitVergleich = false;
    std::array<std::string, 3> kopf;      // heading row
    std::vector<Auswertungszeile> zeilen; // empty: the grid shows "keine Daten"
    double summe = 0;                     // euro
    double vergleichssumme = 0;           // euro
    bool vergleichUnvollstaendig = false;
    std::string gesamt; // the total line
    // The totals as the grid's cells would show them (for the export).
    std::array<std::string, 3> gesamtzellen;
    // Calls of a router's call list with lengths in whole minutes are in it;
    // the total line then says so.
    bool minutenGerundet = false;
};

// The whole run. Messages (damaged files, file errors, an unreadable
// period) go through the platform port; the repair question is asked there.
Auswertungsergebnis AuswertungBerechnen(const Auswertungsauftrag& auftrag, Plattform& plattform);

} // namespace zarn
