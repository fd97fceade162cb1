/*
 * Makes texts from data files or from the user fit to be placed in HTML. HtmlText decodes the
 * UTF-8 one character at a time with Zeichen and gives pure ASCII output. LinkZielErlaubt,
 * HrefWert and Verweis build a link only for web and mail targets. Abfragewert percent-encodes
 * Windows-1252 bytes for query strings.
 */
#include "tabellen/Html.h"

#include "basis/Zeichensatz.h"

#include <cstdint>

namespace zarn {
namespace {

// Decodes one UTF-8 character at i; gives -1 for a malformed sequence (one
// byte is then consumed).
long Zeichen(std::string_view s, std::size_t& i) {
    // The lead byte gives the length and the payload bits, e.g. "ü" = C3 BC gives (0x03 << 6) |
    // 0x3C = 252, written later as "&#252;".
    const auto b = static_cast<unsigned char>(s[i]);
    int laenge = 0;
    long wert = 0;
    if (b < 0x80) {
        ++i;
        return b;
    }
    if ((b & 0xE0) == 0xC0) {
        laenge = 2;
        wert = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        laenge = 3;
        wert = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        laenge = 4;
        wert = b & 0x07;
    } else {
        ++i;
        return -1;
    }
    // A sequence cut off by the end of the text consumes only its lead byte.
    if (i + static_cast<std::size_t>(laenge) > s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k < laenge; ++k) {
        const auto f = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // Each following byte must have the form 10xxxxxx. On a mismatch only the lead byte is
        // consumed, so the bad byte is decoded again as a character of its own.
        if ((f & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        wert = (wert << 6) | (f & 0x3F);
    }
    i += static_cast<std::size_t>(laenge);
    return wert;
}

bool BeginntMit(std::string_view text, std::string_view anfang) {
    if (text.size() < anfang.size()) {
        return false;
    }
    for (std::size_t i = 0; i < anfang.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != anfang[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string HtmlText(std::string_view utf8) {
    std::string aus;
    aus.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const long z = Zeichen(utf8, i);
        switch (z) {
        case '&':
            aus += "&amp;";
            break;
        case '<':
            aus += "&lt;";
            break;
        case '>':
            aus += "&gt;";
            break;
        case '"':
            aus += "&quot;";
            break;
        case '\'':
            aus += "&#39;";
            break;
        case -1:
            aus += '?';
            break;
        default:
            // This covers ASCII other than the five markup characters, control bytes included,
            // which stays as it is.
            if (z < 0x80) {
                aus += static_cast<char>(z);
            } else {
                aus += "&#" + std::to_string(z) + ";";
            }
        }
    }
    return aus;
}

bool LinkZielErlaubt(std::string_view ziel) {
    for (const std::string_view anfang : {"http://", "https://", "mailto:"}) {
        if (BeginntMit(ziel, anfang) && ziel.size() > anfang.size()) {
            return true;
        }
    }
    return false;
}

std::string HrefWert(std::string_view ziel) {
    for (const char c : ziel) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`' || c == '&') {
            return "\"" + HtmlText(ziel) + "\"";
        }
    }
    return std::string(ziel);
}

std::string Verweis(std::string_view ziel, std::string_view innen, std::string_view endTag,
                    std::string_view anfang) {
    if (!LinkZielErlaubt(ziel)) {
        // A refused target, such as one with a different scheme, leaves only the inner text,
        // without any tag.
        return std::string(innen);
    }
    return std::string(anfang) + HrefWert(ziel) + ">" + std::string(innen) + std::string(endTag);
}

std::string Abfragewert(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string aus;
    // The encoding works on the converted bytes: "Tele 2" becomes "Tele+2", and "ü" (byte FC)
    // becomes "%FC".
    for (const char c : Utf8NachCp1252(utf8)) {
        const auto b = static_cast<unsigned char>(c);
        if (c == ' ') {
            aus += '+';
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_' || c == '~') {
            aus += c;
        } else {
            aus += '%';
            aus += kHex[b >> 4];
            aus += kHex[b & 0x0F];
        }
    }
    return aus;
}

} // namespace zarn
