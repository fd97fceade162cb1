/*
 * Keeps the call-partner box LogPartner in step with anwendung.partner, whose data live in the
 * partner file. Each box entry carries its slot in that list as item data, and Slot maps a bad
 * slot to 0, which PartnerDatenAbgleichen never writes. Loading sorts the names once, and
 * PartnerEinfuegen keeps that order for new names. PartnerPruefen decides by mode whether to add,
 * change or leave a partner, asking the user where needed. LogPartnerClick copies a partner's
 * number, zone and country into the window; PartnerDatenAbgleichen goes the other way and sets
 * PartnerGeaendert on a real change.
 */
#include "bedienung/Partner.h"

#include "basis/Schreibweise.h"
#include "bedienung/Laender.h"
#include "bedienung/Vorwahlen.h"
#include "tarif/Tariftabelle.h"
#include "zonen/Zonenmeldungen.h"

#include <algorithm>
#include <vector>

namespace zarn {
namespace {

// The slot of a LogPartner entry when it points into the partner list.
int Slot(const Anwendung& anwendung, int index) {
    const auto& box = anwendung.fenster.LogPartner;
    // An index outside the box, or a slot the list rejects, gives 0.
    if (index < 0 || index >= box.anzahl()) {
        return 0;
    }
    const int slot = box.daten[static_cast<std::size_t>(index)];
    return anwendung.partner.SlotGueltig(slot) ? slot : 0;
}

} // namespace

std::filesystem::path PartnerDatei(const Anwendung& anwendung) {
    // The file's location comes from the DatenPfad setting, taken relative to the data folder.
    return PartnerDatei(anwendung.einstellungen[Einstellung::DatenPfad], anwendung.ordner.daten);
}

int PartnerEinfuegen(Hauptzustand& f, std::string name, int slot) {
    auto& box = f.LogPartner;
    const auto stelle =
        std::upper_bound(box.eintraege.begin(), box.eintraege.end(), name,
                         [](const std::string& a, const std::string& b) { return VorInSortierung(a, b); });
    const auto index = static_cast<int>(stelle - box.eintraege.begin());
    box.eintraege.insert(stelle, std::move(name));
    box.daten.insert(box.daten.begin() + index, slot);
    // The selection is shifted to stay on its entry: a selection at 3 becomes 4 when a name is
    // inserted at 2.
    if (box.gewaehlt >= index) {
        ++box.gewaehlt;
    }
    return index;
}

void PartnerLaden(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.LogPartner.Leeren();
    auto geladen = anwendung.partner.Laden(PartnerDatei(anwendung));
    // Sorting once gives the order that inserting one by one into the
    // sorted box gives, at n log n for large files.
    std::stable_sort(geladen.namen.begin(), geladen.namen.end(),
                     [](const auto& a, const auto& b) { return VorInSortierung(a.first, b.first); });
    for (auto& [name, slot] : geladen.namen) {
        f.LogPartner.Hinzufuegen(std::move(name), slot);
    }
    // Names read before the error are still shown; the error only raises a warning.
    if (geladen.lesefehler) {
        anwendung.plattform.Meldung(std::string(kPartnerLesefehler), Symbol::Warnung);
    }
}

bool PartnerSpeichern(Anwendung& anwendung) {
    const auto& box = anwendung.fenster.LogPartner;
    std::vector<int> slots;
    slots.reserve(box.eintraege.size());
    for (int i = 0; i < box.anzahl(); ++i) {
        // Slots pass through Slot, so an entry with a bad slot is saved with slot 0; names and
        // slots go to Speichern in box order.
        slots.push_back(Slot(anwendung, i));
    }
    if (!anwendung.partner.Speichern(PartnerDatei(anwendung), box.eintraege, slots)) {
        anwendung.plattform.Meldung(std::string(kPartnerSpeicherfehler), Symbol::Warnung);
        return false;
    }
    return true;
}

Partnerdaten PartnerDatenLesen(const Anwendung& anwendung) {
    const auto& f = anwendung.fenster;
    const int gewaehlt = f.LogPartner.gewaehlt;
    if (gewaehlt < 0 || gewaehlt >= f.LogPartner.anzahl()) {
        // With no selection, a default Partnerdaten is returned.
        return {};
    }
    return PartnerDatenZerlegen(f.LogPartner.eintraege[static_cast<std::size_t>(gewaehlt)],
                                anwendung.partner.Daten(Slot(anwendung, gewaehlt)));
}

void PartnerDatenAbgleichen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    // The window's current number, zone and country, in the stored form, are compared with the
    // partner's data below.
    const std::string daten = PartnerDatenText(f.OrtNach.text, f.AktuelleZone, f.TarifWahl.text);
    const int gewaehlt = f.LogPartner.gewaehlt;
    if (gewaehlt < 0) {
        return;
    }
    const int slot = Slot(anwendung, gewaehlt);
    std::string& gespeichert = anwendung.partner.PartnerDaten[static_cast<std::size_t>(slot)];
    // With PartnerAendern set, the window's data are stored into the partner, except into slot 0.
    // Otherwise a partner whose data no longer match the window is deselected.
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
    // An empty name does nothing and returns the mode unchanged.
    if (box.text.empty()) {
        return modus;
    }
    // A typed name equal to an entry is selected as if it had been chosen.
    if (box.gewaehlt < 0) {
        const auto treffer = std::find(box.eintraege.begin(), box.eintraege.end(), box.text);
        if (treffer != box.eintraege.end()) {
            LogPartnerWaehlen(anwendung, static_cast<int>(treffer - box.eintraege.begin()));
        }
    }

