#include "uebersicht/Uebersichtsreihung.h"

#include "basis/Zahltext.h"

#include <cstdio>

namespace zarn {
namespace {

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

} // namespace

namespace uebersichtsteile {

std::string Zeilenschluessel(const Zeilenwert& w, const std::string& anbietername) {
    return w.mitTarif ? Sortierschluessel(w.wert, w.gruppe, w.fein, anbietername) : "Z-" + anbietername;
}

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

} // namespace uebersichtsteile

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

} // namespace zarn
