/*
 * Tests the keys, steppers and slider of the main window's date, start, end and length fields.
 * DatumSchritt, UhrzeitSchritt, DatumTaste and UhrzeitTaste are tested on field text alone. The
 * fixture then drives the handlers of a whole Anwendung, whose platform collects messages for
 * checking. Each handler returns a Tastenwirkung: either the key is used up, or a character is to
 * be inserted in its place. Start, end and length are kept consistent: a change to one recomputes
 * another, and the slider position follows the length.
 */
#include "bedienung/Eingabetasten.h"

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Eingaben.h"
#include "bedienung/Zeitgeber.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

using namespace std::chrono;

// The date the clocks report; an empty or invalid date field falls back to it.
const Datum kHeute = 2003y / June / 4;

// Names a key for the trace: ASCII as itself, anything else as "U+" followed by the decimal code,
// for example 228 for 'ä'.
std::string Text(char32_t c) {
    return c < 0x80 ? std::string(1, static_cast<char>(c)) : "U+" + std::to_string(static_cast<unsigned>(c));
}

TEST(DatumSchritt, RolltUeberMonatsUndJahresendeWeiter) {
    const Stelluhr uhr(kHeute, 0);
    // Overflowing days roll on: 31.01.2003 plus a month is 31 February, three days past 28, so
    // 03.03.2003; in 2004, 02.03.2004. The limits 31.12.9999 and 01.01.0001 do not move. An
    // invalid or empty field becomes today without a step, and a two-digit year such as "03" is
    // read as 2003.
    const struct {
        const char* feld;
        int jahre, monate, tage;
        const char* erwartet;
    } faelle[] = {
        {"31.01.2003", 0, 1, 0, "03.03.2003"},
        {"31.01.2004", 0, 1, 0, "02.03.2004"},
        {"29.02.2004", -1, 0, 0, "01.03.2003"},
        {"29.02.2004", 1, 0, 0, "01.03.2005"},
        {"31.12.2003", 0, 0, 1, "01.01.2004"},
        {"01.01.2004", 0, 0, -1, "31.12.2003"},
        {"01.03.2003", 0, 0, -1, "28.02.2003"},
        {"01.03.2004", 0, 0, -1, "29.02.2004"},
        {"15.01.2003", 0, -1, 0, "15.12.2002"},
        {"31.03.2003", 0, -13, 0, "03.03.2002"},
        {"9.6.03", 1, 0, 0, "09.06.2004"},
        {"31.12.9999", 0, 0, 1, "31.12.9999"},
        {"01.01.0001", 0, 0, -1, "01.01.0001"},
        {"31.02.2003", 0, 0, 1, "04.06.2003"},
        {"", 0, 1, 0, "04.06.2003"},
        {"heute", -1, 0, 0, "04.06.2003"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.feld) + " " + std::to_string(fall.jahre) + "/" +
                     std::to_string(fall.monate) + "/" + std::to_string(fall.tage));
        std::string feld = fall.feld;
        // The field is rewritten in place and always as DD.MM.YYYY.
        DatumSchritt(feld, uhr, fall.jahre, fall.monate, fall.tage);
        EXPECT_EQ(feld, fall.erwartet);
    }
}

TEST(UhrzeitSchritt, UeberMitternachtInBeideRichtungenUndUngueltigWirdNull) {
    const struct {
        const char* feld;
        int sekunden;
        const char* erwartet;
    } faelle[] = {
        {"0:20:00", -3600, "23:20:00"},
        {"23:59:59", 1, "0:00:00"},
        {"0:00:00", -1, "23:59:59"},
        {"1:00:00", -7200, "23:00:00"},
        {"9", 60, "9:01:00"},
        {"9:5", 0, "9:05:00"},
        {" 09:05:00 ", 3600, "10:05:00"},
        {"23:59:59", 0, "23:59:59"},
        // Not a time of day.
        {"", 1, "0"},
        {"24:00:00", 1, "0"},
        {"25:00", 60, "0"},
        {"9:75", 1, "0"},
        {"9:05:60", 1, "0"},
        {"1:2:3:4", 1, "0"},
        {"9x", 1, "0"},
        {"123:00", 1, "0"},
        {"9:", 1, "0"},
        {":30", 1, "0"},
        {"-1:00", 1, "0"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string("'") + fall.feld + "' " + std::to_string(fall.sekunden));
        std::string feld = fall.feld;
        UhrzeitSchritt(feld, fall.sekunden);
        EXPECT_EQ(feld, fall.erwartet);
    }
}

