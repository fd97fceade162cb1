/*
 * Tests the cells, head rows and duration lists built by StundenTabelle, DauerTabelle,
 * Mindestminuten and Gespraechsdauern. A scripted Quelle supplies fixed overview rows per zone or
 * per call length, optional day rates per provider index, and a cancel flag that counts its calls.
 * Each table run gets the six-provider directory from Verzeichnis and options built through the
 * settings texts. The expected strings therefore pin down ranking, ties, price layout, escaping
 * and links together.
 */
#include "tabellen/Tabellenzellen.h"

#include <gtest/gtest.h>

#include <map>

namespace zarn {
namespace {

using namespace std::chrono;
using Zeilen = Uebersichtszeilen;

// Overview rows by zone (types 1, 2, 4) or by call length (type 3), the
// same for every hour; rate tables by provider.
class Quelle final : public Tabellenquelle {
public:
    // Uebersicht reads this with operator[], so a zone with no entry inserts and returns an empty
    // row list.
    std::map<int, Zeilen> zonen;
    // Rows keyed by the duration text, used when the call carries no column.
    std::map<std::string, Zeilen> dauern;
    // Day rates keyed by provider index; index 0 is Alpha in Verzeichnis order.
    std::map<int, Tagestarif> tarife;
    // Counts Abgebrochen calls; the cancel test reads it back.
    int stunden = 0;
    // The call count at which Abgebrochen first returns true; -1 never matches, because the count
    // starts at 0 and only rises.
    int abbrechenNach = -1;

