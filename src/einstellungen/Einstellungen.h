#pragma once
// The settings table: 72 entries, each a fixed key and a text value, read
// from ZARN.INI once at start-up and written once at shutdown; every part of
// the program reads and writes its entries by number meanwhile. The file
// also carries the user's provider profiles ("Profil=" lines).

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// Entry numbers of the settings table.
enum class Einstellung : int {
    Partner = 0,
    ZarnState = 1,
    OhneAnmeldungImmer = 2,
    Anbieter = 3,
    GespBeginn = 4,
    AuswertungVon = 5,
    AuswertungBis = 6,
    Vordergrund = 7,
    Netto = 8,
    TabTagTyp = 9,
    TabAnhaengen = 10,
    TabStart = 11,
    TabStop = 12,
    Uebersicht = 13,
    AuswTop = 14,
    AuswLeft = 15,
    AuswWidth = 16,
    AuswHeight = 17,
    EweTelCbc = 18,
    Sortierung = 19,
    TabellenTyp = 20,
    AuswertungSortTyp = 21,
    AuswertungAnzeige = 22,
    AuswertungDaten = 23,
    GrafikVon = 24,
    SekundenGenau = 25,
    EUR = 26,
    GrafikSchritt = 27,
    EuroSymbol = 28,
    GrafikBis = 29,
    GrafikTop = 30,
    AktivesProfil = 31,
    GrafikLeft = 32,
    GrafikWidth = 33,
    GrafikHeight = 34,
    GrafikState = 35,
    Pfennig = 36,
    ZarnTop = 37,
    ZarnLeft = 38,
    AnbTop = 39,
    AnbLeft = 40,
    Null = 41,
    WaehleVor = 42,
    WaehleNach = 43,
    CityWeekend = 44,
    Browser = 45,
    Tabelle = 46,
    AnbieterLinks = 47,
    ZeigPreis = 48,
    StartBrowser = 49,
    MinAnbieter = 50,
    AnbieterLegende = 51,
    AnbieterVergleich = 52,
    AnbieterZeigen = 53,
    GebNr = 54,
    AuslandWahl = 55,
    ServiceWahl = 56,
    Von = 57,
    DatenPfad = 58,
    AuswertungNetto = 59,
    AuswertungVergleich = 60,
    Nach = 61,
    TabellenPfad = 62,
    ZarnWidth = 63,
    ZarnHeight = 64,
    TabZonen = 65,
    Keine0190 = 66,
    // Entries of this program beyond the classic table.
    Telefonie = 67,     // "modem", "tel" or "keine": how a number is dialled
    Modem = 68,         // serial device of the modem
    AdresseZarn = 69,   // contact address for questions about the program
    AdresseTarife = 70, // contact address of the tariff service
    Webseite = 71,      // host of the tariff service's web site
    UpdateAdresse = 72, // scheme and host the tariff update fetches from; "keine": none
    Anruflisten = 73,   // the router call lists of the evaluation's data list, paths separated by "|"
};

// One provider profile: its name and its data text "|Name [Tarif]|...".
struct Profil {
    std::string name;
    std::string daten;

    bool operator==(const Profil&) const = default;
};

inline constexpr std::string_view kProfilOhneAnmeldung = "ohne Anmeldung";
inline constexpr std::string_view kProfilOhneMindestumsatz = "ohne Mindestumsatz";
inline constexpr std::string_view kProfilAlleAnbieter = "alle Anbieter";
inline constexpr int kEingebauteProfile = 3;

// A switch of the table: the texts the file has always held for on and off
// (some switches write "-1" for on), and what any other text means. For the
// switches that start-up normalises that is what normalising makes of it;
// for the others it is how the program has always read them.
struct Schalterart {
    Einstellung nummer;
    std::string_view an;
    std::string_view aus;
    bool sonst;
};

// Every switch of the table.
std::span<const Schalterart> Schalterarten();

class Einstellungen {
public:
    static constexpr int kAnzahl = 74;

    Einstellungen();

    // The key of an entry without "=" (for example "GebNr").
    static std::string_view Schluessel(int nummer);
    static std::string_view Schluessel(Einstellung nummer) { return Schluessel(static_cast<int>(nummer)); }

    // An entry as text: the value as the file holds it.
    const std::string& operator[](Einstellung nummer) const {
        return werte_[static_cast<std::size_t>(nummer)];
    }
    std::string& operator[](Einstellung nummer) { return werte_[static_cast<std::size_t>(nummer)]; }

    // A switch (an entry of Schalterarten()) as a truth value, and set back
    // as exactly the text the file has always had for it.
    bool Schalter(Einstellung nummer) const;
    void SchalterSetzen(Einstellung nummer, bool an);
    void SchalterUmschalten(Einstellung nummer) { SchalterSetzen(nummer, !Schalter(nummer)); }

    // A number entry: a whole decimal number, blanks around it and a sign
    // allowed; nullopt (or `sonst`) for an empty text or anything else,
    // also "5x" or "1.5". Numbers beyond a billion count as a billion.
    std::optional<int> Zahl(Einstellung nummer) const;
    int Zahl(Einstellung nummer, int sonst) const { return Zahl(nummer).value_or(sonst); }
    void ZahlSetzen(Einstellung nummer, long wert) { (*this)[nummer] = std::to_string(wert); }

    // Profiles: entries 0..2 are the built-in ones, the file's follow.
    std::vector<Profil>& profile() { return profile_; }
    const std::vector<Profil>& profile() const { return profile_; }

    // Reads the file (silently nothing when it cannot be opened); a profile
    // line without "|" ends the reading, keeping what was read.
    void Laden(const std::filesystem::path& datei);
    // The same from the file's bytes (Windows-1252); Laden reads the file
    // and hands its contents here.
    void LadenAusText(std::string_view cp1252);

    // Puts the defaults of the table in place of missing or invalid values.
    // `Von` stays as read: its check needs the area-code table (start-up).
    void Normalisieren();

    // Writes the sorted lines through a temporary file and a rename; false
    // when the file could not be written (the old one is then intact).
    bool Speichern(const std::filesystem::path& datei) const;

    // The lines the file would get, in their sorted order (UTF-8).
    std::vector<std::string> Zeilen() const;

private:
    std::array<std::string, kAnzahl> werte_;
    std::vector<Profil> profile_;
};

// Defaults of the program's own entries.
inline constexpr const char* kTelefonieModem = "modem";
inline constexpr const char* kTelefonieTel = "tel";
inline constexpr const char* kTelefonieKeine = "keine";
inline constexpr const char* kVorgabeModem = "/dev/ttyACM0";
inline constexpr const char* kVorgabeAdresseZarn = "zarn@tarifdienst.example";
inline constexpr const char* kVorgabeAdresseTarife = "tarife@tarifdienst.example";
inline constexpr const char* kVorgabeWebseite = "www.tarifdienst.example";
inline constexpr const char* kKeineUpdateAdresse = "keine";

inline constexpr const char* kMeldungEinstellungenSpeichern = "Fehler beim Speichern der Einstellungen";

} // namespace zarn
