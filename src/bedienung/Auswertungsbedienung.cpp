/*
 * Turns the evaluation window's settings into Auswertungswerte and back, builds the texts of its
 * sort, data and comparison lists, and maps a selection in the data list to the files behind it.
 * AuswertungslistenFuellen lays out the data list as provider logs, then ZARN.GEB when present,
 * then Crosspoint when set, then the router call lists, and it records where Crosspoint and the
 * call lists stand. AuswertungsquellenFuer and AuswertungsdateiFuer index by those positions, so
 * they need the Auswertungslisten from the same fill. Call lists are kept in one setting as
 * '|'-separated paths.
 */
#include "bedienung/Auswertungsbedienung.h"

#include "bedienung/Protokoll.h"
#include "protokolle/Anrufliste.h"
#include "protokolle/Logzeile.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace zarn {
namespace {

// The stored period is read as a date in the given year, and a text that is no date comes back
// unchanged.
std::string Periodentext(const std::string& text, int jahr) {
    const auto datum = ZeitraumdatumLesen(text, jahr);
    return datum ? DatumAlsText(*datum) : text;
}

} // namespace

Auswertungswerte AuswertungswerteLesen(const Einstellungen& e, Datum heute) {
    Auswertungswerte w;
    const int jahr = static_cast<int>(heute.year());
    if (e[Einstellung::AuswertungVon].empty()) {
        // Counting in sys_days lets the 30 days cross month and year ends.
        w.von = DatumAlsText(Datum{std::chrono::sys_days(heute) - std::chrono::days(30)});
        w.bis = DatumAlsText(heute);
    } else {
        w.von = Periodentext(e[Einstellung::AuswertungVon], jahr);
        w.bis = Periodentext(e[Einstellung::AuswertungBis], jahr);
    }
    const auto sort = e.Zahl(Einstellung::AuswertungSortTyp);
    // A missing or out-of-range sort choice falls back to 0.
    w.sortTyp = sort && *sort >= 0 && *sort <= kSortBetrag ? *sort : 0;
    std::string anzeige = e[Einstellung::AuswertungAnzeige];
    // A value shorter than five characters is replaced whole by the default "11101". Characters
    // beyond the fifth are ignored, and any character other than '0' means checked.
    if (anzeige.size() < 5) {
        anzeige = kAnzeigeVorgabe;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        w.anzeige[i] = anzeige[i] != '0';
    }
    w.daten = e[Einstellung::AuswertungDaten];
    w.vergleich = e[Einstellung::AuswertungVergleich];
    // The window writes the text of its comparison choice, never empty,
    // whenever it unloads: without it the window has never stored a choice,
    // and an empty AuswertungDaten is no choice of the user's.
    w.alleDaten = w.daten.empty() && w.vergleich.empty();
    w.netto = e.Schalter(Einstellung::AuswertungNetto);
    // The window position is taken only when AuswTop is stored, and missing other coordinates read
    // as 0. Without AuswTop, lage stays empty.
    if (!e[Einstellung::AuswTop].empty()) {
        Auswertungslage lage;
        lage.oben = e.Zahl(Einstellung::AuswTop, 0);
        lage.links = e.Zahl(Einstellung::AuswLeft, 0);
        lage.breite = e.Zahl(Einstellung::AuswWidth, 0);
        lage.hoehe = e.Zahl(Einstellung::AuswHeight, 0);
        w.lage = lage;
    }
    return w;
}

void AuswertungswerteSchreiben(Einstellungen& e, const Auswertungswerte& w) {
    e[Einstellung::AuswertungVon] = w.von;
    e[Einstellung::AuswertungBis] = w.bis;
    e.ZahlSetzen(Einstellung::AuswertungSortTyp, w.sortTyp);
    std::string anzeige;
    for (const bool an : w.anzeige) {
        anzeige += an ? '1' : '0';
    }
    e[Einstellung::AuswertungAnzeige] = anzeige;
    e[Einstellung::AuswertungDaten] = w.daten;
    e[Einstellung::AuswertungVergleich] = w.vergleich;
    e.SchalterSetzen(Einstellung::AuswertungNetto, w.netto);
    // Without a position, the four stored coordinates are left as they were and are not cleared.
    if (w.lage) {
        e.ZahlSetzen(Einstellung::AuswTop, w.lage->oben);
        e.ZahlSetzen(Einstellung::AuswLeft, w.lage->links);
        e.ZahlSetzen(Einstellung::AuswWidth, w.lage->breite);
        e.ZahlSetzen(Einstellung::AuswHeight, w.lage->hoehe);
    }
}

std::vector<std::string> Sortiereintraege() {
    std::vector<std::string> eintraege;
    for (const auto beschriftung : kAnzeigebeschriftungen) {
        eintraege.push_back(OhneZugriffstaste(beschriftung));
    }
    // Betrag follows the five column captions, so it sits at index 5 of this list.
    eintraege.emplace_back("Betrag");
    return eintraege;
}

