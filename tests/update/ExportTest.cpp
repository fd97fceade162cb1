// The library is loaded by name into the program; anything it exported
// besides ZarnUpdate (its copy of the core, of libstdc++'s templates) could
// bind to the program's own symbols of the same names.

#include "Werkzeuglauf.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#ifdef ZARN_UPDATE_BIBLIOTHEK
TEST(ZarnUpdateBibliothek, ExportsOnlyZarnUpdate) {
    const std::string befehl = std::string("readelf --dyn-syms --wide '") + ZARN_UPDATE_BIBLIOTHEK + "'";
    const zarn::test::Werkzeuglauf readelf = zarn::test::WerkzeugLaufen(befehl);
    ASSERT_EQ(readelf.code, 0) << "readelf fehlt oder scheiterte";
    const std::string& text = readelf.ausgabe;

    // Columns: Num Value Size Type Bind Vis Ndx Name
    std::set<std::string> exportiert;
    std::istringstream zeilen(text);
    std::string zeile;
    int symbole = 0;
    while (std::getline(zeilen, zeile)) {
        std::istringstream spalten(zeile);
        std::string num, wert, groesse, typ, bindung, sicht, ndx, name;
        if (!(spalten >> num >> wert >> groesse >> typ >> bindung >> sicht >> ndx) || num.back() != ':') {
            continue;
        }
        spalten >> name;
        ++symbole;
        if (ndx != "UND" && (bindung == "GLOBAL" || bindung == "WEAK" || bindung == "UNIQUE")) {
            exportiert.insert(name.substr(0, name.find('@')));
        }
    }
    EXPECT_GT(symbole, 1) << text; // the table was read at all
    EXPECT_EQ(exportiert, std::set<std::string>{"ZarnUpdate"});
}
#endif
