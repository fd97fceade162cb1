/*
 * Keeps the settings as one text per Einstellung number, plus the provider profiles. LadenAusText
 * clears everything, then parses Windows-1252 lines "Key= value" and "Profil= name|data" into
 * UTF-8. Normalisieren puts defaults in place of missing or invalid values. Zeilen turns the table
 * back into case-insensitively sorted lines, and Speichern writes them as Windows-1252 with CR LF
 * through DateiAtomarErsetzen. Switch entries are read and written only through the Schalterart
 * table, which gives each switch its on text, its off text and the meaning of any other text.
 */
#include "einstellungen/Einstellungen.h"

#include "basis/Datendatei.h"
#include "basis/NeueDatei.h"
#include "basis/Schreibweise.h"
#include "basis/Zahltext.h"
#include "basis/Zeichensatz.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace zarn {
namespace {

// The keys as the file spells them; a few differ from the entry names of
// the enum, which would otherwise clash with other names of the program.
constexpr std::array<std::string_view, Einstellungen::kAnzahl> kSchluessel = {
    "Partner",
    "ZarnState",
    "OhneAnmeldungImmer",
    "Anbieter",
    "GespBeginn",
    "AuswertungVon",
    "AuswertungBis",
    "Vordergrund",
    "Netto",
    "TabTagTyp",
    "TabAnhaengen",
    "TabStart",
    "TabStop",
    "Uebersicht",
    "AuswTop",
    "AuswLeft",
    "AuswWidth",
    "AuswHeight",
    "EweTelCbc",
    "Sortierung",
    "TabellenTyp",
    "AuswertungSortTyp",
    "AuswertungAnzeige",
    "AuswertungDaten",
    "GrafikVon",
    "SekundenGenau",
    "EUR",
    "GrafikSchritt",
    "EuroSymbol",
    "GrafikBis",
    "GrafikTop",
    "AktivesProfil",
    "GrafikLeft",
    "GrafikWidth",
    "GrafikHeight",
    "GrafikState",
    "Pfennig",
    "ZarnTop",
    "ZarnLeft",
    "AnbTop",
    "AnbLeft",
    "Null",
    "WaehleVor",
    "WaehleNach",
    "CityWeekend",
    "Browser",
    "Tabelle",
    "AnbieterLinks",
    "ZeigPreis",
    "StartBrowser",
    "MinAnbieter",
    "AnbieterLegende",
    "AnbieterVergleich",
    "AnbieterZeigen",
    "GebNr",
    "AuslandWahl",
    "ServiceWahl",
    "Von",
    "DatenPfad",
    "AuswertungNetto",
    "AuswertungVergleich",
    "Nach",
    "TabellenPfad",
    "ZarnWidth",
    "ZarnHeight",
    "TabZonen",
    "Keine0190",
    "Telefonie",
    "Modem",
    "AdresseZarn",
    "AdresseTarife",
    "Webseite",
    "UpdateAdresse",
    "Anruflisten",
};

// Schalter and SchalterSetzen look entries up here by number, so a number not listed is no switch.
// For example, Vordergrund stores "-1" for on, so a file value "1" is neither text and reads as
// its sonst, false.
constexpr std::array kSchalterarten = {
    Schalterart{Einstellung::OhneAnmeldungImmer, "1", "0", false},
    Schalterart{Einstellung::GespBeginn, "1", "0", true},
    Schalterart{Einstellung::Vordergrund, "-1", "0", false},
    Schalterart{Einstellung::Netto, "1", "0", false},
    Schalterart{Einstellung::TabAnhaengen, "1", "0", false},
    Schalterart{Einstellung::Uebersicht, "1", "0", true},
    Schalterart{Einstellung::Sortierung, "1", "0", true},
    Schalterart{Einstellung::SekundenGenau, "1", "0", false},
    Schalterart{Einstellung::EUR, "1", "0", true},
    Schalterart{Einstellung::EuroSymbol, "-1", "0", true},
    Schalterart{Einstellung::Pfennig, "1", "0", true},
    Schalterart{Einstellung::Null, "1", "0", false},
    Schalterart{Einstellung::AnbieterLinks, "1", "0", false},
    Schalterart{Einstellung::StartBrowser, "1", "0", true},
    Schalterart{Einstellung::AnbieterLegende, "1", "0", true},
    Schalterart{Einstellung::AuswertungNetto, "1", "0", false},
    Schalterart{Einstellung::Keine0190, "1", "0", false},
};

// Linear search over the 17 switches; the thrown message names the entry by its file key.
const Schalterart& SchalterartVon(Einstellung nummer) {
    const auto art = std::find_if(kSchalterarten.begin(), kSchalterarten.end(),
                                  [nummer](const Schalterart& a) { return a.nummer == nummer; });
    // Asking a number or a text for a switch is a mistake of the caller.
    if (art == kSchalterarten.end()) {
        throw std::logic_error("Einstellung " + std::string(kSchluessel[static_cast<std::size_t>(nummer)]) +
                               " ist kein Schalter");
    }
    return *art;
}

constexpr std::string_view kProfilzeile = "Profil";
constexpr std::string_view kProfilvorspann = "Profil= ";

// Built-in profiles have empty data. LadenAusText resets to these before reading, and Zeilen skips
// the first kEingebauteProfile entries, so they are never written.
std::vector<Profil> EingebauteProfile() {
    return {{std::string(kProfilOhneAnmeldung), ""},
            {std::string(kProfilOhneMindestumsatz), ""},
            {std::string(kProfilAlleAnbieter), ""}};
}

// The order of the file: ASCII letters compared without case, everything
// else by byte value, ties by the plain bytes. It does not depend on the
// locale, so the same table always gives the same file.
bool VorOhneGross(const std::string& a, const std::string& b) {
    // Compares with ASCII case folded, e.g. "abc" against "ABD" differs at index 2 and 'c' < 'd'
    // gives true.
    const auto ungleich = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return KleinAscii(x) == KleinAscii(y); });
    // One is a case-insensitive prefix of the other: the shorter comes first; for equal lengths,
    // e.g. "Tab" and "tab", the plain bytes decide and "Tab" comes first.
    if (ungleich.first == a.end() || ungleich.second == b.end()) {
        if (a.size() != b.size()) {
            return a.size() < b.size();
        }
        return a < b;
    }
    // The cast to unsigned char puts bytes above 127 after all ASCII.
    return static_cast<unsigned char>(KleinAscii(*ungleich.first)) <
           static_cast<unsigned char>(KleinAscii(*ungleich.second));
}

