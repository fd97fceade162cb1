/*
 * Converts between the active profile's "|Name [Tarif]" text and the live selection.
 * ProfilAnwenden finds the profile named by AktivesProfil and rebuilds Gewaehlt, each provider's
 * Auswahlplatz and its Tarifwahl from it. It then reassigns the tariffs, and the Rueckrufe hooks
 * update Gewaehlt's lines and rebuild the built-in profiles. ProfilSpeichern writes Gewaehlt back
 * into a profile. The add, remove and tariff commands first change the selection, then store it,
 * and rebuild from the profile when storing is cancelled.
 */
#include "bedienung/Profile.h"

#include "basis/Schreibweise.h"
#include "bedienung/Anwendung.h"
#include "tarif/Geldtext.h"

#include <algorithm>
#include <memory>
#include <span>

namespace zarn {
namespace {

// Passed as hinzu or weg to mean no provider is added or left out; provider indices start at 0, so
// it never matches one.
constexpr int kUnbekannt = -1;

// Strips only spaces, so " Basis " gives "Basis", while tabs stay.
std::string_view OhneRandblanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Guards every lookup of verzeichnis.anbieter by an index that comes from item data or a caller.
bool Gueltig(const Anwendung& anwendung, int anbieter) {
    return anbieter >= 0 && anbieter < anwendung.verzeichnis.anzahl();
}

// The profile list always starts with the three built-in entries; a table
// that lost them (it never should) gets them back before it is indexed.
std::vector<Profil>& ProfileMitEingebauten(Einstellungen& einstellungen) {
    auto& profile = einstellungen.profile();
    const std::string_view namen[kEingebauteProfile] = {kProfilOhneAnmeldung, kProfilOhneMindestumsatz,
                                                        kProfilAlleAnbieter};
    // Appends only the missing tail: with one entry present, i runs over 1 and 2 and adds those
    // two names with empty data; entries already there are not renamed.
    for (int i = static_cast<int>(profile.size()); i < kEingebauteProfile; ++i) {
        profile.push_back({std::string(namen[i]), ""});
    }
    return profile;
}

// The snapshot of anbieter.dat for one operation; a missing file gives no
// tariffs.
struct Anbieterdaten {
    // Owning the shared content keeps it alive for as long as bytes() is used, even if anbieterDat
    // loads a new one in the meantime.
    std::shared_ptr<const Dateiinhalt> inhalt;

    explicit Anbieterdaten(Anwendung& anwendung) : inhalt(anwendung.anbieterDat.inhalt()) {}
    std::span<const std::uint8_t> bytes() const {
        // No file gives an empty span, which the tariff readers see as no tariffs.
        return inhalt ? std::span<const std::uint8_t>(*inhalt) : std::span<const std::uint8_t>();
    }
};

TarifZuordnungsRueckrufe Rueckrufe(Anwendung& anwendung) {
    TarifZuordnungsRueckrufe r;
    // Replaces line platz of Gewaehlt with a provider's new display text; an unselected provider's
    // slot of -1 is ignored. The edit text is updated only when that line is the highlighted one.
    r.auswahlzeileSetzen = [&anwendung](std::int16_t platz, const std::string& text) {
        Kombifeld& gewaehlt = anwendung.auswahl.Gewaehlt;
        if (platz < 0 || platz >= gewaehlt.anzahl()) {
            return;
        }
        gewaehlt.eintraege[static_cast<std::size_t>(platz)] = text;
        if (gewaehlt.gewaehlt == platz) {
            gewaehlt.text = text;
        }
    };
    r.standardprofileNeuBilden = [&anwendung](const Anbieterverzeichnis& verzeichnis) {
        StandardprofileNeuBilden(anwendung.einstellungen, verzeichnis);
    };
    // ProfilAnwenden assigns the tariffs again itself, but told not to come
    // back here, so the two never call each other endlessly.
    r.auswahllistenAuffrischen = [&anwendung] { ProfilAnwenden(anwendung, kUnbekannt, kUnbekannt); };
    // Lets a long assignment run stop once the window asks to end.
    r.endeAngefordert = [&anwendung] { return anwendung.fenster.Endeanforderung; };
    return r;
}

// The tariff name in a profile item "|Name [Tarif]" that starts at `stelle`;
// an item without its "]" (a hand-edited file) runs to the end.
std::string GewaehlterTarif(const std::string& daten, std::size_t stelle) {
    // For daten "|A [Basis]|B []" and stelle just after "|A [", ende is at the "]" and the result
    // is "Basis"; for B it is "".
    const std::size_t ende = daten.find(']', stelle);
    return daten.substr(stelle, ende == std::string::npos ? std::string::npos : ende - stelle);
}

} // namespace

// Each item has an empty tariff, so applying a built-in profile sets no Tarifwahl. A class 0
// provider lands in all three lists, class 1 in the last two, any higher class only in "alle
// Anbieter".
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
    // Whole entries are overwritten, names included; user profiles from index kEingebauteProfile
    // on stay untouched.
    profile[0] = {std::string(kProfilOhneAnmeldung), std::move(ohneAnmeldung)};
    profile[1] = {std::string(kProfilOhneMindestumsatz), std::move(ohneMindestumsatz)};
    profile[2] = {std::string(kProfilAlleAnbieter), std::move(alle)};
}

