/*
 * Cuts log records of two fixed-column layouts (own logs and Crosspoint's) into Gespraechssatz
 * values. Columns are sliced, trimmed and converted from Windows-1252, and number columns are read
 * as two-digit fields. Two-digit years below 80 get 100 added, so every date counts years from
 * 1900, as AlsSatzdatum does. The halving search starts with SucheBeginnen, and Suchschritt is
 * called after each record read, fed by DatumErreicht. Zeilen cuts a whole text into lines for the
 * line readers.
 */
#include "protokolle/Gespraechssatz.h"

#include "basis/Zahltext.h"
#include "basis/Zeichensatz.h"
#include "tarif/Geldtext.h"

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// Columns are 1-based and inclusive, so columns 7..8 of "12.03.99" give "99". A start past the end
// gives an empty field, and substr clips the end, so a short record yields a shorter field.
std::string_view Spalten(std::string_view zeile, std::size_t von, std::size_t bis) {
    if (von > zeile.size()) {
        return {};
    }
    return zeile.substr(von - 1, bis - von + 1);
}

std::string_view OhneEndleer(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

double Betrag(std::string_view feld) {
    const double wert = ZahlAmAnfang(feld).value_or(0);
    return std::isfinite(wert) ? wert : 0;
}

int Jahrzahl(std::string_view feld) {
    const int jahr = Satzzahl(feld);
    // "99" gives 99 (1999) and "05" gives 105 (2005); 80 is the first year kept as 19xx.
    return jahr < 80 ? jahr + 100 : jahr;
}

// Windows-1252 into a string whose buffer is kept from record to record.
void Zuweisen(std::string& ziel, std::string_view cp1252) {
    // Pure ASCII is assigned into the existing buffer, keeping its capacity; only text with a byte
    // of 0x80 or above pays for the conversion's new string.
    for (const char c : cp1252) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ziel = Cp1252NachUtf8(cp1252);
            return;
        }
    }
    ziel.assign(cp1252);
}

std::string Text(std::string_view cp1252) {
    return Cp1252NachUtf8(OhneEndleer(cp1252));
}

} // namespace

