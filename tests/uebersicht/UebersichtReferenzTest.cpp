// The overview over a table of calls, each result reduced to a digest of
// everything it shows (rows, order, grid, label; not the internal sort keys).
// On the bundled sample tariffs the digests are compared with the ones the
// code gave when the reference file was made: speeding up the overview must
// not change one byte of it. On the real 2005 data set, read from beside the
// repository, the rows must come in the order of their whole keys.
//
// After an intended change of the output, make the file anew with
//   ZARN_REFERENZ_SCHREIBEN=1 build/tests/zarn_kern_tests --gtest_filter='UebersichtReferenz.*'

#include "uebersicht/Uebersicht.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace zarn {
namespace {

using namespace std::chrono;

const std::filesystem::path kReferenz =
    std::filesystem::path(ZARN_QUELLORDNER) / "tests/uebersicht/Uebersicht-beispiel.referenz";

// FNV-1a over the fields, each closed by a separator so that moving a byte
// from one field to the next changes the digest.
class Pruefsumme {
public:
    void operator()(std::string_view text) {
        for (const char c : text) {
            Byte(static_cast<unsigned char>(c));
        }
        Byte(0x1F);
    }
    void operator()(double zahl) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", zahl);
        (*this)(std::string_view(text));
    }
    void operator()(long long zahl) { (*this)(std::string_view(std::to_string(zahl))); }
    void operator()(int zahl) { (*this)(static_cast<long long>(zahl)); }
    void operator()(bool wahr) { (*this)(std::string_view(wahr ? "j" : "n")); }
    std::string Hex() const {
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(wert_));
        return text;
    }

private:
    void Byte(unsigned char b) {
        wert_ ^= b;
        wert_ *= 0x100000001b3ULL;
    }
    std::uint64_t wert_ = 0xcbf29ce484222325ULL;
};

std::string Digest(const Uebersichtsergebnis& e, const Preisvergleich& v) {
    Pruefsumme p;
    p(e.proMinute);
    p(e.uebersicht);
    for (const auto& z : e.zeilen) {
        p(z.anbieter);
        for (const auto& s : z.spalten) {
            p(s);
        }
        p(z.mitTarif);
        p(z.wert);
        p(z.resttext);
        p(z.takt1);
        p(z.takt2);
    }
    p(std::string_view("|"));
    for (const int r : e.reihenfolge) {
        p(r);
    }
    p(e.besterAnbieter);
    p(e.anbieter);
    p(e.kennzahl);
    p(e.angezeigterBetrag);
    p(e.resttext);
    p(e.gueltigkeitstext);
    for (const auto& zeile : e.Liste()) {
        for (const auto& s : zeile) {
            p(s);
        }
    }
    p(e.markierteZeile);
    p(e.spaltenform.has_value());
    if (e.spaltenform) {
        for (int i = 0; i < 3; ++i) {
            p(e.spaltenform->faktor[static_cast<std::size_t>(i)]);
            p(static_cast<int>(e.spaltenform->ausrichtung[static_cast<std::size_t>(i)]));
        }
    }
    p(e.anzeigeBetrag);
    p(static_cast<int>(e.anzeigeBetragAusrichtung));
    p(e.ergebnistext);
    p(e.gueltig.has_value());
    p(e.gueltig.value_or(""));
    p(std::string_view("|"));
    for (const auto& a : v.anbieter) {
        p(a.has_value());
        p(a.value_or(0));
    }
    p(v.guenstigster.has_value());
    p(v.guenstigster.value_or(0));
    return p.Hex();
}

// The table of calls: every combination would be millions, so each call
// takes its date, zone, start, length and options from a fixed pseudo-random
// sequence; 600 calls cover every value of every dimension many times over.
struct Aufruf {
    std::string beschreibung;
    Gespraechsbeschreibung gespraech;
    Uebersichtsoptionen optionen;
};

using Tage = std::array<Datum, 9>;

