/*
 * Checks values from the JSON source against what the data files can hold and turns them into
 * model fields, collecting faults instead of stopping at the first. Each typed reader has two
 * forms. The value form takes a JSON value and its place, reports through melden and returns an
 * empty optional. The keyed form looks the key up, builds the place with pfad, and writes the
 * target only when the value passes, so a missing or faulty key leaves the model default. Slot
 * lists, table references and day pairs are built from these readers. Named references are
 * gathered with their place in a list the caller passes in and are not looked up here.
 */
#pragma once
// The field reader of QuelleLesen: texts, numbers, lists, area codes and
// rate slots of the JSON source checked against what the five files can
// hold, each fault a message naming its place ("tabellen[0].inland.Fern").

#include "basis/Zeichensatz.h"
#include "zarn-daten/Quelle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn::daten::quelle {

using Json = nlohmann::ordered_json;

// Texts go into the files with a signed 16-bit byte count (Puffer::text in Schreiber.cpp writes it
// with int16), so 32767 bytes is the largest text that can be counted.
inline constexpr std::size_t kHoechsteTextlaenge = 32767;
inline constexpr std::size_t kHoechsteAnzahl = 32767; // every count in the files is a signed 16-bit word

// Gives the German type name used in messages. Signed and unsigned integers both read as "ganze
// Zahl". A float carries its value through %g, so 2.5 appears as "Gleitkommazahl 2.5".
inline std::string Typname(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "Wahrheitswert";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "ganze Zahl";
    case Json::value_t::number_float: {
        // 1e30 has no decimals: name it by its kind and show the value.
        char text[40];
        std::snprintf(text, sizeof text, "Gleitkommazahl %g", j.get<double>());
        return text;
    }
    case Json::value_t::string:
        return "Text";
    case Json::value_t::array:
        return "Liste";
    case Json::value_t::object:
        return "Objekt";
    default:
        return "unbekannter Wert";
    }
}

// The first character of a UTF-8 text that Windows-1252 cannot hold, as
// "„…“ (U+XXXX)"; "" when every character fits.
inline std::string NichtDarstellbar(std::string_view utf8) {
    // The whole text is first sent through Windows-1252 and back. If the result equals the input,
    // every character is taken as fitting, and the per-character walk only runs when something was
    // lost.
    if (Cp1252NachUtf8(Utf8NachCp1252(utf8)) == utf8) {
        return {};
    }
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The byte length comes from the lead byte: below 0x80 is one byte, 110xxxxx is two,
        // 1110xxxx is three, and anything else is four. For example, the lead byte 0xE2 gives 3.
        const std::size_t laenge = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        const std::string_view zeichen = utf8.substr(i, laenge);
        if (Cp1252NachUtf8(Utf8NachCp1252(zeichen)) != zeichen) {
            // The lead byte keeps its low 7-laenge payload bits (mask 0xFF >> (laenge+1)), and
            // each continuation byte adds six more. For "Ω", bytes CE A9: 0xCE & 0x1F = 0x0E, and
            // (0x0E << 6) | 0x29 = 0x3A9, which prints as "U+03A9".
            char32_t cp = laenge == 1 ? b : b & (0xFF >> (laenge + 1));
            for (std::size_t j = 1; j < zeichen.size(); ++j) {
                cp = (cp << 6) | (static_cast<unsigned char>(zeichen[j]) & 0x3F);
            }
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            return "„" + std::string(zeichen) + "“ (" + hex + ")";
        }
        i += laenge;
    }
    return {};
}

// Reads the fields of the JSON source into the model and collects a
// message, with the place in the source, for each one that does not fit the
// files; what does not fit is left at its default.
class Quellleser {
public:
    // Messages in the order they were found, never more than kHoechsteFehlerzahl.
    std::vector<Quellfehler> fehler;

    // A hostile source can have a fault in each of millions of places; the
    // first ones show what is wrong, the rest are counted.
    static constexpr std::size_t kHoechsteFehlerzahl = 100;
    // Number of messages dropped after fehler was full.
    std::size_t weitere = 0;

    void melden(std::string ort, std::string text) {
        if (fehler.size() >= kHoechsteFehlerzahl) {
            ++weitere;
            return;
        }
        fehler.push_back({std::move(ort), std::move(text)});
    }

