#include "bedienung/Partner.h"

#include "tariff/Tariftabelle.h"
#include "bedienung/Laender.h"
#include "basis/Schreibweise.h"
#include "zones/Textdatei.h"
#include "bedienung/Vorwahlen.h"
#include "zones/Zonenmeldungen.h"

#include <algorithm>
#include <vector>

namespace zarn {
namespace {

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
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            wert = wert * 10 + (text[i] - '0');
        } else if (text[i] != ' ') {
            break;
        }
    }
    return negativ ? -wert : wert;
}

// The slot of a LogPartner entry when it points into PartnerDaten.
int Slot(const Hauptzustand& f, int index) {
    if (index < 0 || index >= f.LogPartner.anzahl()) {
        return 0;
    }
    const int slot = f.LogPartner.daten[static_cast<std::size_t>(index)];
    return (slot > 0 && static_cast<std::size_t>(slot) < f.PartnerDaten.size()) ? slot : 0;
}

void PartnerDatenVergroessern(Hauptzustand& f) {
    if (f.PartnerDaten.size() <= static_cast<std::size_t>(f.PartnerZaehler)) {
        f.PartnerDaten.resize(static_cast<std::size_t>(f.PartnerZaehler) + 10);
    }
}

} // namespace

std::filesystem::path PartnerDatei(const Anwendung& anwendung) {
    const std::filesystem::path pfad(anwendung.einstellungen[DatenPfad] + "ZARN.DAT");
    return pfad.is_absolute() ? pfad : anwendung.programmordner / pfad;
}

std::pair<std::string, std::string> PartnerZeileZerlegen(std::string_view zeile) {
    std::size_t p = zeile.find(kVorwahlTeil);
    if (p == std::string_view::npos) {
        p = zeile.find(kZoneTeil);
    }
    if (p == std::string_view::npos) {
        return {std::string(zeile), std::string()};
    }
    return {std::string(zeile.substr(0, p)), std::string(zeile.substr(p))};
}

Partnerdaten PartnerDatenZerlegen(std::string name, std::string_view daten) {
    Partnerdaten d;
    d.name = std::move(name);
    const std::size_t pV = daten.find(kVorwahlTeil);
    const std::size_t pZ = daten.find(kZoneTeil);
    if (pV != std::string_view::npos) {
        const std::size_t anfang = pV + kVorwahlTeil.size();
        const std::size_t ende = (pZ != std::string_view::npos) ? std::max(pZ, anfang) : daten.size();
        d.nummer = std::string(daten.substr(anfang, ende - anfang));
    }
    if (pZ != std::string_view::npos) {
        const std::string_view z = daten.substr(pZ + kZoneTeil.size());
        const int wert = Zahlwert(z.substr(0, 2));
        if (wert == ZoneAusland || wert == ZoneService) {
            const std::size_t blank = z.find(' ');
            d.land = blank == std::string_view::npos ? std::string() : std::string(z.substr(blank + 1));
        }
        d.zone = (wert >= 0 && wert < kZonenzahl) ? wert : -1;
    }
    return d;
}

int PartnerEinfuegen(Hauptzustand& f, std::string name, int slot) {
    auto& box = f.LogPartner;
    const auto stelle =
        std::upper_bound(box.eintraege.begin(), box.eintraege.end(), name,
                         [](const std::string& a, const std::string& b) { return VorInSortierung(a, b); });
    const auto index = static_cast<int>(stelle - box.eintraege.begin());
    box.eintraege.insert(stelle, std::move(name));
    box.daten.insert(box.daten.begin() + index, slot);
    if (box.gewaehlt >= index) {
        ++box.gewaehlt;
    }
    return index;
}

void PartnerLaden(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.LogPartner.Leeren();
    f.PartnerZaehler = 0;
    f.PartnerDaten.assign(1, std::string());
    const Textdateiinhalt datei = TextdateiLesen(PartnerDatei(anwendung));

    struct Eintrag {
        std::string schluessel;
        std::string name;
        int slot;
    };
    std::vector<Eintrag> eintraege;
    for (const std::string& zeile : datei.zeilen) {
        if (zeile.empty()) {
            continue;
        }
        auto [name, daten] = PartnerZeileZerlegen(zeile);
        ++f.PartnerZaehler;
        PartnerDatenVergroessern(f);
        f.PartnerDaten[static_cast<std::size_t>(f.PartnerZaehler)] = std::move(daten);
        eintraege.push_back({std::string(), std::move(name), f.PartnerZaehler});
    }
    // Sorting once gives the order that inserting one by one into the
    // sorted box gives, at n log n for large files.
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const Eintrag& a, const Eintrag& b) { return VorInSortierung(a.name, b.name); });
    for (Eintrag& e : eintraege) {
        f.LogPartner.Hinzufuegen(std::move(e.name), e.slot);
    }
    if (datei.zustand == Textdateiinhalt::Zustand::Lesefehler) {
        anwendung.plattform.Meldung(std::string(kPartnerLesefehler), Symbol::Warnung);
    }
}

