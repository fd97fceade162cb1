/*
 * Checks the handling of foreign countries. LaenderLaden reads ausland.dat into the country choice
 * TarifWahl and the zone data, and ZoneBestimmen picks a country from a typed number.
 * AuslandsTarifgruppe looks up a country's tariff group per column, while GebuehrenClick,
 * GebuehrenTaste and TarifWahlClick react to the zone buttons and to the country choice.
 * Landanwendung writes vorwahl.dat and ausland.dat and loads the area codes first. Messages and
 * questions go to the test platform, which records each one and answers questions from its
 * antworten list in order.
 */
#include "bedienung/Laender.h"

#include "Zonenbilder.h"
#include "bedienung/Vorwahlen.h"
#include "zonen/Zonenmeldungen.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using test::LandDaten;
using test::Testanwendung;

// A program folder with ausland.dat (and vorwahl.dat, so that numbers are
// checked as in the running program).
struct Landanwendung : Testanwendung {
    // Defaults to the four countries of test::Nordamerika, with two tariff group columns.
    explicit Landanwendung(const std::vector<LandDaten>& laender = test::Nordamerika(), int spalten = 2) {
        ordner.Schreiben("vorwahl.dat", test::VorwahlDat(test::Ruhrgebiet()));
        ordner.Schreiben("ausland.dat", test::AuslandDat(laender, spalten));
        VorwahlenLaden(anwendung);
    }
    // The number typed into OrtNach and the field left, as the user does.
    std::string Nummer(const std::string& nummer) {
        f().OrtNach.text = nummer;
        // ZoneBestimmen returns an error text, or an empty string when the number was accepted.
        return ZoneBestimmen(anwendung);
    }
};

// Each entry is the country's name plus 00 and its first code, with " ..." when the country has
// more codes. Vorwahlen keeps every code, each ended by a colon, so Antigua holds 1268 and 1.
TEST(LaenderLaden, EintraegeMitErsterVorwahlUndVorwahllisten) {
    Landanwendung t;
    ASSERT_TRUE(LaenderLaden(t.anwendung));
    EXPECT_EQ(t.f().TarifWahl.eintraege,
              (std::vector<std::string>{"Österreich 0043", "USA 001", "Antigua 001268 ...", "Kanada 001"}));
    EXPECT_EQ(t.z().Vorwahlen, (std::vector<std::string>{"43:", "1:", "1268:1:", "1:"}));
    EXPECT_EQ(t.z().LaenderzahlAusland, 4);
    EXPECT_EQ(t.z().SpaltenzahlAusland, 2);
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

// A missing file and both faulty files lead to the same error and leave the foreign zone off. The
// click falls back to ZoneNah, the choice is emptied and disabled, and the typed number is
// cleared.
TEST(LaenderLaden, FehlerMeldetUndSperrtAusland) {
    struct Fall {
        const char* name;
        std::optional<std::vector<std::uint8_t>> datei;
    };
    // A negative text length in the first record.
    const std::vector<std::uint8_t> negativ{1, 0, 0, 0, 0xFF, 0xFF};
    for (const Fall& fall : {Fall{"fehlt", std::nullopt}, Fall{"negative Textlaenge", negativ},
                             Fall{"negative Anzahl", std::vector<std::uint8_t>{0xFF, 0xFF, 1, 0}}}) {
        SCOPED_TRACE(fall.name);
        Testanwendung t;
        if (fall.datei) {
            t.ordner.Schreiben("ausland.dat", *fall.datei);
        }
        t.f().OrtNach.text = "0043123";
        GebuehrenClick(t.anwendung, ZoneAusland);
        ASSERT_EQ(t.plattform.meldungen.size(), 1u);
        EXPECT_EQ(t.plattform.meldungen[0].text, "ausland.dat fehlt/fehlerhaft. Diese Datei ist im Internet "
                                                 "erhältlich, Adresse siehe im Menu ?/Info");
        EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Fehler);
        EXPECT_FALSE(t.f().GebuehrenAktiv[ZoneAusland]);
        EXPECT_EQ(t.f().AktuelleZone, ZoneNah);
        EXPECT_FALSE(t.f().TarifWahl.aktiv);
        EXPECT_EQ(t.f().TarifWahl.anzahl(), 0);
        EXPECT_EQ(t.f().OrtNach.text, "");
    }
}

