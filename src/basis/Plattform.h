#pragma once
// The few places where the core must reach the outside world in the middle
// of its work: message boxes and questions, input boxes, the clipboard, a
// file-save dialog and the system "open" action. The windows implement it
// with Qt, batch runs with standard error, tests with a scripted fake.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zarn {

enum class Symbol {
    Keins,
    Fehler,
    Warnung,
    Frage,
    Information,
};

enum class Knoepfe {
    Ok,
    OkAbbrechen,
    JaNein,
    JaNeinNeinVorgabe, // "No" is the default button
};

enum class Antwort {
    Ok,
    Abbrechen,
    Ja,
    Nein,
};

inline constexpr const char* kFenstertitel = "Zarn";

class Plattform {
public:
    virtual ~Plattform() = default;

    // A message box; gives the button pressed. Titled with the program's
    // name unless a title is given.
    virtual Antwort Meldung(const std::string& text, Symbol symbol = Symbol::Keins,
                            Knoepfe knoepfe = Knoepfe::Ok, const std::string& titel = kFenstertitel) = 0;

    // An input box; nullopt when cancelled.
    virtual std::optional<std::string> Eingabe(const std::string& aufforderung, const std::string& titel,
                                               const std::string& vorschlag) = 0;

    // Plain text of the clipboard; nullopt when it cannot be read.
    virtual std::optional<std::string> ZwischenablageLesen() = 0;
    // Empties the clipboard and puts the text there; false on failure.
    virtual bool ZwischenablageSchreiben(const std::string& text) = 0;

    // File-save dialog with overwrite prompt; nullopt when cancelled. The
    // filter comes in the form "description|pattern|..." (DialogDateifilter
    // turns it into the dialog's).
    virtual std::optional<std::filesystem::path> DateiSpeichernWaehlen(const std::string& titel,
                                                                       const std::string& vorschlag,
                                                                       const std::string& filter) = 0;

    // File-open dialog for an existing file; nullopt when cancelled or
    // when there is nobody to ask.
    virtual std::optional<std::filesystem::path> DateiOeffnenWaehlen(const std::string& titel,
                                                                     const std::string& filter) {
        (void)titel;
        (void)filter;
        return std::nullopt;
    }

    // The system "open" action for a document or web address; a tel:
    // address goes to the desktop's telephony program.
    virtual bool Oeffnen(const std::string& adresse) = 0;

    // Starts a program with these arguments, never through a shell, and
    // does not wait for it; false when it could not be started.
    virtual bool ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) {
        (void)programm;
        (void)argumente;
        return false;
    }

    // Lets the user choose an executable program; nullopt when cancelled.
    virtual std::optional<std::filesystem::path> ProgrammWaehlen(const std::string& titel) {
        (void)titel;
        return std::nullopt;
    }

    // The window (by its object name) over which boxes and dialogs open;
    // empty: the main window. A window that is not the main window sets it
    // for the time its handlers run (MeldungenUeber), so that its messages
    // stand over it and leave the other windows where they are.
    std::string meldungsfenster;
};

// Sets the window of the messages for the lifetime of the object.
class MeldungenUeber {
public:
    MeldungenUeber(Plattform& plattform, std::string fenster)
        : plattform_(plattform), vorher_(std::exchange(plattform.meldungsfenster, std::move(fenster))) {}
    ~MeldungenUeber() { plattform_.meldungsfenster = std::move(vorher_); }
    MeldungenUeber(const MeldungenUeber&) = delete;
    MeldungenUeber& operator=(const MeldungenUeber&) = delete;

private:
    Plattform& plattform_;
    std::string vorher_;
};

// A platform with nobody in front of it: no input, no clipboard, no file
// chosen, nothing opened. What a message answers is the subclass's choice.
class PlattformOhneBenutzer : public Plattform {
public:
    std::optional<std::string> Eingabe(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ZwischenablageLesen() override { return std::nullopt; }
    bool ZwischenablageSchreiben(const std::string&) override { return false; }
    std::optional<std::filesystem::path> DateiSpeichernWaehlen(const std::string&, const std::string&,
                                                               const std::string&) override {
        return std::nullopt;
    }
    bool Oeffnen(const std::string&) override { return false; }
};

} // namespace zarn
