/*
 * Builds the German text for zarn --help and --version and decides which of the two the arguments
 * ask for. The option help is a fixed table of sections, each option with an explanation and one
 * example. Kommandozeilenhilfe frames that table with a fixed introduction and a fixed tail of
 * information options and return codes. Versionstext passes the tariff-date text through, and
 * names the program itself only when that text is empty.
 */
#include "programm/Hilfetext.h"

#include "zonen/Tarifstand.h"

namespace zarn {
namespace {

// The views point at string literals, which live as long as the program, so the table never
// dangles.
struct Optionshilfe {
    std::string_view option;
    std::string_view erklaerung;
    std::string_view beispiel;
};

// The sections are printed in the order of this vector, and the options within a section in their
// order too.
struct Abschnitt {
    std::string_view titel;
    std::vector<Optionshilfe> optionen;
};

// The function-local static is built once, on the first call, and shared by every later call.
const std::vector<Abschnitt>& Abschnitte() {
    static const std::vector<Abschnitt> abschnitte = {
        {"Das Gespräch beschreiben",
         {
             {"/N:Nummer", "Zielnummer; die Tarifzone folgt aus ihr", "zarn /N:0301234567"},
             {"/P:Name", "Gesprächspartner aus ZARN.DAT (statt /N:)", "zarn /P:Oma"},
             {"/T:Datum", "Tag des Gesprächs, TT.MM.JJJJ (sonst heute)", "zarn /T:24.12.2005"},
             {"/U:Uhrzeit", "Beginn, h:mm oder h:mm:ss (sonst jetzt)", "zarn /U:18:30"},
             {"/D:Dauer", "Länge in Minuten, m:ss oder h:mm:ss; ohne Dauer gilt der Preis pro Minute",
              "zarn /D:5:30"},
             {"/A:Anbieter",
              "AUTO vergleicht alle Anbieter; ein anderer Text wählt den ersten Anbieter, "
              "dessen Name ihn enthält",
              "zarn /A:AUTO"},
         }},
        {"Ergebnis ohne Fenster",
         {
             {"/ERGEBNIS", "Preis des günstigsten (oder mit /A: gewählten) Anbieters ausgeben",
              "zarn /N:0301234567 /D:5 /ERGEBNIS /DATEI:preis.txt"},
             {"/NURNUMMER", "Vorwahl des Anbieters und Nummer zum Wählen ausgeben",
              "zarn /N:0301234567 /NURNUMMER /DATEI:nummer.txt"},
             {"/LISTE",
              "die ganze Übersicht: jeder Anbieter mit Kennzahl, Tarif, Preis (oder Preis pro "
              "Minute), Takt und Rest, der günstigste zuerst",
              "zarn /N:0301234567 /D:5 /LISTE /DATEI:liste.csv"},
             {"/RANGLISTE:Zeitraum",
              "die protokollierten Gespräche von TT.MM.JJJJ bis TT.MM.JJJJ mit jedem Anbieter "
              "des aktiven Profils und mit dem günstigsten je Gespräch berechnet, der "
              "günstigste zuerst; nicht berechenbare Gespräche werden gezählt und genannt",
              "zarn /RANGLISTE:01.01.2005-31.12.2005 /DATEI:rangliste.csv"},
             {"/ANRUFLISTE:Datei",
              "mit /RANGLISTE: statt der protokollierten die abgehenden Gespräche einer "
              "Anrufliste (FRITZ!Box-Export oder Datum;Uhrzeit;Rufnummer;Dauer) berechnen; "
              "Nummern ohne Zone (intern, unterdrückt, Sonderrufnummern) werden nach Art gezählt",
              "zarn /RANGLISTE:01.01.2024-31.12.2024 /ANRUFLISTE:anrufliste.csv"},
             {"/FORMAT:Format",
              "Form der Liste und der Rangliste: CSV (Vorgabe; Tabellenprogramme öffnen sie direkt) "
              "oder JSON",
              "zarn /N:0301234567 /D:5 /LISTE /FORMAT:JSON"},
             {"/DATEI:Datei",
              "Ausgabedatei; das Ergebnis wird als Zeile angehängt (ohne /DATEI: in die "
              "Zwischenablage), die Liste ersetzt die Datei (ohne /DATEI: auf die "
              "Standardausgabe)",
              "zarn /N:0301234567 /ERGEBNIS /DATEI:/tmp/preis.txt"},
             {"/V:Vorwahl", "Vorwahldatei des Ortsnetzes schreiben (Vorwahl + \".DAT\")", "zarn /V:0201"},
             {"/TAB:Datei", "Tabelle der günstigsten Anbieter als Datei.htm schreiben (Name ohne Endung)",
              "zarn /TAB:tabelle"},
         }},
        {"Mit Fenster",
         {
             {"/MIN", "verkleinert starten", "zarn /MIN"},
             {"/START", "die Gesprächsuhr gleich starten", "zarn /N:0301234567 /START"},
             {"/WAHL", "die Nummer nach der ersten Berechnung wählen", "zarn /N:0301234567 /WAHL"},
             {"/NOPASTE", "keine Nummern aus der Zwischenablage übernehmen", "zarn /NOPASTE"},
             {"/I:Ordner", "ZARN.INI aus diesem Ordner lesen und dorthin schreiben (mit \"/\" am Ende)",
              "zarn /I:/home/ich/.zarn/"},
             {"Ordner", "Ordner mit dem Crosspoint-Protokoll XPOINT.LOG für die Auswertung",
              "zarn /home/ich/crosspoint/"},
         }},
    };
    // The reference stays valid because the static outlives every caller.
    return abschnitte;
}

} // namespace

// Matching is exact and case-sensitive, so "/H" or "--HELP" ask for nothing. For example,
// {"--version", "-h"} returns Hilfe at "-h". {"/N:1", "--version"} returns Version. An empty list
// returns nullopt.
std::optional<Auskunft> AuskunftGefragt(const std::vector<std::string>& argumente) {
    std::optional<Auskunft> auskunft;
    for (const auto& a : argumente) {
        if (a == "--help" || a == "-h" || a == "/?") {
            // Help returns at once. Version is only remembered, so a help request after it still
            // wins.
            return Auskunft::Hilfe;
        }
        if (a == "--version") {
            auskunft = Auskunft::Version;
        }
    }
    return auskunft;
}

// The introduction, the table and the tail are joined into one string ending in a newline, with no
// output of its own.
std::string Kommandozeilenhilfe() {
    std::string text =
        std::string(kProgrammname) +
        ": Preisvergleich der Call-by-Call-Anbieter für Gespräche aus dem deutschen Festnetz\n"
        "\n"
        "Aufruf: zarn [Optionen] [Crosspoint-Ordner]\n"
        "\n"
        "Ohne Optionen öffnet Zarn sein Fenster. Optionen beginnen mit \"/\", groß oder klein\n"
        "geschrieben; ein Wert mit Leerzeichen steht mit seiner Option in Anführungszeichen,\n"
        "zum Beispiel \"/A:Tele2 Privat\". Relative Dateinamen (/DATEI:, /I:, /TAB:, /V:, der\n"
        "Crosspoint-Ordner) gelten vom Ordner aus, in dem der Befehl gegeben wird.\n";
    for (const auto& abschnitt : Abschnitte()) {
        // Each section begins after a blank line with its title and a colon.
        text += "\n" + std::string(abschnitt.titel) + ":\n";
        for (const auto& o : abschnitt.optionen) {
            // For example, the /MIN entry becomes "  /MIN", then "      verkleinert starten", then
            // "      Beispiel: zarn /MIN". The option is indented two spaces, and the explanation
            // and example six.
            text += "  " + std::string(o.option) + "\n      " + std::string(o.erklaerung) +
                    "\n      Beispiel: " + std::string(o.beispiel) + "\n";
        }
    }
    // The information options and return codes have no example, so they are written here as fixed
    // text rather than taken from the table.
    text += "\n"
            "Auskunft:\n"
            "  --help, -h, /?   diese Hilfe\n"
            "  --version        Programmname, Version, Tarifstand, Betriebsart (portabel oder\n"
            "                   installiert) und die Ordner der Einstellungen, Daten und Tarife\n"
            "\n"
            "Rückgabewerte:\n"
            "  0  das Ergebnis wurde geliefert\n"
            "  1  Fehler: eine Datendatei fehlt oder ist fehlerhaft, die Ausgabe ist nicht\n"
            "     schreibbar oder es gibt keine grafische Anzeige; nichts wurde geliefert\n"
            "     (/RANGLISTE: geschrieben, aber eine Logdatei war nicht lesbar und fehlt darin\n"
            "     oder beschädigte Zeilen einer Logdatei oder der Anrufliste wurden übersprungen;\n"
            "     beides nennt die Fehlerausgabe)\n"
            "  2  ein Wert auf der Kommandozeile ist ungültig; nichts wurde geliefert\n"
            "  3  geliefert wurde eine Fehlermeldung statt eines Ergebnisses\n"
            "     (\"Ungültige Telefonnummer: …\", \"Kein Tarif\")\n"
            "\n"
            "Die Spalten von /LISTE und /RANGLISTE: und die Formate der Anrufliste beschreibt\n"
            "die Hilfe im Programm (F1), Abschnitt \"Listen für andere Programme\".\n";
    return text;
}

std::string Versionstext(std::string_view tarifstandtext) {
    // An empty text cannot carry the program name, so kProgrammname supplies it together with the
    // reason the date is unknown.
    if (tarifstandtext.empty()) {
        return std::string(kProgrammname) +
               " - Tarifstand unbekannt (Datum.Dat fehlt oder ist unvollständig)\n";
    }
    // A non-empty text is printed unchanged with a newline added, so it must already carry the
    // name and version.
    return std::string(tarifstandtext) + "\n";
}

} // namespace zarn
