/*
 * Reads the provider file and gives each provider its current tariff. AnbieterLaden reads the
 * directory: a 16-bit count, then a name and a tariff block position for each provider.
 * TarifblockLesen reads the records at such a position, and TariflisteLesen keeps those that
 * TarifGilt accepts for a date key and a local-network key. These keys come from Datumsschluessel
 * and Ortsnetzschluessel and are compared as text. TarifZuordnen picks one record per provider and
 * builds its display texts; TarifeZuordnen does this for every provider, classifies each one and
 * reports progress through callbacks, so the directory must be loaded first.
 */
#include "tarif/Anbieterverzeichnis.h"

#include "basis/BinaerLeser.h"
#include "basis/Zahltext.h"

#include <cstdio>
#include <optional>

namespace zarn {
namespace {

// A validity bound equal to this text counts as open, meaning no start or no end.
constexpr std::string_view kOffeneGrenze = "0000-00-00";

// Every damaged-file message starts with the same line naming the file.
AnbieterLadefehler Fehlerhaft(const std::string& beschreibung) {
    return {AnbieterFehler::DateiFehlerhaft, "Fehler in Datei anbieter.dat\r\n" + beschreibung};
}

// Reads a record; nullopt when a text in it has a negative length, which the
// file format cannot express and which marks the block as damaged.
std::optional<TarifSatz> TarifSatzPruefendLesen(BinaerLeser& leser) {
    // Every field is read in file order; whether the record is usable is decided only after all of
    // them.
    TarifSatz satz;
    bool ok = true;
    auto text = [&](std::string& ziel) {
        if (auto t = leser.text()) {
            ziel = std::move(*t);
        } else {
            ok = false;
        }
    };
    text(satz.Tarifname);
    text(satz.Kennzahl);
    satz.Tabellennummer = leser.int32();
    text(satz.GueltigAb);
    text(satz.GueltigBis);
    satz.Merkmale = leser.int16();
    satz.Mindestumsatz = leser.float32();
    satz.Zusatzbetrag = leser.float32();
    satz.Reservewert = leser.bytes4();
    text(satz.Homepage);
    text(satz.Reservetext1);
    text(satz.Hotline);
    text(satz.Mail);
    text(satz.Ortsnetze);
    satz.Reservezahl = leser.int16();
    text(satz.Anmeldung);
    text(satz.Reservetext2);
    if (!ok) {
        return std::nullopt;
    }
    return satz;
}

std::size_t Zeichenzahl(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8) {
        // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" has two bytes but
        // counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

struct Teildatum {
    long tag, monat, jahr;
};

// Splits a "YYYY-MM-DD" key by position; a part that starts past the end of a short key, or does
// not read as a number, becomes 0.
Teildatum DatumsteileAusSchluessel(std::string_view schluessel) {
    auto teil = [&](std::size_t von, std::size_t laenge) {
        return von < schluessel.size()
                   ? static_cast<long>(ZahlAmAnfang(schluessel.substr(von, laenge)).value_or(0))
                   : 0L;
    };
    return {teil(8, 2), teil(5, 2), teil(0, 4)};
}

std::string VollesDatum(const Teildatum& d) {
    char puffer[64];
    // Day and month are padded to two digits and the year to four, giving "DD.MM.YYYY".
    std::snprintf(puffer, sizeof puffer, "%02ld.%02ld.%04ld", d.tag, d.monat, d.jahr);
    return puffer;
}

} // namespace

Erwartet<Anbieterverzeichnis, AnbieterLadefehler> AnbieterLaden(const Dateiinhalt* inhalt) {
    if (inhalt == nullptr) {
        return Unerwartet(AnbieterLadefehler{AnbieterFehler::DateiFehlt, std::string(kMeldungAnbieterFehlt)});
    }
    // Two bytes is the least that can hold the 16-bit provider count.
    if (inhalt->size() < 2) {
        return Unerwartet(Fehlerhaft("Die Datei ist leer oder zu kurz für die Anbieterzahl."));
    }
    BinaerLeser leser(*inhalt);
    const std::int16_t anzahl = leser.int16();
    if (anzahl < 0) {
        return Unerwartet(Fehlerhaft("Die Anbieterzahl ist negativ (" + std::to_string(anzahl) + ")."));
    }
    Anbieterverzeichnis verzeichnis;
    verzeichnis.anbieter.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 1; i <= anzahl; ++i) {
        Anbieter anbieter;
        auto name = leser.text();
        // Two more texts follow the name in each entry; they are read only to reach the block
        // position.
        const bool texteOk = name && leser.text() && leser.text();
        if (!texteOk) {
            return Unerwartet(Fehlerhaft("Ungültige Textlänge im Verzeichniseintrag von Anbieter " +
                                         std::to_string(i) + " von " + std::to_string(anzahl) + "."));
        }
        anbieter.Name = std::move(*name);
        anbieter.Tarifblockposition = leser.int32();
        // The directory must lie wholly inside the file; past its end the
        // reader only makes up zeros, which would be phantom providers.
        if (leser.position() > static_cast<std::int64_t>(inhalt->size()) + 1) {
            return Unerwartet(Fehlerhaft("Die Datei endet im Verzeichniseintrag von Anbieter " +
                                         std::to_string(i) + " von " + std::to_string(anzahl) + "."));
        }
        verzeichnis.anbieter.push_back(std::move(anbieter));
    }
    return verzeichnis;
}

Erwartet<Anbieterverzeichnis, AnbieterLadefehler> AnbieterLaden(Datendatei& anbieterDat) {
    const auto inhalt = anbieterDat.inhalt();
    if (inhalt == nullptr && anbieterDat.fehler() != Lesefehler::Fehlt) {
        // There, but not readable as a data file: saying it is missing
        // would send the user looking for a file that is in its place.
        return Unerwartet(Fehlerhaft(
            "Die Datei " + LesefehlerText(anbieterDat.fehler(), Datendatei::kHoechstgroesse) + "."));
    }
    // A missing file reaches the first overload as nullptr and is reported as missing.
    return AnbieterLaden(inhalt.get());
}

std::vector<TarifSatz> TarifblockLesen(std::span<const std::uint8_t> anbieterDat, std::int32_t position) {
    std::vector<TarifSatz> saetze;
    // A position below 1 means the provider has no block.
    if (position < 1) {
        return saetze;
    }
    BinaerLeser leser(anbieterDat);
    leser.setzePosition(position);
    const std::int16_t anzahl = leser.int16();
    // Records beyond the end of the file read as zeros and can never be valid
    // (their end date is empty), so reading stops there.
    for (int i = 0; i < anzahl && !leser.hinterEnde(); ++i) {
        auto satz = TarifSatzPruefendLesen(leser);
        // A damaged record ends the block, and the records read before it are kept.
        if (!satz) {
            break;
        }
        saetze.push_back(std::move(*satz));
    }
    return saetze;
}

std::optional<std::int64_t> TarifblockEnde(std::span<const std::uint8_t> anbieterDat, std::int32_t position) {
    if (position < 1) {
        return std::nullopt;
    }
    BinaerLeser leser(anbieterDat);
    leser.setzePosition(position);
    const std::int16_t anzahl = leser.int16();
    // Unlike TarifblockLesen this does not stop at the file end, and one damaged record makes the
    // whole end unknown.
    for (int i = 0; i < anzahl; ++i) {
        if (!TarifSatzPruefendLesen(leser)) {
            return std::nullopt;
        }
    }
    // The reader position just after the last record, counted the same way as block positions.
    return leser.position();
}

std::string Ortsnetzschluessel(std::string_view ortVon) {
    // With a '-' the key is the part before it plus ';', so in the list it must be followed by
    // ';'; for example, "0711-x" gives "0711;".
    if (const auto strich = ortVon.find('-'); strich != std::string_view::npos) {
        return std::string(ortVon.substr(0, strich)) + ";";
    }
    // An empty text gives the fixed key "No".
    if (ortVon.empty()) {
        return "No";
    }
    std::string schluessel;
    // Otherwise the first character is dropped and every ';' is removed: ";07;11" gives "0711".
    for (char c : ortVon.substr(1)) {
        if (c != ';') {
            schluessel.push_back(c);
        }
    }
    return schluessel;
}

std::string Datumsschluessel(Datum datum) {
    const int jahr = static_cast<int>(datum.year());
    const auto monat = static_cast<unsigned>(datum.month());
    const auto tag = static_cast<unsigned>(datum.day());
    // Written digit by digit: every provider's tariffs are chosen with this
    // key, twice per batch price, and printf's parsing cost more than the
    // choice itself.
    if (jahr >= 0 && jahr <= 9999 && monat <= 99 && tag <= 99) {
        const auto j = static_cast<unsigned>(jahr);
        return {static_cast<char>('0' + j / 1000),
                static_cast<char>('0' + j / 100 % 10),
                static_cast<char>('0' + j / 10 % 10),
                static_cast<char>('0' + j % 10),
                '-',
                static_cast<char>('0' + monat / 10),
                static_cast<char>('0' + monat % 10),
                '-',
                static_cast<char>('0' + tag / 10),
                static_cast<char>('0' + tag % 10)};
    }
    // Years outside 0..9999 go through snprintf, which widens or signs the year as needed.
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%04d-%02u-%02u", static_cast<int>(datum.year()),
                  static_cast<unsigned>(datum.month()), static_cast<unsigned>(datum.day()));
    return puffer;
}

