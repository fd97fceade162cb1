/*
 * Writes and reads the fixed-width records of the call logs. LogzeileBauen turns each UTF-8 field
 * into Windows-1252 and cuts or pads it to its column width with Links and Rechts, so every field
 * stays at the same byte offset. LogzeileSchreiben adds CR LF and appends the record.
 * LogzeileLesen cuts the same columns back out with Spalten, turns them back into UTF-8 and
 * converts the amount to euros. Logdateikurzname and Zonenbeschriftung supply the log's file name
 * and zone text.
 */
#include "protokolle/Logzeile.h"

#include "basis/Anhaengen.h"
#include "basis/Lesedatei.h"
#include "basis/Zahltext.h"
#include "basis/Zeichensatz.h"
#include "tarif/Geldtext.h"
#include "tarif/Tariftabelle.h"

#include <array>

namespace zarn {
namespace {

// One caption per zone number, indexed directly; Zonenbeschriftung checks the index before using
// it.
constexpr std::array<std::string_view, kZonenzahl> kZonenbeschriftungen{
    "Na&h", "&50km", "bis 2&00 km", "&Fern",    "Or&t", "C-Mobilbox", "D&1",
    "D&2",  "E&+",   "Aus&land",    "Serv&ice", "&o2",  "Internet",
};

// What DOS file names could not hold, and the separators of the entry texts.
constexpr std::string_view kNichtImDateinamen = " +/\\*?,;.:{}[]()";

// Windows-1252 bytes, left-aligned: cut or padded with blanks.
std::string Links(std::string_view utf8, std::size_t breite) {
    std::string cp = Utf8NachCp1252(utf8);
    // resize cuts a longer text to its first `breite` bytes and fills a shorter one with blanks,
    // e.g. "12:05" at width 8 gives "12:05" and three blanks.
    cp.resize(breite, ' ');
    return cp;
}

// Windows-1252 bytes, right-aligned; a longer text keeps its end.
std::string Rechts(std::string_view utf8, std::size_t breite) {
    const std::string cp = Utf8NachCp1252(utf8);
    if (cp.size() >= breite) {
        // The last `breite` bytes survive, e.g. "1234567890,12" at width 10 gives "4567890,12".
        return cp.substr(cp.size() - breite);
    }
    // E.g. "3:20" at width 7 gets 7 − 4 = 3 leading blanks.
    return std::string(breite - cp.size(), ' ') + cp;
}

std::string ZweiStellen(int wert) {
    // Kept to two digits whatever comes in: the columns must not move.
    const int w = ((wert % 100) + 100) % 100;
    char puffer[3] = {static_cast<char>('0' + w / 10), static_cast<char>('0' + w % 10), '\0'};
    return puffer;
}

std::string_view OhneAbschlussleer(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Columns `von` (1-based) to `bis` of a line; what lies beyond its end is
// missing.
std::string_view Spalten(std::string_view zeile, std::size_t von, std::size_t bis) {
    // `von` is 1-based. A start past the end gives an empty field, and substr shortens a field the
    // line ends inside, e.g. a 40-byte line gives columns 37-56 as 4 bytes.
    if (von > zeile.size()) {
        return {};
    }
    return zeile.substr(von - 1, bis - von + 1);
}

std::optional<int> Ganzzahl(std::string_view feld) {
    const auto wert = ZahlAmAnfang(feld);
    if (!wert) {
        return std::nullopt;
    }
    // The number found at the start is narrowed to int here.
    return static_cast<int>(*wert);
}

} // namespace

std::string OhneZugriffstaste(std::string_view text) {
    std::string ohne(text);
    // Only the first "&" goes: "Na&h" gives "Nah", "A&&B" gives "A&B".
    if (const auto p = ohne.find('&'); p != std::string::npos) {
        ohne.erase(p, 1);
    }
    return ohne;
}

std::string_view Zonenbeschriftung(int zone) {
    if (zone < 0 || zone >= kZonenzahl) {
        return {};
    }
    return kZonenbeschriftungen[static_cast<std::size_t>(zone)];
}

bool DateiVorhanden(const std::filesystem::path& pfad) {
    return LesbareDatei(pfad);
}

std::string Logdateikurzname(std::string_view eintragstext) {
    std::string name;
    // Converting first makes both the filtering and the 8-character cut count Windows-1252 bytes,
    // e.g. "Tele 2 + Plus" becomes "Tele2Plus", then "Tele2Plu.GEB".
    for (const char c : Utf8NachCp1252(eintragstext)) {
        // A NUL would end the name at the system call.
        if (c != '\0' && kNichtImDateinamen.find(c) == std::string_view::npos) {
            name.push_back(c);
        }
    }
    if (name.size() > 8) {
        name.resize(8);
    }
    return Cp1252NachUtf8(name) + ".GEB";
}

std::string LogzeileBauen(int tag, int monat, int jahrSeit1900, std::string_view zeit, std::string_view zone,
                          std::string_view dauer, std::string_view name, std::string_view betrag) {
    std::string zeile;
    zeile.reserve(kLogzeilenlaenge);
    // Widths 8+1+8+1+10+7+1+20+1+10 add up to kLogzeilenlaenge (67). Zone and length touch without
    // a blank between them.
    zeile += ZweiStellen(tag) + "." + ZweiStellen(monat) + "." + ZweiStellen(jahrSeit1900);
    zeile += ' ';
    zeile += Links(zeit, 8);
    zeile += ' ';
    zeile += Links(zone, 10);
    zeile += Rechts(dauer, 7);
    zeile += ' ';
    zeile += Links(name, 20);
    zeile += ' ';
    // Trailing blanks are dropped first so that the unit of an amount like "1,23 DM   " ends at
    // column 67.
    zeile += Rechts(OhneAbschlussleer(betrag), 10);
    return zeile;
}

bool LogzeileSchreiben(const std::filesystem::path& pfad, int tag, int monat, int jahrSeit1900,
                       std::string_view zeit, std::string_view zone, std::string_view dauer,
                       std::string_view name, std::string_view betrag) {
    // With CR LF every record is kLogsatzlaenge (69) bytes, which the evaluation relies on to find
    // record k.
    const std::string satz =
        LogzeileBauen(tag, monat, jahrSeit1900, zeit, zone, dauer, name, betrag) + "\r\n";
    return SatzAnhaengen(pfad, satz);
}

std::optional<Logsatz> LogzeileLesen(std::string_view zeile) {
    // Both a CR LF ending and a bare LF are removed.
    while (!zeile.empty() && (zeile.back() == '\n' || zeile.back() == '\r')) {
        zeile.remove_suffix(1);
    }
    const auto tag = Ganzzahl(Spalten(zeile, 1, 2));
    const auto monat = Ganzzahl(Spalten(zeile, 4, 5));
    const auto jahr = Ganzzahl(Spalten(zeile, 7, 8));
    if (!tag || !monat || !jahr) {
        return std::nullopt;
    }
    Logsatz satz;
    satz.tag = *tag;
    satz.monat = *monat;
    // Two-digit years below 80 count as 2000s: "03" becomes 103, "98" stays 98.
    satz.jahrSeit1900 = *jahr < 80 ? *jahr + 100 : *jahr;
    satz.zeit = Cp1252NachUtf8(Spalten(zeile, 10, 17));
    satz.zone = Cp1252NachUtf8(Spalten(zeile, 19, 28));
    satz.dauer = Cp1252NachUtf8(Spalten(zeile, 29, 35));
    satz.name = Cp1252NachUtf8(Spalten(zeile, 37, 56));
    const std::string_view betrag = Spalten(zeile, 58, 67);
    satz.betragText = Cp1252NachUtf8(betrag);
    // An amount without a leading number counts as 0.
    satz.betragEuro = ZahlAmAnfang(betrag).value_or(0);
    // The unit is checked on the trimmed text, e.g. "3.91 DM" gives 3.91 / 1.95583 ≈ 2.00 euros.
    if (OhneAbschlussleer(betrag).ends_with("DM")) {
        satz.betragEuro /= kDmProEuro;
    }
    return satz;
}

} // namespace zarn
