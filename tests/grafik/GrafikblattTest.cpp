#include "grafik/Grafikblatt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace zarn {
namespace {

// rows rows of the day graph; row 1 the cheapest, the others at one price.
Grafikdaten Tagesdaten(int zeilen, const std::string& titel) {
    Grafikdaten d;
    d.modus = Grafikmodus::Tag;
    d.titel = titel;
    d.einheit = "EUR/Min";
    d.achseVon = 0;
    d.achseBis = 24;
    d.achseSchritt = 1;
    d.schritte = 24;
    const auto n = static_cast<std::size_t>(zeilen);
    d.takt1.assign(n, 60);
    d.takt2.assign(n, 60);
    d.preis.assign(25, std::vector<float>(n, 0.2f));
    d.restTakt.assign(25, std::vector<float>(n, 0));
    for (std::size_t z = 0; z < n; ++z) {
        d.beschriftung.push_back("010" + std::to_string(10 + z) + " Anbieter " + std::to_string(z + 1));
        d.legende.push_back({"", static_cast<int>(z) + 1, z == 0 ? 0.1 : 0.2});
    }
    for (auto& probe : d.preis) {
        probe[0] = 0.1f;
    }
    d.minimum = 0.1f;
    d.maximum = 0.2f;
    return d;
}

Grafikansicht Ansicht(double breite, double hoehe) {
    Grafikansicht a;
    a.flaeche = {breite, hoehe};
    a.zeitText = "09:05:00";
    a.datumText = "02.06.2003";
    return a;
}

std::vector<std::string> Texte(const Grafikblatt& blatt) {
    std::vector<std::string> texte;
    // The sheet's own texts and the surface's.
    for (const auto* liste : {&blatt.texte, &blatt.bild.texte}) {
        for (const auto& t : *liste) {
            texte.push_back(t.text);
        }
    }
    return texte;
}

TEST(GrafikBlatt, TitelUeberDerFlaecheUndBreiteFuerIhn) {
    const struct {
        const char* name;
        std::size_t titelzeichen;
        double flaeche;
        double blatt; // expected width
    } faelle[] = {
        {"Titel passt", 40, 8895, 8895},
        // 120 units of margin on either side of 100 units per character.
        {"langer Titel verbreitert", 120, 8895, 120 + 12000 + 120},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string titel(fall.titelzeichen, 'T');
        const Grafikblatt blatt = GrafikBlatt(Tagesdaten(3, titel), Ansicht(fall.flaeche, 4335));
        EXPECT_DOUBLE_EQ(blatt.breite, fall.blatt);
        EXPECT_DOUBLE_EQ(blatt.flaeche.breite, fall.blatt) << "the surface takes the sheet's width";
        ASSERT_FALSE(blatt.texte.empty());
        EXPECT_EQ(blatt.texte[0].text, titel);
        EXPECT_LT(blatt.texte[0].obenLinks.y + 255, blatt.grafikOben) << "the title lies above the surface";
        EXPECT_GE(blatt.hoehe, blatt.grafikOben + blatt.flaeche.hoehe);
        EXPECT_TRUE(blatt.untereLegende.empty()) << "three entries fit beside the plot";
        // One field per legend button, where the window places it.
        ASSERT_EQ(blatt.felder.size(), blatt.bild.knoepfe.size());
        for (std::size_t i = 0; i < blatt.felder.size(); ++i) {
            EXPECT_EQ(blatt.felder[i].farbe, KurvenFarbe(blatt.bild.knoepfe[i].zeile));
            EXPECT_GE(blatt.felder[i].oben, blatt.grafikOben);
            EXPECT_LE(blatt.felder[i].oben, blatt.grafikOben + blatt.flaeche.hoehe);
        }
    }
}

TEST(GrafikBlatt, WasNebenDerGrafikKeinenPlatzHatStehtDarunter) {
    // Forty rows on a low surface: the dearest lose their place beside the
    // plot; the sheet lists them below, cheapest first, so that every
    // curve is named once; a hidden curve's field is grey.
    const Grafikdaten d = Tagesdaten(40, "Anbietervergleich Ort am 02.06.2003");
    Grafikansicht ansicht = Ansicht(8895, 3500);
    ansicht.ausgeblendet.assign(40, false);
    ansicht.ausgeblendet[39] = true;
    const Grafikblatt blatt = GrafikBlatt(d, ansicht);
    ASSERT_FALSE(blatt.untereLegende.empty());
    std::vector<int> reihenfolge;
    for (const auto& k : blatt.bild.knoepfe) {
        reihenfolge.push_back(k.zeile);
    }
    reihenfolge.insert(reihenfolge.end(), blatt.untereLegende.begin(), blatt.untereLegende.end());
    std::vector<int> legende;
    for (const auto& e : d.legende) {
        legende.push_back(e.zeile);
    }
    EXPECT_EQ(reihenfolge, legende) << "beside the plot, then below, in the legend's order";

    const auto texte = Texte(blatt);
    for (const auto& name : d.beschriftung) {
        EXPECT_EQ(std::count(texte.begin(), texte.end(), name), 1) << name;
    }
    EXPECT_EQ(blatt.felder.size(), 40u);
    EXPECT_EQ(blatt.felder.back().farbe, kAusgeblendetFarbe);
    // Below the surface, on the sheet, in at least two columns.
    std::set<double> spalten;
    for (const auto& t : blatt.texte) {
        if (t.text.rfind("010", 0) == 0) {
            EXPECT_GT(t.obenLinks.y, blatt.grafikOben + blatt.flaeche.hoehe);
            EXPECT_LT(t.obenLinks.y + 255, blatt.hoehe + 1e-9);
            spalten.insert(t.obenLinks.x);
        }
    }
    EXPECT_GE(spalten.size(), 2u);
}

} // namespace
} // namespace zarn
