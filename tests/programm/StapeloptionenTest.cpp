/*
 * Tests the batch-mode checks on option values: the single-field validators for duration, time of
 * day and phone number, the combined check that turns parsed arguments into the first error
 * message, and the test for whether an argument looks like an option. The field tests feed tables
 * of strings through one shared helper. The helper compares each verdict with the expected one and
 * labels any failure with the input text.
 */
#include "programm/Stapeloptionen.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

// One input string and whether the validator under test must accept it.
struct Wertfall {
    const char* text;
    bool gueltig;
};

// Works for any validator taking a string_view. SCOPED_TRACE names the failing row, and EXPECT
// rather than ASSERT lets every row run even after a failure.
void Pruefen(bool (*pruefung)(std::string_view), std::initializer_list<Wertfall> faelle) {
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(pruefung(f.text), f.gueltig);
    }
}

// The limit is exactly one day in any form: 1440:00 and 24:00:00 pass, and one second more fails.
// A bare number counts as minutes, so 2000 exceeds 1440. A decimal only works without colons, and
// empty parts, signs, a 60 in minutes or seconds, and an overlong digit string all fail.
TEST(DauerGueltig, FormenDesDauerfeldsBisEinenTag) {
    Pruefen(DauerGueltig, {{"5", true},           {"5:00", true},      {"0:07", true},     {"1:00:00", true},
                           {"1.5", true},         {"1440:00", true},   {"24:00:00", true}, {"0", true},
                           {"1440:01", false},    {"24:00:01", false}, {"2000", false},    {"5:60", false},
                           {"1:60:00", false},    {"1:2:3:4", false},  {"abc", false},     {"5x", false},
                           {"-5", false},         {":30", false},      {"5:", false},      {"1.5:00", false},
                           {"99999999999", false}});
}

// Unlike a duration, a time of day rejects decimals and an hour of 24, while an hour alone such as
// "10" passes.
TEST(UhrzeitGueltig, StundenMinutenSekundenInnerhalbEinesTages) {
    Pruefen(UhrzeitGueltig, {{"10", true},
                             {"10:00", true},
                             {"9:05", true},
                             {"23:59:59", true},
                             {"0:00:00", true},
                             {"24:00", false},
                             {"99:99", false},
                             {"10:60", false},
                             {"10:00:60", false},
                             {"1.5", false},
                             {"abc", false},
                             {"10:00:00:00", false},
                             {"-1:00", false}});
}

// Spaces, hyphens, dots and parentheses may separate digits, but a leading plus or letters fail,
// and "--" shows that at least one digit is required.
TEST(NummerGueltig, ZiffernMitTrennzeichen) {
    Pruefen(NummerGueltig, {{"0301234567", true},
                            {"0201-4711", true},
                            {"030 1234", true},
                            {"(030) 12.34", true},
                            {"0043123", true},
                            {"abc", false},
                            {"+49301234", false},
                            {"0800-BLUMEN", false},
                            {"--", false}});
}

// Each case parses its arguments and expects either nullopt, meaning every value passed, or the
// message for the first bad value. An empty /T: still yields a message, with two spaces where the
// value would be.
TEST(StapelwertePruefen, ErsterUngueltigerWertMitMeldung) {
    struct Fall {
        const char* name;
        std::vector<std::string> argumente;
        std::optional<std::string> meldung;
    };
    const Fall faelle[] = {
        {"alles gueltig", {"/N:030123", "/D:5:00", "/T:04.06.2003", "/U:10:00", "/ERGEBNIS"}, std::nullopt},
        {"Datum",
         {"/T:31.02.2005", "/ERGEBNIS"},
         "Ungültiges Datum: 31.02.2005 (TT.MM.JJJJ zwischen 1980 und 2079)"},
        // The logs' two-digit years hold 1980 to 2079, as for /RANGLISTE:.
        {"Datum vor 1980",
         {"/T:31.12.1979", "/ERGEBNIS"},
         "Ungültiges Datum: 31.12.1979 (TT.MM.JJJJ zwischen 1980 und 2079)"},
        {"Datum nach 2079",
         {"/T:01.01.2080", "/ERGEBNIS"},
         "Ungültiges Datum: 01.01.2080 (TT.MM.JJJJ zwischen 1980 und 2079)"},
        {"erster und letzter Tag", {"/T:01.01.1980", "/ERGEBNIS"}, std::nullopt},
        {"letzter Tag", {"/T:31.12.2079", "/ERGEBNIS"}, std::nullopt},
        {"leeres Datum", {"/T:", "/ERGEBNIS"}, "Ungültiges Datum:  (TT.MM.JJJJ zwischen 1980 und 2079)"},
        {"Dauer",
         {"/D:abc", "/ERGEBNIS"},
         "Ungültige Dauer: abc (Minuten, m:ss oder h:mm:ss, höchstens 24 Stunden)"},
        {"Uhrzeit", {"/U:25:00", "/ERGEBNIS"}, "Ungültige Uhrzeit: 25:00 (h:mm oder h:mm:ss)"},
        {"Nummer", {"/N:abc", "/ERGEBNIS"}, "Ungültige Telefonnummer: abc"},
        // With /P: the number is not used, so it is not checked either.
        {"Nummer neben Partner", {"/P:Oma", "/N:abc", "/ERGEBNIS"}, std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(StapelwertePruefen(StartoptionenAusArgumenten(f.argumente)), f.meldung);
    }
}

// A slash followed by a letter is enough, so a folder path like "/home/nutzer/point/" counts as an
// option, while "/1", a lone slash or an empty string do not.
TEST(SiehtAusWieOption, SchraegstrichUndBuchstabe) {
    Pruefen(SiehtAusWieOption, {{"/L:2:00", true},
                                {"/x", true},
                                {"/home/nutzer/point/", true},
                                {"/", false},
                                {"/1", false},
                                {"point/", false},
                                {"", false}});
}

} // namespace
} // namespace zarn
