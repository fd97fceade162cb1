// The tariff update of the real data set from a local server: from the
// confirmed "Update" to the recalculated overview (download, archive
// checks, atomic replacement, reload and the first overview).

#include "Testserver.h"
#include "bedienung/Zeitgeber.h"
#include "programm/Start.h"
#include "programm/Tarifupdate.h"
#include "update/CurlHerunterlader.h"
#include "update/Tarifabruf.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace zarn;
namespace fs = std::filesystem;

// Answers every message box without a user: OK where OK is the only button offered, Yes otherwise,
// so the update's confirmation questions are accepted. Writing to the clipboard and opening a
// target both report success.
class Jasager : public PlattformOhneBenutzer {
public:
    Antwort Meldung(const std::string&, Symbol, Knoepfe knoepfe, const std::string&) override {
        return knoepfe == Knoepfe::Ok ? Antwort::Ok : Antwort::Ja;
    }
    bool ZwischenablageSchreiben(const std::string&) override { return true; }
    bool Oeffnen(const std::string&) override { return true; }
};

// The window without waiting: OK is pressed at once.
class Sofortanzeige : public update::Fortschrittsanzeige {
public:
    void Meldung(const std::string&) override {}
    // Spins, yielding the thread, until the result slot no longer reads Laeuft. The second atomic
    // is never touched, so the run cannot be cancelled from here.
    void Warten(const std::atomic<int>& ergebnis, std::atomic<int>&) override {
        while (update::ErgebnisAusSlot(ergebnis.load()) == update::Laeuft) {
            std::this_thread::yield();
        }
    }
    void WartenAufOK() override {}
};

// The environment variable is used only when it is set and non-empty; otherwise the build-time
// folder is used.
fs::path Realdaten() {
    if (const char* ort = std::getenv("ZARN_REALDATEN"); ort != nullptr && *ort != '\0') {
        return ort;
    }
    return ZARN_REALDATEN;
}

std::string Lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    // Reads the whole file as binary; a file that cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Zips four of the real data files into the work folder and returns the archive's bytes, then
// deletes the zip file again.
std::string Archiv(const fs::path& quelle, const fs::path& arbeit) {
    const fs::path datei = arbeit / "archiv.zip";
    int fehler = 0;
    zip_t* z = zip_open(datei.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    // zip_source_buffer is given 0 for freeing, so libzip reads these buffers only at zip_close.
    // The reserve keeps push_back from reallocating, which would move the strings and leave the
    // earlier data pointers dangling.
    std::vector<std::string> inhalte;
    inhalte.reserve(4);
    for (const char* name : {"anbieter.dat", "tarife.dat", "ausland.dat", "Datum.Dat"}) {
        inhalte.push_back(Lesen(quelle / name));
        zip_file_add(z, name, zip_source_buffer(z, inhalte.back().data(), inhalte.back().size(), 0), 0);
    }
    zip_close(z);
    std::string bytes = Lesen(datei);
    fs::remove(datei);
    return bytes;
}

void BM_UpdateRealdaten(benchmark::State& state) {
    const fs::path quelle = Realdaten();
    if (!fs::exists(quelle / "anbieter.dat")) {
        state.SkipWithError("keine Realdaten");
        return;
    }
    // mkdtemp replaces the XXXXXX in place in this buffer and creates the folder.
    std::string vorlage = (fs::temp_directory_path() / "zarn-updatebench-XXXXXX").string();
    const fs::path ordner = ::mkdtemp(vorlage.data());
    // vorwahl.dat is copied as well, although the archive does not carry it, so the started
    // application finds a complete program folder.
    for (const char* name : {"anbieter.dat", "tarife.dat", "ausland.dat", "Datum.Dat", "vorwahl.dat"}) {
        fs::copy_file(quelle / name, ordner / name, fs::copy_options::overwrite_existing);
    }
    // Tomorrow's archive is there: the first try finds it.
    const auto heute =
        std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    // The server answers only under tomorrow's archive path, so the lookup succeeds on its first
    // try.
    const std::string pfad = update::ArchivUrl("", std::chrono::sys_days(heute) + std::chrono::days(1));
    test::Testserver server(test::Antworten{{pfad, {.koerper = Archiv(quelle, ordner)}}});

    Jasager plattform;
    Systemuhr uhr;
    Anwendung anwendung(ordner, plattform, uhr);
    // The update address is set after starting, so it points at the local server whatever start-up
    // loaded.
    Starten(anwendung, StartoptionenAusArgumenten({}), std::nullopt);
    anwendung.einstellungen[UpdateAdresse] = server.adresse();

    update::CurlHerunterlader lader;
    Sofortanzeige anzeige;
    // The first way downloads with the date fixed at today; the second is left empty.
    const Updatewege wege{
        [&](const std::string& adresse, std::string&) -> std::optional<int> {
            return update::TarifeAbrufen({adresse, [heute] { return heute; }, ordner, &lader, &anzeige});
        },
        {},
    };
    // Each iteration runs the whole update through HilfeClick, then one timer tick; the displayed
    // amount is kept from being optimised away.
    for (auto _ : state) {
        if (!HilfeClick(anwendung, wege)) {
            state.SkipWithError("Update fehlgeschlagen");
            break;
        }
        ZeitgeberTick(anwendung, std::nullopt);
        benchmark::DoNotOptimize(anwendung.fenster.AnzeigeBetrag);
    }
    // Also reached after a failed update breaks the loop.
    fs::remove_all(ordner);
}
// A fixed count of 20 iterations, since every run downloads and replaces the files again.
BENCHMARK(BM_UpdateRealdaten)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