std::vector<std::string> Dateneintraege(const std::vector<std::string>& anbieter, bool zarnGebVorhanden,
                                        bool crosspoint) {
    std::vector<std::string> eintraege = anbieter;
    // The order fixes the indexes: providers come first, then ZARN.GEB, then Crosspoint last,
    // which AuswertungslistenFuellen relies on to find the Crosspoint entry.
    if (zarnGebVorhanden) {
        eintraege.emplace_back(kZarnGeb);
    }
    if (crosspoint) {
        eintraege.emplace_back(kCrosspointEintrag);
    }
    return eintraege;
}

std::vector<std::string> Vergleichseintraege(const std::vector<std::string>& anbieter) {
    // Index 0 is the no-comparison entry that VergleichAuswaehlen falls back to.
    std::vector<std::string> eintraege{std::string(kKeinVergleich)};
    eintraege.insert(eintraege.end(), anbieter.begin(), anbieter.end());
    eintraege.emplace_back(kGuenstigsterAnbieter);
    return eintraege;
}

std::vector<bool> DatenAuswaehlen(const std::vector<std::string>& eintraege, std::string_view gespeichert) {
    std::vector<bool> auswahl(eintraege.size());
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        // This is a substring test, so with the stored value "A B " the entries "A" and "B" are
        // selected; an empty entry never is.
        auswahl[i] = !eintraege[i].empty() && gespeichert.find(eintraege[i]) != std::string_view::npos;
    }
    return auswahl;
}

std::vector<bool> DatenAuswaehlen(const std::vector<std::string>& eintraege, const Auswertungswerte& werte) {
    return werte.alleDaten ? std::vector<bool>(eintraege.size(), true)
                           : DatenAuswaehlen(eintraege, werte.daten);
}

std::string DatenText(const std::vector<std::string>& eintraege, const std::vector<bool>& auswahl) {
    std::string text;
    for (std::size_t i = 0; i < eintraege.size() && i < auswahl.size(); ++i) {
        if (auswahl[i]) {
            // Each selected entry is followed by a blank, giving for example "A B ". Items past
            // the end of the shorter vector are ignored.
            text += eintraege[i] + " ";
        }
    }
    return text;
}

int VergleichAuswaehlen(const std::vector<std::string>& eintraege, std::string_view gespeichert) {
    const auto it = std::find(eintraege.begin(), eintraege.end(), gespeichert);
    // Only an exact match counts, and no match gives 0.
    return it == eintraege.end() ? 0 : static_cast<int>(it - eintraege.begin());
}

std::array<bool, 5> SortierungGewaehlt(int sortTyp, std::array<bool, 5> anzeige) {
    // A sort choice outside the five columns, such as Betrag, leaves the boxes as they are.
    if (sortTyp >= 0 && sortTyp < 5) {
        anzeige[static_cast<std::size_t>(sortTyp)] = true;
    }
    return anzeige;
}

