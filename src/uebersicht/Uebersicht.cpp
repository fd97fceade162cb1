#include "uebersicht/Uebersicht.h"

#include "basis/Schreibweise.h"
#include "basis/Zahltext.h"
#include "tarif/Gespraechspreis.h"
#include "tarif/Zeittext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

namespace zarn {
namespace {

using Zeile = std::array<std::string, 3>;

constexpr std::array<Ausrichtung, 3> kLinksRechtsRechts{Ausrichtung::Links, Ausrichtung::Rechts,
                                                        Ausrichtung::Rechts};

// The number with leading zeros to `breite` digits, as "%0*lld" writes it.
void NullenAnhaengen(std::string& text, long long zahl, int breite) {
    if (zahl < 0) {
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%0*lld", breite, zahl);
        text += puffer;
        return;
    }
    // Written backwards into a buffer and appended at once: every row's
    // key has two of these.
    char ziffern[48];
    const int platz = static_cast<int>(sizeof ziffern);
    int anfang = platz;
    do {
        ziffern[--anfang] = static_cast<char>('0' + zahl % 10);
        zahl /= 10;
    } while (zahl > 0);
    while (platz - anfang < breite && anfang > 0) {
        ziffern[--anfang] = '0';
    }
    text.append(ziffern + anfang, static_cast<std::size_t>(platz - anfang));
}

struct Rechnung {
    const Anbieterverzeichnis& tarife;
    const Gespraechsbeschreibung& gespraech;
    const Uebersichtsoptionen& optionen;
    Preiskontext kontext;

