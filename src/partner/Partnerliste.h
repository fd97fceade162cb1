#pragma once
// The call partners as the program keeps them: ZARN.DAT holds one partner a
// line, "name[, Vorwahl number][, Zone z[ country]]" (Windows-1252 on disk).
// Each partner's data text (what follows the name) lives in a numbered slot;
// the main window's sorted box names the partners and points to their slots.
//
//   ZARN.DAT ──Laden──> slots 1..PartnerZaehler + (name, slot) in file order
//   names and slots in the box's order ──Speichern──> ZARN.DAT (whole, through
//   a temporary file)

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn {

struct Partnerdaten {
    std::string name;
    std::string nummer;
    int zone = -1; // -1: no zone stored
    std::string land;

    bool operator==(const Partnerdaten&) const = default;
};

// A line of ZARN.DAT split into the name and the partner data text (from the
// first ", Vorwahl ", else from the first ", Zone "; "" when neither).
std::pair<std::string, std::string> PartnerZeileZerlegen(std::string_view zeile);

// Number, zone and country of a partner data text. A zone outside 0..12
// counts as none.
Partnerdaten PartnerDatenZerlegen(std::string name, std::string_view daten);

// The data text of a partner: ", Vorwahl number" when there is a number,
// ", Zone z", and for Ausland and Service " country".
std::string PartnerDatenText(std::string_view nummer, int zone, std::string_view land);

// Where ZARN.DAT lies: the DatenPfad prefix + "ZARN.DAT", taken relative to
// the program folder when it is not absolute.
std::filesystem::path PartnerDatei(std::string_view datenPfad, const std::filesystem::path& programmordner);

struct Partnerliste {
    // The data text of every partner by slot; slot 0 stands for none and
    // stays "".
    std::vector<std::string> PartnerDaten{""};
    // The highest slot given out so far.
    int PartnerZaehler = 0;

    // A slot that points into PartnerDaten (0 is none).
    bool SlotGueltig(int slot) const {
        return slot > 0 && static_cast<std::size_t>(slot) < PartnerDaten.size();
    }
    // The data text of a slot; "" for an invalid one.
    const std::string& Daten(int slot) const {
        return PartnerDaten[SlotGueltig(slot) ? static_cast<std::size_t>(slot) : 0];
    }

    // A new slot with the given data text; gives its number.
    int Hinzufuegen(std::string daten = {});

    struct Ladeergebnis {
        // The partners in file order (empty lines are none).
        std::vector<std::pair<std::string, int>> namen; // name, slot
        // The file exists but could not be read (the lines read before it
        // are kept); a missing file is no fault.
        bool lesefehler = false;
    };
    // Reads ZARN.DAT afresh: every slot from before is gone.
    Ladeergebnis Laden(const std::filesystem::path& datei);

    // Writes one line per partner (name + its slot's data text) in the given
    // order; false when the file could not be written (the old one stays).
    bool Speichern(const std::filesystem::path& datei, const std::vector<std::string>& namen,
                   const std::vector<int>& slots) const;
};

} // namespace zarn