// verbraucht means the handler swallowed the key. zeichen is the character to insert in its place
// (0 when swallowed), and feld is the text expected afterwards.
struct Tastenfall {
    char32_t taste;
    bool verbraucht;
    char32_t zeichen;
    const char* feld;
};

TEST(DatumTaste, SchritteErsatzzeichenUndVerschluckteTasten) {
    const Stelluhr uhr(kHeute, 0);
    // Lowercase d, t and '+' step a day forward, while uppercase and '-' step back. m and y or j
    // step a month or a year, and h or H set today. ':', ',' and ';' are inserted as '.'. Digits
    // and backspace (8) pass unchanged. Any other key, Enter (13) included, is swallowed without
    // changing the field.
    const Tastenfall faelle[] = {
        {U'd', true, 0, "01.02.2003"},     {U't', true, 0, "01.02.2003"},
        {U'+', true, 0, "01.02.2003"},     {U'D', true, 0, "30.01.2003"},
        {U'T', true, 0, "30.01.2003"},     {U'-', true, 0, "30.01.2003"},
        {U'h', true, 0, "04.06.2003"},     {U'H', true, 0, "04.06.2003"},
        {U'm', true, 0, "03.03.2003"},     {U'M', true, 0, "31.12.2002"},
        {U'y', true, 0, "31.01.2004"},     {U'j', true, 0, "31.01.2004"},
        {U'Y', true, 0, "31.01.2002"},     {U'J', true, 0, "31.01.2002"},
        {U':', false, U'.', "31.01.2003"}, {U',', false, U'.', "31.01.2003"},
        {U';', false, U'.', "31.01.2003"}, {U'.', false, U'.', "31.01.2003"},
        {U'0', false, U'0', "31.01.2003"}, {U'9', false, U'9', "31.01.2003"},
        {8, false, 8, "31.01.2003"},       {U'x', true, 0, "31.01.2003"},
        {U's', true, 0, "31.01.2003"},     {U' ', true, 0, "31.01.2003"},
        {U'ä', true, 0, "31.01.2003"},     {U'/', true, 0, "31.01.2003"},
        {13, true, 0, "31.01.2003"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(Text(fall.taste));
        std::string feld = "31.01.2003";
        EXPECT_EQ(DatumTaste(feld, uhr, fall.taste), (Tastenwirkung{fall.verbraucht, fall.zeichen}));
        EXPECT_EQ(feld, fall.feld);
    }
}

TEST(UhrzeitTaste, SchritteJeNachFeldUndErsatzzeichen) {
    const struct {
        bool startzeit;
        Tastenfall fall;
    } faelle[] = {
        {true, {U'h', true, 0, "11:00:00"}},     {false, {U'h', true, 0, "11:00:00"}},
        {true, {U'H', true, 0, "9:00:00"}},      {true, {U'm', true, 0, "10:01:00"}},
        {true, {U'M', true, 0, "9:59:00"}},      {true, {U's', true, 0, "10:00:01"}},
        {true, {U'S', true, 0, "9:59:59"}},      {true, {U'+', true, 0, "11:00:00"}},
        {false, {U'+', true, 0, "10:01:00"}},    {true, {U'-', true, 0, "9:00:00"}},
        {false, {U'-', true, 0, "9:59:00"}},     {true, {U'.', false, U':', "10:00:00"}},
        {true, {U',', false, U':', "10:00:00"}}, {false, {U';', false, U':', "10:00:00"}},
        {true, {U':', false, U':', "10:00:00"}}, {true, {U'7', false, U'7', "10:00:00"}},
        {true, {8, false, 8, "10:00:00"}},       {true, {U'x', true, 0, "10:00:00"}},
        {true, {U'd', true, 0, "10:00:00"}},     {false, {13, true, 0, "10:00:00"}},
    };
    for (const auto& [startzeit, fall] : faelle) {
        SCOPED_TRACE(Text(fall.taste) + (startzeit ? " Von" : " Bis"));
        std::string feld = "10:00:00";
        EXPECT_EQ(UhrzeitTaste(feld, fall.taste, startzeit), (Tastenwirkung{fall.verbraucht, fall.zeichen}));
        EXPECT_EQ(feld, fall.feld);
    }
}

// The main window's inputs on 4 June 2003 at 10:00:00, with the length
// applied as the program does.
class Eingabefelder : public testing::Test {
protected:
    // The clock says 12:00 while the fields say 10:00:00. A length of "0" makes the end equal the
    // start, and NeuBerechnen is cleared so a test can see a handler set it again.
    Eingabefelder()
        : ordner_("eingabetasten"), uhr_(kHeute, 12 * 3600), anwendung_(ordner_.pfad(), plattform_, uhr_) {
        auto& f = anwendung_.fenster;
        f.ZarnDatum.text = "04.06.2003";
        f.Zeit[0].text = "10:00:00";
        DauerSetzen(anwendung_, "0");
        f.NeuBerechnen = false;
        f.LogPartner.Hinzufuegen("Oma");
    }

    // Sets start and length as a user would have left them.
    void Setzen(const std::string& start, const std::string& dauer) {
        anwendung_.fenster.Zeit[0].text = start;
        DauerSetzen(anwendung_, dauer);
        anwendung_.fenster.NeuBerechnen = false;
    }

    // Types into the length field as the window does: the field has the
    // focus with its text selected (so the first typed character replaces
    // it), every key goes to the handler first, a character it lets
    // through is inserted, and the text change is reported.
    void DauerTippen(const std::u32string& tasten) {
        auto& f = anwendung_.fenster;
        // Puts the field into editing, so typed text waits for Enter or for leaving the field.
        DauerBetreten(anwendung_);
        bool markiert = true;
        for (const char32_t taste : tasten) {
            const Tastenwirkung wirkung = DauerTaste(anwendung_, taste);
            // A swallowed key also ends the selection, so a later character is appended instead of
            // replacing the text.
            if (wirkung.verbraucht) {
                markiert = false;
                continue;
            }
            if (markiert) {
                f.Dauer.text.clear();
                markiert = false;
            }
            if (wirkung.zeichen == kRuecktaste) {
                if (!f.Dauer.text.empty()) {
                    f.Dauer.text.pop_back();
                }
            } else {
                f.Dauer.text += static_cast<char>(wirkung.zeichen);
            }
            // The window applies the field after every change of its text, even while editing.
            DauerAnwenden(anwendung_);
        }
    }

    // Members are built in declaration order; anwendung_ comes last because it is built from the
    // folder, the clock and the platform.
    test::Programmordner ordner_;
    Stelluhr uhr_;
    test::PlattformAttrappe plattform_;
    Anwendung anwendung_;
};

TEST_F(Eingabefelder, GetippteDauerGiltMitEnterUndSchiebtEndeUndLeiste) {
    const struct {
        std::u32string getippt;
        const char* dauer;
        int leiste;
        const char* ende;
    } faelle[] = {
        {U"90", "90:00", 408, "11:30:00"},        {U"1:30:00", "90:00", 408, "11:30:00"},
        {U"1:30", "1:30", 66, "10:01:30"},        {U"1,30", "1:30", 66, "10:01:30"},
        {U"1500:00", "60:00", 348, "11:00:00"},   {U"2:03", "2:03", 73, "10:02:03"},
        {U"1440:00", "1440:00", 708, "10:00:00"}, {U"1441", "1:00", 60, "10:01:00"},
        {U"59\b\b7", "7:00", 132, "10:07:00"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.dauer);
        auto& f = anwendung_.fenster;
        Setzen("10:00:00", "0");
        DauerTippen(fall.getippt);
        // Nothing is applied while the field is being edited.
        EXPECT_EQ(f.Zeit[1].text, "10:00:00");
        EXPECT_EQ(f.DauerLeiste, 0);
        EXPECT_TRUE(f.DauerGetippt);
        // Enter is swallowed and applies the typed length at once.
        EXPECT_EQ(DauerTaste(anwendung_, kEingabetaste), (Tastenwirkung{true, 0}));
        EXPECT_EQ(f.Dauer.text, fall.dauer);
        EXPECT_EQ(f.DauerLeiste, fall.leiste);
        EXPECT_EQ(f.Zeit[1].text, fall.ende);
        EXPECT_TRUE(f.NeuBerechnen);
        EXPECT_TRUE(f.DauerEingabe);
        EXPECT_FALSE(f.DauerGetippt);
        DauerVerlassen(anwendung_);
    }
}

TEST_F(Eingabefelder, ZweimalEnterNachEinerFuenfErstAnwendenDannWeiter) {
    const struct {
        int anbieterAuto;
        bool partnerAktiv;
        Fokus weiter;
    } faelle[] = {
        {1, true, Fokus::LogPartner},
        {1, false, Fokus::Keiner},
        {0, true, Fokus::AnbieterWahl},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.anbieterAuto);
        auto& f = anwendung_.fenster;
        Setzen("10:00:00", "0");
        f.AnbieterAuto = fall.anbieterAuto;
        f.AnbieterWahl.aktiv = false;
        f.LogPartner.aktiv = fall.partnerAktiv;
        f.fokus = Fokus::Keiner;
        DauerTippen(U"5");
        DauerTaste(anwendung_, kEingabetaste);
        EXPECT_EQ(f.Dauer.text, "5:00");
        EXPECT_EQ(f.Zeit[1].text, "10:05:00");
        EXPECT_EQ(f.fokus, Fokus::Keiner);
        DauerTaste(anwendung_, kEingabetaste);
        EXPECT_EQ(f.fokus, fall.weiter);
        EXPECT_EQ(f.AnbieterWahl.aktiv, fall.anbieterAuto == 0);
        EXPECT_EQ(f.Dauer.text, "5:00");
        DauerVerlassen(anwendung_);
    }
}

