#include "bedienung/Vorwahlen.h"

#include "basis/BinaerLeser.h"
#include "tariff/Tariftabelle.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"
#include "zones/VorwahlDatei.h"
#include "zones/Zonenmeldungen.h"

#include <charconv>
#include <utility>

namespace zarn {
namespace {

struct Mobilvorwahl {
    std::string_view vorwahl;
    int zone;
};

constexpr Mobilvorwahl kMobilvorwahlen[] = {
    {"0170", ZoneD1},    {"0171", ZoneD1},    {"0175", ZoneD1},    {"0160", ZoneD1},    {"0151", ZoneD1},
    {"0172", ZoneD2},    {"0173", ZoneD2},    {"0174", ZoneD2},    {"0162", ZoneD2},    {"0152", ZoneD2},
    {"0178", ZoneEPlus}, {"0177", ZoneEPlus}, {"0163", ZoneEPlus}, {"0153", ZoneEPlus}, {"0176", ZoneO2},
    {"0179", ZoneO2},    {"0150", ZoneOrt},
};

Textfeld& Feld(Hauptzustand& f, Nummernfeld feld) {
    return feld == Nummernfeld::OrtVon ? f.OrtVon : f.OrtNach;
}

// 0212 and 0621 each serve two towns whose zones differ; only the
// subscriber number tells them apart.
std::string_view MehrdeutigeOrte(std::string_view ziffern) {
    if (ziffern == "212") {
        return "Solingen und Haan";
    }
    if (ziffern == "621") {
        return "Mannheim und Ludwigshafen";
    }
    return {};
}

// Numbers under 06219 belong to one of the two networks sharing 0621
// depending on the next digit; vorwahl.dat keeps the two as 6216 and 6211.
std::string Suchschluessel(const std::string& ziffern) {
    if (ziffern.size() > 4 && ziffern.starts_with("6219")) {
        const char fuenfte = ziffern[4];
        return (fuenfte == '5' || fuenfte == '6' || fuenfte == '9') ? "6216" : "6211";
    }
    return ziffern;
}

bool ListeGeladen(const Hauptzustand& f) {
    return f.Ortsnetzliste.size() > 1;
}

// The first of the own code's three zone lists with an entry that the
// destination code begins with (Fern when none); nullopt when the code has
// no record or its position lies before the file. The lists are scanned in
// place and the scan stops at the first match, so that a damaged file with
// huge counts costs no memory.
std::optional<int> Zonenliste(const Dateibereiche& vorwahlDat, std::int64_t positionsstelle,
                              std::string_view zielvorwahl) {
    if (!vorwahlDat.offen()) {
        return std::nullopt;
    }
    const auto stelle = vorwahlDat.Lesen(positionsstelle, 4);
    const std::int32_t position = BinaerLeser(stelle).int32An(1);
    if (position <= 0) {
        return std::nullopt;
    }
    std::int64_t lesestelle = position;
    for (int liste = 0; liste < 3; ++liste) {
        const auto kopf = vorwahlDat.Lesen(lesestelle, 2);
        const std::int16_t anzahl = BinaerLeser(kopf).int16An(1);
        lesestelle += 2;
        if (anzahl <= 0) {
            continue;
        }
        const auto worte = vorwahlDat.Lesen(lesestelle, 2 * static_cast<std::size_t>(anzahl));
        const BinaerLeser leser(worte);
        lesestelle += 2 * static_cast<std::int64_t>(anzahl);
        for (std::int16_t j = 0; j < anzahl; ++j) {
            char ziffern[8];
            const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern,
                                            static_cast<std::int32_t>(leser.int16An(1 + 2 * j)) + 32768)
                                  .ptr;
            if (zielvorwahl.starts_with(
                    std::string_view(ziffern, static_cast<std::size_t>(ende - ziffern)))) {
                return liste;
            }
        }
    }
    return ZoneFern;
}

} // namespace

