#pragma once
// Log records for tests, built by the columns of the two formats.

#include "basis/Zeichensatz.h"
#include "protokolle/Logzeile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zarn::test {

// One own record with CR LF, dated d.m.(j - 1900).
inline std::string Satz(int t, int m, int j, const std::string& zeit, const std::string& zone,
                        const std::string& dauer, const std::string& name, const std::string& betrag) {
    return LogzeileBauen(t, m, j - 1900, zeit, zone, dauer, name, betrag) + "\r\n";
}

// One Crosspoint record by its column table: 72 characters and CR LF.
inline std::string XpSatz(int t, int m, int j, const std::string& zeit, const std::string& name,
                          const std::string& kosten, const std::string& dauer) {
    char datum[32];
    std::snprintf(datum, sizeof datum, "  %02d.%02d.%02d", t, m, j % 100);
    std::string satz = datum; // 1-10
    satz += " " + zeit;       // 11-16
    satz += " ";              // 17
    std::string n = Utf8NachCp1252(name);
    n.resize(19, ' ');
    satz += n;                    // 18-36
    satz += std::string(17, '-'); // 37-53
    std::string k = std::string(10 - kosten.size(), ' ') + kosten;
    satz += k;           // 54-63
    satz += " " + dauer; // 64-72
    EXPECT_EQ(satz.size(), 72u);
    return satz + "\r\n";
}

} // namespace zarn::test
