/*
 * Checks the provider overview: the homepage link, the information link to the tariff site, and
 * the whole page with one row per provider. Neu fills a provider with fixed tariff data, so only
 * name, homepage, class and signup address vary between cases. The page tests compare the page's
 * bytes and search them for single cells.
 */
#include "tabellen/Infoseite.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

Anbieter Neu(std::string name, std::string homepage, int klasse = 0, std::string anmeldung = "") {
    Anbieter a;
    a.Name = std::move(name);
    a.Anbieterklasse = klasse;
    a.AktuellerTarif.Homepage = std::move(homepage);
    a.AktuellerTarif.Anmeldung = std::move(anmeldung);
    a.AktuellerTarif.Tarifname = "Spar Tarif";
    a.AktuellerTarif.Kennzahl = "01012";
    a.AktuellerTarif.Hotline = "0800 1";
    a.AktuellerTarif.Mail = "info@x.de";
    return a;
}

TEST(AnbieterWebLink, KurzeHomepageOhneLinkSonstMitHttp) {
    const struct {
        const char* homepage;
        const char* link;
    } faelle[] = {
        {"", "Spar Fon"},
        {"www.spar.de", "Spar Fon"}, // 11 characters: too short to count
        {"www.sparfon.de", "<A HREF=http://www.sparfon.de>Spar Fon</a>"},
        {"HTTP://WWW.SPAR.DE", "<A HREF=HTTP://WWW.SPAR.DE>Spar Fon</a>"},
        {"https://spar.example", "<A HREF=https://spar.example>Spar Fon</a>"},
        {"httpjavascript:alert(1)", "Spar Fon"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.homepage);
        EXPECT_EQ(AnbieterWebLink(Neu("Spar Fon", fall.homepage)), fall.link);
    }
}

// Name and tariff go through Abfragewert into career and modell. The query keeps the blanks around
// the tariff name as "+", while the shown text is trimmed and, being long, set in a smaller font.
TEST(AnbieterInfoLink, BlanksAlsPlusLangerTarifKlein) {
    auto a = Neu("Spar Fon", "");
    EXPECT_EQ(AnbieterInfoLink(a, "tarife.example"),
              "<a href=http://tarife.example/php3/information.php3?career=Spar+Fon&modell=Spar+Tarif>Spar "
              "Tarif</a>");
    a.AktuellerTarif.Tarifname = " Sehr langer Tarifname 2003 ";
    a.Name = "A&B";
    EXPECT_EQ(
        AnbieterInfoLink(a, "tarife.example"),
        "<a "
        "href=http://tarife.example/php3/information.php3?career=A%26B&modell=+Sehr+langer+Tarifname+2003+>"
        "<font size=-1>Sehr langer Tarifname 2003</font></a>");
}

// The signup cell depends on class and address: class 0 with a usable address links "möglich",
// class 1 without one shows "notwendig" as text, and class 2 links "notwendig". Class 0 with the
// too-short "kurz.de" shows "-". Only the page head and the first row are compared byte for byte,
// up to the start of the second provider's row.
TEST(AnbieterInfoSeite, AnmeldungszelleUndZeilen) {
    Anbieterverzeichnis v;
    v.anbieter = {Neu("Frei", "", 0, "www.frei-anmelden.de"), Neu("Pflicht", "", 1, ""),
                  Neu("Pflicht2", "", 2, "HTTPS://anmelden.example"), Neu("Frei2", "", 0, "kurz.de")};
    const std::string seite = AnbieterInfoSeite(v, "t.example", {"Zarn", "", "", "Macher"}).Bytes();
    EXPECT_EQ(seite.substr(0, seite.find("<TR><TD>Pflicht&nbsp;")),
              "<HTML><HEAD><TITLE>Zarn Anbieter&uuml;bersicht</TITLE></HEAD>\r\n"
              "<BODY><TABLE border=1 cellpadding=2>\r\n"
              "<TR><TH>Anbieter<TH>Tarif<TH>Kennzahl<TH>Anmeldung<TH>Hotline<TH>Mail</TR>\r\n"
              "<TR><TD>Frei&nbsp;</TD>\r\n"
              "<TD><a href=http://t.example/php3/information.php3?career=Frei&modell=Spar+Tarif>Spar "
              "Tarif</a>&nbsp;</TD>\r\n"
              "<TD>01012&nbsp\r\n"
              "<TD><A HREF=http://www.frei-anmelden.de>m&ouml;glich</a></TD>\r\n"
              "<TD>0800 1&nbsp\r\n"
              "<TD><A HREF=mailto:info@x.de>info@x.de</a>&nbsp;</TD>\r\n"
              "</TR>\r\n");
    EXPECT_NE(seite.find("<TD>notwendig</TD>\r\n<TD>0800 1&nbsp"), std::string::npos);
    EXPECT_NE(seite.find("<TD><A HREF=HTTPS://anmelden.example>notwendig</a></TD>"), std::string::npos);
    EXPECT_NE(seite.find("<TD>-</TD>"), std::string::npos);
    EXPECT_NE(
        seite.find("</TABLE><P><A HREF=https://t.example/zarn.php3>Aktuelle News</A><P>\r\n<P>Zarn, \r\n"),
        std::string::npos);
    EXPECT_TRUE(seite.ends_with("</body></html>\r\n"));
}

// Every text is escaped. The homepage and the mail address, which contain quotes and angle
// brackets, are written as quoted, escaped targets.
TEST(AnbieterInfoSeite, FeindlicheTexteBrechenDieSeiteNicht) {
    Anbieterverzeichnis v;
    auto a = Neu("<b>Böse\"", "http://x.de/\" onclick=\"alert(1)", 0, "");
    a.AktuellerTarif.Hotline = "<script>alert(1)</script>";
    a.AktuellerTarif.Mail = "a@b.de><script>";
    v.anbieter = {a};
    const std::string seite = AnbieterInfoSeite(v, "t.example", {"Zarn", "", "", "Macher"}).Bytes();
    EXPECT_EQ(seite.find("<script"), std::string::npos);
    EXPECT_EQ(seite.find("<b>B"), std::string::npos);
    EXPECT_NE(
        seite.find("<A HREF=\"http://x.de/&quot; onclick=&quot;alert(1)\">&lt;b&gt;B&#246;se&quot;</a>"),
        std::string::npos);
    EXPECT_NE(
        seite.find("<TD><A HREF=\"mailto:a@b.de&gt;&lt;script&gt;\">a@b.de&gt;&lt;script&gt;</a>&nbsp;</TD>"),
        std::string::npos);
}

} // namespace
} // namespace zarn
