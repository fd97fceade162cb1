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
    return Namensschluessel(a) < Namensschluessel(b);
}

namespace {

// The folded form of a letter of U+00C0..U+00FF (the Latin-1 half of
// Windows-1252, whose byte is the code point's low byte): umlauts as their
// base letter, ß as "ss", capitals as small letters; nullptr for the
// letters that stay as they are (× and ÷ among them).
const char* Gefaltet(unsigned char zeichen) {
    switch (zeichen) {
    case 0xC4:
    case 0xE4:
        return "a";
    case 0xD6:
    case 0xF6:
        return "o";
    case 0xDC:
    case 0xFC:
        return "u";
    case 0xDF:
        return "ss";
    default:
        return nullptr;
    }
}

} // namespace

namespace {

// A byte of U+00C0..U+00FF standing alone: a Windows-1252 letter of a text
// that was never converted.
bool Einzelbyte(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) >= 0xC0 && (i + 1 >= text.size() || !Folgebyte(text[i + 1]));
}

// Appends the folded form of the letter `zeichen` (U+00C0..U+00FF).
template <typename Schreiben> void Falten(unsigned char zeichen, Schreiben&& schreiben) {
    if (const char* basis = Gefaltet(zeichen)) {
        for (; *basis != '\0'; ++basis) {
            schreiben(*basis);
        }
        return;
    }
    // Other accented letters keep their accent, in small letters, always in
    // their UTF-8 form.
    const unsigned char klein = zeichen >= 0xC0 && zeichen <= 0xDE && zeichen != 0xD7
                                    ? static_cast<unsigned char>(zeichen + 0x20)
                                    : zeichen;
    schreiben(static_cast<char>(0xC0 | (klein >> 6)));
    schreiben(static_cast<char>(0x80 | (klein & 0x3F)));
}

} // namespace

void NamensschluesselBilden(std::string& text) {
    bool ascii = true, einzeln = false;
    for (std::size_t i = 0; i < text.size() && !einzeln; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            ascii = false;
            einzeln = Einzelbyte(text, i);
        }
    }
    if (ascii) {
        for (char& c : text) {
            c = KleinAscii(c);
        }
        return;
    }
    if (!einzeln) {
        // UTF-8 only: a letter of two bytes never folds to more than two,
        // so the key is written over the text itself.
        std::size_t w = 0;
        for (std::size_t r = 0; r < text.size(); ++r) {
            const auto c = static_cast<unsigned char>(text[r]);
            if (c == 0xC3 && r + 1 < text.size() && Folgebyte(text[r + 1])) {
                const auto zeichen = static_cast<unsigned char>(0x40 + static_cast<unsigned char>(text[++r]));
                Falten(zeichen, [&](char b) { text[w++] = b; });
            } else {
                text[w++] = KleinAscii(text[r]);
            }
        }
        text.resize(w);
        return;
    }
    std::string schluessel;
    schluessel.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto anhaengen = [&](char b) { schluessel.push_back(b); };
        if (c == 0xC3 && i + 1 < text.size() && Folgebyte(text[i + 1])) {
            Falten(static_cast<unsigned char>(0x40 + static_cast<unsigned char>(text[++i])), anhaengen);
        } else if (Einzelbyte(text, i)) {
            Falten(c, anhaengen);
        } else {
            schluessel.push_back(KleinAscii(text[i]));
        }
    }
    text = std::move(schluessel);
}

std::string Namensschluessel(std::string_view text) {
    std::string schluessel(text);
    NamensschluesselBilden(schluessel);
    return schluessel;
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