    // Net or gross as the options say, whatever the format holds.
    std::string Geld(double betrag, Geldformat format) const {
        format.netto = optionen.netto;
        return Geldtext(betrag, format, optionen.anzeige, gespraech.datum);
    }
    bool Pfennig() const { return optionen.anzeige.Pfennig; }
    bool Gueltig(int i) const { return i >= 0 && i < tarife.anzahl(); }
    const Anbieter& Von(int i) const { return tarife.anbieter[static_cast<std::size_t>(i)]; }
};

// A table's validity text into the result's buffer;
// none (no tariff) leaves it empty.
void GueltigkeitstextSetzen(Uebersichtsergebnis& ergebnis, const std::string* text) {
    if (text != nullptr) {
        ergebnis.gueltigkeitstext.assign(*text);
    } else {
        ergebnis.gueltigkeitstext.clear();
    }
}

// The detail view of one provider: its tariff table (per minute) or the
// breakdown of the call's price (per call).
void DetailBerechnen(const Rechnung& r, std::vector<Zeile>& zellen, Uebersichtsergebnis& ergebnis) {
    const int i = r.optionen.anbieter;
    if (!r.Gueltig(i)) {
        return;
    }
    const Anbieter& anbieter = r.Von(i);
    const Datum datum = r.gespraech.datum;
    const double start = r.gespraech.start;
    ergebnis.gueltig = anbieter.Name + ": " + anbieter.AktuellerTarif.Tarifname;
    ergebnis.besterAnbieter = i;
    if (r.optionen.proMinute) {
        ergebnis.spaltenform =
            Spaltenform{{2, 2, 5}, {Ausrichtung::Links, Ausrichtung::Rechts, Ausrichtung::Links}};
        // The headings stand even without a tariff: the table then shows
        // its header only.
        zellen[0] = {"Zeit", Einheitentext({.inHundertsteln = r.Pfennig()}, r.optionen.anzeige) + "/Min",
                     anbieter.AktuellerTarif.Tarifname};
        Tagestarif tagestarif;
        ergebnis.gueltigkeitstext = TariftabelleLaden(r.kontext, tagestarif, datum, i);
        if (ergebnis.gueltigkeitstext.empty()) {
            return;
        }
        const double s = std::fmod(std::max(start, 0.0), 86400.0);
        int beginn = 0;
        int zeile = 1;
        ergebnis.markierteZeile = 1;
        bool markiert = false;
        for (const auto& fenster : tagestarif.Fenster) {
            char zeit[32];
            std::snprintf(zeit, sizeof zeit, "%02d-%02d", beginn, static_cast<int>(fenster.EndeStunde));
            std::string takt;
            if (fenster.Verbindungspreis > 0) {
                takt = r.Geld(fenster.Verbindungspreis, {.inHundertsteln = r.Pfennig()}) + ", ";
            }
            takt += "Takt: " + Taktstext(fenster.Takt1, fenster.Takt2);
            Zeile z{zeit, r.Geld(fenster.Minutenpreis, {.inHundertsteln = r.Pfennig()}) + " ", takt};
            if (zeile < static_cast<int>(zellen.size())) {
                zellen[static_cast<std::size_t>(zeile)] = std::move(z);
            } else {
                zellen.push_back(std::move(z));
            }
            if (!markiert && s < fenster.EndeStunde * 3600.0) {
                ergebnis.markierteZeile = zeile;
                markiert = true;
            }
            ++zeile;
            beginn = fenster.EndeStunde;
            if (fenster.EndeStunde == 24) {
                break;
            }
        }
        // Shown (the grid stops only at a row empty in all columns): the
        // user should see why a call does not change rates at a boundary.
        if (!TarifWechselErlaubt(anbieter.Name)) {
            if (zeile >= static_cast<int>(zellen.size())) {
                zellen.resize(static_cast<std::size_t>(zeile) + 1);
            }
            zellen[static_cast<std::size_t>(zeile)] = {"", "--->", "kein Tarifwechsel"};
        }
        const auto minute = Minutenpreis(r.kontext, tagestarif, datum, i, start);
        if (minute.Minutenpreis == 0) {
            ergebnis.angezeigterBetrag = minute.Verbindungspreis;
            ergebnis.resttext = "Anruf";
        } else {
            ergebnis.angezeigterBetrag = minute.Minutenpreis;
            ergebnis.resttext = std::to_string(minute.Takt2);
        }
        return;
    }
    ergebnis.spaltenform = Spaltenform{{4, 3, 2}, kLinksRechtsRechts};
    zellen[0] = {"Tarifname", "Preis", "noch"};
    Tagestarif tagestarif;
    if (r.optionen.nurBetrag) {
        // The amount without the pieces of the breakdown.
        const auto kosten =
            GespraechskostenRechnen(r.kontext, tagestarif, datum, i, start, r.gespraech.dauer);
        GueltigkeitstextSetzen(ergebnis, kosten.gueltigkeitstext);
        if (!kosten.keinTarif()) {
            ergebnis.angezeigterBetrag = kosten.Preis;
            if (kosten.restInSekunden) {
                ergebnis.resttext = Restsekundentext(kosten.Restsekunden);
            }
        }
        return;
    }
    const auto preis = Gespraechspreis(r.kontext, tagestarif, datum, i, start, r.gespraech.dauer);
    ergebnis.gueltigkeitstext = preis.Gueltigkeitstext;
    if (preis.keinTarif()) {
        return;
    }
    std::vector<Zeile> zeilen;
    if (preis.Verbindungspreis != 0) {
        zeilen.push_back({"Verbindung", r.Geld(preis.Verbindungspreis, {}), ""});
    }
    for (const auto& abschnitt : preis.Abschnitte) {
        zeilen.push_back({abschnitt.Tarifname, r.Geld(abschnitt.Kosten, {}), ""});
    }
    if (!preis.Abschnitte.empty() && !preis.Resttext.empty()) {
        zeilen.back()[2] = std::to_string(std::lround(preis.Restsekunden)) + "s";
    }
    if (zellen.size() < zeilen.size() + 1) {
        zellen.resize(zeilen.size() + 1);
    }
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        zellen[z + 1] = zeilen[z];
    }
    ergebnis.markierteZeile = static_cast<int>(zeilen.size());
    ergebnis.angezeigterBetrag = preis.Preis;
    ergebnis.resttext = preis.Resttext;
}

// What the order of the rows needs of one provider's price: the value, the
// group and the fine order of its sort key.
struct Zeilenwert {
    bool mitTarif = false;
    double wert = 0;
    char gruppe = '1';
    long long fein = 0;
};

// One provider's price for the row; the rest text and the rate form only
// when the row is to be shown.
Zeilenwert ZeilenwertRechnen(const Rechnung& r, Tagestarif& tarif, int i, Uebersichtszeile* zeile) {
    const Datum datum = r.gespraech.datum;
    Zeilenwert w;
    if (r.optionen.proMinute) {
        const auto m = MinutenkostenRechnen(r.kontext, tarif, datum, i, r.gespraech.start);
        w.mitTarif = !m.keinTarif();
        if (zeile != nullptr) {
            zeile->takt1 = m.Takt1;
            zeile->takt2 = m.Takt2;
        }
        if (!w.mitTarif) {
            return w;
        }
        std::string rest;
        if (m.Minutenpreis == 0) {
            w.gruppe = '2';
            w.wert = m.Verbindungspreis;
            rest = "Anruf";
        } else if (m.Verbindungspreis > 0) {
            w.gruppe = '5';
            w.fein = static_cast<long long>(std::floor(10000.0 * m.Takt2 * m.Minutenpreis / 60 / 2)) +
                     static_cast<long long>(std::floor(10000 * m.Verbindungspreis));
            w.wert = m.Minutenpreis;
            if (zeile != nullptr) {
                rest = "+" + r.Geld(m.Verbindungspreis, {.inHundertsteln = r.Pfennig()});
            }
        } else if (m.Takt2 != 1) {
            w.gruppe = '5';
            w.fein = static_cast<long long>(std::floor(10000.0 * m.Takt2 * m.Minutenpreis / 60 / 2));
            w.wert = m.Minutenpreis;
            if (zeile != nullptr) {
                rest = Taktstext(m.Takt1, m.Takt2);
            }
        } else {
            w.wert = m.Minutenpreis;
            rest = "1s";
        }
        if (zeile != nullptr) {
            zeile->resttext = std::move(rest);
        }
        return w;
    }
    const auto p = GespraechskostenRechnen(r.kontext, tarif, datum, i, r.gespraech.start, r.gespraech.dauer);
    w.mitTarif = !p.keinTarif();
    if (w.mitTarif) {
        w.gruppe = p.restInSekunden ? '2' : '1';
        w.fein = 9999999 - std::llround(100 * p.Restsekunden);
        w.wert = p.Preis;
        if (zeile != nullptr && p.restInSekunden) {
            zeile->resttext = Restsekundentext(p.Restsekunden);
        }
    }
    return w;
}

// A priced row's key up to the value's text that ends it: value, group,
// fine order and the first three characters of the name.
void SchluesselkopfAnhaengen(std::string& schluessel, double wert, char gruppe, long long feinordnung,
                             std::string_view anbietername) {
    const auto betrag = static_cast<long long>(std::floor(10000 * wert + 0.5));
    NullenAnhaengen(schluessel, betrag, 9);
    schluessel += gruppe;
    NullenAnhaengen(schluessel, std::max(feinordnung, 0LL), 7);
    schluessel.append(anbietername.substr(0, ZeichenOffset(anbietername, 3)));
}

std::string Zeilenschluessel(const Zeilenwert& w, const std::string& anbietername) {
    return w.mitTarif ? Sortierschluessel(w.wert, w.gruppe, w.fein, anbietername) : "Z-" + anbietername;
}

// The rows in the order of their keys (SchluesselVor) without making
// every key. A priced row's key begins with its value in ten-thousandths as
// nine digits, its group and its fine order as seven digits: while these
// numbers fit their widths, comparing them as numbers orders as comparing
// their digits, so each row keeps the three packed into one number and the
// head of its name (the first three characters that follow them). Priced
// keys begin with a digit and come before every "Z-" key of a row without
// tariff, and those compare as their names do. Whole keys are made only
// for two rows equal up to the value's text that ends them (or for all
// rows when a number does not fit, a negative value or fine order, or an
// amount of a hundred thousand euro). The buffers are kept from one
// overview to the next.
class Reihung {
public:
    void Beginnen(std::size_t anzahl) {
        zeilen_.clear();
        zeilen_.reserve(anzahl);
        ganz_.clear();
        alleImBereich_ = true;
    }