TEST_F(Eingabefelder, VerlassenDerDauerWendetDasGetippteAn) {
    auto& f = anwendung_.fenster;
    f.JetztModus = true;
    DauerTippen(U"45");
    // Typing into the length stops the clock following the current time.
    EXPECT_FALSE(f.JetztModus);
    EXPECT_EQ(f.Dauer.text, "45");
    DauerVerlassen(anwendung_);
    EXPECT_FALSE(f.DauerEingabe);
    // Leaving the field applies "45" as 45:00, so the end becomes 10:45:00 and the slider 318.
    EXPECT_EQ(f.Dauer.text, "45:00");
    EXPECT_EQ(f.Zeit[1].text, "10:45:00");
    EXPECT_EQ(f.DauerLeiste, 318);
}

TEST_F(Eingabefelder, SchrittTastenInDauerBewegenDasEndeNieUnterNull) {
    const struct {
        const char* start;
        const char* dauer;
        char32_t taste;
        const char* neueDauer;
        const char* ende;
        int leiste;
    } faelle[] = {
        {"10:00:00", "0:30", U'-', "0:00", "10:00:00", 0},
        {"10:00:00", "0:30", U'M', "0:00", "10:00:00", 0},
        {"10:00:00", "0:30", U'S', "0:29", "10:00:29", 29},
        {"10:00:00", "0:00", U'S', "0:00", "10:00:00", 0},
        {"10:00:00", "5:00", U'-', "4:00", "10:04:00", 96},
        {"10:00:00", "5:00", U'm', "6:00", "10:06:00", 120},
        {"10:00:00", "5:00", U'+', "6:00", "10:06:00", 120},
        {"10:00:00", "5:00", U's', "5:01", "10:05:01", 108},
        {"23:30:00", "29:00", U'm', "30:00", "0:00:00", 288},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.dauer) + " " + Text(fall.taste));
        auto& f = anwendung_.fenster;
        Setzen(fall.start, fall.dauer);
        DauerBetreten(anwendung_);
        EXPECT_EQ(DauerTaste(anwendung_, fall.taste), (Tastenwirkung{true, 0}));
        EXPECT_EQ(f.Dauer.text, fall.neueDauer);
        EXPECT_EQ(f.Zeit[1].text, fall.ende);
        EXPECT_EQ(f.DauerLeiste, fall.leiste);
        // A step key applies its result at once, so nothing is left waiting for Enter.
        EXPECT_FALSE(f.DauerGetippt);
        EXPECT_TRUE(f.DauerEingabe);
        DauerVerlassen(anwendung_);
    }
}

