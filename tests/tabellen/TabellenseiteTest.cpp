/*
 * Checks the parts that write a table page: file name cleaning, the search for the table's day,
 * the hour rows with merged cells, the type 4 text lines, the footers and the page end. Zellen
 * builds a pass with one vector per column and one cell per hour. Text returns the written bytes,
 * so each case compares exact output.
 */
#include "tabellen/Tabellenseite.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

// Blanks, dots, slashes and the other listed characters are dropped, so "../../etc/passwd" keeps
// no separator or dot, and " . " leaves an empty name.
TEST(DateinameBereinigen, VerboteneZeichenFallenWeg) {
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {
        {"mein tab.le", "meintable"},
        {"ZARN", "ZARN"},
        {"a+b/c\\d*e?f,g;h:i{j}k[l]m(n)", "abcdefghijklmn"},
        {"../../etc/passwd", "etcpasswd"},
        {" . ", ""},
    };
    for (const auto& fall : faelle) {
        std::string name = fall.ein;
        DateinameBereinigen(name);
        EXPECT_EQ(name, fall.aus) << fall.ein;
    }
}

// Art 1 asks for a working day and art 0 for a Saturday. The start day is kept when it fits, and
// holidays are skipped.
TEST(TagSuchen, NaechsterPassenderTagOhneFeiertag) {
    const struct {
        Datum start;
        int art;
        Datum erwartet;
    } faelle[] = {
        // Sunday -> Monday and Saturday of the following week.
        {2003y / June / 1d, 1, 2003y / June / 2d},
        {2003y / June / 1d, 0, 2003y / June / 7d},
        // Whit Monday 9.6.2003 is a holiday: the working day is Tuesday.
        {2003y / June / 8d, 1, 2003y / June / 10d},
        // A fitting day stays.
        {2003y / June / 4d, 1, 2003y / June / 4d},
        {2003y / June / 7d, 0, 2003y / June / 7d},
        // Saturday 25.12.2004 and Saturday 1.1.2005 are holidays.
        {2004y / December / 24d, 0, 2005y / January / 8d},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(DatumAlsText(fall.start) + " Art " + std::to_string(fall.art));
        EXPECT_EQ(TagSuchen(fall.start, fall.art), fall.erwartet);
    }
}

std::string Text(const Seitentext& seite) {
    return seite.Bytes();
}

Durchgang Zellen(std::vector<std::vector<std::string>> spalten) {
    Durchgang d;
    d.spalten = static_cast<int>(spalten.size());
    d.zellen = std::move(spalten);
    return d;
}

// The fourth argument is the index of the last hour, so 5 with 3 covers hours 5 to 8, the four
// cells per column. Hours 5 to 7 are equal in every column and form one row with a range label.
// There the equal neighbouring columns become one cell with colspan=2.
TEST(StundenzeilenSchreiben, GleicheStundenEineZeileGleicheNachbarnColspan) {
    // Hours 5, 6, 7 alike in both columns, 8 different in column 2; the
    // two columns are equal from 5 to 7.
    const auto d = Zellen({{"X", "X", "X", "Y"}, {"X", "X", "X", "Z"}});
    Seitentext seite;
    StundenzeilenSchreiben(seite, d, 5, 3);
    EXPECT_EQ(Text(seite),
              "<tr><td align=center>5:00<BR><font size=-1>- 7:59</font><td rowspan=1 colspan=2>X\r\n"
              "<tr><td align=center>8:00<BR><font size=-1>- 8:59</font><td rowspan=1 colspan=1>Y\r\n"
              "<td rowspan=1 colspan=1>Z\r\n");
}

// A row groups hours in which no column changes, so hours 22 and 23 are two groups. A column equal
// over both gets rowspan=2.
TEST(StundenzeilenSchreiben, RowspanUeberGruppenUndNachbarNurBeiGleicherSpanne) {
    // Column 1 stays "A" over both groups; column 2 equals it only in the
    // first group, so it must not be swallowed by a colspan.
    const auto d = Zellen({{"A", "A"}, {"A", "B"}});
    Seitentext seite;
    StundenzeilenSchreiben(seite, d, 22, 1);
    EXPECT_EQ(Text(seite),
              "<tr><td align=center>22:00<BR><font size=-1>- 22:59</font><td rowspan=2 colspan=1>A\r\n"
              "<td rowspan=1 colspan=1>A\r\n"
              "<tr><td align=center>23:00<BR><font size=-1>- 23:59</font><td rowspan=1 colspan=1>B\r\n");
}

TEST(StundenzeilenSchreiben, SpanneUeberMitternacht) {
    // TabStart 5, TabStop 4: 24 hours, the last group ends at 4:59.
    std::vector<std::string> spalte(24, "gleich");
    // Cell 19 is hour 5 + 19 = 24, which is written as 0:00, since labels wrap at midnight.
    spalte[19] = "anders"; // hour 0
    const auto d = Zellen({spalte});
    Seitentext seite;
    StundenzeilenSchreiben(seite, d, 5, 23);
    EXPECT_EQ(Text(seite),
              "<tr><td align=center>5:00<BR><font size=-1>- 23:59</font><td rowspan=1 colspan=1>gleich\r\n"
              "<tr><td align=center>0:00<BR><font size=-1>- 0:59</font><td rowspan=1 colspan=1>anders\r\n"
              "<tr><td align=center>1:00<BR><font size=-1>- 4:59</font><td rowspan=1 colspan=1>gleich\r\n");
}

