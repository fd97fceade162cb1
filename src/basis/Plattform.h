#pragma once
// The few places where the core must reach the outside world in the middle
// of its work: message boxes and questions, input boxes, the clipboard, a
// file-save dialog and the system "open" action. The windows implement it
// with Qt, batch runs with standard error, tests with a scripted fake.

#include <filesystem>
#include <optional>
#include <string>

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
    virtual Antwort Meldung(const std::string& text, Symbol symbol = Symbol::Keins, Knoepfe knoepfe = Knoepfe::Ok,
                            const std::string& titel = kFenstertitel) = 0;

    // An input box; nullopt when cancelled.
    virtual std::optional<std::string> Eingabe(const std::string& aufforderung, const std::string& titel,
                                               const std::string& vorschlag) = 0;

    // Plain text of the clipboard; nullopt when it cannot be read.
    virtual std::optional<std::string> ZwischenablageLesen() = 0;
    // Empties the clipboard and puts the text there; false on failure.
    virtual bool ZwischenablageSchreiben(const std::string& text) = 0;

    // File-save dialog with overwrite prompt; nullopt when cancelled.
    virtual std::optional<std::filesystem::path> DateiSpeichernWaehlen(const std::string& titel,
                                                                       const std::string& vorschlag,
                                                                       const std::string& filter) = 0;

    // The system "open" action for a document or web address; a tel:
    // address goes to the desktop's telephony program.
    virtual bool Oeffnen(const std::string& adresse) = 0;
};

} // namespace zarn