TEST(LaenderLaden, AbgeschnitteneDateiIstFehlerhaft) {
    // Three countries announced, the file ends after the first record: the
    // rest would read as empty names without codes, so the file is faulty.
    test::Bytebild b;
    b.i16(3);
    b.i16(1);
    b.i16(7);
    b.i16(8);
    b.i16(9);
    b.text("Österreich");
    b.text("43");
    Testanwendung t;
    t.ordner.Schreiben("ausland.dat", b.d);
    // LaenderLaden reports the failure itself and returns false; only the start of the message is
    // compared.
    EXPECT_FALSE(LaenderLaden(t.anwendung));
    ASSERT_EQ(t.plattform.meldungen.size(), 1u);
    EXPECT_EQ(t.plattform.meldungen[0].text.rfind("ausland.dat fehlt/fehlerhaft", 0), 0u);
    EXPECT_FALSE(t.f().GebuehrenAktiv[ZoneAusland]);
    EXPECT_EQ(t.f().TarifWahl.anzahl(), 0);
}

// With codes 1, 12 and 11 in one column, the longest code that begins the number wins without a
// question, and a dash is put after it, so 00123 goes to Zwölf as 0012-3. A dash the user typed is
// kept but does not block a longer match, so 001-2 still selects Zwölf. When nothing follows the
// code, as in 0011, no dash is added.
TEST(LandBestimmen, LaengsteVorwahlGewinntOhneFrage) {
    struct Fall {
        const char* nummer;
        const char* land;
        const char* nummerDanach;
    };
    const std::vector<LandDaten> einsUndZwoelf{{"Eins", "1", {1}}, {"Zwölf", "12", {2}}, {"Elf", "11", {3}}};
    for (const Fall& fall : {Fall{"00123", "Zwölf 0012", "0012-3"}, Fall{"00134", "Eins 001", "001-34"},
                             Fall{"0011", "Elf 0011", "0011"}, Fall{"001-34", "Eins 001", "001-34"},
                             Fall{"001-2", "Zwölf 0012", "001-2"}}) {
        SCOPED_TRACE(fall.nummer);
        Landanwendung t(einsUndZwoelf, 1);
        EXPECT_EQ(t.Nummer(fall.nummer), "");
        EXPECT_EQ(t.f().AktuelleZone, ZoneAusland);
        EXPECT_EQ(t.f().TarifWahl.text, fall.land);
        EXPECT_EQ(t.f().OrtNach.text, fall.nummerDanach);
        EXPECT_EQ(t.anwendung.einstellungen[Einstellung::AuslandWahl], fall.land);
        EXPECT_TRUE(t.plattform.meldungen.empty());
    }
}

// 0015551234 starts with code 1, which USA, Antigua (through its second code) and Kanada share.
// USA is taken first. Each Ja moves to the next country with that code and asks again while
// another follows, and Nein stops.
TEST(LandBestimmen, GemeinsameVorwahlFragtVorDemWechsel) {
    struct Fall {
        const char* name;
        std::vector<Antwort> antworten;
        const char* land;
        std::size_t fragen;
    };
    const std::vector<Fall> faelle{
        {"Nein behaelt das erste Land", {Antwort::Nein}, "USA 001", 1},
        {"Ja dann Nein", {Antwort::Ja, Antwort::Nein}, "Antigua 001268 ...", 2},
        {"zweimal Ja", {Antwort::Ja, Antwort::Ja}, "Kanada 001", 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Landanwendung t;
        t.plattform.antworten.assign(fall.antworten.begin(), fall.antworten.end());
        EXPECT_EQ(t.Nummer("0015551234"), "");
        EXPECT_EQ(t.f().TarifWahl.text, fall.land);
        // Whatever the answers, the dash goes after 001.
        EXPECT_EQ(t.f().OrtNach.text, "001-5551234");
        ASSERT_EQ(t.plattform.meldungen.size(), fall.fragen);
        EXPECT_EQ(t.plattform.meldungen[0].text, "Dieser Vorwahl sind zwei Länder zugeordnet:\r\n001 und "
                                                 "Antigua 001268 ...\r\nAntigua 001268 ... einstellen?");
        EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Frage);
        EXPECT_EQ(t.plattform.meldungen[0].knoepfe, Knoepfe::JaNein);
        EXPECT_FALSE(t.f().PartnerAendern) << "no partner selected";
    }
}

