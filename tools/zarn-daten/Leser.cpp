/*
 * Rebuilds a Quelle from a loaded file set by running the program's own loaders and copying what
 * they return into the source's types. QuelleAusDateien takes the stand from the first line of
 * Datum.Dat and loads ausland.dat first, because TarifeLesen needs its group counts and
 * LaenderLesen its matrix. It then fills providers, tables, area codes and countries into the one
 * Quelle, in that order. The first step that fails ends the whole read with a message that starts
 * with the file's name.
 */
#include "zarn-daten/Leser.h"

#include "basis/BinaerLeser.h"
#include "basis/Zeichensatz.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Tariftabelle.h"
#include "zarn-daten/Tarifestruktur.h"
#include "zonen/AuslandDatei.h"
#include "zonen/Tarifstand.h"
#include "zonen/VorwahlDatei.h"

#include <algorithm>
#include <bit>
#include <map>

namespace zarn::daten {
namespace {

// The real German data has some 360 000 entries; a damaged file can claim
// 8190 × 3 × 32767 and would make a source of gigabytes.
constexpr std::int64_t kHoechsteZonenlisteneintraege = 4'000'000;

// Copies a provider's tariff record field by field. Only the four Reservewert bytes are converted
// rather than copied as they stand.
Tarif TarifAusSatz(const TarifSatz& s) {
    Tarif t;
    t.name = s.Tarifname;
    t.kennzahl = s.Kennzahl;
    t.tabelle = s.Tabellennummer;
    t.gueltigAb = s.GueltigAb;
    t.gueltigBis = s.GueltigBis;
    t.merkmale = s.Merkmale;
    t.mindestumsatz = s.Mindestumsatz;
    t.zusatzbetrag = s.Zusatzbetrag;
    // The four bytes are joined little-endian, with the first byte lowest: {0x01, 0x00, 0x00,
    // 0x80} gives 0x80000001, which as int32 is -2147483647.
    t.reservewert = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.Reservewert[0]) |
                                              (static_cast<std::uint32_t>(s.Reservewert[1]) << 8) |
                                              (static_cast<std::uint32_t>(s.Reservewert[2]) << 16) |
                                              (static_cast<std::uint32_t>(s.Reservewert[3]) << 24));
    t.homepage = s.Homepage;
    t.reservetext1 = s.Reservetext1;
    t.hotline = s.Hotline;
    t.mail = s.Mail;
    t.ortsnetze = s.Ortsnetze;
    t.reservezahl = s.Reservezahl;
    t.anmeldung = s.Anmeldung;
    t.reservetext2 = s.Reservetext2;
    return t;
}

// Appends one Anbieter per directory entry, each with all tariffs of its block, to q.anbieter. It
// fails only when AnbieterLaden refuses the file.
Erwartet<bool, std::string> AnbieterLesen(const Dateiinhalt& datei, Quelle& q) {
    const auto verzeichnis = AnbieterLaden(&datei);
    if (!verzeichnis) {
        std::string meldung = verzeichnis.error().meldung;
        for (auto& c : meldung) {
            // Line breaks in the loader's message become spaces, so the error stays on one line
            // after the file name is put in front.
            c = (c == '\r' || c == '\n') ? ' ' : c;
        }
        return Unerwartet("anbieter.dat: " + meldung);
    }
    // The program skips the two directory texts; the source keeps them, so
    // they are read beside AnbieterLaden, which has already vouched for the
    // directory's structure.
    BinaerLeser leser(datei);
    // Reading starts at position 3. From there the reader walks the entries in the same order as
    // verzeichnis->anbieter, so every read below must match the entry layout.
    leser.setzePosition(3);
    for (const auto& a : verzeichnis->anbieter) {
        Anbieter anbieter;
        anbieter.name = a.Name;
        // Per entry: one text that is passed over, the two directory texts, and a 32-bit number
        // that is also passed over. A directory text that cannot be read becomes an empty string
        // instead of an error.
        leser.text();
        anbieter.verzeichnistext1 = leser.text().value_or("");
        anbieter.verzeichnistext2 = leser.text().value_or("");
        leser.int32();
        // The tariffs come from the block at the position AnbieterLaden reported, and keep their
        // order in the block.
        for (const auto& satz : TarifblockLesen(datei, a.Tarifblockposition)) {
            anbieter.tarife.push_back(TarifAusSatz(satz));
        }
        q.anbieter.push_back(std::move(anbieter));
    }
    return true;
}

