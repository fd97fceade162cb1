/*
 * Checks how the three range fields of the graph axis are normalized into whole steps, and how
 * keys typed into one of those fields are handled. A table of cases feeds BereichNormalisieren
 * three text fields and a flag for keeping the step. Each case compares the rewritten fields and
 * their values in seconds. BereichTaste is checked both for step keys, which it turns into a new
 * normalized range, and for separator keys, which it hands back as input for the field.
 */
#include "grafik/Grafikbereich.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(BereichNormalisieren, FelderWerdenZuGanzenSchritten) {
    const struct {
        const char* name;
        Bereichsfelder eingabe;
        bool schrittBehalten;
        Bereichsfelder erwartet;
        // The fields read as minutes:seconds, so "24:00" is 1440 s and "1440:00" is 86400 s; a
        // bare number such as "24" reads as minutes.
        double von, bis, schritt; // seconds
    } faelle[] = {
        {"erste Dauergrafik", {"0:00", "30:00", "5:00"}, false, {"0:00", "30:00", "5:00"}, 0, 1800, 300},
        {"Tagesgrafik liest Stunden als Minuten",
         {"0", "24", "1"},
         false,
         {"0:00", "24:00", "1:00"},
         0,
         1440,
         60},
        {"60 Schritte, bis verlassen: 15 Schritte",
         {"0:00", "60:00", "1:00"},
         false,
         {"0:00", "60:00", "4:00"},
         0,
         3600,
         240},
        {"60 Schritte, Schritt verlassen: Schritt bleibt",
         {"0:00", "60:00", "1:00"},
         true,
         {"0:00", "15:00", "1:00"},
         0,
         900,
         60},
        {"29 Schritte bleiben 29", {"0:00", "29:00", "1:00"}, false, {"0:00", "29:00", "1:00"}, 0, 1740, 60},
        {"bis gleich von", {"5:00", "5:00", "1:00"}, false, {"5:00", "5:01", "0:01"}, 300, 301, 1},
        {"bis unter von", {"5:00", "2:00", "1:00"}, false, {"5:00", "5:01", "0:01"}, 300, 301, 1},
        {"Schritt ueber 24 Stunden hinaus halbiert",
         {"50:00", "1440:00", "360:00"},
         true,
         {"50:00", "1310:00", "180:00"},
         3000,
         78600,
         10800},
        {"von hoechstens 12 Stunden",
         {"800:00", "900:00", "10:00"},
         false,
         {"720:00", "900:00", "10:00"},
         43200,
         54000,
         600},
        {"von nicht negativ", {"-5:00", "10:00", "1:00"}, false, {"0:00", "10:00", "1:00"}, 0, 600, 60},
        {"bis hoechstens 24 Stunden",
         {"0:00", "2000:00", "120:00"},
         false,
         {"0:00", "1440:00", "120:00"},
         0,
         86400,
         7200},
        {"Schritt mindestens eine Sekunde",
         {"0:00", "30:00", "0:00"},
         true,
         {"0:00", "0:15", "0:01"},
         0,
         15,
         1},
        {"Schritt hoechstens 6 Stunden",
         {"0:00", "1440:00", "600:00"},
         true,
         {"0:00", "1440:00", "360:00"},
         0,
         86400,
         21600},
        {"kein Zeittext liest sich als 0", {"abc", "x", "y"}, false, {"0:00", "0:01", "0:01"}, 0, 1, 1},
        {"Schritt passt nicht ganz: bis folgt dem Schritt",
         {"0:00", "10:00", "3:00"},
         true,
         {"0:00", "9:00", "3:00"},
         0,
         540,
         180},
    };
    // In the expected values, without schrittBehalten the step is widened and bis stays: 60 steps
    // of 1:00 become 15 of 4:00. With schrittBehalten the step is kept where its limits allow and
    // bis moves to a whole number of steps: 60:00 becomes 15:00, 10:00 with 3:00 becomes 9:00. A
    // bis at or below von becomes von plus one second, with a one-second step.
    for (const auto& fall : faelle) {
        // All cases run in one test, so the case name is added to each failure message.
        SCOPED_TRACE(fall.name);
        const Grafikbereich b = BereichNormalisieren(fall.eingabe, fall.schrittBehalten);
        EXPECT_EQ(b.felder, fall.erwartet);
        EXPECT_EQ(b.von, fall.von);
        EXPECT_EQ(b.bis, fall.bis);
        EXPECT_EQ(b.schritt, fall.schritt);
    }
}

