/*
 * Prints a Quelle as JSON source text. QuelleJson builds an insertion-ordered nlohmann document
 * section by section, leaving out every field that equals its default in Quelle.h. Schreiben then
 * lays it out with its own line-width rules, using TextSchreiben for strings and ZahlText for
 * floats. Because the document is ordered, keys appear in the order in which these functions set
 * them. Non-finite floats become hex strings of their bit pattern, and negative zero keeps its
 * sign.
 */
#include "zarn-daten/QuelleText.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>

namespace zarn::daten {
namespace {

using Json = nlohmann::ordered_json;

// The width a container may take on one line, counted from its indent.
constexpr std::size_t kZeilenbreite = 100;

bool IstNull(float f) {
    // Compares bits, not values, so -0.0 counts as set and is written with its sign, while only
    // +0.0 is left out.
    return std::bit_cast<std::uint32_t>(f) == 0;
}

// JSON has no number for infinities and NaN; they travel as their bit pattern.
Json Zahl(float f) {
    if (!std::isfinite(f)) {
        char text[16];
        // For example, +infinity has the bits 0x7f800000 and is written as the string
        // "0x7f800000".
        std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(std::bit_cast<std::uint32_t>(f)));
        return text;
    }
    return static_cast<double>(f);
}

std::string ZahlText(double d) {
    const auto f = static_cast<float>(d);
    char text[64];
    // to_chars on a float gives the shortest text that reads back to the same float, so 0.1f
    // prints as "0.1" rather than its double expansion. The cast back to float is exact because
    // every value came from a float.
    const auto [ende, ec] = std::to_chars(text, text + sizeof text, f);
    std::string s(text, ende);
    // "-0" would read back as the integer 0 and lose its sign.
    if (s == "-0") {
        s = "-0.0";
    }
    return s;
}

void TextSchreiben(std::string& aus, const std::string& s) {
    aus.push_back('"');
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        char hex[8];
        if (c == '"' || c == '\\') {
            aus.push_back('\\');
            aus.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            aus += "\\n";
        } else if (c == '\r') {
            aus += "\\r";
        } else if (c == '\t') {
            aus += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            aus += hex;
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
            // The C1 controls (the code page's undefined bytes) stay visible.
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(s[i + 1]));
            aus += hex;
            ++i;
        } else {
            aus.push_back(static_cast<char>(c));
        }
    }
    aus.push_back('"');
}

// Renders on one line; gives up (false) once the text is longer than
// `hoechstens`, so that testing whether a large container fits stays cheap.
bool Einzeilig(std::string& aus, const Json& j, std::size_t hoechstens = SIZE_MAX) {
    // The same limit is passed down while aus keeps growing, so nested calls stop as soon as the
    // whole line is too long. On false, aus holds a partial text, which is why Schreiben renders
    // into a scratch string.
    if (aus.size() > hoechstens) {
        return false;
    }
    switch (j.type()) {
    case Json::value_t::object: {
        if (j.empty()) {
            aus += "{}";
            return true;
        }
        aus += "{ ";
        bool erst = true;
        for (const auto& [k, v] : j.items()) {
            aus += erst ? "" : ", ";
            erst = false;
            TextSchreiben(aus, k);
            aus += ": ";
            if (!Einzeilig(aus, v, hoechstens)) {
                return false;
            }
        }
        aus += " }";
        return aus.size() <= hoechstens;
    }
    case Json::value_t::array: {
        aus += "[";
        for (std::size_t i = 0; i < j.size(); ++i) {
            aus += i > 0 ? ", " : "";
            if (!Einzeilig(aus, j[i], hoechstens)) {
                return false;
            }
        }
        aus += "]";
        return aus.size() <= hoechstens;
    }
    case Json::value_t::string:
        TextSchreiben(aus, j.get_ref<const std::string&>());
        break;
    case Json::value_t::number_float:
        aus += ZahlText(j.get<double>());
        break;
    // Integers, booleans and null are rendered as nlohmann prints them.
    default:
        aus += j.dump();
        break;
    }
    return aus.size() <= hoechstens;
}

bool NurSkalare(const Json& j) {
    for (const auto& e : j) {
        if (e.is_structured()) {
            return false;
        }
    }
    return true;
}