// Copies only the first r.anzahl windows, each as end hour, minute price, connection price and the
// two Takt values. Windows beyond the count are ignored.
Slotliste SlotsAusTabelle(const Ratentabelle& r) {
    Slotliste slots;
    for (int i = 0; i < r.anzahl; ++i) {
        const Zeitfenster& f = r.fenster[static_cast<std::size_t>(i)];
        slots.push_back({f.EndeStunde, f.Minutenpreis, f.Verbindungspreis, f.Takt1, f.Takt2});
    }
    return slots;
}

// Fills q.raten with the shared rate tables and q.tabellen with every table worth keeping. It
// fails only when the structure reader capped the foreign entries.
Erwartet<bool, std::string> TarifeLesen(const Dateiinhalt& datei, const AuslandDatei& ausland, Quelle& q) {
    const auto struktur = TarifestrukturLesen(datei, Gruppenzahlen(ausland, Tabellenzahl(datei)));
    if (struktur.gekappt) {
        return Unerwartet("tarife.dat/ausland.dat: mehr als " + std::to_string(kHoechsteAuslandseintraege) +
                          " Auslandseinträge, das sind keine Tarifdaten");
    }
    // A table referenced from more than one place is named after its first
    // reference; one referenced once is written in place.
    std::map<std::int32_t, int> bezuege;
    // Counts how often each rate-table position is referenced. For example, position 500 used by
    // table 1's weekday slot and by table 3's weekend slot counts 2.
    for (const auto& v : struktur.verweise) {
        ++bezuege[v.position];
    }
    std::map<std::int32_t, std::string> namen;
    for (const auto& v : struktur.verweise) {
        // Each position referenced more than once gets its name, and its single q.raten entry,
        // from its first reference. In the example, table 1's place names position 500 and table 3
        // refers to that name.
        if (bezuege[v.position] > 1 && !namen.contains(v.position)) {
            namen[v.position] = KanonischerName(v.ort);
            q.raten.emplace_back(namen[v.position], SlotsAusTabelle(RatentabelleLesen(datei, v.position)));
        }
    }
    // Turns a position into a reference: a shared table by name, a table used once with its slots
    // written in place. A position of zero or less gives a default-constructed Tabellenverweis.
    auto verweis = [&](std::int32_t position) {
        Tabellenverweis v;
        if (position <= 0) {
            return v;
        }
        if (const auto it = namen.find(position); it != namen.end()) {
            v.art = Tabellenverweis::Art::Name;
            v.name = it->second;
        } else {
            v.art = Tabellenverweis::Art::Slots;
            v.slots = SlotsAusTabelle(RatentabelleLesen(datei, position));
        }
        return v;
    };
    for (const auto& b : struktur.bloecke) {
        Tabelle t;
        t.nummer = b.nummer;
        // Domestic entries are filled only when the index has a domestic block; otherwise t.inland
        // keeps its defaults.
        if (b.index.inland > 0) {
            for (std::size_t z = 0; z < b.inland.size(); ++z) {
                t.inland[z] = {verweis(b.inland[z].werktag), verweis(b.inland[z].wochenende)};
            }
        }
        for (const auto& e : b.ausland) {
            t.ausland.push_back({verweis(e.werktag), verweis(e.wochenende)});
        }
        // When hatAusland reports nothing, the foreign entries pushed above are dropped again.
        if (!t.hatAusland()) {
            t.ausland.clear();
        }
        // The highest number stays even without blocks: it is Tabellenzahl.
        if (t.hatInland() || t.hatAusland() || b.nummer == struktur.tabellenzahl) {
            q.tabellen.push_back(std::move(t));
        }
    }
    return true;
}