    // An empty base gives the bare key, so top-level places have no leading dot. Together with the
    // index form, pfad(pfad("tabellen", 0), "inland") builds "tabellen[0].inland".
    static std::string pfad(const std::string& basis, std::string_view schluessel) {
        return basis.empty() ? std::string(schluessel) : basis + "." + std::string(schluessel);
    }
    static std::string pfad(const std::string& basis, std::size_t index) {
        return basis + "[" + std::to_string(index) + "]";
    }

    // An object whose keys are all known; keys beginning with "_" are
    // comments and ignored.
    bool objekt(const Json& j, const std::string& ort, std::initializer_list<std::string_view> bekannt) {
        // Returns false only when the value is not an object. Unknown keys are reported but still
        // return true, so the caller goes on to read the known fields. Each message lists the
        // allowed keys, joined with ", ".
        if (!j.is_object()) {
            melden(ort, "Objekt erwartet, gefunden " + Typname(j));
            return false;
        }
        for (const auto& [schluessel, wert] : j.items()) {
            if (schluessel.starts_with("_")) {
                continue;
            }
            if (std::find(bekannt.begin(), bekannt.end(), schluessel) == bekannt.end()) {
                std::string erlaubt;
                for (auto b : bekannt) {
                    erlaubt += (erlaubt.empty() ? "" : ", ") + std::string(b);
                }
                melden(pfad(ort, schluessel), "unbekannter Schlüssel (erlaubt: " + erlaubt + ")");
            }
        }
        return true;
    }

    // Returns nullptr for a missing key. The pointer refers into objekt and is valid only while
    // that JSON value lives.
    static const Json* feld(const Json& objekt, std::string_view schluessel) {
        const auto it = objekt.find(std::string(schluessel));
        return it == objekt.end() ? nullptr : &*it;
    }

    // A text that fits a counted string in Windows-1252.
    std::optional<std::string> text(const Json& j, const std::string& ort) {
        // The checks run in order: type, then whether every character exists in Windows-1252, then
        // length. A text that fails one check is not tested further.
        if (!j.is_string()) {
            melden(ort, "Text erwartet, gefunden " + Typname(j));
            return std::nullopt;
        }
        const auto& s = j.get_ref<const std::string&>();
        if (const auto zeichen = NichtDarstellbar(s); !zeichen.empty()) {
            melden(ort, "das Zeichen " + zeichen + " gibt es in Windows-1252 nicht");
            return std::nullopt;
        }
        // The length is measured in Windows-1252 bytes, which is what the file stores, not in
        // UTF-8 bytes. "ä" takes two bytes in UTF-8 but one in the file.
        if (const auto laenge = Utf8NachCp1252(s).size(); laenge > kHoechsteTextlaenge) {
            melden(ort, "Text ist " + std::to_string(laenge) + " Bytes lang, höchstens " +
                            std::to_string(kHoechsteTextlaenge) + " passen in einen gezählten Text");
            return std::nullopt;
        }
        return s;
    }

    // Leaves ziel unchanged when the key is missing or the text is rejected.
    void text(const Json& objekt, std::string_view schluessel, const std::string& basis, std::string& ziel) {
        if (const Json* j = feld(objekt, schluessel)) {
            if (auto t = text(*j, pfad(basis, schluessel))) {
                ziel = std::move(*t);
            }
        }
    }

