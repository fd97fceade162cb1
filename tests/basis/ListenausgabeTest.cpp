/*
 * Tests the list output. CsvText writes a UTF-8 byte order mark, semicolon-separated fields and
 * CRLF line ends in the form spreadsheet programs read. JsonText writes head values followed by
 * named lists of row objects. Dezimalzahl carries an amount and its shown number of decimals into
 * both formats. The parsers DezimalzahlAusText and ListenformatAusText are checked for what they
 * accept and what they reject.
 */
#include "basis/Listenausgabe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace zarn {
namespace {

TEST(CsvText, KopfzeileBomUndZeilenende) {
    const Liste liste{{"Anbieter", "Euro"},
                      {{std::string("Sparruf"), 0.6}, {std::string("Teuerfon"), Listenwert{}}}};
    // An empty Listenwert writes nothing between the semicolon and the line end.
    EXPECT_EQ(CsvText(liste), "\xEF\xBB\xBF"
                              "Anbieter;Euro\r\nSparruf;0,6\r\nTeuerfon;\r\n");
}

TEST(CsvText, FelderWieTabellenprogrammeSieLesen) {
    struct Fall {
        const char* name;
        Listenwert wert;
        std::string feld;
    };
    // A double is written with enough digits to read back exactly, with a comma and no exponent. A
    // whole-number double drops its decimals, and NaN writes nothing. Text that starts with =, +,
    // - or @ gets a leading apostrophe so it is not read as a formula. Text is quoted, with inner
    // quotes doubled, only where it holds a semicolon, a quote or a line break.
    const Fall faelle[] = {
        {"Dezimalkomma", 0.1234, "0,1234"},
        {"volle Genauigkeit", static_cast<double>(0.12f), "0,11999999731779099"},
        {"kleine Zahl ohne Exponent", 0.00001, "0,00001"},
        {"ganze Zahl", 12.0, "12"},
        {"nicht endlich", std::numeric_limits<double>::quiet_NaN(), ""},
        {"Ganzzahl", 42LL, "42"},
        {"Wahrheitswert", true, "1"},
        {"Semikolon", std::string("a;b"), "\"a;b\""},
        {"Anfuehrungszeichen", std::string("Tele \"2\""), "\"Tele \"\"2\"\"\""},
        {"Zeilenumbruch", std::string("a\nb"), "\"a\nb\""},
        {"Umlaut", std::string("Österreich"), "Österreich"},
        {"Formel", std::string("=HYPERLINK(\"x\")"), "\"'=HYPERLINK(\"\"x\"\")\""},
        {"Plus", std::string("+0.10"), "'+0.10"},
        {"Minus", std::string("-1"), "'-1"},
        {"At", std::string("@a"), "'@a"},
        {"Blank vorn bleibt", std::string(" 0.60 "), " 0.60 "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string csv = CsvText(Liste{{"x"}, {{f.wert}}});
        EXPECT_EQ(csv, "\xEF\xBB\xBFx\r\n" + f.feld + "\r\n");
    }
}

TEST(JsonText, LiestSichGleichZurueck) {
    const std::vector<double> zahlen = {0.1 + 0.2, static_cast<double>(0.12f), 1e-7, 123456789.125, 0.0,
                                        -2.5};
    Liste liste{{"zahl", "text", "leer"}, {}};
    for (const double z : zahlen) {
        // The text holds a quote, a backslash, a tab and control byte 0x01, and each must be
        // escaped for the JSON to parse back.
        liste.zeilen.push_back({z, std::string("\"Zitat\" \\ \t\x01 Grüße"), Listenwert{}});
    }
    // JSON has no number for infinity, so it must come out as null.
    liste.zeilen.push_back({std::numeric_limits<double>::infinity(), 7LL, false});
    const Liste leer{{"a"}, {}};
    const std::string text =
        JsonText({{"datum", std::string("04.06.2003")}, {"dauer", 300LL}, {"proMinute", false}},
                 {{"zeilen", &liste}, {"leer", &leer}});

    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["datum"], "04.06.2003");
    EXPECT_EQ(json["dauer"], 300);
    EXPECT_EQ(json["proMinute"], false);
    ASSERT_EQ(json["zeilen"].size(), zahlen.size() + 1);
    for (std::size_t i = 0; i < zahlen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(json["zeilen"][i]["zahl"].get<double>(), zahlen[i]);
        EXPECT_EQ(json["zeilen"][i]["text"], "\"Zitat\" \\ \t\x01 Grüße");
        EXPECT_TRUE(json["zeilen"][i]["leer"].is_null());
    }
    EXPECT_TRUE(json["zeilen"].back()["zahl"].is_null());
    EXPECT_EQ(json["zeilen"].back()["text"], 7);
    // A list with no rows is still written, as an empty array.
    EXPECT_EQ(json["leer"], nlohmann::json::array());
    // The head comes first, in its order.
    EXPECT_LT(text.find("\"datum\""), text.find("\"dauer\""));
    EXPECT_LT(text.find("\"proMinute\""), text.find("\"zeilen\""));
}

// Amounts keep the decimals they are shown with: CSV writes them with a
// decimal comma, JSON as numbers rounded to them.
TEST(Dezimalzahl, CsvUndJsonMitDenGezeigtenStellen) {
    struct Fall {
        Dezimalzahl wert;
        const char* csv;
        const char* json;
    };
    // Rounding works on the stored double. 0.044999998... at two places gives 0,04, not 0,05. At
    // four places it gives 0,0450, and JSON drops the trailing zero to 0.045.
    const Fall faelle[] = {
        {{0.044999998062849045, 2}, "0,04", "0.04"},
        {{0.044999998062849045, 4}, "0,0450", "0.045"},
        {{0.9400000000000001, 2}, "0,94", "0.94"},
        {{12.5, 2}, "12,50", "12.5"},
        {{0.0, 2}, "0,00", "0"},
        {{-1.005, 1}, "-1,0", "-1"},
        {{123.0, 0}, "123", "123"},
        {{std::numeric_limits<double>::quiet_NaN(), 2}, "", "null"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.csv);
        EXPECT_EQ(CsvText(Liste{{"x"}, {{f.wert}}}), std::string("\xEF\xBB\xBFx\r\n") + f.csv + "\r\n");
        const std::string json = JsonText({{"x", f.wert}}, {});
        // The exact search for key, colon, blank, value and newline means the value is followed
        // directly by a line end.
        EXPECT_NE(json.find(std::string("\"x\": ") + f.json + "\n"), std::string::npos) << json;
    }
}

TEST(DezimalzahlAusText, ZahlUndStellenWieGezeigt) {
    struct Fall {
        const char* text;
        std::optional<double> wert;
        int stellen;
    };
    // A number trimmed of blanks, with a point or a comma, is accepted, and its digits after the
    // separator count as places. Any other character, a second separator or no digit at all gives
    // no value.
    const Fall faelle[] = {
        {"0.04", 0.04, 2},     {" 2.00 ", 2.0, 2}, {"1,5", 1.5, 1},   {"12", 12.0, 0},
        {"-0.125", -0.125, 3}, {"", {}, 0},        {"------", {}, 0}, {"0.60 \xE2\x82\xAC", {}, 0},
        {"1.2.3", {}, 0},      {".", {}, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const auto z = DezimalzahlAusText(f.text);
        ASSERT_EQ(z.has_value(), f.wert.has_value());
        if (z) {
            EXPECT_EQ(z->wert, *f.wert);
            EXPECT_EQ(z->stellen, f.stellen);
        }
    }
}

TEST(ListenformatAusText, GrossOderKlein) {
    EXPECT_EQ(ListenformatAusText("csv"), Listenformat::Csv);
    EXPECT_EQ(ListenformatAusText("JSON"), Listenformat::Json);
    EXPECT_EQ(ListenformatAusText("Json"), Listenformat::Json);
    EXPECT_EQ(ListenformatAusText("XML"), std::nullopt);
    EXPECT_EQ(ListenformatAusText(""), std::nullopt);
}

} // namespace
} // namespace zarn
