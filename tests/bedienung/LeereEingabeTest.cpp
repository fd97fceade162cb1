// An empty input is the first thing a fuzzer tries, and a file truncated to
// nothing is common after a failed copy: every reader takes it as what it
// is (missing, faulty or empty), never as data and never with a crash.

#include "Zonenbilder.h"
#include "bedienung/Partner.h"
#include "einstellungen/Einstellungen.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Gespraechspreis.h"
#include "zonen/AuslandDatei.h"
#include "zonen/Tarifstand.h"
#include "zonen/Textdatei.h"
#include "zonen/VorwahlDatei.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

const Dateiinhalt kLeer;

TEST(LeereEingabe, BinaereDatendateienSindFehlerhaftOderOhneTarif) {
    const auto anbieter = AnbieterLaden(&kLeer);
    ASSERT_FALSE(anbieter.has_value());
    EXPECT_EQ(anbieter.error().art, AnbieterFehler::DateiFehlerhaft);
    EXPECT_TRUE(anbieter.error().meldung.starts_with("Fehler in Datei anbieter.dat\r\n"));

    const auto vorwahl = VorwahlDateiLesen(&kLeer);
    ASSERT_FALSE(vorwahl.has_value());
    EXPECT_FALSE(vorwahl.error().beschreibung.empty());

    // Counts beyond the end read as zero: a list without countries.
    const auto ausland = AuslandDateiLesen(&kLeer);
    ASSERT_TRUE(ausland.has_value());
    EXPECT_EQ(ausland->laenderzahl, 0);
    EXPECT_TRUE(ausland->laender.empty());

    Anbieterverzeichnis verzeichnis;
    verzeichnis.anbieter.resize(1);
    verzeichnis.anbieter[0].AktuellerTarif.Tabellennummer = 1;
    verzeichnis.anbieter[0].AktuellerTarif.Gueltigkeitstext = " ";
    Tagestarif tarif;
    for (const int zone : {ZoneNah, ZoneFern, ZoneAusland}) {
        const Preiskontext kontext{&verzeichnis, kLeer, zone, [](std::int32_t) { return 1; }};
        EXPECT_TRUE(Gespraechspreis(kontext, tarif, 2003y / June / 4, 0, 36000, 60).keinTarif());
        EXPECT_TRUE(Minutenpreis(kontext, tarif, 2003y / June / 4, 0, 36000).keinTarif());
    }

    EXPECT_EQ(Tarifstandtext(&kLeer), "");
}

TEST(LeereEingabe, TextdateienSindLeer) {
    Einstellungen einstellungen;
    einstellungen.LadenAusText("");
    EXPECT_EQ(einstellungen.profile().size(), static_cast<std::size_t>(kEingebauteProfile));
    einstellungen.Normalisieren();
    Einstellungen vorgaben;
    vorgaben.Normalisieren();
    EXPECT_EQ(einstellungen.Zeilen(), vorgaben.Zeilen());

    test::Testanwendung t;
    t.ordner.Schreiben("ZARN.DAT", std::string());
    const Textdateiinhalt zarnDat = TextdateiLesen(t.ordner.pfad() / "ZARN.DAT");
    EXPECT_EQ(zarnDat.zustand, Textdateiinhalt::Zustand::Gelesen);
    EXPECT_TRUE(zarnDat.zeilen.empty());
    PartnerLaden(t.anwendung);
    EXPECT_EQ(t.f().LogPartner.anzahl(), 0);
    EXPECT_TRUE(t.plattform.meldungen.empty());
}

} // namespace
} // namespace zarn