// The footer text follows the price display. With prices it explains cents per minute and billing,
// without them the sort order, and type 3 gets only the date.
TEST(DurchgangsfussSchreiben, PreisangabeUndSekundentakt) {
    Tabellenoptionen o;
    o.ZeigPreis = Preisanzeige::NeueZeile;
    o.SekundenGenau = true;
    o.anzeige.EUR = true;
    Seitentext mitPreis;
    DurchgangsfussSchreiben(mitPreis, 1, "02.06.2003", o);
    EXPECT_EQ(
        Text(mitPreis),
        "</table>\r\nTarife am 02.06.2003: Angegeben sind der Preis in <b>Euro Cent pro Minute</b> und der "
        "Abrechnungstakt.\r\n<br>W&auml;hle <b>fettgedruckte</b> Kennzahl mit passender "
        "Gespr&auml;chsl&auml;nge "
        "(<B>&gt;x</B> hei&szlig;t <B>mindestens x Minuten</B>), bei besetzt auch andere Kennzahlen "
        "versuchen.\r\n<P>\r\n");
    o.ZeigPreis = Preisanzeige::Keine;
    o.SekundenGenau = false;
    Seitentext ohnePreis;
    DurchgangsfussSchreiben(ohnePreis, 2, "02.06.2003", o);
    EXPECT_EQ(Text(ohnePreis),
              "</table>\r\nTarife am 02.06.2003 sortiert nach Minutenpreisen, g&uuml;nstigster "
              "Anbieter zuerst.\r\n<br>W&auml;hle <b>fettgedruckte</b> Kennzahl, bei besetzt auch "
              "andere Kennzahlen versuchen.\r\n<P>\r\n");
    Seitentext dauer;
    DurchgangsfussSchreiben(dauer, 3, "02.06.2003", o);
    EXPECT_EQ(Text(dauer), "</table>\r\nTarife am 02.06.2003<P>\r\n");
}

TEST(TextzeilenSchreiben, SpaltenweiseMitWochentag) {
    const auto d = Zellen({{"Nah\ta", "Nah\tb"}, {"Ort\tc", "Ort\td"}});
    Seitentext seite;
    // With start 23, last index 1 and day value 2, lines go column by column, hour 23 then 0. Each
    // cell's text already holds zone and data.
    TextzeilenSchreiben(seite, d, 23, 1, 2);
    EXPECT_EQ(Text(seite), "23:00\t2\tNah\ta\r\n0:00\t2\tNah\tb\r\n23:00\t2\tOrt\tc\r\n0:00\t2\tOrt\td\r\n");
}

TEST(TabellenFuss, LegendeMwStVergleichUndSeitenende) {
    Anbieterverzeichnis v;
    v.anbieter.resize(2);
    v.anbieter[0].Name = "A&B";
    v.anbieter[0].AktuellerTarif.Tarifname = "Spar Tarif";
    v.anbieter[1].Name = "Ohne";
    Fussdaten fuss;
    fuss.typ = 3;
    fuss.legendeZeigen = true;
    fuss.legende = {0};
    fuss.host = "tarife.example";
    fuss.ZeigPreis = Preisanzeige::GleicheZeile;
    fuss.datum = 1998y / March / 31d;
    fuss.vergleichGefunden = true;
    fuss.AnbieterVergleich = "<Vgl>";
    fuss.ende = {"Zarn V5.4a - Tarifstand 02.06.2003", "", "", "Zarn – Tarifvergleich"};
    Seitentext seite;
    TabellenFuss(seite, v, fuss);
    EXPECT_EQ(
        Text(seite),
        "<P>\r\nDie G&uuml;ltigkeit der Tariftabellen kann durch Sondertarife (z.B. Weihnachten) zeitlich "
        "beschr&auml;nkt sein.\r\n"
        "Anbieter: A&amp;B&nbsp;(<a "
        "href=http://tarife.example/php3/information.php3?career=A%26B&modell=Spar+Tarif>"
        "Spar Tarif</a>). \r\n"
        "Alle Preise inkl. 15% MwSt. \r\n"
        " In Prozent die Abweichung zum Vergleichstarif von &lt;Vgl&gt;. \r\n"
        "<P>Zarn V5.4a - Tarifstand 02.06.2003, \r\n"
        "Stand: 04.6.2003, Zarn &#8211; Tarifvergleich, Angaben ohne Gew&auml;hr\r\n"
        "</body></html>\r\n");
}

TEST(SeitenEnde, LinksNurMitAdressen) {
    Seitentext seite;
    // The first entry is linked to the download address and the fourth to the mail address, which
    // gets "mailto:".
    SeitenEnde(seite, {"Zarn", "https://t.example/downloads/zarn.php3", "zarn@t.example", "Macher"});
    EXPECT_EQ(Text(seite),
              "<P><A HREF=\"https://t.example/downloads/zarn.php3\">Zarn</a>, \r\n"
              "Stand: 04.6.2003, <A HREF=\"mailto:zarn@t.example\">Macher</a>, Angaben ohne Gew&auml;hr\r\n"
              "</body></html>\r\n");
}

} // namespace
} // namespace zarn