    void Hinzufuegen(const Zeilenwert& w, const std::string& anbietername) {
        Zeile& z = zeilen_.emplace_back();
        z.wert = w;
        z.name = &anbietername;
        if (!w.mitTarif) {
            z.zahl = kOhneTarif;
            // The name's first eight bytes as one number decide almost
            // every comparison of two such rows.
            for (std::size_t i = 0; i < 8; ++i) {
                z.anfang =
                    (z.anfang << 8) |
                    (i < anbietername.size() ? kKopfbyte[static_cast<unsigned char>(anbietername[i])] : 0u);
            }
            return;
        }
        const double zehntausendstel = std::floor(10000 * w.wert + 0.5);
        if (!(zehntausendstel >= 0 && zehntausendstel < 1e9) || !(w.fein >= 0 && w.fein < 10000000)) {
            alleImBereich_ = false;
            return;
        }
        z.zahl = (static_cast<std::uint64_t>(zehntausendstel) << 32) |
                 (static_cast<std::uint64_t>(static_cast<unsigned char>(w.gruppe)) << 24) |
                 static_cast<std::uint64_t>(w.fein);
        z.kopf = std::string_view(anbietername).substr(0, ZeichenOffset(anbietername, 3));
    }

    // Row indexes in key order, rows of equal keys in the order they came.
    void Ordnen(std::vector<int>& folge) {
        folge.resize(zeilen_.size());
        for (std::size_t z = 0; z < zeilen_.size(); ++z) {
            folge[z] = static_cast<int>(z);
        }
        std::sort(folge.begin(), folge.end(), [this](int a, int b) {
            const int vergleich = Vergleich(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
            return vergleich != 0 ? vergleich < 0 : a < b;
        });
    }

private:
    // Above every packed number: value < 2^30, group < 2^8, fine < 2^24.
    static constexpr std::uint64_t kOhneTarif = ~std::uint64_t{0};

    static constexpr unsigned char kVorzeichenbit = std::is_signed_v<char> ? 0x80 : 0;
    // Each byte of a name as SchluesselVor compares it, as an unsigned
    // number: ASCII letters lowered, and where char is signed the high bit
    // flipped, so that bytes from 0x80 come first. A shorter name is padded
    // with zeros: where that decides, it is a prefix of the other and comes
    // first as well; a byte that maps to zero leaves the numbers equal.
    static constexpr std::array<unsigned char, 256> kKopfbyte = [] {
        std::array<unsigned char, 256> tabelle{};
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            tabelle[static_cast<std::size_t>(b)] = static_cast<unsigned char>(KleinAscii(c)) ^ kVorzeichenbit;
        }
        return tabelle;
    }();

