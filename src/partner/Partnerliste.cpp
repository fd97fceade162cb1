/*
 * Splits ZARN.DAT lines into a partner name and a data text, reads number, zone and country out of
 * that text and builds it back, and keeps the data texts in numbered slots. Laden resets the
 * slots, gives each non-empty line its own slot through Hinzufuegen and returns name and slot
 * pairs; Speichern joins each name with its slot's text again.
 */
#include "partner/Partnerliste.h"

#include "tarif/Tariftabelle.h"
#include "zonen/Textdatei.h"

#include <algorithm>

namespace zarn {
namespace {

// Both markers begin with a comma and a blank, so a name merely containing the word Vorwahl or
// Zone is not split there.
constexpr std::string_view kVorwahlTeil = ", Vorwahl ";
constexpr std::string_view kZoneTeil = ", Zone ";

// The zone number at the start of a text, read leniently so that hand-edited
// lines still give a zone: blanks skipped, an optional sign, then digits; 0
// when there are none.
int Zahlwert(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negativ = text[i] == '-';
        ++i;
    }
    int wert = 0;
    // Blanks between digits are skipped, so "1 2" gives 12; the first other character ends the
    // number.
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            wert = wert * 10 + (text[i] - '0');
        } else if (text[i] != ' ') {
            break;
        }
    }
    return negativ ? -wert : wert;
}

} // namespace

std::pair<std::string, std::string> PartnerZeileZerlegen(std::string_view zeile) {
    // When both markers occur, the split is at ", Vorwahl " even if ", Zone " comes earlier.
    std::size_t p = zeile.find(kVorwahlTeil);
    if (p == std::string_view::npos) {
        p = zeile.find(kZoneTeil);
    }
    if (p == std::string_view::npos) {
        return {std::string(zeile), std::string()};
    }
    // The data text keeps its leading marker, so name plus data text gives the line back unchanged
    // when Speichern writes it.
    return {std::string(zeile.substr(0, p)), std::string(zeile.substr(p))};
}

Partnerdaten PartnerDatenZerlegen(std::string name, std::string_view daten) {
    Partnerdaten d;
    d.name = std::move(name);
    const std::size_t pV = daten.find(kVorwahlTeil);
    const std::size_t pZ = daten.find(kZoneTeil);
    if (pV != std::string_view::npos) {
        const std::size_t anfang = pV + kVorwahlTeil.size();
        // max keeps ende from falling before anfang when ", Zone " comes before the number marker;
        // the number is then empty instead of a wrapped length.
        const std::size_t ende = (pZ != std::string_view::npos) ? std::max(pZ, anfang) : daten.size();
        d.nummer = std::string(daten.substr(anfang, ende - anfang));
    }
    if (pZ != std::string_view::npos) {
        const std::string_view z = daten.substr(pZ + kZoneTeil.size());
        // Only two characters are read, so "12 Polen" gives 12 and "3 Polen" gives 3.
        const int wert = Zahlwert(z.substr(0, 2));
        if (wert == ZoneAusland || wert == ZoneService) {
            const std::size_t blank = z.find(' ');
            // The country is everything after the first blank of the zone part; without a blank it
            // is empty.
            d.land = blank == std::string_view::npos ? std::string() : std::string(z.substr(blank + 1));
        }
        // A negative or too large zone becomes -1; a text without ", Zone " keeps the default -1.
        d.zone = (wert >= 0 && wert < kZonenzahl) ? wert : -1;
    }
    return d;
}

std::string PartnerDatenText(std::string_view nummer, int zone, std::string_view land) {
    std::string daten;
    if (!nummer.empty()) {
        daten = std::string(kVorwahlTeil) + std::string(nummer);
    }
    // The zone is written even when it is -1; Zahlwert reads the sign, so parsing gives -1 back.
    daten += std::string(kZoneTeil) + std::to_string(zone);
    if (zone == ZoneAusland || zone == ZoneService) {
        // The blank is written even for an empty country, so parsing finds it and gives "" back.
        daten += " " + std::string(land);
    }
    return daten;
}

std::filesystem::path PartnerDatei(std::string_view datenPfad, const std::filesystem::path& programmordner) {
    // The prefix is joined as text, so it must carry its own trailing separator: "daten/" gives
    // "daten/ZARN.DAT", "daten" gives "datenZARN.DAT".
    const std::filesystem::path pfad(std::string(datenPfad) + "ZARN.DAT");
    return pfad.is_absolute() ? pfad : programmordner / pfad;
}

int Partnerliste::Hinzufuegen(std::string daten) {
    ++PartnerZaehler;
    if (PartnerDaten.size() <= static_cast<std::size_t>(PartnerZaehler)) {
        // Growing ten slots past the new one keeps the size above PartnerZaehler; the spare slots
        // hold "".
        PartnerDaten.resize(static_cast<std::size_t>(PartnerZaehler) + 10);
    }
    PartnerDaten[static_cast<std::size_t>(PartnerZaehler)] = std::move(daten);
    return PartnerZaehler;
}

Partnerliste::Ladeergebnis Partnerliste::Laden(const std::filesystem::path& datei) {
    PartnerZaehler = 0;
    // Back to the single empty slot 0, so slot numbers from an earlier load mean nothing now.
    PartnerDaten.assign(1, std::string());
    Textdateiinhalt inhalt = TextdateiLesen(datei);
    Ladeergebnis ergebnis;
    for (std::string& zeile : inhalt.zeilen) {
        if (zeile.empty()) {
            continue;
        }
        auto [name, daten] = PartnerZeileZerlegen(zeile);
        const int slot = Hinzufuegen(std::move(daten));
        ergebnis.namen.emplace_back(std::move(name), slot);
    }
    ergebnis.lesefehler = inhalt.zustand == Textdateiinhalt::Zustand::Lesefehler;
    return ergebnis;
}

bool Partnerliste::Speichern(const std::filesystem::path& datei, const std::vector<std::string>& namen,
                             const std::vector<int>& slots) const {
    std::vector<std::string> zeilen;
    zeilen.reserve(namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i) {
        // A name without a slot entry uses slot 0, so its line is the name alone.
        zeilen.push_back(namen[i] + Daten(i < slots.size() ? slots[i] : 0));
    }
    return TextdateiErsetzen(datei, zeilen);
}

} // namespace zarn