Erwartet<bool, std::string> VorwahlenLesen(const Dateiinhalt& datei, Quelle& q) {
    const auto vorwahlen = VorwahlDateiLesen(std::span<const std::uint8_t>(datei));
    if (!vorwahlen) {
        return Unerwartet("vorwahl.dat: " + vorwahlen.error().beschreibung);
    }
    // Parses a decimal digit string with std::stoul and narrows the result to 16 bits.
    auto zahl = [](const std::string& ziffern) { return static_cast<std::uint16_t>(std::stoul(ziffern)); };
    // Counted first, from the record heads alone, so that a damaged file is
    // refused before anything is read from its lists.
    std::int64_t eintraege = 0;
    // Only record heads that can be read are counted. Negative list lengths count as zero, so they
    // cannot lower the total.
    for (const auto position : vorwahlen->zonensatzpositionen) {
        if (const auto kopf = ZonensatzkopfLesen(datei, position)) {
            for (const auto anzahl : kopf->anzahlen) {
                eintraege += std::max<std::int16_t>(anzahl, 0);
            }
        }
    }
    if (eintraege > kHoechsteZonenlisteneintraege) {
        return Unerwartet("vorwahl.dat: " + std::to_string(eintraege) +
                          " Einträge in den Zonenlisten, mehr als " +
                          std::to_string(kHoechsteZonenlisteneintraege) + "; das sind keine Tarifdaten");
    }
    // One Vorwahl per area code, in file order, with the zone record position at the same index.
    for (int i = 0; i < vorwahlen->anzahl(); ++i) {
        Vorwahl v;
        v.vorwahl = zahl(vorwahlen->ortsnetze[static_cast<std::size_t>(i)]);
        const std::int32_t position = vorwahlen->zonensatzpositionen[static_cast<std::size_t>(i)];
        // Position 0 and a negative one both make the zone determination
        // give up; the source says so by leaving out the lists.
        const auto zonen = ZonenlistenLesen(datei, position);
        // When the lists cannot be read, v.zonen stays an empty optional. Otherwise it holds
        // exactly three lists of numbers.
        if (zonen) {
            v.zonen.emplace();
            for (std::size_t z = 0; z < 3; ++z) {
                for (const auto& code : zonen->listen[z]) {
                    (*v.zonen)[z].push_back(zahl(code));
                }
            }
        }
        q.vorwahlen.push_back(std::move(v));
    }
    return true;
}

// Records the country count and the group matrix as the source's Land entries.
void LaenderLesen(const AuslandDatei& ausland, Quelle& q) {
    // auslandsspalten is set only when the column count differs from the table count. A matching
    // file leaves it unset.
    if (ausland.spaltenzahl != q.tabellenzahl()) {
        q.auslandsspalten = ausland.spaltenzahl;
    }
    for (int r = 0; r < ausland.laenderzahl; ++r) {
        const zarn::Land& quelle = ausland.laender[static_cast<std::size_t>(r)];
        Land land;
        land.name = quelle.name;
        if (!quelle.vorwahlen.empty()) {
            // Splits at ':', so "49:4930" gives "49" and "4930", and a trailing colon gives a last
            // empty entry. An empty string gives no entries at all. When no colon is left, substr
            // with npos takes the rest of the string.
            std::size_t anfang = 0;
            for (;;) {
                const auto trenner = quelle.vorwahlen.find(':', anfang);
                land.vorwahlen.push_back(quelle.vorwahlen.substr(anfang, trenner - anfang));
                if (trenner == std::string::npos) {
                    break;
                }
                anfang = trenner + 1;
            }
        }
        // Columns are numbered from 1 up to the columns this country has in the file. Group 0 is
        // not stored, so only the groups that are set appear as keys.
        for (int k = 1; k <= ausland.spaltenInDatei(r); ++k) {
            if (const auto g = ausland.gruppe(r, k); g != 0) {
                land.gruppen[k] = g;
            }
        }
        q.laender.push_back(std::move(land));
    }
}

} // namespace

// The order matters: ausland.dat is needed by TarifeLesen and LaenderLesen, and LaenderLesen
// compares against q.tabellenzahl(), so it runs last.
Erwartet<Quelle, std::string> QuelleAusDateien(const Dateisatz& dateien) {
    Quelle q;
    q.stand = Cp1252NachUtf8(DatumDatErsteZeile(dateien.datum));
    // A faulty ausland.dat ends the read before anything else is added to q.
    const auto ausland = AuslandDateiLesen(std::span<const std::uint8_t>(dateien.ausland));
    if (!ausland) {
        return Unerwartet("ausland.dat: " + ausland.error().beschreibung);
    }
    if (auto ok = AnbieterLesen(dateien.anbieter, q); !ok) {
        return Unerwartet(ok.error());
    }
    if (auto ok = TarifeLesen(dateien.tarife, *ausland, q); !ok) {
        return Unerwartet(ok.error());
    }
    if (auto ok = VorwahlenLesen(dateien.vorwahl, q); !ok) {
        return Unerwartet(ok.error());
    }
    LaenderLesen(*ausland, q);
    return q;
}

} // namespace zarn::daten