    struct Zeile {
        Zeilenwert wert;
        const std::string* name = nullptr;
        std::uint64_t zahl = 0;
        std::uint64_t anfang = 0; // rows without tariff: the name's first bytes
        std::string_view kopf;    // priced rows: the name's first three characters
    };

    static int Vorzeichen(bool vor) { return vor ? -1 : 1; }

    int Ganzvergleich(std::size_t a, std::size_t b) {
        if (SchluesselVor(Ganz(a), Ganz(b))) {
            return -1;
        }
        return SchluesselVor(Ganz(b), Ganz(a)) ? 1 : 0;
    }

    // Below zero when row a's key comes first, zero for equal keys.
    int Vergleich(std::size_t a, std::size_t b) {
        if (!alleImBereich_) {
            return Ganzvergleich(a, b);
        }
        const Zeile& x = zeilen_[a];
        const Zeile& y = zeilen_[b];
        if (x.zahl != y.zahl) {
            return Vorzeichen(x.zahl < y.zahl);
        }
        if (x.zahl == kOhneTarif) {
            if (x.anfang != y.anfang) {
                return Vorzeichen(x.anfang < y.anfang);
            }
            if (VorOhneFallAscii(*x.name, *y.name)) {
                return -1;
            }
            return VorOhneFallAscii(*y.name, *x.name) ? 1 : 0;
        }
        const std::size_t n = std::min(x.kopf.size(), y.kopf.size());
        for (std::size_t i = 0; i < n; ++i) {
            const char p = KleinAscii(x.kopf[i]);
            const char q = KleinAscii(y.kopf[i]);
            if (p != q) {
                return Vorzeichen(p < q);
            }
        }
        // Equal heads are followed by the value's text: the same value
        // gives the same text.
        if (x.kopf.size() == y.kopf.size() && x.wert.wert == y.wert.wert) {
            return 0;
        }
        return Ganzvergleich(a, b);
    }

    const std::string& Ganz(std::size_t z) {
        if (ganz_.empty()) {
            ganz_.resize(zeilen_.size());
        }
        std::optional<std::string>& schluessel = ganz_[z];
        if (!schluessel) {
            schluessel = Zeilenschluessel(zeilen_[z].wert, *zeilen_[z].name);
        }
        return *schluessel;
    }