std::string_view OhneAnfangsleer(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

int Satzzahl(std::string_view feld) {
    // Two digits, as nearly every field is: no general number reading.
    if (feld.size() == 2 && feld[0] >= '0' && feld[0] <= '9' && feld[1] >= '0' && feld[1] <= '9') {
        return (feld[0] - '0') * 10 + (feld[1] - '0');
    }
    const double wert = ZahlAmAnfang(feld).value_or(0);
    // Columns of two digits: anything else is garbage, kept in range.
    if (!(wert > -1e6 && wert < 1e6)) {
        return 0;
    }
    return static_cast<int>(wert);
}

Satzdatum AlsSatzdatum(Datum datum) {
    // Year 2005 becomes 105, matching what Jahrzahl makes of "05".
    return {static_cast<int>(static_cast<unsigned>(datum.day())),
            static_cast<int>(static_cast<unsigned>(datum.month())), static_cast<int>(datum.year()) - 1900};
}

// Compares year, then month, then day; an equal date counts as reached.
bool DatumErreicht(const Satzdatum& satz, const Satzdatum& grenze) {
    if (satz.jahr != grenze.jahr) {
        return satz.jahr > grenze.jahr;
    }
    if (satz.monat != grenze.monat) {
        return satz.monat > grenze.monat;
    }
    return satz.tag >= grenze.tag;
}

Suchstand SucheBeginnen(long long anzahl) {
    Suchstand suche;
    suche.schritt = suche.position = (anzahl + 1) / 2; // integer part of n / 2 + 0.5
    // An empty file (anzahl 0) would start at record 0, so it is moved to 1.
    if (suche.position < 1) {
        suche.position = 1;
    }
    return suche;
}

// Trace for anzahl 10: the search starts at position 5 with step 5. If record 5 is reached, step 3
// moves it to 2; not reached, step 2 moves it to 4; reached, step 1 moves it to 3. From then on it
// reads forward until the first reached record sets gefunden.
void Suchschritt(Suchstand& suche, long long anzahl, bool erreicht) {
    if (suche.gefunden) {
        ++suche.position;
    } else if (suche.schritt != 1) {
        suche.schritt = (suche.schritt + 1) / 2;
        if (erreicht) {
            suche.position = std::max(1LL, suche.position - suche.schritt);
        } else {
            suche.position = std::min(anzahl, suche.position + suche.schritt);
        }
    } else {
        suche.gefunden = erreicht;
        ++suche.position;
    }
}

Satzdatum EigenesSatzdatum(std::string_view satz) {
    return {Satzzahl(Spalten(satz, 1, 2)), Satzzahl(Spalten(satz, 4, 5)), Jahrzahl(Spalten(satz, 7, 8))};
}

Satzdatum CrosspointSatzdatum(std::string_view satz) {
    return {Satzzahl(Spalten(satz, 3, 4)), Satzzahl(Spalten(satz, 6, 7)), Jahrzahl(Spalten(satz, 9, 10))};
}

void EigenenSatzLesen(std::string_view satz, Gespraechssatz& s) {
    s.datum = EigenesSatzdatum(satz);
    // Trailing blanks go first, then the last three characters, leaving hours and minutes.
    std::string_view zeit = OhneEndleer(Spalten(satz, 9, 17));
    zeit.remove_suffix(std::min<std::size_t>(3, zeit.size()));
    Zuweisen(s.zeit, zeit);
    Zuweisen(s.zone, OhneEndleer(Spalten(satz, 19, 28)));
    Zuweisen(s.dauer, Spalten(satz, 29, 35));
    Zuweisen(s.name, OhneEndleer(Spalten(satz, 37, 56)));
    const std::string_view betrag = Spalten(satz, 57, 67);
    s.betrag = Betrag(betrag);
    // The DM test looks at the trimmed column, while Betrag reads only the number at its start.
    if (OhneEndleer(betrag).ends_with("DM")) {
        s.betrag /= kDmProEuro;
    }
}

void CrosspointSatzLesen(std::string_view satz, Gespraechssatz& s) {
    s.datum = CrosspointSatzdatum(satz);
    Zuweisen(s.zeit, Spalten(satz, 11, 16));
    // Crosspoint records have no zone column, and a reused record would otherwise keep the
    // previous zone.
    s.zone.clear();
    Zuweisen(s.name, OhneEndleer(Spalten(satz, 18, 36)));
    s.betrag = Betrag(Spalten(satz, 54, 63));
    Zuweisen(s.dauer, Spalten(satz, 64, 72));
}

Gespraechssatz EigenenSatzLesen(std::string_view satz) {
    Gespraechssatz s;
    EigenenSatzLesen(satz, s);
    return s;
}

Gespraechssatz CrosspointSatzLesen(std::string_view satz) {
    Gespraechssatz s;
    CrosspointSatzLesen(satz, s);
    return s;
}

// The zone is not read here and stays empty. The amount is read from columns 58..64, but the DM
// unit is sought up to column 67.
Gespraechssatz EigeneZeileLesen(std::string_view zeile) {
    Gespraechssatz s;
    s.datum = {Satzzahl(Spalten(zeile, 1, 2)), Satzzahl(Spalten(zeile, 4, 5)),
               Jahrzahl(Spalten(zeile, 7, 8))};
    std::string_view zeit = Spalten(zeile, 10, 17);
    zeit.remove_suffix(std::min<std::size_t>(3, zeit.size()));
    s.zeit = Cp1252NachUtf8(zeit);
    s.dauer = Cp1252NachUtf8(Spalten(zeile, 29, 35));
    s.name = Text(Spalten(zeile, 37, 56));
    s.betrag = Betrag(Spalten(zeile, 58, 64));
    // A line written while the display showed DM holds DM.
    if (OhneEndleer(Spalten(zeile, 58, 67)).ends_with("DM")) {
        s.betrag /= kDmProEuro;
    }
    return s;
}

Gespraechssatz CrosspointZeileLesen(std::string_view zeile) {
    Gespraechssatz s;
    s.datum = {Satzzahl(Spalten(zeile, 3, 4)), Satzzahl(Spalten(zeile, 6, 7)),
               Jahrzahl(Spalten(zeile, 9, 10))};
    s.zeit = Cp1252NachUtf8(Spalten(zeile, 12, 16));
    s.name = Text(Spalten(zeile, 18, 35));
    s.betrag = Betrag(Spalten(zeile, 55, 63));
    s.dauer = Cp1252NachUtf8(Spalten(zeile, 65, 72));
    return s;
}

std::vector<std::string_view> Zeilen(std::string_view text) {
    std::vector<std::string_view> zeilen;
    std::size_t anfang = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            zeilen.push_back(text.substr(anfang, i - anfang));
            // A CR LF pair ends one line; a lone CR or LF ends a line by itself. So "a\r\n\nb"
            // gives "a", "" and "b". The views point into `text`, which must outlive them.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            anfang = i;
        } else {
            ++i;
        }
    }
    if (anfang < text.size()) {
        zeilen.push_back(text.substr(anfang));
    }
    return zeilen;
}

} // namespace zarn