TEST(LandBestimmen, JedeVorwahlEinesLandesZaehlt) {
    Landanwendung t;
    // Antigua's first code is longer than USA's: no question.
    EXPECT_EQ(t.Nummer("001268555"), "");
    EXPECT_EQ(t.f().TarifWahl.text, "Antigua 001268 ...");
    // The dash goes after the whole matched code, 001268.
    EXPECT_EQ(t.f().OrtNach.text, "001268-555");
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

// An unknown code returns the same text as UngueltigeNummerMeldung and always clears the number.
// The text is shown, with no symbol and the focus sent back to OrtNach, only when OrtNach is
// visible.
TEST(LandBestimmen, UnbekannteVorwahl) {
    for (const bool sichtbar : {true, false}) {
        SCOPED_TRACE(sichtbar);
        Landanwendung t;
        t.f().OrtNach.sichtbar = sichtbar;
        const std::string meldung = UngueltigeNummerMeldung("0099 12");
        EXPECT_EQ(t.Nummer("0099 12"), meldung);
        EXPECT_EQ(t.f().OrtNach.text, "");
        EXPECT_EQ(t.plattform.Meldungstexte(),
                  sichtbar ? std::vector<std::string>{meldung} : std::vector<std::string>{});
        if (sichtbar) {
            EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Keins);
            EXPECT_EQ(t.f().fokus, Fokus::OrtNach);
        }
    }
}

// With a partner selected, the confirmed country is written into that partner's data. Here Ja
// moves from USA to Antigua and Nein stops there, so the entry gets code 001-234, zone 9 and the
// country. The partner stays selected and is marked as changed.
TEST(LandBestimmen, BestaetigtesLandWirdImGewaehltenPartnerGespeichert) {
    Landanwendung t;
    t.p().PartnerDaten = {"", ", Vorwahl 0201, Zone 4"};
    t.f().LogPartner.Hinzufuegen("Tante", 1);
    t.f().LogPartner.Waehlen(0);
    t.plattform.antworten = {Antwort::Ja, Antwort::Nein};
    EXPECT_EQ(t.Nummer("001234"), "");
    EXPECT_EQ(t.p().PartnerDaten[1], ", Vorwahl 001-234, Zone 9 Antigua 001268 ...");
    EXPECT_TRUE(t.f().PartnerGeaendert);
    EXPECT_FALSE(t.f().PartnerAendern);
    EXPECT_EQ(t.f().LogPartner.gewaehlt, 0);
}

