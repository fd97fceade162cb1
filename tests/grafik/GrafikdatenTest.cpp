/*
 * Tests GrafikDatenSammeln, which builds graph data by asking an overview calculator once per
 * sample, against an invented market. Markt prices each provider for one sample. Aufzeichnung
 * wraps Markt in a calculator that also records every sample it is asked for. The tests can then
 * check both the samples requested (start time, length, per-minute flag) and what comes back:
 * titles, units, prices, remaining pulse seconds, labels, legend and value range. A last test
 * checks the colour KurvenFarbe returns per row.
 */
#include "grafik/Grafikdaten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace zarn {
namespace {

// A small invented market: each provider has a rate per minute for the day
// and one for the night, a connection fee, billing intervals, and may have
// no tariff at all. The overview prices it as the real one would: per
// minute the rate (or the fee of a per-call tariff, rest text "Anruf"), per
// call the pulses begun, with the seconds left of the last pulse.
struct Testanbieter {
    const char* name;
    double tag;   // euro per minute 8:00-18:00
    double nacht; // the other hours
    // Connection fee, added to every per-call price; with proAnruf it is the whole price.
    double gebuehr = 0;
    // Billing intervals in seconds: the first pulse is takt1, each later pulse takt2.
    int takt1 = 60;
    int takt2 = 60;
    // False leaves the provider unpriced at every hour.
    bool mitTarif = true;
    bool proAnruf = false; // rate 0: the fee is the price of a call
    int abStunde = 0;      // priced only from this hour on
};

// Builds a key that begins with the value times 10000, rounded and zero-padded to nine digits, so
// compared as strings the keys order by value; 0.05 gives 000000500. The first three letters of
// the name and the value follow.
std::string Schluessel(double wert, const std::string& name) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%09lld1%07d%.3s %g",
                  static_cast<long long>(std::floor(10000 * wert + 0.5)), 0, name.c_str(), wert);
    return puffer;
}

Uebersichtsprobe Markt(const std::vector<Testanbieter>& anbieter, const Grafikprobe& p) {
    Uebersichtsprobe ergebnis;
    // Whole hour of the start in seconds: 9:05 (32700 s) is hour 9, inside the day rate from 8 to
    // 18.
    const int stunde = static_cast<int>(p.start / 3600);
    for (const auto& a : anbieter) {
        Probenzeile z;
        // "Alpha" gives the label "010A Alpha".
        z.beschriftung = std::string("010") + a.name[0] + " " + a.name;
        z.takt1 = a.takt1;
        z.takt2 = a.takt2;
        // Before abStunde the provider gets no price, even if it has a tariff.
        z.mitTarif = a.mitTarif && stunde >= a.abStunde;
        const double rate = (stunde >= 8 && stunde < 18) ? a.tag : a.nacht;
        if (z.mitTarif) {
            if (a.proAnruf) {
                z.wert = a.gebuehr;
                z.resttext = p.proMinute ? "Anruf" : "";
            } else if (p.proMinute) {
                z.wert = rate;
                z.resttext = std::to_string(a.takt1) + "/" + std::to_string(a.takt2);
            } else {
                // Paid seconds are the first pulse plus the later pulses begun. 100 s at 60/30
                // pays 60 + ceil(40/30) × 30 = 120 s, leaving resttext "20s". A length of 0 pays
                // nothing.
                const double bezahlt =
                    p.dauer <= 0 ? 0
                                 : a.takt1 + std::ceil(std::max(0.0, p.dauer - a.takt1) / a.takt2) * a.takt2;
                z.wert = a.gebuehr + bezahlt / 60 * rate;
                const double rest = bezahlt - p.dauer;
                z.resttext = rest > 0 ? std::to_string(static_cast<int>(rest)) + "s" : "";
            }
            z.schluessel = Schluessel(z.wert, a.name);
        } else {
            // A key starting with 'Z' compares after the digit-led key of any priced row.
            z.schluessel = std::string("Z-") + a.name;
        }
        ergebnis.zeilen.push_back(z);
    }
    return ergebnis;
}

struct Aufzeichnung {
    std::vector<Testanbieter> anbieter;
    std::vector<Grafikprobe> proben;
    // The calculator captures this object by pointer and appends each sample to proben, so the
    // Aufzeichnung must outlive the calculator's last call.
    Uebersichtsrechner Rechner() {
        return [this](const Grafikprobe& p) {
            proben.push_back(p);
            return Markt(anbieter, p);
        };
    }
};

Grafikauftrag Tagesauftrag(const char* dauer) {
    Grafikauftrag a;
    a.modus = Grafikmodus::Tag;
    a.zonenText = "Fern";
    a.datumText = "02.06.2003";
    a.zeitText = "09:05:00";
    a.dauerText = dauer;
    a.bereich = {"0:00", "24:00", "1:00"};
    a.zeilenplaetze = 5;
    return a;
}

Grafikauftrag Dauerauftrag() {
    Grafikauftrag a = Tagesauftrag("0:00");
    a.modus = Grafikmodus::Dauer;
    a.bereich = {"0:00", "30:00", "5:00"};
    return a;
}