    std::vector<Zeile> zeilen_;
    std::vector<std::optional<std::string>> ganz_;
    bool alleImBereich_ = true;
};

// One provider's row of the overview.
Zeilenwert ZeileRechnen(const Rechnung& r, Tagestarif& tarif, int i, Uebersichtszeile& zeile) {
    const Anbieter& anbieter = r.Von(i);
    const bool proMinute = r.optionen.proMinute;
    // The row may hold an earlier overview's row: every field is set anew,
    // into the strings' buffers.
    zeile.anbieter = i;
    zeile.takt1 = 0;
    zeile.takt2 = 0;
    zeile.resttext.clear();
    const Zeilenwert w = ZeilenwertRechnen(r, tarif, i, &zeile);
    zeile.mitTarif = w.mitTarif;
    zeile.wert = w.wert;
    std::string& name = zeile.spalten[0];
    name.assign(anbieter.AktuellerTarif.Kennzahl);
    name += ' ';
    name += anbieter.Name;
    if (zeile.mitTarif) {
        zeile.spalten[1] = r.Geld(zeile.wert, {.inHundertsteln = proMinute && r.Pfennig()});
        zeile.spalten[1] += ' ';
        zeile.spalten[2].assign(zeile.resttext);
    } else {
        zeile.spalten[1].assign("------ ");
        zeile.spalten[2].clear();
    }
    if (r.optionen.mitSchluessel) {
        zeile.schluessel = Zeilenschluessel(w, anbieter.Name);
    } else {
        zeile.schluessel.clear();
    }
    return w;
}

// The provider whose row would come first, without the rows' texts: the
// keys begin with the value in ten-thousandths as nine digits, so while
// every value lies in that range only the rows of the smallest value can
// come first, and only their keys are made. Rows without a tariff come after
// every priced row; when no row is priced all keys decide.
struct Kandidat {
    int anbieter;
    Zeilenwert wert;
};

std::optional<std::pair<int, double>> BesterKandidat(const Rechnung& r,
                                                     const std::vector<Kandidat>& kandidaten) {
    bool alleImBereich = true;
    long long kleinster = -1;
    for (const Kandidat& k : kandidaten) {
        if (k.wert.mitTarif) {
            const double zehntausendstel = std::floor(10000 * k.wert.wert + 0.5);
            if (!(zehntausendstel >= 0 && zehntausendstel < 1e9)) {
                alleImBereich = false;
            } else if (kleinster < 0 || static_cast<long long>(zehntausendstel) < kleinster) {
                kleinster = static_cast<long long>(zehntausendstel);
            }
        }
    }
    const bool vorauswahl = alleImBereich && kleinster >= 0;
    const Kandidat* bester = nullptr;
    if (vorauswahl) {
        // One row of the smallest value comes first without a key.
        int gleich = 0;
        for (const Kandidat& k : kandidaten) {
            if (k.wert.mitTarif &&
                static_cast<long long>(std::floor(10000 * k.wert.wert + 0.5)) == kleinster) {
                bester = &k;
                ++gleich;
            }
        }
        if (gleich == 1) {
            return std::pair{bester->anbieter, bester->wert.wert};
        }
        bester = nullptr;
    }
    std::string besterSchluessel;
    for (const Kandidat& k : kandidaten) {
        if (vorauswahl && (!k.wert.mitTarif ||
                           static_cast<long long>(std::floor(10000 * k.wert.wert + 0.5)) != kleinster)) {
            continue;
        }
        std::string schluessel = Zeilenschluessel(k.wert, r.Von(k.anbieter).Name);
        if (bester == nullptr || SchluesselVor(schluessel, besterSchluessel)) {
            bester = &k;
            besterSchluessel = std::move(schluessel);
        }
    }
    if (bester == nullptr) {
        return std::nullopt;
    }
    return std::pair{bester->anbieter, bester->wert.wert};
}

std::optional<std::pair<int, double>> BestenSuchen(const Rechnung& r) {
    thread_local std::vector<Kandidat> kandidaten;
    kandidaten.clear();
    Tagestarif tarif;
    for (int i = 0; i < r.tarife.anzahl(); ++i) {
        if (r.optionen.filter.Zeigt(r.tarife, i)) {
            kandidaten.push_back({i, ZeilenwertRechnen(r, tarif, i, nullptr)});
        }
    }
    return BesterKandidat(r, kandidaten);
}

// The provider found again by its name, as the choice box holds names: of
// two providers with one name the first is selected.
int Namensgleicher(const Rechnung& r, int anbieter) {
    const std::string& name = r.Von(anbieter).Name;
    for (int i = 0; i < r.tarife.anzahl(); ++i) {
        if (r.Von(i).Name == name) {
            return i;
        }
    }
    return anbieter;
}

// The rows of the overview and the grid: the headings, then the rows in
// directory or price order.
void UebersichtZeilenRechnen(const Rechnung& r, Uebersichtsergebnis& ergebnis) {
    const bool proMinute = r.optionen.proMinute;
    ergebnis.gueltig = r.optionen.profilname;
    const int n = r.tarife.anzahl();
    if (proMinute) {
        ergebnis.feste.push_back(
            {"Anbieter", Einheitentext({.inHundertsteln = r.Pfennig()}, r.optionen.anzeige) + "/Min", ""});
        ergebnis.spaltenform = Spaltenform{{5.2, 1.9, 1.9}, kLinksRechtsRechts};
    } else {
        ergebnis.feste.push_back({"Anbieter", Einheitentext({}, r.optionen.anzeige) + " ", "noch"});
        ergebnis.spaltenform = Spaltenform{{5.4, 2, 1.6}, kLinksRechtsRechts};
    }

    Tagestarif tarif;
    thread_local Reihung reihung;
    reihung.Beginnen(static_cast<std::size_t>(n));
    std::size_t zeilen = 0;
    for (int i = 0; i < n; ++i) {
        if (!r.optionen.filter.Zeigt(r.tarife, i)) {
            continue;
        }
        if (zeilen == ergebnis.zeilen.size()) {
            ergebnis.zeilen.emplace_back();
        }
        const Zeilenwert w = ZeileRechnen(r, tarif, i, ergebnis.zeilen[zeilen++]);
        reihung.Hinzufuegen(w, r.Von(i).Name);
    }
    ergebnis.zeilen.resize(zeilen);

    reihung.Ordnen(ergebnis.reihenfolge);
    if (ergebnis.reihenfolge.empty()) {
        return;
    }
    // Without a tariff of the best row the grid shows its headings only
    // (PreisanzeigeBilden), so the rows wait for the best one's table.
    const int erste = ergebnis.reihenfolge.front();
    const auto& beste = ergebnis.zeilen[static_cast<std::size_t>(erste)];
    ergebnis.markierteZeile = erste + 1;
    ergebnis.angezeigterBetrag = beste.wert;
    ergebnis.resttext.assign(beste.resttext);
    const int gewaehlt = Namensgleicher(r, beste.anbieter);
    ergebnis.besterAnbieter = gewaehlt;
    Tagestarif tagestarif;
    GueltigkeitstextSetzen(ergebnis, TariftabelleGueltig(r.kontext, tagestarif, r.gespraech.datum, gewaehlt));
    if (ergebnis.gueltigkeitstext.empty()) {
        return;
    }
    ergebnis.zeilenImRaster = true;
    ergebnis.rasterSortiert = r.optionen.sortiert;
    if (r.optionen.sortiert) {
        ergebnis.markierteZeile = 1;
    }
}

void PreisanzeigeBilden(const Rechnung& r, Uebersichtsergebnis& ergebnis) {
    // The provider the label names: the one selected afterwards.
    const int gewaehlt =
        ergebnis.uebersicht && ergebnis.besterAnbieter >= 0 ? ergebnis.besterAnbieter : r.optionen.anbieter;
    ergebnis.anbieter = gewaehlt;
    if (r.Gueltig(gewaehlt)) {
        ergebnis.kennzahl.assign(r.Von(gewaehlt).AktuellerTarif.Kennzahl);
    } else {
        ergebnis.kennzahl.clear();
    }
    const std::string& kennzahl = ergebnis.kennzahl;
    // The texts are written into the result's buffers.
    std::string& titel = ergebnis.ergebnistext;
    if (ergebnis.gueltigkeitstext.empty()) {
        ergebnis.markierteZeile = 1;
        ergebnis.anzeigeBetragAusrichtung = Ausrichtung::Zentriert;
        ergebnis.anzeigeBetrag.assign("Kein Tarif");
        titel.assign(kennzahl).append(": Kein Tarif");
    } else if (r.optionen.proMinute) {
        ergebnis.anzeigeBetragAusrichtung = Ausrichtung::Zentriert;
        ergebnis.anzeigeBetrag
            .assign(r.Geld(ergebnis.angezeigterBetrag, {.inHundertsteln = r.Pfennig(), .mitEinheit = true}))
            .append(ergebnis.resttext == "Anruf" ? "/Anruf" : "/Min");
        titel.assign(kennzahl).append(": ").append(ergebnis.anzeigeBetrag);
    } else {
        ergebnis.anzeigeBetragAusrichtung = Ausrichtung::Rechts;
        ergebnis.anzeigeBetrag.assign(r.Geld(ergebnis.angezeigterBetrag, {.mitEinheit = true})).append(" ");
        titel.assign(r.Gueltig(gewaehlt) ? std::string_view(r.Von(gewaehlt).Name) : std::string_view())
            .append(": ")
            .append(r.Geld(ergebnis.angezeigterBetrag, {}));
        if (!ergebnis.resttext.empty()) {
            titel.append("/").append(ergebnis.resttext);
        }
    }
}

Preiskontext KontextVon(const Anbieterverzeichnis& tarife, std::span<const std::uint8_t> tarifeDat,
                        const Gespraechsbeschreibung& gespraech,
                        const Tarifdekodierung* dekodiert = nullptr) {
    Preiskontext kontext{&tarife, tarifeDat, gespraech.zone, gespraech.auslandsgruppe};
    kontext.dekodiert = dekodiert;
    if (gespraech.datum.ok()) {
        kontext.tagtypDatum = gespraech.datum;
        kontext.tagtyp = TarifTagtyp(gespraech.datum);
    }
    return kontext;
}

} // namespace

