#pragma once
// zarn-daten works on one model of the tariff data, the Quelle: the readable
// JSON source is parsed into it (QuelleLesen), the binary writer turns it
// into the five data files (Schreiber.h), the dumper reads the files back
// into it (Leser.h) and the text writer prints it as JSON again
// (QuelleText.h). `check` runs on the files (Pruefung.h).
//
//   JSON text --QuelleLesen--> Quelle --DateienSchreiben--> Dateisatz
//   JSON text <--QuelleText--- Quelle <--DateienLesen------ Dateisatz
//
// Texts in the model are UTF-8; QuelleLesen has already made sure that each
// one fits the Windows-1252 code page and a counted string.

#include "basis/Erwartet.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn::daten {

struct Slot {
    std::int16_t bis = 0;
    float minute = 0;
    float verbindung = 0;
    std::int16_t takt1 = 60;
    std::int16_t takt2 = 60;
};
using Slotliste = std::vector<Slot>;

// A day's rate table: none, the name of a table in `raten`, or slots in place.
struct Tabellenverweis {
    enum class Art { Keine, Name, Slots } art = Art::Keine;
    std::string name;
    Slotliste slots;

    bool vorhanden() const { return art != Art::Keine; }
};

struct Tagespaar {
    Tabellenverweis werktag;
    Tabellenverweis wochenende;

    bool leer() const { return !werktag.vorhanden() && !wochenende.vorhanden(); }
};

// The zones with their own entry in the domestic block, in the order of
// their offsets (index · 8).
inline constexpr std::array<std::string_view, 8> kInlandszonen = {"Nah", "50km", "Fern", "Ort",
                                                                  "D1",  "D2",   "E+",   "o2"};

struct Tabelle {
    int nummer = 0;
    std::array<Tagespaar, 8> inland; // by zone entry, see kInlandszonen
    std::vector<Tagespaar> ausland;  // group g at index g-1

    bool hatInland() const;
    bool hatAusland() const;
};

struct Tarif {
    std::string name;
    std::string kennzahl;
    std::int32_t tabelle = 0;
    std::string gueltigAb = "0000-00-00";
    std::string gueltigBis = "0000-00-00";
    std::int16_t merkmale = 0;
    float mindestumsatz = 0;
    float zusatzbetrag = 0;
    std::int32_t reservewert = 0;
    std::string homepage;
    std::string reservetext1;
    std::string hotline;
    std::string mail;
    std::string ortsnetze;
    std::int16_t reservezahl = 0;
    std::string anmeldung;
    std::string reservetext2;
};

struct Anbieter {
    std::string name;
    std::string verzeichnistext1;
    std::string verzeichnistext2;
    std::vector<Tarif> tarife;
};

struct Vorwahl {
    std::uint16_t vorwahl = 0; // without the leading "0"
    // Nah, 50km, bis 200 km; nullopt = no zone record (position 0).
    std::optional<std::array<std::vector<std::uint16_t>, 3>> zonen;
};

struct Land {
    std::string name;
    std::vector<std::string> vorwahlen;  // without "00"
    std::map<int, std::int16_t> gruppen; // table number (column) -> group
};

struct Quelle {
    std::string stand;
    std::vector<Anbieter> anbieter;
    std::vector<Tabelle> tabellen; // ascending by nummer
    std::vector<std::pair<std::string, Slotliste>> raten;
    std::vector<Vorwahl> vorwahlen;
    std::optional<int> auslandsspalten; // nullopt = Tabellenzahl
    std::vector<Land> laender;

    int tabellenzahl() const { return tabellen.empty() ? 0 : tabellen.back().nummer; }
    int spaltenzahl() const { return auslandsspalten.value_or(tabellenzahl()); }
    const Slotliste* rate(std::string_view name) const;
};

// One fault in the source, with its place: a JSON path
// ("anbieter[3].tarife[0].gueltig_ab") or a line and column for syntax.
struct Quellfehler {
    std::string ort;
    std::string text;
    bool syntax = false; // the text is no readable JSON at all
};

// Parses a source document. Every fault is collected (not only the first);
// an empty result list means the source can be built.
Erwartet<Quelle, std::vector<Quellfehler>> QuelleLesen(std::string_view jsonText);

// The leading "0" is part of an area code in the source, not in the file.
std::string VorwahlText(std::uint16_t vorwahl);

} // namespace zarn::daten
