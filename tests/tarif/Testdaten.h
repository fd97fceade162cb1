/*
 * Builds anbieter.dat and tarife.dat byte images in memory from plain structs through a Bytebild.
 * Both builders first write a header of zero four-byte pointers. Once the block a pointer refers
 * to has been written and its b.position() is known, they fill that pointer in with i32AnPosition.
 * Slot, Zonentabellen and Tabelle describe the tariff tables, and UeberallGleich gives the common
 * case of one price plan everywhere.
 */
#pragma once
// Small anbieter.dat and tarife.dat images built in code, so that each test
// shows the data it relies on.

#include "Bytebild.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Tariftabelle.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zarn::test {

// The defaults let a test set only the fields it checks: table 1, feature value 1, zero amounts
// and the "0000-00-00" dates.
struct Tarif {
    std::string name = "Standard";
    std::string kennzahl = "01099";
    std::int32_t tabelle = 1;
    std::string ab = "0000-00-00";
    std::string bis = "0000-00-00";
    std::int16_t merkmale = 1;
    float mindestumsatz = 0;
    float zusatzbetrag = 0;
    std::string ortsnetze;
};

struct AnbieterDaten {
    std::string name;
    std::vector<Tarif> tarife;
};

// Layout: an i16 provider count, then for each provider its name, two empty texts and a pointer.
// After all providers come their tariff lists, each an i16 count followed by the tariff records.
inline std::vector<std::uint8_t> AnbieterDat(const std::vector<AnbieterDaten>& anbieter) {
    Bytebild b;
    b.i16(static_cast<std::int16_t>(anbieter.size()));
    std::vector<std::int64_t> zeigerstellen;
    for (const auto& a : anbieter) {
        b.text(a.name);
        b.text("");
        b.text("");
        // Remembers where the zero pointer sits, so the second loop can point it at this
        // provider's tariff list once that list's position is known.
        zeigerstellen.push_back(b.position());
        b.i32(0);
    }
    for (std::size_t i = 0; i < anbieter.size(); ++i) {
        // Tariff lists follow all provider headers, so their offsets exist only here, just before
        // each list is written.
        b.i32AnPosition(zeigerstellen[i], static_cast<std::int32_t>(b.position()));
        b.i16(static_cast<std::int16_t>(anbieter[i].tarife.size()));
        for (const auto& t : anbieter[i].tarife) {
            b.text(t.name);
            b.text(t.kennzahl);
            b.i32(t.tabelle);
            b.text(t.ab);
            b.text(t.bis);
            b.i16(t.merkmale);
            b.f32(t.mindestumsatz);
            b.f32(t.zusatzbetrag);
            // The fields from here to the end of the record are the same for every tariff; only
            // ortsnetze comes from the test.
            b.i32(0);
            b.text("www.beispiel.example");
            b.text("");
            b.text("0800 123");
            b.text("info@beispiel.example");
            b.text(t.ortsnetze);
            b.i16(0);
            b.text("");
            b.text("");
        }
    }
    return b.d;
}

using Slots = std::vector<Zeitfenster>;

// The argument order differs from the field order. Slot(24, 0.1f) is a slot ending at hour 24 at
// 0.1 per minute, with 60/60 increments and no connection price.
inline Zeitfenster Slot(int ende, float minute, int takt1 = 60, int takt2 = 60, float verbindung = 0) {
    return {static_cast<std::int16_t>(ende), verbindung, minute, static_cast<std::int16_t>(takt1),
            static_cast<std::int16_t>(takt2)};
}

// An empty optional writes no slot list, so its pointer stays 0.
struct Zonentabellen {
    std::optional<Slots> werktag;
    std::optional<Slots> wochenende;
};

struct Tabelle {
    // The offset is the byte distance of the zone's entry inside the inland block.
    std::map<int, Zonentabellen> inland; // by zone offset 0, 8, ..., 56
    std::vector<Zonentabellen> ausland;  // group 1, 2, ...
};

// tarife.dat with table numbers 1..tabellen.size() (an empty optional = no
// blocks for that number).
inline std::vector<std::uint8_t> TarifeDat(const std::vector<std::optional<Tabelle>>& tabellen) {
    // The header is an i16 table count, then two zero pointers per table, inland first, filled in
    // only for tables that have blocks.
    Bytebild b;
    b.i16(static_cast<std::int16_t>(tabellen.size()));
    for (std::size_t k = 0; k < tabellen.size(); ++k) {
        b.i32(0);
        b.i32(0);
    }
    // Writes the slots back to back with no count or end mark, and returns where the first one
    // starts.
    auto slotsSchreiben = [&](const Slots& schritte) {
        const auto position = static_cast<std::int32_t>(b.position());
        for (const auto& s : schritte) {
            b.i16(s.EndeStunde);
            b.f32(s.Verbindungspreis);
            b.f32(s.Minutenpreis);
            b.i16(s.Takt1);
            b.i16(s.Takt2);
        }
        return position;
    };
    // An entry is two pointers: the weekday slots at eintrag and the weekend slots four bytes
    // later.
    auto eintraegeSchreiben = [&](std::int64_t eintrag, const Zonentabellen& z) {
        if (z.werktag) {
            b.i32AnPosition(eintrag, slotsSchreiben(*z.werktag));
        }
        if (z.wochenende) {
            b.i32AnPosition(eintrag + 4, slotsSchreiben(*z.wochenende));
        }
    };
    for (std::size_t k = 0; k < tabellen.size(); ++k) {
        if (!tabellen[k]) {
            continue;
        }
        const std::int64_t nr = static_cast<std::int64_t>(k) + 1;
        const auto& tabelle = *tabellen[k];
        if (!tabelle.inland.empty()) {
            const auto block = b.position();
            // 8 * nr - 5 and 8 * nr - 1 are table nr's inland and ausland header pointers: four
            // bytes apart, eight bytes per table.
            b.i32AnPosition(8 * nr - 5, static_cast<std::int32_t>(block));
            // Sixteen pointers form eight zone entries of two each. Offset 16 is the third zone:
            // weekday pointer at block + 16, weekend at block + 20.
            for (int i = 0; i < 16; ++i) {
                b.i32(0);
            }
            for (const auto& [abstand, z] : tabelle.inland) {
                eintraegeSchreiben(block + abstand, z);
            }
        }
        if (!tabelle.ausland.empty()) {
            const auto block = b.position();
            b.i32AnPosition(8 * nr - 1, static_cast<std::int32_t>(block));
            // The ausland block holds one eight-byte entry per group. The group at vector index g
            // lives at block + 8 * g.
            for (std::size_t g = 0; g < tabelle.ausland.size(); ++g) {
                b.i32(0);
                b.i32(0);
            }
            for (std::size_t g = 0; g < tabelle.ausland.size(); ++g) {
                eintraegeSchreiben(block + 8 * static_cast<std::int64_t>(g), tabelle.ausland[g]);
            }
        }
    }
    return b.d;
}

// A table that prices every domestic zone and both day kinds alike.
inline Tabelle UeberallGleich(const Slots& schritte) {
    Tabelle t;
    // Fills all eight zone offsets, 0 to 56, with the same weekday and weekend slots.
    for (int abstand = 0; abstand <= 56; abstand += 8) {
        t.inland[abstand] = {schritte, schritte};
    }
    return t;
}

} // namespace zarn::test