bool TarifGilt(const TarifSatz& satz, std::string_view datumsschluessel,
               std::string_view ortsnetzschluessel) {
    // Appending ';' lets a key that ends in ';' match the list's last entry, as in "0711;0811"
    // with the key "0811;". A list shorter than three characters offers the tariff everywhere.
    const bool angeboten = (satz.Ortsnetze + ";").find(ortsnetzschluessel) != std::string::npos ||
                           Zeichenzahl(satz.Ortsnetze) < 3;
    // Keys and bounds are fixed-width "YYYY-MM-DD" texts, so text order is also date order.
    const bool begonnen = datumsschluessel >= satz.GueltigAb;
    const bool nichtBeendet = satz.GueltigBis == kOffeneGrenze || datumsschluessel <= satz.GueltigBis;
    return angeboten && begonnen && nichtBeendet;
}

std::vector<TarifSatz> TariflisteLesen(std::span<const std::uint8_t> anbieterDat,
                                       const Anbieterverzeichnis& verzeichnis, Datum datum, int anbieterIndex,
                                       std::string_view ortsnetzschluessel) {
    std::vector<TarifSatz> liste;
    // An invalid index or date gives an empty list, meaning no tariff.
    if (anbieterIndex < 0 || anbieterIndex >= verzeichnis.anzahl() || !datum.ok()) {
        return liste;
    }
    const std::string schluessel = Datumsschluessel(datum);
    // A block position before the file or a damaged record cannot be read;
    // the provider then simply has no tariff (or only those before the
    // damage) instead of stopping the calculation for every other provider.
    for (auto& satz : TarifblockLesen(
             anbieterDat, verzeichnis.anbieter[static_cast<std::size_t>(anbieterIndex)].Tarifblockposition)) {
        if (TarifGilt(satz, schluessel, ortsnetzschluessel)) {
            liste.push_back(std::move(satz));
        }
    }
    for (auto& satz : liste) {
        // Each kept record is given the number of records valid for this date and network;
        // TarifZuordnen uses that number to decide whether to show the tariff name.
        satz.Tarifanzahl = static_cast<std::int16_t>(liste.size());
    }
    return liste;
}

