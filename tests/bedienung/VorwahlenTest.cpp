/*
 * Tests the area-code file and the number fields that use it. A test program folder gets a
 * vorwahl.dat built from Ortsnetz entries (by default test::Ruhrgebiet()), and VorwahlenLaden
 * loads it as at start-up. A missing or faulty file switches number entry off without a message.
 * Otherwise VorwahlPruefen maps typed text to a list entry, formats the field, or refuses it with
 * a message. ZoneBestimmen derives the zone from the caller's and the called code, and the leave
 * and key handlers tie these checks to focus and partner choice.
 */
#include "bedienung/Vorwahlen.h"

#include "Zonenbilder.h"
#include "bedienung/Partner.h"
#include "tarif/Tariftabelle.h"
#include "zonen/Zonenmeldungen.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using test::Ortsnetz;
using test::Testanwendung;

// The list is taken by value, so the caller's list keeps the removed code.
std::vector<Ortsnetz> Ohne(std::vector<Ortsnetz> ortsnetze, const std::string& vorwahl) {
    std::erase_if(ortsnetze, [&](const Ortsnetz& o) { return o.vorwahl == vorwahl; });
    return ortsnetze;
}

// A program folder with vorwahl.dat, loaded as at start-up.
struct Vorwahlanwendung : Testanwendung {
    explicit Vorwahlanwendung(const std::vector<Ortsnetz>& ortsnetze = test::Ruhrgebiet()) {
        ordner.Schreiben("vorwahl.dat", test::VorwahlDat(ortsnetze));
        VorwahlenLaden(anwendung);
    }
};

// Entry 0 is always the empty code, which a refused lookup returns as index 0. The rest keep file
// order, so "2129" comes before "212" and "6216" before "6211".
TEST(VorwahlenLaden, ListeInDateireihenfolge) {
    Vorwahlanwendung t;
    EXPECT_EQ(t.z().Ortsnetzliste, (std::vector<std::string>{"", "201", "2054", "208", "209", "211", "2129",
                                                             "212", "6216", "6211", "30", "180"}));
    EXPECT_FALSE(t.z().VorwahlFehlt);
    EXPECT_TRUE(t.f().OrtVon.sichtbar);
}