// A number in [von, bis] becomes its plain decimal text; anything else the
// default.
void ZahlImBereich(std::string& wert, long von, long bis, const char* vorgabe) {
    const auto zahl = GanzeZahl(wert);
    // For example, TabStart "30" lies beyond 24 and becomes "5".
    wert = (zahl && *zahl >= von && *zahl <= bis) ? std::to_string(*zahl) : vorgabe;
}

// Values listed in `bleiben` stay, anything else becomes `sonst`.
void NurErlaubt(std::string& wert, std::initializer_list<std::string_view> bleiben, const char* sonst) {
    // The comparison is exact and case-sensitive: Telefonie "Modem" is not "modem" and becomes
    // "tel".
    if (std::find(bleiben.begin(), bleiben.end(), wert) == bleiben.end()) {
        wert = sonst;
    }
}

// A line break inside a value would split it into lines of their own on the
// next reading (provider names come from anbieter.dat and may hold any byte).
std::string OhneZeilenumbruch(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string AbStelle(std::string_view zeile, std::size_t stelle) {
    // Gives an empty text where substr would throw for a position past the end.
    return stelle < zeile.size() ? std::string(zeile.substr(stelle)) : std::string();
}

} // namespace

std::span<const Schalterart> Schalterarten() {
    return kSchalterarten;
}

// Values start empty; only the three built-in profiles are present.
Einstellungen::Einstellungen() : profile_(EingebauteProfile()) {}

// On text gives true, off text false, anything else the switch's sonst; e.g. an empty GespBeginn
// reads as true.
bool Einstellungen::Schalter(Einstellung nummer) const {
    const Schalterart& art = SchalterartVon(nummer);
    const std::string& wert = (*this)[nummer];
    if (wert == art.an) {
        return true;
    }
    return wert == art.aus ? false : art.sonst;
}

// Throws std::logic_error for an entry that is not in the switch table.
void Einstellungen::SchalterSetzen(Einstellung nummer, bool an) {
    const Schalterart& art = SchalterartVon(nummer);
    (*this)[nummer] = an ? art.an : art.aus;
}

