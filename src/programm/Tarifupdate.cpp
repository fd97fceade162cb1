/*
 * Runs the tariff update and its follow-ups. TarifeAktualisieren asks the user, opens the news
 * page and calls the library through `Updatewege`, or offers an archive file when no service
 * address is set. TarifeNeuLaden then rebuilds everything read from the tariff files, and
 * HilfeClick chains the two so that a reload happens only after the update function returned 0.
 * UpdateBibliothekAufrufen is the library route: it loads libZarnUpdate.so, keeps it loaded and
 * passes its inputs through environment variables.
 */
#include "programm/Tarifupdate.h"

#include "bedienung/Profile.h"
#include "bedienung/Zeitgeber.h"
#include "programm/Start.h"
#include "tarif/Kalender.h"
#include "zonen/Tarifstand.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdint>
#include <map>

namespace zarn {
namespace {

// A prefix test: when `text` is shorter than `anfang`, compare sees the shortened substring and
// returns nonzero, so the result is false; an empty `anfang` always matches.
bool Beginnt(const std::string& text, std::string_view anfang) {
    return text.compare(0, anfang.size(), anfang) == 0;
}

} // namespace

// An empty `iniDatei` still yields a usable text, with the file named as ZARN.INI.
std::string OhneTarifdienstErklaerung(const std::filesystem::path& iniDatei) {
    return "Es ist kein Tarifdienst eingestellt.\n\n"
           "Zarn holt neue Tarife von dem Tarifdienst, dessen Adresse als UpdateAdresse in der "
           "Einstellungsdatei steht:\n" +
           (iniDatei.empty() ? std::string("ZARN.INI") : iniDatei.string()) +
           "\nzum Beispiel:\n"
           "    UpdateAdresse= https://tarife.example.org\n"
           "Zarn schreibt diese Datei beim Beenden; tragen Sie die Adresse ein, während Zarn nicht läuft.\n\n"
           "Ein Tarifarchiv (tarife_JJJJMMTT.zip) lässt sich auch aus einer Datei installieren, jederzeit "
           "über das Menü „?“ → „Tarife aus Datei installieren...“.";
}

std::string OhneTarifdienstText(const std::filesystem::path& iniDatei) {
    return OhneTarifdienstErklaerung(iniDatei) + "\n\nJetzt Tarife aus einer Archivdatei installieren?";
}

// Singular and plural are chosen by count: 1 gives "mit einem Anbieter", 12 gives "mit 12
// Anbietern". An empty date from TarifstandDatum switches to the text that calls the tariff date
// unknown.
std::string TarifstandMeldung(const std::string& tarifstandtext, int anbieterzahl) {
    const std::string anbieter =
        anbieterzahl == 1 ? "einem Anbieter" : std::to_string(anbieterzahl) + " Anbietern";
    const std::string datum = TarifstandDatum(tarifstandtext);
    if (datum.empty()) {
        return "Die neuen Tarife sind in Gebrauch, mit " + anbieter +
               "; ihr Tarifstand ist unbekannt (Datum.Dat fehlt oder ist unvollständig).";
    }
    return "In Gebrauch ist jetzt der Tarifstand vom " + datum + " mit " + anbieter + ".";
}

std::string TarifdienstAdresse(const Einstellungen& einstellungen) {
    return TarifdienstAdresse(einstellungen[zarn::Einstellung::UpdateAdresse]);
}

std::string TarifdienstAdresse(std::string adresse) {
    if (!Beginnt(adresse, "https://") && !Beginnt(adresse, "http://")) {
        return "";
    }
    while (!adresse.empty() && adresse.back() == '/') {
        adresse.pop_back();
    }
    return adresse;
}

bool TarifarchivAusDatei(Anwendung& anwendung, const Updatewege& wege) {
    const auto archiv =
        anwendung.plattform.DateiOeffnenWaehlen("Tarifarchiv installieren", "Tarifarchive (*.zip)");
    // A cancelled dialog ends quietly with false; only a failed installation shows a message.
    if (!archiv) {
        return false;
    }
    const std::string fehler = wege.archivInstallieren(*archiv);
    if (!fehler.empty()) {
        anwendung.plattform.Meldung("Die Tarife aus " + archiv->filename().string() +
                                        " wurden nicht installiert:\n" + fehler +
                                        "\nDie bisherigen Tarife bleiben erhalten.",
                                    Symbol::Fehler, Knoepfe::Ok, kUpdateTitel);
        return false;
    }
    return true;
}

bool TarifeAktualisieren(Anwendung& anwendung, const Updatewege& wege) {
    const std::string adresse = TarifdienstAdresse(anwendung.einstellungen);
    // The empty-address branch never opens a browser or calls the library; "Nein" returns false
    // before the file dialog.
    if (adresse.empty()) {
        // No tariff service to ask: an archive file is the only source.
        if (anwendung.plattform.Meldung(OhneTarifdienstText(anwendung.iniDatei), Symbol::Frage,
                                        Knoepfe::JaNein, kUpdateTitel) != Antwort::Ja) {
            return false;
        }
        return TarifarchivAusDatei(anwendung, wege);
    }
    if (anwendung.plattform.Meldung(kUpdateFrage, Symbol::Frage, Knoepfe::JaNein, kUpdateTitel) !=
        Antwort::Ja) {
        return false;
    }
    // The news page comes first, whatever the update then finds; a browser
    // that does not start does not stop the update.
    anwendung.plattform.Oeffnen(adresse + kNachrichtenseite);
    std::string fehler;
    const auto ergebnis = wege.bibliothek(adresse, fehler);
    // nullopt means the library or its ZarnUpdate export could not be bound; `fehler` then holds
    // the reason from the loader.
    if (!ergebnis) {
        anwendung.plattform.Meldung("Die Update-Bibliothek " + std::string(kUpdateBibliothek) +
                                        " kann nicht geladen werden:\n" + fehler +
                                        "\nBitte installieren Sie Zarn vollständig neu.",
                                    Symbol::Fehler, Knoepfe::Ok, kUpdateTitel);
        return false;
    }
    // Only a library result of 0 counts as success. Any other value returns false with no message
    // here, so HilfeClick skips the reload.
    return *ergebnis == 0;
}

bool VorherigeTarifeWiederherstellen(Anwendung& anwendung, const Updatewege& wege) {
    // Without a `vorherigeTarife` callback the function returns false before asking, because of
    // the short-circuit.
    if (!wege.vorherigeTarife || anwendung.plattform.Meldung(kWiederherstellenFrage, Symbol::Frage,
                                                             Knoepfe::JaNein, kUpdateTitel) != Antwort::Ja) {
        return false;
    }
    const Wiederherstellung ergebnis = wege.vorherigeTarife();
    if (!ergebnis.fehler.empty()) {
        anwendung.plattform.Meldung("Die vorherigen Tarife wurden nicht wiederhergestellt:\n" +
                                        ergebnis.fehler + "\nDie jetzigen Tarife bleiben erhalten.",
                                    Symbol::Fehler, Knoepfe::Ok, kUpdateTitel);
        return false;
    }
    anwendung.plattform.Meldung(ergebnis.mitgelieferte ? kMitgelieferteWiederMeldung
                                                       : "Die vorherigen Tarife sind wiederhergestellt.",
                                Symbol::Information, Knoepfe::Ok, kUpdateTitel);
    return true;
}

bool TarifeNeuLaden(Anwendung& anwendung) {
    auto& f = anwendung.fenster;
    // An update in installed mode put the files into the data folder.
    anwendung.tarifdaten.OrdnerWechseln(anwendung.ordner.Tarifordner());
    if (const auto ausland = anwendung.ordner.Tarifdatei("ausland.dat");
        anwendung.zonen.auslandDat.pfad() != ausland) {
        anwendung.zonen.auslandDat = Datendatei(ausland);
    }
    f.Tarifstandtext = Tarifstandtext(DateiLesen(anwendung.ordner.Tarifdatei("Datum.Dat")).get());
    auto verzeichnis = AnbieterLaden(anwendung.anbieterDat);
    // On a failed read the old directory and provider choice stay as they were, but the tariff
    // date text has already been replaced.
    if (!verzeichnis) {
        anwendung.plattform.Meldung(verzeichnis.error().meldung, Symbol::Fehler);
        return false;
    }
    anwendung.verzeichnis = std::move(*verzeichnis);
    AnbieterWahlFuellen(anwendung);
    // The tariffs of the call date, the built-in profiles from the new
    // classes, and the active profile applied to the new directory.
    anwendung.letztesRechendatum.reset();
    if (const auto datum = DatumAusText(f.ZarnDatum.text)) {
        TarifeZuordnenMitAuswahl(anwendung, *datum, false);
        anwendung.letztesRechendatum = *datum;
    } else {
        ProfilAnwenden(anwendung, -1, -1);
    }
    ResetClick(anwendung);
    anwendung.plattform.Meldung(TarifstandMeldung(f.Tarifstandtext, anwendung.verzeichnis.anzahl()),
                                Symbol::Information, Knoepfe::Ok, kUpdateTitel);
    return true;
}

bool HilfeClick(Anwendung& anwendung, const Updatewege& wege) {
    return TarifeAktualisieren(anwendung, wege) && TarifeNeuLaden(anwendung);
}

std::optional<int> UpdateBibliothekAufrufen(const std::filesystem::path& programmordner,
                                            const std::string& adresse, std::string& fehler,
                                            const std::filesystem::path& mitgeliefert) {
    // Bound at the first use and kept: the library's window code must stay
    // loaded as long as Qt may still call into it.
    static std::map<std::filesystem::path, void*> geladen;
    const auto pfad = programmordner / kUpdateBibliothek;
    // operator[] inserts a null entry on first use, so a failed dlopen leaves nullptr behind and
    // the next call tries loading again.
    void*& bibliothek = geladen[pfad];
    if (bibliothek == nullptr) {
        bibliothek = ::dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (bibliothek == nullptr) {
            const char* text = ::dlerror();
            // dlerror can return null; the library path then serves as the reason.
            fehler = text != nullptr ? text : pfad.string();
            return std::nullopt;
        }
    }
    using ZarnUpdateFn = std::int32_t (*)();
    const auto zarnUpdate = reinterpret_cast<ZarnUpdateFn>(::dlsym(bibliothek, "ZarnUpdate"));
    if (zarnUpdate == nullptr) {
        fehler = "Die Funktion ZarnUpdate fehlt.";
        return std::nullopt;
    }
    ::setenv("ZARN_UPDATE_ADRESSE", adresse.c_str(), 1);
    // Unsetting on an empty folder keeps a folder from an earlier call from reaching this one.
    if (mitgeliefert.empty()) {
        ::unsetenv("ZARN_UPDATE_MITGELIEFERT");
    } else {
        ::setenv("ZARN_UPDATE_MITGELIEFERT", mitgeliefert.c_str(), 1);
    }
    return zarnUpdate();
}

} // namespace zarn
