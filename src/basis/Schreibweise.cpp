#include "basis/Schreibweise.h"

#include <algorithm>

namespace zarn {
namespace {

bool Folgebyte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The upper-case byte; `nachC3`: the byte before was 0xC3, the lead byte of
// U+00C0..U+00FF, whose small letters lie 0x20 above their capitals.
char GrossByte(char c, bool nachC3) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') {
        return static_cast<char>(b - 'a' + 'A');
    }
    if (nachC3 && b >= 0xA0 && b <= 0xBE && b != 0xB7) {
        return static_cast<char>(b - 0x20);
    }
    return c;
}

constexpr char kC3 = static_cast<char>(0xC3);

std::string Sortierschluessel(std::string_view text) {
    const std::string gross = Grossschreibung(text);
    std::string schluessel;
    schluessel.reserve(gross.size());
    for (std::size_t i = 0; i < gross.size(); ++i) {
        const auto c = static_cast<unsigned char>(gross[i]);
        if (c == 0xC3 && i + 1 < gross.size()) {
            const auto z = static_cast<unsigned char>(gross[i + 1]);
            const char* basis = z == 0x84   ? "A"
                                : z == 0x96 ? "O"
                                : z == 0x9C ? "U"
                                : z == 0x9F ? "SS"
                                            : nullptr;
            if (basis != nullptr) {
                schluessel += basis;
                ++i;
                continue;
            }
        }
        schluessel.push_back(gross[i]);
    }
    return schluessel;
}

} // namespace

std::string KleinAscii(std::string_view text) {
    std::string klein(text);
    for (char& c : klein) {
        c = KleinAscii(c);
    }
    return klein;
}

std::string GrossAscii(std::string_view text) {
    std::string gross(text);
    for (char& c : gross) {
        c = GrossAscii(c);
    }
    return gross;
}

bool GleichOhneFallAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return KleinAscii(x) == KleinAscii(y); });
}

bool VorOhneFallAscii(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return KleinAscii(x) < KleinAscii(y); });
}

std::string Grossschreibung(std::string_view text) {
    std::string gross(text);
    for (std::size_t i = 0; i < gross.size(); ++i) {
        gross[i] = GrossByte(text[i], i > 0 && text[i - 1] == kC3);
    }
    return gross;
}

bool GleichOhneGrossKlein(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Up to i the texts agree in upper case, and 0xC3 is its own upper
        // case, so a's byte before tells for both.
        const bool nachC3 = i > 0 && a[i - 1] == kC3;
        if (GrossByte(a[i], nachC3) != GrossByte(b[i], nachC3)) {
            return false;
        }
    }
    return true;
}

bool VorInSortierung(std::string_view a, std::string_view b) {
    return Sortierschluessel(a) < Sortierschluessel(b);
}

std::size_t ZeichenOffset(std::string_view text, std::size_t zeichen) {
    std::size_t offset = 0;
    for (std::size_t n = 0; n < zeichen && offset < text.size(); ++n) {
        ++offset;
        while (offset < text.size() && Folgebyte(text[offset])) {
            ++offset;
        }
    }
    return offset;
}

std::size_t Zeichenzahl(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !Folgebyte(c); }));
}

std::string Utf8Zeichen(char32_t cp) {
    std::string aus;
    if (cp < 0x80) {
        aus.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        aus.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        aus.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        aus.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        aus.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        aus.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        aus.push_back(static_cast<char>(0xF0 | ((cp >> 18) & 0x07)));
        aus.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        aus.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        aus.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return aus;
}

} // namespace zarn
