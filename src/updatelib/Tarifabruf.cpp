/*
 * Tries to download a tariff archive for tomorrow and then for each earlier day in turn, building
 * each URL from the handed-over address and the date. The first archive found is installed into
 * the target folder. Each download runs on its own thread while the GUI thread waits in the
 * progress display, and the downloaded archive is removed after the installation. Returns 0 only
 * after a successful install, otherwise 1.
 */
#include "updatelib/Tarifabruf.h"

#include "updatelib/Archivinstallation.h"

#include <cstdio>
#include <system_error>
#include <thread>

namespace zarn::update {
namespace {

std::string Zweizeilig(const std::string& text) {
    return text + "\n" + kVersion;
}

} // namespace

// The date goes into the name zero-padded, so month 3 and day 5 give "0305" after the year.
// Trailing slashes on the address are dropped so that the path's leading slash is the only one.
std::string ArchivUrl(const std::string& adresse, std::chrono::year_month_day datum) {
    char pfad[64];
    std::snprintf(pfad, sizeof pfad, "/downloads/zarn/tarife_%i%.2u%.2u.zip", static_cast<int>(datum.year()),
                  static_cast<unsigned>(datum.month()), static_cast<unsigned>(datum.day()));
    std::string basis = adresse;
    while (!basis.empty() && basis.back() == '/') {
        basis.pop_back();
    }
    return basis + pfad;
}

int TarifeAbrufen(const Abrufumgebung& u) {
    Fortschrittsanzeige& anzeige = *u.anzeige;
    std::atomic<int> abbruch{0};

    // Calendar days rather than 86400-second steps: across a change of
    // daylight saving time the seconds would skip or repeat a date.
    std::chrono::sys_days tag = std::chrono::sys_days(u.heute()) + std::chrono::days(1);
    std::filesystem::path archiv;
    bool gefunden = false;
    // Up to kVersuche days are tried, and the loop stops after the first archive that loads.
    for (int versuch = 0; versuch < kVersuche && !gefunden; ++versuch, tag -= std::chrono::days(1)) {
        const std::string url = ArchivUrl(u.adresse, std::chrono::year_month_day(tag));
        // The archive is stored in the target folder, named after the URL's last path segment.
        archiv = u.zielordner / url.substr(url.rfind('/') + 1);
        anzeige.Meldung("Versuche Daten herunterzuladen...\n" + url);

        std::atomic<int> ergebnis{kErgebnisLaeuft};
        std::string fehlertext;
        std::thread arbeiter([&] {
            // "PK" is the expected start of the file. A different start comes back as
            // FalscherAnfang, and the loop moves on to the previous day.
            const int r = u.herunterlader->Herunterladen(
                url, archiv, "PK", abbruch, [&](const std::string& text) { anzeige.Meldung(text); },
                fehlertext);
            // Only the low byte of the result goes into the slot.
            ergebnis.store(r & 0xff, std::memory_order_release);
        });
        anzeige.Warten(ergebnis, abbruch);
        // join orders the worker's write of fehlertext before it is read below.
        arbeiter.join();

        // A press on "Abbrechen" counts even when the download ended just
        // before the worker could see it: the window is already gone.
        int r = ErgebnisAusSlot(ergebnis.load(std::memory_order_acquire));
        if (abbruch.load(std::memory_order_acquire) != 0 && r != Abgebrochen) {
            std::error_code fehler;
            std::filesystem::remove(archiv, fehler);
            r = Abgebrochen;
        }
        switch (r) {
        case Geladen:
            gefunden = true;
            break;
        case Abgebrochen:
            return 1;
        case FalscherAnfang:
            break;
        default:
            anzeige.Meldung("Fehler:\n" + fehlertext);
            anzeige.WartenAufOK();
            return 1;
        }
    }
    if (!gefunden) {
        anzeige.Meldung(Zweizeilig("Keine Daten gefunden! Die Verbindung kann getrennt werden."));
        anzeige.WartenAufOK();
        return 1;
    }

    anzeige.Meldung("Entpacke " + archiv.filename().string() + "...");
    const Installationsergebnis installation = ArchivdateiInstallieren(archiv, u.zielordner);
    std::error_code fehler;
    // The downloaded archive is deleted whether or not the installation succeeded.
    std::filesystem::remove(archiv, fehler);
    if (!installation.ok) {
        anzeige.Meldung("Fehler:\n" + installation.meldung + " Die alten Tarife bleiben erhalten.");
        anzeige.WartenAufOK();
        return 1;
    }
    anzeige.Meldung(Zweizeilig("Daten erfolgreich aktualisiert! Die Verbindung kann getrennt werden."));
    anzeige.WartenAufOK();
    return 0;
}

} // namespace zarn::update
