#include "bedienung/Waehlstring.h"

#include "bedienung/Kern.h"

#include <algorithm>

namespace zarn {

std::string WaehlstringBilden(const Kern& kern, int modus) {
    const Einstellungen& e = kern.einstellungen;
    std::string text = e[WaehleVor];
    if (e[Null] == "1") {
        text += "0,";
    }
    const int anbieter = kern.fenster.AnbieterWahl.gewaehlt;
    if (anbieter >= 0 && anbieter < kern.verzeichnis.anzahl()) {
        text += kern.verzeichnis.anbieter[static_cast<std::size_t>(anbieter)].AktuellerTarif.Kennzahl;
    } else {
        text += '?';
    }
    const std::string& nummer = kern.fenster.OrtNach.text;
    if (modus == kAnzeigeform) {
        text += '-';
        text += nummer;
    } else {
        std::remove_copy(nummer.begin(), nummer.end(), std::back_inserter(text), '-');
    }
    text += e[WaehleNach];
    return text;
}

} // namespace zarn