bool TarifeZuordnenMitAuswahl(Anwendung& anwendung, Datum datum, bool auswahllistenNichtAuffrischen) {
    const Anbieterdaten daten(anwendung);
    return TarifeZuordnen(anwendung.verzeichnis, daten.bytes(), datum,
                          Ortsnetzschluessel(anwendung.fenster.OrtVon.text), auswahllistenNichtAuffrischen,
                          Rueckrufe(anwendung));
}

void ProfilAnwenden(Anwendung& anwendung, int hinzu, int weg) {
    Einstellungen& einstellungen = anwendung.einstellungen;
    auto& profile = ProfileMitEingebauten(einstellungen);
    // The first profile with that name wins, so a built-in name always resolves to the built-in
    // entry.
    const auto gefunden = std::find_if(profile.begin(), profile.end(), [&](const Profil& p) {
        return p.name == einstellungen[Einstellung::AktivesProfil];
    });
    int aktiv = 0;
    // An unknown name, e.g. of a deleted profile, falls back to entry 0 and writes its name back
    // so the setting and the selection agree.
    if (gefunden == profile.end()) {
        einstellungen[Einstellung::AktivesProfil] = profile[0].name;
    } else {
        aktiv = static_cast<int>(gefunden - profile.begin());
    }
    anwendung.auswahl.gewaehltesProfil = aktiv;
    // A copy: assigning the tariffs below rebuilds the built-in profiles.
    const std::string daten = profile[static_cast<std::size_t>(aktiv)].daten;

    Kombifeld& gewaehlt = anwendung.auswahl.Gewaehlt;
    // The list is rebuilt from scratch in directory order, so line numbers in Gewaehlt rise with
    // provider index.
    gewaehlt.Leeren();
    for (int i = 0; i < anwendung.verzeichnis.anzahl(); ++i) {
        Anbieter& anbieter = anwendung.verzeichnis.anbieter[static_cast<std::size_t>(i)];
        const std::string muster = "|" + anbieter.Name + " [";
        // The trailing " [" stops a prefix match: "|Tel [" is not found in "|Telco [Basis]". `weg`
        // is skipped even when the profile lists it.
        const std::size_t stelle = i == weg ? std::string::npos : daten.find(muster);
        if (i == hinzu || stelle != std::string::npos) {
            gewaehlt.Hinzufuegen(anbieter.Anbietertext, i);
            // Auswahlplatz is the provider's line in Gewaehlt; providers outside the selection get
            // -1 below.
            anbieter.Auswahlplatz = static_cast<std::int16_t>(gewaehlt.anzahl() - 1);
            if (i == hinzu) {
                // Only the newly added provider becomes highlighted; otherwise nothing is.
                gewaehlt.Waehlen(anbieter.Auswahlplatz);
            }
        } else {
            anbieter.Auswahlplatz = -1;
        }
        // Cleared for every provider first, so one dropped from the selection keeps no old tariff.
        anbieter.Tarifwahl.clear();
        if (stelle != std::string::npos) {
            std::string tarif = GewaehlterTarif(daten, stelle + muster.size());
            // A tariff name of at most one character counts as no choice.
            if (Zeichenzahl(tarif) > 1) {
                anbieter.Tarifwahl = std::move(tarif);
            }
        }
    }

    // Without a valid date the overview does not calculate either; the
    // tariffs are then assigned at its next calculation with a valid one.
    if (const auto datum = DatumAusText(anwendung.fenster.ZarnDatum.text)) {
        TarifeZuordnenMitAuswahl(anwendung, *datum, true);
    }
    // Set even without a valid date, so the overview is asked to recalculate in any case.
    anwendung.fenster.NeuBerechnen = true;
}

