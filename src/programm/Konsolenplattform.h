#pragma once
// The platform of batch runs: messages go to standard error, questions take
// their default answer, nothing is typed in or chosen, and the clipboard is
// reached through the windows' helper program only when it is actually
// needed.

#include "basis/Plattform.h"

#include <filesystem>
#include <iosfwd>

namespace zarn {

class Konsolenplattform final : public PlattformOhneBenutzer {
public:
    // The messages go to the stream `fehlerausgabe` gives, asked for only
    // when there is one. The clipboard's helper lies in `programmordner`.
    Konsolenplattform(std::filesystem::path programmordner, std::ostream& (*fehlerausgabe)())
        : ordner_(std::move(programmordner)), aus_(fehlerausgabe) {}

    Antwort Meldung(const std::string& text, Symbol symbol, Knoepfe knoepfe,
                    const std::string& titel) override;
    std::optional<std::string> ZwischenablageLesen() override;
    bool ZwischenablageSchreiben(const std::string& text) override;
    bool Oeffnen(const std::string& adresse) override;

private:
    std::filesystem::path ordner_;
    std::ostream& (*aus_)();
};

} // namespace zarn