    // Floats are rejected even when integral, so 3.0 does not pass. An unsigned value is compared
    // with max before it is cast, because values above INT64_MAX would turn negative. For example,
    // 18446744073709551615 with max 32767 is stopped at the first check.
    std::optional<std::int64_t> ganz(const Json& j, const std::string& ort, std::int64_t min,
                                     std::int64_t max) {
        std::int64_t wert = 0;
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(max)) {
                melden(ort, std::to_string(u) + " liegt nicht zwischen " + std::to_string(min) + " und " +
                                std::to_string(max));
                return std::nullopt;
            }
            wert = static_cast<std::int64_t>(u);
        } else if (j.is_number_integer()) {
            wert = j.get<std::int64_t>();
        } else {
            melden(ort, "ganze Zahl erwartet, gefunden " + Typname(j));
            return std::nullopt;
        }
        if (wert < min || wert > max) {
            melden(ort, std::to_string(wert) + " liegt nicht zwischen " + std::to_string(min) + " und " +
                            std::to_string(max));
            return std::nullopt;
        }
        return wert;
    }

    // The range defaults to the limits of T, so an int16_t field accepts -32768..32767. Because
    // the range is already checked, the cast at the assignment cannot change the value.
    template <class T>
    void ganz(const Json& objekt, std::string_view schluessel, const std::string& basis, T& ziel,
              std::int64_t min = std::numeric_limits<T>::min(),
              std::int64_t max = std::numeric_limits<T>::max()) {
        if (const Json* j = feld(objekt, schluessel)) {
            if (auto w = ganz(*j, pfad(basis, schluessel), min, max)) {
                ziel = static_cast<T>(*w);
            }
        }
    }

    // A float: a JSON number, or the bit pattern "0x7fc00000" for the values
    // JSON has no number for (infinities, NaN).
    std::optional<float> zahl(const Json& j, const std::string& ort) {
        // Integers need no range check, since every 64-bit integer lies within float range. They
        // may round, though: 16777217 becomes 16777216.
        if (j.is_number_integer() || j.is_number_unsigned()) {
            return j.is_number_unsigned() ? static_cast<float>(j.get<std::uint64_t>())
                                          : static_cast<float>(j.get<std::int64_t>());
        }
        if (j.is_number_float()) {
            // The double is narrowed to float. A value beyond float range, such as 1e39, becomes
            // infinite and is reported instead of stored.
            const auto f = static_cast<float>(j.get<double>());
            if (!std::isfinite(f)) {
                melden(ort, "Zahl liegt außerhalb des Bereichs einer 4-Byte-Gleitkommazahl");
                return std::nullopt;
            }
            return f;
        }
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            std::uint32_t bits = 0;
            // The string must be exactly "0x" followed by eight hex digits, all consumed by
            // from_chars. Because bits is unsigned, a sign is not accepted; hex digits may be
            // upper or lower case. The bits are reinterpreted, not converted.
            if (s.size() == 10 && s.starts_with("0x")) {
                const auto [ende, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), bits, 16);
                if (ec == std::errc() && ende == s.data() + s.size()) {
                    return std::bit_cast<float>(bits);
                }
            }
            melden(ort,
                   "Zahl erwartet; ein Text ist nur als Bitmuster „0x“ + 8 Hexziffern erlaubt, gefunden „" +
                       s + "“");
            return std::nullopt;
        }
        melden(ort, "Zahl erwartet, gefunden " + Typname(j));
        return std::nullopt;
    }

    // Leaves ziel unchanged when the key is missing or the value is rejected.
    void zahl(const Json& objekt, std::string_view schluessel, const std::string& basis, float& ziel) {
        if (const Json* j = feld(objekt, schluessel)) {
            if (auto f = zahl(*j, pfad(basis, schluessel))) {
                ziel = *f;
            }
        }
    }

    // A list with at most kHoechsteAnzahl elements (the files count it in 16 bits).
    const Json* liste(const Json& objekt, std::string_view schluessel, const std::string& basis,
                      std::size_t hoechstens = kHoechsteAnzahl) {
        // A missing key returns nullptr silently. A wrong type or too many entries is reported and
        // also returns nullptr, so the whole list is dropped rather than cut short.
        const Json* j = feld(objekt, schluessel);
        if (j == nullptr) {
            return nullptr;
        }
        if (!j->is_array()) {
            melden(pfad(basis, schluessel), "Liste erwartet, gefunden " + Typname(*j));
            return nullptr;
        }
        if (j->size() > hoechstens) {
            melden(pfad(basis, schluessel), std::to_string(j->size()) + " Einträge, höchstens " +
                                                std::to_string(hoechstens) + " sind speicherbar");
            return nullptr;
        }
        return j;
    }

    // An area code as the source writes it: "0" followed by the digits of a
    // number 0..65535 without further leading zeros (the file keeps the number only).
    std::optional<std::uint16_t> vorwahl(const Json& j, const std::string& ort) {
        // Examples: "089" gives 89; "0" fails because it has fewer than two characters; "00" gives
        // 0; "0049" fails on the second leading zero; "065536" fails on size. A digit run too long
        // for unsigned makes from_chars return an error, which is reported as too large.
        auto t = text(j, ort);
        if (!t) {
            return std::nullopt;
        }
        const std::string_view s = *t;
        const bool ziffern =
            s.size() >= 2 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!ziffern || s[0] != '0') {
            melden(ort, "Vorwahl „" + *t + "“ ist nicht „0“ gefolgt von Ziffern");
            return std::nullopt;
        }
        const std::string_view zahlteil = s.substr(1);
        if (zahlteil.size() > 1 && zahlteil[0] == '0') {
            melden(ort, "Vorwahl „" + *t + "“: die Datei speichert sie als Zahl ohne führende Null, „0" +
                            std::string(zahlteil) + "“ ginge verloren");
            return std::nullopt;
        }
        unsigned wert = 0;
        const auto [ende, ec] = std::from_chars(zahlteil.data(), zahlteil.data() + zahlteil.size(), wert);
        if (ec != std::errc() || wert > 65535) {
            melden(ort, "Vorwahl „" + *t + "“ ist größer als 065535 und passt nicht in die Datei");
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(wert);
    }

    // Expects an array; the callers check this. Too many entries give one message and an empty
    // list. An element that is not an object is skipped. Any other slot is appended even when some
    // of its fields failed, and those fields keep their Slot defaults.
    Slotliste slots(const Json& j, const std::string& ort) {
        Slotliste liste;
        if (j.size() > kHoechsteAnzahl) {
            melden(ort, "zu viele Slots");
            return liste;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string sOrt = pfad(ort, i);
            const Json& s = j[i];
            if (!objekt(s, sOrt, {"bis", "minute", "verbindung", "takt"})) {
                continue;
            }
            Slot slot;
            // A missing "bis" is reported here because the keyed ganz below stays silent on absent
            // keys. The slot is still kept, with its default end hour.
            if (feld(s, "bis") == nullptr) {
                melden(pfad(sOrt, "bis"), "fehlt (Stunde, zu der der Slot endet)");
            }
            ganz(s, "bis", sOrt, slot.bis);
            zahl(s, "minute", sOrt, slot.minute);
            zahl(s, "verbindung", sOrt, slot.verbindung);
            if (const Json* takt = feld(s, "takt")) {
                // "takt" must be exactly two integers. Each is range-checked on its own, so one
                // bad half still lets the other through.
                if (!takt->is_array() || takt->size() != 2) {
                    melden(pfad(sOrt, "takt"), "[Takt1, Takt2] erwartet");
                } else {
                    if (auto t1 = ganz((*takt)[0], pfad(sOrt, "takt") + "[0]", INT16_MIN, INT16_MAX)) {
                        slot.takt1 = static_cast<std::int16_t>(*t1);
                    }
                    if (auto t2 = ganz((*takt)[1], pfad(sOrt, "takt") + "[1]", INT16_MIN, INT16_MAX)) {
                        slot.takt2 = static_cast<std::int16_t>(*t2);
                    }
                }
            }
            liste.push_back(slot);
        }
        return liste;
    }

    // A string becomes a named reference. Its name and place are added to namen, and the name is
    // neither checked nor looked up here. An array whose elements all fail to give slots,
    // including [], yields Art::Keine. Any other type is reported and the reference stays at its
    // default.
    Tabellenverweis verweis(const Json& j, const std::string& ort,
                            std::vector<std::pair<std::string, std::string>>& namen) {
        Tabellenverweis v;
        if (j.is_string()) {
            v.art = Tabellenverweis::Art::Name;
            v.name = j.get<std::string>();
            namen.emplace_back(v.name, ort);
        } else if (j.is_array()) {
            v.slots = slots(j, ort);
            v.art = v.slots.empty() ? Tabellenverweis::Art::Keine : Tabellenverweis::Art::Slots;
        } else {
            melden(ort,
                   "Liste von Slots oder Name einer Tabelle in „raten“ erwartet, gefunden " + Typname(j));
        }
        return v;
    }

    // When the value is not an object, or a key is missing, that part of the pair keeps its
    // default.
    Tagespaar tagespaar(const Json& j, const std::string& ort,
                        std::vector<std::pair<std::string, std::string>>& namen) {
        Tagespaar paar;
        if (!objekt(j, ort, {"werktag", "wochenende"})) {
            return paar;
        }
        if (const Json* w = feld(j, "werktag")) {
            paar.werktag = verweis(*w, pfad(ort, "werktag"), namen);
        }
        if (const Json* w = feld(j, "wochenende")) {
            paar.wochenende = verweis(*w, pfad(ort, "wochenende"), namen);
        }
        return paar;
    }
};

} // namespace zarn::daten::quelle
