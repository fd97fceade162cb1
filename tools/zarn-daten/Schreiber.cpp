/*
 * Builds the bytes of the data files from the source model. Each file is written through a Puffer,
 * which appends little-endian words and counted Windows-1252 texts to a Dateiinhalt. Pointer
 * fields are first written as zero placeholders and filled in with the 1-based position of their
 * target once it is written. DateienSchreiben first checks the size of the foreign matrix, then
 * writes the provider, tariff, area-code and foreign files plus the date text, and finally checks
 * each file against the program's size limit. The tariff writer also records which source place
 * each slot list came from.
 */
#include "zarn-daten/Schreiber.h"

#include "basis/Zeichensatz.h"
#include "zonen/VorwahlDatei.h"

#include <algorithm>
#include <bit>

namespace zarn::daten {
namespace {

// Appends to a Dateiinhalt that it only references, so the target must outlive the Puffer.
// Positions are 1-based, which is why int32An subtracts 1.
class Puffer {
public:
    explicit Puffer(Dateiinhalt& ziel) : d_(ziel) {}

    // 1-based position of the next byte.
    std::int64_t position() const { return static_cast<std::int64_t>(d_.size()) + 1; }

    void byte(std::uint8_t b) { d_.push_back(b); }
    // A negative word is written in two's complement, low byte first: -2 becomes FE FF.
    void int16(std::int16_t w) { wort(static_cast<std::uint16_t>(w), 2); }
    void int32(std::int32_t w) { wort(static_cast<std::uint32_t>(w), 4); }
    void float32(float f) { wort(std::bit_cast<std::uint32_t>(f), 4); }
    void text(std::string_view utf8) {
        // QuelleLesen has checked that the text fits the code page and 32767 bytes.
        const std::string cp1252 = Utf8NachCp1252(utf8);
        // The count is the byte length after conversion, not the UTF-8 length.
        int16(static_cast<std::int16_t>(cp1252.size()));
        d_.insert(d_.end(), cp1252.begin(), cp1252.end());
    }

    // Fills in a 32-bit word written earlier as a placeholder.
    void int32An(std::int64_t position, std::int64_t wert) {
        // The value is truncated to 32 bits. The position is 1-based: in an empty buffer
        // platzhalter() returns 1, and int32An(1, x) overwrites bytes 0..3.
        const auto w = static_cast<std::uint32_t>(static_cast<std::int32_t>(wert));
        for (int i = 0; i < 4; ++i) {
            d_[static_cast<std::size_t>(position - 1 + i)] = static_cast<std::uint8_t>(w >> (8 * i));
        }
    }

    std::int64_t platzhalter() {
        const auto p = position();
        int32(0);
        return p;
    }

private:
    // Writes low byte first: 0x12345678 with four bytes gives 78 56 34 12.
    void wort(std::uint32_t w, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            d_.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
        }
    }