    Zeilen Uebersicht(const Zellaufruf& aufruf) override {
        // A call with a column is looked up by its zone, otherwise by its duration text.
        return aufruf.spalte ? zonen[aufruf.spalte->zone] : dauern[aufruf.dauer];
    }
    std::optional<Tagestarif> Tarif(const Zellaufruf&, int anbieter) override {
        const auto it = tarife.find(anbieter);
        // A provider without an entry gets no day rate.
        return it == tarife.end() ? std::nullopt : std::optional<Tagestarif>(it->second);
    }
    bool Abgebrochen() override { return ++stunden == abbrechenNach; }
};

// The fixed order makes each position the provider index used by Tarif. The last two entries carry
// markup characters, an ampersand in the homepage and a non-ASCII letter, so escaping is
// exercised.
Anbieterverzeichnis Verzeichnis() {
    Anbieterverzeichnis v;
    const char* namen[][3] = {{"Alpha", "01001", ""},
                              {"Beta", "01002", "http://beta.example"},
                              {"Gamma", "01003", ""},
                              {"Delta", "01004", ""},
                              {"A&B <Tel>", "01005", "javascript:alert(1)"},
                              {"Müller", "01006", "http://m.example/?a=1&b=2"}};
    for (const auto& n : namen) {
        Anbieter a;
        a.Name = n[0];
        a.AktuellerTarif.Kennzahl = n[1];
        a.AktuellerTarif.Homepage = n[2];
        v.anbieter.push_back(a);
    }
    return v;
}

// Only Fenster[0] is filled, with the arguments in the order shown; the other windows stay as the
// default-constructed Tagestarif left them.
Tagestarif Takt(int takt1, int takt2, float minute, float verbindung = 0) {
    Tagestarif t;
    t.Fenster[0] = {24, verbindung, minute, static_cast<std::int16_t>(takt1),
                    static_cast<std::int16_t>(takt2)};
    return t;
}

// Runs one column of the given zone on a fixed date and returns row 0, column 0; at() throws on a
// missing cell, so the test fails instead of reading out of range.
std::string Zelle(const Tabellenoptionen& o, Quelle& q, int zone = ZoneFern) {
    Tabellenspalte spalte;
    spalte.zone = zone;
    spalte.zonentext = "Fern";
    const auto d = StundenTabelle(o, {spalte}, "T", Verzeichnis(), 2003y / June / 2d, q);
    return d.zellen.at(0).at(0);
}

// The options as a run takes them from the settings' texts.
bool Schalter(Einstellung nummer, const char* text) {
    Einstellungen e;
    e[nummer] = text;
    return e.Schalter(nummer);
}

// Price and provider display go through PreisanzeigeAus and AnbieteranzeigeAus. The money display
// is fixed to euro in hundredths without the euro sign.
Tabellenoptionen Optionen(int M, const char* sekundenGenau, const char* zeigPreis, const char* zeigen = "0") {
    Einstellungen e;
    e[ZeigPreis] = zeigPreis;
    e[AnbieterZeigen] = zeigen;
    Tabellenoptionen o;
    o.a = 10;
    o.d = 0;
    o.M = M;
    o.SekundenGenau = Schalter(SekundenGenau, sekundenGenau);
    o.ZeigPreis = PreisanzeigeAus(e);
    o.AnbieterZeigen = AnbieteranzeigeAus(e);
    o.anzeige = {.EUR = true, .EuroSymbol = false, .Pfennig = true};
    return o;
}

constexpr const char* kAnfang = "<table width=100% cellspacing=0 cellpadding=0>";

TEST(StundenTabelle, OhneSekundentaktDieMBilligstenUndGleichteure) {
    Quelle q;
    // 01099 Unbekannt is the cheapest row, yet it appears in no expectation, since no provider in
    // Verzeichnis has that number. With 2 as first argument, Alpha and Beta take two places and
    // Gamma joins at Beta's equal 1.20, while Delta at 1.50 stays out; only the cheapest row is
    // bold.
    q.zonen[ZoneFern] = {{"01001 Alpha", " 1.00 ", "60s"},
                         {"01002 Beta", " 1.20 ", "60s"},
                         {"01003 Gamma", " 1.20 ", "60s"},
                         {"01004 Delta", " 1.50 ", "60s"},
                         {"01099 Unbekannt", " 0.50 ", "60s"}};
    EXPECT_EQ(Zelle(Optionen(2, "0", "0"), q), std::string(kAnfang) +
                                                   "<TR><TD colspan=2><b>Alpha</b></TD></TR>"
                                                   "<TR><TD colspan=2>Beta</TD></TR>"
                                                   "<TR><TD colspan=2>Gamma</TD></TR></TABLE>");
    // With M = 1 the tie is with the cheapest: Beta and Gamma stay out.
    EXPECT_EQ(Zelle(Optionen(1, "0", "0"), q),
              std::string(kAnfang) + "<TR><TD colspan=2><b>Alpha</b></TD></TR></TABLE>");
}

TEST(StundenTabelle, GroebererTaktBekommtMindestlaengeUndFettdruck) {
    Quelle q;
    q.zonen[ZoneFern] = {{"01001 Alpha", " 1.00 ", "60/60s"},
                         {"01002 Beta", " 1.20 ", "1s"},
                         {"01003 Gamma", " 1.50 ", "60s"}};
    // Half a pulse of 60 s at 1 ct/min costs 0.50 ct, which the 0.20 ct
    // lower rate saves back after 2.5 minutes: "mindestens 3 Minuten".
    // Beta, the first per-second provider, is bold as well.
    q.tarife[0] = Takt(60, 60, 0.01f);
    // Provider display "1" shows the Kennzahl instead of the name, and price display "1" puts the
    // price on a second row. tarife[0] gives Alpha the pulse rate that the minimum length needs.
    // Gamma at 1.50 stays out, and Beta's second row has an empty left cell.
    EXPECT_EQ(Zelle(Optionen(1, "1", "1", "1"), q),
              std::string(kAnfang) +
                  "<TR><TD colspan=2><b>01001</b></TD></TR><TR><TD>&nbsp;<font size=-1>&gt;3</font></TD><TD "
                  "align=right>&nbsp;<font size=-1>1.00,&nbsp;60/60s</font></TD></TR>"
                  "<TR><TD colspan=2><b>01002</b></TD></TR><TR><TD></TD><TD "
                  "align=right>&nbsp;<font size=-1>1.20,&nbsp;1s</font></TD></TR></TABLE>");
}

TEST(StundenTabelle, PreisanzeigeUndNamensformen) {
    Quelle q;
    q.zonen[ZoneFern] = {{"01002 Beta", " 1.00 ", "60s"}};
    // Each case gives the price display text, the provider display text, the link switch and the
    // part expected inside the cell's row.
    const struct {
        const char* zeigPreis;
        const char* zeigen;
        const char* links;
        const char* teil;
    } faelle[] = {
        {"0", "0", "0", "<b>Beta</b>"},
        {"0", "0", "1", "<A HREF=http://beta.example><b>Beta</b></A>"},
        {"2", "1", "0", "<b>01002</b></TD><TD align=right>&nbsp;<font size=-1>1.00,&nbsp;60s</font>"},
        {"1", "2", "0",
         "<b>01002</b> <font size=-1>Beta</font></TD></TR><TR><TD></TD><TD align=right>&nbsp;<font "
         "size=-1>1.00,&nbsp;60s</font>"},
    };
    // With links on, the name is wrapped in an anchor to Beta's homepage. Price display "2" puts
    // the price into the right cell of the same row, and "1" puts it on its own row. Provider
    // display "2" adds the name in small type after the number.
    for (const auto& fall : faelle) {
        // The three switch texts are joined, such as "210", to name the failing case.
        SCOPED_TRACE(std::string(fall.zeigPreis) + fall.zeigen + fall.links);
        auto o = Optionen(1, "0", fall.zeigPreis, fall.zeigen);
        o.AnbieterLinks = Schalter(AnbieterLinks, fall.links);
        EXPECT_EQ(Zelle(o, q),
                  std::string(kAnfang) + "<TR><TD colspan=2>" + fall.teil + "</TD></TR></TABLE>");
    }
}

TEST(StundenTabelle, FeindlicheNamenUndZieleWerdenUnschaedlich) {
    Quelle q;
    // Both rows cost 1.00 and the first argument is 2, so both are listed. The expectation shows
    // names and link targets escaped as HTML, the non-ASCII letter as a numeric entity, the target
    // with an ampersand quoted, and no link for the javascript: homepage.
    q.zonen[ZoneFern] = {{"01005 A&B <Tel>", " 1.00 ", "60s"}, {"01006 Müller", " 1.00 ", "60s"}};
    auto o = Optionen(2, "0", "0");
    o.AnbieterLinks = true;
    EXPECT_EQ(Zelle(o, q), std::string(kAnfang) +
                               "<TR><TD colspan=2><b>A&amp;B &lt;Tel&gt;</b></TD></TR>"
                               "<TR><TD colspan=2><A HREF=\"http://m.example/?a=1&amp;b=2\">M&#252;ller</A>"
                               "</TD></TR></TABLE>");
}

TEST(StundenTabelle, KopfUndLcrZelle) {
    Quelle q;
    q.zonen[ZoneOrt] = {{"01001 Alpha", " 1.00 ", "60s"}, {"01002 Beta", " 1.20 ", "1s"}};
    Tabellenspalte ort;
    ort.zone = ZoneOrt;
    ort.zonentext = "Ort";
    // The profile name in the title row is escaped like provider names.
    auto o = Optionen(1, "0", "1");
    o.AktivesProfil = "Mein <Profil>";
    const auto html = StundenTabelle(o, {ort}, "Titel", Verzeichnis(), 2003y / June / 2d, q);
    EXPECT_EQ(html.kopf, (std::vector<std::string>{
                             "<table border=1 cellpadding=3>",
                             "<tr><td align=center colspan=2><B><FONT SIZE=+2>Titel&nbsp;</FONT></B> (Mein "
                             "&lt;Profil&gt;)</td></tr>",
                             "<tr><th>Zeit", "<th>Ort"}));
    // Type 4 gives no head rows and a tab-separated cell: zone text, an empty field, the top row's
    // number and name, its price with the blanks trimmed, and its pulse.
    o.typ = 4;
    const auto lcr = StundenTabelle(o, {ort}, "Titel", Verzeichnis(), 2003y / June / 2d, q);
    EXPECT_TRUE(lcr.kopf.empty());
    EXPECT_EQ(lcr.zellen[0][0], "Ort\t\t01001 Alpha\t1.00\t60s");
}

TEST(StundenTabelle, KopfFuerPartner) {
    Quelle q;
    Tabellenspalte mit, ohne;
    mit.name = "Oma & Opa";
    mit.nummer = "030123";
    ohne.name = "Büro";
    ohne.zonentext = "D1";
    auto o = Optionen(1, "0", "0");
    o.typ = 2;
    // A column with a number shows it under the name; a column without one shows its zone text in
    // brackets. Both columns' headers follow three leading head rows.
    const auto d = StundenTabelle(o, {mit, ohne}, "T", Verzeichnis(), 2003y / June / 2d, q);
    EXPECT_EQ(d.kopf[3], "<th>Oma &amp; Opa<BR>030123");
    EXPECT_EQ(d.kopf[4], "<th>B&#252;ro<BR>(D1)");
}

TEST(StundenTabelle, AbbruchNachDerLaufendenStunde) {
    Quelle q;
    // Abgebrochen returns true on its second call. The table must stop there and set abgebrochen
    // even though o.d is 5.
    q.abbrechenNach = 2;
    auto o = Optionen(1, "0", "0");
    o.d = 5;
    Tabellenspalte s;
    const auto d = StundenTabelle(o, {s}, "T", Verzeichnis(), 2003y / June / 2d, q);
    EXPECT_TRUE(d.abgebrochen);
    EXPECT_EQ(q.stunden, 2);
}

TEST(Mindestminuten, NachTaktart) {
    const Anzeigeeinstellungen cent{.EUR = true, .EuroSymbol = false, .Pfennig = true};
    const struct {
        const char* name;
        Tagestarif tarif;
        double pn, ps, erwartet;
    } faelle[] = {
        {"halber Takt von 60 s", Takt(60, 60, 0.01f), 1.00, 1.20, 2.5},
        {"erster Takt 60 s, dann sekundengenau", Takt(60, 1, 0.01f), 1.00, 1.25, 0.8},
        {"Verbindungspreis bei Sekundentakt", Takt(1, 1, 0.01f, 0.05f), 1.00, 1.20, 25},
        {"gleicher Minutenpreis", Takt(60, 60, 0.01f), 1.20, 1.20, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // 36000 and false are the same in every case; the 1e-9 tolerance absorbs floating-point
        // error from the float rates.
        EXPECT_NEAR(Mindestminuten(fall.pn, fall.ps, fall.tarif, 36000, false, cent, 2003y / June / 2d),
                    fall.erwartet, 1e-9);
    }
}

TEST(Gespraechsdauern, UngueltigeStueckeFallenWegHoechstensZehn) {
    // A piece that fails the check is dropped while the valid ones keep their text; a list with no
    // valid piece yields nullopt, not an empty list, and eleven valid pieces are cut to ten.
    EXPECT_EQ(Gespraechsdauern("0:15,5:01,60:01"), (std::vector<std::string>{"0:15", "5:01", "60:01"}));
    EXPECT_EQ(Gespraechsdauern("0:00,abc"), std::nullopt);
    EXPECT_EQ(Gespraechsdauern("1,0:00,2"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Gespraechsdauern("1,2,3,4,5,6,7,8,9,10,11")->size(), 10u);
}

TEST(DauerTabelle, RangnummernVergleichUndErsatzliste) {
    Quelle q;
    q.dauern["0:15"] = {{"01001 Alpha", " 1.00 ", ""}, {"01002 Beta", " 1.25 ", ""}};
    q.dauern["5:01"] = q.dauern["0:15"];
    q.dauern["60:01"] = q.dauern["0:15"];
    auto o = Optionen(1, "0", "0");
    o.typ = 3;
    // With no valid duration, DauerTabelle falls back to the list reported in ersatzDauerliste.
    // Its three durations match the keys filled in q.dauern and become three columns.
    o.Tabelle = "0:00,abc";
    auto d = DauerTabelle(o, "T", Verzeichnis(), q);
    EXPECT_EQ(d.ersatzDauerliste, std::optional<std::string>("0:15,5:01,60:01"));
    EXPECT_EQ(d.spalten, 3);
    EXPECT_EQ(d.kopf.back(), "<th>60:01 Min:Sek");
    // With 1 as first argument and the price off, the cell holds only the cheapest provider and no
    // rank number.
    EXPECT_EQ(d.zellen[0][0], "<table cellpadding=0 cellspacing=0 width=100%><tr><td align=left colspan=2>"
                              "<B>Alpha</B></TD></table>");
    EXPECT_FALSE(d.vergleichGefunden);

    o.Tabelle = "0:15";
    o.M = 2;
    o.ZeigPreis = Preisanzeige::NeueZeile;
    // The comparison with Beta gives Alpha (1.00 - 1.25) / 1.25 = -20% and Beta 0% against itself.
    // With 2 as first argument, both rows get rank numbers and their euro price on a row of its
    // own.
    o.AnbieterVergleich = "Beta";
    d = DauerTabelle(o, "T", Verzeichnis(), q);
    EXPECT_TRUE(d.vergleichGefunden);
    EXPECT_EQ(d.zellen[0][0],
              "<table cellpadding=0 cellspacing=0 width=100%>"
              "<tr><td align=left colspan=2>1. <B>Alpha</B></TD><tr><td align=right>&nbsp;1.00&nbsp;EUR"
              "</td><td align=right>-20%</td>"
              "<tr><td align=left colspan=2>2. <B>Beta</B></TD><tr><td align=right>&nbsp;1.25&nbsp;EUR"
              "</td><td align=right>0%</td></table>");
}

} // namespace
} // namespace zarn
