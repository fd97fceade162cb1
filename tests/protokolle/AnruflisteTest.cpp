/*
 * Checks reading call lists into calls ready for pricing. AnruflisteLesen takes the raw bytes and
 * reports the format found, which Typ value counts as outgoing, the encoding, the outgoing calls
 * with their source lines, the count without duration and the damaged lines by number and reason.
 * Unreadable input yields a German message, AnruflisteLaden names a missing file,
 * AnruflistenZusammenfassung turns a list into four report lines, and NummerEinordnen sorts a
 * number into a kind with its dialable form.
 */
#include "protokolle/Anrufliste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarn {
namespace {

// The two FRITZ!Box header rows used below; the longer one has an extra area column before
// Nebenstelle.
constexpr std::string_view kKopf7 = "Typ;Datum;Name;Rufnummer;Nebenstelle;Eigene Rufnummer;Dauer";
constexpr std::string_view kKopf8 =
    "Typ;Datum;Name;Rufnummer;Landes-/Ortsnetzbereich;Nebenstelle;Eigene Rufnummer;Dauer";

// Every line, the last one too, ends in CR LF.
std::string Text(std::initializer_list<std::string_view> zeilen) {
    std::string text;
    for (const std::string_view z : zeilen) {
        text += z;
        text += "\r\n";
    }
    return text;
}

Datum Tag(int j, unsigned m, unsigned t) {
    return Datum{std::chrono::year(j), std::chrono::month(m), std::chrono::day(t)};
}

// A call as the cases expect it: date, start "HH:MM" in seconds, length in
// seconds, number and name, line.
struct Erwartung {
    Datum datum;
    int beginn = 0;
    int dauer = 0;
    std::string rufnummer;
    std::string name;
    std::size_t zeile = 0;
};

TEST(AnruflisteLesen, KleineListen) {
    // abgehendTyp is the Typ value taken as outgoing, 0 for the simple format; ohneDauer counts
    // outgoing calls with a duration of 0; beschaedigt names each skipped line.
    struct Fall {
        std::string name;
        std::string bytes;
        Anruflistenformat format = Anruflistenformat::Fritzbox;
        int abgehendTyp = 0;
        bool utf8 = true;
        std::vector<Erwartung> anrufe;
        long long ohneDauer = 0;
        std::vector<BeschaedigteZeile> beschaedigt;
    };
    const std::vector<Fall> faelle{
        {"7 Spalten mit sep=, Typ 3 abgehend (alte Ausgabe)",
         Text({"sep=;", kKopf7, "3;05.06.03 10:15;Müller;0891234567;Telefon;0301111;0:03",
               "1;05.06.03 11:00;Ärztin;0301234;Telefon;0301111;0:05",
               "2;05.06.03 12:00;;0401234;;0301111;0:00"}),
         Anruflistenformat::Fritzbox,
         3,
         true,
         {{Tag(2003, 6, 5), 10 * 3600 + 15 * 60, 180, "0891234567", "Müller", 3}}},
        {"8 Spalten ohne sep=, Typ 4 abgehend (neue Ausgabe), 3 dort nicht",
         Text({kKopf8, "4;31.12.24 23:59;;+49 89 1234567;München;DECT;0301111;1:01",
               "3;31.12.24 22:00;;0301234;Berlin;DECT;0301111;0:02",
               "4;30.12.24 08:00;;0172123456;Mobil;DECT;0301111;0:00"}),
         Anruflistenformat::Fritzbox,
         4,
         true,
         {{Tag(2024, 12, 31), 23 * 3600 + 59 * 60, 61 * 60, "+49 89 1234567", "", 2}},
         1},
        {"UTF-8 mit Byte-Order-Mark, Spalten in anderer Folge",
         "\xEF\xBB\xBF" + Text({"Datum;Typ;Dauer;Rufnummer;Name", "01.02.05 07:30;3;0:10;00431234567;Öberg"}),
         Anruflistenformat::Fritzbox,
         3,
         true,
         {{Tag(2005, 2, 1), 7 * 3600 + 30 * 60, 600, "00431234567", "Öberg", 2}}},
        {"Windows-1252: Umlaute der Namen kommen richtig an",
         Text({kKopf7, "3;01.02.05 07:30;J\xFCrgen G\xF6\xDF;**610;;;0:01"}),
         Anruflistenformat::Fritzbox,
         3,
         false,
         {{Tag(2005, 2, 1), 7 * 3600 + 30 * 60, 60, "**610", "Jürgen Göß", 2}}},
        {"beschädigte Zeilen werden übersprungen, gezählt und benannt",
         Text({kKopf7, "3;32.01.05 07:30;;0301;;;0:01", "x;01.01.05 07:30;;0301;;;0:01",
               "3;01.01.05 07:30;;0301;;;eins", "3;01.01.05", "3;01.01.05 07:30;;0302;;;0:02"}),
         Anruflistenformat::Fritzbox,
         3,
         true,
         {{Tag(2005, 1, 1), 7 * 3600 + 30 * 60, 120, "0302", "", 6}},
         0,
         {{2, "Datum unlesbar"}, {3, "Typ unlesbar"}, {4, "Dauer unlesbar"}, {5, "zu wenige Spalten"}}},
        {"einfaches Format: M:SS und H:MM:SS, Anführungszeichen, Leerzeilen",
         Text({"Datum;Uhrzeit;Rufnummer;Dauer", "04.06.2003;10:00;0891234567;2:05", "",
               "\"04.06.2003\";\"10:00:30\";\"030 1234\";1:00:01", "05.06.2003;11:00;0301234;0:00"}),
         Anruflistenformat::Einfach,
         0,
         true,
         {{Tag(2003, 6, 4), 36000, 125, "0891234567", "", 2},
          {Tag(2003, 6, 4), 36030, 3601, "030 1234", "", 4}},
         1},
        {"Komma als Trenner ohne sep=",
         Text({"Datum,Uhrzeit,Rufnummer,Dauer", "04.06.03,10:00,0891234567,0:59"}),
         Anruflistenformat::Einfach,
         0,
         true,
         {{Tag(2003, 6, 4), 36000, 59, "0891234567", "", 2}}},
        {"nur eine Kopfzeile", Text({"sep=;", kKopf8}), Anruflistenformat::Fritzbox, 3, true, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto liste = AnruflisteLesen(fall.bytes);
        ASSERT_TRUE(liste.has_value()) << liste.error();
        EXPECT_EQ(liste->format, fall.format);
        // Durations are rounded up to minutes for FRITZ!Box lists and not for the simple format.
        EXPECT_EQ(liste->minutenGerundet, fall.format == Anruflistenformat::Fritzbox);
        EXPECT_EQ(liste->abgehendTyp, fall.abgehendTyp);
        EXPECT_EQ(liste->utf8, fall.utf8);
        ASSERT_EQ(liste->anrufe.size(), fall.anrufe.size());
        for (std::size_t i = 0; i < fall.anrufe.size(); ++i) {
            const Anruf& a = liste->anrufe[i];
            const Erwartung& e = fall.anrufe[i];
            EXPECT_EQ(a.datum, e.datum) << i;
            EXPECT_EQ(a.beginn, e.beginn) << i;
            EXPECT_EQ(a.dauer, e.dauer) << i;
            EXPECT_EQ(a.rufnummer, e.rufnummer) << i;
            EXPECT_EQ(a.name, e.name) << i;
            EXPECT_EQ(a.zeile, e.zeile) << i;
        }
        EXPECT_EQ(liste->ohneDauer, fall.ohneDauer);
        EXPECT_EQ(liste->beschaedigt, static_cast<long long>(fall.beschaedigt.size()));
        EXPECT_EQ(liste->benannt, fall.beschaedigt);
    }
}

TEST(AnruflisteLesen, KeineListeGibtDeutscheMeldung) {
    struct Fall {
        std::string name;
        std::string bytes;
        std::string_view meldungsanfang;
    };
    // Empty input, or input with only whitespace and a byte-order mark, is "leer"; anything
    // without a header that has a duration column, a log file of the program's own included, is
    // "keine Anrufliste".
    const std::vector<Fall> faelle{
        {"leere Datei", "", "Die Datei ist leer."},
        {"nur Leerzeilen und BOM", "\xEF\xBB\xBF\r\n  \r\n", "Die Datei ist leer."},
        {"eine Logdatei von Zarn", "04.06.03 10:00:00 Nah        5:00 Partner            0.12 EUR\r\n",
         "Die Datei ist keine Anrufliste"},
        {"nur sep=", "sep=;\r\n", "Die Datei ist keine Anrufliste"},
        {"Kopf ohne Dauer", Text({"Typ;Datum;Name;Rufnummer", "3;01.01.05 10:00;;0301"}),
         "Die Datei ist keine Anrufliste"},
        {"Binärdaten", std::string("\x00\x01\x02\xFF", 4), "Die Datei ist keine Anrufliste"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto liste = AnruflisteLesen(fall.bytes);
        ASSERT_FALSE(liste.has_value());
        EXPECT_TRUE(liste.error().starts_with(fall.meldungsanfang)) << liste.error();
    }
}

TEST(AnruflisteLaden, FehlendeDateiNenntDenNamen) {
    const auto liste = AnruflisteLaden("/gibt/es/nicht/anrufliste.csv");
    ASSERT_FALSE(liste.has_value());
    EXPECT_NE(liste.error().find("/gibt/es/nicht/anrufliste.csv"), std::string::npos) << liste.error();
}

TEST(AnruflistenZusammenfassung, NenntTypenRundungUndSchaeden) {
    // Row 5 lacks a time, so it is counted as damaged with "Datum unlesbar". Types 1 and 2 appear
    // in the first line with their counts, as not priced.
    const auto liste =
        AnruflisteLesen(Text({kKopf8, "4;01.01.05 10:00;;0301;;;;0:02", "1;01.01.05 11:00;;0301;;;;0:02",
                              "2;01.01.05 12:00;;0301;;;;0:00", "4;01.01.05;;0301;;;;0:02"}));
    ASSERT_TRUE(liste.has_value());
    const auto zeilen = AnruflistenZusammenfassung(*liste);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0],
              "FRITZ!Box-Anrufliste (UTF-8): Typ 4 als abgehend gewertet; Typ 1 nicht bewertet (1); "
              "Typ 2 nicht bewertet (1)");
    EXPECT_EQ(zeilen[1], "1 abgehende Gespräche, 0 ohne Gesprächsdauer");
    EXPECT_EQ(zeilen[2], "1 beschädigte Zeilen übersprungen: Zeile 5 (Datum unlesbar)");
    EXPECT_EQ(zeilen[3], "Gesprächsdauer auf Minuten aufgerundet");
}

// +49 and 0049 become the national 0 form and other country codes become 00 plus the code, with
// spaces and signs dropped. A short local number gets the own area code, with a leading 0 added
// when missing. Star and hash codes and short extensions are internal; empty, "unbekannt" or SIP
// entries count as withheld; emergency, directory, 116 and premium-rate prefixes are special
// numbers with no dialable form.
TEST(NummerEinordnen, ArtenUndWaehlform) {
    struct Fall {
        std::string rufnummer;
        std::string eigeneVorwahl;
        Nummernart art;
        std::string nummer;
    };
    const std::vector<Fall> faelle{
        {"0891234567", "030", Nummernart::Waehlbar, "0891234567"},
        {"+49 (89) 123-45/67", "030", Nummernart::Waehlbar, "0891234567"},
        {"0049891234567", "030", Nummernart::Waehlbar, "0891234567"},
        {"+43 1 2345", "030", Nummernart::Waehlbar, "004312345"},
        {"00431234", "030", Nummernart::Waehlbar, "00431234"},
        {"0172 1234567", "030", Nummernart::Waehlbar, "01721234567"},
        // A local call as dialled, without the area code.
        {"123456", "030", Nummernart::Waehlbar, "030123456"},
        {"123456", "30", Nummernart::Waehlbar, "030123456"},
        {"**610", "030", Nummernart::Intern, ""},
        {"#96*5*", "030", Nummernart::Intern, ""},
        {"21", "030", Nummernart::Intern, ""},
        {"", "030", Nummernart::Unterdrueckt, ""},
        {"unbekannt", "030", Nummernart::Unterdrueckt, ""},
        {"SIP: 12345", "030", Nummernart::Unterdrueckt, ""},
        {"110", "030", Nummernart::Sonderrufnummer, ""},
        {"11833", "030", Nummernart::Sonderrufnummer, ""},
        {"116117", "030", Nummernart::Sonderrufnummer, ""},
        {"01805 123456", "030", Nummernart::Sonderrufnummer, ""},
        {"0900 5 123456", "030", Nummernart::Sonderrufnummer, ""},
        {"+49 900 123456", "030", Nummernart::Sonderrufnummer, ""},
        {"0137 1234", "030", Nummernart::Sonderrufnummer, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.rufnummer);
        const Nummerneinordnung e = NummerEinordnen(fall.rufnummer, fall.eigeneVorwahl);
        // Comparing the names makes a failure print readable kinds.
        EXPECT_EQ(Nummernartname(e.art), Nummernartname(fall.art));
        EXPECT_EQ(e.nummer, fall.nummer);
    }
}

} // namespace
} // namespace zarn
