/*
 * Checks that a partner line splits into a name and a data part and parses into name, number, zone
 * and country, and that data text rebuilt from valid parsed values reads back unchanged.
 */
#include "partner/Partnerliste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarn {
namespace {

TEST(PartnerZeile, NameNummerZoneUndLand) {
    struct Fall {
        const char* zeile;
        Partnerdaten erwartet;
    };
    // Per this table a missing or out-of-range zone gives -1, an unreadable one 0, and "Zone 3"
    // before "Vorwahl" stays part of the name.
    const std::vector<Fall> faelle{
        {"Oma, Vorwahl 0201-555, Zone 4", {"Oma", "0201-555", 4, ""}},
        {"Büro, Zone 3", {"Büro", "", 3, ""}},
        {"Nur ein Name", {"Nur ein Name", "", -1, ""}},
        {"Tante, Vorwahl 0043-1, Zone 9 Österreich 0043", {"Tante", "0043-1", 9, "Österreich 0043"}},
        {"Hotline, Zone 10 Service 0800", {"Hotline", "", 10, "Service 0800"}},
        {"Ohne Zone, Vorwahl 0208", {"Ohne Zone", "0208", -1, ""}},
        {"o2, Zone 11", {"o2", "", 11, ""}},
        {"Leer, Vorwahl , Zone 4", {"Leer", "", 4, ""}},
        {"Name, Zone 3, Vorwahl 0201", {"Name, Zone 3", "0201", -1, ""}},
        {"Kaputt, Zone 99", {"Kaputt", "", -1, ""}},
        {"Unlesbar, Zone x", {"Unlesbar", "", 0, ""}},
        {"Ausland ohne Land, Zone 9", {"Ausland ohne Land", "", 9, ""}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        auto [name, daten] = PartnerZeileZerlegen(fall.zeile);
        // The split loses no characters: name and data joined give the line back.
        EXPECT_EQ(name + daten, fall.zeile);
        EXPECT_EQ(PartnerDatenZerlegen(name, daten), fall.erwartet);
        // What a partner stores for its inputs reads back as those inputs.
        if (fall.erwartet.zone >= 0) {
            const Partnerdaten& e = fall.erwartet;
            EXPECT_EQ(PartnerDatenZerlegen(e.name, PartnerDatenText(e.nummer, e.zone, e.land)), e);
        }
    }
}

} // namespace
} // namespace zarn