// The file is missing, empty, or has a count that the test labels as unusable. Every case leaves
// only the empty entry, hides the number fields and the menu item, and puts DateiFehltMeldung into
// TextVon instead of showing a message box.
TEST(VorwahlenLaden, FehlendeOderFehlerhafteDateiBlendetNummernAusOhneMeldung) {
    struct Fall {
        const char* name;
        std::optional<std::vector<std::uint8_t>> datei;
    };
    const std::vector<Fall> faelle{
        {"fehlt", std::nullopt},
        {"leer", std::vector<std::uint8_t>{}},
        {"N = 0", std::vector<std::uint8_t>{0, 0, 0}},
        {"N negativ", std::vector<std::uint8_t>{0xFF, 0xFF, 0}},
        {"N = 8191", std::vector<std::uint8_t>{0xFF, 0x1F, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testanwendung t;
        if (fall.datei) {
            t.ordner.Schreiben("vorwahl.dat", *fall.datei);
        }
        VorwahlenLaden(t.anwendung);
        const auto& f = t.f();
        EXPECT_TRUE(t.z().VorwahlFehlt);
        EXPECT_EQ(t.z().Ortsnetzliste.size(), 1u);
        EXPECT_EQ(f.TextVon, DateiFehltMeldung("vorwahl.dat"));
        EXPECT_FALSE(f.TextVonFett);
        EXPECT_FALSE(f.TextNachSichtbar);
        EXPECT_FALSE(f.OrtVon.sichtbar);
        EXPECT_FALSE(f.OrtNach.sichtbar);
        EXPECT_FALSE(f.MnuVorwahldateiSichtbar);

        // From then on numbers are neither refused nor formatted.
        t.f().OrtVon.text = "0201";
        t.f().OrtNach.text = "0999123";
        // The empty result means no refusal, and the called number keeps its unformatted text.
        EXPECT_EQ(ZoneBestimmen(t.anwendung), "");
        EXPECT_EQ(t.f().OrtNach.text, "0999123");
        EXPECT_TRUE(t.plattform.meldungen.empty());
    }
}

// Without a loaded list, every search returns entry 0 and marks the file as missing.
TEST(OrtsnetzSuchen, OhneListeVorwahlFehlt) {
    Testanwendung t;
    EXPECT_EQ(OrtsnetzSuchen(t.anwendung, "0201"), 0);
    EXPECT_TRUE(t.z().VorwahlFehlt);
}

// "0201555" maps to entry 201 and is written back as "0201-555". "021295" maps to the longer entry
// 2129. After 0621 the next digits choose between 6216 and 6211, and those fields are left
// unformatted. A bare "0212" or "0621" is ambiguous. "999" is reported as "0999". A refusal
// returns index 0, clears the field, shows an error and focuses the field.
TEST(VorwahlPruefen, MehrdeutigeUndUnbekannteVorwahlenUndSchluessel) {
    struct Fall {
        const char* text;
        const char* vorwahl; // expected entry, "" = refused
        const char* feldDanach;
        std::string meldung;
    };
    const std::string solingen = MehrdeutigeVorwahlMeldung("Solingen und Haan");
    const std::string mannheim = MehrdeutigeVorwahlMeldung("Mannheim und Ludwigshafen");
    const std::vector<Fall> faelle{
        {"0201", "201", "0201", ""},
        {"0201555", "201", "0201-555", ""},
        {"0201-555-1", "201", "0201-555-1", ""},
        {"0212", "", "", solingen},
        {"0212-", "", "", solingen},
        {"0621", "", "", mannheim},
        {"021295", "2129", "02129-5", ""},
        {"0621951234", "6216", "0621951234", ""},
        {"0621981234", "6211", "0621981234", ""},
        {"0621 961234", "6216", "0621 961234", ""},
        {"06219", "", "", UngueltigeNummerMeldung("06219")},
        {"0999", "", "", UngueltigeNummerMeldung("0999")},
        {"999", "", "", UngueltigeNummerMeldung("0999")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        Vorwahlanwendung t;
        t.f().OrtNach.text = fall.text;
        const Vorwahlpruefung p = VorwahlPruefen(t.anwendung, Nummernfeld::OrtNach);
        // An expected "" means index 0, the empty entry.
        EXPECT_EQ(t.z().Ortsnetzliste[static_cast<std::size_t>(p.index)], fall.vorwahl);
        EXPECT_EQ(p.meldung, fall.meldung);
        EXPECT_EQ(t.f().OrtNach.text, fall.feldDanach);
        if (fall.meldung.empty()) {
            EXPECT_TRUE(t.plattform.meldungen.empty());
        } else {
            ASSERT_EQ(t.plattform.meldungen.size(), 1u);
            EXPECT_EQ(t.plattform.meldungen[0].text, fall.meldung);
            EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Fehler);
            EXPECT_EQ(t.f().fokus, Fokus::OrtNach);
        }
    }
}

// The result and the cleared field are the same in every case. Only the message box and the focus
// need the field to be both active and visible.
TEST(VorwahlPruefen, MeldungNurBeiSichtbaremAktivemFeld) {
    struct Fall {
        bool aktiv;
        bool sichtbar;
        bool gezeigt;
    };
    for (const Fall& fall : {Fall{true, true, true}, Fall{false, true, false}, Fall{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << fall.aktiv << fall.sichtbar);
        Vorwahlanwendung t;
        t.f().OrtVon = Textfeld{"0999", fall.aktiv, fall.sichtbar};
        const Vorwahlpruefung p = VorwahlPruefen(t.anwendung, Nummernfeld::OrtVon);
        EXPECT_EQ(p, (Vorwahlpruefung{0, UngueltigeNummerMeldung("0999")}));
        EXPECT_EQ(t.f().OrtVon.text, "");
        EXPECT_EQ(t.plattform.meldungen.size(), fall.gezeigt ? 1u : 0u);
        EXPECT_EQ(t.f().fokus, fall.gezeigt ? Fokus::OrtVon : Fokus::Keiner);
    }
}

// Each case checks the zone, the GebNr setting written as the zone's number, and the reformatted
// called number. "0201" to "0208" is 50 km. From "0209" every target is ZoneFern because its lists
// are empty. Codes starting with 015, 016 and 017 are looked up as mobile prefixes, even across a
// blank or a hyphen.
TEST(ZoneBestimmen, ZoneAusVorwahlenUndMobilvorwahlen) {
    struct Fall {
        const char* von;
        const char* nach;
        int zone;
        const char* nachDanach;
    };
    const std::vector<Fall> faelle{
        {"0201", "0201555", ZoneOrt, "0201-555"}, // own code, also in its Nah list
        {"0201", "0201", ZoneOrt, "0201"},
        {"0201", "020541234", ZoneNah, "02054-1234"},
        {"0201", "0208", Zone50km, "0208"},
        {"0201", "0211", Zone200km, "0211"},
        {"0201", "030123", ZoneFern, "030-123"},
        {"0201", "02129555", ZoneFern, "02129-555"},
        {"0201", "01805123", ZoneFern, "0180-5123"}, // "01" but not mobile: ordinary lookup
        {"0208", "0209", Zone50km, "0209"},          // prefix entry "20"
        {"0208", "0201", Zone50km, "0201"},
        {"0209", "0201", ZoneFern, "0201"}, // empty lists
        {"02054", "0201", ZoneNah, "0201"},
        {"0201", "01501234", ZoneOrt, "0150-1234"},
        {"0201", "01791234567", ZoneO2, "0179-1234567"},
        {"0201", "0160123", ZoneD1, "0160-123"},
        {"0201", "0151", ZoneD1, "0151"},
        {"0201", "01721-234", ZoneD2, "01721-234"},
        // A blank between the groups is read as the user means it.
        {"0201", "0163 5", ZoneEPlus, "0163-5"},
        {"0201", "0176", ZoneO2, "0176"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.von) + " -> " + fall.nach);
        Vorwahlanwendung t;
        // The preset zone always differs from the expected one, so a lookup that leaves the zone
        // alone cannot pass.
        t.f().AktuelleZone = ZoneD2 == fall.zone ? ZoneEPlus : ZoneD2;
        t.f().OrtVon.text = fall.von;
        t.f().OrtNach.text = fall.nach;
        EXPECT_EQ(ZoneBestimmen(t.anwendung), "");
        EXPECT_EQ(t.f().AktuelleZone, fall.zone);
        EXPECT_EQ(t.anwendung.einstellungen[Einstellung::GebNr], std::to_string(fall.zone));
        EXPECT_EQ(t.f().OrtNach.text, fall.nachDanach);
        EXPECT_TRUE(t.f().NeuBerechnen);
        EXPECT_FALSE(t.f().ZoneAutomatisch);
        EXPECT_TRUE(t.plattform.meldungen.empty());
    }
}

// On every failure the zone stays at D2, and the returned message is the one shown. An empty field
// on either side is not an error and shows nothing.
TEST(ZoneBestimmen, UngueltigeNummernLassenZoneStehen) {
    struct Fall {
        const char* name;
        std::vector<Ortsnetz> daten;
        const char* von;
        const char* nach;
        std::string meldung;
    };
    const std::vector<Fall> faelle{
        {"0180 unbekannt", Ohne(test::Ruhrgebiet(), "180"), "0201", "01805123",
         UngueltigeNummerMeldung("01805123")},
        {"Ziel unbekannt", test::Ruhrgebiet(), "0201", "0999", UngueltigeNummerMeldung("0999")},
        {"eigene unbekannt", test::Ruhrgebiet(), "0999", "0201", UngueltigeNummerMeldung("0999")},
        {"0621 allein", test::Ruhrgebiet(), "0201", "0621",
         MehrdeutigeVorwahlMeldung("Mannheim und Ludwigshafen")},
        {"Ziel leer", test::Ruhrgebiet(), "0201", "", ""},
        {"eigene leer", test::Ruhrgebiet(), "", "0201", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Vorwahlanwendung t(fall.daten);
        t.f().AktuelleZone = ZoneD2;
        t.f().OrtVon.text = fall.von;
        t.f().OrtNach.text = fall.nach;
        EXPECT_EQ(ZoneBestimmen(t.anwendung), fall.meldung);
        EXPECT_EQ(t.f().AktuelleZone, ZoneD2);
        EXPECT_EQ(t.plattform.Meldungstexte(),
                  fall.meldung.empty() ? std::vector<std::string>{} : std::vector<std::string>{fall.meldung});
    }
}

TEST(ZoneBestimmen, BeschaedigterZonensatz) {
    // Essen (entry 1) gets a damaged record position; its file position 4
    // holds it (offset 3).
    struct Fall {
        const char* name;
        std::optional<std::int32_t> position; // nullopt: keep
        bool dateiLoeschen;
        bool fehlt; // number entry switched off
        int zone;   // otherwise the zone found
    };
    const std::vector<Fall> faelle{
        {"Position 0", 0, false, true, ZoneD2},
        // A position before the start or beyond the end makes the whole
        // file faulty at start-up: its zones would be read from zeros.
        {"Position negativ", -5, false, true, ZoneD2},
        {"Datei verschwunden", std::nullopt, true, true, ZoneD2},
        {"hinter dem Dateiende", 1'000'000, false, true, ZoneD2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto bytes = test::VorwahlDat(test::Ruhrgebiet());
        if (fall.position) {
            test::Bytebild b{bytes};
            b.i32An(3, *fall.position);
            bytes = b.d;
        }
        test::Testanwendung t;
        t.ordner.Schreiben("vorwahl.dat", bytes);
        VorwahlenLaden(t.anwendung);
        // Removing the file after a successful load shows that the zone lookup reads the file
        // again. Losing it then switches number entry off just like a damaged position does.
        if (fall.dateiLoeschen) {
            std::filesystem::remove(t.ordner.pfad() / "vorwahl.dat");
        }
        t.f().AktuelleZone = ZoneD2;
        t.f().OrtVon.text = "0201";
        t.f().OrtNach.text = "0208";
        EXPECT_EQ(ZoneBestimmen(t.anwendung), "");
        EXPECT_EQ(t.z().VorwahlFehlt, fall.fehlt);
        EXPECT_EQ(t.f().OrtNach.sichtbar, !fall.fehlt);
        EXPECT_EQ(t.f().AktuelleZone, fall.zone);
        EXPECT_TRUE(t.plattform.meldungen.empty());
    }
}

TEST(ZoneBestimmen, RiesigeZaehlerHinterDemDateiende) {
    // A record whose counts run past the end: the file is cut, so it is
    // faulty as a whole and no zone is taken from zeros.
    auto bytes = test::VorwahlDat({{"201", {}}, {"208", {}}});
    // The position points one byte past the end of the original data, into the bytes appended
    // below.
    const auto position = static_cast<std::int32_t>(bytes.size()) + 1;
    test::Bytebild b{bytes};
    b.i32An(3, position);
    // The appended count and one code word make the record's counts run past the file's end.
    b.i16(32767);
    b.i16(CodewortAusVorwahl(201));
    test::Testanwendung t;
    t.ordner.Schreiben("vorwahl.dat", b.d);
    VorwahlenLaden(t.anwendung);
    EXPECT_TRUE(t.z().VorwahlFehlt);
    t.f().OrtVon.text = "0201";
    t.f().AktuelleZone = ZoneD2;
    // Neither an own-code target nor a neighbour gives a zone, so the preset D2 remains.
    for (const char* nach : {"0201", "0208"}) {
        t.f().OrtNach.text = nach;
        EXPECT_EQ(ZoneBestimmen(t.anwendung), "");
        EXPECT_EQ(t.f().AktuelleZone, ZoneD2) << nach;
    }
}

// A mobile code in the caller's field is refused with an information message, the field is cleared
// and focused again, and the zone is kept. A real area code then gives 50 km to "0208".
TEST(NummernfeldVerlassen, MobilnummerAlsEigeneVorwahlWirdAbgewiesen) {
    Vorwahlanwendung t;
    t.f().OrtVon.text = "0171";
    t.f().OrtNach.text = "0208";
    t.f().AktuelleZone = ZoneD2;
    OrtVonVerlassen(t.anwendung);
    ASSERT_EQ(t.plattform.meldungen.size(), 1u);
    EXPECT_EQ(t.plattform.meldungen[0].text,
              "Zarn ist ein Programm für CallByCall-Gespräche aus dem Festnetz.\r\n"
              "Handy-Tarife sind wegen der zahlreichen Tarifvarianten nicht erfaßt.\r\n"
              "Bitte geben Sie daher in diesem Feld Ihre Ortsnetzvorwahl an!");
    EXPECT_EQ(t.plattform.meldungen[0].symbol, Symbol::Information);
    EXPECT_EQ(t.f().OrtVon.text, "");
    EXPECT_EQ(t.f().fokus, Fokus::OrtVon);
    EXPECT_EQ(t.f().AktuelleZone, ZoneD2);

    t.f().OrtVon.text = "0201";
    OrtVonVerlassen(t.anwendung);
    EXPECT_EQ(t.f().AktuelleZone, Zone50km);
}

// While the typed numbers still match the chosen partner's stored code, the choice stays. A
// different number clears the choice and its text. The stored partner data is not changed, and the
// partner is not marked as altered.
TEST(NummernfeldVerlassen, GeaenderteNummerHebtPartnerwahlAuf) {
    Vorwahlanwendung t;
    t.f().OrtVon.text = "0201";
    t.p().PartnerDaten = {"", ", Vorwahl 0208, Zone 1"};
    t.f().LogPartner.Hinzufuegen("Oma", 1);
    t.f().LogPartner.Waehlen(0);
    t.f().AktuelleZone = Zone50km;

    t.f().OrtNach.text = "0208";
    OrtNachVerlassen(t.anwendung);
    EXPECT_EQ(t.f().LogPartner.gewaehlt, 0) << "the inputs still describe Oma";

    t.f().OrtNach.text = "030";
    OrtNachVerlassen(t.anwendung);
    EXPECT_EQ(t.f().AktuelleZone, ZoneFern);
    EXPECT_EQ(t.f().LogPartner.gewaehlt, -1);
    EXPECT_EQ(t.f().LogPartner.text, "");
    EXPECT_EQ(t.p().PartnerDaten[1], ", Vorwahl 0208, Zone 1");
    EXPECT_FALSE(t.f().PartnerGeaendert);
}

TEST(NummernfeldTasten, EnterUndBuchstaben) {
    struct Fall {
        const char* name;
        bool vonFeld;
        char32_t taste;
        bool dauerAktiv;
        bool verbraucht;
        Fokus fokus;
    };
    // Enter moves the focus forward, from the caller's field to the called one and from there to
    // the duration. Digits and '-' are passed on (not consumed). Letters, umlauts included, are
    // swallowed without moving the focus.
    for (const Fall& fall : {Fall{"Von Enter", true, 13, true, true, Fokus::OrtNach},
                             Fall{"Von Ziffer", true, U'5', true, false, Fokus::Keiner},
                             Fall{"Von Buchstabe", true, U'A', true, true, Fokus::Keiner},
                             Fall{"Nach Enter", false, 13, true, true, Fokus::Dauer},
                             Fall{"Nach Minus", false, U'-', true, false, Fokus::Keiner},
                             Fall{"Nach Umlaut", false, U'ä', true, true, Fokus::Keiner}}) {
        SCOPED_TRACE(fall.name);
        Vorwahlanwendung t;
        t.f().Dauer.aktiv = fall.dauerAktiv;
        const bool verbraucht =
            fall.vonFeld ? OrtVonTaste(t.anwendung, fall.taste) : OrtNachTaste(t.anwendung, fall.taste);
        EXPECT_EQ(verbraucht, fall.verbraucht);
        EXPECT_EQ(t.f().fokus, fall.fokus);
    }
    // Enter with the duration disabled leaves the field at once.
    Vorwahlanwendung t;
    t.f().Dauer.aktiv = false;
    t.f().OrtNach.text = "0208";
    EXPECT_TRUE(OrtNachTaste(t.anwendung, 13));
    // Leaving the field by Enter also works out the zone for "0208".
    EXPECT_EQ(t.f().AktuelleZone, Zone50km);
}

} // namespace
} // namespace zarn