    Dateiinhalt& d_;
};

// The program does not load data files larger than this; a larger file is
// no tariff data. (The country matrix is the one part that grows with the
// product of two counts.)
constexpr std::int64_t kHoechsteGroesse = static_cast<std::int64_t>(Datendatei::kHoechstgroesse);

// The error text names the file and the size it would reach.
Erwartet<bool, std::string> GroessePruefen(std::int64_t groesse, std::string_view name) {
    if (groesse > kHoechsteGroesse) {
        return Unerwartet(std::string(name) + " würde " + std::to_string(groesse) +
                          " Bytes groß; das Programm liest höchstens " + std::to_string(kHoechsteGroesse));
    }
    return true;
}

// Layout: the provider count, then for each provider three texts and a pointer. After all
// providers come the tariff blocks, each a count followed by its tariffs. Each provider's pointer
// is filled with the start of its own block, so every pointer points forward.
void AnbieterSchreiben(const Quelle& q, Dateiinhalt& ziel) {
    Puffer p(ziel);
    p.int16(static_cast<std::int16_t>(q.anbieter.size()));
    std::vector<std::int64_t> blockzeiger;
    for (const auto& a : q.anbieter) {
        p.text(a.name);
        p.text(a.verzeichnistext1);
        p.text(a.verzeichnistext2);
        blockzeiger.push_back(p.platzhalter());
    }
    for (std::size_t i = 0; i < q.anbieter.size(); ++i) {
        p.int32An(blockzeiger[i], p.position());
        const auto& tarife = q.anbieter[i].tarife;
        p.int16(static_cast<std::int16_t>(tarife.size()));
        for (const auto& t : tarife) {
            p.text(t.name);
            p.text(t.kennzahl);
            p.int32(t.tabelle);
            p.text(t.gueltigAb);
            p.text(t.gueltigBis);
            p.int16(t.merkmale);
            p.float32(t.mindestumsatz);
            p.float32(t.zusatzbetrag);
            p.int32(t.reservewert);
            p.text(t.homepage);
            p.text(t.reservetext1);
            p.text(t.hotline);
            p.text(t.mail);
            p.text(t.ortsnetze);
            p.int16(t.reservezahl);
            p.text(t.anmeldung);
            p.text(t.reservetext2);
        }
    }
}

// Each slot takes 14 bytes: bis, verbindung, minute, takt1, takt2. Note that verbindung comes
// before minute here.
void SlotsSchreiben(Puffer& p, const Slotliste& slots) {
    for (const auto& s : slots) {
        p.int16(s.bis);
        p.float32(s.verbindung);
        p.float32(s.minute);
        p.int16(s.takt1);
        p.int16(s.takt2);
    }
}

void TarifeSchreiben(const Quelle& q, Dateiinhalt& ziel, std::map<std::int32_t, std::string>& herkunft) {
    Puffer p(ziel);
    // The header holds the count followed by two pointer words per table. Table k has its inland
    // pointer at position 8k-5 and its foreign pointer at 8k-1; for k=1 these are 3 and 7, for k=2
    // they are 11 and 15. A missing part keeps 0.
    const int tabellenzahl = q.tabellenzahl();
    p.int16(static_cast<std::int16_t>(tabellenzahl));
    for (int i = 0; i < 2 * tabellenzahl; ++i) {
        p.int32(0);
    }
    // Maps a named rate table to the position of its single written copy. The map is shared across
    // all tables, so every later reference to the same name points at that first copy.
    std::map<std::string, std::int64_t, std::less<>> benannt; // raten name -> position
    struct Offen {
        std::int64_t zeiger;
        const Tabellenverweis* verweis;
        std::string ort;
    };
    for (const auto& t : q.tabellen) {
        const std::int64_t k = t.nummer;
        std::vector<Offen> offen;
        // Each day pair gets two placeholders, werktag then wochenende. All placeholders of a
        // table are written before any of its slot lists.
        auto eintrag = [&](const Tagespaar& paar, const std::string& ort) {
            offen.push_back({p.platzhalter(), &paar.werktag, ort + "werktag"});
            offen.push_back({p.platzhalter(), &paar.wochenende, ort + "wochenende"});
        };
        const std::string tOrt = "Tabelle " + std::to_string(k) + " ";
        if (t.hatInland()) {
            p.int32An(8 * k - 5, p.position());
            for (std::size_t z = 0; z < t.inland.size(); ++z) {
                eintrag(t.inland[z], tOrt + "inland." + std::string(kInlandszonen[z]) + ".");
            }
        }
        if (t.hatAusland()) {
            p.int32An(8 * k - 1, p.position());
            for (std::size_t g = 0; g < t.ausland.size(); ++g) {
                eintrag(t.ausland[g], tOrt + "Gruppe " + std::to_string(g + 1) + " ");
            }
        }
        // Art::Keine, and a name that is unknown or has no slots, leave the pointer at 0.
        for (const auto& o : offen) {
            const Tabellenverweis& v = *o.verweis;
            if (v.art == Tabellenverweis::Art::Slots) {
                // herkunft maps the file position of each slot list to the source place it came
                // from.
                herkunft[static_cast<std::int32_t>(p.position())] = o.ort;
                p.int32An(o.zeiger, p.position());
                SlotsSchreiben(p, v.slots);
            } else if (v.art == Tabellenverweis::Art::Name) {
                const Slotliste* slots = q.rate(v.name);
                if (slots == nullptr || slots->empty()) {
                    continue;
                }
                auto it = benannt.find(v.name);
                if (it == benannt.end()) {
                    it = benannt.emplace(v.name, p.position()).first;
                    herkunft[static_cast<std::int32_t>(p.position())] = "raten." + v.name;
                    SlotsSchreiben(p, *slots);
                }
                p.int32An(o.zeiger, it->second);
            }
        }
    }
}

// Layout: the count, one unread byte, one pointer per area code, then the code words in the same
// order. After that, each code that has zones gets its zone lists, each a count followed by code
// words. Codes without zones keep pointer 0.
void VorwahlSchreiben(const Quelle& q, Dateiinhalt& ziel) {
    Puffer p(ziel);
    p.int16(static_cast<std::int16_t>(q.vorwahlen.size()));
    p.byte(0); // never read
    std::vector<std::int64_t> zeiger;
    for (std::size_t i = 0; i < q.vorwahlen.size(); ++i) {
        zeiger.push_back(p.platzhalter());
    }
    for (const auto& v : q.vorwahlen) {
        p.int16(CodewortAusVorwahl(v.vorwahl));
    }
    for (std::size_t i = 0; i < q.vorwahlen.size(); ++i) {
        const auto& zonen = q.vorwahlen[i].zonen;
        if (!zonen) {
            continue;
        }
        p.int32An(zeiger[i], p.position());
        for (const auto& liste : *zonen) {
            p.int16(static_cast<std::int16_t>(liste.size()));
            for (auto code : liste) {
                p.int16(CodewortAusVorwahl(code));
            }
        }
    }
}

// Layout: the number of countries and columns, then one row per country with a group number for
// each column 1..spalten (0 where the country has none). After that come each country's name and
// its area codes joined with ":".
void AuslandSchreiben(const Quelle& q, Dateiinhalt& ziel) {
    Puffer p(ziel);
    const int spalten = q.spaltenzahl();
    p.int16(static_cast<std::int16_t>(q.laender.size()));
    p.int16(static_cast<std::int16_t>(spalten));
    for (const auto& land : q.laender) {
        for (int k = 1; k <= spalten; ++k) {
            const auto it = land.gruppen.find(k);
            p.int16(it == land.gruppen.end() ? std::int16_t{0} : it->second);
        }
    }
    for (const auto& land : q.laender) {
        p.text(land.name);
        std::string codes;
        for (std::size_t i = 0; i < land.vorwahlen.size(); ++i) {
            codes += (i > 0 ? ":" : "") + land.vorwahlen[i];
        }
        p.text(codes);
    }
}

} // namespace