bool Anbieterfilter::Zeigt(const Anbieterverzeichnis& tarife, int anbieter) const {
    if (anbieter < 0 || anbieter >= tarife.anzahl()) {
        return false;
    }
    const Anbieter& a = tarife.anbieter[static_cast<std::size_t>(anbieter)];
    if (ohne0190 && a.Anbietertext.starts_with("0190")) {
        return false;
    }
    const auto stelle = static_cast<std::size_t>(anbieter);
    const bool gewaehlt = stelle < ausgewaehlt.size() && ausgewaehlt[stelle];
    return (a.Anbieterklasse == 0 && ohneAnmeldungImmer) || gewaehlt;
}

Anbieterfilter AuswahlFilter(const Anbieterverzeichnis& verzeichnis, bool ohneAnmeldungImmer, bool ohne0190) {
    Anbieterfilter filter;
    filter.ohneAnmeldungImmer = ohneAnmeldungImmer;
    filter.ohne0190 = ohne0190;
    filter.ausgewaehlt.reserve(verzeichnis.anbieter.size());
    for (const Anbieter& a : verzeichnis.anbieter) {
        filter.ausgewaehlt.push_back(a.Auswahlplatz >= 0);
    }
    return filter;
}

std::string Sortierschluessel(double wert, char gruppe, long long feinordnung,
                              const std::string& anbietername) {
    std::string schluessel;
    schluessel.reserve(48);
    SchluesselkopfAnhaengen(schluessel, wert, gruppe, feinordnung, anbietername);
    // The value as the classic Str writes it: a leading blank for values >= 0.
    if (wert >= 0) {
        schluessel += ' ';
    }
    schluessel += ZahlAlsText(wert);
    return schluessel;
}