void TarifZuordnen(Anbieterverzeichnis& verzeichnis, std::span<const std::uint8_t> anbieterDat, Datum datum,
                   int anbieterIndex, std::string_view ortsnetzschluessel,
                   const TarifZuordnungsRueckrufe& rueckrufe) {
    if (anbieterIndex < 0 || anbieterIndex >= verzeichnis.anzahl()) {
        return;
    }
    const auto liste = TariflisteLesen(anbieterDat, verzeichnis, datum, anbieterIndex, ortsnetzschluessel);
    Anbieter& anbieter = verzeichnis.anbieter[static_cast<std::size_t>(anbieterIndex)];
    TarifSatz& aktuell = anbieter.AktuellerTarif;
    // A table number of 0 means no fallback has been chosen yet; the other fields of the previous
    // tariff stay until a record replaces them.
    aktuell.Tabellennummer = 0;

    bool gefunden = false;
    for (const auto& satz : liste) {
        // The stored choice wins whenever a record of that name is valid here.
        if (satz.Tarifname == anbieter.Tarifwahl) {
            aktuell = satz;
            gefunden = true;
            break;
        }
    }
    if (!gefunden) {
        // Without a valid stored choice, the first record without registration wins at once.
        // Failing that, the last record with registration is kept, and a fallback record is taken
        // only while the table number is still 0.
        for (const auto& satz : liste) {
            if (satz.Merkmale & OhneAnmeldung) {
                aktuell = satz;
                break;
            }
            if (satz.Merkmale & MitAnmeldung) {
                aktuell = satz;
            }
            if ((satz.Merkmale & Ersatztarif) && aktuell.Tabellennummer == 0) {
                aktuell = satz;
            }
        }
        // The automatic choice becomes the stored choice for the next assignment.
        anbieter.Tarifwahl = aktuell.Tarifname;
    }

    anbieter.Anbietertext = aktuell.Kennzahl + " " + anbieter.Name;
    // The tariff name is added in brackets only when more than one tariff is valid.
    if (aktuell.Tarifanzahl > 1) {
        anbieter.Anbietertext += " [" + anbieter.Tarifwahl + "]";
    }
    if (anbieter.Auswahlplatz >= 0 && rueckrufe.auswahlzeileSetzen) {
        rueckrufe.auswahlzeileSetzen(anbieter.Auswahlplatz, anbieter.Anbietertext);
    }
    GueltigkeitstextBilden(aktuell);
}

