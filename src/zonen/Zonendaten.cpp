#include "zonen/Zonendaten.h"

#include "basis/BinaerLeser.h"
#include "zonen/AuslandDatei.h"
#include "zonen/VorwahlDatei.h"
#include "zonen/Zonenmeldungen.h"

#include <charconv>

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

bool Zonendaten::OrtsnetzeLaden() {
    Ortsnetzliste.Leeren();
    // Only the count and the codes are needed at start: 2 N + 2 bytes of a
    // file that is mostly zone records. They go straight into the list: a
    // batch price is a whole process, and every further list of 8 000
    // codes costs it dozens of fresh memory pages.
    const Dateibereiche bereiche(vorwahlDat.pfad());
    const std::int16_t n = bereiche.offen() ? BinaerLeser(bereiche.Lesen(1, 2)).int16An(1) : 0;
    if (n <= 0 || n > kHoechsteVorwahlanzahl) {
        return false;
    }
    // The whole file is looked at once here: a cut or damaged file would
    // otherwise read as zeros and choose wrong zones with every number.
    if (VorwahlDateiSchaden(bereiche.groesse(),
                            [&bereiche](std::int64_t position, std::span<std::uint8_t> ziel) {
                                bereiche.LesenIn(position, ziel);
                            })) {
        return false;
    }
    const auto anzahl = static_cast<std::int64_t>(n);
    const Dateiinhalt codes = bereiche.Lesen(4 * anzahl + 4, 2 * static_cast<std::size_t>(anzahl));
    const BinaerLeser leser(codes);
    Ortsnetzliste.Reservieren(static_cast<std::size_t>(anzahl));
    for (std::int64_t k = 0; k < anzahl; ++k) {
        Ortsnetzliste.Hinzufuegen(
            static_cast<std::uint16_t>(static_cast<std::int32_t>(leser.int16An(1 + 2 * k)) + 32768));
    }
    return true;
}

std::optional<int> Zonendaten::ZoneZwischen(int eigenerIndex, int zielIndex) const {
    const std::optional<int> gefunden =
        Zonenliste(Dateibereiche(vorwahlDat.pfad()), 4 * static_cast<std::int64_t>(eigenerIndex),
                   Ortsnetzliste[static_cast<std::size_t>(zielIndex)]);
    if (gefunden && zielIndex == eigenerIndex) {
        return ZoneOrt;
    }
    return gefunden;
}

std::optional<std::vector<std::string>> Zonendaten::LaenderLaden() {
    const auto inhalt = auslandDat.inhalt();
    auto datei = AuslandDateiLesen(inhalt.get());
    Vorwahlen.clear();
    if (!datei || AuslandDateiSchaden(*datei)) {
        LaenderzahlAusland = 0;
        SpaltenzahlAusland = 0;
        return std::nullopt;
    }
    LaenderzahlAusland = datei->laenderzahl;
    SpaltenzahlAusland = datei->spaltenzahl;
    std::vector<std::string> eintraege;
    eintraege.reserve(datei->laender.size());
    Vorwahlen.reserve(datei->laender.size());
    for (const Land& land : datei->laender) {
        eintraege.push_back(Laendereintrag(land));
        Vorwahlen.push_back(Vorwahlliste(land));
    }
    return eintraege;
}

AuslandsTarifgruppeFn Zonendaten::AuslandsTarifgruppen(int land) {
    return zarn::AuslandsTarifgruppen(land < 0 ? nullptr : auslandDat.inhalt(), land);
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

void NurZiffern(std::string& text) {
    std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
}

void BindestrichEinfuegen(std::string& text, std::size_t position) {
    if (position >= 1 && text.find('-') == std::string::npos && text.size() >= position) {
        text.insert(position - 1, "-");
    }
}

Vorwahlpruefung OrtsnetzPruefen(const Zonendaten& zonen, std::string_view text, bool* ohneListe) {
    if (ohneListe != nullptr) {
        *ohneListe = false;
    }
    if (text.empty()) {
        return {};
    }
    std::string ziffern(text);
    if (ziffern.starts_with('0')) {
        ziffern.erase(0, 1);
    }
    NurZiffern(ziffern);

    Vorwahlpruefung ergebnis;
    if (const std::string_view orte = MehrdeutigeOrte(ziffern); !orte.empty()) {
        ergebnis.meldung = MehrdeutigeVorwahlMeldung(orte);
        return ergebnis;
    }
    if (!zonen.OrtsnetzeGeladen()) {
        if (ohneListe != nullptr) {
            *ohneListe = true;
        }
        return ergebnis;
    }
    ergebnis.index = OrtsnetzSuchen(zonen.Ortsnetzliste, Suchschluessel(ziffern));
    if (ergebnis.index == 0 && !zonen.VorwahlFehlt) {
        ergebnis.meldung = UngueltigeNummerMeldung("0" + ziffern);
    }
    return ergebnis;
}

Vorwahlpruefung NummerPruefen(const Zonendaten& zonen, std::string& text, bool* ohneListe) {
    const Vorwahlpruefung ergebnis = OrtsnetzPruefen(zonen, text, ohneListe);
    if (!ergebnis.meldung.empty()) {
        text.clear();
        return ergebnis;
    }
    // Without a list (vorwahl.dat missing) nothing was found and nothing is
    // formatted.
    if (ergebnis.index > 0) {
        const std::string vorwahl = zonen.Ortsnetzliste[static_cast<std::size_t>(ergebnis.index)];
        const std::size_t p = text.find(vorwahl);
        if (p != std::string::npos) {
            BindestrichEinfuegen(text, p + 1 + vorwahl.size());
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

std::size_t Laendertreffer(std::string_view vorwahlen, std::string_view ziffern) {
    if (!ziffern.starts_with("00")) {
        return 0;
    }
    const std::string_view rest = ziffern.substr(2);
    for (std::size_t anfang = 0, ende; (ende = vorwahlen.find(':', anfang)) != std::string_view::npos;
         anfang = ende + 1) {
        const std::string_view code = vorwahlen.substr(anfang, ende - anfang);
        if (!code.empty() && rest.starts_with(code)) {
            return 2 + code.size();
        }
    }
    return 0;
}

std::optional<std::vector<std::string>> VorwahldateiZeilen(Zonendaten& zonen, const std::string& vorwahl,
                                                           int index) {
    const auto inhalt = zonen.vorwahlDat.inhalt();
    if (!inhalt || index <= 0) {
        return std::nullopt;
    }
    BinaerLeser leser(*inhalt);
    const std::int32_t position = leser.int32An(4 * static_cast<std::int64_t>(index));
    if (position <= 0) {
        return std::nullopt;
    }
    leser.setzePosition(position);
    std::vector<std::string> zeilen{"Ortsnetz " + vorwahl};
    // Only the Nah and 50km lists are exported; the third is not read.
    for (const char* ueberschrift : {"[CityCall]", "[RegioCall]"}) {
        zeilen.emplace_back();
        zeilen.emplace_back(ueberschrift);
        const std::int16_t anzahl = leser.int16();
        for (std::int16_t j = 0; j < anzahl; ++j) {
            zeilen.push_back("0" + VorwahlAusCodewort(leser.int16()));
        }
    }
    return zeilen;
}

} // namespace zarn