bool SchluesselVor(const std::string& a, const std::string& b) {
    return VorOhneFallAscii(a, b);
}

namespace {

void UebersichtRechnenMit(const Anbieterverzeichnis& tarife, std::span<const std::uint8_t> tarifeDat,
                          const Tarifdekodierung* dekodiert, const Gespraechsbeschreibung& gespraech,
                          const Uebersichtsoptionen& optionen, Uebersichtsergebnis& ergebnis);

} // namespace

Uebersichtsergebnis UebersichtRechnen(const Anbieterverzeichnis& tarife,
                                      std::span<const std::uint8_t> tarifeDat,
                                      const Gespraechsbeschreibung& gespraech,
                                      const Uebersichtsoptionen& optionen) {
    Uebersichtsergebnis ergebnis;
    UebersichtRechnenMit(tarife, tarifeDat, nullptr, gespraech, optionen, ergebnis);
    return ergebnis;
}

namespace {

// An earlier result as a fresh one, its rows and strings kept for their
// buffers (the overview overwrites its rows one by one).
void Zuruecksetzen(Uebersichtsergebnis& e) {
    e.reihenfolge.clear();
    e.besterAnbieter = -1;
    e.anbieter = -1;
    e.kennzahl.clear();
    e.angezeigterBetrag = 0;
    e.resttext.clear();
    e.gueltigkeitstext.clear();
    e.feste.clear();
    e.zeilenImRaster = false;
    e.rasterSortiert = false;
    e.markierteZeile = 1;
    e.spaltenform.reset();
    e.anzeigeBetrag.clear();
    e.anzeigeBetragAusrichtung = Ausrichtung::Rechts;
    e.ergebnistext.clear();
    e.gueltig.reset();
}

void UebersichtRechnenMit(const Anbieterverzeichnis& tarife, std::span<const std::uint8_t> tarifeDat,
                          const Tarifdekodierung* dekodiert, const Gespraechsbeschreibung& gespraech,
                          const Uebersichtsoptionen& optionen, Uebersichtsergebnis& ergebnis) {
    const Rechnung r{tarife, gespraech, optionen, KontextVon(tarife, tarifeDat, gespraech, dekodiert)};
    Zuruecksetzen(ergebnis);
    if (!optionen.uebersicht || optionen.nurBetrag) {
        ergebnis.zeilen.clear();
    }
    ergebnis.proMinute = optionen.proMinute;
    ergebnis.uebersicht = optionen.uebersicht;
    if (optionen.nurBetrag && optionen.uebersicht) {
        if (const auto bester = BestenSuchen(r)) {
            const int gewaehlt = Namensgleicher(r, bester->first);
            ergebnis.besterAnbieter = gewaehlt;
            ergebnis.anbieter = gewaehlt;
            ergebnis.angezeigterBetrag = bester->second;
            Tagestarif tagestarif;
            GueltigkeitstextSetzen(ergebnis,
                                   TariftabelleGueltig(r.kontext, tagestarif, gespraech.datum, gewaehlt));
        }
        return;
    }
    if (optionen.uebersicht) {
        UebersichtZeilenRechnen(r, ergebnis);
        PreisanzeigeBilden(r, ergebnis);
        return;
    }
    thread_local std::vector<Zeile> zellen;
    zellen.assign(static_cast<std::size_t>(optionen.nurBetrag ? 1 : tarife.anzahl() + 1), Zeile{});
    DetailBerechnen(r, zellen, ergebnis);
    if (optionen.nurBetrag) {
        ergebnis.anbieter = optionen.anbieter;
        return;
    }
    PreisanzeigeBilden(r, ergebnis);
    if (!ergebnis.mitTarif()) {
        // Without a tariff the grid keeps its headings only.
        for (std::size_t z = 1; z < zellen.size(); ++z) {
            zellen[z] = {};
        }
    }

    // The grid shows the rows up to the first one that is empty in all
    // three columns.
    for (auto& zeile : zellen) {
        if (zeile[0].empty() && zeile[1].empty() && zeile[2].empty()) {
            break;
        }
        ergebnis.feste.push_back(std::move(zeile));
    }
}

} // namespace