bool ProfilSpeichern(Anwendung& anwendung, bool fragen) {
    Einstellungen& einstellungen = anwendung.einstellungen;
    auto& profile = ProfileMitEingebauten(einstellungen);
    const int ausgewaehlt = anwendung.auswahl.gewaehltesProfil;
    // Only entries from kEingebauteProfile on are user profiles; a built-in one is never stored
    // into without asking.
    const bool benutzerprofil =
        ausgewaehlt >= kEingebauteProfile && ausgewaehlt < static_cast<int>(profile.size());

    int ziel = ausgewaehlt;
    if (fragen || !benutzerprofil) {
        // Repeats until a name is accepted; answering No to the overwrite question asks for a name
        // again.
        for (;;) {
            const auto antwort =
                anwendung.plattform.Eingabe("Bitte geben Sie einen Namen für das Profil an",
                                            "Anbieterprofil speichern", std::string(kEigeneAuswahl));
            // Cancelling the name question stores nothing: the user did not
            // choose where the selection should go.
            if (!antwort) {
                return false;
            }
            // An empty answer is taken as the default name "eigene Auswahl".
            const std::string name = antwort->empty() ? std::string(kEigeneAuswahl) : *antwort;
            // The search skips the built-ins, so a name equal to a built-in one creates a new user
            // profile with that name.
            const auto gleich = std::find_if(profile.begin() + kEingebauteProfile, profile.end(),
                                             [&](const Profil& p) { return p.name == name; });
            if (gleich == profile.end()) {
                profile.push_back({name, ""});
                ziel = static_cast<int>(profile.size()) - 1;
                break;
            }
            ziel = static_cast<int>(gleich - profile.begin());
            // "eigene Auswahl" and the profile already selected are overwritten without a
            // question.
            if (name == kEigeneAuswahl || ziel == ausgewaehlt) {
                break;
            }
            if (anwendung.plattform.Meldung("Überschreibe Profil " + name + "?", Symbol::Frage,
                                            Knoepfe::JaNeinNeinVorgabe) == Antwort::Ja) {
                break;
            }
        }
    }

    std::string daten;
    const Kombifeld& gewaehlt = anwendung.auswahl.Gewaehlt;
    // The item data of Gewaehlt are provider indices (see ProfilAnwenden); invalid ones are
    // skipped, and the order follows Gewaehlt's lines.
    for (int datum : gewaehlt.daten) {
        if (Gueltig(anwendung, datum)) {
            const Anbieter& anbieter = anwendung.verzeichnis.anbieter[static_cast<std::size_t>(datum)];
            // No chosen tariff gives "|Name []", which reads back as no choice.
            daten += "|" + anbieter.Name + " [" + anbieter.Tarifwahl + "]";
        }
    }
    Profil& profil = profile[static_cast<std::size_t>(ziel)];
    profil.daten = std::move(daten);
    // The stored profile becomes the active one, found again by name on the next ProfilAnwenden.
    anwendung.auswahl.gewaehltesProfil = ziel;
    einstellungen[Einstellung::AktivesProfil] = profil.name;
    return true;
}

void ProfilWaehlen(Anwendung& anwendung, int eintrag) {
    const auto& profile = anwendung.einstellungen.profile();
    // Clicks outside the list are ignored; no built-in entries are added here.
    if (eintrag < 0 || eintrag >= static_cast<int>(profile.size())) {
        return;
    }
    anwendung.einstellungen[Einstellung::AktivesProfil] = profile[static_cast<std::size_t>(eintrag)].name;
    ProfilAnwenden(anwendung, kUnbekannt, kUnbekannt);
}

void ProfilLoeschen(Anwendung& anwendung) {
    auto& profile = ProfileMitEingebauten(anwendung.einstellungen);
    const int ausgewaehlt = anwendung.auswahl.gewaehltesProfil;
    // A negative selection is refused here as well.
    if (ausgewaehlt < kEingebauteProfile) {
        anwendung.plattform.Meldung("Dieses Profil kann nicht gelöscht werden!", Symbol::Fehler);
        return;
    }
    // A selection past the end deletes nothing but still falls back to entry 0 below.
    if (ausgewaehlt < static_cast<int>(profile.size())) {
        const std::string& name = profile[static_cast<std::size_t>(ausgewaehlt)].name;
        if (anwendung.plattform.Meldung("Soll das Profil " + name + " wirklich gelöscht werden?",
                                        Symbol::Frage, Knoepfe::JaNeinNeinVorgabe) == Antwort::Ja) {
            profile.erase(profile.begin() + ausgewaehlt);
        }
    }
    // Entry 0 becomes active whether the user answered Yes or No.
    anwendung.auswahl.gewaehltesProfil = 0;
    anwendung.einstellungen[Einstellung::AktivesProfil] = profile[0].name;
    ProfilAnwenden(anwendung, kUnbekannt, kUnbekannt);
}