// Holidays, weekdays and weekends of the data set's year, and a day before
// its tariffs.
const Tage kTage2005 = {
    2005y / January / 1,   // New Year, a Saturday
    2005y / March / 25,    // Good Friday
    2005y / May / 5,       // Ascension Day
    2005y / June / 1,      // a Wednesday
    2005y / June / 4,      // a Saturday
    2005y / June / 5,      // a Sunday
    2005y / December / 24, // Christmas Eve, a Saturday
    2005y / December / 26, // Boxing Day, a Monday
    2004y / November / 15, // a Monday before the data set's tariffs
};
const Tage kTage2003 = {
    2003y / January / 1,   // New Year, a Wednesday
    2003y / April / 18,    // Good Friday
    2003y / May / 29,      // Ascension Day
    2003y / June / 4,      // a Wednesday
    2003y / June / 7,      // a Saturday
    2003y / June / 8,      // a Sunday
    2003y / December / 24, // Christmas Eve, a Wednesday
    2003y / December / 26, // Boxing Day, a Friday
    2002y / November / 15, // a Friday before the sample's tariffs
};

std::vector<Aufruf> Aufrufe(const Tage& daten, std::size_t anbieterzahl) {
    const int zonen[] = {ZoneOrt, ZoneNah,   Zone50km, Zone200km,   ZoneFern,   ZoneD1,
                         ZoneD2,  ZoneEPlus, ZoneO2,   ZoneService, ZoneAusland};
    const double starts[] = {0,
                             7 * 3600 + 59 * 60 + 30,
                             8 * 3600,
                             9 * 3600 + 1,
                             12 * 3600 + 30 * 60,
                             17 * 3600 + 58 * 60,
                             18 * 3600,
                             21 * 3600,
                             23 * 3600 + 59 * 60 + 50};
    const double dauern[] = {0, 1, 30, 59, 60, 61, 90, 300, 599, 3600, 7200};
    const char* vorwahlen[] = {"0201", "030", "089-123456"};

    std::vector<Aufruf> aufrufe;
    std::uint32_t zufall = 20050601;
    const auto Wahl = [&zufall](std::size_t anzahl) {
        zufall = zufall * 1664525u + 1013904223u;
        return static_cast<std::size_t>((zufall >> 8) % anzahl);
    };
    for (int i = 0; i < 600; ++i) {
        Aufruf a;
        auto& g = a.gespraech;
        g.datum = daten[Wahl(std::size(daten))];
        g.zone = zonen[Wahl(std::size(zonen))];
        g.start = starts[Wahl(std::size(starts))];
        g.dauer = dauern[Wahl(std::size(dauern))];
        g.eigeneVorwahl = vorwahlen[Wahl(std::size(vorwahlen))];
        if (g.zone == ZoneAusland) {
            g.auslandsgruppe = [](std::int32_t tabelle) { return static_cast<int>(tabelle % 4); };
        }
        auto& o = a.optionen;
        o.proMinute = Wahl(2) == 1;
        o.sortiert = Wahl(3) != 0;
        o.netto = Wahl(4) == 0;
        const bool euro = Wahl(4) != 0;
        const bool symbol = Wahl(2) == 1;
        const bool hundertstel = Wahl(2) == 1;
        o.anzeige = {euro, symbol, hundertstel};
        const bool alle = Wahl(4) != 0;
        o.filter.ausgewaehlt.resize(anbieterzahl);
        for (std::size_t k = 0; k < anbieterzahl; ++k) {
            o.filter.ausgewaehlt[k] = alle || k % 3 != 0;
        }
        o.filter.ohneAnmeldungImmer = Wahl(3) == 0;
        o.filter.ohne0190 = Wahl(3) == 0;
        const std::size_t art = Wahl(10);
        o.uebersicht = art >= 2;
        o.nurBetrag = art == 1 || art == 2;
        o.anbieter = static_cast<int>(Wahl(anbieterzahl + 1)) - 1;
        o.profilname = "Profil " + std::to_string(i);
        std::ostringstream text;
        text << i << ' ' << static_cast<int>(g.datum.year()) << '-' << static_cast<unsigned>(g.datum.month())
             << '-' << static_cast<unsigned>(g.datum.day()) << " zone=" << g.zone << " start=" << g.start
             << " dauer=" << g.dauer << " vw=" << g.eigeneVorwahl << " min=" << o.proMinute
             << " sort=" << o.sortiert << " netto=" << o.netto << " eur=" << euro << symbol << hundertstel
             << " alle=" << alle << o.filter.ohneAnmeldungImmer << o.filter.ohne0190 << " art=" << art
             << " anbieter=" << o.anbieter;
        a.beschreibung = text.str();
        aufrufe.push_back(std::move(a));
    }
    return aufrufe;
}

