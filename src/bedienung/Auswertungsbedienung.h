#pragma once
// The rules of the evaluation window that need no window: its settings,
// the entries of its lists, how the column boxes and the sort choice follow
// each other, and where the controls stand. The Qt window Auswertung only
// applies what these functions give.

#include "auswertung/Auswertungsrechnung.h"
#include "basis/Erwartet.h"
#include "bedienung/Anwendung.h"
#include "einstellungen/Einstellungen.h"
#include "tarif/Kalender.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

inline constexpr std::string_view kZarnGeb = "ZARN.GEB";
inline constexpr std::string_view kCrosspointEintrag = "Crosspoint";
inline constexpr std::string_view kAnzeigeVorgabe = "11101";
inline constexpr std::string_view kAnruflisteHinzufuegen = "Anrufliste hinzufügen…";

struct Auswertungslage {
    int oben = 0;
    int links = 0;
    int breite = 0;
    int hoehe = 0;

    bool operator==(const Auswertungslage&) const = default;
};

// What the window keeps in the settings table.
struct Auswertungswerte {
    std::string von;
    std::string bis;
    int sortTyp = 0;
    std::array<bool, 5> anzeige{true, true, true, false, true};
    std::string daten; // selected data entries, each followed by a blank
    // Nothing stored yet (first use): every log is selected, so that the
    // first evaluation shows the calls already logged.
    bool alleDaten = false;
    std::string vergleich; // text of the chosen Wenn entry
    bool netto = false;
    std::optional<Auswertungslage> lage; // none: centred over the main window

    bool operator==(const Auswertungswerte&) const = default;
};

// Load: an empty AuswertungVon gives the last 30 days up to today; a stored
// period is taken as date values (a text that is none stays as it is, the
// run reports it).
Auswertungswerte AuswertungswerteLesen(const Einstellungen& einstellungen, Datum heute);
// Unload.
void AuswertungswerteSchreiben(Einstellungen& einstellungen, const Auswertungswerte& werte);

// SortTyp: the five column captions without "&", then "Betrag".
std::vector<std::string> Sortiereintraege();
// AuswListe: the providers, "ZARN.GEB" when that file exists, "Crosspoint"
// when a Crosspoint log is set.
std::vector<std::string> Dateneintraege(const std::vector<std::string>& anbieter, bool zarnGebVorhanden,
                                        bool crosspoint);
// Wenn: "- kein Vergleich -", the providers, "- günstigster Anbieter -".
std::vector<std::string> Vergleichseintraege(const std::vector<std::string>& anbieter);

// Entries whose text occurs anywhere in the stored value.
std::vector<bool> DatenAuswaehlen(const std::vector<std::string>& eintraege, std::string_view gespeichert);
// The selection the window opens with: every entry on first use, else the
// stored ones.
std::vector<bool> DatenAuswaehlen(const std::vector<std::string>& eintraege, const Auswertungswerte& werte);
std::string DatenText(const std::vector<std::string>& eintraege, const std::vector<bool>& auswahl);
// Index of the entry equal to the stored text; 0 ("- kein Vergleich -")
// when none is.
int VergleichAuswaehlen(const std::vector<std::string>& eintraege, std::string_view gespeichert);

// SortTyp Click: a column chosen for sorting is checked.
std::array<bool, 5> SortierungGewaehlt(int sortTyp, std::array<bool, 5> anzeige);
// Anzeige(i) Click, with the boxes as they are after it: when the sort
// column was unchecked, the sort choice moves to the first checked column,
// or to Name when none before it is. Gives the new sort choice.
int AnzeigeGeklickt(int box, int sortTyp, const std::array<bool, 5>& anzeige);

// The router call lists of the data list, kept in the setting Anruflisten
// (paths separated by "|"), in the order they were added.
std::vector<std::filesystem::path> AnruflistenLesen(const Einstellungen& einstellungen);
void AnruflistenSchreiben(Einstellungen& einstellungen, const std::vector<std::filesystem::path>& listen);

// The entry of a call list in the data list: "Anrufliste <file name>".
std::string Anruflisteneintrag(const std::filesystem::path& pfad);

// The data list and the comparison list as the window shows them: the
// logs (providers as the main window names them, ZARN.GEB when present,
// Crosspoint when set) followed by the router call lists.
struct Auswertungslisten {
    std::vector<std::string> daten;
    int crosspoint = -1; // entry of the Crosspoint log, -1 when none
    int anruflistenAnfang = 0;
    std::vector<std::filesystem::path> anruflisten;
    std::vector<std::string> vergleich;
};
Auswertungslisten AuswertungslistenFuellen(const Anwendung& anwendung);

// The sources of the selected entries of the data list, in list order.
std::vector<Auswertungsquelle> AuswertungsquellenFuer(const Anwendung& anwendung,
                                                      const Auswertungslisten& listen,
                                                      const std::vector<bool>& auswahl);

// The file behind an entry of the data list ("B&earbeiten", watching).
std::filesystem::path AuswertungsdateiFuer(const Anwendung& anwendung, const Auswertungslisten& listen,
                                           int eintrag);

// "Anrufliste hinzufügen…": the file is read as a call list first; the
// lists with it added at the end (absolute; a list already there is not
// added twice), or the German message why it cannot be taken.
Erwartet<std::vector<std::filesystem::path>, std::string>
AnruflisteHinzufuegen(std::vector<std::filesystem::path> listen, const std::filesystem::path& pfad);

} // namespace zarn
