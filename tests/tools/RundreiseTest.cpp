/*
 * Checks that nothing is lost when the JSON source and the binary file set are converted into each
 * other. A source is built into files, the files are dumped back to text with QuelleText, and that
 * text is built again. The two builds must match byte for byte, and the second dump must equal the
 * first. GleichGelesen then compares, through the program's own readers, everything it loads,
 * which also covers damaged files whose bytes a rebuild cannot reproduce. The sample source and,
 * when present, a folder of real files go through the same round trip and through the checks,
 * which must find nothing.
 */
#include "Testquellen.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Tariftabelle.h"
#include "zarn-daten/Leser.h"
#include "zarn-daten/Pruefung.h"
#include "zarn-daten/QuelleText.h"
#include "zonen/AuslandDatei.h"
#include "zonen/Tarifstand.h"
#include "zonen/VorwahlDatei.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <optional>

namespace zarn::daten {
namespace {

using test::kGrundquelle;

// Turns a file set back into source text. When the files cannot be described, the error is
// recorded as a non-fatal failure and the empty string is returned, so the caller's later
// comparisons fail instead of stopping the test.
std::string Ausgegeben(const Dateisatz& dateien) {
    const auto quelle = QuelleAusDateien(dateien);
    if (!quelle) {
        ADD_FAILURE() << quelle.error();
        return {};
    }
    return QuelleText(*quelle);
}

void GleicheBytes(const Dateisatz& a, const Dateisatz& b) {
    // Both sets are walked in the order alle() gives, and kDateinamen at the same index names the
    // file in the trace. The size comparison gives a readable message before the content
    // comparison, which reports only true or false.
    const auto aa = a.alle();
    const auto bb = b.alle();
    for (std::size_t i = 0; i < aa.size(); ++i) {
        SCOPED_TRACE(kDateinamen[i]);
        EXPECT_EQ(aa[i]->size(), bb[i]->size());
        EXPECT_TRUE(*aa[i] == *bb[i]);
    }
}

// The rate table the program would load for a table number, zone (or
// country row for zone 9) and day; nullopt = no table.
std::optional<std::vector<Zeitfenster>> Geladen(const Dateisatz& d, const AuslandDatei& ausland, int k,
                                                int zone, int land, bool wochenende) {
    // The lookup goes from the table number to an entry for the zone or the country's group, and
    // then to a rate table position for the day.
    const TarifeIndex index = TabellenIndex(d.tarife, k);
    std::int64_t eintrag = 0;
    if (zone == ZoneAusland) {
        // For zone 9, the group in column k of the country row picks the entry. Group 0, or a
        // table number without a foreign block, leaves nothing to load.
        const int g = ausland.gruppe(land, k);
        if (g == 0 || index.ausland <= 0) {
            return std::nullopt;
        }
        // Group entries lie 8 apart from the start of the foreign block: with index.ausland 100
        // and group 3, the entry is at 116. The 64-bit cast keeps a large group from overflowing
        // int.
        eintrag = index.ausland + 8 * static_cast<std::int64_t>(g - 1);
    } else {
        if (index.inland <= 0) {
            return std::nullopt;
        }
        eintrag = index.inland + Zonenabstand(zone);
    }
    const Eintrag e = EintragLesen(d.tarife, eintrag);
    const std::int32_t position = wochenende ? e.wochenende : e.werktag;
    // A position of zero or below means the entry has no table for that day.
    if (position <= 0) {
        return std::nullopt;
    }
    const Ratentabelle r = RatentabelleLesen(d.tarife, position);
    // Only the first anzahl windows are returned, so the unused slots of the fixed storage never
    // take part in a comparison.
    return std::vector<Zeitfenster>(r.fenster.begin(), r.fenster.begin() + r.anzahl);
}

// Prices compared by their bits, so that a NaN price equals itself.
bool GleicheBits(const std::optional<std::vector<Zeitfenster>>& a,
                 const std::optional<std::vector<Zeitfenster>>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    if (!a) {
        return true;
    }
    // Comparing the floats as bits also tells -0 from +0.
    auto gleich = [](const Zeitfenster& x, const Zeitfenster& y) {
        return x.EndeStunde == y.EndeStunde && x.Takt1 == y.Takt1 && x.Takt2 == y.Takt2 &&
               std::bit_cast<std::uint32_t>(x.Minutenpreis) == std::bit_cast<std::uint32_t>(y.Minutenpreis) &&
               std::bit_cast<std::uint32_t>(x.Verbindungspreis) ==
                   std::bit_cast<std::uint32_t>(y.Verbindungspreis);
    };
    // Passing both ends makes lists of different length unequal instead of reading past the
    // shorter one.
    return std::equal(a->begin(), a->end(), b->begin(), b->end(), gleich);
}

// The program reads from `b` everything it reads from `a`: titles,
// providers with their tariffs, the table of every table number, zone, day
// and country, area codes with their zone lists, countries with their groups.
void GleichGelesen(const Dateisatz& a, const Dateisatz& b) {
    EXPECT_EQ(Tarifstandtext(&a.datum), Tarifstandtext(&b.datum));

    const auto va = AnbieterLaden(&a.anbieter);
    const auto vb = AnbieterLaden(&b.anbieter);
    ASSERT_TRUE(va && vb);
    ASSERT_EQ(va->anzahl(), vb->anzahl());
    for (int i = 0; i < va->anzahl(); ++i) {
        const auto& pa = va->anbieter[static_cast<std::size_t>(i)];
        const auto& pb = vb->anbieter[static_cast<std::size_t>(i)];
        EXPECT_EQ(pa.Name, pb.Name);
        // Each side's tariff block is read at the position its own directory gives, so the blocks
        // may lie at different offsets as long as their records match.
        const auto ta = TarifblockLesen(a.anbieter, pa.Tarifblockposition);
        const auto tb = TarifblockLesen(b.anbieter, pb.Tarifblockposition);
        ASSERT_EQ(ta.size(), tb.size()) << pa.Name;
        for (std::size_t t = 0; t < ta.size(); ++t) {
            TarifSatz x = ta[t], y = tb[t];
            // Bitwise for the floats, so that NaN equals itself.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(x.Mindestumsatz),
                      std::bit_cast<std::uint32_t>(y.Mindestumsatz));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(x.Zusatzbetrag),
                      std::bit_cast<std::uint32_t>(y.Zusatzbetrag));
            // The float fields have already been checked bitwise, so zeroing them on both copies
            // lets operator== compare only the rest, and a NaN cannot make equal records differ.
            x.Mindestumsatz = y.Mindestumsatz = x.Zusatzbetrag = y.Zusatzbetrag = 0;
            EXPECT_TRUE(x == y) << pa.Name << " Tarif " << t;
        }
    }