// The digest of every call, after checking that the rows come in the order
// of their whole keys, which the overview makes only when asked.
std::vector<std::string> Referenzzeilen(Tarifdaten& daten, const Tage& tage) {
    std::vector<std::string> zeilen;
    int verglichen = 0;
    for (const auto& a : Aufrufe(tage, daten.verzeichnis.anbieter.size())) {
        const auto ergebnis = UebersichtRechnen(daten, a.gespraech, a.optionen);
        const auto vergleich = PreiseRechnen(daten, a.gespraech, a.optionen);
        zeilen.push_back(a.beschreibung + ' ' + Digest(ergebnis, vergleich));

        if (a.optionen.uebersicht && !a.optionen.nurBetrag) {
            auto mitSchluessel = a.optionen;
            mitSchluessel.mitSchluessel = true;
            const auto e = UebersichtRechnen(daten, a.gespraech, mitSchluessel);
            EXPECT_EQ(Digest(e, vergleich), Digest(ergebnis, vergleich)) << a.beschreibung;
            std::vector<int> nachSchluessel(e.zeilen.size());
            std::iota(nachSchluessel.begin(), nachSchluessel.end(), 0);
            std::stable_sort(nachSchluessel.begin(), nachSchluessel.end(), [&e](int x, int y) {
                return SchluesselVor(e.zeilen[static_cast<std::size_t>(x)].schluessel,
                                     e.zeilen[static_cast<std::size_t>(y)].schluessel);
            });
            EXPECT_EQ(nachSchluessel, e.reihenfolge) << a.beschreibung;
            verglichen += e.zeilen.size() > 1 ? 1 : 0;
        }
    }
    EXPECT_GT(verglichen, 100);
    return zeilen;
}

TEST(UebersichtReferenz, BeispieldatenUnveraendert) {
    Tarifdaten daten(ZARN_BEISPIELORDNER);
    ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
    const auto zeilen = Referenzzeilen(daten, kTage2003);

    if (std::getenv("ZARN_REFERENZ_SCHREIBEN") != nullptr) {
        std::ofstream aus(kReferenz, std::ios::binary);
        for (const auto& z : zeilen) {
            aus << z << '\n';
        }
        ASSERT_TRUE(aus.good()) << kReferenz;
        GTEST_SKIP() << "Referenz geschrieben: " << kReferenz;
    }

    std::ifstream ein(kReferenz, std::ios::binary);
    ASSERT_TRUE(ein.good()) << "keine Referenz " << kReferenz;
    std::vector<std::string> erwartet;
    for (std::string z; std::getline(ein, z);) {
        erwartet.push_back(z);
    }
    ASSERT_EQ(erwartet.size(), zeilen.size());
    int abweichend = 0;
    for (std::size_t i = 0; i < zeilen.size() && abweichend < 10; ++i) {
        EXPECT_EQ(zeilen[i], erwartet[i]);
        abweichend += zeilen[i] != erwartet[i] ? 1 : 0;
    }
}

TEST(UebersichtReferenz, RealdatenNachGanzenSchluesseln) {
    const std::filesystem::path ordner = ZARN_REALDATEN;
    if (!std::filesystem::exists(ordner / "tarife.dat")) {
        GTEST_SKIP() << "keine Realdaten in " << ordner;
    }
    Tarifdaten daten(ordner);
    ASSERT_TRUE(daten.VerzeichnisLaden().has_value());
    EXPECT_EQ(Referenzzeilen(daten, kTage2005).size(), 600u);
}

} // namespace
} // namespace zarn
