#include "zarn-daten/JsonDokument.h"

#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace zarn::daten {
namespace {

using Json = nlohmann::ordered_json;

class DokumentBauer : public nlohmann::json_sax<Json> {
public:
    DokumentBauer(Json& wurzel, std::string_view text) : wurzel_(wurzel), text_(text) {}

    bool null() override { return wert(nullptr); }
    bool boolean(bool b) override { return wert(b); }
    bool number_integer(number_integer_t n) override { return wert(n); }
    bool number_unsigned(number_unsigned_t n) override { return wert(n); }
    bool number_float(number_float_t, const string_t& s) override {
        // strtof rounds the decimal text once and correctly; going through
        // the double nlohmann computed would round twice.
        const float f = std::strtof(s.c_str(), nullptr);
        return wert(static_cast<double>(f));
    }
    bool string(string_t& s) override { return wert(s); }
    bool binary(binary_t&) override { return wert(nullptr); }

    bool start_object(std::size_t) override { return oeffnen(Json::object()); }
    bool end_object() override { return schliessen(); }
    bool start_array(std::size_t) override { return oeffnen(Json::array()); }
    bool end_array() override { return schliessen(); }

    bool key(string_t& schluessel) override {
        // A set per open object: looking the key up in the object itself
        // (a vector that keeps the order) would be quadratic in its size.
        if (!schluesselJeObjekt_.back().insert(schluessel).second) {
            fehler_ =
                JsonFehler{pfade_.back() + "." + schluessel, "Schlüssel steht doppelt im Objekt", false};
            return false;
        }
        schluessel_ = schluessel;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& letztesToken,
                     const nlohmann::detail::exception& ex) override {
        // Line and column where the offending token begins; nlohmann counts
        // the position behind it.
        const std::size_t anfang = position >= letztesToken.size() ? position - letztesToken.size() : 0;
        std::size_t zeile = 1;
        std::size_t spalte = 1;
        for (std::size_t i = 0; i < anfang && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++zeile;
                spalte = 1;
            } else {
                ++spalte;
            }
        }
        std::string detail = ex.what();
        // nlohmann's text repeats the position; keep what follows it.
        if (const auto p = detail.find(": "); p != std::string::npos) {
            detail = detail.substr(p + 2);
        }
        fehler_ = JsonFehler{"Zeile " + std::to_string(zeile) + ", Spalte " + std::to_string(spalte),
                             "kein gültiges JSON (" + detail + ")"};
        return false;
    }

    const std::optional<JsonFehler>& fehler() const { return fehler_; }

private:
    // Where the next value goes: the root, the end of the open array, or the
    // key just read in the open object. Returns the value's place and path.
    std::pair<Json*, std::string> einfuegen(Json&& neu) {
        if (stapel_.empty()) {
            wurzel_ = std::move(neu);
            return {&wurzel_, ""};
        }
        Json& offen = *stapel_.back();
        if (offen.is_array()) {
            const std::string pfad = pfade_.back() + "[" + std::to_string(offen.size()) + "]";
            offen.push_back(std::move(neu));
            return {&offen.back(), pfad};
        }
        // Appended behind the others without a search: key() made sure it
        // is new.
        auto& eintraege = static_cast<Json::object_t::Container&>(offen.get_ref<Json::object_t&>());
        eintraege.emplace_back(schluessel_, std::move(neu));
        Json& ziel = eintraege.back().second;
        return {&ziel, pfade_.back().empty() ? schluessel_ : pfade_.back() + "." + schluessel_};
    }

    template <class T> bool wert(T&& w) {
        einfuegen(Json(std::forward<T>(w)));
        return true;
    }

    bool oeffnen(Json&& behaelter) {
        auto [ort, pfad] = einfuegen(std::move(behaelter));
        stapel_.push_back(ort);
        pfade_.push_back(std::move(pfad));
        schluesselJeObjekt_.emplace_back();
        return true;
    }

    bool schliessen() {
        stapel_.pop_back();
        pfade_.pop_back();
        schluesselJeObjekt_.pop_back();
        return true;
    }

    Json& wurzel_;
    std::string_view text_;
    std::vector<Json*> stapel_;
    std::vector<std::string> pfade_;
    std::vector<std::unordered_set<std::string>> schluesselJeObjekt_;
    std::string schluessel_;
    std::optional<JsonFehler> fehler_;
};

// A source needs eight levels; far deeper nesting is no source, and the
// paths of its values would grow with the square of the depth.
constexpr int kHoechsteTiefe = 32;

// The line and column of the first bracket that opens a level deeper than
// kHoechsteTiefe, found in one pass over the text (brackets inside strings
// do not count).
std::optional<JsonFehler> ZuTiefGeschachtelt(std::string_view text) {
    int tiefe = 0;
    std::size_t zeile = 1;
    std::size_t spalte = 0;
    bool imText = false;
    bool maskiert = false;
    for (const char c : text) {
        ++spalte;
        if (c == '\n') {
            ++zeile;
            spalte = 0;
        }
        if (imText) {
            if (maskiert) {
                maskiert = false;
            } else if (c == '\\') {
                maskiert = true;
            } else if (c == '"') {
                imText = false;
            }
            continue;
        }
        if (c == '"') {
            imText = true;
        } else if (c == '[' || c == '{') {
            if (++tiefe > kHoechsteTiefe) {
                return JsonFehler{"Zeile " + std::to_string(zeile) + ", Spalte " + std::to_string(spalte),
                                  "mehr als " + std::to_string(kHoechsteTiefe) +
                                      " Ebenen aus Listen und Objekten ineinander; so tief ist keine Quelle",
                                  false};
            }
        } else if (c == ']' || c == '}') {
            --tiefe;
        }
    }
    return std::nullopt;
}

} // namespace

Erwartet<nlohmann::ordered_json, JsonFehler> JsonLesen(std::string_view text) {
    if (auto fehler = ZuTiefGeschachtelt(text)) {
        return Unerwartet(std::move(*fehler));
    }
    Json wurzel;
    DokumentBauer bauer(wurzel, text);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &bauer);
    if (!ok || bauer.fehler()) {
        return Unerwartet(bauer.fehler().value_or(JsonFehler{"", "kein gültiges JSON"}));
    }
    return wurzel;
}

} // namespace zarn::daten
