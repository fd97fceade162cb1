/*
 * Parses a router's exported call table from raw bytes into an Anrufliste and sorts call numbers
 * into what can be priced. AnruflisteLesen drives the chain: TextLesen settles the code page, and
 * Textzeilen splits the lines. KopfzeileFinden skips blank lines and an optional "sep=" line and
 * fixes the separator, while SpaltenFinden maps heading names to column indices. RohzeileLesen
 * turns each later line into a raw row or a counted damaged line. Only once every row is read does
 * AbgehendeUebernehmen pick the outgoing Typ and keep the calls with a length; the Anrufliste
 * being filled is the state all these helpers share.
 */
#include "protokolle/Anrufliste.h"

#include "basis/Lesedatei.h"
#include "basis/Schreibweise.h"
#include "basis/Zeichensatz.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zarn {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Lead bytes C2–DF take one continuation byte, E0–EF two and F0–F4 three, and each continuation
// must match 10xxxxxx. Any other lead byte, or a sequence cut off by the end of the text, makes
// the whole text fail, which sends it to the Windows-1252 path.
bool GueltigesUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t folge = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            folge = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            folge = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            folge = 3;
        } else {
            return false;
        }
        // Needs i + folge to be a valid index; for two bytes at i = size − 1 the check returns
        // false instead of reading past the end.
        if (i + folge >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= folge; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += folge + 1;
    }
    return true;
}

std::string_view Getrimmt(std::string_view text) {
    const auto anfang = text.find_first_not_of(" \t");
    if (anfang == std::string_view::npos) {
        return {};
    }
    const auto ende = text.find_last_not_of(" \t");
    return text.substr(anfang, ende - anfang + 1);
}

// Lines end at CR LF, LF or a lone CR.
std::vector<std::string_view> Textzeilen(std::string_view text) {
    std::vector<std::string_view> zeilen;
    std::size_t anfang = 0;
    // A CR directly followed by LF is skipped as one break, so line indices plus one stay the
    // file's line numbers. A trailing break adds no empty last line.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            zeilen.push_back(text.substr(anfang, i - anfang));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            anfang = i + 1;
        }
    }
    if (anfang < text.size()) {
        zeilen.push_back(text.substr(anfang));
    }
    return zeilen;
}

// Fields of a line; a field may stand in double quotes ("" inside is one ")
// as spreadsheets write it.
std::vector<std::string> Felder(std::string_view zeile, char trenner) {
    std::vector<std::string> felder;
    // Most lines quote nothing: cut them at the separators, without
    // copying them character by character.
    if (zeile.find('"') == std::string_view::npos) {
        // With npos as end, substr takes the rest, which makes the last field. An empty line
        // yields one empty field.
        for (std::size_t anfang = 0;;) {
            const std::size_t ende = zeile.find(trenner, anfang);
            felder.emplace_back(Getrimmt(zeile.substr(anfang, ende - anfang)));
            if (ende == std::string_view::npos) {
                return felder;
            }
            anfang = ende + 1;
        }
    }
    std::string feld;
    bool inAnfuehrung = false;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        const char c = zeile[i];
        if (inAnfuehrung) {
            if (c == '"') {
                if (i + 1 < zeile.size() && zeile[i + 1] == '"') {
                    feld += '"';
                    ++i;
                } else {
                    inAnfuehrung = false;
                }
            } else {
                feld += c;
            }
        } else if (c == '"' && Getrimmt(feld).empty()) {
            feld.clear();
            inAnfuehrung = true;
        } else if (c == trenner) {
            felder.emplace_back(Getrimmt(feld));
            feld.clear();
        } else {
            feld += c;
        }
    }
    felder.emplace_back(Getrimmt(feld));
    return felder;
}

// Whole digits of a field, nullopt for anything else (or too many digits).
std::optional<int> Ganzzahl(std::string_view text) {
    // Seven digits at most keep 9,999,999 well inside int, so wert * 10 cannot overflow.
    if (text.empty() || text.size() > 7) {
        return std::nullopt;
    }
    int wert = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        wert = wert * 10 + (c - '0');
    }
    return wert;
}

