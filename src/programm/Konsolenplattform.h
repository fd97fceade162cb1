#pragma once
// The platform of batch runs: messages go to standard error, questions take
// their default answer, nothing is typed in or chosen, and the clipboard is
// reached through the windows library only when it is actually needed.

#include <iosfwd>

#include "programm/Fensterbibliothek.h"
#include "basis/Plattform.h"

namespace zarn {

class Konsolenplattform final : public PlattformOhneBenutzer {
public:
    // The messages go to the stream `fehlerausgabe` gives, asked for only
    // when there is one.
    Konsolenplattform(Fensterbibliothek& fenster, std::ostream& (*fehlerausgabe)())
        : fenster_(fenster), aus_(fehlerausgabe) {}

    Antwort Meldung(const std::string& text, Symbol symbol, Knoepfe knoepfe,
                    const std::string& titel) override;
    std::optional<std::string> ZwischenablageLesen() override;
    bool ZwischenablageSchreiben(const std::string& text) override;
    bool Oeffnen(const std::string& adresse) override;

private:
    Fensterbibliothek& fenster_;
    std::ostream& (*aus_)();
};

} // namespace zarn