    const auto la = AuslandDateiLesen(std::span<const std::uint8_t>(a.ausland));
    const auto lb = AuslandDateiLesen(std::span<const std::uint8_t>(b.ausland));
    ASSERT_TRUE(la && lb);
    ASSERT_EQ(la->laenderzahl, lb->laenderzahl);
    ASSERT_EQ(la->spaltenzahl, lb->spaltenzahl);
    for (int r = 0; r < la->laenderzahl; ++r) {
        EXPECT_EQ(la->laender[static_cast<std::size_t>(r)].name,
                  lb->laender[static_cast<std::size_t>(r)].name);
        EXPECT_EQ(la->laender[static_cast<std::size_t>(r)].vorwahlen,
                  lb->laender[static_cast<std::size_t>(r)].vorwahlen);
        for (int k = 1; k <= la->spaltenzahl; ++k) {
            EXPECT_EQ(la->gruppe(r, k), lb->gruppe(r, k));
        }
    }

    // A negative table count, as one of the damaged-file cases produces, counts as no tables on
    // either side.
    const int tabellen = std::max<int>(0, Tabellenzahl(a.tarife));
    ASSERT_EQ(tabellen, std::max<int>(0, Tabellenzahl(b.tarife)));
    for (int k = 1; k <= tabellen; ++k) {
        // Zone 9 is left out here, because it depends on a country row; the loop below covers it
        // for every row. The row argument 0 is ignored for inland zones.
        for (int zone : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) {
            for (bool wochenende : {false, true}) {
                EXPECT_TRUE(GleicheBits(Geladen(a, *la, k, zone, 0, wochenende),
                                        Geladen(b, *lb, k, zone, 0, wochenende)))
                    << "Tabelle " << k << " Zone " << zone << (wochenende ? " Wochenende" : " Werktag");
            }
        }
        for (int r = 0; r < la->laenderzahl; ++r) {
            for (bool wochenende : {false, true}) {
                EXPECT_TRUE(GleicheBits(Geladen(a, *la, k, ZoneAusland, r, wochenende),
                                        Geladen(b, *lb, k, ZoneAusland, r, wochenende)))
                    << "Tabelle " << k << " Land " << r;
            }
        }
    }

