#pragma once
// The table run of the program: the stored settings and the main window's
// call are turned into day passes, the cells come from the overview
// computation, the page goes into the file, and the main window gets its
// call back afterwards. The dialog, the wait box and the browser are
// reached through callbacks and the platform port, so the same run serves
// the window and the batch option /TAB:.

#include "bedienung/Anwendung.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zarn {

struct Tabellenrueckrufe {
    // Interactive runs: shows the dialog with the proposed file name; gives
    // the name typed, or nullopt when the dialog was cancelled. The dialog
    // stores the settings on OK.
    std::function<std::optional<std::string>(const std::string& vorschlag)> dialog;
    // The call partners chosen for type 2 (names, in list order).
    std::function<std::vector<std::string>()> partner;
    // After each hour: lets window events run; true once cancelled.
    std::function<bool()> abgebrochen;
};

struct Tabellenlaufergebnis {
    bool geschrieben = false;
    bool abgebrochen = false;
    std::optional<std::string> fehler; // the message shown
    std::filesystem::path datei;
};

// `argument` empty: interactive (dialog, browser start allowed); otherwise
// the file name to write with the stored settings.
Tabellenlaufergebnis AnbieterTabelleErstellen(Anwendung& anwendung, const std::string& argument,
                                              const Tabellenrueckrufe& rueckrufe = {});

// Writes info.htm under TabellenPfad and opens it; false (message shown)
// when it could not be written.
bool AnbieterInfoSeiteErstellen(Anwendung& anwendung);

// Opens a generated file: the system "open" action, else the Browser
// setting started with the file as its one argument.
void ImBrowserOeffnen(Anwendung& anwendung, const std::string& name);

// Where generated files go: TabellenPfad + name, relative to the data
// folder; a name from the command line without TabellenPfad (`vomAufruf`)
// relative to the folder the command was started in.
std::filesystem::path Tabellendatei(const Anwendung& anwendung, const std::string& name,
                                    bool vomAufruf = false);

} // namespace zarn