Erwartet<Bauergebnis, std::string> DateienSchreiben(const Quelle& quelle) {
    // The matrix size is computed before anything is written: 4 header bytes plus 2 bytes per
    // cell. For 200 countries and 10 columns that is 4 + 4000 = 4004. std::max treats a negative
    // column count as 0.
    const std::int64_t matrix =
        4 + 2 * static_cast<std::int64_t>(quelle.laender.size()) * std::max(quelle.spaltenzahl(), 0);
    if (auto ok = GroessePruefen(matrix, "ausland.dat"); !ok) {
        return Unerwartet(ok.error());
    }
    Bauergebnis ergebnis;
    Dateisatz& d = ergebnis.dateien;
    AnbieterSchreiben(quelle, d.anbieter);
    TarifeSchreiben(quelle, d.tarife, ergebnis.ratenherkunft);
    VorwahlSchreiben(quelle, d.vorwahl);
    AuslandSchreiben(quelle, d.ausland);
    // The date file holds the converted stand text followed by CR LF.
    const std::string stand = Utf8NachCp1252(quelle.stand) + "\r\n";
    d.datum.assign(stand.begin(), stand.end());
    const auto dateien = d.alle();
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        // kDateinamen[i] is used as the name of the file alle() returns at index i.
        if (auto ok = GroessePruefen(static_cast<std::int64_t>(dateien[i]->size()), kDateinamen[i]); !ok) {
            return Unerwartet(ok.error());
        }
    }
    return ergebnis;
}

} // namespace zarn::daten
