#include "zonen/Rufnummer.h"

#include <vector>

namespace zarn {
namespace {

constexpr bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool Trenner(char c) {
    return c == ' ' || c == '\t' || c == '/' || c == '-' || c == '.' || c == '(' || c == ')';
}

} // namespace

std::string RufnummerNormalisieren(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && Trenner(rest.front()) && rest.front() != '(') {
        rest.remove_prefix(1);
    }
    // The international prefix: "+49" and "0049" are the own country,
    // whose numbers start with the trunk "0"; any other "+" is "00".
    std::string vorne;
    bool international = false;
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
        international = true;
        vorne = "00";
    } else if (rest.starts_with("00")) {
        rest.remove_prefix(2);
        international = true;
        vorne = "00";
    }
    std::string zeichen(rest);
    for (const char c : zeichen) {
        if (!Ziffer(c) && !Trenner(c)) {
            return std::string(text);
        }
    }
    if (international) {
        // "(0)" is the trunk digit written for callers from inside.
        for (std::size_t p; (p = zeichen.find("(0)")) != std::string::npos;) {
            zeichen.erase(p, 3);
        }
    }
    std::vector<std::string> gruppen;
    std::string gruppe;
    for (const char c : zeichen) {
        if (Ziffer(c)) {
            gruppe += c;
        } else if (!gruppe.empty()) {
            gruppen.push_back(std::move(gruppe));
            gruppe.clear();
        }
    }
    if (!gruppe.empty()) {
        gruppen.push_back(std::move(gruppe));
    }
    if (gruppen.empty()) {
        return std::string(text);
    }
    if (international && !gruppen.front().starts_with("49")) {
        // A number abroad keeps its groups: its country is found from the
        // digits alone, and a message names it as typed.
        std::string_view getippt = rest;
        while (!getippt.empty() && Trenner(getippt.back()) && getippt.back() != ')') {
            getippt.remove_suffix(1);
        }
        return vorne + std::string(getippt);
    }
    if (international) {
        gruppen.front().erase(0, 2);
        vorne = "0";
        if (gruppen.front().empty()) {
            gruppen.erase(gruppen.begin());
        }
        if (gruppen.empty()) {
            return std::string(text);
        }
    }
    std::string nummer = vorne + gruppen.front();
    if (gruppen.size() == 1) {
        return nummer;
    }
    // Only a number with an area code gets the dash after it; a local
    // number is just its digits.
    if (nummer.starts_with('0')) {
        nummer += '-';
    }
    for (std::size_t i = 1; i < gruppen.size(); ++i) {
        nummer += gruppen[i];
    }
    return nummer;
}

} // namespace zarn