void VorwahlenLaden(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.Ortsnetzliste.Leeren();
    // Only the count and the codes are needed at start: 2 N + 2 bytes of a
    // file that is mostly zone records. They go straight into the list: a
    // batch price is a whole process, and every further list of 8 000
    // codes costs it dozens of fresh memory pages.
    const Dateibereiche bereiche(anwendung.vorwahlDat.pfad());
    const std::int16_t n = bereiche.offen() ? BinaerLeser(bereiche.Lesen(1, 2)).int16An(1) : 0;
    if (n <= 0 || n > kHoechsteVorwahlanzahl) {
        VorwahlFehltAnzeigen(anwendung);
        return;
    }
    const auto anzahl = static_cast<std::int64_t>(n);
    const Dateiinhalt codes = bereiche.Lesen(4 * anzahl + 4, 2 * static_cast<std::size_t>(anzahl));
    const BinaerLeser leser(codes);
    f.Ortsnetzliste.Reservieren(static_cast<std::size_t>(anzahl));
    for (std::int64_t k = 0; k < anzahl; ++k) {
        f.Ortsnetzliste.Hinzufuegen(
            static_cast<std::uint16_t>(static_cast<std::int32_t>(leser.int16An(1 + 2 * k)) + 32768));
    }
}

void VorwahlFehltAnzeigen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.TextVon = DateiFehltMeldung("vorwahl.dat");
    f.TextVonFett = false;
    f.TextNachSichtbar = false;
    f.OrtVon.sichtbar = false;
    f.OrtNach.sichtbar = false;
    f.MnuVorwahldateiSichtbar = false;
    f.VorwahlFehlt = true;
}

int OrtsnetzSuchen(const std::vector<std::string>& ortsnetzliste, std::string_view text) {
    if (text.starts_with('0')) {
        text.remove_prefix(1);
    }
    for (std::size_t k = 1; k < ortsnetzliste.size(); ++k) {
        if (text.starts_with(ortsnetzliste[k])) {
            return static_cast<int>(k);
        }
    }
    return 0;
}

int OrtsnetzSuchen(const Ortsnetzcodes& ortsnetzliste, std::string_view text) {
    if (text.starts_with('0')) {
        text.remove_prefix(1);
    }
    for (std::size_t k = 1; k < ortsnetzliste.size(); ++k) {
        if (ortsnetzliste.IstAnfangVon(k, text)) {
            return static_cast<int>(k);
        }
    }
    return 0;
}

int OrtsnetzSuchen(Anwendung& anwendung, std::string_view text) {
    if (!ListeGeladen(anwendung.fenster)) {
        VorwahlFehltAnzeigen(anwendung);
        return 0;
    }
    return OrtsnetzSuchen(anwendung.fenster.Ortsnetzliste, text);
}

void NurZiffern(std::string& text) {
    std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
}

void BindestrichEinfuegen(std::string& text, std::size_t position) {
    if (position >= 1 && text.find('-') == std::string::npos && text.size() >= position) {
        text.insert(position - 1, "-");
    }
}

Vorwahlpruefung VorwahlPruefen(Anwendung& anwendung, Nummernfeld feld) {
    auto& f = anwendung.fenster;
    Textfeld& t = Feld(f, feld);
    if (t.text.empty()) {
        return {};
    }
    std::string ziffern = t.text;
    if (ziffern.starts_with('0')) {
        ziffern.erase(0, 1);
    }
    NurZiffern(ziffern);

    Vorwahlpruefung ergebnis;
    if (const std::string_view orte = MehrdeutigeOrte(ziffern); !orte.empty()) {
        ergebnis.meldung = MehrdeutigeVorwahlMeldung(orte);
    } else {
        ergebnis.index = OrtsnetzSuchen(anwendung, Suchschluessel(ziffern));
        if (ergebnis.index == 0 && !f.VorwahlFehlt) {
            ergebnis.meldung = UngueltigeNummerMeldung("0" + ziffern);
        }
    }

    if (!ergebnis.meldung.empty()) {
        t.text.clear();
        if (t.aktiv && t.sichtbar) {
            anwendung.plattform.Meldung(ergebnis.meldung, Symbol::Fehler);
            f.fokus = feld == Nummernfeld::OrtVon ? Fokus::OrtVon : Fokus::OrtNach;
        }
        return ergebnis;
    }
    // Without a list (vorwahl.dat missing) nothing was found and nothing is
    // formatted.
    if (ergebnis.index > 0) {
        const std::string& vorwahl = f.Ortsnetzliste[static_cast<std::size_t>(ergebnis.index)];
        const std::size_t p = t.text.find(vorwahl);
        if (p != std::string::npos) {
            BindestrichEinfuegen(t.text, p + 1 + vorwahl.size());
        }
    }
    return ergebnis;
}

