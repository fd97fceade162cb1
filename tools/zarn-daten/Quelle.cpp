/*
 * Parses the JSON source text into a Quelle. QuelleLesen first parses the text, then reads the
 * sections in a fixed order: stand, anbieter, tabellen (with raten read first), vorwahlen,
 * laender. Every reader shares one Quellleser, which records each fault under its JSON path and
 * lets reading go on, so one run reports as many faults as it can. Tables are sorted by number
 * before the names they use are resolved against raten. LaenderLesen must come after TabellenLesen
 * because the default column count is the highest table number, and any recorded fault means no
 * Quelle is returned.
 */
#include "zarn-daten/Quelle.h"

#include "basis/Zeichensatz.h"
#include "zarn-daten/JsonDokument.h"
#include "zarn-daten/Quellleser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zarn::daten {
namespace {

using quelle::Json;
using quelle::kHoechsteAnzahl;
using quelle::kHoechsteTextlaenge;
using quelle::Quellleser;
using quelle::Typname;

Tarif TarifLesen(Quellleser& l, const Json& j, const std::string& ort) {
    Tarif t;
    // When objekt rejects the entry, the default Tarif is still returned, so the caller keeps one
    // tariff per source position and later places such as tarife[2] stay correct.
    if (!l.objekt(j, ort,
                  {"name", "kennzahl", "tabelle", "gueltig_ab", "gueltig_bis", "merkmale", "mindestumsatz",
                   "zusatzbetrag", "reservewert", "homepage", "reservetext1", "hotline", "mail", "ortsnetze",
                   "reservezahl", "anmeldung", "reservetext2"})) {
        return t;
    }
    l.text(j, "name", ort, t.name);
    l.text(j, "kennzahl", ort, t.kennzahl);
    l.ganz(j, "tabelle", ort, t.tabelle);
    l.text(j, "gueltig_ab", ort, t.gueltigAb);
    l.text(j, "gueltig_bis", ort, t.gueltigBis);
    l.ganz(j, "merkmale", ort, t.merkmale);
    l.zahl(j, "mindestumsatz", ort, t.mindestumsatz);
    l.zahl(j, "zusatzbetrag", ort, t.zusatzbetrag);
    // The four reserved bytes: as a signed or an unsigned 32-bit value.
    if (const Json* r = Quellleser::feld(j, "reservewert")) {
        // Both ranges are accepted and mapped to the same four bytes: the value goes through
        // uint32 to int32, so 4294967295 is stored as -1 and 3000000000 as -1294967296.
        if (auto w = l.ganz(*r, Quellleser::pfad(ort, "reservewert"), INT32_MIN, UINT32_MAX)) {
            t.reservewert = static_cast<std::int32_t>(static_cast<std::uint32_t>(*w));
        }
    }
    l.text(j, "homepage", ort, t.homepage);
    l.text(j, "reservetext1", ort, t.reservetext1);
    l.text(j, "hotline", ort, t.hotline);
    l.text(j, "mail", ort, t.mail);
    l.text(j, "ortsnetze", ort, t.ortsnetze);
    l.ganz(j, "reservezahl", ort, t.reservezahl);
    l.text(j, "anmeldung", ort, t.anmeldung);
    l.text(j, "reservetext2", ort, t.reservetext2);
    return t;
}

void AnbieterLesen(Quellleser& l, const Json& wurzel, Quelle& q) {
    const Json* liste = l.liste(wurzel, "anbieter", "");
    if (liste == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < liste->size(); ++i) {
        const std::string ort = Quellleser::pfad("anbieter", i);
        const Json& j = (*liste)[i];
        Anbieter a;
        if (l.objekt(j, ort, {"name", "verzeichnistext1", "verzeichnistext2", "tarife"})) {
            l.text(j, "name", ort, a.name);
            l.text(j, "verzeichnistext1", ort, a.verzeichnistext1);
            l.text(j, "verzeichnistext2", ort, a.verzeichnistext2);
            if (const Json* tarife = l.liste(j, "tarife", ort)) {
                for (std::size_t t = 0; t < tarife->size(); ++t) {
                    a.tarife.push_back(TarifLesen(l, (*tarife)[t], Quellleser::pfad(ort + ".tarife", t)));
                }
            }
        }
        // The provider is appended even when its object was rejected, which keeps anbieter[i] in
        // the model at the same index as in the source.
        q.anbieter.push_back(std::move(a));
    }
}

using Namensverweise = std::vector<std::pair<std::string, std::string>>; // referenced name, place

void RatenLesen(Quellleser& l, const Json& wurzel, Quelle& q) {
    const Json* raten = Quellleser::feld(wurzel, "raten");
    if (raten == nullptr) {
        return;
    }
    // An absent "raten" is allowed. Entries that are not lists are reported and left out, so
    // rate() cannot find them, and every table that names them is then reported again by
    // NamenAufloesen.
    if (!raten->is_object()) {
        l.melden("raten", "Objekt erwartet, gefunden " + Typname(*raten));
        return;
    }
    for (const auto& [name, slots] : raten->items()) {
        const std::string ort = "raten." + name;
        if (!slots.is_array()) {
            l.melden(ort, "Liste von Slots erwartet, gefunden " + Typname(slots));
            continue;
        }
        q.raten.emplace_back(name, l.slots(slots, ort));
    }
}

void InlandLesen(Quellleser& l, const Json& inland, const std::string& iOrt, Tabelle& t,
                 Namensverweise& namen) {
    if (!inland.is_object()) {
        l.melden(iOrt, "Objekt erwartet, gefunden " + Typname(inland));
        return;
    }
    for (const auto& [zone, paar] : inland.items()) {
        // Keys starting with "_" are skipped without a fault.
        if (zone.starts_with("_")) {
            continue;
        }
        const auto it = std::find(kInlandszonen.begin(), kInlandszonen.end(), zone);
        if (it == kInlandszonen.end()) {
            l.melden(iOrt + "." + zone, "unbekannte Zone (erlaubt: Nah, 50km, Fern, Ort, D1, D2, E+, o2; "
                                        "„bis 200 km“ liest den Eintrag von Fern)");
            continue;
        }
        // The zone's position in kInlandszonen picks the slot, so "Fern" fills inland[2] and "o2"
        // fills inland[7]. Zones the source does not list stay empty pairs.
        t.inland[static_cast<std::size_t>(it - kInlandszonen.begin())] =
            l.tagespaar(paar, iOrt + "." + zone, namen);
    }
}

// One entry of "tabellen"; nothing when it has no number of its own.
std::optional<Tabelle> TabelleLesen(Quellleser& l, const Json& j, const std::string& ort,
                                    std::map<int, std::string>& nummern, Namensverweise& namen) {
    if (!l.objekt(j, ort, {"nummer", "inland", "ausland"})) {
        return std::nullopt;
    }
    Tabelle t;
    if (Quellleser::feld(j, "nummer") == nullptr) {
        l.melden(ort + ".nummer", "fehlt");
        return std::nullopt;
    }
    // The accepted range is 1 to kHoechsteAnzahl. A nummer that is still 0 afterwards was not
    // stored, so the table is dropped without an extra message.
    l.ganz(j, "nummer", ort, t.nummer, 1, kHoechsteAnzahl);
    if (t.nummer == 0) {
        return std::nullopt;
    }
    // The first table with a number keeps it. A later duplicate is reported with the place of the
    // first and dropped, so numbers in q.tabellen are unique.
    if (auto [it, neu] = nummern.emplace(t.nummer, ort); !neu) {
        l.melden(ort + ".nummer",
                 "Tabellennummer " + std::to_string(t.nummer) + " steht schon bei " + it->second);
        return std::nullopt;
    }
    if (const Json* inland = Quellleser::feld(j, "inland")) {
        InlandLesen(l, *inland, ort + ".inland", t, namen);
    }
    if (const Json* ausland = l.liste(j, "ausland", ort, SIZE_MAX)) {
        for (std::size_t g = 0; g < ausland->size(); ++g) {
            // Groups are positional: the entry at index g becomes group g+1, as Tabelle::ausland
            // expects.
            t.ausland.push_back(l.tagespaar((*ausland)[g], Quellleser::pfad(ort + ".ausland", g), namen));
        }
    }
    return t;
}

// Every name a table refers to must be a rate of "raten"; a name for an
// empty list is no table, like an empty list in place.
void NamenAufloesen(Quellleser& l, const Namensverweise& namen, Quelle& q) {
    // The first pass reports every unknown name at the place it was used. Those references stay
    // Art::Name, which is harmless because any such fault stops QuelleLesen from returning the
    // Quelle.
    for (const auto& [name, ort] : namen) {
        if (q.rate(name) == nullptr) {
            l.melden(ort, "keine Tabelle „" + name + "“ in „raten“");
        }
    }
    // A name that refers to an empty slot list becomes Keine, so Tagespaar::leer and
    // hatInland/hatAusland treat it like a missing entry.
    auto aufloesen = [&](Tabellenverweis& v) {
        if (v.art == Tabellenverweis::Art::Name) {
            if (const Slotliste* slots = q.rate(v.name); slots != nullptr && slots->empty()) {
                v.art = Tabellenverweis::Art::Keine;
            }
        }
    };
    for (auto& t : q.tabellen) {
        for (auto& paar : t.inland) {
            aufloesen(paar.werktag);
            aufloesen(paar.wochenende);
        }
        for (auto& paar : t.ausland) {
            aufloesen(paar.werktag);
            aufloesen(paar.wochenende);
        }
    }
}

void TabellenLesen(Quellleser& l, const Json& wurzel, Quelle& q) {
    // Rates are read first so that NamenAufloesen can look the names up.
    RatenLesen(l, wurzel, q);
    Namensverweise namen;
    std::map<int, std::string> nummern;
    if (const Json* liste = l.liste(wurzel, "tabellen", "", SIZE_MAX)) {
        for (std::size_t i = 0; i < liste->size(); ++i) {
            if (auto t = TabelleLesen(l, (*liste)[i], Quellleser::pfad("tabellen", i), nummern, namen)) {
                q.tabellen.push_back(std::move(*t));
            }
        }
    }
    // Sorting sets up the "ascending by nummer" order that Quelle::tabellenzahl relies on when it
    // takes back().nummer. The numbers are unique, so the order is total.
    std::sort(q.tabellen.begin(), q.tabellen.end(),
              [](const Tabelle& a, const Tabelle& b) { return a.nummer < b.nummer; });
    NamenAufloesen(l, namen, q);
}

void VorwahlenLesen(Quellleser& l, const Json& wurzel, Quelle& q) {
    const Json* liste = l.liste(wurzel, "vorwahlen", "");
    if (liste == nullptr) {
        return;
    }
    constexpr std::array<std::string_view, 3> kListen = {"nah", "50km", "200km"};
    for (std::size_t i = 0; i < liste->size(); ++i) {
        const std::string ort = Quellleser::pfad("vorwahlen", i);
        const Json& j = (*liste)[i];
        if (!l.objekt(j, ort, {"vorwahl", "nah", "50km", "200km"})) {
            continue;
        }
        Vorwahl v;
        if (const Json* code = Quellleser::feld(j, "vorwahl")) {
            if (auto c = l.vorwahl(*code, ort + ".vorwahl")) {
                v.vorwahl = *c;
            }
        } else {
            l.melden(ort + ".vorwahl", "fehlt");
        }
        // Any of the three keys that is present, even as an empty list or a wrong type, creates
        // the zone record. Only when all three are absent does zonen stay nullopt, so
        // {"vorwahl":"030","nah":[]} has a record and {"vorwahl":"030"} has none.
        for (std::size_t z = 0; z < kListen.size(); ++z) {
            const Json* zl = l.liste(j, kListen[z], ort);
            if (Quellleser::feld(j, kListen[z]) == nullptr) {
                continue;
            }
            if (!v.zonen) {
                v.zonen.emplace();
            }
            // A key of the wrong type still creates the record but adds no codes.
            if (zl == nullptr) {
                continue;
            }
            for (std::size_t e = 0; e < zl->size(); ++e) {
                if (auto c = l.vorwahl((*zl)[e], Quellleser::pfad(Quellleser::pfad(ort, kListen[z]), e))) {
                    (*v.zonen)[z].push_back(*c);
                }
            }
        }
        q.vorwahlen.push_back(std::move(v));
    }
}

void LaenderLesen(Quellleser& l, const Json& wurzel, Quelle& q) {
    if (const Json* t = Quellleser::feld(wurzel, "auslandsspalten")) {
        // An explicit column count is read first. Without one, spaltenzahl falls back to the
        // highest table number, which TabellenLesen has already set.
        if (auto w =
                l.ganz(*t, std::string("auslandsspalten"), 0, static_cast<std::int64_t>(kHoechsteAnzahl))) {
            q.auslandsspalten = static_cast<int>(*w);
        }
    }
    const int spalten = q.spaltenzahl();
    const Json* liste = l.liste(wurzel, "laender", "");
    if (liste == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < liste->size(); ++i) {
        const std::string ort = Quellleser::pfad("laender", i);
        const Json& j = (*liste)[i];
        Land land;
        if (l.objekt(j, ort, {"name", "vorwahlen", "gruppen"})) {
            l.text(j, "name", ort, land.name);
            if (const Json* codes = l.liste(j, "vorwahlen", ort, SIZE_MAX)) {
                std::size_t laenge = 0;
                for (std::size_t c = 0; c < codes->size(); ++c) {
                    const std::string cOrt = Quellleser::pfad(ort + ".vorwahlen", c);
                    if (auto code = l.text((*codes)[c], cOrt)) {
                        if (code->find(':') != std::string::npos) {
                            l.melden(cOrt,
                                     "„:“ trennt in der Datei die Vorwahlen und kann nicht Teil einer sein");
                        }
                        // This counts the codes joined by one separator each, as the file stores
                        // them: "1" and "44" give 1 + (2 + 1) = 4, the length of "1:44".
                        laenge += code->size() + (c > 0 ? 1 : 0);
                        land.vorwahlen.push_back(std::move(*code));
                    }
                }
                if (laenge > kHoechsteTextlaenge) {
                    l.melden(ort + ".vorwahlen", "die Vorwahlen ergeben zusammen mehr als 32767 Bytes");
                }
            }
            if (const Json* gruppen = Quellleser::feld(j, "gruppen")) {
                if (!gruppen->is_object()) {
                    l.melden(ort + ".gruppen", "Objekt erwartet, gefunden " + Typname(*gruppen));
                } else {
                    for (const auto& [spalte, gruppe] : gruppen->items()) {
                        const std::string gOrt = ort + ".gruppen." + spalte;
                        int k = 0;
                        const auto [ende, ec] =
                            std::from_chars(spalte.data(), spalte.data() + spalte.size(), k);
                        // Only the plain decimal form of a number from 1 to spalten is accepted.
                        // "07" parses as 7, but to_string gives "7", so it is rejected, as are
                        // "0", "x" and "3a".
                        if (ec != std::errc() || ende != spalte.data() + spalte.size() || k < 1 ||
                            k > spalten || std::to_string(k) != spalte) {
                            l.melden(gOrt, "Schlüssel muss eine Tabellennummer von 1 bis " +
                                               std::to_string(spalten) + " (auslandsspalten) sein");
                            continue;
                        }
                        if (auto g = l.ganz(gruppe, gOrt, INT16_MIN, INT16_MAX)) {
                            land.gruppen[k] = static_cast<std::int16_t>(*g);
                        }
                    }
                }
            }
        }
        // The country is kept even when its object was rejected, so laender[i] stays aligned with
        // the source.
        q.laender.push_back(std::move(land));
    }
}

} // namespace

