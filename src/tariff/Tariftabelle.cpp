/*
 * Reads tarife.dat through BinaerLeser at 1-based byte positions. An int16 table count sits at
 * position 1, followed by 8 bytes per table that hold the positions of its inland and foreign
 * blocks. Each block holds 8-byte entries with the positions of a workday and a weekend rate
 * table, and a rate table is up to seven 14-byte slots, the last with end hour 24.
 * TarifeDatSchaden walks every entry and table reachable from the directory and checks that it
 * lies inside the file. TariftabelleGueltig follows the same path for one tariff, zone and date to
 * fill a Tagestarif, and ZeitfensterVon then picks a slot by start time.
 */
#include "tariff/Tariftabelle.h"

#include "basis/BinaerLeser.h"

namespace zarn {
namespace {

// Slot layout: end hour int16 at 0, connection price float32 at 2, minute price float32 at 6, and
// the two Takt values as int16 at 10 and 12.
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

} // namespace

// Byte offset of a zone's entry in the inland block, eight bytes apart. 200 km and long distance
// share one entry, and any zone not listed reads the entry at offset 0.
int Zonenabstand(int zone) {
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
    // Table k's pair sits at 8k-5 and 8k-1, right after the 2-byte count: table 1 at 3 and 7,
    // table 2 at 11 and 15. The 64-bit arithmetic keeps 8k from overflowing.
    return {leser.int32An(8 * k - 5), leser.int32An(8 * k - 1)};
}

Eintrag EintragLesen(std::span<const std::uint8_t> tarifeDat, std::int64_t position) {
    const BinaerLeser leser(tarifeDat);
    return {leser.int32An(position), leser.int32An(position + 4)};
}

Ratentabelle RatentabelleLesen(std::span<const std::uint8_t> tarifeDat, std::int64_t position) {
    const BinaerLeser leser(tarifeDat);
    Ratentabelle tabelle;
    // Reads slots until one ends at hour 24 or seven have been read. anzahl counts every slot
    // read, including the last, so bounds can be checked on 14 * anzahl bytes.
    for (int i = 0; i < 7; ++i) {
        const Zeitfenster f = SlotLesen(leser, position + static_cast<std::int64_t>(kSlotGroesse) * i);
        tabelle.fenster[static_cast<std::size_t>(i)] = f;
        tabelle.anzahl = i + 1;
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
        return position >= 1 && position + laenge - 1 <= groesse;
    };
    const std::int16_t tabellen = Tabellenzahl(tarifeDat);
    // A count below 1 is rejected, as is a directory of 2 + 8 * count bytes that runs past the end
    // of the file.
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
            // A position of 0 or less means there is no table for that kind of day, so it is not
            // checked.
            if (position <= 0) {
                continue;
            }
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
            // Eight inland entries at offsets 0 to 56, the same range that Zonenabstand hands out.
            for (int abstand = 0; abstand <= 56; abstand += 8) {
                if (auto schaden = eintragPruefen(static_cast<std::int64_t>(index.inland) + abstand,
                                                  "der Inlandsblock der " + tabelle)) {
                    return schaden;
                }
            }
        }
        // The callback is asked only for tables that have a foreign block. Group g's entry lies at
        // ausland + 8(g-1).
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
    if (kontext.verzeichnis == nullptr || anbieterIndex < 0 ||
        anbieterIndex >= kontext.verzeichnis->anzahl()) {
        return nullptr;
    }
    return TariftabelleGueltig(
        kontext, tarif, datum,
        kontext.verzeichnis->anbieter[static_cast<std::size_t>(anbieterIndex)].AktuellerTarif);
}

const std::string* TariftabelleGueltig(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                       const TarifSatz& aktuellerTarif) {
    if (!datum.ok()) {
        return nullptr;
    }
    // The context's cached day type is used only for the date it was computed for.
    const int tagtyp = datum == kontext.tagtypDatum ? kontext.tagtyp : TarifTagtyp(datum);
    // These defaults are written before any check, so a caller that gets nullptr still finds every
    // window with a 60-second Takt and no connection price.
    for (auto& f : tarif.Fenster) {
        f.Takt1 = 60;
        f.Takt2 = 60;
        f.Verbindungspreis = 0;
    }
    const std::int32_t k = aktuellerTarif.Tabellennummer;
    if (k <= 0 || !BetragPlausibel(aktuellerTarif.Mindestumsatz) ||
        !BetragPlausibel(aktuellerTarif.Zusatzbetrag)) {
        return nullptr;
    }
    const auto& daten = kontext.tarifeDat;
    if (Tabellenzahl(daten) < k) {
        return nullptr;
    }
    const TarifeIndex index = TabellenIndex(daten, k);
    std::int64_t eintrag = 0;
    if (kontext.zone == ZoneAusland) {
        // A missing callback or group 0 means the table has no price for this country. Group 3,
        // for instance, reads the entry at ausland + 16.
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
    // Every day type other than Werktag takes the weekend table.
    const std::int32_t position = tagtyp != Werktag ? zeiger.wochenende : zeiger.werktag;
    if (position <= 0) {
        return nullptr;
    }
    const BinaerLeser leser(daten);
    for (int i = 0; i < 7; ++i) {
        Zeitfenster f = SlotLesen(leser, position + static_cast<std::int64_t>(kSlotGroesse) * i);
        // A Takt below 1 second is read as 60.
        if (f.Takt1 < 1) {
            f.Takt1 = 60;
        }
        if (f.Takt2 < 1) {
            f.Takt2 = 60;
        }
        if (!BetragPlausibel(f.Verbindungspreis) || !BetragPlausibel(f.Minutenpreis)) {
            return nullptr;
        }
        // Each slot is stored before the end checks, so on failure the Tagestarif still holds the
        // slots read so far.
        tarif.Fenster[static_cast<std::size_t>(i)] = f;
        // Reaching hour 24 ends the table. The returned pointer points into aktuellerTarif and
        // stays valid only as long as that record lives.
        if (f.EndeStunde == 24) {
            // An empty validity text is no tariff, as it always was.
            return aktuellerTarif.Gueltigkeitstext.empty() ? nullptr : &aktuellerTarif.Gueltigkeitstext;
        }
        // End hours must rise strictly; a slot ending at or before its predecessor makes the table
        // invalid.
        if (i > 0 && f.EndeStunde <= tarif.Fenster[static_cast<std::size_t>(i - 1)].EndeStunde) {
            return nullptr;
        }
    }
    // Seven slots without end hour 24 leave the day unfinished, which also counts as no tariff.
    return nullptr;
}

std::string TariftabelleLaden(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                              int anbieterIndex) {
    const std::string* text = TariftabelleGueltig(kontext, tarif, datum, anbieterIndex);
    // Returns a copy of the validity text, empty when no tariff applies.
    return text != nullptr ? *text : std::string();
}

std::string TariftabelleLaden(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                              const TarifSatz& aktuellerTarif) {
    const std::string* text = TariftabelleGueltig(kontext, tarif, datum, aktuellerTarif);
    return text != nullptr ? *text : std::string();
}

int ZeitfensterVon(const Tagestarif& tarif, double startSekunden) {
    for (int k = 0; k < 7; ++k) {
        // Example: with windows ending at 8, 18 and 24, a start of 30000 s (8:20) gives window 1,
        // since 30000 >= 28800 but < 64800.
        if (startSekunden < 3600.0 * tarif.Fenster[static_cast<std::size_t>(k)].EndeStunde) {
            return k;
        }
    }
    // A start at or after every end hour falls into the last slot.
    return 6;
}

} // namespace zarn
