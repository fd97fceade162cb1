#include "auswertung/Rangliste.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zarn {
namespace {

// The logs are the user's: a damaged one is read line by line as the
// evaluation always can, but a batch run has nobody to agree to its repair.
class OhneReparatur final : public PlattformOhneBenutzer {
public:
    explicit OhneReparatur(Plattform& innen) : innen_(innen) {}

    Antwort Meldung(const std::string& text, Symbol symbol, Knoepfe knoepfe,
                    const std::string& titel) override {
        if (symbol == Symbol::Fehler) {
            fehler = true;
        }
        if (knoepfe == Knoepfe::JaNein || knoepfe == Knoepfe::JaNeinNeinVorgabe) {
            innen_.Meldung(text + "\nNein: die Datei wird nur gelesen.", symbol, Knoepfe::Ok, titel);
            return Antwort::Nein;
        }
        return innen_.Meldung(text, symbol, knoepfe, titel);
    }

    bool fehler = false;

private:
    Plattform& innen_;
};

// Handed to the evaluation as its comparison, it only collects the calls
// of the period: the providers price them one after the other, so that only
// one comparison (with its own copy of the tariffs) is alive at a time.
class Sammler final : public Vergleichsrechner {
public:
    Vergleichspreis Preis(const Vergleichsgespraech& gespraech) override {
        gespraeche.push_back(gespraech);
        return {0, Vergleichsmarke::KeinTarif};
    }

    std::vector<Vergleichsgespraech> gespraeche;
};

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
            hundertstel += std::llround(preis.betrag * 100);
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

// Every provider's row in one pass over the calls.
std::vector<Ranglistenzeile>
AlleBepreisen(const std::vector<Ranglistenanbieter>& anbieter,
              const std::function<std::unique_ptr<Mehrfachvergleich>(std::vector<int>)>& bauen,
              const std::vector<Vergleichsgespraech>& gespraeche, double faktor) {
    std::vector<int> indizes;
    std::vector<Ranglistenzeile> zeilen(anbieter.size());
    for (std::size_t k = 0; k < anbieter.size(); ++k) {
        indizes.push_back(anbieter[k].index);
        zeilen[k].anbieter = anbieter[k];
    }
    const auto rechner = bauen(indizes);
    std::vector<long long> hundertstel(anbieter.size(), 0);
    std::vector<Vergleichspreis> preise;
    for (const Vergleichsgespraech& gespraech : gespraeche) {
        rechner->Preise(gespraech, preise);
        for (std::size_t k = 0; k < zeilen.size() && k < preise.size(); ++k) {
            Ranglistenzeile& zeile = zeilen[k];
            if (preise[k].marke == Vergleichsmarke::Keine) {
                hundertstel[k] += std::llround(preise[k].betrag * 100);
                ++zeile.bepreist;
            } else {
                ++zeile.nichtBepreist;
                if (zeile.benannt.size() < kBenannteHoechstens) {
                    zeile.benannt.push_back({gespraech, preise[k].marke});
                }
            }
        }
    }
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        zeilen[k].euro = static_cast<double>(hundertstel[k]) / 100 * faktor;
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

    Sammler sammler;
    Auswertungsauftrag lauf;
    lauf.von = DatumAlsText(auftrag.von);
    lauf.bis = DatumAlsText(auftrag.bis);
    lauf.aktuellesJahr = static_cast<int>(auftrag.von.year());
    // One row per name keeps the evaluation's own bookkeeping small; the
    // ranking needs only its calls.
    lauf.sortTyp = 4;
    lauf.anzeige = {false, false, false, false, true};
    lauf.geld = auftrag.geld;
    lauf.quellen = auftrag.quellen;
    lauf.vergleich = &sammler;
    lauf.vergleichstext = std::string(kGuenstigsterAnbieter);
    OhneReparatur stille(plattform);
    const Auswertungsergebnis auswertung = AuswertungBerechnen(lauf, stille);
    ergebnis.dateifehler = stille.fehler;

    long long imZeitraum = 0;
    for (const Auswertungszeile& zeile : auswertung.zeilen) {
        imZeitraum += zeile.bepreist + zeile.markiert;
    }
    ergebnis.gespraeche = imZeitraum;
    // A record whose date is no day never reaches a comparison.
    ergebnis.ohneDatum = std::max(0LL, imZeitraum - static_cast<long long>(sammler.gespraeche.size()));
    ergebnis.protokolliert = auswertung.summe;
    // Calls from elsewhere (a router's call list) are priced as the logged ones.
    sammler.gespraeche.insert(sammler.gespraeche.end(), auftrag.weitere.begin(), auftrag.weitere.end());
    ergebnis.gespraeche += static_cast<long long>(auftrag.weitere.size());

    // The comparison prices are in the display currency.
    const double faktor = !auftrag.geld.EUR ? 1 / kDmProEuro : 1.0;
    std::vector<Ranglistenzeile> zeilen;
    auto anbieter = auftrag.anbieter;
    anbieter.push_back({kGuenstigsterJeGespraech, std::string(kGuenstigsterJeGespraechText), ""});
    if (auftrag.mehrfach) {
        zeilen = AlleBepreisen(anbieter, auftrag.mehrfach, sammler.gespraeche, faktor);
    } else {
        for (const Ranglistenanbieter& a : anbieter) {
            const auto rechner = auftrag.rechner(a.index);
            zeilen.push_back(Bepreisen(a, *rechner, sammler.gespraeche, faktor));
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
