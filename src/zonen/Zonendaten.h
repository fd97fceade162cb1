#pragma once
// The zone data as one object: vorwahl.dat with the area codes read from it
// at start-up, and ausland.dat with the countries' codes and counts. The
// window model keeps only what it shows of them (the country box, the texts
// of the number fields); what reads and looks up lives here.
//
//   vorwahl.dat ──OrtsnetzeLaden──> Ortsnetzliste (once, at start-up)
//   number text ──OrtsnetzPruefen──> index in Ortsnetzliste or a message
//   own index + destination index ──ZoneZwischen──> Nah / 50km / bis 200 km /
//     Fern / Ort, from the own code's zone record as the file holds it now
//   ausland.dat ──LaenderLaden──> Vorwahlen + the box entries
//   country row ──AuslandsTarifgruppen──> foreign tariff group per table

#include "basis/Datendatei.h"
#include "tarif/Tariftabelle.h"
#include "zonen/Ortsnetzcodes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

struct Zonendaten {
    // vorwahl.dat and ausland.dat of the folder; nothing is read yet.
    explicit Zonendaten(const std::filesystem::path& ordner)
        : vorwahlDat(ordner / "vorwahl.dat"), auslandDat(ordner / "ausland.dat") {}

    Datendatei vorwahlDat;
    Datendatei auslandDat;

    // Area codes (vorwahl.dat): index 1..N in file order (entry 0 unused).
    Ortsnetzcodes Ortsnetzliste;
    // vorwahl.dat is missing or faulty: numbers cannot choose a zone.
    bool VorwahlFehlt = false;

    // Countries (ausland.dat) in matrix-row order: each one's codes as
    // "code:code:" for the longest-match search, and the counts.
    std::vector<std::string> Vorwahlen;
    int LaenderzahlAusland = 0;
    int SpaltenzahlAusland = 0;

    // Reads the area codes of vorwahl.dat into Ortsnetzliste; false (and an
    // empty list) on any fault. VorwahlFehlt is the caller's business.
    bool OrtsnetzeLaden();
    bool OrtsnetzeGeladen() const { return Ortsnetzliste.size() > 1; }

    // The zone between the own code and the destination code (indices in
    // Ortsnetzliste): the first of the own code's three zone lists with an
    // entry that the destination code begins with, Fern when none, Ort for
    // the same code. Read from the file as it is now, like every other
    // tariff lookup; nullopt when the file is gone or the own code has no
    // usable record.
    std::optional<int> ZoneZwischen(int eigenerIndex, int zielIndex) const;

    // Reads ausland.dat into Vorwahlen and the counts and gives the entries
    // of the country box ("name 00code[ ...]"), in the same order; nullopt
    // (empty lists, counts 0) when the file is missing or faulty.
    std::optional<std::vector<std::string>> LaenderLaden();

    // The matrix row of an entry of the country box, or -1 (none, or beyond
    // the countries of the file).
    int Laenderzeile(int eintrag) const {
        return (eintrag < 0 || eintrag > LaenderzahlAusland) ? -1 : eintrag;
    }

    // The foreign tariff group of the country in matrix row `land` per
    // table number, bound to the file contents of this moment (one snapshot
    // per calculation); always 0 for land < 0.
    AuslandsTarifgruppeFn AuslandsTarifgruppen(int land);
};

// Index 1..N of the first area code (file order) that the text, without one
// leading "0", begins with; 0 for none. No longest-match search.
int OrtsnetzSuchen(const std::vector<std::string>& ortsnetzliste, std::string_view text);
int OrtsnetzSuchen(const Ortsnetzcodes& ortsnetzliste, std::string_view text);

// Removes every character outside "0".."9".
void NurZiffern(std::string& text);

// Inserts "-" before the 1-based character `position` when the text holds
// no "-" yet and has at least `position` characters.
void BindestrichEinfuegen(std::string& text, std::size_t position);

struct Vorwahlpruefung {
    int index = 0;       // in Ortsnetzliste; 0 = none (or the field was empty)
    std::string meldung; // "" when valid or empty

    bool operator==(const Vorwahlpruefung&) const = default;
};

// The area code of a number field's text: 0212/0621 alone are refused (the
// subscriber number decides between two towns), an unknown code is refused
// unless VorwahlFehlt. Without a loaded list nothing is found and nothing
// refused; `ohneListe` (when given) tells that case apart.
Vorwahlpruefung OrtsnetzPruefen(const Zonendaten& zonen, std::string_view text, bool* ohneListe = nullptr);

// A number field's text checked as OrtsnetzPruefen does it: a refused one
// is emptied, a known code followed by more digits gets a "-" after it.
Vorwahlpruefung NummerPruefen(const Zonendaten& zonen, std::string& text, bool* ohneListe = nullptr);

// Zone of a mobile prefix (the first four characters of the number), if it
// is one of the fixed table; 0150 gives Ort.
std::optional<int> Mobilzone(std::string_view nummer);

// How many digits of a number beginning with "00" name the country whose
// code list ("code:code:") is given: "00" + the first of its codes the rest
// begins with; 0 when none does (an empty code matches nothing).
std::size_t Laendertreffer(std::string_view vorwahlen, std::string_view ziffern);

// The lines of the area-code file of one local network (the code's text as
// given, its index in Ortsnetzliste): its Nah and 50km lists under
// "[CityCall]" and "[RegioCall]"; nullopt when vorwahl.dat cannot be read
// now or the code has no zone record.
std::optional<std::vector<std::string>> VorwahldateiZeilen(Zonendaten& zonen, const std::string& vorwahl,
                                                           int index);

} // namespace zarn
