/*
 * Tests reading the provider directory from anbieter.dat contents built by test::AnbieterDat,
 * together with the functions that work on those bytes and the loaded directory. AnbieterLaden
 * comes first: the directory it returns records where each provider's tariff block starts.
 * TariflisteLesen, TarifZuordnen and TarifeZuordnen are then handed both that directory and the
 * same bytes. The cases cover load errors, the network and date keys, inclusive validity, the
 * choice of one tariff per provider, provider classes with their callbacks, and the validity text.
 */
#include "tarif/Anbieterverzeichnis.h"

#include "Testdaten.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;
using test::AnbieterDat;
using test::Tarif;

// Uses EXPECT rather than ASSERT, so a failed load carries on with an empty directory and the
// later checks report it.
Anbieterverzeichnis Laden(const std::vector<std::uint8_t>& daten) {
    auto v = AnbieterLaden(&daten);
    EXPECT_TRUE(v.has_value());
    return v ? *v : Anbieterverzeichnis{};
}

TEST(AnbieterLaden, LiestNamenUndStartwerte) {
    // The second provider has no tariffs.
    const auto daten = AnbieterDat({{"Sparruf", {Tarif{}}}, {"Gebührenfrei", {}}});
    const auto v = Laden(daten);
    ASSERT_EQ(v.anzahl(), 2);
    EXPECT_EQ(v.anbieter[0].Name, "Sparruf");
    EXPECT_EQ(v.anbieter[1].Name, "Gebührenfrei");
    for (const auto& a : v.anbieter) {
        EXPECT_EQ(a.Tarifwahl, "");
        EXPECT_EQ(a.Anbietertext, "");
        EXPECT_EQ(a.Auswahlplatz, -1);
        EXPECT_EQ(a.AktuellerTarif, TarifSatz{});
        // Positive for every provider, including the one without tariffs.
        EXPECT_GT(a.Tarifblockposition, 0);
    }
}

TEST(AnbieterLaden, FehlendeUndBeschaedigteDatei) {
    // Absent contents count as a missing file with a fixed message, not as a damaged one.
    auto fehlt = AnbieterLaden(static_cast<const Dateiinhalt*>(nullptr));
    ASSERT_FALSE(fehlt.has_value());
    EXPECT_EQ(fehlt.error().art, AnbieterFehler::DateiFehlt);
    EXPECT_EQ(fehlt.error().meldung, "Keine Tarifdaten vorhanden, die Datei anbieter.dat fehlt.");

    // A well-formed two-provider file, cut short for one of the damaged cases.
    const auto gut = AnbieterDat({{"Sparruf", {Tarif{}}}, {"Zweiter", {Tarif{}}}});
    struct Fall {
        const char* name;
        std::vector<std::uint8_t> daten;
    };
    std::vector<Fall> faelle = {
        {"leer", {}},
        {"ein Byte", {1}},
        {"negative Anzahl", {0xFF, 0xFF}},
        {"Verzeichnis abgeschnitten", {gut.begin(), gut.begin() + 12}},
        {"zu viele Anbieter", {0x10, 0x00, 1, 0, 'A', 0, 0, 0, 0, 5, 0, 0, 0}},
        {"negative Textlaenge", {1, 0, 0xFE, 0xFF, 'A'}},
    };
    // Each damaged input must give DateiFehlerhaft and a message that starts with the header line
    // and adds detail after it.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto v = AnbieterLaden(&f.daten);
        ASSERT_FALSE(v.has_value());
        EXPECT_EQ(v.error().art, AnbieterFehler::DateiFehlerhaft);
        EXPECT_TRUE(v.error().meldung.starts_with("Fehler in Datei anbieter.dat\r\n"));
        EXPECT_GT(v.error().meldung.size(), std::string("Fehler in Datei anbieter.dat\r\n").size());
    }
}

TEST(Ortsnetzschluessel, AusDemEigenenVorwahlfeld) {
    // As the cases show, a leading 0 and any ';' are dropped from plain digits, while text from a
    // '-' on is cut and a ';' is appended.
    const std::pair<const char*, const char*> faelle[] = {
        {"0201", "201"}, {"0201-123456", "0201;"}, {"", "No"}, {"02;01", "201"}, {"-5", ";"},
    };
    for (const auto& [feld, schluessel] : faelle) {
        SCOPED_TRACE(feld);
        EXPECT_EQ(Ortsnetzschluessel(feld), schluessel);
    }
}