    const auto wa = VorwahlDateiLesen(std::span<const std::uint8_t>(a.vorwahl));
    const auto wb = VorwahlDateiLesen(std::span<const std::uint8_t>(b.vorwahl));
    ASSERT_TRUE(wa && wb);
    // Asserting equal names first means both files list the same area codes in the same order
    // before they are indexed side by side.
    ASSERT_EQ(wa->ortsnetze, wb->ortsnetze);
    for (std::size_t i = 0; i < wa->ortsnetze.size(); ++i) {
        // Record positions are not compared, only the lists found there. A record that one file
        // cannot read must be unreadable in the other too.
        const auto za = ZonenlistenLesen(a.vorwahl, wa->zonensatzpositionen[i]);
        const auto zb = ZonenlistenLesen(b.vorwahl, wb->zonensatzpositionen[i]);
        ASSERT_EQ(za.has_value(), zb.has_value()) << "vorwahlen[" << i << "]";
        if (za) {
            EXPECT_EQ(za->listen, zb->listen) << "vorwahlen[" << i << "]";
        }
    }
}

// Everything the files can hold, however odd: texts with every special
// character of the code page and its undefined bytes, floats without a
// short decimal form, -0, NaN and infinity, a table with seven slots and
// no 24, falling slot ends, billing intervals 0 and below, a table shared
// between a zone and a group and one named but used once, an empty group
// between used ones, a domestic block of empty lists only (no block), a
// table number without blocks that sets Tabellenzahl,
// area codes 0 and 65535, a zone record with three empty lists, a code
// without one, a country without codes, negative and out-of-table groups,
// more provider columns than tables.
const char* kGrenzfaelle = R"({
  "stand": "2003-06-04",
  "anbieter": [
    { "name": "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡ÿ", "verzeichnistext1": "\u0081\u008d\u008f\u0090\u009d\u0000\n",
      "tarife": [
        { "kennzahl": "0190 1", "tabelle": -3, "gueltig_ab": "", "gueltig_bis": "2003-02-30", "merkmale": -1,
          "mindestumsatz": -0.0, "zusatzbetrag": "0x7fc00001", "reservewert": 4294967295, "reservezahl": 32767 },
        { "name": "zweiter", "tabelle": 1, "merkmale": 4, "mindestumsatz": 0.1 }
      ] },
    { }
  ],
  "tabellen": [
    { "nummer": 5 },
    { "nummer": 1,
      "inland": {
        "Nah": { "werktag": [ { "bis": 1, "minute": 0.1 }, { "bis": 2, "minute": 0.2 }, { "bis": 3, "minute": 0.3 },
                              { "bis": 4, "minute": 0.4 }, { "bis": 5, "minute": 0.5 }, { "bis": 6, "minute": 0.6 },
                              { "bis": 7, "minute": 0.7 } ],
                 "wochenende": "geteilt" },
        "o2": { "wochenende": [ { "bis": 8, "minute": 0.01 }, { "bis": 8, "minute": 0.02 }, { "bis": 24, "minute": 0.03 } ] },
        "E+": { "werktag": "einmal" }
      } },
    { "nummer": 3,
      "inland": { "Nah": { "werktag": "leer", "wochenende": [] } },
      "ausland": [ {}, { "werktag": "geteilt", "wochenende": [ { "bis": 24, "minute": "0xff800000", "takt": [0, -5] } ] }, {} ] }
  ],
  "raten": {
    "geteilt": [ { "bis": 24, "minute": 1e-45, "verbindung": 3.4028235e38, "takt": [1, 32767] } ],
    "einmal": [ { "bis": 30, "minute": 0.0123456789 }, { "bis": 24, "minute": 0.1 } ],
    "unbenutzt": [ { "bis": 24, "minute": 9 } ],
    "leer": []
  },
  "vorwahlen": [
    { "vorwahl": "00", "nah": ["065535"] },
    { "vorwahl": "065535", "200km": ["00"] },
    { "vorwahl": "0201", "nah": [] },
    { "vorwahl": "089" }
  ],
  "auslandsspalten": 7,
  "laender": [
    { "name": "Ärmelkanal", "vorwahlen": ["1", "", "x", "1"], "gruppen": { "3": 3, "1": -2, "7": 1 } },
    { },
    { "name": "Nur Gruppe 2", "vorwahlen": ["99"], "gruppen": { "3": 2 } }
  ]
})";

