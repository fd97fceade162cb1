#include "tarif/Gespraechspreis.h"

#include "basis/Zahltext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace zarn {
namespace {

constexpr double kTagSekunden = 86400.0;
// No call lasts a year; longer lengths (typed by mistake or computed from
// damaged logs) are cut here so that the day-by-day pricing stays bounded.
constexpr double kLaengsteDauer = 366.0 * kTagSekunden;

double StartImTag(double startSekunden) {
    // Nearly every start lies in the day already, where fmod leaves it as
    // it is.
    if (startSekunden >= 0 && startSekunden < kTagSekunden) {
        return startSekunden;
    }
    if (!std::isfinite(startSekunden)) {
        return 0;
    }
    double t = std::fmod(startSekunden, kTagSekunden);
    if (t < 0) {
        t += kTagSekunden;
    }
    return t;
}

Datum NaechsterTag(Datum tag) {
    return Datum{std::chrono::sys_days{tag} + std::chrono::days{1}};
}

char Grossbuchstabe(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// The rest seconds rounded to hundredths in the classic number form.
std::string Restsekundentext(double restsekunden) {
    const double gerundet = std::round(restsekunden * 100.0) / 100.0;
    // Whole seconds, by far the most common, as the number text writes
    // them, without its general formatting.
    if (gerundet == std::floor(gerundet) && std::fabs(gerundet) < 1e9) {
        char puffer[16];
        char* ende = std::to_chars(puffer, puffer + 12, static_cast<long long>(gerundet)).ptr;
        *ende++ = 's';
        return std::string(puffer, ende);
    }
    return ZahlAlsText(gerundet) + "s";
}

bool TarifWechselErlaubt(std::string_view anbietername) {
    static constexpr std::string_view kEinTarifProGespraech[] = {"FIRST TELECOM", "RSLCOM", "TALKLINE",
                                                                 "VIATEL"};
    for (std::string_view name : kEinTarifProGespraech) {
        if (name.size() == anbietername.size() &&
            std::equal(name.begin(), name.end(), anbietername.begin(),
                       [](char a, char b) { return a == Grossbuchstabe(b); })) {
            return false;
        }
    }
    return true;
}

bool TarifWechselErlaubt(const Anbieterverzeichnis& verzeichnis, int anbieterIndex) {
    if (anbieterIndex < 0 || anbieterIndex >= verzeichnis.anzahl()) {
        return true;
    }
    return TarifWechselErlaubt(verzeichnis.anbieter[static_cast<std::size_t>(anbieterIndex)].Name);
}

std::string Taktstext(int takt1, int takt2) {
    if (takt1 == takt2) {
        return std::to_string(takt2) + "s";
    }
    return std::to_string(takt1) + "/" + std::to_string(takt2) + "s";
}

namespace {

const Anbieter* AnbieterVon(const Preiskontext& kontext, int anbieterIndex) {
    if (kontext.verzeichnis == nullptr || anbieterIndex < 0 ||
        anbieterIndex >= kontext.verzeichnis->anzahl()) {
        return nullptr;
    }
    return &kontext.verzeichnis->anbieter[static_cast<std::size_t>(anbieterIndex)];
}

// The provider (into `anbieter`) and its table on the date; nullptr: no
// tariff.
const Preistabelle* TabelleVon(const Preiskontext& kontext, Datum datum, int anbieterIndex,
                               const Anbieter*& anbieter, std::optional<Preistabelle>& puffer) {
    anbieter = AnbieterVon(kontext, anbieterIndex);
    return anbieter != nullptr ? PreistabelleGueltig(kontext, datum, anbieter->AktuellerTarif, puffer)
                               : nullptr;
}

// The tables of the days one call runs through. Tables read in place take
// turns in two buffers, so the table of the day before stays while the
// next day's is read.
class Tagesfolge {
public:
    Tagesfolge(const Preiskontext& kontext, const TarifSatz& satz) : kontext_(kontext), satz_(satz) {}

    // The day's table; nullptr: no tariff.
    const Preistabelle* Laden(Datum tag) {
        std::optional<Preistabelle>& puffer = puffer_[naechster_];
        const Preistabelle* tabelle = PreistabelleGueltig(kontext_, tag, satz_, puffer);
        if (puffer && tabelle == &*puffer) {
            naechster_ ^= 1;
        }
        return tabelle;
    }

private:
    const Preiskontext& kontext_;
    const TarifSatz& satz_;
    std::array<std::optional<Preistabelle>, 2> puffer_;
    std::size_t naechster_ = 0;
};

// Where the pricing of one call stands.
struct Preisstand {
    const Preistabelle* tabelle = nullptr;
    Datum tabellentag; // the day of `tabelle`
    Datum tag;         // the day the call has reached
    int k = 0;         // the slot
    double t = 0;      // seconds since midnight of `tag`
    double d = 0;      // seconds left
    // The slot whose second interval is its first: a call shorter than the
    // first interval is one unit of it. A table read for another day (or
    // the day's own read anew) has its slots as stored again.
    int gekuerzt = -1;

    const Zeitfenster& Fenster() const { return tabelle->fenster[static_cast<std::size_t>(k)]; }
    int Takt2() const { return k == gekuerzt ? Fenster().Takt1 : Fenster().Takt2; }
    void Wechseln(const Preistabelle* folge, Datum folgetag) {
        tabelle = folge;
        tabellentag = folgetag;
        tag = folgetag;
        gekuerzt = -1;
        t = 0;
        k = 0;
    }
};

// The seconds of the next piece of the call: up to the end of its slot (the
// whole rest where the tariff does not switch). A tariff without slots
// runs on over midnight as one piece while the next day has a table;
// without one the day's table is read anew and the piece ends at midnight.
double StueckRechnen(Preisstand& p, Tagesfolge& tage, bool wechsel) {
    double s = 0;
    for (;;) {
        const double grenze = 3600.0 * p.Fenster().EndeStunde;
        double strecke = p.d;
        if (wechsel && p.t + p.d >= grenze) {
            // Never backwards: a slot ending at or before the current
            // time (a first slot ending at hour 0) is passed at once.
            strecke = std::max(0.0, grenze - p.t);
        }
        p.t += strecke;
        p.d -= strecke;
        s += strecke;
        if (p.Fenster().EndeStunde == 24 && p.d > 0 && p.k == 0) {
            const Datum folgetag = NaechsterTag(p.tag);
            if (const Preistabelle* folge = tage.Laden(folgetag)) {
                p.Wechseln(folge, folgetag);
                continue;
            }
            p.gekuerzt = -1;
        }
        return s;
    }
}

// After a piece that reached the end of its slot: the next slot, or at
// midnight the next day's table. A provider without a table for the next
// day (its tariff ends, or it does not price weekends in this zone) charges
// the rest of the call at the rates of the slot that ran into midnight.
void Weiterruecken(Preisstand& p, Tagesfolge& tage) {
    if (p.Fenster().EndeStunde != 24) {
        ++p.k;
        return;
    }
    const Datum folgetag = NaechsterTag(p.tag);
    if (const Preistabelle* folge = tage.Laden(folgetag)) {
        p.Wechseln(folge, folgetag);
        return;
    }
    p.tag = folgetag;
    p.t = 0;
    p.k = p.tabelle->FensterVon(kTagSekunden - 1);
}

// One piece of `s` seconds in units of `u` at the slot's rate.
double StueckKosten(Gespraechskosten& ergebnis, const Zeitfenster& fenster, int u, double s) {
    const float einheitspreis = static_cast<float>(u) * static_cast<float>(fenster.Minutenpreis / 60.0f);
    const double einheiten = std::floor((s - 1) / u) + 1;
    const double genutzt = s - u * (einheiten - 1);
    const double kosten = einheiten * static_cast<double>(einheitspreis);
    ergebnis.Restsekunden = u - genutzt;
    ergebnis.restInSekunden = u > 1;
    ergebnis.Preis += kosten;
    return kosten;
}

// A call on the tables of several slots or days, piece by piece, from the
// state KostenAuf set up.
void StueckweiseRechnen(const Preiskontext& kontext, const Anbieter& anbieter, bool wechsel,
                        Gespraechskosten& ergebnis, std::vector<Preisabschnitt>* abschnitte, Preisstand& p) {
    Tagesfolge tage(kontext, anbieter.AktuellerTarif);
    for (;;) {
        const double s = StueckRechnen(p, tage, wechsel);
        const double kosten = StueckKosten(ergebnis, p.Fenster(), p.Takt2(), s);
        if (abschnitte != nullptr) {
            abschnitte->push_back({anbieter.AktuellerTarif.Tarifname, kosten});
        }
        if (!(p.d > 0)) {
            return;
        }
        Weiterruecken(p, tage);
    }
}

// The price of a call starting on a day whose table is `tabelle`; in `p`
// afterwards the table the call ended on. Most calls lie in one slot (or
// the provider does not switch rates): one piece, no other table.
Gespraechskosten KostenAuf(const Preiskontext& kontext, const Anbieter& anbieter, const Preistabelle& tabelle,
                           bool wechsel, Datum datum, double startSekunden, double dauer,
                           std::vector<Preisabschnitt>* abschnitte, Preisstand& p) {
    Gespraechskosten ergebnis;
    ergebnis.gueltigkeitstext = &anbieter.AktuellerTarif.Gueltigkeitstext;
    double d = std::isfinite(dauer) ? std::clamp(dauer, 0.0, kLaengsteDauer) : 0.0;
    const double t = StartImTag(startSekunden);
    const int k = tabelle.FensterVon(t);
    const Zeitfenster& fenster = tabelle.fenster[static_cast<std::size_t>(k)];
    // A call shorter than the first interval is one unit of that interval;
    // a longer one is charged wholly in units of the second.
    int u = fenster.Takt2;
    p.gekuerzt = -1;
    if (fenster.Takt1 > 0 && d < fenster.Takt1) {
        u = fenster.Takt1;
        p.gekuerzt = k;
        if (d == 0) {
            d = 1;
        }
    }
    ergebnis.Verbindungspreis = fenster.Verbindungspreis;
    ergebnis.Preis = ergebnis.Verbindungspreis;
    p.tabelle = &tabelle;
    p.tabellentag = datum;
    if (wechsel && t + d >= 3600.0 * fenster.EndeStunde) {
        p.tag = datum;
        p.k = k;
        p.t = t;
        p.d = d;
        StueckweiseRechnen(kontext, anbieter, wechsel, ergebnis, abschnitte, p);
        return ergebnis;
    }
    const double kosten = StueckKosten(ergebnis, fenster, u, d);
    if (abschnitte != nullptr) {
        abschnitte->push_back({anbieter.AktuellerTarif.Tarifname, kosten});
    }
    return ergebnis;
}

// The price with the day's table looked up; in `p` the table the call
// ended on.
Gespraechskosten KostenRechnen(const Preiskontext& kontext, Datum datum, int anbieterIndex,
                               double startSekunden, double dauer, std::vector<Preisabschnitt>* abschnitte,
                               Preisstand& p) {
    std::optional<Preistabelle> puffer;
    const Anbieter* anbieter = nullptr;
    const Preistabelle* tabelle = TabelleVon(kontext, datum, anbieterIndex, anbieter, puffer);
    if (tabelle == nullptr) {
        return {};
    }
    return KostenAuf(kontext, *anbieter, *tabelle, TarifWechselErlaubt(anbieter->Name), datum, startSekunden,
                     dauer, abschnitte, p);
}

// Whether `plan` holds the table of the call's day for this context.
bool PlanPasst(const Preiskontext& kontext, const Tarifplan& plan, Datum datum, int anbieterIndex) {
    if (kontext.verzeichnis == nullptr || plan.anzahl() != kontext.verzeichnis->anzahl() ||
        anbieterIndex < 0 || anbieterIndex >= plan.anzahl() || !datum.ok()) {
        return false;
    }
    const int tagtyp = datum == kontext.tagtypDatum ? kontext.tagtyp : TarifTagtyp(datum);
    return (tagtyp == Werktag) == plan.werktag();
}

} // namespace

Tarifplan::Tarifplan(const Preiskontext& kontext, bool werktag) : werktag_(werktag) {
    if (kontext.verzeichnis == nullptr) {
        return;
    }
    anbieter_.resize(static_cast<std::size_t>(kontext.verzeichnis->anzahl()));
    for (std::size_t i = 0; i < anbieter_.size(); ++i) {
        const Anbieter& anbieter = kontext.verzeichnis->anbieter[i];
        std::optional<Preistabelle> puffer;
        const Preistabelle* tabelle =
            PreistabelleAmTagtyp(kontext, werktag ? Werktag : Wochenende, anbieter.AktuellerTarif, puffer);
        Eintrag& e = anbieter_[i];
        e.tarif = tabelle != nullptr;
        if (tabelle != nullptr) {
            e.tabelle = *tabelle;
        }
        e.wechsel = TarifWechselErlaubt(anbieter.Name);
    }
}

Gespraechskosten GespraechskostenRechnen(const Preiskontext& kontext, const Tarifplan& plan, Datum datum,
                                         int anbieterIndex, double startSekunden, double dauer) {
    if (!PlanPasst(kontext, plan, datum, anbieterIndex)) {
        return GespraechskostenRechnen(kontext, datum, anbieterIndex, startSekunden, dauer);
    }
    const Preistabelle* tabelle = plan.Tabelle(anbieterIndex);
    if (tabelle == nullptr) {
        return {};
    }
    Preisstand stand;
    return KostenAuf(kontext, kontext.verzeichnis->anbieter[static_cast<std::size_t>(anbieterIndex)],
                     *tabelle, plan.Wechsel(anbieterIndex), datum, startSekunden, dauer, nullptr, stand);
}

Gespraechskosten GespraechskostenRechnen(const Preiskontext& kontext, Datum datum, int anbieterIndex,
                                         double startSekunden, double dauer,
                                         std::vector<Preisabschnitt>* abschnitte) {
    Preisstand stand;
    return KostenRechnen(kontext, datum, anbieterIndex, startSekunden, dauer, abschnitte, stand);
}

Gespraechspreisergebnis Gespraechspreis(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                        int anbieterIndex, double startSekunden, double dauer) {
    Gespraechspreisergebnis ergebnis;
    Preisstand ende;
    const Gespraechskosten kosten =
        KostenRechnen(kontext, datum, anbieterIndex, startSekunden, dauer, &ergebnis.Abschnitte, ende);
    // The Tagestarif as the call leaves it: the table it ended on.
    TariftabelleGueltig(kontext, tarif, kosten.keinTarif() ? datum : ende.tabellentag, anbieterIndex);
    if (kosten.keinTarif()) {
        return ergebnis;
    }
    if (ende.gekuerzt >= 0) {
        auto& fenster = tarif.Fenster[static_cast<std::size_t>(ende.gekuerzt)];
        fenster.Takt2 = fenster.Takt1;
    }
    ergebnis.Gueltigkeitstext = *kosten.gueltigkeitstext;
    ergebnis.Preis = kosten.Preis;
    ergebnis.Restsekunden = kosten.Restsekunden;
    ergebnis.Verbindungspreis = kosten.Verbindungspreis;
    if (kosten.restInSekunden) {
        ergebnis.Resttext = Restsekundentext(kosten.Restsekunden);
    }
    return ergebnis;
}

namespace {

Minutenkosten MinutenkostenAuf(const Anbieter& anbieter, const Preistabelle& tabelle, double startSekunden) {
    Minutenkosten ergebnis;
    ergebnis.gueltigkeitstext = &anbieter.AktuellerTarif.Gueltigkeitstext;
    const Zeitfenster& f =
        tabelle.fenster[static_cast<std::size_t>(tabelle.FensterVon(StartImTag(startSekunden)))];
    ergebnis.Verbindungspreis = f.Verbindungspreis;
    if (f.Minutenpreis != 0) {
        ergebnis.Minutenpreis = f.Minutenpreis;
        ergebnis.Takt1 = f.Takt1;
        ergebnis.Takt2 = f.Takt2;
    }
    return ergebnis;
}

} // namespace

Minutenkosten MinutenkostenRechnen(const Preiskontext& kontext, Datum datum, int anbieterIndex,
                                   double startSekunden) {
    std::optional<Preistabelle> puffer;
    const Anbieter* anbieter = nullptr;
    const Preistabelle* tabelle = TabelleVon(kontext, datum, anbieterIndex, anbieter, puffer);
    if (tabelle == nullptr) {
        return {};
    }
    return MinutenkostenAuf(*anbieter, *tabelle, startSekunden);
}

Minutenkosten MinutenkostenRechnen(const Preiskontext& kontext, const Tarifplan& plan, Datum datum,
                                   int anbieterIndex, double startSekunden) {
    if (!PlanPasst(kontext, plan, datum, anbieterIndex)) {
        return MinutenkostenRechnen(kontext, datum, anbieterIndex, startSekunden);
    }
    const Preistabelle* tabelle = plan.Tabelle(anbieterIndex);
    if (tabelle == nullptr) {
        return {};
    }
    return MinutenkostenAuf(kontext.verzeichnis->anbieter[static_cast<std::size_t>(anbieterIndex)], *tabelle,
                            startSekunden);
}

Minutenpreisergebnis Minutenpreis(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                  int anbieterIndex, double startSekunden) {
    // The Tagestarif holds the day's table afterwards, as loaded.
    TariftabelleGueltig(kontext, tarif, datum, anbieterIndex);
    const Minutenkosten kosten = MinutenkostenRechnen(kontext, datum, anbieterIndex, startSekunden);
    Minutenpreisergebnis ergebnis;
    if (kosten.keinTarif()) {
        return ergebnis;
    }
    ergebnis.Gueltigkeitstext = *kosten.gueltigkeitstext;
    ergebnis.Minutenpreis = kosten.Minutenpreis;
    ergebnis.Takt1 = kosten.Takt1;
    ergebnis.Takt2 = kosten.Takt2;
    ergebnis.Verbindungspreis = kosten.Verbindungspreis;
    return ergebnis;
}

} // namespace zarn
