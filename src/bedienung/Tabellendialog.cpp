#include "bedienung/Tabellendialog.h"

#include "basis/Zahltext.h"

namespace zarn {

std::array<bool, 8> ZonenAusEinstellung(const std::string& tabZonen) {
    std::array<bool, 8> an{};
    bool eine = false;
    for (std::size_t i = 0; i < kTabellenzonen.size(); ++i) {
        an[i] = tabZonen.find(std::to_string(kTabellenzonen[i]) + "|") != std::string::npos;
        eine = eine || an[i];
    }
    if (!eine) {
        an[1] = an[2] = an[4] = true;
    }
    return an;
}

int TagTypAusEinstellung(std::optional<int> tabTagTyp) {
    return tabTagTyp == 1 ? 1 : 0;
}

std::string ZonenAlsEinstellung(const std::array<bool, 8>& angekreuzt) {
    std::string text;
    for (std::size_t i = 0; i < kTabellenzonen.size(); ++i) {
        if (angekreuzt[i]) {
            text += std::to_string(kTabellenzonen[i]) + "|";
        }
    }
    return text;
}

std::optional<std::string> AnzahlKorrigieren(const std::string& text) {
    const double wert = ZahlAmAnfang(text).value_or(0);
    return (wert < 1 || wert > 99) ? std::optional<std::string>("2") : std::nullopt;
}

std::optional<std::string> StundeKorrigieren(const std::string& text) {
    const double wert = ZahlAmAnfang(text).value_or(0);
    return (wert < 1 || wert > 24) ? std::optional<std::string>("0") : std::nullopt;
}

} // namespace zarn
