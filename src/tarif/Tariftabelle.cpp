/*
 * Reads rate tables out of tarife.dat at 1-based positions. The file starts with the count of
 * table numbers; each number then has an index pair pointing to a domestic zone block and a
 * foreign group block. Their 8-byte entries point to a working-day and a weekend/holiday table of
 * up to seven 14-byte slots. TabelleSuchen finds the one table for a tariff, day type and zone,
 * taking it from a Tarifdekodierung for domestic zones when the context has one, otherwise
 * decoding it into a caller's buffer. TariftabelleGueltig copies it into a Tagestarif, the
 * Preistabelle functions hand it out directly, and TarifeDatSchaden checks the same paths against
 * the file's end.
 */
#include "tarif/Tariftabelle.h"

#include "basis/BinaerLeser.h"

#include <algorithm>

namespace zarn {
namespace {

// Slot layout: int16 end hour, float32 connection fee, float32 minute price, then int16 Takt1 and
// int16 Takt2, for 2 + 4 + 4 + 2 + 2 bytes.
constexpr int kSlotGroesse = 14;

Zeitfenster SlotLesen(const BinaerLeser& leser, std::int64_t position) {
    Zeitfenster f;
    f.EndeStunde = leser.int16An(position);
    f.Verbindungspreis = leser.float32An(position + 2);
    f.Minutenpreis = leser.float32An(position + 6);
    f.Takt1 = leser.int16An(position + 10);
    f.Takt2 = leser.int16An(position + 12);
    return f;
}

// The slots of the rate table at `position` as TariftabelleGueltig writes
// them into the Tagestarif, up to where it stops.
Preistabelle TabelleDekodieren(const BinaerLeser& leser, std::int32_t position) {
    Preistabelle tabelle;
    if (position <= 0) {
        return tabelle;
    }
    for (int i = 0; i < 7; ++i) {
        Zeitfenster f = SlotLesen(leser, position + static_cast<std::int64_t>(kSlotGroesse) * i);
        // Intervals below 1 become 60 before the amounts are checked, so no written slot has an
        // interval below 1.
        if (f.Takt1 < 1) {
            f.Takt1 = 60;
        }
        if (f.Takt2 < 1) {
            f.Takt2 = 60;
        }
        // A slot with an implausible amount is not written and the table stays invalid; the slots
        // before it stay written and count in geschrieben.
        if (!BetragPlausibel(f.Verbindungspreis) || !BetragPlausibel(f.Minutenpreis)) {
            return tabelle;
        }
        tabelle.fenster[static_cast<std::size_t>(i)] = f;
        tabelle.geschrieben = i + 1;
        // The slot ending at 24 makes the table valid; seven slots without one leave it invalid
        // with geschrieben 7.
        if (f.EndeStunde == 24) {
            tabelle.gueltig = true;
            return tabelle;
        }
        // A slot whose end does not rise is still written, so Uebernehmen copies it, but the table
        // stays invalid.
        if (i > 0 && f.EndeStunde <= tabelle.fenster[static_cast<std::size_t>(i - 1)].EndeStunde) {
            return tabelle;
        }
    }
    return tabelle;
}

// The slots a table writes into the Tagestarif; the validity text when it
// is a tariff (an empty validity text is none, as it always was).
// Takt1/Takt2 back to 60 and the connection fee to 0 in every slot;
// EndeStunde and Minutenpreis stay as they were.
void Zuruecksetzen(Tagestarif& tarif) {
    // The slots keep the EndeStunde of whatever table was loaded before, and ZeitfensterVon still
    // reads it.
    for (auto& f : tarif.Fenster) {
        f.Takt1 = 60;
        f.Takt2 = 60;
        f.Verbindungspreis = 0;
    }
}

// A written slot is overwritten whole, so only the slots after the table
// are reset: per call and provider this is most of the loader's work.
const std::string* Uebernehmen(const Preistabelle& tabelle, Tagestarif& tarif,
                               const TarifSatz& aktuellerTarif) {
    for (int i = 0; i < 7; ++i) {
        auto& f = tarif.Fenster[static_cast<std::size_t>(i)];
        // Example: a three-slot table overwrites slots 0 to 2 whole and resets the intervals and
        // fee of slots 3 to 6, whose end hours and minute prices remain from an earlier load.
        if (i < tabelle.geschrieben) {
            f = tabelle.fenster[static_cast<std::size_t>(i)];
        } else {
            f.Takt1 = 60;
            f.Takt2 = 60;
            f.Verbindungspreis = 0;
        }
    }
    // An invalid table has already been copied in; only the returned nullptr marks it as no
    // tariff.
    if (!tabelle.gueltig || aktuellerTarif.Gueltigkeitstext.empty()) {
        return nullptr;
    }
    return &aktuellerTarif.Gueltigkeitstext;
}

// Zone entries of a domestic block (offsets 0, 8, ..., 56) and day kinds.
constexpr int kZoneneintraege = 8;
// Beyond this many table numbers (a damaged file) the tables are read in
// place: the decoding stays small whatever the header says.
constexpr std::int32_t kHoechsteDekodierteZahl = 4096;

} // namespace

Tarifdekodierung::Tarifdekodierung(std::span<const std::uint8_t> tarifeDat) {
    const std::int16_t zahl = Tabellenzahl(tarifeDat);
    // Here tabellenzahl_ stays 0, so Inland gives nullptr for every k and every lookup falls back
    // to reading in place.
    if (zahl <= 0 || zahl > kHoechsteDekodierteZahl) {
        return;
    }
    tabellenzahl_ = zahl;
    const BinaerLeser leser(tarifeDat);
    // Two slots per number and zone entry: the working-day table at the even index, the
    // weekend/holiday table at the odd one.
    index_.resize(static_cast<std::size_t>(zahl) * kZoneneintraege * 2);
    // Many entries share a table; each position is decoded once.
    std::vector<std::pair<std::int32_t, std::uint32_t>> gesehen;
    auto tabelleFuer = [&](std::int32_t position) -> std::uint32_t {
        if (position <= 0) {
            position = 0; // every missing table is the same empty one
        }
        // Linear search over the positions decoded so far; a repeated position reuses the index of
        // its first decode.
        for (const auto& [p, i] : gesehen) {
            if (p == position) {
                return i;
            }
        }
        tabellen_.push_back(TabelleDekodieren(leser, position));
        const auto i = static_cast<std::uint32_t>(tabellen_.size() - 1);
        gesehen.emplace_back(position, i);
        return i;
    };
    for (std::int32_t k = 1; k <= zahl; ++k) {
        const TarifeIndex index = TabellenIndex(tarifeDat, k);
        for (int z = 0; z < kZoneneintraege; ++z) {
            Eintrag zeiger;
            // Without a domestic block the entry stays {0, 0}, so both day kinds map to the shared
            // empty, invalid table.
            if (index.inland > 0) {
                zeiger = EintragLesen(tarifeDat, static_cast<std::int64_t>(index.inland) + 8 * z);
            }
            const auto basis =
                (static_cast<std::size_t>(k - 1) * kZoneneintraege + static_cast<std::size_t>(z)) * 2;
            index_[basis] = tabelleFuer(zeiger.werktag);
            index_[basis + 1] = tabelleFuer(zeiger.wochenende);
        }
    }
}

const Preistabelle* Tarifdekodierung::Inland(std::int32_t k, int zone, bool werktag) const {
    if (k <= 0 || k > tabellenzahl_) {
        return nullptr;
    }
    // ZoneOrt has offset 24 and uses entry 3; zones without an offset of their own use entry 0.
    const auto basis = (static_cast<std::size_t>(k - 1) * kZoneneintraege +
                        static_cast<std::size_t>(Zonenabstand(zone) / 8)) *
                       2;
    return &tabellen_[index_[basis + (werktag ? 0 : 1)]];
}

int Zonenabstand(int zone) {
    // Zone200km and ZoneFern share offset 16; ZoneNah and every zone not listed use 0, the block's
    // first entry.
    switch (zone) {
    case Zone50km:
        return 8;
    case Zone200km:
    case ZoneFern:
        return 16;
    case ZoneOrt:
        return 24;
    case ZoneD1:
        return 32;
    case ZoneD2:
        return 40;
    case ZoneEPlus:
        return 48;
    case ZoneO2:
        return 56;
    default:
        return 0;
    }
}

std::int16_t Tabellenzahl(std::span<const std::uint8_t> tarifeDat) {
    return BinaerLeser(tarifeDat).int16An(1);
}

TarifeIndex TabellenIndex(std::span<const std::uint8_t> tarifeDat, std::int32_t tabellennummer) {
    const BinaerLeser leser(tarifeDat);
    const std::int64_t k = tabellennummer;
    // Number k's index pair follows the 2-byte count in 8-byte steps: k = 1 reads positions 3 and
    // 7, k = 2 reads 11 and 15.
    return {leser.int32An(8 * k - 5), leser.int32An(8 * k - 1)};
}

Eintrag EintragLesen(std::span<const std::uint8_t> tarifeDat, std::int64_t position) {
    const BinaerLeser leser(tarifeDat);
    return {leser.int32An(position), leser.int32An(position + 4)};
}

Ratentabelle RatentabelleLesen(std::span<const std::uint8_t> tarifeDat, std::int64_t position) {
    const BinaerLeser leser(tarifeDat);
    Ratentabelle tabelle;
    for (int i = 0; i < 7; ++i) {
        const Zeitfenster f = SlotLesen(leser, position + static_cast<std::int64_t>(kSlotGroesse) * i);
        tabelle.fenster[static_cast<std::size_t>(i)] = f;
        tabelle.anzahl = i + 1;
        // Unlike TabelleDekodieren, it neither checks amounts nor stops at a falling end; it only
        // records the fall.
        if (i > 0 && f.EndeStunde <= tabelle.fenster[static_cast<std::size_t>(i - 1)].EndeStunde) {
            tabelle.endenSteigend = false;
        }
        if (f.EndeStunde == 24) {
            tabelle.endetUm24 = true;
            break;
        }
    }
    return tabelle;
}

std::optional<std::string> TarifeDatSchaden(std::span<const std::uint8_t> tarifeDat,
                                            const std::function<int(std::int32_t)>& hoechsteGruppe) {
    const auto groesse = static_cast<std::int64_t>(tarifeDat.size());
    // Whether `laenge` bytes from the 1-based position lie inside the file.
    const auto drin = [groesse](std::int64_t position, std::int64_t laenge) {
        // Example: in a 100-byte file, 8 bytes from position 93 end at 100 and lie inside; from 94
        // they would end at 101.
        return position >= 1 && position + laenge - 1 <= groesse;
    };
    const std::int16_t tabellen = Tabellenzahl(tarifeDat);
    if (tabellen < 1 || !drin(1, 2 + 8 * static_cast<std::int64_t>(tabellen))) {
        return "das Tabellenverzeichnis fehlt";
    }
    const auto eintragPruefen = [&](std::int64_t eintrag,
                                    const std::string& ort) -> std::optional<std::string> {
        if (!drin(eintrag, 8)) {
            return ort + " liegt außerhalb der Datei";
        }
        const Eintrag e = EintragLesen(tarifeDat, eintrag);
        for (const std::int32_t position : {e.werktag, e.wochenende}) {
            if (position <= 0) {
                continue;
            }
            // A table cut off before its slot ending at 24 reads on through zero slots up to
            // seven, and seven slots then reach past the end.
            const Ratentabelle t = RatentabelleLesen(tarifeDat, position);
            if (!drin(position, static_cast<std::int64_t>(kSlotGroesse) * t.anzahl)) {
                return "eine Preistabelle von " + ort + " reicht über das Dateiende";
            }
        }
        return std::nullopt;
    };
    for (std::int32_t k = 1; k <= tabellen; ++k) {
        const TarifeIndex index = TabellenIndex(tarifeDat, k);
        const std::string tabelle = "Tabelle " + std::to_string(k);
        if (index.inland > 0) {
            for (int abstand = 0; abstand <= 56; abstand += 8) {
                if (auto schaden = eintragPruefen(static_cast<std::int64_t>(index.inland) + abstand,
                                                  "der Inlandsblock der " + tabelle)) {
                    // The first damage found is returned, and later numbers are not looked at.
                    return schaden;
                }
            }
        }
        // The callback is asked only for numbers with a foreign block; group g's entry lies 8 * (g
        // - 1) bytes into it.
        const int gruppen = index.ausland > 0 ? hoechsteGruppe(k) : 0;
        for (int g = 1; g <= gruppen; ++g) {
            if (auto schaden =
                    eintragPruefen(static_cast<std::int64_t>(index.ausland) + 8 * (g - 1),
                                   "die Auslandsgruppe " + std::to_string(g) + " der " + tabelle)) {
                return schaden;
            }
        }
    }
    return std::nullopt;
}

const std::string* TariftabelleGueltig(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                       int anbieterIndex) {
    // An unknown directory or provider index returns before the Tagestarif is touched, while a
    // tariff that reaches no table resets it.
    if (kontext.verzeichnis == nullptr || anbieterIndex < 0 ||
        anbieterIndex >= kontext.verzeichnis->anzahl()) {
        return nullptr;
    }
    return TariftabelleGueltig(
        kontext, tarif, datum,
        kontext.verzeichnis->anbieter[static_cast<std::size_t>(anbieterIndex)].AktuellerTarif);
}

namespace {

int TagtypAm(const Preiskontext& kontext, Datum datum) {
    // The precomputed day type is used only for the exact date it was made for; any other date
    // works out holidays again.
    return datum == kontext.tagtypDatum ? kontext.tagtyp : TarifTagtyp(datum);
}

// The table a tariff reaches on a day type, valid or not: nullptr when
// the tariff reaches none (every slot is then reset). A table read in place
// is decoded into `puffer`.
const Preistabelle* TabelleSuchen(const Preiskontext& kontext, int tagtyp, const TarifSatz& aktuellerTarif,
                                  std::optional<Preistabelle>& puffer) {
    const std::int32_t k = aktuellerTarif.Tabellennummer;
    // A tariff with no table number or an implausible minimum or extra amount is no tariff,
    // whatever its tables hold.
    if (k <= 0 || !BetragPlausibel(aktuellerTarif.Mindestumsatz) ||
        !BetragPlausibel(aktuellerTarif.Zusatzbetrag)) {
        return nullptr;
    }
    // A nullptr from Inland (k outside the decoded numbers) falls through to the in-place read
    // below.
    if (kontext.dekodiert != nullptr && kontext.zone != ZoneAusland) {
        if (const auto* tabelle = kontext.dekodiert->Inland(k, kontext.zone, tagtyp == Werktag)) {
            return tabelle;
        }
    }
    const auto& daten = kontext.tarifeDat;
    if (Tabellenzahl(daten) < k) {
        return nullptr;
    }
    const TarifeIndex index = TabellenIndex(daten, k);
    std::int64_t eintrag = 0;
    if (kontext.zone == ZoneAusland) {
        // Without a callback the group is 0, so there is no foreign tariff.
        const int gruppe = kontext.auslandsTarifgruppe ? kontext.auslandsTarifgruppe(k) : 0;
        if (gruppe == 0 || index.ausland <= 0) {
            return nullptr;
        }
        eintrag = static_cast<std::int64_t>(index.ausland) + 8 * (static_cast<std::int64_t>(gruppe) - 1);
    } else {
        if (index.inland <= 0) {
            return nullptr;
        }
        eintrag = static_cast<std::int64_t>(index.inland) + Zonenabstand(kontext.zone);
    }
    const Eintrag zeiger = EintragLesen(daten, eintrag);
    // Both Wochenende and Feiertag take the weekend/holiday table.
    const std::int32_t position = tagtyp != Werktag ? zeiger.wochenende : zeiger.werktag;
    // emplace replaces whatever the buffer held, so a pointer from an earlier call with the same
    // buffer now refers to this table.
    return &puffer.emplace(TabelleDekodieren(BinaerLeser(daten), position));
}

} // namespace

const std::string* TariftabelleGueltig(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                       const TarifSatz& aktuellerTarif) {
    // An invalid date returns nullptr without resetting the Tagestarif.
    if (!datum.ok()) {
        return nullptr;
    }
    std::optional<Preistabelle> puffer;
    const Preistabelle* tabelle = TabelleSuchen(kontext, TagtypAm(kontext, datum), aktuellerTarif, puffer);
    if (tabelle == nullptr) {
        Zuruecksetzen(tarif);
        return nullptr;
    }
    return Uebernehmen(*tabelle, tarif, aktuellerTarif);
}

const Preistabelle* PreistabelleAmTagtyp(const Preiskontext& kontext, int tagtyp,
                                         const TarifSatz& aktuellerTarif,
                                         std::optional<Preistabelle>& puffer) {
    const Preistabelle* tabelle = TabelleSuchen(kontext, tagtyp, aktuellerTarif, puffer);
    // This is the same rule Uebernehmen applies: an invalid table or an empty validity text is no
    // tariff.
    if (tabelle == nullptr || !tabelle->gueltig || aktuellerTarif.Gueltigkeitstext.empty()) {
        return nullptr;
    }
    return tabelle;
}

const Preistabelle* PreistabelleGueltig(const Preiskontext& kontext, Datum datum,
                                        const TarifSatz& aktuellerTarif,
                                        std::optional<Preistabelle>& puffer) {
    if (!datum.ok()) {
        return nullptr;
    }
    return PreistabelleAmTagtyp(kontext, TagtypAm(kontext, datum), aktuellerTarif, puffer);
}

const std::string* TarifGueltig(const Preiskontext& kontext, Datum datum, int anbieterIndex) {
    if (kontext.verzeichnis == nullptr || anbieterIndex < 0 ||
        anbieterIndex >= kontext.verzeichnis->anzahl()) {
        return nullptr;
    }
    const TarifSatz& satz =
        kontext.verzeichnis->anbieter[static_cast<std::size_t>(anbieterIndex)].AktuellerTarif;
    std::optional<Preistabelle> puffer;
    // The buffer dies on return; only the text pointer survives, and it points into the
    // directory's record.
    return PreistabelleGueltig(kontext, datum, satz, puffer) != nullptr ? &satz.Gueltigkeitstext : nullptr;
}

std::string TariftabelleLaden(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                              int anbieterIndex) {
    const std::string* text = TariftabelleGueltig(kontext, tarif, datum, anbieterIndex);
    return text != nullptr ? *text : std::string();
}

std::string TariftabelleLaden(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                              const TarifSatz& aktuellerTarif) {
    const std::string* text = TariftabelleGueltig(kontext, tarif, datum, aktuellerTarif);
    return text != nullptr ? *text : std::string();
}

int ZeitfensterVon(const Tagestarif& tarif, double startSekunden) {
    for (int k = 0; k < 7; ++k) {
        // Scans all seven slots, including those past the loaded table, whereas FensterVon stops
        // at the written ones. Example: with ends 8, 18 and 24, t = 30000 gives slot 1, since
        // 30000 >= 28800 but < 64800.
        if (startSekunden < 3600.0 * tarif.Fenster[static_cast<std::size_t>(k)].EndeStunde) {
            return k;
        }
    }
    return 6;
}

} // namespace zarn