// "a:b" or "a:b:c" into its numbers; nullopt unless every part is digits.
std::optional<std::vector<int>> Doppelpunktteile(std::string_view text) {
    std::vector<int> teile;
    std::size_t anfang = 0;
    while (true) {
        const std::size_t ende = text.find(':', anfang);
        // An empty part, as in "1::2" or a trailing ":", fails Ganzzahl and rejects the text. A
        // fourth part is rejected too.
        const auto teil =
            Ganzzahl(text.substr(anfang, ende == std::string_view::npos ? ende : ende - anfang));
        if (!teil || teile.size() == 3) {
            return std::nullopt;
        }
        teile.push_back(*teil);
        if (ende == std::string_view::npos) {
            break;
        }
        anfang = ende + 1;
    }
    return teile;
}

// "TT.MM.JJ" or "TT.MM.JJJJ"; two-digit years 00-79 are 2000-2079.
std::optional<Datum> DatumLesen(std::string_view text) {
    const std::size_t p1 = text.find('.');
    const std::size_t p2 = p1 == std::string_view::npos ? p1 : text.find('.', p1 + 1);
    if (p2 == std::string_view::npos) {
        return std::nullopt;
    }
    const auto tag = Ganzzahl(text.substr(0, p1));
    const auto monat = Ganzzahl(text.substr(p1 + 1, p2 - p1 - 1));
    const std::string_view jahrtext = text.substr(p2 + 1);
    auto jahr = Ganzzahl(jahrtext);
    if (!tag || !monat || !jahr || (jahrtext.size() != 2 && jahrtext.size() != 4)) {
        return std::nullopt;
    }
    // "05.03.24" becomes 2024-03-05 and "05.03.85" becomes 1985-03-05. A four-digit year is taken
    // as written.
    if (jahrtext.size() == 2) {
        *jahr += *jahr < 80 ? 2000 : 1900;
    }
    const Datum datum{std::chrono::year(*jahr), std::chrono::month(static_cast<unsigned>(*monat)),
                      std::chrono::day(static_cast<unsigned>(*tag))};
    // datum.ok() rejects impossible days such as 31.02. or month 13 that Ganzzahl let through.
    if (!datum.ok()) {
        return std::nullopt;
    }
    return datum;
}

// "HH:MM" or "HH:MM:SS" as seconds since midnight.
std::optional<int> UhrzeitLesen(std::string_view text) {
    const auto teile = Doppelpunktteile(text);
    if (!teile || teile->size() < 2 || (*teile)[0] > 23 || (*teile)[1] > 59 ||
        (teile->size() == 3 && (*teile)[2] > 59)) {
        return std::nullopt;
    }
    // "14:05" gives 14 * 3600 + 5 * 60 = 50700; "14:05:30" gives 50730.
    return (*teile)[0] * 3600 + (*teile)[1] * 60 + (teile->size() == 3 ? (*teile)[2] : 0);
}

// FRITZ!Box "H:MM" in minutes; plain "M:SS" or "H:MM:SS". Seconds.
std::optional<int> DauerLesen(std::string_view text, Anruflistenformat format) {
    const auto teile = Doppelpunktteile(text);
    // back() checks the last part (minutes in the FRITZ!Box form, seconds in the plain form) to be
    // at most 59. The three-part case checks its middle part below.
    if (!teile || teile->size() < 2 || teile->back() > 59) {
        return std::nullopt;
    }
    const auto& t = *teile;
    if (format == Anruflistenformat::Fritzbox) {
        if (t.size() != 2) {
            return std::nullopt;
        }
        // "1:05" is 65 minutes, so (1 * 60 + 5) * 60 = 3900 seconds.
        return (t[0] * 60 + t[1]) * 60;
    }
    if (t.size() == 2) {
        // Two parts here are minutes and seconds: "2:30" is 150 seconds, and "1:02:03" below is
        // 3723.
        return t[0] * 60 + t[1];
    }
    if (t[1] > 59) {
        return std::nullopt;
    }
    return (t[0] * 60 + t[1]) * 60 + t[2];
}