// Lists of plain values stay on one line however long; other containers
// go on one line when they fit, else one element per line.
void Schreiben(std::string& aus, const Json& j, std::size_t einzug) {
    // Scalars, empty containers and lists of scalars always stay on one line. At indent 0 every
    // other container is spread over lines.
    if (!j.is_structured() || j.empty() || (j.is_array() && NurSkalare(j))) {
        Einzeilig(aus, j);
        return;
    }
    std::string zeile;
    // The limit shrinks with the indent: at indent 4 a line may be 96 characters. The min keeps
    // the unsigned subtraction from wrapping when the indent is past 100, where the limit becomes
    // 0.
    if (einzug > 0 && Einzeilig(zeile, j, kZeilenbreite - std::min(einzug, kZeilenbreite))) {
        aus += zeile;
        return;
    }
    const std::string innen(einzug + 2, ' ');
    aus += j.is_object() ? "{\n" : "[\n";
    bool erst = true;
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            aus += erst ? "" : ",\n";
            erst = false;
            aus += innen;
            TextSchreiben(aus, k);
            aus += ": ";
            Schreiben(aus, v, einzug + 2);
        }
    } else {
        for (const auto& e : j) {
            aus += erst ? "" : ",\n";
            erst = false;
            aus += innen;
            Schreiben(aus, e, einzug + 2);
        }
    }
    aus += "\n" + std::string(einzug, ' ') + (j.is_object() ? "}" : "]");
}

Json SlotsJson(const Slotliste& slots) {
    Json liste = Json::array();
    for (const auto& s : slots) {
        Json slot = Json::object();
        // bis and minute are always written. verbindung is written only when its bits are not
        // zero, and takt only when either value differs from the default of 60.
        slot["bis"] = s.bis;
        slot["minute"] = Zahl(s.minute);
        if (!IstNull(s.verbindung)) {
            slot["verbindung"] = Zahl(s.verbindung);
        }
        if (s.takt1 != 60 || s.takt2 != 60) {
            slot["takt"] = Json::array({s.takt1, s.takt2});
        }
        liste.push_back(std::move(slot));
    }
    return liste;
}

Json TagespaarJson(const Tagespaar& paar) {
    Json j = Json::object();
    // Keine writes nothing, so a pair with neither day becomes {}.
    auto verweis = [&](const char* tag, const Tabellenverweis& v) {
        if (v.art == Tabellenverweis::Art::Name) {
            j[tag] = v.name;
        } else if (v.art == Tabellenverweis::Art::Slots) {
            j[tag] = SlotsJson(v.slots);
        }
    };
    verweis("werktag", paar.werktag);
    verweis("wochenende", paar.wochenende);
    return j;
}

Json TarifJson(const Tarif& t) {
    Json j = Json::object();
    // Each text is left out when it equals its default: "" in general, "0000-00-00" for the two
    // dates.
    auto text = [&](const char* k, const std::string& v, std::string_view standard = "") {
        if (v != standard) {
            j[k] = v;
        }
    };
    text("name", t.name);
    text("kennzahl", t.kennzahl);
    if (t.tabelle != 0) {
        j["tabelle"] = t.tabelle;
    }
    text("gueltig_ab", t.gueltigAb, "0000-00-00");
    text("gueltig_bis", t.gueltigBis, "0000-00-00");
    if (t.merkmale != 0) {
        j["merkmale"] = t.merkmale;
    }
    if (!IstNull(t.mindestumsatz)) {
        j["mindestumsatz"] = Zahl(t.mindestumsatz);
    }
    if (!IstNull(t.zusatzbetrag)) {
        j["zusatzbetrag"] = Zahl(t.zusatzbetrag);
    }
    if (t.reservewert != 0) {
        j["reservewert"] = t.reservewert;
    }
    text("homepage", t.homepage);
    text("reservetext1", t.reservetext1);
    text("hotline", t.hotline);
    text("mail", t.mail);
    text("ortsnetze", t.ortsnetze);
    if (t.reservezahl != 0) {
        j["reservezahl"] = t.reservezahl;
    }
    text("anmeldung", t.anmeldung);
    text("reservetext2", t.reservetext2);
    return j;
}

Json VorwahllisteJson(const std::vector<std::uint16_t>& codes) {
    Json liste = Json::array();
    for (auto c : codes) {
        liste.push_back(VorwahlText(c));
    }
    return liste;
}

