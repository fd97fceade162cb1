/*
 * Assembles the dial string from the settings around the selected provider's tariff prefix and the
 * destination number, in the form chosen by modus.
 */
#include "bedienung/Waehlstring.h"

#include "bedienung/Anwendung.h"

#include <algorithm>

namespace zarn {

std::string WaehlstringBilden(const Anwendung& anwendung, int modus) {
    const Einstellungen& e = anwendung.einstellungen;
    std::string text = e[Einstellung::WaehleVor];
    if (e.Schalter(Einstellung::Null)) {
        text += "0,";
    }
    const int anbieter = anwendung.fenster.AnbieterWahl.gewaehlt;
    // A selection of -1 or beyond the directory gives "?" instead of a prefix.
    if (anbieter >= 0 && anbieter < anwendung.verzeichnis.anzahl()) {
        text += anwendung.verzeichnis.anbieter[static_cast<std::size_t>(anbieter)].AktuellerTarif.Kennzahl;
    } else {
        text += '?';
    }
    const std::string& nummer = anwendung.fenster.OrtNach.text;
    // Any modus other than kAnzeigeform yields the dial form. For example, "0171-1234567" shows as
    // "-0171-1234567" and dials as "01711234567".
    if (modus == kAnzeigeform) {
        text += '-';
        text += nummer;
    } else {
        std::remove_copy(nummer.begin(), nummer.end(), std::back_inserter(text), '-');
    }
    text += e[Einstellung::WaehleNach];
    return text;
}

} // namespace zarn