// Each member is a 0-based column index, with -1 while the heading has no such column.
struct Spalten {
    int typ = -1;
    int datum = -1;
    int uhrzeit = -1;
    int name = -1;
    int rufnummer = -1;
    int dauer = -1;
};

Spalten SpaltenFinden(const std::vector<std::string>& kopf) {
    Spalten s;
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        const std::string_view k = kopf[i];
        const int n = static_cast<int>(i);
        int* ziel = GleichOhneFallAscii(k, "Typ")         ? &s.typ
                    : GleichOhneFallAscii(k, "Datum")     ? &s.datum
                    : GleichOhneFallAscii(k, "Uhrzeit")   ? &s.uhrzeit
                    : GleichOhneFallAscii(k, "Name")      ? &s.name
                    : GleichOhneFallAscii(k, "Rufnummer") ? &s.rufnummer
                    : GleichOhneFallAscii(k, "Dauer")     ? &s.dauer
                                                          : nullptr;
        // Of two columns with the same heading, the first keeps its index. Headings that match no
        // name are ignored.
        if (ziel != nullptr && *ziel < 0) {
            *ziel = n;
        }
    }
    return s;
}

// A missing column (-1) or a short line yields a static empty string, so the returned reference
// stays valid past the call.
const std::string& Feld(const std::vector<std::string>& felder, int spalte) {
    static const std::string leer;
    return spalte >= 0 && static_cast<std::size_t>(spalte) < felder.size()
               ? felder[static_cast<std::size_t>(spalte)]
               : leer;
}

struct Rohzeile {
    Anruf anruf;
    int typ = 0;
};

// The count takes every damaged line, but only the first kBeschaedigteBenannt get line and reason,
// keeping the result small for large damaged files.
void Beschaedigt(Anrufliste& liste, std::size_t zeile, std::string grund) {
    ++liste.beschaedigt;
    if (liste.benannt.size() < kBeschaedigteBenannt) {
        liste.benannt.push_back({zeile, std::move(grund)});
    }
}

constexpr std::string_view kKeineAnrufliste =
    "Die Datei ist keine Anrufliste: es fehlt die Kopfzeile mit den Spalten "
    "„Typ;Datum;Name;Rufnummer;…;Dauer“ (FRITZ!Box) oder „Datum;Uhrzeit;Rufnummer;Dauer“.";

// The file's text as UTF-8: after a byte-order mark or when it is valid
// UTF-8 as it stands, else read as Windows-1252 (and the list says so).
std::string TextLesen(std::string_view bytes, Anrufliste& liste) {
    // After the mark, the bytes are copied unchecked as UTF-8; utf8 keeps its default true.
    if (bytes.starts_with(kBom)) {
        return std::string(bytes.substr(kBom.size()));
    }
    if (GueltigesUtf8(bytes)) {
        return std::string(bytes);
    }
    liste.utf8 = false;
    return Cp1252NachUtf8(bytes);
}

bool Leer(std::string_view zeile) {
    return Getrimmt(zeile).empty();
}

