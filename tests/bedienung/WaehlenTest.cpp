/*
 * Tests Waehlen, which turns the number in the OrtNach field into a tel: address and opens it
 * through the platform, together with the helpers TelAdresse and Waehlfehlertext. The fixture
 * Waehlumgebung supplies an application and a platform double that records opened addresses and
 * messages and can be told to fail opening. A successful dial switches the panel to the provider
 * shown in detail and marks it for recalculation. A refusal leaves the panel untouched and shows
 * the failure text followed by TelefonieHinweis.
 */
#include "bedienung/Waehlen.h"

#include "Waehlumgebung.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using Waehlhilfe = test::Waehlumgebung<>;

TEST_F(Waehlhilfe, OhneNummerWirdNichtsGewaehlt) {
    auto& f = anwendung_->fenster;
    f.OrtNach.text = "";
    // Telefonie is set to tel, so the empty number is the only reason for refusing.
    anwendung_->einstellungen[Einstellung::Telefonie] = kTelefonieTel;
    Waehlen(*anwendung_);
    // An empty number stops before any address is opened; focus goes to the field that needs
    // filling in.
    EXPECT_TRUE(plattform_.geoeffnet.empty());
    ASSERT_EQ(plattform_.meldungen.size(), 1u);
    EXPECT_EQ(plattform_.meldungen[0].text, "Keine Telefonnummer angegeben");
    EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Information);
    EXPECT_EQ(f.fokus, Fokus::OrtNach);
    // The panel stays as it was.
    EXPECT_EQ(f.AnbieterAuto, 1);
}

// A failing open under tel and the keine setting both end in a message; under keine nothing is
// opened at all, even though opening would succeed.
TEST_F(Waehlhilfe, TelAdresseOderKeineTelefonie) {
    const struct {
        const char* telefonie;
        bool oeffnenGelingt;
        std::vector<std::string> geoeffnet;
        const char* meldung; // nullptr: accepted, no message
    } faelle[] = {
        {"tel", true, {"tel:0,010120201123456"}, nullptr},
        {"tel",
         false,
         {"tel:0,010120201123456"},
         "Fehler beim Wählen: Kein Programm für tel:-Adressen gefunden."},
        {"keine", true, {}, "Fehler beim Wählen: Das Wählen ist abgeschaltet (Telefonie=keine in ZARN.INI)."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.telefonie) + (fall.oeffnenGelingt ? " gelingt" : " misslingt"));
        auto& f = anwendung_->fenster;
        // Messages, opened addresses and the panel are reset each round because a successful case
        // changes them.
        plattform_.meldungen.clear();
        plattform_.geoeffnet.clear();
        plattform_.oeffnenGelingt = fall.oeffnenGelingt;
        anwendung_->einstellungen[Einstellung::Telefonie] = fall.telefonie;
        f.AnbieterAuto = 1;
        f.AnbieterWahl.aktiv = false;
        f.fokus = Fokus::Keiner;
        Waehlen(*anwendung_);
        EXPECT_EQ(plattform_.geoeffnet, fall.geoeffnet);
        if (fall.meldung == nullptr) {
            // The call goes through the provider shown in detail.
            EXPECT_EQ(f.AnbieterAuto, 0);
            EXPECT_TRUE(f.AnbieterWahl.aktiv);
            EXPECT_EQ(f.fokus, Fokus::AnbieterWahl);
            // NeuBerechnen is set, so the panel is recalculated for the provider now selected.
            EXPECT_TRUE(f.NeuBerechnen);
            EXPECT_TRUE(plattform_.meldungen.empty());
        } else {
            // Nothing was dialled: the panel stays, the message tells how
            // to set up dialling.
            EXPECT_EQ(f.AnbieterAuto, 1);
            EXPECT_FALSE(f.AnbieterWahl.aktiv);
            EXPECT_EQ(f.fokus, Fokus::Keiner);
            ASSERT_EQ(plattform_.meldungen.size(), 1u);
            // The hint follows the failure text after a CRLF.
            EXPECT_EQ(plattform_.meldungen[0].text, std::string(fall.meldung) + "\r\n" + TelefonieHinweis());
            // The hint names both other Telefonie values, so the user learns how to turn dialling
            // on.
            EXPECT_NE(plattform_.meldungen[0].text.find("Telefonie=modem"), std::string::npos);
            EXPECT_NE(plattform_.meldungen[0].text.find("Telefonie=tel"), std::string::npos);
            EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Keins);
            EXPECT_EQ(plattform_.meldungen[0].knoepfe, Knoepfe::Ok);
        }
    }
}

TEST_F(Waehlhilfe, TelAdresseTraegtVorUndNachsatz) {
    anwendung_->einstellungen[Einstellung::Telefonie] = kTelefonieTel;
    anwendung_->einstellungen[Einstellung::WaehleVor] = "*31#";
    anwendung_->einstellungen[Einstellung::WaehleNach] = "#";
    Waehlen(*anwendung_);
    // The prefix and suffix wrap the whole dial string, and each # in them is percent-encoded as
    // %23.
    EXPECT_EQ(plattform_.geoeffnet, std::vector<std::string>{"tel:*31%230,010120201123456%23"});
}

// Digits, comma, plus, parentheses, dot, hyphen and * pass unchanged; blanks become %20, % itself
// becomes %25 so a typed escape is not taken as one, and each byte of a non-ASCII character is
// encoded on its own.
TEST(TelAdresse, ZeichenDieDieAdresseZerlegenWerdenKodiert) {
    const struct {
        const char* waehlstring;
        const char* adresse;
    } faelle[] = {
        {"0,010130201123456", "tel:0,010130201123456"},
        {"+49 (201) 12.34-5", "tel:+49%20(201)%2012.34-5"},
        {"*31#0201#", "tel:*31%230201%23"},
        // A parameter, a query, a path or a second scheme must not come in.
        {"0201;phone-context=x?y/z:", "tel:0201%3Bphone-context%3Dx%3Fy%2Fz%3A"},
        {"0201%41", "tel:0201%2541"},
        {"0201\xC3\xA4", "tel:0201%C3%A4"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(TelAdresse(fall.waehlstring), fall.adresse) << fall.waehlstring;
    }
}

// Any result code outside the known ones, positive or negative, falls back to the generic text.
TEST(Waehlfehlertext, JedeAblehnungHatIhrenText) {
    const struct {
        int ergebnis;
        const char* text;
    } faelle[] = {
        {kKeineTelefonanwendung, "Kein Programm für tel:-Adressen gefunden."},
        {kWarteschlangeVoll, "Die Warteschlange von Wählanfragen ist voll."},
        {kUngueltigeNummer, "Ungültige Telefonnummer."},
        {kAnrufUnbekannterFehler, "Unbekannter Fehler."},
        {1, "Unbekannter Fehler."},
        {-5, "Unbekannter Fehler."},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Waehlfehlertext(fall.ergebnis), fall.text) << fall.ergebnis;
    }
    // No telephony names what the setting lacks.
    EXPECT_EQ(Waehlfehlertext(kKeineTelefonanwendung, kTelefonieModem), "Kein Modem zum Wählen gefunden.");
    EXPECT_EQ(Waehlfehlertext(kKeineTelefonanwendung, kTelefonieKeine),
              "Das Wählen ist abgeschaltet (Telefonie=keine in ZARN.INI).");
}

} // namespace
} // namespace zarn