bool PartnerSpeichern(Anwendung& anwendung) {
    const auto& f = anwendung.fenster;
    std::vector<std::string> zeilen;
    zeilen.reserve(f.LogPartner.eintraege.size());
    for (int i = 0; i < f.LogPartner.anzahl(); ++i) {
        zeilen.push_back(f.LogPartner.eintraege[static_cast<std::size_t>(i)] +
                         f.PartnerDaten[static_cast<std::size_t>(Slot(f, i))]);
    }
    if (!TextdateiErsetzen(PartnerDatei(anwendung), zeilen)) {
        anwendung.plattform.Meldung(std::string(kPartnerSpeicherfehler), Symbol::Warnung);
        return false;
    }
    return true;
}

Partnerdaten PartnerDatenLesen(const Anwendung& anwendung) {
    const auto& f = anwendung.fenster;
    const int gewaehlt = f.LogPartner.gewaehlt;
    if (gewaehlt < 0 || gewaehlt >= f.LogPartner.anzahl()) {
        return {};
    }
    return PartnerDatenZerlegen(f.LogPartner.eintraege[static_cast<std::size_t>(gewaehlt)],
                                f.PartnerDaten[static_cast<std::size_t>(Slot(f, gewaehlt))]);
}

void PartnerDatenAbgleichen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    std::string daten;
    if (!f.OrtNach.text.empty()) {
        daten = std::string(kVorwahlTeil) + f.OrtNach.text;
    }
    daten += std::string(kZoneTeil) + std::to_string(f.AktuelleZone);
    if (f.AktuelleZone == ZoneAusland || f.AktuelleZone == ZoneService) {
        daten += " " + f.TarifWahl.text;
    }
    const int gewaehlt = f.LogPartner.gewaehlt;
    if (gewaehlt < 0) {
        return;
    }
    const int slot = Slot(f, gewaehlt);
    std::string& gespeichert = f.PartnerDaten[static_cast<std::size_t>(slot)];
    if (f.PartnerAendern) {
        // Only a real change marks the file for writing, so that leaving
        // the box of an unchanged partner does not rewrite ZARN.DAT.
        if (slot > 0 && gespeichert != daten) {
            gespeichert = daten;
            f.PartnerGeaendert = true;
        }
        f.PartnerAendern = false;
    } else if (gespeichert != daten) {
        f.LogPartner.Waehlen(-1);
    }
}

int PartnerPruefen(Anwendung& anwendung, int modus) {
    auto& f = anwendung.fenster;
    auto& box = f.LogPartner;
    if (box.text.empty()) {
        return modus;
    }
    if (box.gewaehlt < 0) {
        const auto treffer = std::find(box.eintraege.begin(), box.eintraege.end(), box.text);
        if (treffer != box.eintraege.end()) {
            LogPartnerWaehlen(anwendung, static_cast<int>(treffer - box.eintraege.begin()));
        }
    }

    bool bestaetigt = false;
    if (box.gewaehlt < 0) {
        const std::string name = box.text;
        bestaetigt = modus == 2 || anwendung.plattform.Meldung(NeuerPartnerFrage(name), Symbol::Frage,
                                                               Knoepfe::OkAbbrechen) == Antwort::Ok;
        if (!bestaetigt) {
            box.Waehlen(-1);
            return modus;
        }
        f.PartnerGeaendert = true;
        const std::string nummer = f.OrtNach.text;
        LogPartnerWaehlen(anwendung, PartnerEinfuegen(f, name, 0));
        f.OrtNach.text = nummer;
        ++f.PartnerZaehler;
        PartnerDatenVergroessern(f);
        if (box.gewaehlt >= 0) {
            box.daten[static_cast<std::size_t>(box.gewaehlt)] = f.PartnerZaehler;
        }
    } else if (modus == 0) {
        bestaetigt = anwendung.plattform.Meldung(PartnerAendernFrage(box.text), Symbol::Frage,
                                                 Knoepfe::JaNein) == Antwort::Ja;
    } else if (modus == 1) {
        modus = 2;
        bestaetigt = true;
        // An emptied number field (a rejected number empties it) would
        // replace the stored number without a word: ask as for a change,
        // and on No the partner's stored data come back.
        if (f.OrtNach.text.empty() && !PartnerDatenLesen(anwendung).nummer.empty()) {
            if (anwendung.plattform.Meldung(PartnerAendernFrage(box.text), Symbol::Frage, Knoepfe::JaNein) !=
                Antwort::Ja) {
                LogPartnerClick(anwendung);
                return modus;
            }
        }
    } else {
        return modus;
    }
    if (!bestaetigt) {
        return modus;
    }

    f.PartnerAendern = true;
    if (modus == 2) {
        PartnerDatenAbgleichen(anwendung);
        return modus;
    }
    if (f.OrtNach.sichtbar) {
        anwendung.plattform.Meldung(NummerAngebenAufforderung(), Symbol::Information);
        f.fokus = Fokus::OrtNach;
    } else {
        anwendung.plattform.Meldung(std::string(kZoneAngebenAufforderung), Symbol::Information);
        f.fokus = Fokus::Gebuehren;
        f.fokusZone = f.AktuelleZone;
    }
    return modus;
}