TEST(BereichTaste, SchrittTastenAendernUndNormalisieren) {
    // Six steps of 5:00; every key case starts from this range.
    const Bereichsfelder standard{"0:00", "30:00", "5:00"};
    const struct {
        const char* name;
        Bereichsfeld feld;
        char taste;
        Bereichsfelder erwartet;
    } faelle[] = {
        {"+ in bis haengt einen Schritt an", Bereichsfeld::Bis, '+', {"0:00", "35:00", "5:00"}},
        {"m in bis wie +", Bereichsfeld::Bis, 'm', {"0:00", "35:00", "5:00"}},
        {"- in bis nimmt einen Schritt weg", Bereichsfeld::Bis, '-', {"0:00", "25:00", "5:00"}},
        {"m in von: eine Minute, Schritt bleibt", Bereichsfeld::Von, 'm', {"1:00", "31:00", "5:00"}},
        {"M in von bleibt bei 0", Bereichsfeld::Von, 'M', {"0:00", "30:00", "5:00"}},
        {"- in Schritt: eine Minute weniger", Bereichsfeld::Schritt, '-', {"0:00", "32:00", "4:00"}},
        {"+ in Schritt: eine Minute mehr", Bereichsfeld::Schritt, '+', {"0:00", "30:00", "6:00"}},
        {"s in von: eine Sekunde", Bereichsfeld::Von, 's', {"0:01", "30:01", "5:00"}},
        {"S in bis: Schritt neu berechnet", Bereichsfeld::Bis, 'S', {"0:00", "29:54", "4:59"}},
    };
    // In the expected results, + and m in bis add one step, giving 35:00. m in von shifts both
    // ends by a minute and keeps the step, while M at 0:00 stays at 0:00. With S in bis the
    // expected step is 4:59, and bis is six such steps: 6 × 299 s = 1794 s = 29:54.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Bereichstaste t = BereichTaste(standard, fall.feld, fall.taste);
        // A step key yields only a range, with no character left to insert into the field.
        EXPECT_FALSE(t.eingabe.has_value()) << "the key must be swallowed";
        ASSERT_TRUE(t.bereich.has_value());
        EXPECT_EQ(t.bereich->felder, fall.erwartet);
    }
}

TEST(BereichTaste, TrennzeichenWerdenDoppelpunktAndereBleiben) {
    const struct {
        Bereichsfeld feld;
        char taste;
        char erwartet;
    } faelle[] = {
        {Bereichsfeld::Von, '.', ':'},     {Bereichsfeld::Bis, ',', ':'}, {Bereichsfeld::Schritt, ',', ':'},
        {Bereichsfeld::Schritt, ';', ':'}, {Bereichsfeld::Von, '7', '7'}, {Bereichsfeld::Bis, 'x', 'x'},
        {Bereichsfeld::Schritt, ':', ':'},
    };
    // '.', ',' and ';' come back as ':' in any field; digits, letters and ':' itself come back
    // unchanged. None of these keys produces a range.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(1, fall.taste));
        const Bereichstaste t = BereichTaste({"0:00", "30:00", "5:00"}, fall.feld, fall.taste);
        ASSERT_TRUE(t.eingabe.has_value());
        EXPECT_EQ(*t.eingabe, fall.erwartet);
        EXPECT_FALSE(t.bereich.has_value());
    }
}

} // namespace
} // namespace zarn
