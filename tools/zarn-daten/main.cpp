// zarn-daten: compiles readable tariff sources into Zarn's five data files,
// dumps the files back and checks them. See daten/README.md.

#include "zarn-daten/Befehle.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    return zarn::daten::BefehlAusfuehren(argumente, std::cout, std::cerr);
}
