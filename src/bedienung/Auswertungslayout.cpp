#include "bedienung/Auswertungslayout.h"

#include <algorithm>
#include <cmath>

namespace zarn {
namespace {

constexpr int kRand = 120, kLuecke = 60;
// Inside the frame "Zeitraum": the margin of its controls.
constexpr int kRahmenrand = 100;

int Bedarf(const Auswertungsbedarf& b, std::string_view name) {
    const auto it = b.breiten.find(name);
    return it == b.breiten.end() ? 0 : it->second;
}

// The controls standing in the frame Rahmen0, not in the window.
bool ImRahmen(std::string_view name) {
    return name.starts_with("Zeitraum");
}

bool IstBeschriftung(std::string_view name) {
    return name.starts_with("Label") || name.starts_with("Zeitraumlabel") || name == "Hinweis" ||
           name == "Gesamt";
}

// The rows' heights at the window's growth beyond the base height.
struct Zeilenmass {
    int zeile = 0; // a line of text
    int knopf = 0; // a field, a drop-down list or a button
};

// The left column: the frame "Zeitraum", the sort and comparison lists,
// the data list with its buttons; as wide as the rule gives and its
// widest text needs. Gives that width.
int LinkeSpalteSetzen(Auswertungsanordnung& a, int hoehe, int dw, Zeilenmass m) {
    const Auswertungsbedarf& b = a.bedarf;
    auto& e = a.steuerelemente;
    const int zeile = m.zeile, knopf = m.knopf;
    const auto mindestens = [&](int regel, std::string_view name) {
        return std::max(regel, Bedarf(b, name));
    };

    // The frame "Zeitraum": caption, then "von" and "bis" with their fields.
    const int beschriftung = std::max({450, Bedarf(b, "Zeitraumlabel0"), Bedarf(b, "Zeitraumlabel1")});
    const int feldLinks = kRahmenrand + beschriftung + 10;
    const int feldBreite = std::max({1260, Bedarf(b, "Zeitraum0"), Bedarf(b, "Zeitraum1")});

    const int editBreite = mindestens(900 + dw / 20, "Edit");
    const int alleBreite = mindestens(900 + dw / 20, "Alle");
    const int links = std::max({1920 + dw / 5, feldLinks + feldBreite + kRahmenrand, Bedarf(b, "SortTyp"),
                                Bedarf(b, "Wenn"), Bedarf(b, "AuswListe"), Bedarf(b, "AnruflisteHinzufuegen"),
                                Bedarf(b, "LabelSortierung"), Bedarf(b, "LabelVergleich"),
                                Bedarf(b, "LabelDaten") + kLuecke + editBreite,
                                alleBreite + kLuecke + Bedarf(b, "Hinweis")});

    const int rahmenHoehe = zeile + 30 + 2 * knopf + kLuecke + 120;
    e["Rahmen0"] = {kRand, kLuecke, links, rahmenHoehe};
    for (int i = 0; i < 2; ++i) {
        const int oben = zeile + 30 + i * (knopf + kLuecke);
        const std::string n = std::to_string(i);
        e["Zeitraumlabel" + n] = {kRahmenrand, oben, beschriftung, knopf};
        e["Zeitraum" + n] = {feldLinks, oben, links - feldLinks - kRahmenrand, knopf};
    }
    int oben = kLuecke + rahmenHoehe + kLuecke;
    e["LabelSortierung"] = {kRand, oben, links, zeile};
    oben += zeile;
    e["SortTyp"] = {kRand, oben, links, knopf};
    oben += knopf + kLuecke;
    e["LabelVergleich"] = {kRand, oben, links, zeile};
    oben += zeile;
    e["Wenn"] = {kRand, oben, links, knopf};
    oben += knopf + kLuecke;
    e["LabelDaten"] = {kRand, oben, links - editBreite - kLuecke, knopf};
    e["Edit"] = {kRand + links - editBreite, oben, editBreite, knopf};
    oben += knopf + 30;

    // From the bottom: "Alle" with the hint, above it "Anrufliste
    // hinzufügen…"; the data list takes the height between.
    const int unten = hoehe - kRand - knopf;
    e["Alle"] = {kRand, unten, alleBreite, knopf};
    e["Hinweis"] = {kRand + alleBreite + kLuecke, unten, links - alleBreite - kLuecke, knopf};
    const int anrufliste = unten - kLuecke - knopf;
    e["AnruflisteHinzufuegen"] = {kRand, anrufliste, links, knopf};
    e["AuswListe"] = {kRand, oben, links, anrufliste - kLuecke - oben};
    return links;
}

// The right part beside a left column of the given width: the column boxes
// and the export in a row, the grid, the total line on the row of "Alle".
void RechtenTeilSetzen(Auswertungsanordnung& a, int breite, int hoehe, int links, int dw, int knopf) {
    const Auswertungsbedarf& b = a.bedarf;
    auto& e = a.steuerelemente;
    const int unten = hoehe - kRand - knopf;
    const int rechts = kRand + links + kRand;
    const int rechtsBreite = breite - rechts - kRand;
    const int exportBreite = std::max(1140 + dw / 20, Bedarf(b, "Export"));
    e["Export"] = {breite - kRand - exportBreite, kLuecke, exportBreite, knopf};
    static const char* const kKaestchen[] = {"Anzeige0", "Anzeige1", "Anzeige2",
                                             "Anzeige3", "Anzeige4", "Netto"};
    int summe = 0;
    for (const char* name : kKaestchen) {
        summe += Bedarf(b, name);
    }
    const int platz = rechtsBreite - exportBreite - 120 - 5 * kLuecke;
    const int extra = (platz - summe) / 6;
    int x = rechts;
    for (const char* name : kKaestchen) {
        const int w = Bedarf(b, name) + extra;
        e[name] = {x, kLuecke, w, knopf};
        x += w + kLuecke;
    }
    const int gitterOben = kLuecke + knopf + kLuecke;
    e["NamenUebersicht"] = {rechts, gitterOben, rechtsBreite, unten - kLuecke - gitterOben};
    e["Gesamt"] = {rechts, unten, rechtsBreite, knopf};
}

Auswertungsanordnung AnordnungMitSchrift(int breite, int hoehe, double schriftgrad,
                                         const Auswertungsvermessung& vermessung) {
    Auswertungsanordnung a;
    a.schriftgrad = schriftgrad;
    if (vermessung) {
        a.bedarf = vermessung(schriftgrad);
    }
    const int dw = breite - kAuswertungGrundbreite, dh = hoehe - kAuswertungGrundhoehe;
    const Zeilenmass m{std::max(240 + dh / 40, a.bedarf.zeile), std::max(330 + dh / 40, a.bedarf.knopf)};
    const int links = LinkeSpalteSetzen(a, hoehe, dw, m);
    RechtenTeilSetzen(a, breite, hoehe, links, dw, m.knopf);
    return a;
}

bool Passt(const Auswertungsanordnung& anordnung, int breite, int hoehe);

} // namespace

Auswertungsanordnung AuswertungsanordnungBerechnen(int breite, int hoehe,
                                                   const Auswertungsvermessung& vermessung) {
    breite = std::max(breite, kAuswertungGrundbreite);
    hoehe = std::max(hoehe, kAuswertungGrundhoehe);
    // In quarter points, so that the window measures a few sizes only.
    const double mehr = std::min(breite - kAuswertungGrundbreite, hoehe - kAuswertungGrundhoehe) / 1000.0;
    double schriftgrad = std::min(12.0, 8.25 + std::floor(mehr * 4) / 4);
    Auswertungsanordnung a = AnordnungMitSchrift(breite, hoehe, schriftgrad, vermessung);
    // Fonts grow in whole pixels and can outrun the controls for a while:
    // the writing then stays as large as still fits.
    while (vermessung && schriftgrad > 8.25 && !Passt(a, breite, hoehe)) {
        schriftgrad = std::max(8.25, schriftgrad - 0.25);
        a = AnordnungMitSchrift(breite, hoehe, schriftgrad, vermessung);
    }
    return a;
}

namespace {

// All faults, or only whether there is one (the searches ask that often).
std::vector<std::string> Maengel(const Auswertungsanordnung& anordnung, int breite, int hoehe, bool alle) {
    breite = std::max(breite, kAuswertungGrundbreite);
    hoehe = std::max(hoehe, kAuswertungGrundhoehe);
    const auto& e = anordnung.steuerelemente;
    const Auswertungsbedarf& b = anordnung.bedarf;
    std::vector<std::string> maengel;
    const auto rahmen = e.find("Rahmen0");
    for (auto it = e.begin(); it != e.end(); ++it) {
        const auto& [name, r] = *it;
        const bool imRahmen = ImRahmen(name);
        const Rechteck flaeche = imRahmen && rahmen != e.end() ? Rechteck{0, b.zeile, rahmen->second.breite,
                                                                          rahmen->second.hoehe - b.zeile}
                                                               : Rechteck{0, 0, breite, hoehe};
        if (r.breite <= 0 || r.hoehe <= 0 || r.links < flaeche.links || r.oben < flaeche.oben ||
            r.links + r.breite > flaeche.links + flaeche.breite ||
            r.oben + r.hoehe > flaeche.oben + flaeche.hoehe) {
            maengel.push_back(name + " " + RechteckText(r) + " ragt hinaus");
        }
        if (r.breite < Bedarf(b, name)) {
            maengel.push_back(name + " ist zu schmal für seinen Text: " + std::to_string(r.breite) + " < " +
                              std::to_string(Bedarf(b, name)));
        }
        const int hoeheBedarf = name == "AuswListe"         ? 3 * b.gitterzeile
                                : name == "NamenUebersicht" ? 4 * b.gitterzeile
                                : name == "Rahmen0"         ? 0
                                : IstBeschriftung(name)     ? b.zeile
                                                            : b.knopf;
        if (r.hoehe < hoeheBedarf) {
            maengel.push_back(name + " ist zu niedrig: " + std::to_string(r.hoehe) + " < " +
                              std::to_string(hoeheBedarf));
        }
        for (auto weiter = std::next(it); weiter != e.end(); ++weiter) {
            if (ImRahmen(weiter->first) == imRahmen && Ueberdeckt(r, weiter->second)) {
                maengel.push_back(name + " " + RechteckText(r) + " überdeckt " + weiter->first + " " +
                                  RechteckText(weiter->second));
            }
        }
        if (!alle && !maengel.empty()) {
            return maengel;
        }
    }
    return maengel;
}

bool Passt(const Auswertungsanordnung& anordnung, int breite, int hoehe) {
    return Maengel(anordnung, breite, hoehe, false).empty();
}

} // namespace

std::vector<std::string> AuswertungsMaengel(const Auswertungsanordnung& anordnung, int breite, int hoehe) {
    return Maengel(anordnung, breite, hoehe, true);
}

Auswertungsgroesse AuswertungsMindestgroesse(const Auswertungsvermessung& vermessung) {
    // In steps of a pixel at 96 DPI; a font that fits nowhere within 600
    // steps keeps what was found.
    constexpr int kSchritt = 15, kSchritte = 600;
    const auto passt = [&](int breite, int hoehe) {
        return AuswertungsMaengel(AuswertungsanordnungBerechnen(breite, hoehe, vermessung), breite, hoehe)
            .empty();
    };
    // A larger window fits whatever a smaller one fits (the writing grows
    // only as far as it fits), so the first size that fits is searched by
    // halving.
    const auto kleinste = [&](auto&& pruefen, int anfang) {
        int unten = 0, oben = kSchritte;
        if (!pruefen(anfang + oben * kSchritt)) {
            return anfang + oben * kSchritt;
        }
        while (unten < oben) {
            const int mitte = (unten + oben) / 2;
            if (pruefen(anfang + mitte * kSchritt)) {
                oben = mitte;
            } else {
                unten = mitte + 1;
            }
        }
        return anfang + oben * kSchritt;
    };
    const int reichlich = kAuswertungGrundhoehe + kSchritte * kSchritt;
    Auswertungsgroesse g{kAuswertungGrundbreite, reichlich};
    // The width at ample height, the height at that width, and each once
    // more at the other's result: the writing follows the size, so the two
    // depend on each other a little.
    for (int runde = 0; runde < 2; ++runde) {
        g.breite = kleinste([&](int b) { return passt(b, g.hoehe); }, kAuswertungGrundbreite);
        g.hoehe = kleinste([&](int h) { return passt(g.breite, h); }, kAuswertungGrundhoehe);
    }
    return g;
}

std::vector<int> AuswertungsSpalten(int innenbreite, bool mitVergleich, int zahlenspalte) {
    // 66 + 13 + 13 and 76 + 16 are both 92 hundredths of the grid: the
    // shares of the whole width, which the first column now fills.
    const int anteil = mitVergleich ? 13 : 16;
    const int betrag = std::max(zahlenspalte, innenbreite * anteil / 92);
    std::vector<int> spalten;
    const int zahlen = mitVergleich ? 2 : 1;
    spalten.push_back(std::max(0, innenbreite - zahlen * betrag));
    for (int i = 0; i < zahlen; ++i) {
        spalten.push_back(betrag);
    }
    return spalten;
}

} // namespace zarn