TEST(GrafikDatenSammeln, TitelUndEinheitJeNachArt) {
    const Testanbieter normal{"Alpha", 0.05, 0.02};
    // Per-call tariff: both rates 0, a fee of 0.10, 60/60, priced.
    const Testanbieter anruf{"Beta", 0, 0, 0.10, 60, 60, true, true};
    Anzeigeeinstellungen euroZeichen;
    euroZeichen.EuroSymbol = true;
    const struct {
        const char* name;
        Grafikauftrag auftrag;
        std::vector<Testanbieter> anbieter;
        bool netto;
        Anzeigeeinstellungen anzeige;
        std::string titel;
        std::string einheit;
        bool minutenpreis;
    } faelle[] = {
        {"Minutenpreis",
         Tagesauftrag("0:00"),
         {normal},
         false,
         {},
         "Anbietervergleich Fern am 02.06.2003 nach dem MINUTENPREIS inkl MwSt",
         "EUR/Min",
         true},
        {"Minutenpreis mit Preis je Anruf",
         Tagesauftrag("0:00"),
         {normal, anruf},
         false,
         {},
         "Anbietervergleich Fern am 02.06.2003 nach dem MINUTENPREIS inkl MwSt",
         "EUR/Anruf",
         true},
        {"Gespraech netto mit Euro-Zeichen",
         Tagesauftrag("5:00"),
         {normal},
         true,
         euroZeichen,
         "Anbietervergleich Fern am 02.06.2003 für ein GESPRÄCH der LÄNGE 5:00 ohne MwSt",
         "€ ",
         false},
        {"Dauer",
         Dauerauftrag(),
         {normal, anruf},
         false,
         {},
         "Anbietervergleich Fern am 02.06.2003 um 09:05:00 inkl MwSt",
         "EUR ",
         false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A fresh market per case, so recorded samples do not carry over between cases.
        Aufzeichnung markt{fall.anbieter, {}};
        Grafikauftrag auftrag = fall.auftrag;
        auftrag.netto = fall.netto;
        auftrag.anzeige = fall.anzeige;
        const Grafikdaten d = GrafikDatenSammeln(auftrag, markt.Rechner());
        EXPECT_EQ(d.titel, fall.titel);
        EXPECT_EQ(d.einheit, fall.einheit);
        EXPECT_EQ(d.minutenpreis, fall.minutenpreis);
        EXPECT_TRUE(d.vollstaendig);
    }
}

TEST(GrafikDatenSammeln, TagesgrafikFragtJedeStundeUnd24UhrWieMitternacht) {
    Aufzeichnung markt{{{"Alpha", 0.05, 0.02}, {"Beta", 0.04, 0.03}}, {}};
    const Grafikdaten d = GrafikDatenSammeln(Tagesauftrag("0:00"), markt.Rechner());
    ASSERT_EQ(d.schritte, 24);
    // One run for the labels at the start time, then one per hour 0..24.
    ASSERT_EQ(markt.proben.size(), 26u);
    // The labelling run uses the job's start time, 09:05:00 = 32700 s.
    EXPECT_EQ(markt.proben[0].start, 9 * 3600 + 5 * 60);
    EXPECT_TRUE(markt.proben[0].proMinute);
    for (int k = 0; k <= 24; ++k) {
        SCOPED_TRACE(k);
        // Hour 24 is asked as 0, so the last sample repeats the first hour's prices.
        EXPECT_EQ(markt.proben[static_cast<std::size_t>(k) + 1].start, (k % 24) * 3600.0);
        EXPECT_TRUE(markt.proben[static_cast<std::size_t>(k) + 1].proMinute);
    }
    EXPECT_EQ(d.preis[24], d.preis[0]);
    // Indexed [sample][row]: hour 9 is Alpha's day rate, hour 3 Beta's night rate.
    EXPECT_FLOAT_EQ(d.preis[9][0], 0.05f);
    EXPECT_FLOAT_EQ(d.preis[3][1], 0.03f);
    EXPECT_FLOAT_EQ(d.minimum, 0.02f);
    EXPECT_FLOAT_EQ(d.maximum, 0.05f);
    EXPECT_EQ(d.beschriftung[0], "010A Alpha");
    EXPECT_EQ(d.beschriftung[2], "") << "slots beyond the overview's rows stay empty";
}

TEST(GrafikDatenSammeln, DauergrafikFragtJedeLaengeZurStartzeit) {
    Aufzeichnung markt{{{"Alpha", 0.06, 0.02, 0, 60, 60}, {"Gamma", 0.06, 0.02, 0, 1, 1}}, {}};
    const Grafikdaten d = GrafikDatenSammeln(Dauerauftrag(), markt.Rechner());
    ASSERT_EQ(d.schritte, 6);
    EXPECT_EQ(d.achseVon, 0);
    EXPECT_EQ(d.achseBis, 1800);
    EXPECT_EQ(d.achseSchritt, 300);
    ASSERT_EQ(markt.proben.size(), 8u);
    for (std::size_t k = 1; k < markt.proben.size(); ++k) {
        // Sample k ≥ 1 asks for a length of 300 × (k − 1) s, always at the fixed start time and
        // priced per call.
        EXPECT_EQ(markt.proben[k].dauer, 300.0 * static_cast<double>(k - 1));
        EXPECT_EQ(markt.proben[k].start, 9 * 3600 + 5 * 60);
        EXPECT_FALSE(markt.proben[k].proMinute);
    }
    EXPECT_EQ(d.takt1[0], 60);
    EXPECT_FLOAT_EQ(d.takt2[0], 60.0f);
    EXPECT_FLOAT_EQ(d.takt2[1], 1.0f);
    // 300 s at 0.06 per minute with 60/60 costs 5 × 0.06 = 0.3. The longest length, 1800 s, costs
    // 1.8, and length 0 costs 0.
    EXPECT_FLOAT_EQ(d.preis[1][0], 0.3f);
    EXPECT_FLOAT_EQ(d.maximum, 1.8f);
    EXPECT_FLOAT_EQ(d.minimum, 0.0f);
}

TEST(GrafikDatenSammeln, RestTaktAusDemResttext) {
    // 90 s with 60/30: 60 + 30 paid, nothing left; 100 s: 120 paid, 20 left.
    Aufzeichnung markt{{{"Alpha", 0.06, 0.06, 0, 60, 30}}, {}};
    Grafikauftrag a = Dauerauftrag();
    a.bereich = {"0:00", "1:40", "0:10"};
    const Grafikdaten d = GrafikDatenSammeln(a, markt.Rechner());
    ASSERT_EQ(d.schritte, 10);
    // Sample 9 is 90 s (60 + 30 paid, nothing left); sample 1 is 10 s, where the 60 s first pulse
    // leaves 50.
    EXPECT_FLOAT_EQ(d.restTakt[9][0], 0.0f);
    EXPECT_FLOAT_EQ(d.restTakt[10][0], 20.0f);
    EXPECT_FLOAT_EQ(d.restTakt[1][0], 50.0f);
}

TEST(GrafikDatenSammeln, ZeilenOhneTarifUndLegende) {
    Aufzeichnung markt{{
                           {"Teuer", 0.09, 0.09},
                           {"Ohne", 0.01, 0.01, 0, 60, 60, false},
                           {"billig", 0.02, 0.02},
                           {"Spaet", 0.01, 0.01, 0, 60, 60, true, false, 20},
                       },
                       {}};
    const Grafikdaten d = GrafikDatenSammeln(Tagesauftrag("0:00"), markt.Rechner());
    // "Ohne" never gets a price, so its label slot stays empty.
    EXPECT_EQ(d.beschriftung[1], "") << "never priced: no curve";
    EXPECT_EQ(d.beschriftung[3], "010S Spaet") << "labelled by the per-minute run of the first priced hour";
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(d.preis[static_cast<std::size_t>(k)][3], 0.0f);
    }
    EXPECT_FLOAT_EQ(d.preis[20][3], 0.01f);
    // At 24:00 the late provider is unpriced again: no legend entry.
    ASSERT_EQ(d.legende.size(), 2u);
    EXPECT_EQ(d.legende[0].zeile, 3);
    EXPECT_EQ(d.legende[1].zeile, 1);
    EXPECT_FLOAT_EQ(d.minimum, 0.0f) << "a row without a price at a sample counts as 0";
}