// True as soon as one zone has a weekday or a weekend reference.
bool Tabelle::hatInland() const {
    return std::any_of(inland.begin(), inland.end(), [](const Tagespaar& p) { return !p.leer(); });
}

bool Tabelle::hatAusland() const {
    return std::any_of(ausland.begin(), ausland.end(), [](const Tagespaar& p) { return !p.leer(); });
}

// Linear search that returns the first entry with that name. The pointer points into raten, so it
// is invalidated if raten reallocates.
const Slotliste* Quelle::rate(std::string_view name) const {
    for (const auto& [n, slots] : raten) {
        if (n == name) {
            return &slots;
        }
    }
    return nullptr;
}

// Area codes are stored without the leading zero, so 30 prints as "030".
std::string VorwahlText(std::uint16_t vorwahl) {
    return "0" + std::to_string(vorwahl);
}

Erwartet<Quelle, std::vector<Quellfehler>> QuelleLesen(std::string_view jsonText) {
    auto dokument = JsonLesen(jsonText);
    // A syntax error gives exactly one fault, marked as such by the syntax flag, and nothing else
    // is read.
    if (!dokument) {
        return Unerwartet(
            std::vector<Quellfehler>{{dokument.error().ort, dokument.error().text, dokument.error().syntax}});
    }
    Quellleser l;
    Quelle q;
    const Json& wurzel = *dokument;
    // When the top level is not an acceptable object, no section is read and only that fault is
    // returned.
    if (l.objekt(wurzel, "(Dokument)",
                 {"stand", "anbieter", "tabellen", "raten", "vorwahlen", "auslandsspalten", "laender"})) {
        l.text(wurzel, "stand", "", q.stand);
        if (q.stand.find_first_of("\r\n") != std::string::npos) {
            // A line break in stand is reported but still stored. The fault alone stops the build.
            l.melden("stand", "Datum.Dat hat nur eine Zeile; der Stand darf keinen Zeilenumbruch enthalten");
        }
        AnbieterLesen(l, wurzel, q);
        TabellenLesen(l, wurzel, q);
        VorwahlenLesen(l, wurzel, q);
        LaenderLesen(l, wurzel, q);
    }
    // Adds a closing entry with no place that gives the count held in weitere.
    if (l.weitere > 0) {
        l.fehler.push_back({"", "und " + std::to_string(l.weitere) + " weitere Fehler"});
    }
    if (!l.fehler.empty()) {
        return Unerwartet(std::move(l.fehler));
    }
    return q;
}

} // namespace zarn::daten