// The index of the heading line after blank lines and a "sep=" line, with
// the list's separator: the one "sep=" names, else the first of ";", ","
// and a tab in the heading.
Erwartet<std::size_t, std::string> KopfzeileFinden(const std::vector<std::string_view>& zeilen,
                                                   Anrufliste& liste) {
    std::size_t z = 0;
    while (z < zeilen.size() && Leer(zeilen[z])) {
        ++z;
    }
    if (z == zeilen.size()) {
        return Unerwartet(std::string("Die Datei ist leer."));
    }
    bool trennerGenannt = false;
    // Only a trimmed line of exactly five characters counts, so the separator is its fifth
    // character, "sep=;" giving ';'. Without such a line and with none of the three characters in
    // the heading, trenner keeps its default ';'.
    if (const std::string_view erste = Getrimmt(zeilen[z]);
        erste.size() == 5 && GleichOhneFallAscii(erste.substr(0, 4), "sep=")) {
        liste.trenner = erste[4];
        trennerGenannt = true;
        ++z;
        while (z < zeilen.size() && Leer(zeilen[z])) {
            ++z;
        }
    }
    // A file with only a "sep=" line and blanks is not empty, so it gets the missing-heading
    // message.
    if (z == zeilen.size()) {
        return Unerwartet(std::string(kKeineAnrufliste));
    }
    if (!trennerGenannt) {
        const std::string_view kopf = zeilen[z];
        for (const char c : {';', ',', '\t'}) {
            if (kopf.find(c) != std::string_view::npos) {
                liste.trenner = c;
                break;
            }
        }
    }
    return z;
}

// One call line (`nummer` counted from 1); nullopt when it is damaged,
// which the list then counts and names.
std::optional<Rohzeile> RohzeileLesen(std::string_view zeile, std::size_t nummer, const Spalten& s,
                                      Anrufliste& liste) {
    // The name column is left out, so a missing name never makes a line damaged. A line must reach
    // the highest needed column, with -1 entries not counting.
    const int noetig = std::max({s.typ, s.datum, s.uhrzeit, s.rufnummer, s.dauer});
    const std::vector<std::string> felder = Felder(zeile, liste.trenner);
    if (static_cast<int>(felder.size()) <= noetig) {
        Beschaedigt(liste, nummer, "zu wenige Spalten");
        return std::nullopt;
    }
    Rohzeile r;
    r.anruf.zeile = nummer;
    std::string_view datumtext = Feld(felder, s.datum);
    std::string_view zeittext = Feld(felder, s.uhrzeit);
    // FRITZ!Box lines have no time column (the format is chosen only then); their date field holds
    // "05.03.24 14:05", split at the first blank into "05.03.24" and "14:05". A field without a
    // blank leaves the time empty, and the line counts as "Datum unlesbar".
    if (liste.format == Anruflistenformat::Fritzbox) {
        const auto typ = Ganzzahl(Feld(felder, s.typ));
        if (!typ) {
            Beschaedigt(liste, nummer, "Typ unlesbar");
            return std::nullopt;
        }
        r.typ = *typ;
        const std::size_t blank = datumtext.find(' ');
        zeittext = blank == std::string_view::npos ? std::string_view() : Getrimmt(datumtext.substr(blank));
        datumtext = datumtext.substr(0, blank);
    }
    const auto datum = DatumLesen(datumtext);
    const auto beginn = UhrzeitLesen(zeittext);
    if (!datum || !beginn) {
        Beschaedigt(liste, nummer, "Datum unlesbar");
        return std::nullopt;
    }
    const auto dauer = DauerLesen(Feld(felder, s.dauer), liste.format);
    if (!dauer) {
        Beschaedigt(liste, nummer, "Dauer unlesbar");
        return std::nullopt;
    }
    r.anruf.datum = *datum;
    r.anruf.beginn = *beginn;
    r.anruf.dauer = *dauer;
    // Feld returns fields already trimmed by Felder, so the number and name have no edge blanks.
    // The name is empty without a name column.
    r.anruf.rufnummer = Feld(felder, s.rufnummer);
    r.anruf.name = Feld(felder, s.name);
    return r;
}

// The outgoing calls with a length into the list: a FRITZ!Box list's
// outgoing type is 4 when any line has it, else 3.
void AbgehendeUebernehmen(Anrufliste& liste, std::vector<Rohzeile>& roh) {
    // The outgoing code depends on every line's Typ, which is why rows are first kept raw. With
    // typen {1: 5, 3: 2, 4: 7} code 4 is taken, and the type-3 lines are dropped.
    if (liste.format == Anruflistenformat::Fritzbox) {
        liste.abgehendTyp = liste.typen.contains(4) ? 4 : 3;
    }
    for (Rohzeile& r : roh) {
        if (liste.format == Anruflistenformat::Fritzbox && r.typ != liste.abgehendTyp) {
            continue;
        }
        // A zero length is counted rather than kept. In a FRITZ!Box list only lines of the
        // outgoing Typ get this far, so other types never raise ohneDauer.
        if (r.anruf.dauer <= 0) {
            ++liste.ohneDauer;
            continue;
        }
        liste.anrufe.push_back(std::move(r.anruf));
    }
}

} // namespace