void LogPartnerWaehlen(Anwendung& anwendung, int index) {
    anwendung.fenster.LogPartner.Waehlen(index);
    if (anwendung.fenster.LogPartner.gewaehlt >= 0) {
        LogPartnerClick(anwendung);
    }
}

void LogPartnerClick(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    if (f.LogPartner.gewaehlt < 0) {
        return;
    }
    const Partnerdaten d = PartnerDatenLesen(anwendung);
    f.OrtNach.text = d.nummer;
    if (d.zone >= 0) {
        ZoneAutomatischWaehlen(anwendung, d.zone);
        if (d.zone == ZoneAusland || d.zone == ZoneService) {
            for (int j = 0; j < f.TarifWahl.anzahl(); ++j) {
                if (f.TarifWahl.eintraege[static_cast<std::size_t>(j)] == d.land) {
                    TarifWahlAutomatischWaehlen(anwendung, j);
                    break;
                }
            }
            f.NeuBerechnen = true;
            return;
        }
    }
    if (!d.nummer.empty()) {
        ZoneBestimmen(anwendung);
    }
    f.NeuBerechnen = true;
}

Ergaenzung LogPartnerTaste(Anwendung& anwendung, const Eingabestand& stand, char32_t taste) {
    auto& f = anwendung.fenster;
    if (taste == kTasteEnter) {
        if (f.Dauer.aktiv) {
            f.fokus = Fokus::Dauer;
        }
        return {stand, true, std::nullopt};
    }
    Ergaenzung e = EintragErgaenzen(f.LogPartner.eintraege, stand, taste, false);
    if (e.waehlen) {
        if (*e.waehlen >= 0) {
            LogPartnerWaehlen(anwendung, *e.waehlen);
        } else {
            f.LogPartner.gewaehlt = -1;
        }
    }
    LogPartnerTextGeaendert(anwendung, e.stand.text);
    return e;
}

void LogPartnerTextGeaendert(Anwendung& anwendung, const std::string& text) {
    auto& box = anwendung.fenster.LogPartner;
    box.text = text;
    if (box.gewaehlt >= 0 && box.gewaehlt < box.anzahl() &&
        box.eintraege[static_cast<std::size_t>(box.gewaehlt)] != text) {
        box.gewaehlt = -1;
    }
}

void LogPartnerVerlassen(Anwendung& anwendung) {
    if (!anwendung.fenster.PartnerAendern) {
        PartnerPruefen(anwendung, 1);
    }
}

void PartnerLoeschen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    auto& box = f.LogPartner;
    if (box.gewaehlt < 0) {
        box.text.clear();
        return;
    }
    const auto index = static_cast<std::size_t>(box.gewaehlt);
    if (anwendung.plattform.Meldung(PartnerLoeschenFrage(box.eintraege[index]), Symbol::Frage,
                                    Knoepfe::JaNeinNeinVorgabe) != Antwort::Ja) {
        return;
    }
    box.eintraege.erase(box.eintraege.begin() + static_cast<std::ptrdiff_t>(index));
    box.daten.erase(box.daten.begin() + static_cast<std::ptrdiff_t>(index));
    box.Waehlen(-1);
    f.PartnerGeaendert = true;
}

bool StartpartnerWaehlen(Anwendung& anwendung) {
    const std::string& name = anwendung.einstellungen[Partner];
    if (name.empty()) {
        return false;
    }
    const auto& eintraege = anwendung.fenster.LogPartner.eintraege;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        if (GleichOhneGrossKlein(eintraege[i], name)) {
            LogPartnerWaehlen(anwendung, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

} // namespace zarn