std::optional<int> Einstellungen::Zahl(Einstellung nummer) const {
    const auto zahl = GanzeZahl((*this)[nummer]);
    return zahl ? std::optional<int>(static_cast<int>(*zahl)) : std::nullopt;
}

// An out-of-range number gives an empty view instead of indexing past the table.
std::string_view Einstellungen::Schluessel(int nummer) {
    if (nummer < 0 || nummer >= kAnzahl) {
        return {};
    }
    return kSchluessel[static_cast<std::size_t>(nummer)];
}

void Einstellungen::Laden(const std::filesystem::path& datei) {
    const auto inhalt = DateiLesen(datei);
    // An unreadable file still goes through LadenAusText, so values are cleared and the profiles
    // reset to the built-in ones.
    if (!inhalt) {
        LadenAusText({});
        return;
    }
    LadenAusText(std::string_view(reinterpret_cast<const char*>(inhalt->data()), inhalt->size()));
}

void Einstellungen::LadenAusText(std::string_view cp1252) {
    // Clearing first means no value survives an earlier load; entries the file lacks stay empty,
    // and Normalisieren fills those.
    for (auto& wert : werte_) {
        wert.clear();
    }
    profile_ = EingebauteProfile();

    while (!cp1252.empty()) {
        // CR LF is the file's line end; a lone CR or LF (a file edited with
        // a Linux editor) ends a line as well.
        const std::size_t ende = cp1252.find_first_of("\r\n");
        const std::string_view zeile = cp1252.substr(0, ende);
        if (ende == std::string_view::npos) {
            cp1252 = {};
        } else {
            // For "a\r\nb" the line end is at 1 and is CR LF, so 3 bytes are removed; "\n\r"
            // counts as two line ends with an empty line between, which matches no key.
            const bool crlf = cp1252[ende] == '\r' && ende + 1 < cp1252.size() && cp1252[ende + 1] == '\n';
            cp1252.remove_prefix(ende + (crlf ? 2 : 1));
        }

        if (zeile.starts_with(kProfilzeile)) {
            // The 8 characters of "Profil= " are skipped without being checked once the line
            // starts with "Profil".
            const std::string rest = AbStelle(zeile, kProfilvorspann.size());
            const std::size_t strich = rest.find('|');
            if (strich == std::string::npos) {
                // Entries after this line keep the empty values set at the start.
                return;
            }
            // The data keeps its leading "|": "Profil= Mein|A|B" gives name "Mein" and data
            // "|A|B".
            profile_.push_back({Cp1252NachUtf8(rest.substr(0, strich)), Cp1252NachUtf8(rest.substr(strich))});
            continue;
        }
        for (int nummer = kAnzahl - 1; nummer >= 0; --nummer) {
            const std::string_view schluessel = kSchluessel[static_cast<std::size_t>(nummer)];
            // The key must be followed directly by "=" and is compared without ASCII case; lines
            // matching no key are dropped. A key repeated in the file takes its last value.
            if (zeile.size() > schluessel.size() && zeile[schluessel.size()] == '=' &&
                GleichOhneFallAscii(zeile.substr(0, schluessel.size()), schluessel)) {
                std::string_view wert = zeile.substr(schluessel.size() + 1);
                // Only leading blanks go, such as the one Zeilen writes after "="; trailing blanks
                // stay in the value.
                while (!wert.empty() && wert.front() == ' ') {
                    wert.remove_prefix(1);
                }
                werte_[static_cast<std::size_t>(nummer)] = Cp1252NachUtf8(wert);
                break;
            }
        }
    }
}