bool TarifeZuordnen(Anbieterverzeichnis& verzeichnis, std::span<const std::uint8_t> anbieterDat, Datum datum,
                    std::string_view ortsnetzschluessel, bool auswahllistenNichtAuffrischen,
                    const TarifZuordnungsRueckrufe& rueckrufe) {
    for (int i = 0; i < verzeichnis.anzahl(); ++i) {
        TarifZuordnen(verzeichnis, anbieterDat, datum, i, ortsnetzschluessel, rueckrufe);
        Anbieter& anbieter = verzeichnis.anbieter[static_cast<std::size_t>(i)];
        const TarifSatz& tarif = anbieter.AktuellerTarif;
        // Class 0 is without registration; class 1 is with registration but with Mindestumsatz and
        // Zusatzbetrag both 0; class 2 covers everything else.
        if (tarif.Merkmale & OhneAnmeldung) {
            anbieter.Anbieterklasse = 0;
        } else if ((tarif.Merkmale & MitAnmeldung) && tarif.Mindestumsatz == 0 && tarif.Zusatzbetrag == 0) {
            anbieter.Anbieterklasse = 1;
        } else {
            anbieter.Anbieterklasse = 2;
        }
        // Checked after each provider; stopping returns false and skips both rebuilding the
        // profiles and refreshing the lists.
        if (rueckrufe.endeAngefordert && rueckrufe.endeAngefordert()) {
            return false;
        }
    }
    if (rueckrufe.standardprofileNeuBilden) {
        rueckrufe.standardprofileNeuBilden(verzeichnis);
    }
    if (!auswahllistenNichtAuffrischen && rueckrufe.auswahllistenAuffrischen) {
        rueckrufe.auswahllistenAuffrischen();
    }
    return true;
}

void GueltigkeitstextBilden(TarifSatz& tarif) {
    const bool abOffen = tarif.GueltigAb == kOffeneGrenze;
    const bool bisOffen = tarif.GueltigBis == kOffeneGrenze;
    const Teildatum ab = DatumsteileAusSchluessel(tarif.GueltigAb);
    const Teildatum bis = DatumsteileAusSchluessel(tarif.GueltigBis);
    if (abOffen && bisOffen) {
        // When both bounds are open the text is a single blank.
        tarif.Gueltigkeitstext = " ";
    } else if (abOffen) {
        tarif.Gueltigkeitstext = "bis " + VollesDatum(bis);
    } else if (bisOffen) {
        tarif.Gueltigkeitstext = "seit " + VollesDatum(ab);
    } else if (ab.jahr == bis.jahr) {
        // Within one year the start leaves out its year and padding: day 3 and month 4 give "3.4-"
        // followed by the full end date.
        tarif.Gueltigkeitstext =
            std::to_string(ab.tag) + "." + std::to_string(ab.monat) + "-" + VollesDatum(bis);
    } else {
        tarif.Gueltigkeitstext = VollesDatum(ab) + "-" + VollesDatum(bis);
    }
}

} // namespace zarn
