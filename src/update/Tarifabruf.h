#pragma once
// The update run behind the library's one export: try the archives of
// tomorrow, today and the 13 days before, newest first, download the first
// that is a ZIP file on a worker thread while the caller's window loop keeps
// running, and install it. The address, the date, the folder, the download
// and the window are handed in, so that tests drive the run against a local
// server and a scripted window.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zarn::update {

// Results of one download, as the low byte of the shared result slot.
enum Ladeergebnis : int {
    Geladen = 0,
    FalscherAnfang = 1, // not a ZIP file: an error page, nothing for this date
    Ladefehler = -1,
    Abgebrochen = -2,
    Laeuft = -3, // the slot's value while the worker runs
};

// The slot starts at 253, whose low byte read as a signed byte is -3.
inline constexpr int kErgebnisLaeuft = 253;

inline int ErgebnisAusSlot(int slot) {
    return static_cast<signed char>(static_cast<unsigned char>(slot & 0xff));
}

inline constexpr int kVersuche = 15;

// The program hands the address of the tariff service to the library in
// this environment variable (the export takes no arguments). There is no
// default: without an address the run explains how to set one and fetches
// nothing.
inline constexpr const char* kUmgebungAdresse = "ZARN_UPDATE_ADRESSE";
// Installed, the folder of the bundled tariff files, which count wherever
// the data folder (the working directory) has none; unset when portable.
inline constexpr const char* kUmgebungMitgeliefert = "ZARN_UPDATE_MITGELIEFERT";
inline constexpr const char* kVersion = "ZarnUpdate v1.2";

// The download of one address into one file. Runs on the worker thread; it
// reads `abbruch` before every block and reports progress through
// `fortschritt`, which may be called from that thread.
class Herunterlader {
public:
    virtual ~Herunterlader() = default;
    virtual int Herunterladen(const std::string& url, const std::filesystem::path& datei,
                              std::string_view erwarteterAnfang, const std::atomic<int>& abbruch,
                              const std::function<void(const std::string&)>& fortschritt,
                              std::string& fehlertext) = 0;
};

// The progress window. Meldung may be called from any thread; the rest runs
// on the caller's thread.
class Fortschrittsanzeige {
public:
    virtual ~Fortschrittsanzeige() = default;
    virtual void Meldung(const std::string& text) = 0;
    // Serves the caller's windows until the slot no longer holds the
    // running value. A press on "Abbrechen" sets `abbruch` to 1 and closes
    // the window at once; the wait goes on until the worker ends.
    virtual void Warten(const std::atomic<int>& ergebnis, std::atomic<int>& abbruch) = 0;
    // "Abbrechen" becomes "OK"; returns when it was pressed and the window
    // closed.
    virtual void WartenAufOK() = 0;
};

struct Abrufumgebung {
    std::string adresse; // scheme and host, e.g. "https://tarife.example.org"; "" when none is set
    std::function<std::chrono::year_month_day()> heute;
    std::filesystem::path zielordner;
    Herunterlader* herunterlader = nullptr;
    Fortschrittsanzeige* anzeige = nullptr;
    std::filesystem::path mitgeliefert; // the bundled tariff files when installed, else empty
};

// The download's file in the target folder: this prefix and six random
// characters, so that it cannot meet a user's file.
inline constexpr std::string_view kLadevorsilbe = ".zarn-download-";
// Removes what a killed run left of its download in the folder.
void LadeResteEntfernen(const std::filesystem::path& ordner);

// The archive address for a date.
std::string ArchivUrl(const std::string& adresse, std::chrono::year_month_day datum);

// 0 when new tariff files were installed, 1 otherwise (also when the
// address is empty or not an http or https address: then the window says
// why, and nothing is downloaded).
int TarifeAbrufen(const Abrufumgebung& umgebung);

} // namespace zarn::update