void Einstellungen::Normalisieren() {
    auto& w = *this;
    // A switch keeps its on or off text; any other text becomes the one it
    // reads as. Netto, Uebersicht, EuroSymbol and AuswertungNetto are left
    // as read: start-up and their windows decide for them.
    for (const Einstellung schalter :
         {Einstellung::OhneAnmeldungImmer, Einstellung::GespBeginn, Einstellung::Vordergrund,
          Einstellung::TabAnhaengen, Einstellung::Sortierung, Einstellung::SekundenGenau, Einstellung::EUR,
          Einstellung::Pfennig, Einstellung::Null, Einstellung::StartBrowser, Einstellung::AnbieterLegende,
          Einstellung::Keine0190}) {
        // Rewrites each listed switch as the text its reading gives, e.g. Vordergrund "1" reads
        // false and becomes "0".
        SchalterSetzen(schalter, Schalter(schalter));
    }
    ZahlImBereich(w[Einstellung::TabStart], 0, 24, "5");
    ZahlImBereich(w[Einstellung::TabStop], 0, 24, "4");
    NurErlaubt(w[Einstellung::TabellenTyp], {"2", "3", "4"}, "1");
    // Fewer than five characters, as Zeichenzahl counts them, falls back to the default.
    if (Zeichenzahl(w[Einstellung::AuswertungAnzeige]) < 5) {
        w[Einstellung::AuswertungAnzeige] = "11101";
    }
    // The three graph values are reset together when GrafikVon is empty, even if GrafikBis or
    // GrafikSchritt held a value.
    if (w[Einstellung::GrafikVon].empty()) {
        w[Einstellung::GrafikVon] = "0";
        w[Einstellung::GrafikBis] = "1800";
        w[Einstellung::GrafikSchritt] = "300";
    }
    if (w[Einstellung::Tabelle].empty()) {
        w[Einstellung::Tabelle] = "0:15,5:01,60:01";
    }
    // AnbieterLinks is always set off, whatever the file held.
    SchalterSetzen(Einstellung::AnbieterLinks, false);
    // Any text other than "0" or "1" becomes "2".
    NurErlaubt(w[Einstellung::ZeigPreis], {"0", "1"}, "2");
    ZahlImBereich(w[Einstellung::MinAnbieter], 1, 99, "2");
    NurErlaubt(w[Einstellung::AnbieterZeigen], {"0", "1"}, "2");
    ZahlImBereich(w[Einstellung::GebNr], 0, 12, "3");
    NurErlaubt(w[Einstellung::Telefonie], {kTelefonieModem, kTelefonieKeine}, kTelefonieTel);
    for (const auto& [nummer, vorgabe] : {std::pair{Einstellung::Modem, kVorgabeModem},
                                          std::pair{Einstellung::AdresseZarn, kVorgabeAdresseZarn},
                                          std::pair{Einstellung::AdresseTarife, kVorgabeAdresseTarife},
                                          std::pair{Einstellung::Webseite, kVorgabeWebseite}}) {
        // Only empty values take the default; a nonempty value is kept unchecked.
        if (w[nummer].empty()) {
            w[nummer] = vorgabe;
        }
    }
}

std::vector<std::string> Einstellungen::Zeilen() const {
    std::vector<std::string> zeilen;
    for (int nummer = 0; nummer < kAnzahl; ++nummer) {
        const std::string& wert = werte_[static_cast<std::size_t>(nummer)];
        // Empty values are left out, so clearing an entry removes its line from the file.
        if (!wert.empty()) {
            zeilen.push_back(std::string(kSchluessel[static_cast<std::size_t>(nummer)]) + "= " +
                             OhneZeilenumbruch(wert));
        }
    }
    // Only the user's profiles are written, from index kEingebauteProfile on.
    for (std::size_t i = kEingebauteProfile; i < profile_.size(); ++i) {
        const Profil& profil = profile_[i];
        // Without its "|" the line would end the reading of the whole file.
        const std::string daten = profil.daten.starts_with('|') ? profil.daten : "|" + profil.daten;
        zeilen.push_back(std::string(kProfilvorspann) + OhneZeilenumbruch(profil.name + daten));
    }
    // Profile lines sort among the keys under "Profil"; stable_sort keeps identical lines in their
    // order.
    std::stable_sort(zeilen.begin(), zeilen.end(), VorOhneGross);
    return zeilen;
}

bool Einstellungen::Speichern(const std::filesystem::path& datei) const {
    std::string inhalt;
    for (const auto& zeile : Zeilen()) {
        // Lines are UTF-8 in memory; the file holds Windows-1252 with CR LF after every line, the
        // last included.
        inhalt += Utf8NachCp1252(zeile);
        inhalt += "\r\n";
    }
    // The result is true only when DateiAtomarErsetzen reports success.
    return DateiAtomarErsetzen(datei, inhalt).has_value();
}

} // namespace zarn
