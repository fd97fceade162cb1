#pragma once
// The order of the overview's rows by their sort keys, and the best row,
// without making every key. Only the overview's own files include this.

#include "basis/Schreibweise.h"
#include "uebersicht/Uebersichtsrechnung.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zarn::uebersichtsteile {

// The whole sort key of a row: Sortierschluessel, or "Z-" and the name for
// a row without a tariff.
std::string Zeilenschluessel(const Zeilenwert& w, const std::string& anbietername);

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
                                                     const std::vector<Kandidat>& kandidaten);

} // namespace zarn::uebersichtsteile