TEST(GrafikDatenSammeln, OhneAnbieterBleibtMinimumUnbestimmt) {
    Aufzeichnung markt{{}, {}};
    const Grafikdaten d = GrafikDatenSammeln(Tagesauftrag("0:00"), markt.Rechner());
    // With no providers the minimum keeps its starting value -1 and the maximum 0.
    EXPECT_EQ(d.minimum, -1.0f);
    EXPECT_EQ(d.maximum, 0.0f);
    EXPECT_TRUE(d.legende.empty());
}

TEST(GrafikDatenSammeln, AbbruchNachDerDrittenProbe) {
    Aufzeichnung markt{{{"Alpha", 0.05, 0.02}}, {}};
    int gefragt = 0;
    const Grafikdaten d =
        GrafikDatenSammeln(Tagesauftrag("0:00"), markt.Rechner(), [&gefragt] { return ++gefragt < 3; });
    EXPECT_FALSE(d.vollstaendig);
    EXPECT_EQ(gefragt, 3);
    EXPECT_EQ(markt.proben.size(), 4u);
}

TEST(KurvenFarbe, DreizehnFarbenOhneHellgrau) {
    const struct {
        int zeile;
        unsigned farbe;
    } faelle[] = {
        {1, 0x00FF00},  {2, 0x0000FF},  {3, 0x808080},  {4, 0x000000},   {5, 0x808000},   {10, 0x000080},
        {11, 0xFF00FF}, {13, 0x00FFFF}, {14, 0x00FF00}, {141, 0xFF00FF}, {142, 0xFF0000},
    };
    // Rows 14 and 141 take the colours of rows 1 and 11 (14 = 13 + 1, 141 = 130 + 11), so the
    // colours repeat every thirteen rows.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        EXPECT_EQ(KurvenFarbe(fall.zeile), fall.farbe);
    }
}

} // namespace
} // namespace zarn
