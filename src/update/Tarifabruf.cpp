#include "update/Tarifabruf.h"

#include "archiv/Archivinstallation.h"
#include "programm/Tarifupdate.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace zarn::update {
namespace {

std::string Zweizeilig(const std::string& text) {
    return text + "\n" + kVersion;
}

namespace fs = std::filesystem;

// The download goes to a name of its own in the target folder, never the
// archive's name from the address: a user's tarife_JJJJMMTT.zip there is
// neither overwritten nor deleted. Removed when the run ends, however it
// ends.
class Ladedatei {
public:
    explicit Ladedatei(const fs::path& ordner) {
        std::string muster = (ordner / (std::string(kLadevorsilbe) + "XXXXXX")).string();
        const int fd = ::mkostemp(muster.data(), O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            pfad_ = muster;
        }
    }
    ~Ladedatei() {
        if (!pfad_.empty()) {
            ::unlink(pfad_.c_str());
        }
    }
    Ladedatei(const Ladedatei&) = delete;
    Ladedatei& operator=(const Ladedatei&) = delete;

    const fs::path& pfad() const { return pfad_; }

private:
    fs::path pfad_;
};

} // namespace

void LadeResteEntfernen(const std::filesystem::path& ordner) {
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(kLadevorsilbe) && name.size() == std::string_view(kLadevorsilbe).size() + 6 &&
            it->symlink_status(fehler).type() == fs::file_type::regular) {
            fs::remove(it->path(), fehler);
        }
    }
}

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
    // Nothing to ask without a tariff service: no made-up address is tried.
    const std::string adresse = TarifdienstAdresse(u.adresse);
    if (adresse.empty()) {
        anzeige.Meldung(OhneTarifdienstErklaerung({}));
        anzeige.WartenAufOK();
        return 1;
    }

    // Calendar days rather than 86400-second steps: across a change of
    // daylight saving time the seconds would skip or repeat a date.
    std::chrono::sys_days tag = std::chrono::sys_days(u.heute()) + std::chrono::days(1);
    // A download a killed run left behind goes first.
    LadeResteEntfernen(u.zielordner);
    const Ladedatei ladedatei(u.zielordner);
    const std::filesystem::path& archiv = ladedatei.pfad();
    std::string archivname;
    bool gefunden = false;
    for (int versuch = 0; versuch < kVersuche && !gefunden; ++versuch, tag -= std::chrono::days(1)) {
        const std::string url = ArchivUrl(adresse, std::chrono::year_month_day(tag));
        archivname = url.substr(url.rfind('/') + 1);
        anzeige.Meldung("Versuche Daten herunterzuladen...\n" + url);
        if (archiv.empty()) {
            anzeige.Meldung("Fehler:\n" + archivname + " konnte nicht zum Schreiben geöffnet werden!");
            anzeige.WartenAufOK();
            return 1;
        }

        std::atomic<int> ergebnis{kErgebnisLaeuft};
        std::string fehlertext;
        std::thread arbeiter([&] {
            const int r = u.herunterlader->Herunterladen(
                url, archiv, "PK", abbruch, [&](const std::string& text) { anzeige.Meldung(text); },
                fehlertext);
            ergebnis.store(r & 0xff, std::memory_order_release);
        });
        anzeige.Warten(ergebnis, abbruch);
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

    anzeige.Meldung("Entpacke " + archivname + "...");
    const Installationsergebnis installation = ArchivdateiInstallieren(archiv, u.zielordner, u.mitgeliefert);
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