TEST(AuslandsTarifgruppe, ZelleDesGewaehltenLandes) {
    Landanwendung t;
    ASSERT_TRUE(LaenderLaden(t.anwendung));
    // Without a selected country the group is 0.
    EXPECT_EQ(AuslandsTarifgruppe(t.anwendung, 1), 0) << "no country selected";

    struct Fall {
        int land;
        std::int32_t spalte;
        int gruppe;
    };
    // Column 0 reads the word before the row, as the file layout makes it:
    // T itself for the first country.
    for (const Fall& fall : {Fall{0, 1, 3}, Fall{0, 2, 0}, Fall{1, 1, 1}, Fall{1, 2, 2}, Fall{3, 1, 4},
                             Fall{1, 3, 0}, Fall{1, -1, 0}, Fall{0, 0, 2}, Fall{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << fall.land << "/" << fall.spalte);
        t.f().TarifWahl.Waehlen(fall.land);
        EXPECT_EQ(AuslandsTarifgruppe(t.anwendung, fall.spalte), fall.gruppe);
        EXPECT_EQ(AuslandsTarifgruppeFunktion(t.anwendung)(fall.spalte), fall.gruppe);
    }
}

// AuslandsTarifgruppeFunktion keeps the file as it was when the function was made, while
// AuslandsTarifgruppe and any new function read the current file. After the rewrite with three
// columns and groups 7, 8, 9 for country 1, the old function still gives 2, a new one gives 8, and
// column 3 now exists with 9. Once the file is removed, both give 0.
TEST(AuslandsTarifgruppe, DateiStandDerRechnung) {
    Landanwendung t;
    ASSERT_TRUE(LaenderLaden(t.anwendung));
    t.f().TarifWahl.Waehlen(1);
    const AuslandsTarifgruppeFn vorher = AuslandsTarifgruppeFunktion(t.anwendung);

    std::vector<LandDaten> neu = test::Nordamerika();
    neu[1].gruppen = {7, 8, 9};
    t.ordner.Schreiben("ausland.dat", test::AuslandDat(neu, 3));
    EXPECT_EQ(vorher(2), 2) << "a calculation keeps its snapshot";
    EXPECT_EQ(AuslandsTarifgruppeFunktion(t.anwendung)(2), 8);
    EXPECT_EQ(AuslandsTarifgruppe(t.anwendung, 3), 9);

    std::filesystem::remove(t.ordner.pfad() / "ausland.dat");
    EXPECT_EQ(AuslandsTarifgruppe(t.anwendung, 1), 0);
    EXPECT_EQ(AuslandsTarifgruppeFunktion(t.anwendung)(1), 0);
}

// A user click on Fern clears the typed number, but an automatic choice or a pending partner
// change keeps it; Service ends in ZoneNah both ways. Each path stores the zone in GebNr, disables
// the country choice, asks for recalculation and leaves no focus request.
TEST(GebuehrenClick, BenutzerklickUndAutomatischeWahl) {
    struct Fall {
        const char* name;
        int zone;
        bool automatisch;
        bool partnerAendern;
        int zoneDanach;
        const char* nummerDanach;
    };
    const std::vector<Fall> faelle{
        {"Klick leert Nummer", ZoneFern, false, false, ZoneFern, ""},
        {"automatisch behaelt Nummer", ZoneFern, true, false, ZoneFern, "0208"},
        {"Partneraenderung behaelt Nummer", ZoneFern, false, true, ZoneFern, "0208"},
        {"Service fuehrt zu Nah", ZoneService, false, false, ZoneNah, ""},
        {"Service auch automatisch", ZoneService, true, false, ZoneNah, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Landanwendung t;
        t.f().OrtNach.text = "0208";
        t.f().PartnerAendern = fall.partnerAendern;
        t.f().TarifWahl.aktiv = true;
        if (fall.automatisch) {
            ZoneAutomatischWaehlen(t.anwendung, fall.zone);
        } else {
            GebuehrenClick(t.anwendung, fall.zone);
        }
        EXPECT_EQ(t.f().AktuelleZone, fall.zoneDanach);
        EXPECT_EQ(t.anwendung.einstellungen[Einstellung::GebNr], std::to_string(fall.zoneDanach));
        EXPECT_EQ(t.f().OrtNach.text, fall.nummerDanach);
        EXPECT_FALSE(t.f().TarifWahl.aktiv);
        EXPECT_TRUE(t.f().NeuBerechnen);
        EXPECT_EQ(t.f().fokus, Fokus::Keiner);
    }
}

// Choosing Ausland restores the country saved in AuslandWahl, or the first entry when the saved
// name matches none, and saves the result. A click clears the number and focuses the country
// choice, while the automatic path keeps the number and requests no focus.
TEST(GebuehrenClick, AuslandStelltLetztesLandWiederHer) {
    struct Fall {
        const char* name;
        const char* auslandWahl;
        bool automatisch;
        const char* land;
        Fokus fokus;
    };
    const std::vector<Fall> faelle{
        {"letztes Land", "Kanada 001", false, "Kanada 001", Fokus::TarifWahl},
        {"unbekannt: erstes Land", "Atlantis 00999", false, "Österreich 0043", Fokus::TarifWahl},
        {"automatisch ohne Fokus", "Kanada 001", true, "Kanada 001", Fokus::Keiner},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Landanwendung t;
        t.anwendung.einstellungen[Einstellung::AuslandWahl] = fall.auslandWahl;
        t.f().OrtNach.text = "0043";
        if (fall.automatisch) {
            ZoneAutomatischWaehlen(t.anwendung, ZoneAusland);
        } else {
            GebuehrenClick(t.anwendung, ZoneAusland);
        }
        EXPECT_EQ(t.f().AktuelleZone, ZoneAusland);
        EXPECT_TRUE(t.f().TarifWahl.aktiv);
        EXPECT_EQ(t.f().TarifWahl.text, fall.land);
        EXPECT_EQ(t.anwendung.einstellungen[Einstellung::AuslandWahl], fall.land);
        EXPECT_EQ(t.f().fokus, fall.fokus);
        EXPECT_EQ(t.f().OrtNach.text, fall.automatisch ? "0043" : "");
        EXPECT_FALSE(t.f().TarifwahlAutomatisch);
    }
}

// With PartnerAendern set, the click writes the new zone into the selected partner's data (Fern
// gives Zone 3) and marks the partner as changed.
TEST(GebuehrenClick, BenutzerklickSpeichertAngefordertePartneraenderung) {
    Landanwendung t;
    t.p().PartnerDaten = {"", ", Vorwahl 0208, Zone 1"};
    t.f().LogPartner.Hinzufuegen("Oma", 1);
    t.f().LogPartner.Waehlen(0);
    t.f().OrtNach.text = "0208";
    t.f().PartnerAendern = true;
    GebuehrenClick(t.anwendung, ZoneFern);
    EXPECT_EQ(t.p().PartnerDaten[1], ", Vorwahl 0208, Zone 3");
    EXPECT_TRUE(t.f().PartnerGeaendert);

    // A later plain click with other inputs deselects the partner instead.
    GebuehrenClick(t.anwendung, ZoneOrt);
    EXPECT_EQ(t.f().LogPartner.gewaehlt, -1);
    EXPECT_EQ(t.p().PartnerDaten[1], ", Vorwahl 0208, Zone 3");
}

// Key 13 sends the focus to the country choice for Ausland and Service, and to Dauer for Nah when
// that field is enabled. Otherwise the key is not consumed, and x is never consumed.
TEST(GebuehrenTaste, EnterFuehrtZurLaenderwahlOderDauer) {
    struct Fall {
        int zone;
        bool dauerAktiv;
        bool verbraucht;
        Fokus fokus;
    };
    for (const Fall& fall :
         {Fall{ZoneAusland, true, true, Fokus::TarifWahl}, Fall{ZoneService, false, true, Fokus::TarifWahl},
          Fall{ZoneNah, true, true, Fokus::Dauer}, Fall{ZoneNah, false, false, Fokus::Keiner}}) {
        SCOPED_TRACE(testing::Message() << fall.zone << fall.dauerAktiv);
        Testanwendung t;
        t.f().Dauer.aktiv = fall.dauerAktiv;
        EXPECT_EQ(GebuehrenTaste(t.anwendung, fall.zone, 13), fall.verbraucht);
        EXPECT_EQ(t.f().fokus, fall.fokus);
        EXPECT_FALSE(GebuehrenTaste(t.anwendung, fall.zone, U'x'));
    }
}

// In the foreign zone, a user choice saves the country in AuslandWahl, clears the number and asks
// for recalculation. In the service zone the same click saves to ServiceWahl and leaves
// AuslandWahl alone.
TEST(TarifWahlClick, BenutzerwahlLeertNummerUndMerktLand) {
    Landanwendung t;
    GebuehrenClick(t.anwendung, ZoneAusland);
    t.f().OrtNach.text = "0043123";
    t.f().TarifWahl.Waehlen(3);
    TarifWahlClick(t.anwendung);
    EXPECT_EQ(t.anwendung.einstellungen[Einstellung::AuslandWahl], "Kanada 001");
    EXPECT_EQ(t.f().OrtNach.text, "");
    EXPECT_TRUE(t.f().NeuBerechnen);

    t.f().AktuelleZone = ZoneService;
    t.f().TarifWahl.Waehlen(0);
    TarifWahlClick(t.anwendung);
    EXPECT_EQ(t.anwendung.einstellungen[Einstellung::ServiceWahl], "Österreich 0043");
    EXPECT_EQ(t.anwendung.einstellungen[Einstellung::AuslandWahl], "Kanada 001");
}

} // namespace
} // namespace zarn