namespace {

// A change of the selection that no profile took (the user cancelled the
// name question) is taken back: the selection is always the content of the
// active profile, so what is priced is what is stored.
void AenderungSpeichernOderVerwerfen(Anwendung& anwendung) {
    // Without fragen it stores silently into a selected user profile and asks for a name only
    // while a built-in is active.
    if (!ProfilSpeichern(anwendung, false)) {
        ProfilAnwenden(anwendung, kUnbekannt, kUnbekannt);
    }
}

} // namespace

void AnbieterHinzufuegen(Anwendung& anwendung, int anbieter) {
    ProfilAnwenden(anwendung, anbieter, kUnbekannt);
    AenderungSpeichernOderVerwerfen(anwendung);
}

void AnbieterEntfernen(Anwendung& anwendung) {
    const Kombifeld& gewaehlt = anwendung.auswahl.Gewaehlt;
    // Nothing highlighted: nothing to remove.
    if (gewaehlt.gewaehlt < 0 || gewaehlt.gewaehlt >= gewaehlt.anzahl()) {
        return;
    }
    const int weg = gewaehlt.daten[static_cast<std::size_t>(gewaehlt.gewaehlt)];
    ProfilAnwenden(anwendung, kUnbekannt, weg);
    AenderungSpeichernOderVerwerfen(anwendung);
}

Tarifliste TariflisteZeilen(Anwendung& anwendung, int anbieter) {
    Tarifliste liste;
    // No valid date or provider gives an empty list with markiert -1.
    const auto datum = DatumAusText(anwendung.fenster.ZarnDatum.text);
    if (!Gueltig(anwendung, anbieter) || !datum) {
        return liste;
    }
    const Anbieterdaten daten(anwendung);
    const auto tarife = TariflisteLesen(daten.bytes(), anwendung.verzeichnis, *datum, anbieter,
                                        Ortsnetzschluessel(anwendung.fenster.OrtVon.text));
    const std::string& tarifwahl =
        anwendung.verzeichnis.anbieter[static_cast<std::size_t>(anbieter)].Tarifwahl;
    for (const TarifSatz& tarif : tarife) {
        std::string zeile = tarif.Tarifname;
        if (tarif.Mindestumsatz > 0) {
            zeile += " [" + Betrag2(tarif.Mindestumsatz) + " DM]";
        }
        // Only the first line whose name equals Tarifwahl is marked.
        if (liste.markiert < 0 && tarif.Tarifname == tarifwahl) {
            liste.markiert = static_cast<int>(liste.zeilen.size());
        }
        liste.zeilen.push_back(std::move(zeile));
    }
    return liste;
}

void TarifWaehlen(Anwendung& anwendung, int anbieter, std::string_view tarifzeile) {
    if (!Gueltig(anwendung, anbieter)) {
        return;
    }
    Anbieter& a = anwendung.verzeichnis.anbieter[static_cast<std::size_t>(anbieter)];
    // Takes the text before the first "[", so "Basis [5.00 DM]" gives "Basis"; a line without "["
    // is taken whole.
    a.Tarifwahl = std::string(OhneRandblanks(tarifzeile.substr(0, tarifzeile.find('['))));
    if (const auto datum = DatumAusText(anwendung.fenster.ZarnDatum.text)) {
        const Anbieterdaten daten(anwendung);
        // Reassigns this provider alone; the selection lists are not rebuilt here.
        TarifZuordnen(anwendung.verzeichnis, daten.bytes(), *datum, anbieter,
                      Ortsnetzschluessel(anwendung.fenster.OrtVon.text), Rueckrufe(anwendung));
    }
    // If storing is cancelled, ProfilAnwenden rebuilds from the profile, so Tarifwahl returns to
    // the stored choice.
    AenderungSpeichernOderVerwerfen(anwendung);
    // The rebuild leaves the provider unhighlighted and may move it, so its current Auswahlplatz
    // is highlighted again.
    if (a.Auswahlplatz >= 0) {
        anwendung.auswahl.Gewaehlt.Waehlen(a.Auswahlplatz);
    }
    // The overview must price the newly chosen tariff.
    anwendung.fenster.NeuBerechnen = true;
}

bool AnbieterSichtbar(const Anwendung& anwendung, int i) {
    if (!Gueltig(anwendung, i)) {
        return false;
    }
    const Anbieter& anbieter = anwendung.verzeichnis.anbieter[static_cast<std::size_t>(i)];
    // This test comes first, so a "0190" provider stays hidden even when selected.
    if (anwendung.auswahl.Kein190 && anbieter.Anbietertext.starts_with("0190")) {
        return false;
    }
    return (anbieter.Anbieterklasse == 0 && anwendung.auswahl.Immer) || anbieter.Auswahlplatz >= 0;
}

} // namespace zarn
