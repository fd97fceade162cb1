/*
 * Checks the HTML helpers that fit provider texts and addresses into a page: entity escaping, the
 * allowed link schemes, the link tag and the query-string encoding.
 */
#include "tabellen/Html.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

// Markup characters become entities, and non-ASCII characters become the decimal entity of their
// code point (ü 252, € 8364). A byte that does not start or finish a UTF-8 sequence becomes "?".
TEST(HtmlText, MarkupZeichenUndUmlauteAlsEntitaeten) {
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {
        {"Tele2", "Tele2"},
        {"A&B", "A&amp;B"},
        {"<script>", "&lt;script&gt;"},
        {"Sag \"hallo\"", "Sag &quot;hallo&quot;"},
        {"O'Neil", "O&#39;Neil"},
        {"Müller", "M&#252;ller"},
        {"5 €", "5 &#8364;"},
        {"\xff kaputt", "? kaputt"},
        {"\xc3", "?"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.ein);
        EXPECT_EQ(HtmlText(fall.ein), fall.aus);
    }
}

TEST(LinkZielErlaubt, NurWebUndMailAdressen) {
    const struct {
        const char* ziel;
        bool erlaubt;
    } faelle[] = {
        {"http://www.anbieter.de", true}, {"HTTPS://x.de", true},
        {"mailto:info@x.de", true},       {"www.anbieter.de", false},
        {"javascript:alert(1)", false},   {"http://", false},
        {"file:///etc/passwd", false},    {"", false},
        {"HTTPwww.x.de", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.ziel);
        EXPECT_EQ(LinkZielErlaubt(fall.ziel), fall.erlaubt);
    }
}

// The target stays unquoted only when it has nothing to escape and no blank; otherwise it is
// quoted and escaped. A target that is not allowed leaves only the text.
TEST(Verweis, ZielOhneAnfuehrungszeichenNurWennUnbedenklich) {
    EXPECT_EQ(Verweis("http://x.de/a", "X"), "<A HREF=http://x.de/a>X</A>");
    EXPECT_EQ(Verweis("http://x.de/?a=1&b=2", "X", "</a>"), "<A HREF=\"http://x.de/?a=1&amp;b=2\">X</a>");
    EXPECT_EQ(Verweis("http://x.de/ onmouseover=alert(1)", "X"),
              "<A HREF=\"http://x.de/ onmouseover=alert(1)\">X</A>");
    EXPECT_EQ(Verweis("http://x.de/\"><b>", "X"), "<A HREF=\"http://x.de/&quot;&gt;&lt;b&gt;\">X</A>");
    EXPECT_EQ(Verweis("javascript:alert(1)", "X"), "X");
}

// Non-ASCII is encoded as one Windows-1252 byte, so "ü" gives %FC.
TEST(Abfragewert, BlankAlsPlusSonstProzent) {
    EXPECT_EQ(Abfragewert("Tele2 Privat"), "Tele2+Privat");
    EXPECT_EQ(Abfragewert("a&modell=b"), "a%26modell%3Db");
    EXPECT_EQ(Abfragewert("Grün>"), "Gr%FCn%3E");
}

} // namespace
} // namespace zarn
