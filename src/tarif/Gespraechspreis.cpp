#include "tarif/Gespraechspreis.h"

#include "basis/Zahltext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zarn {
namespace {

constexpr double kTagSekunden = 86400.0;
// No call lasts a year; longer lengths (typed by mistake or computed from
// damaged logs) are cut here so that the day-by-day pricing stays bounded.
constexpr double kLaengsteDauer = 366.0 * kTagSekunden;

double StartImTag(double startSekunden) {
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

Gespraechskosten GespraechskostenRechnen(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                         int anbieterIndex, double startSekunden, double dauer,
                                         std::vector<Preisabschnitt>* abschnitte) {
    Gespraechskosten ergebnis;
    ergebnis.gueltigkeitstext = TariftabelleGueltig(kontext, tarif, datum, anbieterIndex);
    if (ergebnis.gueltigkeitstext == nullptr) {
        return ergebnis;
    }
    const Anbieter& anbieter = kontext.verzeichnis->anbieter[static_cast<std::size_t>(anbieterIndex)];
    const bool wechsel = TarifWechselErlaubt(anbieter.Name);
    auto fenster = [&](int k) -> Zeitfenster& { return tarif.Fenster[static_cast<std::size_t>(k)]; };

    double d = std::isfinite(dauer) ? std::clamp(dauer, 0.0, kLaengsteDauer) : 0.0;
    double t = StartImTag(startSekunden);
    int k = ZeitfensterVon(tarif, t);
    Datum tag = datum;
    const std::string* text = ergebnis.gueltigkeitstext;

    // A call shorter than the first interval is one unit of that interval;
    // a longer one is charged wholly in units of the second.
    if (fenster(k).Takt1 > 0 && d < fenster(k).Takt1) {
        fenster(k).Takt2 = fenster(k).Takt1;
        if (d == 0) {
            d = 1;
        }
    }
    ergebnis.Verbindungspreis = fenster(k).Verbindungspreis;
    ergebnis.Preis = ergebnis.Verbindungspreis;

    for (;;) {
        double s = 0;
        bool mehr = false;
        for (;;) {
            const double grenze = 3600.0 * fenster(k).EndeStunde;
            double strecke = d;
            if (wechsel && t + d >= grenze) {
                // Never backwards: a slot ending at or before the current
                // time (a first slot ending at hour 0) is passed at once.
                strecke = std::max(0.0, grenze - t);
            }
            t += strecke;
            d -= strecke;
            s += strecke;
            mehr = d > 0;
            if (fenster(k).EndeStunde == 24 && d > 0 && k == 0) {
                // A tariff without slots runs on over midnight as one piece,
                // as long as the next day has a table of the same validity.
                const Datum folgetag = NaechsterTag(tag);
                const std::string* folge = TariftabelleGueltig(kontext, tarif, folgetag, anbieterIndex);
                if (folge != nullptr && *folge == *text) {
                    tag = folgetag;
                    t = 0;
                    k = 0;
                    continue;
                }
                TariftabelleLaden(kontext, tarif, tag, anbieterIndex);
            }
            break;
        }

        const int u = fenster(k).Takt2;
        const float einheitspreis =
            static_cast<float>(u) * static_cast<float>(fenster(k).Minutenpreis / 60.0f);
        const double einheiten = std::floor((s - 1) / u) + 1;
        const double genutzt = s - u * (einheiten - 1);
        const double kosten = einheiten * static_cast<double>(einheitspreis);
        ergebnis.Restsekunden = u - genutzt;
        ergebnis.restInSekunden = u > 1;
        if (abschnitte != nullptr) {
            abschnitte->push_back({anbieter.AktuellerTarif.Tarifname, kosten});
        }
        ergebnis.Preis += kosten;

        if (!mehr) {
            break;
        }
        if (fenster(k).EndeStunde == 24) {
            const Tagestarif vortag = tarif;
            tag = NaechsterTag(tag);
            t = 0;
            k = 0;
            const std::string* folgetext = TariftabelleGueltig(kontext, tarif, tag, anbieterIndex);
            if (folgetext == nullptr) {
                // The provider has no table for the next day (its tariff
                // ends, or it does not price weekends in this zone): the
                // rest of the call is charged at the rates of the slot that
                // ran into midnight.
                tarif = vortag;
                k = ZeitfensterVon(tarif, kTagSekunden - 1);
            } else {
                text = folgetext;
            }
        } else {
            ++k;
        }
    }

    return ergebnis;
}

Gespraechspreisergebnis Gespraechspreis(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                        int anbieterIndex, double startSekunden, double dauer) {
    Gespraechspreisergebnis ergebnis;
    const Gespraechskosten kosten = GespraechskostenRechnen(kontext, tarif, datum, anbieterIndex,
                                                            startSekunden, dauer, &ergebnis.Abschnitte);
    if (kosten.keinTarif()) {
        return ergebnis;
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

Minutenkosten MinutenkostenRechnen(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                   int anbieterIndex, double startSekunden) {
    Minutenkosten ergebnis;
    ergebnis.gueltigkeitstext = TariftabelleGueltig(kontext, tarif, datum, anbieterIndex);
    if (ergebnis.gueltigkeitstext == nullptr) {
        return ergebnis;
    }
    const Zeitfenster& f =
        tarif.Fenster[static_cast<std::size_t>(ZeitfensterVon(tarif, StartImTag(startSekunden)))];
    ergebnis.Verbindungspreis = f.Verbindungspreis;
    if (f.Minutenpreis != 0) {
        ergebnis.Minutenpreis = f.Minutenpreis;
        ergebnis.Takt1 = f.Takt1;
        ergebnis.Takt2 = f.Takt2;
    }
    return ergebnis;
}

Minutenpreisergebnis Minutenpreis(const Preiskontext& kontext, Tagestarif& tarif, Datum datum,
                                  int anbieterIndex, double startSekunden) {
    const Minutenkosten kosten = MinutenkostenRechnen(kontext, tarif, datum, anbieterIndex, startSekunden);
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
