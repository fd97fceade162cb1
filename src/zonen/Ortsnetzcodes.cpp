/*
 * Keeps only the 16-bit codes and turns them into digit text on demand. Index 0 stays the empty
 * "no area code" entry, so callers see a list of strings.
 */
#include "zonen/Ortsnetzcodes.h"

#include <charconv>

namespace zarn {

std::string Ortsnetzcodes::operator[](std::size_t index) const {
    // Index i maps to `codes_[i-1]`, so 0 and anything past the end read as "".
    if (index == 0 || index > codes_.size()) {
        return {};
    }
    return std::to_string(codes_[index - 1]);
}

bool Ortsnetzcodes::IstAnfangVon(std::size_t index, std::string_view text) const {
    if (index == 0 || index > codes_.size()) {
        return false;
    }
    // Eight characters hold the at most five digits of 65535, so `to_chars` fits and no string is
    // built for the check.
    char ziffern[8];
    const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, codes_[index - 1]).ptr;
    return text.starts_with(std::string_view(ziffern, static_cast<std::size_t>(ende - ziffern)));
}

bool Ortsnetzcodes::operator==(const std::vector<std::string>& texte) const {
    if (texte.size() != size()) {
        return false;
    }
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if ((*this)[i] != texte[i]) {
            return false;
        }
    }
    return true;
}

} // namespace zarn