// The key compares as text with the validity dates of tarife.dat, so it
// must keep its fixed width at every edge of the calendar.
TEST(Datumsschluessel, FesteBreite) {
    using namespace std::chrono;
    // Years below 1000 are zero-padded to four digits; a five-digit year widens the key instead of
    // being cut.
    const std::pair<Datum, const char*> faelle[] = {
        {2003y / June / 4, "2003-06-04"},       {1999y / December / 31, "1999-12-31"},
        {2079y / January / 1, "2079-01-01"},    {year{7} / March / 9, "0007-03-09"},
        {year{12345} / May / 6, "12345-05-06"},
    };
    for (const auto& [datum, schluessel] : faelle) {
        SCOPED_TRACE(schluessel);
        EXPECT_EQ(Datumsschluessel(datum), schluessel);
    }
}

TEST(TariflisteLesen, GueltigkeitIstEinschliesslich) {
    // Four tariffs: no bounds, only a start, only an end, and both.
    const auto daten = AnbieterDat({{"A",
                                     {Tarif{.name = "offen"}, Tarif{.name = "seit2003", .ab = "2003-01-01"},
                                      Tarif{.name = "bis2003", .bis = "2003-12-31"},
                                      Tarif{.name = "Sommer", .ab = "2003-04-01", .bis = "2003-06-30"}}}});
    const auto v = Laden(daten);
    struct Fall {
        year_month_day datum;
        std::vector<std::string> namen;
    };
    // Each date sits on or beside a bound, so both ab and bis prove inclusive; 30 February is no
    // valid date and yields no tariffs.
    const Fall faelle[] = {
        {2002y / December / 31, {"offen", "bis2003"}},
        {2003y / January / 1, {"offen", "seit2003", "bis2003"}},
        {2003y / April / 1, {"offen", "seit2003", "bis2003", "Sommer"}},
        {2003y / June / 30, {"offen", "seit2003", "bis2003", "Sommer"}},
        {2003y / July / 1, {"offen", "seit2003", "bis2003"}},
        {2003y / December / 31, {"offen", "seit2003", "bis2003"}},
        {2004y / January / 1, {"offen", "seit2003"}},
        {2031y / May / 5, {"offen", "seit2003"}},
        {2003y / February / 30, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(static_cast<int>(f.datum.year())) + "-" +
                     std::to_string(static_cast<unsigned>(f.datum.month())) + "-" +
                     std::to_string(static_cast<unsigned>(f.datum.day())));
        // Provider index 0 and key "201" match every tariff here, so only the date filters.
        const auto liste = TariflisteLesen(daten, v, f.datum, 0, "201");
        std::vector<std::string> namen;
        for (const auto& t : liste) {
            namen.push_back(t.Tarifname);
            // Each returned entry carries the size of the whole filtered list.
            EXPECT_EQ(t.Tarifanzahl, static_cast<std::int16_t>(f.namen.size()));
        }
        EXPECT_EQ(namen, f.namen);
    }
}

TEST(TariflisteLesen, OrtsnetzeFiltern) {
    // Ruhr is kept only for 0201 and 0208, while "kurz" and the tariff without a list stay for
    // every key in these cases.
    const auto daten = AnbieterDat({{"A",
                                     {Tarif{.name = "Ruhr", .ortsnetze = "0201;0208"},
                                      Tarif{.name = "kurz", .ortsnetze = "02"}, Tarif{.name = "leer"}}}});
    const auto v = Laden(daten);
    const std::pair<const char*, std::vector<std::string>> faelle[] = {
        {"0201", {"Ruhr", "kurz", "leer"}},
        {"0208", {"Ruhr", "kurz", "leer"}},
        {"0202", {"kurz", "leer"}},
        {"", {"kurz", "leer"}},
        {"0201-4711", {"Ruhr", "kurz", "leer"}},
    };
    for (const auto& [ortVon, erwartet] : faelle) {
        SCOPED_TRACE(ortVon);
        std::vector<std::string> namen;
        // Inputs pass through Ortsnetzschluessel first, which is why "0201-4711" filters like
        // "0201".
        for (const auto& t : TariflisteLesen(daten, v, 2003y / June / 4, 0, Ortsnetzschluessel(ortVon))) {
            namen.push_back(t.Tarifname);
        }
        EXPECT_EQ(namen, erwartet);
    }
}