Json AnbieterJson(const Anbieter& a) {
    Json aj = Json::object();
    if (!a.name.empty()) {
        aj["name"] = a.name;
    }
    if (!a.verzeichnistext1.empty()) {
        aj["verzeichnistext1"] = a.verzeichnistext1;
    }
    if (!a.verzeichnistext2.empty()) {
        aj["verzeichnistext2"] = a.verzeichnistext2;
    }
    if (!a.tarife.empty()) {
        Json tarife = Json::array();
        for (const auto& t : a.tarife) {
            tarife.push_back(TarifJson(t));
        }
        aj["tarife"] = std::move(tarife);
    }
    return aj;
}

// nummer is always written. Inland lists only the non-empty zones by name, while ausland is
// written whole, empty pairs included, because group numbers come from positions: [{}, {...}]
// keeps the second entry as group 2.
Json TabelleJson(const Tabelle& t) {
    Json tj = Json::object();
    tj["nummer"] = t.nummer;
    if (t.hatInland()) {
        Json inland = Json::object();
        for (std::size_t z = 0; z < t.inland.size(); ++z) {
            if (!t.inland[z].leer()) {
                inland[std::string(kInlandszonen[z])] = TagespaarJson(t.inland[z]);
            }
        }
        tj["inland"] = std::move(inland);
    }
    if (t.hatAusland()) {
        Json ausland = Json::array();
        for (const auto& g : t.ausland) {
            ausland.push_back(TagespaarJson(g));
        }
        tj["ausland"] = std::move(ausland);
    }
    return tj;
}

Json VorwahlJson(const Vorwahl& v) {
    Json vj = Json::object();
    vj["vorwahl"] = VorwahlText(v.vorwahl);
    if (v.zonen) {
        constexpr std::array<const char*, 3> kListen = {"nah", "50km", "200km"};
        bool geschrieben = false;
        for (std::size_t z = 0; z < 3; ++z) {
            if (!(*v.zonen)[z].empty()) {
                vj[kListen[z]] = VorwahllisteJson((*v.zonen)[z]);
                geschrieben = true;
            }
        }
        // A record with three empty lists is still a record.
        if (!geschrieben) {
            vj["nah"] = Json::array();
        }
    }
    return vj;
}

Json LandJson(const Land& l) {
    Json lj = Json::object();
    if (!l.name.empty()) {
        lj["name"] = l.name;
    }
    if (!l.vorwahlen.empty()) {
        // Country codes are written exactly as stored, without "00".
        lj["vorwahlen"] = l.vorwahlen;
    }
    Json gruppen = Json::object();
    // Groups equal to 0 are dropped. The map iterates in numeric order, so column 2 comes before
    // column 10.
    for (const auto& [k, g] : l.gruppen) {
        if (g != 0) {
            gruppen[std::to_string(k)] = g;
        }
    }
    if (!gruppen.empty()) {
        lj["gruppen"] = std::move(gruppen);
    }
    return lj;
}

// A list of the source under its key, left out when it is empty.
template <class T>
void ListeSetzen(Json& j, const char* schluessel, const std::vector<T>& eintraege,
                 Json (*alsJson)(const T&)) {
    // Keys for empty lists are omitted entirely rather than written as [].
    if (eintraege.empty()) {
        return;
    }
    Json liste = Json::array();
    for (const T& e : eintraege) {
        liste.push_back(alsJson(e));
    }
    j[schluessel] = std::move(liste);
}

Json QuelleJson(const Quelle& q) {
    Json j = Json::object();
    if (!q.stand.empty()) {
        j["stand"] = q.stand;
    }
    ListeSetzen(j, "anbieter", q.anbieter, AnbieterJson);
    ListeSetzen(j, "tabellen", q.tabellen, TabelleJson);
    if (!q.raten.empty()) {
        Json raten = Json::object();
        for (const auto& [name, slots] : q.raten) {
            raten[name] = SlotsJson(slots);
        }
        j["raten"] = std::move(raten);
    }
    ListeSetzen(j, "vorwahlen", q.vorwahlen, VorwahlJson);
    // A count equal to tabellenzahl is left out, since reading it back as absent yields the same
    // column count.
    if (q.auslandsspalten && *q.auslandsspalten != q.tabellenzahl()) {
        j["auslandsspalten"] = *q.auslandsspalten;
    }
    ListeSetzen(j, "laender", q.laender, LandJson);
    return j;
}

} // namespace

std::string QuelleText(const Quelle& quelle) {
    std::string aus;
    Schreiben(aus, QuelleJson(quelle), 0);
    // The text ends with a line break after the closing brace.
    aus.push_back('\n');
    return aus;
}

} // namespace zarn::daten
