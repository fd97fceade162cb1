/*
 * Builds the base source into files and reads each file back with the program's readers, comparing
 * field by field against the parsed source and against literals from the text. Tariff tables are
 * looked up both through raw entry positions and through TariftabelleLaden, as pricing does, with
 * the date picking the working-day or weekend table. JSON Patch variants cover an area code
 * without zone lists, and a shared table that is renamed and moved, which must leave every byte as
 * it was.
 */
#include "zarn-daten/Schreiber.h"

#include "Testquellen.h"
#include "basis/Zeichensatz.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Tariftabelle.h"
#include "zonen/AuslandDatei.h"
#include "zonen/Tarifstand.h"
#include "zonen/VorwahlDatei.h"

#include <gtest/gtest.h>

#include <bit>

// The program's own readers read back exactly what the source says: one test
// per file format, all on the same small source.

namespace zarn::daten {
namespace {

using test::kGrundquelle;

// The parsed source gives the expected values and the built files the bytes under test. Both come
// from the same text, and each test gets a fresh fixture.
class GebauteGrundquelle : public testing::Test {
protected:
    Quelle quelle = test::QuelleAus(kGrundquelle);
    Dateisatz dateien = test::Gebaut(kGrundquelle);
};

TEST_F(GebauteGrundquelle, AnbieterDatLiefertDieTarifeDerQuelle) {
    const auto verzeichnis = AnbieterLaden(&dateien.anbieter);
    ASSERT_TRUE(verzeichnis.has_value()) << verzeichnis.error().meldung;
    ASSERT_EQ(verzeichnis->anzahl(), 2);
    // Records are compared by index, so the directory and each tariff block must keep the order
    // the source gives.
    for (std::size_t i = 0; i < quelle.anbieter.size(); ++i) {
        SCOPED_TRACE(i);
        const Anbieter& a = quelle.anbieter[i];
        EXPECT_EQ(verzeichnis->anbieter[i].Name, a.name);
        const auto saetze = TarifblockLesen(dateien.anbieter, verzeichnis->anbieter[i].Tarifblockposition);
        ASSERT_EQ(saetze.size(), a.tarife.size());
        for (std::size_t t = 0; t < saetze.size(); ++t) {
            const TarifSatz& s = saetze[t];
            const Tarif& q = a.tarife[t];
            EXPECT_EQ(s.Tarifname, q.name);
            EXPECT_EQ(s.Kennzahl, q.kennzahl);
            EXPECT_EQ(s.Tabellennummer, q.tabelle);
            EXPECT_EQ(s.GueltigAb, q.gueltigAb);
            EXPECT_EQ(s.GueltigBis, q.gueltigBis);
            EXPECT_EQ(s.Merkmale, q.merkmale);
            EXPECT_EQ(s.Mindestumsatz, q.mindestumsatz);
            EXPECT_EQ(s.Zusatzbetrag, q.zusatzbetrag);
            // The reserve value is stored as four raw bytes, and bit_cast turns them back into the
            // source's number for the comparison.
            EXPECT_EQ(std::bit_cast<std::int32_t>(s.Reservewert), q.reservewert);
            EXPECT_EQ(s.Homepage, q.homepage);
            EXPECT_EQ(s.Reservetext1, q.reservetext1);
            EXPECT_EQ(s.Hotline, q.hotline);
            EXPECT_EQ(s.Mail, q.mail);
            EXPECT_EQ(s.Ortsnetze, q.ortsnetze);
            EXPECT_EQ(s.Reservezahl, q.reservezahl);
            EXPECT_EQ(s.Anmeldung, q.anmeldung);
            EXPECT_EQ(s.Reservetext2, q.reservetext2);
        }
    }
    // Spot checks against the literal source, so that a fault shared by
    // parser and writer does not hide.
    const auto erster = TarifblockLesen(dateien.anbieter, verzeichnis->anbieter[0].Tarifblockposition);
    EXPECT_EQ(erster[0].GueltigBis, "2003-12-31");
    // The source's 7 comes back as 7, 0, 0, 0, least significant byte first.
    EXPECT_EQ(erster[0].Reservewert, (std::array<std::uint8_t, 4>{7, 0, 0, 0}));
    EXPECT_EQ(erster[1].Mindestumsatz, 9.5f);
    // A tariff without gueltig_ab reads back as 0000-00-00.
    EXPECT_EQ(erster[1].GueltigAb, "0000-00-00");
}

TEST_F(GebauteGrundquelle, TarifeDatLiefertDieSlotsJederZoneUndGruppe) {
    const std::span<const std::uint8_t> tarife(dateien.tarife);
    EXPECT_EQ(Tabellenzahl(tarife), 2);
    const Slotliste tag = *quelle.rate("tag");
    const Slotliste eu = *quelle.rate("eu");
    // Fern's table is written in place in the source, so its slots are taken from the parsed table
    // rather than from raten.
    const Slotliste fern = quelle.tabellen[0].inland[2].werktag.slots;

    struct Fall {
        const char* name;
        int tabelle;
        int zone; // Zone index of the main window, ZoneAusland for groups
        int gruppe;
        bool wochenende;
        const Slotliste* slots; // nullptr = no table
    };
    // Slots list bis, minute, verbindung and the two billing intervals. As these expectations
    // show, a source slot without takt holds 60 and 60.
    const Slotliste ortWochenende = {{24, 0, 0.1f, 60, 60}};
    const Slotliste gruppe2 = {{24, 0.3f, 0, 30, 30}};
    // A null slots pointer expects a position of zero or below, meaning no table for that day. The
    // 200 km and Mobilbox cases expect their entries to reach the Fern and Nah tables.
    const Fall faelle[] = {
        {"Nah Werktag", 1, ZoneNah, 0, false, &tag},
        {"Nah Wochenende", 1, ZoneNah, 0, true, &tag},
        {"Fern", 1, ZoneFern, 0, false, &fern},
        {"bis 200 km liest Fern", 1, Zone200km, 0, false, &fern},
        {"Mobilbox liest Nah", 1, ZoneMobilbox, 0, false, &tag},
        {"Fern ohne Wochenende", 1, ZoneFern, 0, true, nullptr},
        {"50km fehlt", 1, Zone50km, 0, false, nullptr},
        {"Ort fehlt in 1", 1, ZoneOrt, 0, false, nullptr},
        {"Ort in 2", 2, ZoneOrt, 0, false, &tag},
        {"Ort Wochenende in 2", 2, ZoneOrt, 0, true, &ortWochenende},
        {"Gruppe 1", 1, ZoneAusland, 1, false, &eu},
        {"Gruppe 2", 1, ZoneAusland, 2, false, &gruppe2},
        {"Gruppe 1 in 2", 2, ZoneAusland, 1, false, &eu},
        {"Gruppe 1 in 2 ohne Wochenende", 2, ZoneAusland, 1, true, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TarifeIndex index = TabellenIndex(tarife, f.tabelle);
        // Group g's entry lies 8 * (g - 1) after the start of the foreign block. Inland zones lie
        // at their Zonenabstand from the start of the domestic block.
        const std::int64_t eintrag =
            f.zone == ZoneAusland ? index.ausland + 8 * (f.gruppe - 1) : index.inland + Zonenabstand(f.zone);
        const Eintrag e = EintragLesen(tarife, eintrag);
        const std::int32_t position = f.wochenende ? e.wochenende : e.werktag;
        if (f.slots == nullptr) {
            EXPECT_LE(position, 0);
            continue;
        }
        ASSERT_GT(position, 0);
        const Ratentabelle r = RatentabelleLesen(tarife, position);
        ASSERT_EQ(r.anzahl, static_cast<int>(f.slots->size()));
        EXPECT_TRUE(r.endetUm24);
        for (int i = 0; i < r.anzahl; ++i) {
            const Slot& s = (*f.slots)[static_cast<std::size_t>(i)];
            // Zeitfenster is given the connection price before the minute price, the reverse of
            // the slot's order.
            EXPECT_EQ(r.fenster[static_cast<std::size_t>(i)],
                      (Zeitfenster{s.bis, s.verbindung, s.minute, s.takt1, s.takt2}));
        }
    }
    // Tables named in `raten` are stored once.
    EXPECT_EQ(EintragLesen(tarife, TabellenIndex(tarife, 1).inland).werktag,
              EintragLesen(tarife, TabellenIndex(tarife, 2).inland + Zonenabstand(ZoneOrt)).werktag);
}

// TariftabelleLaden returns the tariff's validity text when it loads a table and empty text when
// it loads none. The table number comes from the tariff.
TEST_F(GebauteGrundquelle, TariftabelleLadenPreistMitDemGebautenTarif) {
    const auto ausland = AuslandDateiLesen(std::span<const std::uint8_t>(dateien.ausland));
    ASSERT_TRUE(ausland.has_value());
    TarifSatz tarif;
    tarif.Tabellennummer = 1;
    tarif.Gueltigkeitstext = "gültig";
    struct Fall {
        const char* name;
        int zone;
        int land; // row in ausland.dat for zone 9
        Datum datum;
        float minuteSlot1; // Minutenpreis of slot index 1, NaN = no tariff
    };
    using namespace std::chrono;
    // NaN marks the cases expected to load nothing, and std::isnan picks them out below.
    const float keiner = std::numeric_limits<float>::quiet_NaN();
    // 4 June 2003 is a Wednesday and 7 June a Saturday. Fern has no weekend table, so the Saturday
    // case loads nothing.
    const Fall faelle[] = {
        {"Fern am Mittwoch", ZoneFern, 0, 2003y / June / 4, 0.049f},
        {"Fern am Samstag", ZoneFern, 0, 2003y / June / 7, keiner},
        {"Nah am Pfingstmontag", ZoneNah, 0, 2003y / June / 9, 0.015f},
        {"Österreich", ZoneAusland, 0, 2003y / June / 4, keiner}, // one slot only
        {"Vereinigte Staaten", ZoneAusland, 1, 2003y / June / 4, keiner},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Preiskontext kontext;
        kontext.tarifeDat = dateien.tarife;
        kontext.zone = f.zone;
        // The group for a table number comes from the case's country row. The lambda runs only
        // inside this iteration, while f is alive.
        kontext.auslandsTarifgruppe = [&](std::int32_t k) { return ausland->gruppe(f.land, k); };
        Tagestarif tagestarif;
        const std::string text = TariftabelleLaden(kontext, tagestarif, f.datum, tarif);
        // Each foreign table here has one slot, so slot 0 is checked. Österreich's group 1 reaches
        // "eu", and the second country's group 2 reaches the in-place 0.3 table with 30-second
        // intervals.
        if (f.zone == ZoneAusland) {
            ASSERT_EQ(text, "gültig");
            EXPECT_EQ(tagestarif.Fenster[0].EndeStunde, 24);
            EXPECT_EQ(tagestarif.Fenster[0].Minutenpreis, f.land == 0 ? 0.0599f : 0.3f);
            EXPECT_EQ(tagestarif.Fenster[0].Takt1, f.land == 0 ? 60 : 30);
        } else if (std::isnan(f.minuteSlot1)) {
            EXPECT_EQ(text, "");
        } else {
            ASSERT_EQ(text, "gültig");
            EXPECT_EQ(tagestarif.Fenster[1].Minutenpreis, f.minuteSlot1);
        }
    }
}

TEST_F(GebauteGrundquelle, VorwahlDatLiefertVorwahlenUndZonenlisten) {
    const auto datei = VorwahlDateiLesen(std::span<const std::uint8_t>(dateien.vorwahl));
    ASSERT_TRUE(datei.has_value()) << datei.error().beschreibung;
    // Area codes are stored without the leading 0 and in source order, with 02129 ahead of its
    // prefix 0212.
    EXPECT_EQ(datei->ortsnetze, (std::vector<std::string>{"2129", "212", "201", "30"}));
    const std::array<std::vector<std::string>, 3> erwartet = {
        std::vector<std::string>{"201", "208"}, std::vector<std::string>{"2"}, std::vector<std::string>{"3"}};
    // Index 2 is 0201. Its three lists, for nah, 50km and 200km, also come back without leading
    // zeros.
    const auto zonen0201 = ZonenlistenLesen(dateien.vorwahl, datei->zonensatzpositionen[2]);
    ASSERT_TRUE(zonen0201.has_value());
    EXPECT_EQ(zonen0201->listen, erwartet);
    const auto zonen030 = ZonenlistenLesen(dateien.vorwahl, datei->zonensatzpositionen[3]);
    ASSERT_TRUE(zonen030.has_value());
    EXPECT_EQ(zonen030->listen[0], std::vector<std::string>{"30"});
    EXPECT_TRUE(zonen030->listen[1].empty());
    // 030 is the last record and ends the file: its ende is one past the last byte, counted from
    // 1.
    EXPECT_EQ(zonen030->ende - 1, static_cast<std::int64_t>(dateien.vorwahl.size()));
}

TEST_F(GebauteGrundquelle, VorwahlOhneListenHatKeinenZonensatz) {
    // Removing 030's only list leaves it with none, and 0212 gets a single empty 200km list.
    const auto gebaut = test::Gebaut(test::Abgewandelt(R"([{"op":"remove","path":"/vorwahlen/3/nah"},
        {"op":"replace","path":"/vorwahlen/1","value":{"vorwahl":"0212","200km":[]}}])"));
    const auto datei = VorwahlDateiLesen(std::span<const std::uint8_t>(gebaut.vorwahl));
    ASSERT_TRUE(datei.has_value());
    // An area code without lists gets position 0, meaning no record.
    EXPECT_EQ(datei->zonensatzpositionen[3], 0);
    // One list given, even empty, makes a record with all three lists.
    ASSERT_GT(datei->zonensatzpositionen[1], 0);
    const auto zonen = ZonenlistenLesen(gebaut.vorwahl, datei->zonensatzpositionen[1]);
    ASSERT_TRUE(zonen.has_value());
    EXPECT_EQ(zonen->anzahlen, (std::array<std::int16_t, 3>{0, 0, 0}));
}

TEST_F(GebauteGrundquelle, AuslandDatLiefertLaenderUndGruppen) {
    const auto datei = AuslandDateiLesen(std::span<const std::uint8_t>(dateien.ausland));
    ASSERT_TRUE(datei.has_value()) << datei.error().beschreibung;
    EXPECT_TRUE(datei->vollstaendig);
    EXPECT_EQ(datei->laenderzahl, 2);
    // There are two columns, matching the source's two table numbers.
    EXPECT_EQ(datei->spaltenzahl, 2);
    EXPECT_EQ(datei->laender[0].name, "Österreich");
    EXPECT_EQ(Laendereintrag(datei->laender[0]), "Österreich 0043");
    EXPECT_EQ(Laendereintrag(datei->laender[1]), "Vereinigte Staaten 001 ...");
    EXPECT_EQ(Vorwahlliste(datei->laender[1]), "1:1808:");
    EXPECT_EQ(datei->gruppe(0, 1), 1);
    EXPECT_EQ(datei->gruppe(0, 2), 1);
    EXPECT_EQ(datei->gruppe(1, 1), 2);
    // The second country has no group in column 2, which reads as 0.
    EXPECT_EQ(datei->gruppe(1, 2), 0);
    // "Ö" is one byte in the file.
    EXPECT_EQ(dateien.ausland[4 + 2 * 2 * 2 + 2], 0xD6);
}

TEST_F(GebauteGrundquelle, DatumDatIstDerStandMitCrLf) {
    EXPECT_EQ(std::string(dateien.datum.begin(), dateien.datum.end()), "2003-06-04 12:30\r\n");
    // The date of the stored stand is turned into the day.month.year form of the title line.
    EXPECT_EQ(Tarifstandtext(&dateien.datum), "Zarn V5.4a - Tarifstand 04.06.2003 12:30");
}

TEST(DateienSchreiben, GleicheQuelleGibtGleicheBytes) {
    // Renaming a shared table and reordering keys changes nothing in the files.
    const auto umbenannt = test::Abgewandelt(R"([
        {"op":"move","from":"/raten/tag","path":"/raten/abend"},
        {"op":"replace","path":"/tabellen/0/inland/Ort/werktag","value":"abend"},
        {"op":"replace","path":"/tabellen/1/inland/Nah/werktag","value":"abend"},
        {"op":"replace","path":"/tabellen/1/inland/Nah/wochenende","value":"abend"}])");
    // a and b come from the same text, which shows the build is deterministic. In c, the move puts
    // the renamed key at the end of raten, so both name and key order change, and the bytes must
    // still be equal.
    const Dateisatz a = test::Gebaut(kGrundquelle);
    const Dateisatz b = test::Gebaut(kGrundquelle);
    const Dateisatz c = test::Gebaut(umbenannt);
    const auto aa = a.alle(), bb = b.alle(), cc = c.alle();
    for (std::size_t i = 0; i < aa.size(); ++i) {
        SCOPED_TRACE(kDateinamen[i]);
        EXPECT_EQ(*aa[i], *bb[i]);
        EXPECT_EQ(*aa[i], *cc[i]);
    }
}

} // namespace
} // namespace zarn::daten