TEST_F(Eingabefelder, BuchstabeInDauerWirdVerschlucktUndDieDauerKehrtZurueck) {
    auto& f = anwendung_.fenster;
    Setzen("10:00:00", "5:00");
    DauerTippen(U"7x");
    // The letter is swallowed, and the text goes back to the length in force, "5:00", even though
    // "7" had been typed; the end and the slider are unchanged.
    EXPECT_EQ(f.Dauer.text, "5:00");
    EXPECT_EQ(f.Zeit[1].text, "10:05:00");
    EXPECT_EQ(f.DauerLeiste, 108);
    // A typed character was there, so Enter applies rather than moving on.
    EXPECT_TRUE(f.DauerGetippt);
    DauerTaste(anwendung_, kEingabetaste);
    EXPECT_EQ(f.fokus, Fokus::Keiner);
}

TEST_F(Eingabefelder, ZeitfelderSchrittenUndHaltenDieDreiWerteStimmig) {
    const struct {
        int index;
        char32_t taste;
        const char* start;
        const char* dauer;
        const char* neuerStart;
        const char* neuesEnde;
        const char* neueDauer;
        int leiste;
    } faelle[] = {
        {0, U'-', "0:20:00", "10:00", "23:20:00", "23:30:00", "10:00", 168},
        {0, U'+', "23:30:00", "60:00", "0:30:00", "1:30:00", "60:00", 348},
        {0, U's', "10:00:00", "5:00", "10:00:01", "10:05:01", "5:00", 108},
        {1, U'm', "10:00:00", "5:00", "10:00:00", "10:06:00", "6:00", 120},
        {1, U'-', "10:00:00", "5:00", "10:00:00", "10:04:00", "4:00", 96},
        // Back over the start: the length becomes almost a day.
        {1, U'S', "10:00:00", "0:00", "10:00:00", "9:59:59", "1439:59", 708},
        {1, U'H', "23:30:00", "60:00", "23:30:00", "23:30:00", "0:00", 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.index) + " " + Text(fall.taste) + " " + fall.start);
        auto& f = anwendung_.fenster;
        Setzen(fall.start, fall.dauer);
        ZeitBetreten(anwendung_, fall.index);
        EXPECT_EQ(ZeitTaste(anwendung_, fall.index, fall.taste), (Tastenwirkung{true, 0}));
        EXPECT_EQ(f.Zeit[0].text, fall.neuerStart);
        EXPECT_EQ(f.Zeit[1].text, fall.neuesEnde);
        EXPECT_EQ(f.Dauer.text, fall.neueDauer);
        EXPECT_EQ(f.DauerLeiste, fall.leiste);
        EXPECT_TRUE(f.NeuBerechnen);
    }
}

