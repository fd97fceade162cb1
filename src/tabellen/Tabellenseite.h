#pragma once
// The page of a provider table around its cells: the hour rows grouped
// into row and column spans, the footer of each day pass, the lines of the
// LCR text file, the table footer with legend and VAT note, and the file
// name and the days of the passes.

#include "tabellen/Infoseite.h"
#include "tabellen/Seitentext.h"
#include "tabellen/Tabellenzellen.h"
#include "tarif/Kalender.h"

#include <string>
#include <vector>

namespace zarn {

// Removes every character of " +/\*?,.;:{}[]()" from the name.
void DateinameBereinigen(std::string& name);

// The date the pass of a day kind is computed for: from `datum` on, the
// first day that is no holiday and whose weekday fits (kind 1: Monday to
// Friday, kind 0: Saturday).
Datum TagSuchen(Datum datum, int art);

// The hour rows of a pass (types 1 to 3): consecutive hours with equal
// cells in every column form one row; equal neighbouring cells are joined
// with rowspan and colspan.
void StundenzeilenSchreiben(Seitentext& seite, const Durchgang& durchgang, int a, int d);

// The footer of a pass (types 1 to 3).
void DurchgangsfussSchreiben(Seitentext& seite, int typ, const std::string& datumstext,
                             const Tabellenoptionen& o);

// The LCR lines of type 4: column by column, hour by hour.
void TextzeilenSchreiben(Seitentext& seite, const Durchgang& durchgang, int a, int d, int wochentag);

struct Fussdaten {
    int typ = 1;
    std::vector<int> legende; // providers of the legend ("" = no legend)
    bool legendeZeigen = false;
    std::string host; // tariff service's site for the info links
    bool netto = false;
    Datum datum{}; // date of the VAT rate
    bool vergleichGefunden = false;
    std::string AnbieterVergleich;
    Preisanzeige ZeigPreis = Preisanzeige::Keine;
    Seitenendedaten ende;
};

// The footer after all passes, ending with the page end.
void TabellenFuss(Seitentext& seite, const Anbieterverzeichnis& verzeichnis, const Fussdaten& fuss);

// Weekday number of a date: 1 Sunday .. 7 Saturday.
int Wochentagsnummer(Datum datum);

} // namespace zarn
