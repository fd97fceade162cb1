// The library is loaded by name into the program; anything it exported
// besides ZarnUpdate (its copy of the core, of libstdc++'s templates) could
// bind to the program's own symbols of the same names.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#ifdef ZARN_UPDATE_BIBLIOTHEK
TEST(ZarnUpdateBibliothek, ExportsOnlyZarnUpdate) {
    const std::string befehl = std::string("readelf --dyn-syms --wide '") + ZARN_UPDATE_BIBLIOTHEK + "'";
    std::FILE* aus = ::popen(befehl.c_str(), "r");
    ASSERT_NE(aus, nullptr);
    std::string text;
    char puffer[4096];
    while (const std::size_t n = std::fread(puffer, 1, sizeof puffer, aus)) {
        text.append(puffer, n);
    }
    ASSERT_EQ(::pclose(aus), 0) << "readelf fehlt oder scheiterte";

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
