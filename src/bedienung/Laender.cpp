/*
 * Manages the country box TarifWahl and the zone options. GebuehrenClick handles a zone change:
 * for the foreign zone it loads the countries through LaenderLaden and reselects the one
 * remembered in the settings. LandBestimmen picks the country whose code matches the most leading
 * digits of a number. TarifWahlClick stores the chosen entry in the settings. Selections made by
 * the program go through TarifWahlAutomatischWaehlen, which holds TarifwahlAutomatisch set so the
 * number field is kept. Changes reach the selected call partner through PartnerDatenAbgleichen.
 */
#include "bedienung/Laender.h"

#include "bedienung/Partner.h"
#include "zonen/Zonenmeldungen.h"

namespace zarn {
namespace {

// The row of the matrix for the selected entry, or -1.
int Laenderzeile(const Anwendung& anwendung) {
    return anwendung.zonen.Laenderzeile(anwendung.fenster.TarifWahl.gewaehlt);
}

} // namespace

bool LaenderLaden(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    auto eintraege = anwendung.zonen.LaenderLaden();
    // The box is emptied before the check, so a failed load leaves it empty.
    f.TarifWahl.Leeren();
    if (!eintraege) {
        anwendung.plattform.Meldung(DateiFehltMeldung("ausland.dat"), Symbol::Fehler);
        // The foreign option is disabled; GebuehrenClick then falls back to the Nah zone.
        f.GebuehrenAktiv[ZoneAusland] = false;
        return false;
    }
    for (std::string& eintrag : *eintraege) {
        f.TarifWahl.Hinzufuegen(std::move(eintrag));
    }
    return true;
}

int AuslandsTarifgruppe(Anwendung& anwendung, std::int32_t k) {
    const int r = Laenderzeile(anwendung);
    // Without a selected row the group is 0, and the zone table is never asked.
    if (r < 0) {
        return 0;
    }
    return anwendung.zonen.AuslandsTarifgruppen(r)(k);
}

AuslandsTarifgruppeFn AuslandsTarifgruppeFunktion(Anwendung& anwendung) {
    return anwendung.zonen.AuslandsTarifgruppen(Laenderzeile(anwendung));
}

std::string LandBestimmen(Anwendung& anwendung, std::string_view ziffern) {
    auto& f = anwendung.fenster;
    std::string bester;
    for (int j = 0; j < f.TarifWahl.anzahl(); ++j) {
        const auto ju = static_cast<std::size_t>(j);
        const auto& vorwahlen = anwendung.zonen.Vorwahlen;
        // Countries beyond the end of the Vorwahlen list are matched against an empty code list;
        // the result is the number of leading digits matched, and 0 means no match.
        const std::size_t passend = Laendertreffer(
            ju < vorwahlen.size() ? std::string_view(vorwahlen[ju]) : std::string_view(), ziffern);
        if (passend == 0) {
            continue;
        }
        const std::string& eintrag = f.TarifWahl.eintraege[ju];
        // A tie with the best match so far asks the user. No stops the search and keeps the
        // earlier country; Yes lets the later one replace it. PartnerAendern is set first, so a
        // selected partner takes the country at the end.
        if (!bester.empty() && passend == bester.size()) {
            f.PartnerAendern = f.LogPartner.gewaehlt >= 0;
            if (anwendung.plattform.Meldung(ZweiLaenderFrage(bester, eintrag), Symbol::Frage,
                                            Knoepfe::JaNein) != Antwort::Ja) {
                break;
            }
        }
        // A match of 4 digits after one of 2 replaces it, while a match of 2 after 4 is skipped;
        // bester keeps the matched digits, so its size is the match length.
        if (bester.empty() || passend >= bester.size()) {
            bester = std::string(ziffern.substr(0, passend));
            TarifWahlAutomatischWaehlen(anwendung, j);
        }
    }

    // With no match the number is cleared. The message is shown only when the field is visible,
    // but it is returned either way.
    if (bester.empty()) {
        const std::string meldung = UngueltigeNummerMeldung(f.OrtNach.text);
        f.OrtNach.text.clear();
        if (f.OrtNach.sichtbar) {
            anwendung.plattform.Meldung(meldung);
            f.fokus = Fokus::OrtNach;
        }
        return meldung;
    }
    // A dash goes after the matched code unless the text already has one: "0043123" with "0043"
    // matched becomes "0043-123".
    if (f.OrtNach.text.size() > bester.size() && f.OrtNach.text.find('-') == std::string::npos) {
        f.OrtNach.text.insert(bester.size(), "-");
    }
    if (f.PartnerAendern) {
        PartnerDatenAbgleichen(anwendung);
    }
    return {};
}

void GebuehrenClick(Anwendung& anwendung, int index) {
    if (index < 0 || index >= kZonenzahl) {
        return;
    }
    auto& f = anwendung.fenster;
    // ZoneAutomatisch marks a zone picked by the program; a user's click clears the number unless
    // a partner is being changed.
    const bool vomBenutzer = !f.ZoneAutomatisch;
    if (vomBenutzer && !f.PartnerAendern) {
        f.OrtNach.text.clear();
    }
    // The service option is not stored as a zone: it clears the number and acts as a click on Nah.
    if (index == ZoneService) {
        f.OrtNach.text.clear();
        GebuehrenClick(anwendung, ZoneNah);
        return;
    }
    f.AktuelleZone = index;
    anwendung.einstellungen[Einstellung::GebNr] = std::to_string(index);

    if (index == ZoneAusland) {
        f.TarifWahl.aktiv = true;
        // LaenderLaden has already disabled the foreign option on failure; the zone falls back to
        // Nah.
        if (!LaenderLaden(anwendung)) {
            GebuehrenClick(anwendung, ZoneNah);
            return;
        }
        const std::string& letztes = anwendung.einstellungen[Einstellung::AuslandWahl];
        for (int j = 0; j < f.TarifWahl.anzahl(); ++j) {
            if (f.TarifWahl.eintraege[static_cast<std::size_t>(j)] == letztes) {
                TarifWahlAutomatischWaehlen(anwendung, j);
                break;
            }
        }
        if (f.TarifWahl.aktiv && vomBenutzer) {
            f.fokus = Fokus::TarifWahl;
        }
    } else {
        f.TarifWahl.aktiv = false;
        if (vomBenutzer) {
            PartnerDatenAbgleichen(anwendung);
        }
    }
    // When the remembered country is not found, the first entry is selected.
    if (f.TarifWahl.aktiv && f.TarifWahl.gewaehlt < 0 && f.TarifWahl.anzahl() > 0) {
        TarifWahlAutomatischWaehlen(anwendung, 0);
    }
    f.NeuBerechnen = true;
}

bool GebuehrenTaste(Anwendung& anwendung, int index, char32_t taste) {
    auto& f = anwendung.fenster;
    // Only Enter (13) is handled; every other key is left to the control.
    if (taste != 13) {
        return false;
    }
    if (index == ZoneAusland || index == ZoneService) {
        f.fokus = Fokus::TarifWahl;
        return true;
    }
    if (f.Dauer.aktiv) {
        f.fokus = Fokus::Dauer;
        return true;
    }
    return false;
}

void TarifWahlClick(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    f.NeuBerechnen = true;
    // The choice is remembered under AuslandWahl in the foreign zone and under ServiceWahl in any
    // other zone.
    anwendung
        .einstellungen[f.AktuelleZone == ZoneAusland ? Einstellung::AuslandWahl : Einstellung::ServiceWahl] =
        f.TarifWahl.text;
    if (!f.TarifwahlAutomatisch) {
        f.OrtNach.text.clear();
    }
}

void TarifWahlAutomatischWaehlen(Anwendung& anwendung, int index) {
    auto& f = anwendung.fenster;
    // The previous flag is restored afterwards, so a nested automatic call does not clear the flag
    // of an outer one.
    const bool vorher = f.TarifwahlAutomatisch;
    f.TarifwahlAutomatisch = true;
    f.TarifWahl.Waehlen(index);
    TarifWahlClick(anwendung);
    f.TarifwahlAutomatisch = vorher;
}

Ergaenzung TarifWahlTaste(Anwendung& anwendung, const Eingabestand& stand, char32_t taste) {
    auto& f = anwendung.fenster;
    if (taste == kTasteEnter) {
        if (f.Dauer.aktiv) {
            f.fokus = Fokus::Dauer;
        }
        // Enter leaves the edit state unchanged, reports the key as consumed and selects nothing.
        return {stand, true, std::nullopt};
    }
    Ergaenzung e = EintragErgaenzen(f.TarifWahl.eintraege, stand, taste, true);
    // A proposal of -1 drops the selection without running the reaction; no proposal leaves the
    // selection as it is.
    if (e.waehlen && *e.waehlen >= 0) {
        f.TarifWahl.Waehlen(*e.waehlen);
        TarifWahlClick(anwendung);
    } else if (e.waehlen) {
        f.TarifWahl.gewaehlt = -1;
    }
    f.TarifWahl.text = e.stand.text;
    return e;
}

void TarifWahlVerlassen(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    auto& box = f.TarifWahl;
    // The text must equal the selected entry exactly; anything typed beyond that counts as no
    // match.
    const bool passt = !box.text.empty() && box.gewaehlt >= 0 && box.gewaehlt < box.anzahl() &&
                       box.eintraege[static_cast<std::size_t>(box.gewaehlt)] == box.text;
    if (!passt && box.anzahl() > 0) {
        // The program picks the entry, but it is the user's typing that is
        // replaced, so the number that may no longer fit goes as for a click.
        box.Waehlen(0);
        TarifWahlClick(anwendung);
    }
    // Runs in every case, so the selected partner's stored data follow the current zone, number
    // and country.
    PartnerDatenAbgleichen(anwendung);
    f.NeuBerechnen = true;
}

} // namespace zarn
