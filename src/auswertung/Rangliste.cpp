#include "auswertung/Rangliste.h"

#include "protokolle/Logleser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace zarn {
namespace {

// A comparison price (two decimals) in whole hundredths, as std::llround
// gives it: the price times 100 lies next to a whole number, never half
// way, so adding a half and cutting off is the same and costs a fraction
// of the library call at eight million prices a year.
long long Hundertstel(double betrag) {
    const double mal100 = betrag * 100;
    if (!(std::fabs(mal100) < 1e15)) {
        return std::llround(mal100); // beyond any tariff, and not a number
    }
    return static_cast<long long>(mal100 < 0 ? mal100 - 0.5 : mal100 + 0.5);
}

Ranglistenzeile Bepreisen(const Ranglistenanbieter& anbieter, Vergleichsrechner& rechner,
                          const std::vector<Vergleichsgespraech>& gespraeche, double faktor) {
    Ranglistenzeile zeile;
    zeile.anbieter = anbieter;
    // The prices have two decimals; whole hundredths add up without the
    // drift of a hundred thousand double sums.
    long long hundertstel = 0;
    for (const Vergleichsgespraech& gespraech : gespraeche) {
        const Vergleichspreis preis = rechner.Preis(gespraech);
        if (preis.marke == Vergleichsmarke::Keine) {
            hundertstel += Hundertstel(preis.betrag);
            ++zeile.bepreist;
        } else {
            ++zeile.nichtBepreist;
            if (zeile.benannt.size() < kBenannteHoechstens) {
                zeile.benannt.push_back({gespraech, preis.marke});
            }
        }
    }
    zeile.euro = static_cast<double>(hundertstel) / 100 * faktor;
    return zeile;
}

// Below this many calls the threads cost more than they save.
constexpr std::size_t kParallelAb = 1000;

// Every provider's row in one pass over the calls, cut into parts that are
// priced side by side on the machine's cores. Each part keeps its own sums
// (whole hundredths, so their order does not matter) and its first unpriced
// calls; put together in the order of the parts they are what one pass in
// order gives.
std::vector<Ranglistenzeile>
AlleBepreisen(const std::vector<Ranglistenanbieter>& anbieter,
              const std::function<std::unique_ptr<Mehrfachvergleich>(std::vector<int>)>& bauen,
              const std::vector<Vergleichsgespraech>& gespraeche, double faktor) {
    std::vector<int> indizes;
    for (const Ranglistenanbieter& a : anbieter) {
        indizes.push_back(a.index);
    }
    const std::size_t kerne = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t teile = gespraeche.size() < kParallelAb ? 1 : std::min<std::size_t>(kerne, 8);
    struct Teil {
        std::vector<long long> hundertstel;
        std::vector<Ranglistenzeile> zeilen;
    };
    std::vector<Teil> teilsummen(teile);
    for (Teil& teil : teilsummen) {
        teil.hundertstel.assign(anbieter.size(), 0);
        teil.zeilen.resize(anbieter.size());
    }
    const auto rechner = bauen(indizes);
    rechner->AllePreise(gespraeche, teile,
                        [&](std::size_t t, std::size_t i, const std::vector<Vergleichspreis>& preise) {
                            Teil& teil = teilsummen[t];
                            for (std::size_t k = 0; k < teil.zeilen.size() && k < preise.size(); ++k) {
                                Ranglistenzeile& zeile = teil.zeilen[k];
                                if (preise[k].marke == Vergleichsmarke::Keine) {
                                    teil.hundertstel[k] += Hundertstel(preise[k].betrag);
                                    ++zeile.bepreist;
                                } else {
                                    ++zeile.nichtBepreist;
                                    if (zeile.benannt.size() < kBenannteHoechstens) {
                                        zeile.benannt.push_back({gespraeche[i], preise[k].marke});
                                    }
                                }
                            }
                        });
    std::vector<Ranglistenzeile> zeilen(anbieter.size());
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        Ranglistenzeile& zeile = zeilen[k];
        zeile.anbieter = anbieter[k];
        long long hundertstel = 0;
        for (Teil& teil : teilsummen) {
            Ranglistenzeile& stueck = teil.zeilen[k];
            hundertstel += teil.hundertstel[k];
            zeile.bepreist += stueck.bepreist;
            zeile.nichtBepreist += stueck.nichtBepreist;
            for (NichtBepreist& n : stueck.benannt) {
                if (zeile.benannt.size() < kBenannteHoechstens) {
                    zeile.benannt.push_back(std::move(n));
                }
            }
        }
        zeile.euro = static_cast<double>(hundertstel) / 100 * faktor;
    }
    return zeilen;
}

std::string Uhrzeit(double sekunden) {
    const auto s = static_cast<long long>(std::floor(std::max(sekunden, 0.0)));
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02lld:%02lld:%02lld", s / 3600 % 100, s / 60 % 60, s % 60);
    return puffer;
}

} // namespace

