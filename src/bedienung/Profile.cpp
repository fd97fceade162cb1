#include "bedienung/Profile.h"

#include "basis/Schreibweise.h"
#include "bedienung/Kern.h"
#include "tariff/Geldtext.h"

#include <algorithm>
#include <memory>
#include <span>

namespace zarn {
namespace {

constexpr int kUnbekannt = -1;

std::string_view OhneRandblanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool Gueltig(const Kern& kern, int anbieter) {
    return anbieter >= 0 && anbieter < kern.verzeichnis.anzahl();
}

// The profile list always starts with the three built-in entries; a table
// that lost them (it never should) gets them back before it is indexed.
std::vector<Profil>& ProfileMitEingebauten(Einstellungen& einstellungen) {
    auto& profile = einstellungen.profile();
    const std::string_view namen[kEingebauteProfile] = {kProfilOhneAnmeldung, kProfilOhneMindestumsatz,
                                                        kProfilAlleAnbieter};
    for (int i = static_cast<int>(profile.size()); i < kEingebauteProfile; ++i) {
        profile.push_back({std::string(namen[i]), ""});
    }
    return profile;
}

// The snapshot of anbieter.dat for one operation; a missing file gives no
// tariffs.
struct Anbieterdaten {
    std::shared_ptr<const Dateiinhalt> inhalt;