Preisvergleich PreiseRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                             const Uebersichtsoptionen& optionen) {
    const auto stand = daten.Stand(gespraech.datum, gespraech.eigeneVorwahl);
    const Anbieterverzeichnis& tarife = stand.verzeichnis;
    // Always the call's price: the options are copied only to say so.
    std::optional<Uebersichtsoptionen> proGespraech;
    if (optionen.proMinute) {
        proGespraech = optionen;
        proGespraech->proMinute = false;
    }
    const Rechnung r{tarife, gespraech, proGespraech ? *proGespraech : optionen,
                     KontextVon(tarife, stand.tarife.bytes(), gespraech, stand.dekodiert)};
    Preisvergleich vergleich;
    vergleich.anbieter.resize(static_cast<std::size_t>(tarife.anzahl()));
    thread_local std::vector<Kandidat> kandidaten;
    kandidaten.clear();
    Tagestarif tarif;
    for (int i = 0; i < tarife.anzahl(); ++i) {
        const Zeilenwert w = ZeilenwertRechnen(r, tarif, i, nullptr);
        if (w.mitTarif) {
            vergleich.anbieter[static_cast<std::size_t>(i)] = w.wert;
        }
        if (optionen.filter.Zeigt(tarife, i)) {
            kandidaten.push_back({i, w});
        }
    }
    if (const auto bester = BesterKandidat(r, kandidaten)) {
        Tagestarif tagestarif;
        if (TariftabelleGueltig(r.kontext, tagestarif, gespraech.datum, Namensgleicher(r, bester->first)) !=
            nullptr) {
            vergleich.guenstigster = bester->second;
        }
    }
    return vergleich;
}

Uebersichtsergebnis UebersichtRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                                      const Uebersichtsoptionen& optionen) {
    Uebersichtsergebnis ergebnis;
    UebersichtRechnen(daten, gespraech, optionen, ergebnis);
    return ergebnis;
}

void UebersichtRechnen(Tarifdaten& daten, const Gespraechsbeschreibung& gespraech,
                       const Uebersichtsoptionen& optionen, Uebersichtsergebnis& ergebnis) {
    const auto stand = daten.Stand(gespraech.datum, gespraech.eigeneVorwahl);
    UebersichtRechnenMit(stand.verzeichnis, stand.tarife.bytes(), stand.dekodiert, gespraech, optionen,
                         ergebnis);
}

} // namespace zarn