Ranglistenergebnis RanglisteBerechnen(const Ranglistenauftrag& auftrag, Plattform& plattform) {
    Ranglistenergebnis ergebnis;
    ergebnis.von = auftrag.von;
    ergebnis.bis = auftrag.bis;

    // Every record of the period counts, wherever it stands in its log; a
    // damaged line or a log that cannot be read is named, never left out
    // in silence.
    const Satzdatum beginn = AlsSatzdatum(auftrag.von);
    const Satzdatum ende =
        AlsSatzdatum(std::chrono::year_month_day(std::chrono::sys_days(auftrag.bis) + std::chrono::days(1)));
    std::vector<Vergleichsgespraech> gespraeche;
    for (const Auswertungsquelle& quelle : auftrag.quellen) {
        const Zeitraumlesung lesung =
            ZeitraumLesen(quelle.pfad, quelle.crosspoint, beginn, ende, [&](const Gespraechssatz& satz) {
                ++ergebnis.gespraeche;
                ergebnis.protokolliert += satz.betrag;
                if (auto gespraech = VergleichsgespraechAus(satz)) {
                    gespraeche.push_back(std::move(*gespraech));
                } else {
                    ++ergebnis.ohneDatum;
                }
            });
        if (!lesung.gelesen && (lesung.fehler != Lesefehler::Fehlt || quelle.pflicht)) {
            plattform.Meldung(LogFehltMeldung(quelle.pfad, lesung.fehler), Symbol::Fehler);
            ergebnis.dateifehler = true;
        }
        if (lesung.beschaedigt > 0) {
            plattform.Meldung(UebersprungenMeldung(quelle.pfad, lesung), Symbol::Warnung);
            ergebnis.uebersprungen += lesung.beschaedigt;
        }
    }
    // Calls from elsewhere (a router's call list) are priced as the logged ones.
    gespraeche.insert(gespraeche.end(), auftrag.weitere.begin(), auftrag.weitere.end());
    ergebnis.gespraeche += static_cast<long long>(auftrag.weitere.size());

    // The comparison prices are in the display currency.
    const double faktor = !auftrag.geld.EUR ? 1 / kDmProEuro : 1.0;
    std::vector<Ranglistenzeile> zeilen;
    auto anbieter = auftrag.anbieter;
    anbieter.push_back({kGuenstigsterJeGespraech, std::string(kGuenstigsterJeGespraechText), ""});
    if (auftrag.mehrfach) {
        zeilen = AlleBepreisen(anbieter, auftrag.mehrfach, gespraeche, faktor);
    } else {
        for (const Ranglistenanbieter& a : anbieter) {
            const auto rechner = auftrag.rechner(a.index);
            zeilen.push_back(Bepreisen(a, *rechner, gespraeche, faktor));
        }
    }

    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Ranglistenzeile& a, const Ranglistenzeile& b) {
        if (a.nichtBepreist != b.nichtBepreist) {
            return a.nichtBepreist < b.nichtBepreist;
        }
        if (a.euro != b.euro) {
            return a.euro < b.euro;
        }
        return a.anbieter.name < b.anbieter.name;
    });
    ergebnis.zeilen = std::move(zeilen);
    return ergebnis;
}

std::string GespraechsText(const NichtBepreist& n) {
    std::string text = (n.gespraech.datum.ok() ? DatumAlsText(n.gespraech.datum) : std::string("?")) + " " +
                       Uhrzeit(n.gespraech.start);
    const std::string& wer = n.gespraech.name.empty() ? n.gespraech.zone : n.gespraech.name;
    if (!wer.empty()) {
        text += " " + wer;
    }
    return text + " (" + std::string(Markentext(n.marke)) + ")";
}

Liste RanglisteAlsListe(const Ranglistenergebnis& ergebnis) {
    Liste liste;
    liste.spalten = {"rang",        "anbieter",      "kennzahl",
                     "jeGespraech", "euro",          "betrag",
                     "bepreist",    "nichtBepreist", "nichtBepreisteGespraeche"};
    long long rang = 0;
    for (const Ranglistenzeile& zeile : ergebnis.zeilen) {
        std::string benannt;
        for (std::size_t i = 0; i < zeile.benannt.size() && i < kCsvBenannteHoechstens; ++i) {
            benannt += (i > 0 ? ", " : "") + GespraechsText(zeile.benannt[i]);
        }
        const long long weitere =
            zeile.nichtBepreist -
            static_cast<long long>(std::min(zeile.benannt.size(), kCsvBenannteHoechstens));
        if (weitere > 0) {
            benannt += " und " + std::to_string(weitere) + " weitere";
        }
        liste.zeilen.push_back({
            ++rang,
            zeile.anbieter.name,
            zeile.anbieter.kennzahl,
            zeile.anbieter.index == kGuenstigsterJeGespraech,
            zeile.euro,
            Betrag2(zeile.euro),
            zeile.bepreist,
            zeile.nichtBepreist,
            benannt,
        });
    }
    return liste;
}

Liste NichtBepreisteAlsListe(const Ranglistenergebnis& ergebnis) {
    Liste liste;
    liste.spalten = {"anbieter", "kennzahl", "datum", "beginn", "dauer", "partner", "zone", "grund"};
    for (const Ranglistenzeile& zeile : ergebnis.zeilen) {
        for (const NichtBepreist& n : zeile.benannt) {
            liste.zeilen.push_back({
                zeile.anbieter.name,
                zeile.anbieter.kennzahl,
                n.gespraech.datum.ok() ? DatumAlsText(n.gespraech.datum) : std::string(),
                Uhrzeit(n.gespraech.start),
                n.gespraech.dauer,
                n.gespraech.name,
                n.gespraech.zone,
                std::string(Markentext(n.marke)),
            });
        }
    }
    return liste;
}

} // namespace zarn
