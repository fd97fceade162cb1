#pragma once
// The cells of one day pass of a provider table. For every hour of the span
// and every column the overview of that call is computed (through the
// Tabellenquelle, which the program wires to the overview computation) and
// its rows, cheapest first, become the text of one cell:
//
//   Tabellenoptionen + columns ──> StundenTabelle / DauerTabelle
//       per hour and column: Tabellenquelle::Uebersicht ──> candidates
//       ──> selection and marks ──> cell text (HTML or LCR text)
//   ──> Durchgang (head lines, cells[column][hour position])
//
// The cells decide on the overview's typed rows (provider, tariff or none,
// billing by the second) and print the rows' price and billing texts as the
// overview shows them. The page around the cells is written by
// Tabellenseite.

#include "einstellungen/Einstellungen.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Geldtext.h"
#include "tarif/Kalender.h"
#include "tarif/Tariftabelle.h"
#include "uebersicht/Uebersichtsergebnis.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

// How a cell names a provider (setting AnbieterZeigen): its name, its
// prefix ("NetzNr") or the prefix followed by the name.
enum class Anbieteranzeige { Name = 0, NetzNr = 1, Beides = 2 };
// Whether and where a cell shows the price (setting ZeigPreis).
enum class Preisanzeige { Keine = 0, NeueZeile = 1, GleicheZeile = 2 };

// The two choices as the settings hold them: 0 and 1 as such, anything else
// the third, as start-up normalises them.
Anbieteranzeige AnbieteranzeigeAus(const Einstellungen& einstellungen);
Preisanzeige PreisanzeigeAus(const Einstellungen& einstellungen);

// The settings a table run reads.
struct Tabellenoptionen {
    int typ = 1; // 1 zones, 2 partners, 3 call lengths, 4 LCR text
    int a = 0;   // first hour
    int d = 23;  // span: hours a .. a+d (modulo 24)
    int M = 1;   // providers per cell
    Anbieteranzeige AnbieterZeigen = Anbieteranzeige::Name;
    bool AnbieterLinks = false; // names link to the provider's home page
    Preisanzeige ZeigPreis = Preisanzeige::Keine;
    bool SekundenGenau = false; // per-second billing counts: minimum lengths shown
    std::string AnbieterVergleich;
    std::string AktivesProfil;
    std::string Tabelle = "0:15,5:01,60:01"; // call lengths of type 3
    bool Netto = false;
    Anzeigeeinstellungen anzeige; // Pfennig is on during a run
};

// One column of types 1, 2 and 4: the call it describes and its heading.
struct Tabellenspalte {
    int zone = ZoneNah;
    int partner = -1;                     // entry of the partner box (type 2), -1 = none
    std::string name;                     // partner name (type 2)
    std::string nummer;                   // partner number (type 2), "" = none
    std::string zonentext;                // caption of the zone (ZonenText)
    AuslandsTarifgruppeFn auslandsgruppe; // zone 9: the partner's country
};

// What a cell asks the overview for.
struct Zellaufruf {
    const Tabellenspalte* spalte = nullptr; // nullptr: the main window's zone (type 3)
    double start = 0;                       // seconds since midnight
    std::string dauer;                      // call length text (type 3), "" otherwise
    bool proMinute = true;
};

// The overview's rows of a call, cheapest first: rows of the source's last
// result, valid until the source is asked again.
using Uebersichtszeilen = std::vector<const Uebersichtszeile*>;

class Tabellenquelle {
public:
    virtual ~Tabellenquelle() = default;
    // The sorted rows of the overview of the call (table mode); none when
    // the overview lists no provider with a tariff.
    virtual Uebersichtszeilen Uebersicht(const Zellaufruf& aufruf) = 0;
    // The provider's rate table on the pass's date in the zone of the call;
    // nullopt when it has none.
    virtual std::optional<Tagestarif> Tarif(const Zellaufruf& aufruf, int anbieter) = 0;
    // Called after each hour: lets window events run; true once the user
    // has cancelled the run.
    virtual bool Abgebrochen() { return false; }
};

// One day pass: the table head (lines), the cells by column and by hour
// position i (hour (a + i) mod 24), and what the footer needs.
struct Durchgang {
    std::vector<std::string> kopf;
    std::vector<std::vector<std::string>> zellen;
    int spalten = 0;
    bool vergleichGefunden = false;
    bool abgebrochen = false;
    // Type 3: the length list was empty or invalid and has been replaced
    // by the standard list (to be stored as the setting).
    std::optional<std::string> ersatzDauerliste;
};

// Candidate mark of a provider cheaper per minute than the first per-second
// one: the call length in minutes from which it is the cheaper choice.
// `pn`, `ps`: per-minute prices in the small unit as shown (net with
// `netto`); `tarif` the candidate's rate table, `start` the call's start.
double Mindestminuten(double pn, double ps, const Tagestarif& tarif, double start, bool netto,
                      const Anzeigeeinstellungen& anzeige, Datum datum);

// Types 1, 2 and 4: per-minute cells for each column.
Durchgang StundenTabelle(const Tabellenoptionen& optionen, const std::vector<Tabellenspalte>& spalten,
                         const std::string& titel, const Anbieterverzeichnis& verzeichnis, Datum datum,
                         Tabellenquelle& quelle);

// Type 3: cells of the total price for each call length.
Durchgang DauerTabelle(const Tabellenoptionen& optionen, const std::string& titel,
                       const Anbieterverzeichnis& verzeichnis, Tabellenquelle& quelle);

// The call lengths of type 3: the pieces of the list that read as a
// positive length, at most ten; nullopt when none does.
std::optional<std::vector<std::string>> Gespraechsdauern(const std::string& liste);

inline constexpr const char* kStandardDauerliste = "0:15,5:01,60:01";

} // namespace zarn
