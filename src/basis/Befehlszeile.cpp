/*
 * Splits a program setting into its words at blanks and tabs outside double quotes, dropping the
 * quotes, unless the whole non-empty setting names an existing regular file.
 */
#include "basis/Befehlszeile.h"

#include <filesystem>
#include <system_error>

namespace zarn {

std::vector<std::string> BefehlTeilen(std::string_view befehl) {
    std::error_code fehler;
    if (!befehl.empty() && std::filesystem::is_regular_file(std::filesystem::path(befehl), fehler)) {
        return {std::string(befehl)};
    }
    std::vector<std::string> woerter;
    std::string wort;
    bool imWort = false;
    bool zitiert = false;
    for (const char c : befehl) {
        if (c == '"') {
            zitiert = !zitiert;
            // A quote starts a word even with nothing in it: a "" b gives three words, the middle
            // one empty.
            imWort = true;
        } else if ((c == ' ' || c == '\t') && !zitiert) {
            if (imWort) {
                woerter.push_back(std::move(wort));
                wort.clear();
                imWort = false;
            }
        } else {
            wort += c;
            imWort = true;
        }
    }
    if (imWort) {
        woerter.push_back(std::move(wort));
    }
    return woerter;
}

} // namespace zarn
