#include "bedienung/Laender.h"

#include "basis/BinaerLeser.h"
#include "zones/AuslandDatei.h"
#include "bedienung/Partner.h"
#include "zones/Zonenmeldungen.h"

namespace zarn {
namespace {

// The row of the matrix for the selected entry, or -1.
int Laenderzeile(const Hauptzustand& f) {
    const int r = f.TarifWahl.gewaehlt;
    return (r < 0 || r > f.LaenderzahlAusland) ? -1 : r;
}

} // namespace

bool LaenderLaden(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    const auto inhalt = anwendung.auslandDat.inhalt();
    auto datei = AuslandDateiLesen(inhalt.get());
    f.TarifWahl.Leeren();
    f.Vorwahlen.clear();
    if (!datei) {
        f.LaenderzahlAusland = 0;
        f.SpaltenzahlAusland = 0;
        anwendung.plattform.Meldung(DateiFehltMeldung("ausland.dat"), Symbol::Fehler);
        f.GebuehrenAktiv[ZoneAusland] = false;
        return false;
    }
    f.LaenderzahlAusland = datei->laenderzahl;
    f.SpaltenzahlAusland = datei->spaltenzahl;
    f.Vorwahlen.reserve(datei->laender.size());
    for (const Land& land : datei->laender) {
        f.TarifWahl.Hinzufuegen(Laendereintrag(land));
        f.Vorwahlen.push_back(Vorwahlliste(land));
    }
    return true;
}

int AuslandsTarifgruppe(Anwendung& anwendung, std::int32_t k) {
    const int r = Laenderzeile(anwendung.fenster);
    if (r < 0) {
        return 0;
    }
    return AuslandsTarifgruppen(anwendung.auslandDat.inhalt(), r)(k);
}

AuslandsTarifgruppeFn AuslandsTarifgruppeFunktion(Anwendung& anwendung) {
    const int r = Laenderzeile(anwendung.fenster);
    return AuslandsTarifgruppen(r < 0 ? nullptr : anwendung.auslandDat.inhalt(), r);
}

std::string LandBestimmen(Anwendung& anwendung, std::string_view ziffern) {
    auto& f = anwendung.fenster;
    std::string bester;
    for (int j = 0; j < f.TarifWahl.anzahl(); ++j) {
        const auto ju = static_cast<std::size_t>(j);
        const std::string_view vorwahlen = ju < f.Vorwahlen.size() ? f.Vorwahlen[ju] : std::string_view();
        // The first of an entry's codes that the number begins with counts;
        // an empty code ("00" alone) matches nothing.
        std::size_t passend = 0;
        if (ziffern.starts_with("00")) {
            const std::string_view rest = ziffern.substr(2);
            for (std::size_t anfang = 0, ende; (ende = vorwahlen.find(':', anfang)) != std::string_view::npos;
                 anfang = ende + 1) {
                const std::string_view code = vorwahlen.substr(anfang, ende - anfang);
                if (!code.empty() && rest.starts_with(code)) {
                    passend = 2 + code.size();
                    break;
                }
            }
        }
        if (passend == 0) {
            continue;
        }
        const std::string& eintrag = f.TarifWahl.eintraege[ju];
        if (!bester.empty() && passend == bester.size()) {
            f.PartnerAendern = f.LogPartner.gewaehlt >= 0;
            if (anwendung.plattform.Meldung(ZweiLaenderFrage(bester, eintrag), Symbol::Frage,
                                            Knoepfe::JaNein) != Antwort::Ja) {
                break;
            }
        }
        if (bester.empty() || passend >= bester.size()) {
            bester = std::string(ziffern.substr(0, passend));
            TarifWahlAutomatischWaehlen(anwendung, j);
        }
    }

    if (bester.empty()) {
        const std::string meldung = UngueltigeNummerMeldung(f.OrtNach.text);
        f.OrtNach.text.clear();
        if (f.OrtNach.sichtbar) {
            anwendung.plattform.Meldung(meldung);
            f.fokus = Fokus::OrtNach;
        }
        return meldung;
    }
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
    const bool vomBenutzer = !f.ZoneAutomatisch;
    if (vomBenutzer && !f.PartnerAendern) {
        f.OrtNach.text.clear();
    }
    if (index == ZoneService) {
        f.OrtNach.text.clear();
        GebuehrenClick(anwendung, ZoneNah);
        return;
    }
    f.AktuelleZone = index;
    anwendung.einstellungen[GebNr] = std::to_string(index);

    if (index == ZoneAusland) {
        f.TarifWahl.aktiv = true;
        if (!LaenderLaden(anwendung)) {
            GebuehrenClick(anwendung, ZoneNah);
            return;
        }
        const std::string& letztes = anwendung.einstellungen[AuslandWahl];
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
    if (f.TarifWahl.aktiv && f.TarifWahl.gewaehlt < 0 && f.TarifWahl.anzahl() > 0) {
        TarifWahlAutomatischWaehlen(anwendung, 0);
    }
    f.NeuBerechnen = true;
}

bool GebuehrenTaste(Anwendung& anwendung, int index, char32_t taste) {
    auto& f = anwendung.fenster;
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
    anwendung.einstellungen[f.AktuelleZone == ZoneAusland ? AuslandWahl : ServiceWahl] = f.TarifWahl.text;
    if (!f.TarifwahlAutomatisch) {
        f.OrtNach.text.clear();
    }
}

void TarifWahlAutomatischWaehlen(Anwendung& anwendung, int index) {
    auto& f = anwendung.fenster;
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
        return {stand, true, std::nullopt};
    }
    Ergaenzung e = EintragErgaenzen(f.TarifWahl.eintraege, stand, taste, true);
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
    const bool passt = !box.text.empty() && box.gewaehlt >= 0 && box.gewaehlt < box.anzahl() &&
                       box.eintraege[static_cast<std::size_t>(box.gewaehlt)] == box.text;
    if (!passt && box.anzahl() > 0) {
        // The program picks the entry, but it is the user's typing that is
        // replaced, so the number that may no longer fit goes as for a click.
        box.Waehlen(0);
        TarifWahlClick(anwendung);
    }
    PartnerDatenAbgleichen(anwendung);
    f.NeuBerechnen = true;
}

} // namespace zarn