TEST(TariflisteLesen, UngueltigerIndexUndKaputterBlock) {
    auto daten = AnbieterDat({{"A", {Tarif{}}}});
    const auto v = Laden(daten);
    // With one provider, both -1 and 1 are out of range and give an empty list.
    EXPECT_TRUE(TariflisteLesen(daten, v, 2003y / June / 4, -1, "201").empty());
    EXPECT_TRUE(TariflisteLesen(daten, v, 2003y / June / 4, 1, "201").empty());
    // The block's count claims 30000 records; the file holds one.
    auto grosseZahl = daten;
    // One is subtracted from Tarifblockposition to get the byte offset where the block's count is
    // overwritten.
    const auto pos = static_cast<std::size_t>(v.anbieter[0].Tarifblockposition - 1);
    grosseZahl[pos] = 0x30;
    grosseZahl[pos + 1] = 0x75;
    // Reading stops at the end of the data, so the one real record comes back.
    EXPECT_EQ(TariflisteLesen(grosseZahl, v, 2003y / June / 4, 0, "201").size(), 1u);
    // A negative text length inside the first record.
    auto kaputt = daten;
    kaputt[pos + 2] = 0xF0;
    kaputt[pos + 3] = 0xFF;
    // The damaged record leaves the result empty.
    EXPECT_TRUE(TariflisteLesen(kaputt, v, 2003y / June / 4, 0, "201").empty());
}

