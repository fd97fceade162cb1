/*
 * Tests Waehlen in the variant that hands the dial string to the platform's Anrufen request
 * instead of opening an address. The fixture writes one provider with a flat tariff, starts a Kern
 * on them, makes OrtNach visible and active, and sets Null to 1. As a result, the dial string for
 * 0201-123456 starts with a 0 and a comma. The platform double records each request and returns
 * the result set in anrufergebnis.
 */
#include "dialing/Waehlen.h"

#include <gtest/gtest.h>

#include "PlattformAttrappe.h"
#include "main/Kern.h"
#include "main/Programmordner.h"
#include "main/Start.h"
#include "tariff/Testdaten.h"

namespace zarn {
namespace {

using namespace std::chrono;
using test::Slot;
using test::Tarif;

class Waehlhilfe : public testing::Test {
protected:
    Waehlhilfe() : ordner_("waehlen"), uhr_(2003y / June / 4, 10 * 3600) {
        ordner_.Schreiben("anbieter.dat", test::AnbieterDat({{"Sparruf", {Tarif{.kennzahl = "01013"}}}}));
        ordner_.Schreiben("tarife.dat", test::TarifeDat({test::UeberallGleich({Slot(24, 0.06f)})}));
        kern_ = std::make_unique<Kern>(ordner_.pfad(), plattform_, uhr_);
        Starten(*kern_, StartoptionenAusArgumenten({}), std::string());
        auto& f = kern_->fenster;
        f.OrtNach.sichtbar = true;
        f.OrtNach.aktiv = true;
        f.fokus = Fokus::Keiner;
        // Null set to 1 adds the leading 0 and comma checked in the expected dial string.
        kern_->einstellungen[Null] = "1";
        // Messages left from start-up are cleared, so each test counts only its own.
        plattform_.meldungen.clear();
    }

    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    std::unique_ptr<Kern> kern_;
};

TEST_F(Waehlhilfe, OhneNummerWirdNichtsGewaehlt) {
    auto& f = kern_->fenster;
    f.OrtNach.text = "";
    Waehlen(*kern_);
    EXPECT_TRUE(plattform_.anrufe.empty());
    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_EQ(plattform_.meldungen[0].text, "Keine Telefonnummer angegeben");
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Information);
    EXPECT_EQ(f.fokus, Fokus::OrtNach);
    // The panel stays as it was.
    EXPECT_EQ(f.AnbieterAuto, 1);
}

TEST_F(Waehlhilfe, AnfrageUndAbgelehnteAnfragen) {
    const struct {
        int ergebnis;
        const char* meldung; // nullptr: accepted, no message
    } faelle[] = {
        {0, nullptr},
        {-2, "Fehler beim Wählen: Keine Windows Telefon Applikation gefunden."},
        {-3, "Fehler beim Wählen: Die Warteschlange von Wählanfragen ist voll."},
        {-4, "Fehler beim Wählen: Ungültige Telefonnummer."},
        {-1, "Fehler beim Wählen: Unbekannter Fehler."},
        {1, "Fehler beim Wählen: Unbekannter Fehler."},
    };
    // Every result, accepted or refused, switches the panel to the provider shown in detail and
    // sets NeuBerechnen; only the message differs per result code.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.ergebnis);
        auto& f = kern_->fenster;
        plattform_.meldungen.clear();
        plattform_.anrufe.clear();
        plattform_.anrufergebnis = fall.ergebnis;
        f.AnbieterAuto = 1;
        f.AnbieterWahl.aktiv = false;
        f.fokus = Fokus::Keiner;
        f.OrtNach.text = "0201-123456";
        Waehlen(*kern_);
        ASSERT_EQ(plattform_.anrufe.size(), 1u);
        // The dial string is 0 and a comma, then the provider code, then the number without its
        // hyphen.
        EXPECT_EQ(plattform_.anrufe[0].waehlstring, "0,010130201123456");
        EXPECT_EQ(plattform_.anrufe[0].anwendung, "Zarn V5.4a");
        // The call goes through the provider shown in detail.
        EXPECT_EQ(f.AnbieterAuto, 0);
        EXPECT_TRUE(f.AnbieterWahl.aktiv);
        EXPECT_EQ(f.fokus, Fokus::AnbieterWahl);
        EXPECT_TRUE(f.NeuBerechnen);
        if (fall.meldung == nullptr) {
            EXPECT_TRUE(plattform_.meldungen.empty());
        } else {
            // A refused request shows one message with no symbol and an OK button.
            ASSERT_EQ(plattform_.meldungen.size(), 1u);
            EXPECT_EQ(plattform_.meldungen[0].text, fall.meldung);
            EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Keins);
            EXPECT_EQ(plattform_.meldungen[0].knoepfe, Knoepfe::Ok);
        }
    }
}

TEST_F(Waehlhilfe, OhneTelefonieLehntDiePlattformAlsFehlendeAnwendungAb) {
    // A platform that does not override the request, as the batch platform.
    EXPECT_EQ(plattform_.Plattform::Anrufen("0,01013", "Zarn V5.4a"), -2);
}

} // namespace
} // namespace zarn