// Equal bytes after build, dump and build show that the dump held everything the files do. An
// equal second dump shows that the text is a fixed point of the round trip.
TEST(Rundreise, BauenAusgebenBauenGibtGleicheBytes) {
    struct Fall {
        const char* name;
        const char* quelle;
    };
    for (const Fall& f : {Fall{"Grundquelle", kGrundquelle}, Fall{"Grenzfaelle", kGrenzfaelle}}) {
        SCOPED_TRACE(f.name);
        const Dateisatz erst = test::Gebaut(f.quelle);
        const std::string text = Ausgegeben(erst);
        const Dateisatz zweit = test::Gebaut(text);
        GleicheBytes(erst, zweit);
        EXPECT_EQ(Ausgegeben(zweit), text);
        GleichGelesen(erst, zweit);
    }
}

TEST(Rundreise, AusgabeBenenntGeteilteTabellenNachIhrerErstenVerwendung) {
    const std::string text = Ausgegeben(test::Gebaut(kGrundquelle));
    const auto j = nlohmann::ordered_json::parse(text);
    // "tag" is first used by table 1, zone Nah, working day; "eu" by group 1
    // of table 1; every table used once stands in place.
    std::vector<std::string> namen;
    for (const auto& [name, slots] : j["raten"].items()) {
        namen.push_back(name);
    }
    EXPECT_EQ(namen, (std::vector<std::string>{"1-Nah-werktag", "1-Gruppe1-werktag"}));
    // Index 1 of the dumped tables holds the Ort zone, which only table 2 has, so the dump orders
    // tables by number rather than as the source listed them.
    EXPECT_EQ(j["tabellen"][1]["inland"]["Ort"]["werktag"], "1-Nah-werktag");
    EXPECT_EQ(j["tabellen"][1]["ausland"][0]["werktag"], "1-Gruppe1-werktag");
    // Table 1's Fern working-day table is used nowhere else, so it is written in place as an array
    // of slots.
    EXPECT_TRUE(j["tabellen"][0]["inland"]["Fern"]["werktag"].is_array());
    // Floats print as their shortest text, defaults are left out.
    EXPECT_NE(text.find("\"minute\": 0.049,"), std::string::npos);
    // No slot in the base source gives takt [60, 60], so this text would only appear if a default
    // had been written out.
    EXPECT_EQ(text.find("\"takt\": [60, 60]"), std::string::npos);
    EXPECT_EQ(text.find("gueltig_ab\": \"0000-00-00"), std::string::npos);
    EXPECT_FALSE(j.contains("auslandsspalten"));
}

// Oddities only a binary file can have: the dump says what the program
// reads there, and the rebuilt files are read the same.
TEST(Rundreise, AusgabeBeschreibtWasDasProgrammAusKaputtenDateienLiest) {
    // Writes a 32-bit value least significant byte first at a 1-based file position: position 4
    // overwrites the bytes at indices 3 to 6.
    auto int32An = [](Dateiinhalt& d, std::size_t position, std::int32_t wert) {
        for (int i = 0; i < 4; ++i) {
            d[position - 1 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(wert) >> (8 * i));
        }
    };
    struct Fall {
        const char* name;
        std::function<void(Dateisatz&)> verderben;
    };
    // Each case damages one file of the base build in one place.
    const Fall faelle[] = {
        {"Zonensatz hinter dem Dateiende", [&](Dateisatz& d) { int32An(d.vorwahl, 4, 1 << 20); }},
        {"Zonensatz vor dem Dateianfang", [&](Dateisatz& d) { int32An(d.vorwahl, 8, -7); }},
        {"negative Zonenlistenlaenge",
         [&](Dateisatz& d) {
             // The area-code file is read first to find where the first zone record starts.
             const auto v = VorwahlDateiLesen(std::span<const std::uint8_t>(d.vorwahl));
             // Written least significant byte first, 0x0000FFFF puts FF FF and then two zero bytes
             // at the start of the record. Read as a signed 16-bit value, FF FF is -1.
             int32An(d.vorwahl, static_cast<std::size_t>(v->zonensatzpositionen[0]), 0x0000FFFF);
         }},
        {"Ratentabelle mitten in einer anderen",
         [&](Dateisatz& d) {
             const auto index = TabellenIndex(d.tarife, 1);
             const auto e = EintragLesen(d.tarife, index.inland + Zonenabstand(ZoneFern));
             // D1's working-day entry is pointed 14 bytes past the start of Fern's working-day
             // table, into the middle of its data.
             int32An(d.tarife, static_cast<std::size_t>(index.inland + Zonenabstand(ZoneD1)), e.werktag + 14);
         }},
        {"Ratentabelle hinter dem Dateiende",
         [&](Dateisatz& d) {
             int32An(d.tarife,
                     static_cast<std::size_t>(TabellenIndex(d.tarife, 1).inland + Zonenabstand(ZoneO2)),
                     1 << 24);
         }},
        {"Inlandsblock hinter dem Dateiende", [&](Dateisatz& d) { int32An(d.tarife, 8 * 2 - 5, 1 << 24); }},
        {"Gruppe hinter ihrem Block", [&](Dateisatz& d) { d.ausland[4 + 2 * (1 * 2 + 1) - 1 + 1] = 4; }},
        {"Tarifblock hinter dem Dateiende",
         [&](Dateisatz& d) { int32An(d.anbieter, 1 + 2 + (2 + 13) + (2 + 2) + (2 + 2), 1 << 20); }},
        {"Tabellenzahl kleiner als der Index", [&](Dateisatz& d) { d.tarife[0] = 1; }},
        {"Tabellenzahl negativ", [&](Dateisatz& d) { d.tarife[1] = 0xFF; }},
    };
    // Bytes are not compared here. What the program reads from the damaged set must survive the
    // rebuild, and the dump of the rebuild must equal the dump of the damaged files. Each case
    // starts from a fresh build, so damage does not accumulate.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Dateisatz verdorben = test::Gebaut(kGrundquelle);
        f.verderben(verdorben);
        const std::string text = Ausgegeben(verdorben);
        const Dateisatz neu = test::Gebaut(text);
        GleichGelesen(verdorben, neu);
        EXPECT_EQ(Ausgegeben(neu), text);
    }
}