Erwartet<Anrufliste, std::string> AnruflisteLesen(std::string_view bytes) {
    Anrufliste liste;
    const std::string text = TextLesen(bytes, liste);
    const std::vector<std::string_view> zeilen = Textzeilen(text);
    const auto kopf = KopfzeileFinden(zeilen, liste);
    if (!kopf) {
        return Unerwartet(kopf.error());
    }
    const std::size_t z = *kopf;
    const Spalten s = SpaltenFinden(Felder(zeilen[z], liste.trenner));
    // The heading must name Datum, Rufnummer and Dauer, plus Typ or Uhrzeit. A heading with both
    // Typ and Uhrzeit is read in the plain format, where Typ is ignored.
    if (s.datum < 0 || s.rufnummer < 0 || s.dauer < 0 || (s.typ < 0 && s.uhrzeit < 0)) {
        return Unerwartet(std::string(kKeineAnrufliste));
    }
    liste.format = s.typ >= 0 && s.uhrzeit < 0 ? Anruflistenformat::Fritzbox : Anruflistenformat::Einfach;
    liste.minutenGerundet = liste.format == Anruflistenformat::Fritzbox;

    std::vector<Rohzeile> roh;
    for (std::size_t i = z + 1; i < zeilen.size(); ++i) {
        if (Leer(zeilen[i])) {
            continue;
        }
        // i + 1 turns the 0-based line index into the 1-based file line that damaged lines and
        // calls report.
        auto r = RohzeileLesen(zeilen[i], i + 1, s, liste);
        if (!r) {
            continue;
        }
        if (liste.format == Anruflistenformat::Fritzbox) {
            // Counts every readable line of every Typ, so the summary can show what was left out.
            ++liste.typen[r->typ];
        }
        roh.push_back(std::move(*r));
    }
    AbgehendeUebernehmen(liste, roh);
    return liste;
}

Erwartet<Anrufliste, std::string> AnruflisteLaden(const std::filesystem::path& pfad) {
    const auto bytes = DateiGanzLesen(pfad, kAnruflisteHoechstgroesse);
    if (!bytes) {
        return Unerwartet("Anrufliste " + pfad.string() + ": " +
                          LesefehlerText(bytes.error(), kAnruflisteHoechstgroesse));
    }
    // The byte buffer is only viewed here as characters; TextLesen copies it into its own string,
    // so the result owns all its text.
    auto liste =
        AnruflisteLesen(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!liste) {
        return Unerwartet("Anrufliste " + pfad.string() + ": " + liste.error());
    }
    return liste;
}

std::vector<std::string> AnruflistenZusammenfassung(const Anrufliste& liste) {
    std::vector<std::string> zeilen;
    if (liste.format == Anruflistenformat::Fritzbox) {
        std::string typen = "FRITZ!Box-Anrufliste (" + std::string(liste.utf8 ? "UTF-8" : "Windows-1252") +
                            "): Typ " + std::to_string(liste.abgehendTyp) + " als abgehend gewertet";
        // Lists each code other than the one taken as outgoing, with its line count, for example
        // "; Typ 1 nicht bewertet (5)".
        for (const auto& [typ, anzahl] : liste.typen) {
            if (typ != liste.abgehendTyp) {
                typen += "; Typ " + std::to_string(typ) + " nicht bewertet (" + std::to_string(anzahl) + ")";
            }
        }
        zeilen.push_back(typen);
    } else {
        zeilen.push_back("Einfache Anrufliste (" + std::string(liste.utf8 ? "UTF-8" : "Windows-1252") + ")");
    }
    zeilen.push_back(std::to_string(liste.anrufe.size()) + " abgehende Gespräche, " +
                     std::to_string(liste.ohneDauer) + " ohne Gesprächsdauer");
    if (liste.beschaedigt > 0) {
        std::string text = std::to_string(liste.beschaedigt) + " beschädigte Zeilen übersprungen:";
        for (const BeschaedigteZeile& b : liste.benannt) {
            text += " Zeile " + std::to_string(b.zeile) + " (" + b.grund + ")";
        }
        // The ellipsis shows that more lines were damaged than are named.
        if (liste.beschaedigt > static_cast<long long>(liste.benannt.size())) {
            text += " …";
        }
        zeilen.push_back(text);
    }
    if (liste.minutenGerundet) {
        zeilen.emplace_back(kMinutenGerundetHinweis);
    }
    return zeilen;
}