TEST_F(Eingabefelder, ZeitVerlassenRechnetEndeOderDauer) {
    auto& f = anwendung_.fenster;
    Setzen("23:30:00", "60:00");
    EXPECT_EQ(f.Zeit[1].text, "0:30:00");

    f.Zeit[1].text = "0:15:00";
    // Leaving the end recomputes the length across midnight: 23:30:00 to 0:15:00 is 45:00.
    ZeitVerlassen(anwendung_, 1);
    EXPECT_EQ(f.Dauer.text, "45:00");
    EXPECT_EQ(f.DauerLeiste, 318);

    f.Zeit[0].text = "25:00";
    // Leaving the start reads "25:00" as 1:00:00 and keeps the 45-minute length, so the end
    // follows to 1:45:00.
    ZeitVerlassen(anwendung_, 0);
    EXPECT_EQ(f.Zeit[0].text, "1:00:00");
    EXPECT_EQ(f.Zeit[1].text, "1:45:00");
}

TEST_F(Eingabefelder, EnterInDatumUndZeitGehtZumNaechstenFeld) {
    auto& f = anwendung_.fenster;
    // Enter in the date moves the focus to the start field, and in either time field it moves to
    // the length.
    EXPECT_EQ(ZarnDatumTaste(anwendung_, kEingabetaste), (Tastenwirkung{true, 0}));
    EXPECT_EQ(f.fokus, Fokus::Zeit0);
    f.fokus = Fokus::Keiner;
    for (int index : {0, 1}) {
        EXPECT_EQ(ZeitTaste(anwendung_, index, kEingabetaste), (Tastenwirkung{true, 0}));
        EXPECT_EQ(f.fokus, Fokus::Dauer);
        f.fokus = Fokus::Keiner;
    }
    // While a call is timed the fields are disabled and take no focus.
    UhrUmschalten(anwendung_);
    ZeitTaste(anwendung_, 0, kEingabetaste);
    EXPECT_EQ(f.fokus, Fokus::Keiner);
    EXPECT_EQ(f.Zeit[0].text, "10:00:00");
}

