/*
 * Runs the zarn-daten commands from an argument list and returns the exit codes 0, 1 and 2. build
 * and paket both load a JSON source and translate it into the five data files. build also stops on
 * blocking findings and writes into a folder, while paket writes an archive. dump goes the other
 * way, from the five files back to source text. check accepts either a folder or a source.
 * BefehlAusfuehren dispatches the command and then turns an output stream that failed into an
 * error code.
 */
#include "zarn-daten/Befehle.h"

#include "archiv/Archivinstallation.h"
#include "basis/Uhr.h"
#include "programm/Betriebsart.h"
#include "programm/Fensterstarter.h"
#include "zarn-daten/Dateisatz.h"
#include "zarn-daten/Leser.h"
#include "zarn-daten/Paket.h"
#include "zarn-daten/Pruefung.h"
#include "zarn-daten/Quelle.h"
#include "zarn-daten/QuelleText.h"
#include "zarn-daten/Schreiber.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <ostream>

namespace zarn::daten {
namespace {

namespace fs = std::filesystem;

// The three exit codes described in Befehle.h, used by every command.
constexpr int kOk = 0;
constexpr int kFehlerhaft = 1;
constexpr int kNichtLesbar = 2;

constexpr const char* kAufruf =
    "Aufruf:\n"
    "  zarn-daten build QUELLE ORDNER   Quelle (JSON) in die fünf Datendateien übersetzen\n"
    "  zarn-daten dump ORDNER [QUELLE]  die fünf Dateien als Quelle ausgeben (oder in QUELLE schreiben)\n"
    "  zarn-daten check ORDNER|QUELLE   alles melden, was das Programm voraussetzt und verletzt ist\n"
    "  zarn-daten paket QUELLE ZIELORDNER [JJJJMMTT]\n"
    "                                   Tarifarchiv tarife_JJJJMMTT.zip für das Update (ohne Datum: heute)\n"
    "  zarn-daten wiederherstellen ORDNER [MITGELIEFERT]\n"
    "                                   die vom letzten Update ersetzten Tarife zurückholen (nach dem "
    "ersten\n"
    "                                   Update einer Installation: wieder die mitgelieferten)\n";

// Every usage error prints its reason followed by the full usage text and returns 2.
int Aufruffehler(std::ostream& fehler, const std::string& text) {
    fehler << "zarn-daten: " << text << "\n" << kAufruf;
    return kNichtLesbar;
}

// Reads and parses a source; reports its faults on `fehler`.
struct Quellergebnis {
    std::optional<Quelle> quelle;
    int code = kOk;
};

// An unreadable file gives 2. If any parse fault is a syntax fault the result is 2; content faults
// alone give 1. Every fault is printed with the path and, when known, its location.
Quellergebnis QuelleLaden(const fs::path& pfad, std::ostream& fehler) {
    const auto text = TextdateiLesen(pfad);
    if (!text) {
        fehler << "zarn-daten: " << text.error() << "\n";
        return {std::nullopt, kNichtLesbar};
    }
    auto quelle = QuelleLesen(*text);
    if (!quelle) {
        bool syntax = false;
        for (const auto& f : quelle.error()) {
            fehler << pfad.string() << ": " << (f.ort.empty() ? "" : f.ort + ": ") << f.text << "\n";
            syntax = syntax || f.syntax;
        }
        return {std::nullopt, syntax ? kNichtLesbar : kFehlerhaft};
    }
    return {std::move(*quelle), kOk};
}

// Nothing reaches the folder unless loading, translating and checking all succeed. A failure while
// writing the files gives 2, because the output, not the source, is at fault.
int Bauen(const fs::path& quellpfad, const fs::path& ordner, std::ostream& fehler) {
    auto geladen = QuelleLaden(quellpfad, fehler);
    if (!geladen.quelle) {
        fehler << "zarn-daten: nichts geschrieben\n";
        return geladen.code;
    }
    const auto gebaut = DateienSchreiben(*geladen.quelle);
    if (!gebaut) {
        fehler << quellpfad.string() << ": " << gebaut.error() << "\nzarn-daten: nichts geschrieben\n";
        return kFehlerhaft;
    }
    // What the program would reject as a whole or price from values that
    // are no amounts is not written, though the source could express it.
    bool gesperrt = false;
    // Only findings marked sperrt stop the build; the others are not even printed here, since
    // check is the command that reports them.
    for (const auto& befund : DateienPruefen(gebaut->dateien, &gebaut->ratenherkunft)) {
        if (befund.sperrt) {
            fehler << quellpfad.string() << ": " << BefundText(befund) << "\n";
            gesperrt = true;
        }
    }
    if (gesperrt) {
        fehler << "zarn-daten: nichts geschrieben\n";
        return kFehlerhaft;
    }
    if (auto ok = DateisatzSchreiben(gebaut->dateien, ordner); !ok) {
        fehler << "zarn-daten: " << ok.error() << "\n";
        return kNichtLesbar;
    }
    return kOk;
}

// The same source checks as build; the update then checks the files again
// with the program's readers before it installs them.
int Packen(const fs::path& quellpfad, const fs::path& ordner, const std::string* datumstext,
           std::ostream& aus, std::ostream& fehler) {
    // The date defaults to today. A given date text that does not parse is a usage error, caught
    // before the source is read.
    std::chrono::year_month_day datum = Systemuhr().Heute();
    if (datumstext != nullptr) {
        const auto gelesen = PaketdatumLesen(*datumstext);
        if (!gelesen) {
            return Aufruffehler(fehler, "kein gültiges Datum JJJJMMTT: " + *datumstext);
        }
        datum = *gelesen;
    }
    auto geladen = QuelleLaden(quellpfad, fehler);
    if (!geladen.quelle) {
        fehler << "zarn-daten: nichts geschrieben\n";
        return geladen.code;
    }
    const auto gebaut = DateienSchreiben(*geladen.quelle);
    if (!gebaut) {
        fehler << quellpfad.string() << ": " << gebaut.error() << "\nzarn-daten: nichts geschrieben\n";
        return kFehlerhaft;
    }
    const auto paket = PaketSchreiben(gebaut->dateien, ordner, datum);
    if (!paket) {
        fehler << "zarn-daten: " << paket.error() << "\n";
        return kNichtLesbar;
    }
    // On success only the path of the written archive goes to aus.
    aus << paket->string() << "\n";
    return kOk;
}

// Without quellpfad the source text goes to aus; with it, the file is replaced through
// DateiErsetzen.
int Ausgeben(const fs::path& ordner, const fs::path* quellpfad, std::ostream& aus, std::ostream& fehler) {
    const auto dateien = DateisatzLesen(ordner);
    if (!dateien) {
        fehler << "zarn-daten: " << dateien.error() << "\n";
        return kNichtLesbar;
    }
    const auto quelle = QuelleAusDateien(*dateien);
    if (!quelle) {
        // Appending "" makes the folder path end in a separator, so the error text that follows
        // reads as located inside the folder.
        fehler << "zarn-daten: " << (ordner / "").string() << quelle.error() << "\n";
        return kNichtLesbar;
    }
    const std::string text = QuelleText(*quelle);
    if (quellpfad == nullptr) {
        aus << text;
        return kOk;
    }
    if (auto ok = DateiErsetzen(*quellpfad, text); !ok) {
        fehler << "zarn-daten: " << ok.error() << "\n";
        return kNichtLesbar;
    }
    return kOk;
}

// Prints each finding behind the prefix and returns 1 for any finding, 0 for none.
int Befundliste(const std::vector<Befund>& befunde, const std::string& praefix, std::ostream& aus) {
    for (const auto& b : befunde) {
        aus << praefix << BefundText(b) << "\n";
    }
    return befunde.empty() ? kOk : kFehlerhaft;
}

int Pruefen(const fs::path& pfad, std::ostream& aus, std::ostream& fehler) {
    std::error_code ec;
    // With the error_code overload, a missing path is not thrown but simply counts as no folder.
    // It then falls through to TextdateiLesen, whose error reports it with code 2.
    if (fs::is_directory(pfad, ec)) {
        const auto dateien = DateisatzLesen(pfad);
        if (!dateien) {
            fehler << "zarn-daten: " << dateien.error() << "\n";
            return kNichtLesbar;
        }
        return Befundliste(DateienPruefen(*dateien), (pfad / "").string(), aus);
    }
    const auto text = TextdateiLesen(pfad);
    if (!text) {
        fehler << "zarn-daten: " << text.error() << "\n";
        return kNichtLesbar;
    }
    const auto quelle = QuelleLesen(*text);
    const std::string praefix = pfad.string() + ": ";
    if (!quelle) {
        // A source that is not even JSON cannot be checked; faults in its
        // contents are violations like any other.
        for (const auto& f : quelle.error()) {
            // The first syntax fault alone is reported, on fehler, with code 2. Content faults are
            // printed on aus as findings, with code 1.
            if (f.syntax) {
                fehler << praefix << (f.ort.empty() ? "" : f.ort + ": ") << f.text << "\n";
                return kNichtLesbar;
            }
        }
        for (const auto& f : quelle.error()) {
            aus << praefix << (f.ort.empty() ? "" : f.ort + ": ") << f.text << "\n";
        }
        return kFehlerhaft;
    }
    // A source that parses but cannot be translated into files is a finding (code 1), not a read
    // error.
    const auto gebaut = DateienSchreiben(*quelle);
    if (!gebaut) {
        aus << praefix << gebaut.error() << "\n";
        return kFehlerhaft;
    }
    // Source findings come first, then the findings on the translated files, all listed behind the
    // same prefix.
    auto befunde = QuellePruefen(*quelle);
    auto dateibefunde = DateienPruefen(gebaut->dateien, &gebaut->ratenherkunft);
    befunde.insert(befunde.end(), dateibefunde.begin(), dateibefunde.end());
    return Befundliste(befunde, praefix, aus);
}

// The bundled tariff folder of this installation when `ordner` is its
// user's data folder, as zarn decides both; else none.
fs::path MitgeliefertFuer(const fs::path& ordner) {
    // Finds this installation's folders the way the program itself would. equivalent with an
    // error_code yields false when either path is missing, which also gives the empty path.
    const Ordner eigene = OrdnerBestimmen(StartlageErmitteln(Programmordner("zarn-daten")));
    std::error_code fehler;
    if (eigene.art == Betriebsart::Installiert && fs::equivalent(ordner, eigene.daten, fehler)) {
        return eigene.mitgeliefert;
    }
    return {};
}

int Wiederherstellen(const fs::path& ordner, const fs::path& mitgeliefert, std::ostream& aus,
                     std::ostream& fehler) {
    // Prints the restored files, then the removed ones. For a removed file it also names the
    // bundled copy when one exists, since that copy takes over.
    const auto ergebnis = update::TarifeWiederherstellen(ordner, mitgeliefert);
    if (!ergebnis.ok) {
        fehler << "zarn-daten: " << ergebnis.meldung << "\n";
        return kFehlerhaft;
    }
    for (const auto& datei : ergebnis.dateien) {
        aus << (ordner / datei).string() << "\n";
    }
    for (const auto& datei : ergebnis.entfernt) {
        aus << (ordner / datei).string() << " entfernt";
        if (std::error_code nein; fs::is_regular_file(mitgeliefert / datei, nein)) {
            aus << ", in Gebrauch ist wieder " << (mitgeliefert / datei).string();
        }
        aus << "\n";
    }
    return kOk;
}

// n counts the arguments after the command. A known command with the wrong count gets its own
// message, separate from an unknown command.
int Befehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) {
    if (argumente.empty()) {
        return Aufruffehler(fehler, "kein Befehl");
    }
    const std::string& befehl = argumente[0];
    const std::size_t n = argumente.size() - 1;
    if (befehl == "build" && n == 2) {
        return Bauen(argumente[1], argumente[2], fehler);
    }
    if (befehl == "dump" && (n == 1 || n == 2)) {
        // ziel has to outlive the call, because Ausgeben receives its address.
        const fs::path ziel = n == 2 ? fs::path(argumente[2]) : fs::path();
        return Ausgeben(argumente[1], n == 2 ? &ziel : nullptr, aus, fehler);
    }
    if (befehl == "check" && n == 1) {
        return Pruefen(argumente[1], aus, fehler);
    }
    if (befehl == "paket" && (n == 2 || n == 3)) {
        return Packen(argumente[1], argumente[2], n == 3 ? &argumente[3] : nullptr, aus, fehler);
    }
    if (befehl == "wiederherstellen" && (n == 1 || n == 2)) {
        // A given second argument is used as is. Otherwise the bundled folder is derived from the
        // data folder, which may yield an empty path.
        return Wiederherstellen(
            argumente[1], n == 2 ? fs::path(argumente[2]) : MitgeliefertFuer(argumente[1]), aus, fehler);
    }
    if (befehl == "build" || befehl == "dump" || befehl == "check" || befehl == "paket" ||
        befehl == "wiederherstellen") {
        return Aufruffehler(fehler, "falsche Zahl von Argumenten für " + befehl);
    }
    return Aufruffehler(fehler, "unbekannter Befehl " + befehl);
}

} // namespace

int BefehlAusfuehren(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) {
    const int code = Befehl(argumente, aus, fehler);
    // A dump or a list of findings that did not reach its reader (a full
    // disk, a closed pipe) is no result: every write and the last flush
    // count.
    aus.flush();
    // Write failures on aus, including on the last flush, turn a success into 1, while an existing
    // error code is kept.
    if (!aus) {
        fehler << "zarn-daten: Fehler beim Schreiben der Ausgabe\n";
        return code == kOk ? kFehlerhaft : code;
    }
    return code;
}

} // namespace zarn::daten