TEST(TarifZuordnen, WahlNachMerkmalen) {
    struct Fall {
        const char* name;
        std::int16_t erstes, zweites;
        const char* gewaehlt;
    };
    // Each case gives the feature values of A (table 1) and B (table 2) and the name TarifZuordnen
    // must pick.
    const Fall faelle[] = {
        {"2 dann 1", 2, 1, "B"}, {"1 dann 2", 1, 2, "A"}, {"2 dann 2", 2, 2, "B"}, {"4 dann 2", 4, 2, "B"},
        {"2 dann 4", 2, 4, "A"}, {"4 dann 4", 4, 4, "A"}, {"0 dann 4", 0, 4, "B"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto daten = AnbieterDat({{"Sparruf",
                                         {Tarif{.name = "A", .tabelle = 1, .merkmale = f.erstes},
                                          Tarif{.name = "B", .tabelle = 2, .merkmale = f.zweites}}}});
        auto v = Laden(daten);
        // On this date and key both tariffs are valid, so only the features decide.
        TarifZuordnen(v, daten, 2003y / June / 4, 0, "201");
        const auto& a = v.anbieter[0];
        EXPECT_EQ(a.AktuellerTarif.Tarifname, f.gewaehlt);
        EXPECT_EQ(a.Tarifwahl, f.gewaehlt);
        // The pick is also stored in Tarifwahl and shown in brackets in the provider text, which
        // starts with 01099 when the tariff names no kennzahl.
        EXPECT_EQ(a.Anbietertext, std::string("01099 Sparruf [") + f.gewaehlt + "]");
    }
}

TEST(TarifZuordnen, TarifwahlGehtVorUndEinzelnerTarifOhneKlammer) {
    const auto daten = AnbieterDat(
        {{"Sparruf",
          {Tarif{.name = "A", .merkmale = 1}, Tarif{.name = "B", .kennzahl = "01077", .merkmale = 2}}},
         {"Solo", {Tarif{.name = "Nur", .kennzahl = "01055"}}}});
    auto v = Laden(daten);
    // A preset Tarifwahl wins over the features, and a selection place of 3 makes the callback
    // report the new row.
    v.anbieter[0].Tarifwahl = "B";
    v.anbieter[0].Auswahlplatz = 3;
    std::vector<std::pair<int, std::string>> zeilen;
    TarifZuordnungsRueckrufe r;
    r.auswahlzeileSetzen = [&](std::int16_t platz, const std::string& text) {
        zeilen.emplace_back(platz, text);
    };
    TarifZuordnen(v, daten, 2003y / June / 4, 0, "201", r);
    // Solo keeps the start value -1 for Auswahlplatz, so only Sparruf's run reaches
    // auswahlzeileSetzen; a provider with a single tariff gets no bracket.
    TarifZuordnen(v, daten, 2003y / June / 4, 1, "201", r);
    EXPECT_EQ(v.anbieter[0].AktuellerTarif.Tarifname, "B");
    EXPECT_EQ(v.anbieter[0].Anbietertext, "01077 Sparruf [B]");
    EXPECT_EQ(v.anbieter[1].Anbietertext, "01055 Solo");
    ASSERT_EQ(zeilen.size(), 1u);
    // The row carries the chosen tariff's own kennzahl, 01077.
    EXPECT_EQ(zeilen[0], std::make_pair(3, std::string("01077 Sparruf [B]")));
}

TEST(TarifZuordnen, OhneGueltigenTarifKeineTabelleUndAlterText) {
    const auto daten = AnbieterDat({{"Sparruf", {Tarif{.name = "Alt", .bis = "2003-06-30"}}}});
    auto v = Laden(daten);
    TarifZuordnen(v, daten, 2003y / June / 4, 0, "201");
    // Within validity the table number 1 is used; once bis has passed it drops to 0, while
    // Tarifwahl keeps the last name.
    EXPECT_EQ(v.anbieter[0].AktuellerTarif.Tabellennummer, 1);
    TarifZuordnen(v, daten, 2003y / July / 4, 0, "201");
    EXPECT_EQ(v.anbieter[0].AktuellerTarif.Tabellennummer, 0);
    EXPECT_EQ(v.anbieter[0].Tarifwahl, "Alt");
    EXPECT_EQ(v.anbieter[0].Anbietertext, "01099 Sparruf");
}

TEST(TarifeZuordnen, KlassenUndRueckrufe) {
    // Class 0 for feature 1 and class 1 for plain feature 2. A minimum turnover, an extra amount,
    // feature 4 or no tariff at all give class 2.
    const auto daten = AnbieterDat({
        {"Frei", {Tarif{.merkmale = 1}}},
        {"Angemeldet", {Tarif{.merkmale = 2}}},
        {"Umsatz", {Tarif{.merkmale = 2, .mindestumsatz = 10}}},
        {"Zusatz", {Tarif{.merkmale = 2, .zusatzbetrag = 1}}},
        {"Ersatz", {Tarif{.merkmale = 4}}},
        {"Ohne", {}},
    });
    auto v = Laden(daten);
    int profile = 0;
    int auffrischen = 0;
    TarifZuordnungsRueckrufe r;
    r.standardprofileNeuBilden = [&](const Anbieterverzeichnis&) { ++profile; };
    r.auswahllistenAuffrischen = [&] { ++auffrischen; };
    // Profiles are rebuilt once per run; selection lists are refreshed only when the bool argument
    // is false.
    EXPECT_TRUE(TarifeZuordnen(v, daten, 2003y / June / 4, "201", false, r));
    std::vector<int> klassen;
    for (const auto& a : v.anbieter) {
        klassen.push_back(a.Anbieterklasse);
    }
    EXPECT_EQ(klassen, (std::vector<int>{0, 1, 2, 2, 2, 2}));
    EXPECT_EQ(profile, 1);
    EXPECT_EQ(auffrischen, 1);
    EXPECT_TRUE(TarifeZuordnen(v, daten, 2003y / June / 4, "201", true, r));
    EXPECT_EQ(auffrischen, 1);

    int gesehen = 0;
    // Returning true on the second poll makes TarifeZuordnen return false after exactly two polls;
    // the profile callback still runs for that shortened run.
    r.endeAngefordert = [&] { return ++gesehen == 2; };
    EXPECT_FALSE(TarifeZuordnen(v, daten, 2003y / June / 4, "201", false, r));
    EXPECT_EQ(gesehen, 2);
    EXPECT_EQ(profile, 2);
}

TEST(GueltigkeitstextBilden, AlleFormen) {
    struct Fall {
        const char* ab;
        const char* bis;
        const char* text;
    };
    // Two zero bounds give one blank. A start in the same year as the end is shortened to unpadded
    // day and month. The malformed start 2003-1x-01 still gives seit 01.01.2003.
    const Fall faelle[] = {
        {"0000-00-00", "0000-00-00", " "},
        {"0000-00-00", "2003-12-31", "bis 31.12.2003"},
        {"2003-04-01", "2003-06-30", "1.4-30.06.2003"},
        {"2002-11-15", "2003-02-28", "15.11.2002-28.02.2003"},
        {"2003-01-01", "0000-00-00", "seit 01.01.2003"},
        {"2003-1x-01", "0000-00-00", "seit 01.01.2003"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.ab) + " " + f.bis);
        TarifSatz t;
        t.GueltigAb = f.ab;
        t.GueltigBis = f.bis;
        GueltigkeitstextBilden(t);
        EXPECT_EQ(t.Gueltigkeitstext, f.text);
    }
}

} // namespace
} // namespace zarn