std::optional<int> Mobilzone(std::string_view nummer) {
    const std::string_view vier = nummer.substr(0, 4);
    for (const Mobilvorwahl& m : kMobilvorwahlen) {
        if (vier == m.vorwahl) {
            return m.zone;
        }
    }
    return std::nullopt;
}

std::string ZoneBestimmen(Anwendung& anwendung, bool* ausNummer) {
    auto& f = anwendung.fenster;
    bool gewaehlt = false;
    if (ausNummer == nullptr) {
        ausNummer = &gewaehlt;
    }
    *ausNummer = false;
    const Vorwahlpruefung eigene = VorwahlPruefen(anwendung, Nummernfeld::OrtVon);
    std::string zielziffern = f.OrtNach.text;
    NurZiffern(zielziffern);

    std::string& nach = f.OrtNach.text;
    int zone = -1;
    if (nach.starts_with("00")) {
        zone = ZoneAusland;
    } else if (nach.starts_with("01") || nach.starts_with("0700") || nach.starts_with("0800") ||
               nach == "02000") {
        if (const auto mobil = Mobilzone(nach)) {
            zone = *mobil;
            if (nach.size() > 4 && nach.find('-') == std::string::npos) {
                nach.insert(4, "-");
            }
        }
    }
    if (zone >= 0) {
        ZoneAutomatischWaehlen(anwendung, zone);
        std::string meldung = zone == ZoneAusland ? LandBestimmen(anwendung, zielziffern) : std::string();
        // Without ausland.dat the zone option falls back to Nah.
        *ausNummer = f.AktuelleZone == zone && meldung.empty();
        return meldung;
    }

    if (eigene.index == 0) {
        return eigene.meldung;
    }
    const Vorwahlpruefung ziel = VorwahlPruefen(anwendung, Nummernfeld::OrtNach);
    if (ziel.index == 0) {
        return ziel.meldung;
    }

    // The zone record is read from the file as it is now, like every other
    // tariff lookup; a vanished file or a broken record ends number entry.
    const std::optional<int> gefunden =
        Zonenliste(Dateibereiche(anwendung.vorwahlDat.pfad()), 4 * static_cast<std::int64_t>(eigene.index),
                   f.Ortsnetzliste[static_cast<std::size_t>(ziel.index)]);
    if (!gefunden) {
        VorwahlFehltAnzeigen(anwendung);
        return {};
    }
    int neueZone = *gefunden;
    if (ziel.index == eigene.index) {
        neueZone = ZoneOrt;
    }
    ZoneAutomatischWaehlen(anwendung, neueZone);
    *ausNummer = true;
    return {};
}

void ZoneAutomatischWaehlen(Anwendung& anwendung, int zone) {
    auto& f = anwendung.fenster;
    const bool vorher = f.ZoneAutomatisch;
    f.ZoneAutomatisch = true;
    GebuehrenClick(anwendung, zone);
    f.ZoneAutomatisch = vorher;
}

bool OrtVonTaste(Anwendung& anwendung, char32_t taste) {
    auto& f = anwendung.fenster;
    if (taste == 13) {
        if (f.OrtNach.aktiv) {
            f.fokus = Fokus::OrtNach;
            return true;
        }
        return false;
    }
    return taste >= 64;
}

bool OrtNachTaste(Anwendung& anwendung, char32_t taste) {
    auto& f = anwendung.fenster;
    if (taste == 13) {
        if (f.Dauer.aktiv) {
            f.fokus = Fokus::Dauer;
        } else {
            OrtNachVerlassen(anwendung);
        }
        return true;
    }
    return taste >= 64;
}

void OrtVonVerlassen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    if (f.OrtVon.text.starts_with("017")) {
        anwendung.plattform.Meldung(std::string(kNurFestnetzMeldung), Symbol::Information);
        f.OrtVon.text.clear();
        f.fokus = Fokus::OrtVon;
        return;
    }
    ZoneBestimmen(anwendung);
}

void OrtNachVerlassen(Anwendung& anwendung) {
    ZoneBestimmen(anwendung);
    if (!anwendung.fenster.OrtNach.text.empty()) {
        PartnerDatenAbgleichen(anwendung);
    }
}

} // namespace zarn