int AnzeigeGeklickt(int box, int sortTyp, const std::array<bool, 5>& anzeige) {
    // Only unchecking the current sort column moves the choice. For example, with sort 2 and box 2
    // now unchecked, the boxes {1,0,0,0,1} give 0 and {0,0,0,0,1} give 4.
    if (box != sortTyp || box < 0 || box >= 5 || anzeige[static_cast<std::size_t>(box)]) {
        return sortTyp;
    }
    for (int i = 0; i < 4; ++i) {
        if (anzeige[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return 4;
}

std::vector<std::filesystem::path> AnruflistenLesen(const Einstellungen& einstellungen) {
    std::vector<std::filesystem::path> listen;
    const std::string& text = einstellungen[Einstellung::Anruflisten];
    for (std::size_t anfang = 0; anfang < text.size();) {
        // Empty pieces are skipped, so "a||b|" gives a and b. The npos from find is clamped to the
        // text's end, so the last piece needs no trailing '|'.
        const std::size_t ende = std::min(text.find('|', anfang), text.size());
        if (ende > anfang) {
            listen.emplace_back(text.substr(anfang, ende - anfang));
        }
        anfang = ende + 1;
    }
    return listen;
}

void AnruflistenSchreiben(Einstellungen& einstellungen, const std::vector<std::filesystem::path>& listen) {
    std::string text;
    for (const auto& pfad : listen) {
        // A '|' goes only between paths, so a single path is stored bare.
        text += (text.empty() ? "" : "|") + pfad.string();
    }
    einstellungen[Einstellung::Anruflisten] = text;
}

std::string Anruflisteneintrag(const std::filesystem::path& pfad) {
    return "Anrufliste " + pfad.filename().string();
}

Erwartet<std::vector<std::filesystem::path>, std::string>
AnruflisteHinzufuegen(std::vector<std::filesystem::path> listen, const std::filesystem::path& pfad) {
    std::error_code fehler;
    std::filesystem::path absolut = std::filesystem::absolute(pfad, fehler);
    // When the absolute path cannot be formed, the given path is used as it is.
    if (fehler) {
        absolut = pfad;
    }
    const std::string text = absolut.string();
    // The setting separates the lists by "|"; a line break would end it.
    if (text.find_first_of("|\r\n") != std::string::npos) {
        return Unerwartet("Der Dateiname " + text +
                          " enthält „|“ oder einen Zeilenumbruch und kann nicht "
                          "gespeichert werden.");
    }
    // The file is loaded only to prove it is a call list, and its contents are not kept.
    const auto liste = AnruflisteLaden(absolut);
    if (!liste) {
        return Unerwartet(liste.error());
    }
    // A path already present is not added again, yet the call still succeeds.
    if (std::find(listen.begin(), listen.end(), absolut) == listen.end()) {
        listen.push_back(absolut);
    }
    return listen;
}

Auswertungslisten AuswertungslistenFuellen(const Anwendung& anwendung) {
    Auswertungslisten l;
    std::vector<std::string> anbieter;
    const auto& wahl = anwendung.fenster.AnbieterWahl;
    const int anzahl = anwendung.verzeichnis.anzahl();
    for (int i = 0; i < anzahl; ++i) {
        // A name comes from the main window's provider entries where it has one for that index,
        // and otherwise from the directory.
        anbieter.push_back(i < wahl.anzahl()
                               ? wahl.eintraege[static_cast<std::size_t>(i)]
                               : anwendung.verzeichnis.anbieter[static_cast<std::size_t>(i)].Name);
    }
    const bool crosspoint = !anwendung.fenster.CrosspointDatei.empty();
    // Asked as one entry before the last, so that with a Crosspoint log it is
    // still ZARN.GEB whose presence decides, not the Crosspoint file's.
    const auto alterLog = Logdateiname(anwendung, anzahl, anzahl + 2);
    l.daten = Dateneintraege(anbieter, DateiVorhanden(alterLog), crosspoint);
    // Crosspoint is the last log entry when set, and the call lists start right after the logs.
    l.crosspoint = crosspoint ? static_cast<int>(l.daten.size()) - 1 : -1;
    l.anruflistenAnfang = static_cast<int>(l.daten.size());
    l.anruflisten = AnruflistenLesen(anwendung.einstellungen);
    for (const auto& liste : l.anruflisten) {
        l.daten.push_back(Anruflisteneintrag(liste));
    }
    l.vergleich = Vergleichseintraege(anbieter);
    return l;
}

std::vector<Auswertungsquelle> AuswertungsquellenFuer(const Anwendung& anwendung,
                                                      const Auswertungslisten& listen,
                                                      const std::vector<bool>& auswahl) {
    std::vector<Auswertungsquelle> quellen;
    const int anzahl = static_cast<int>(listen.daten.size());
    for (int i = 0; i < static_cast<int>(auswahl.size()) && i < anzahl; ++i) {
        if (!auswahl[static_cast<std::size_t>(i)]) {
            continue;
        }
        const auto eintrag = static_cast<std::size_t>(i);
        // Selected call list entries carry their own path and are marked as call lists.
        if (i >= listen.anruflistenAnfang &&
            i - listen.anruflistenAnfang < static_cast<int>(listen.anruflisten.size())) {
            quellen.push_back(
                {.eintrag = listen.daten[eintrag],
                 .pfad = listen.anruflisten[static_cast<std::size_t>(i - listen.anruflistenAnfang)],
                 .anrufliste = true});
            continue;
        }
        const bool crosspoint = i == listen.crosspoint;
        // The Crosspoint source gets an empty entry text, while other logs keep their list text.
        quellen.push_back({crosspoint ? std::string() : listen.daten[eintrag],
                           AuswertungsdateiFuer(anwendung, listen, i), crosspoint});
    }
    return quellen;
}

std::filesystem::path AuswertungsdateiFuer(const Anwendung& anwendung, const Auswertungslisten& listen,
                                           int eintrag) {
    // A router call list is its own file. The logs before it are numbered
    // against the entries without the call lists: counting those too made the
    // Crosspoint entry name ZARN.GEB once a call list was added.
    const int liste = eintrag - listen.anruflistenAnfang;
    // Any other index is passed to Logdateiname together with the number of log entries.
    if (liste >= 0 && liste < static_cast<int>(listen.anruflisten.size())) {
        return listen.anruflisten[static_cast<std::size_t>(liste)];
    }
    return Logdateiname(anwendung, eintrag, listen.anruflistenAnfang);
}

} // namespace zarn