    bool bestaetigt = false;
    if (box.gewaehlt < 0) {
        const std::string name = box.text;
        // Mode 2 adds a new name without asking; cancelling the question drops the selection.
        bestaetigt = modus == 2 || anwendung.plattform.Meldung(NeuerPartnerFrage(name), Symbol::Frage,
                                                               Knoepfe::OkAbbrechen) == Antwort::Ok;
        if (!bestaetigt) {
            box.Waehlen(-1);
            return modus;
        }
        f.PartnerGeaendert = true;
        // The number is saved because selecting the new entry loads the data of slot 0 into
        // OrtNach; it is restored afterwards. The entry then gets a fresh slot.
        const std::string nummer = f.OrtNach.text;
        LogPartnerWaehlen(anwendung, PartnerEinfuegen(f, name, 0));
        f.OrtNach.text = nummer;
        const int slot = anwendung.partner.Hinzufuegen();
        if (box.gewaehlt >= 0) {
            box.daten[static_cast<std::size_t>(box.gewaehlt)] = slot;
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

    // Mode 2 stores the data at once. The other modes ask for a number or zone and leave
    // PartnerAendern set, so the next PartnerDatenAbgleichen stores them.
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
    // Selecting -1 or an index out of range runs no click.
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
    // A stored zone is selected by the program. For the foreign and service zones the country is
    // looked up by name and ZoneBestimmen is skipped. Otherwise a non-empty number decides the
    // zone.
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
    // A proposal of -1 drops the selection without loading any partner.
    if (e.waehlen) {
        if (*e.waehlen >= 0) {
            LogPartnerWaehlen(anwendung, *e.waehlen);
        } else {
            f.LogPartner.gewaehlt = -1;
        }
    }
    // The resulting text is applied last, so a text that differs from the selected entry deselects
    // it.
    LogPartnerTextGeaendert(anwendung, e.stand.text);
    return e;
}

void LogPartnerTextGeaendert(Anwendung& anwendung, const std::string& text) {
    auto& box = anwendung.fenster.LogPartner;
    box.text = text;
    // Editing the text of a selected partner into anything else drops the selection, so a later
    // check treats it as a new name.
    if (box.gewaehlt >= 0 && box.gewaehlt < box.anzahl() &&
        box.eintraege[static_cast<std::size_t>(box.gewaehlt)] != text) {
        box.gewaehlt = -1;
    }
}

void LogPartnerVerlassen(Anwendung& anwendung) {
    // Skipped while a change is pending, so leaving the box then does not check the partner a
    // second time.
    if (!anwendung.fenster.PartnerAendern) {
        PartnerPruefen(anwendung, 1);
    }
}

void PartnerLoeschen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    auto& box = f.LogPartner;
    // With no selection, only the typed text is cleared.
    if (box.gewaehlt < 0) {
        box.text.clear();
        return;
    }
    const auto index = static_cast<std::size_t>(box.gewaehlt);
    // No is the default button; any answer but Yes keeps the entry.
    if (anwendung.plattform.Meldung(PartnerLoeschenFrage(box.eintraege[index]), Symbol::Frage,
                                    Knoepfe::JaNeinNeinVorgabe) != Antwort::Ja) {
        return;
    }
    // The name and its slot are removed together, keeping the two lists aligned; the stored data
    // of that slot are not touched here.
    box.eintraege.erase(box.eintraege.begin() + static_cast<std::ptrdiff_t>(index));
    box.daten.erase(box.daten.begin() + static_cast<std::ptrdiff_t>(index));
    box.Waehlen(-1);
    f.PartnerGeaendert = true;
}

bool StartpartnerWaehlen(Anwendung& anwendung) {
    const std::string& name = anwendung.einstellungen[Einstellung::Partner];
    // An empty setting selects nothing; otherwise the first name equal to the setting, ignoring
    // case, is selected.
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