TEST(Beispieldaten, BauenAusgebenBauenGibtGleicheBytes) {
    // The sample source is part of the repository: missing, it is a fault.
    const auto text = TextdateiLesen(ZARN_BEISPIELQUELLE);
    ASSERT_TRUE(text.has_value()) << text.error();
    const Dateisatz erst = test::Gebaut(*text);
    const std::string ausgabe = Ausgegeben(erst);
    const Dateisatz zweit = test::Gebaut(ausgabe);
    GleicheBytes(erst, zweit);
    EXPECT_EQ(Ausgegeben(zweit), ausgabe);
}

TEST(Beispieldaten, CheckFindetNichts) {
    // The sample source is part of the repository: missing, it is a fault.
    const auto text = TextdateiLesen(ZARN_BEISPIELQUELLE);
    ASSERT_TRUE(text.has_value()) << text.error();
    const Quelle q = test::QuelleAus(*text);
    // Source checks look at the parsed text and file checks at the built bytes, with the build's
    // ratenherkunft passed along. All findings go into one list, and each one becomes its own
    // failure.
    const auto gebaut = DateienSchreiben(q);
    ASSERT_TRUE(gebaut.has_value());
    auto befunde = QuellePruefen(q);
    const auto dateibefunde = DateienPruefen(gebaut->dateien, &gebaut->ratenherkunft);
    befunde.insert(befunde.end(), dateibefunde.begin(), dateibefunde.end());
    for (const auto& b : befunde) {
        ADD_FAILURE() << BefundText(b);
    }
}

class Realdaten : public testing::Test {
protected:
    void SetUp() override {
        // Without the folder of real files, these tests are skipped rather than failed.
        if (!std::filesystem::is_directory(ZARN_REALDATEN)) {
            GTEST_SKIP() << ZARN_REALDATEN << " fehlt";
        }
        auto gelesen = DateisatzLesen(ZARN_REALDATEN);
        ASSERT_TRUE(gelesen.has_value()) << gelesen.error();
        original = std::move(*gelesen);
    }
    Dateisatz original;
};

// The real files are the starting point here, so bytes are not compared. What must hold is that
// the dump is stable after one build and that the program reads the rebuild as it reads the
// originals.
TEST_F(Realdaten, AusgebenBauenAusgebenGibtGleicheQuelle) {
    const std::string text = Ausgegeben(original);
    const Dateisatz neu = test::Gebaut(text);
    EXPECT_EQ(Ausgegeben(neu), text);
    GleichGelesen(original, neu);
}

TEST_F(Realdaten, CheckFindetNichts) {
    for (const auto& b : DateienPruefen(original)) {
        ADD_FAILURE() << BefundText(b);
    }
}

} // namespace
} // namespace zarn::daten