    explicit Anbieterdaten(Kern& kern) : inhalt(kern.anbieterDat.inhalt()) {}
    std::span<const std::uint8_t> bytes() const {
        return inhalt ? std::span<const std::uint8_t>(*inhalt) : std::span<const std::uint8_t>();
    }
};

TarifZuordnungsRueckrufe Rueckrufe(Kern& kern) {
    TarifZuordnungsRueckrufe r;
    r.auswahlzeileSetzen = [&kern](std::int16_t platz, const std::string& text) {
        Kombifeld& gewaehlt = kern.auswahl.Gewaehlt;
        if (platz < 0 || platz >= gewaehlt.anzahl()) {
            return;
        }
        gewaehlt.eintraege[static_cast<std::size_t>(platz)] = text;
        if (gewaehlt.gewaehlt == platz) {
            gewaehlt.text = text;
        }
    };
    r.standardprofileNeuBilden = [&kern](const Anbieterverzeichnis& verzeichnis) {
        StandardprofileNeuBilden(kern.einstellungen, verzeichnis);
    };
    // ProfilAnwenden assigns the tariffs again itself, but told not to come
    // back here, so the two never call each other endlessly.
    r.auswahllistenAuffrischen = [&kern] { ProfilAnwenden(kern, kUnbekannt, kUnbekannt); };
    r.endeAngefordert = [&kern] { return kern.fenster.Endeanforderung; };
    return r;
}

// The tariff name in a profile item "|Name [Tarif]" that starts at `stelle`;
// an item without its "]" (a hand-edited file) runs to the end.
std::string GewaehlterTarif(const std::string& daten, std::size_t stelle) {
    const std::size_t ende = daten.find(']', stelle);
    return daten.substr(stelle, ende == std::string::npos ? std::string::npos : ende - stelle);
}

} // namespace

void StandardprofileNeuBilden(Einstellungen& einstellungen, const Anbieterverzeichnis& verzeichnis) {
    auto& profile = ProfileMitEingebauten(einstellungen);
    std::string ohneAnmeldung, ohneMindestumsatz, alle;
    for (const Anbieter& anbieter : verzeichnis.anbieter) {
        const std::string eintrag = "|" + anbieter.Name + " []";
        if (anbieter.Anbieterklasse == 0) {
            ohneAnmeldung += eintrag;
        }
        if (anbieter.Anbieterklasse <= 1) {
            ohneMindestumsatz += eintrag;
        }
        alle += eintrag;
    }
    profile[0] = {std::string(kProfilOhneAnmeldung), std::move(ohneAnmeldung)};
    profile[1] = {std::string(kProfilOhneMindestumsatz), std::move(ohneMindestumsatz)};
    profile[2] = {std::string(kProfilAlleAnbieter), std::move(alle)};
}

bool TarifeZuordnenMitAuswahl(Kern& kern, Datum datum, bool auswahllistenNichtAuffrischen) {
    const Anbieterdaten daten(kern);
    return TarifeZuordnen(kern.verzeichnis, daten.bytes(), datum,
                          Ortsnetzschluessel(kern.fenster.OrtVon.text), auswahllistenNichtAuffrischen,
                          Rueckrufe(kern));
}

void ProfilAnwenden(Kern& kern, int hinzu, int weg) {
    Einstellungen& einstellungen = kern.einstellungen;
    auto& profile = ProfileMitEingebauten(einstellungen);
    const auto gefunden = std::find_if(profile.begin(), profile.end(), [&](const Profil& p) {
        return p.name == einstellungen[AktivesProfil];
    });
    int aktiv = 0;
    if (gefunden == profile.end()) {
        einstellungen[AktivesProfil] = profile[0].name;
    } else {
        aktiv = static_cast<int>(gefunden - profile.begin());
    }
    kern.auswahl.gewaehltesProfil = aktiv;
    // A copy: assigning the tariffs below rebuilds the built-in profiles.
    const std::string daten = profile[static_cast<std::size_t>(aktiv)].daten;

    Kombifeld& gewaehlt = kern.auswahl.Gewaehlt;
    gewaehlt.Leeren();
    for (int i = 0; i < kern.verzeichnis.anzahl(); ++i) {
        Anbieter& anbieter = kern.verzeichnis.anbieter[static_cast<std::size_t>(i)];
        const std::string muster = "|" + anbieter.Name + " [";
        const std::size_t stelle = i == weg ? std::string::npos : daten.find(muster);
        if (i == hinzu || stelle != std::string::npos) {
            gewaehlt.Hinzufuegen(anbieter.Anbietertext, i);
            anbieter.Auswahlplatz = static_cast<std::int16_t>(gewaehlt.anzahl() - 1);
            if (i == hinzu) {
                gewaehlt.Waehlen(anbieter.Auswahlplatz);
            }
        } else {
            anbieter.Auswahlplatz = -1;
        }
        anbieter.Tarifwahl.clear();
        if (stelle != std::string::npos) {
            std::string tarif = GewaehlterTarif(daten, stelle + muster.size());
            if (Zeichenzahl(tarif) > 1) {
                anbieter.Tarifwahl = std::move(tarif);
            }
        }
    }

    // Without a valid date the overview does not calculate either; the
    // tariffs are then assigned at its next calculation with a valid one.
    if (const auto datum = DatumAusText(kern.fenster.ZarnDatum.text)) {
        TarifeZuordnenMitAuswahl(kern, *datum, true);
    }
    kern.fenster.NeuBerechnen = true;
}

bool ProfilSpeichern(Kern& kern, bool fragen) {
    Einstellungen& einstellungen = kern.einstellungen;
    auto& profile = ProfileMitEingebauten(einstellungen);
    const int ausgewaehlt = kern.auswahl.gewaehltesProfil;
    const bool benutzerprofil =
        ausgewaehlt >= kEingebauteProfile && ausgewaehlt < static_cast<int>(profile.size());

    int ziel = ausgewaehlt;
    if (fragen || !benutzerprofil) {
        for (;;) {
            const auto antwort =
                kern.plattform.Eingabe("Bitte geben Sie einen Namen für das Profil an",
                                       "Anbieterprofil speichern", std::string(kEigeneAuswahl));
            // Cancelling the name question stores nothing: the user did not
            // choose where the selection should go.
            if (!antwort) {
                return false;
            }
            const std::string name = antwort->empty() ? std::string(kEigeneAuswahl) : *antwort;
            const auto gleich = std::find_if(profile.begin() + kEingebauteProfile, profile.end(),
                                             [&](const Profil& p) { return p.name == name; });
            if (gleich == profile.end()) {
                profile.push_back({name, ""});
                ziel = static_cast<int>(profile.size()) - 1;
                break;
            }
            ziel = static_cast<int>(gleich - profile.begin());
            if (name == kEigeneAuswahl || ziel == ausgewaehlt) {
                break;
            }
            if (kern.plattform.Meldung("Überschreibe Profil " + name + "?", Symbol::Frage,
                                       Knoepfe::JaNeinNeinVorgabe) == Antwort::Ja) {
                break;
            }
        }
    }

    std::string daten;
    const Kombifeld& gewaehlt = kern.auswahl.Gewaehlt;
    for (int datum : gewaehlt.daten) {
        if (Gueltig(kern, datum)) {
            const Anbieter& anbieter = kern.verzeichnis.anbieter[static_cast<std::size_t>(datum)];
            daten += "|" + anbieter.Name + " [" + anbieter.Tarifwahl + "]";
        }
    }
    Profil& profil = profile[static_cast<std::size_t>(ziel)];
    profil.daten = std::move(daten);
    kern.auswahl.gewaehltesProfil = ziel;
    einstellungen[AktivesProfil] = profil.name;
    return true;
}

void ProfilWaehlen(Kern& kern, int eintrag) {
    const auto& profile = kern.einstellungen.profile();
    if (eintrag < 0 || eintrag >= static_cast<int>(profile.size())) {
        return;
    }
    kern.einstellungen[AktivesProfil] = profile[static_cast<std::size_t>(eintrag)].name;
    ProfilAnwenden(kern, kUnbekannt, kUnbekannt);
}

void ProfilLoeschen(Kern& kern) {
    auto& profile = ProfileMitEingebauten(kern.einstellungen);
    const int ausgewaehlt = kern.auswahl.gewaehltesProfil;
    if (ausgewaehlt < kEingebauteProfile) {
        kern.plattform.Meldung("Dieses Profil kann nicht gelöscht werden!", Symbol::Fehler);
        return;
    }
    if (ausgewaehlt < static_cast<int>(profile.size())) {
        const std::string& name = profile[static_cast<std::size_t>(ausgewaehlt)].name;
        if (kern.plattform.Meldung("Soll das Profil " + name + " wirklich gelöscht werden?", Symbol::Frage,
                                   Knoepfe::JaNeinNeinVorgabe) == Antwort::Ja) {
            profile.erase(profile.begin() + ausgewaehlt);
        }
    }
    kern.auswahl.gewaehltesProfil = 0;
    kern.einstellungen[AktivesProfil] = profile[0].name;
    ProfilAnwenden(kern, kUnbekannt, kUnbekannt);
}

namespace {

// A change of the selection that no profile took (the user cancelled the
// name question) is taken back: the selection is always the content of the
// active profile, so what is priced is what is stored.
void AenderungSpeichernOderVerwerfen(Kern& kern) {
    if (!ProfilSpeichern(kern, false)) {
        ProfilAnwenden(kern, kUnbekannt, kUnbekannt);
    }
}

} // namespace

void AnbieterHinzufuegen(Kern& kern, int anbieter) {
    ProfilAnwenden(kern, anbieter, kUnbekannt);
    AenderungSpeichernOderVerwerfen(kern);
}

void AnbieterEntfernen(Kern& kern) {
    const Kombifeld& gewaehlt = kern.auswahl.Gewaehlt;
    if (gewaehlt.gewaehlt < 0 || gewaehlt.gewaehlt >= gewaehlt.anzahl()) {
        return;
    }
    const int weg = gewaehlt.daten[static_cast<std::size_t>(gewaehlt.gewaehlt)];
    ProfilAnwenden(kern, kUnbekannt, weg);
    AenderungSpeichernOderVerwerfen(kern);
}

Tarifliste TariflisteZeilen(Kern& kern, int anbieter) {
    Tarifliste liste;
    const auto datum = DatumAusText(kern.fenster.ZarnDatum.text);
    if (!Gueltig(kern, anbieter) || !datum) {
        return liste;
    }
    const Anbieterdaten daten(kern);
    const auto tarife = TariflisteLesen(daten.bytes(), kern.verzeichnis, *datum, anbieter,
                                        Ortsnetzschluessel(kern.fenster.OrtVon.text));
    const std::string& tarifwahl = kern.verzeichnis.anbieter[static_cast<std::size_t>(anbieter)].Tarifwahl;
    for (const TarifSatz& tarif : tarife) {
        std::string zeile = tarif.Tarifname;
        if (tarif.Mindestumsatz > 0) {
            zeile += " [" + Betrag2(tarif.Mindestumsatz) + " DM]";
        }
        if (liste.markiert < 0 && tarif.Tarifname == tarifwahl) {
            liste.markiert = static_cast<int>(liste.zeilen.size());
        }
        liste.zeilen.push_back(std::move(zeile));
    }
    return liste;
}

void TarifWaehlen(Kern& kern, int anbieter, std::string_view tarifzeile) {
    if (!Gueltig(kern, anbieter)) {
        return;
    }
    Anbieter& a = kern.verzeichnis.anbieter[static_cast<std::size_t>(anbieter)];
    a.Tarifwahl = std::string(OhneRandblanks(tarifzeile.substr(0, tarifzeile.find('['))));
    if (const auto datum = DatumAusText(kern.fenster.ZarnDatum.text)) {
        const Anbieterdaten daten(kern);
        TarifZuordnen(kern.verzeichnis, daten.bytes(), *datum, anbieter,
                      Ortsnetzschluessel(kern.fenster.OrtVon.text), Rueckrufe(kern));
    }
    AenderungSpeichernOderVerwerfen(kern);
    if (a.Auswahlplatz >= 0) {
        kern.auswahl.Gewaehlt.Waehlen(a.Auswahlplatz);
    }
    // The overview must price the newly chosen tariff.
    kern.fenster.NeuBerechnen = true;
}

bool AnbieterSichtbar(const Kern& kern, int i) {
    if (!Gueltig(kern, i)) {
        return false;
    }
    const Anbieter& anbieter = kern.verzeichnis.anbieter[static_cast<std::size_t>(i)];
    if (kern.auswahl.Kein190 && anbieter.Anbietertext.starts_with("0190")) {
        return false;
    }
    return (anbieter.Anbieterklasse == 0 && kern.auswahl.Immer) || anbieter.Auswahlplatz >= 0;
}

} // namespace zarn