std::string_view Nummernartname(Nummernart art) {
    switch (art) {
    case Nummernart::Waehlbar:
        return "wählbar";
    case Nummernart::Unterdrueckt:
        return "unterdrückt";
    case Nummernart::Intern:
        return "intern";
    case Nummernart::Sonderrufnummer:
        return "Sonderrufnummer";
    }
    // Reached only for a value outside the four named enumerators.
    return "";
}

Nummerneinordnung NummerEinordnen(std::string_view rufnummer, std::string_view eigeneVorwahl) {
    const std::string_view text = Getrimmt(rufnummer);
    // "*" or "#" anywhere, as in "**610", marks a telephone-system code before any digit is looked
    // at.
    if (text.find_first_of("*#") != std::string_view::npos) {
        return {Nummernart::Intern, {}};
    }
    std::string ziffern;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ziffern += c;
        } else if (c == '+' && ziffern.empty()) {
            ziffern = "00";
        } else if (c != ' ' && c != '-' && c != '/' && c != '(' && c != ')' && c != '.') {
            // "unbekannt", "anonym", "SIP: …": no number to dial.
            return {Nummernart::Unterdrueckt, {}};
        }
    }
    if (ziffern.empty()) {
        return {Nummernart::Unterdrueckt, {}};
    }
    // "+49 89 123" becomes "004989123" and then "089123". Foreign numbers keep their "00" prefix.
    if (ziffern.starts_with("0049")) {
        ziffern.replace(0, 4, "0");
    }
    // Emergency, authorities, directory enquiries, harmonised services.
    constexpr std::array<std::string_view, 5> kKurz{"110", "112", "115", "116", "118"};
    for (const std::string_view k : kKurz) {
        // A plain prefix test, so the number needs only to begin with one of these codes.
        if (ziffern.starts_with(k)) {
            return {Nummernart::Sonderrufnummer, {}};
        }
    }
    // Shared-cost, premium, mass-call and online numbers: no zone of their own.
    constexpr std::array<std::string_view, 5> kDienste{"0180", "0900", "0137", "0138", "019"};
    for (const std::string_view k : kDienste) {
        if (ziffern.starts_with(k)) {
            return {Nummernart::Sonderrufnummer, {}};
        }
    }
    // A number without a leading zero of five digits or more is local: "5551234" with
    // eigeneVorwahl "89" becomes "0895551234". An empty or digit-free eigeneVorwahl leaves it
    // unchanged, still as Waehlbar.
    if (!ziffern.starts_with('0')) {
        // Up to four digits: an extension of the telephone system.
        if (ziffern.size() <= 4) {
            return {Nummernart::Intern, {}};
        }
        std::string vorwahl;
        for (const char c : eigeneVorwahl) {
            if (c >= '0' && c <= '9') {
                vorwahl += c;
            }
        }
        if (!vorwahl.empty() && !vorwahl.starts_with('0')) {
            vorwahl.insert(vorwahl.begin(), '0');
        }
        ziffern.insert(0, vorwahl);
    }
    return {Nummernart::Waehlbar, std::move(ziffern)};
}

} // namespace zarn
