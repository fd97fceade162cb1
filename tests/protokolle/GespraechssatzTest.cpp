/*
 * Checks that single log records of the program's own format and of the Crosspoint column format
 * are read into a Gespraechssatz with its fields, and that Zeilen splits text at each kind of line
 * end.
 */
#include "protokolle/Gespraechssatz.h"

#include "protokolle/Logsaetze.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarn {
namespace {

using test::Satz;
using test::XpSatz;
using ::testing::ElementsAre;

TEST(Satzleser, EigeneUndCrosspointSpalten) {
    const std::string eigen =
        Satz(5, 2, 2003, "9:05:30", "Fern", "12:07", "Erika Mustermann-Lüdenscheid", "  24.46 DM");
    const Gespraechssatz s = EigenenSatzLesen(eigen);
    // The year is stored as years since 1900, so 2003 reads as 103.
    EXPECT_EQ(s.datum, (Satzdatum{5, 2, 103}));
    EXPECT_EQ(s.zeit, " 9:05");
    EXPECT_EQ(s.zone, "Fern");
    EXPECT_EQ(s.dauer, "  12:07");
    EXPECT_EQ(s.name, "Erika Mustermann-Lüd"); // cut to 20 in the log
    // A DM amount is divided by 1.95583 and kept in euros; an amount in EUR stays as written.
    EXPECT_NEAR(s.betrag, 24.46 / 1.95583, 1e-9);

    const std::string jahr99 = Satz(31, 12, 1999, "23:59:59", "Ort", "0:30", "A", "0.12 EUR");
    EXPECT_EQ(EigenenSatzLesen(jahr99).datum, (Satzdatum{31, 12, 99}));
    EXPECT_DOUBLE_EQ(EigenenSatzLesen(jahr99).betrag, 0.12);

    // A Crosspoint record has no zone; its two-digit year 03 still comes back as 103.
    const Gespraechssatz x =
        CrosspointSatzLesen(XpSatz(7, 3, 2003, "18:45", "Mailbox Süd", "1.23", "01:05:30"));
    EXPECT_EQ(x.datum, (Satzdatum{7, 3, 103}));
    EXPECT_EQ(x.zeit, " 18:45");
    EXPECT_EQ(x.name, "Mailbox Süd");
    EXPECT_EQ(x.zone, "");
    EXPECT_DOUBLE_EQ(x.betrag, 1.23);
    EXPECT_EQ(x.dauer, " 01:05:30");
}

TEST(Zeilen, EndenUndLetzteZeile) {
    // CR LF, LF and CR each end a line; an empty line in between is kept, no empty entry follows
    // the last line end, and empty text gives no lines.
    EXPECT_THAT(Zeilen("a\r\nb\nc\rd"), ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(Zeilen("a\r\n\r\nb\r\n"), ElementsAre("a", "", "b"));
    EXPECT_TRUE(Zeilen("").empty());
}

} // namespace
} // namespace zarn