TEST_F(Eingabefelder, DatumstastenSchrittenUndRechnenNeu) {
    const struct {
        const char* datum;
        char32_t taste;
        Tastenwirkung wirkung;
        const char* neu;
    } faelle[] = {
        {"31.01.2003", U'm', {true, 0}, "03.03.2003"},
        {"29.02.2004", U'Y', {true, 0}, "01.03.2003"},
        {"31.01.2003", U':', {false, U'.'}, "31.01.2003"},
        {"unsinn", U'd', {true, 0}, "04.06.2003"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datum);
        auto& f = anwendung_.fenster;
        f.ZarnDatum.text = fall.datum;
        f.NeuBerechnen = false;
        EXPECT_EQ(ZarnDatumTaste(anwendung_, fall.taste), fall.wirkung);
        EXPECT_EQ(f.ZarnDatum.text, fall.neu);
        EXPECT_EQ(f.NeuBerechnen, fall.wirkung.verbraucht);
    }
}

TEST_F(Eingabefelder, DatumVerlassenPrueftUndBerichtigtDasJahr) {
    const struct {
        const char* getippt;
        const char* datum;
        bool meldung;
    } faelle[] = {
        {"14.12.50", "14.12.2050", false},  {"1.1.29", "01.01.2029", false},
        {"31.12.99", "31.12.1999", false},  {"1.1.80", "01.01.1980", false},
        {"1.1.79", "01.01.2079", false},    {"5.6.2003", "05.06.2003", false},
        {"31.02.2003", "04.06.2003", true}, {"", "04.06.2003", true},
        {"1.1.", "04.06.2003", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        auto& f = anwendung_.fenster;
        plattform_.meldungen.clear();
        f.fokus = Fokus::Keiner;
        f.JetztModus = true;
        // Entering the date field stops the clock following the current time.
        ZarnDatumBetreten(anwendung_);
        EXPECT_FALSE(f.JetztModus);
        f.ZarnDatum.text = fall.getippt;
        ZarnDatumVerlassen(anwendung_);
        EXPECT_EQ(f.ZarnDatum.text, fall.datum);
        if (fall.meldung) {
            ASSERT_EQ(plattform_.meldungen.size(), 1u);
            EXPECT_EQ(plattform_.meldungen[0].text, "Ungültiges Datum");
            EXPECT_EQ(plattform_.meldungen[0].symbol, Symbol::Fehler);
            EXPECT_EQ(f.fokus, Fokus::ZarnDatum);
        } else {
            EXPECT_TRUE(plattform_.meldungen.empty());
            EXPECT_EQ(f.fokus, Fokus::Keiner);
        }
    }
}

TEST_F(Eingabefelder, UngueltigesDatumBeiGesperrtemFeldNimmtKeinenFokus) {
    auto& f = anwendung_.fenster;
    // With the fields locked by timing, the date is still corrected and the message still shown,
    // but the focus is not taken.
    UhrUmschalten(anwendung_);
    f.ZarnDatum.text = "32.1.2003";
    ZarnDatumVerlassen(anwendung_);
    EXPECT_EQ(f.ZarnDatum.text, "04.06.2003");
    EXPECT_EQ(f.fokus, Fokus::Keiner);
    EXPECT_EQ(plattform_.meldungen.size(), 1u);
}

TEST_F(Eingabefelder, LeistenpositionenZeigenIhreDauer) {
    const struct {
        int position;
        const char* dauer;
        const char* ende;
    } faelle[] = {
        {0, "0:00", "10:00:00"},     {60, "1:00", "10:01:00"},    {66, "1:30", "10:01:30"},
        {168, "10:00", "10:10:00"},  {288, "30:00", "10:30:00"},  {408, "90:00", "11:30:00"},
        {468, "120:00", "12:00:00"}, {588, "240:00", "14:00:00"}, {708, "1440:00", "10:00:00"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.position);
        auto& f = anwendung_.fenster;
        LeisteBetreten(anwendung_);
        DauerLeisteGeaendert(anwendung_, fall.position);
        EXPECT_EQ(f.Dauer.text, fall.dauer);
        EXPECT_EQ(f.Zeit[1].text, fall.ende);
        EXPECT_EQ(f.DauerLeiste, fall.position);
        // Moving the slider after entering it does not put the length field into editing.
        EXPECT_FALSE(f.DauerEingabe);
    }
}

TEST_F(Eingabefelder, JedeLeistenpositionBleibtStehen) {
    // The slider is set back from the length it wrote; a position that did
    // not come back would make the slider jump under the mouse.
    for (int position = 0; position <= 708; ++position) {
        // Every position from 0 to 708 must come back unchanged after the length it produced sets
        // the slider again.
        DauerLeisteGeaendert(anwendung_, position);
        ASSERT_EQ(anwendung_.fenster.DauerLeiste, position) << anwendung_.fenster.Dauer.text;
    }
}

TEST_F(Eingabefelder, LeisteWirdBeimSetzenIgnoriertUndHaeltDieZeitnahmeAn) {
    auto& f = anwendung_.fenster;
    // While LeisteSetzen is true, a slider change is ignored.
    f.LeisteSetzen = true;
    DauerLeisteGeaendert(anwendung_, 120);
    EXPECT_EQ(f.Dauer.text, "0:00");
    f.LeisteSetzen = false;

    UhrUmschalten(anwendung_);
    ASSERT_TRUE(f.UhrLaeuft);
    // Moving the slider stops a running clock and restores the start button and the length field.
    DauerLeisteGeaendert(anwendung_, 120);
    EXPECT_EQ(f.Dauer.text, "6:00");
    EXPECT_FALSE(f.UhrLaeuft);
    EXPECT_EQ(f.StartText, "&Start");
    EXPECT_TRUE(f.Dauer.aktiv);

    // Moved while the length field is being edited: the slider's value is
    // applied all the same, and the field stays in editing.
    f.DauerEingabe = true;
    // A slider move applies even while the length is being edited, and the editing state is kept.
    DauerLeisteGeaendert(anwendung_, 60);
    EXPECT_EQ(f.Dauer.text, "1:00");
    EXPECT_EQ(f.Zeit[1].text, "10:01:00");
    EXPECT_TRUE(f.DauerEingabe);
}

TEST_F(Eingabefelder, PlusUndMinusSchrittenJedesFeld) {
    const struct {
        int index;
        bool plus;
        const char* datum;
        const char* start;
        const char* ende;
        const char* dauer;
    } faelle[] = {
        {0, true, "05.06.2003", "10:00:00", "10:00:30", "0:30"},
        {0, false, "03.06.2003", "10:00:00", "10:00:30", "0:30"},
        {1, true, "04.06.2003", "11:00:00", "11:00:30", "0:30"},
        {1, false, "04.06.2003", "9:00:00", "9:00:30", "0:30"},
        {2, true, "04.06.2003", "10:00:00", "10:01:30", "1:30"},
        {2, false, "04.06.2003", "10:00:00", "9:59:30", "1439:30"},
        {3, true, "04.06.2003", "10:00:00", "10:01:30", "1:30"},
        {3, false, "04.06.2003", "10:00:00", "10:00:00", "0:00"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.index) + (fall.plus ? "+" : "-"));
        auto& f = anwendung_.fenster;
        f.ZarnDatum.text = "04.06.2003";
        Setzen("10:00:00", "0:30");
        f.JetztModus = true;
        PlusMinusClick(anwendung_, fall.index, fall.plus);
        EXPECT_EQ(f.ZarnDatum.text, fall.datum);
        EXPECT_EQ(f.Zeit[0].text, fall.start);
        EXPECT_EQ(f.Zeit[1].text, fall.ende);
        EXPECT_EQ(f.Dauer.text, fall.dauer);
        EXPECT_FALSE(f.JetztModus);
        EXPECT_FALSE(f.DauerEingabe);
        EXPECT_TRUE(f.NeuBerechnen);
    }
}

// The steppers take no focus, so a length field being edited stays so:
// what is typed after a click on "+" waits for Enter as before.
TEST_F(Eingabefelder, NachPlusBleibtDieDauerInBearbeitung) {
    auto& f = anwendung_.fenster;
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        Setzen("10:00:00", "0:30");
        DauerBetreten(anwendung_);
        PlusMinusClick(anwendung_, index, true);
        EXPECT_TRUE(f.DauerEingabe);
        // Typed over the selected text; the window applies the field at
        // every change of its text.
        f.Dauer.text.clear();
        for (const char32_t taste : {U'1', U'2'}) {
            // Digits are not swallowed; the caller inserts them.
            EXPECT_FALSE(DauerTaste(anwendung_, taste).verbraucht);
            f.Dauer.text += static_cast<char>(taste);
            DauerAnwenden(anwendung_);
        }
        EXPECT_EQ(f.Dauer.text, "12");
        DauerTaste(anwendung_, kEingabetaste);
        EXPECT_EQ(f.Dauer.text, "12:00");
        DauerVerlassen(anwendung_);
    }
}

TEST_F(Eingabefelder, BetretenBeendetDasMitlaufenDerUhr) {
    auto& f = anwendung_.fenster;
    // Capture-less lambdas convert to plain function pointers, so all five handlers fit one vector
    // and can be compared with DauerBetreten.
    const std::vector<void (*)(Anwendung&)> betreten = {
        ZarnDatumBetreten, [](Anwendung& k) { ZeitBetreten(k, 0); }, [](Anwendung& k) { ZeitBetreten(k, 1); },
        DauerBetreten, LeisteBetreten};
    for (std::size_t i = 0; i < betreten.size(); ++i) {
        SCOPED_TRACE(i);
        f.JetztModus = true;
        f.DauerEingabe = false;
        betreten[i](anwendung_);
        EXPECT_FALSE(f.JetztModus);
        // Every one of them stops the clock following the current time, but only entering the
        // length field puts it into editing.
        EXPECT_EQ(f.DauerEingabe, betreten[i] == DauerBetreten);
    }
}

} // namespace
} // namespace zarn
