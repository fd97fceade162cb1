/*
 * Turns a parsed router call list into call records for a period, and sorts out the numbers that
 * cannot be placed, counting and grouping them by kind. It then shows that result as a message, as
 * JSON head fields and as a table. AnruflistenGespraeche does all the sorting: each call is either
 * outside the period, unplaceable or a Vergleichsgespraech. The other three functions only read
 * its result. NichtZuordenbarText feeds AnruflistenMeldung, and NichtZuordenbarAlsListe gives the
 * same groups as rows.
 */
#include "auswertung/Anruflistenquelle.h"

#include <algorithm>
#include <unordered_map>

namespace zarn {

Anruflistengespraeche AnruflistenGespraeche(const Anrufliste& liste, Datum von, Datum bis,
                                            std::string_view eigeneVorwahl,
                                            const std::vector<Partnernummer>& partner) {
    Anruflistengespraeche ergebnis;
    // Partner numbers in the same normalised form as the calls, mapped to the partner's name.
    // Partners whose number is not Waehlbar are left out. try_emplace keeps the first partner when
    // two share a number.
    std::unordered_map<std::string, std::string> partnerJeNummer;
    for (const Partnernummer& p : partner) {
        const Nummerneinordnung e = NummerEinordnen(p.nummer, eigeneVorwahl);
        if (e.art == Nummernart::Waehlbar) {
            partnerJeNummer.try_emplace(e.nummer, p.name);
        }
    }
    // Every call may become a record, so the list's size is an upper bound.
    ergebnis.gespraeche.reserve(liste.anrufe.size());
    for (const Anruf& anruf : liste.anrufe) {
        // Both ends are included: a call dated exactly von or bis is kept.
        if (anruf.datum < von || bis < anruf.datum) {
            ++ergebnis.ausserhalb;
            continue;
        }
        Nummerneinordnung e = NummerEinordnen(anruf.rufnummer, eigeneVorwahl);
        if (e.art != Nummernart::Waehlbar) {
            // A linear search over the kinds seen so far; entries appear in the order in which
            // their kind first occurs.
            auto art = std::find_if(ergebnis.nichtZuordenbar.begin(), ergebnis.nichtZuordenbar.end(),
                                    [&](const NichtZuordenbar& n) { return n.art == e.art; });
            if (art == ergebnis.nichtZuordenbar.end()) {
                art = ergebnis.nichtZuordenbar.insert(ergebnis.nichtZuordenbar.end(),
                                                      NichtZuordenbar{e.art, 0, {}});
            }
            // anzahl counts every call of the kind. nummern keeps at most kNummernJeArtBenannt
            // distinct, non-empty numbers in the list's own spelling, so a call without a number
            // is counted but not listed.
            ++art->anzahl;
            if (art->nummern.size() < kNummernJeArtBenannt && !anruf.rufnummer.empty() &&
                std::find(art->nummern.begin(), art->nummern.end(), anruf.rufnummer) == art->nummern.end()) {
                art->nummern.push_back(anruf.rufnummer);
            }
            continue;
        }
        Vergleichsgespraech g;
        g.datum = anruf.datum;
        g.start = anruf.beginn;
        g.dauer = anruf.dauer;
        // The name comes from the list itself first, then from a partner with the same normalised
        // number, and last from the raw number text.
        if (!anruf.name.empty()) {
            g.name = anruf.name;
        } else if (const auto p = partnerJeNummer.find(e.nummer); p != partnerJeNummer.end()) {
            g.name = p->second;
        } else {
            g.name = anruf.rufnummer;
        }
        // The record carries the normalised number, not the list's text. e is not used after this
        // point, so its number is moved.
        g.nummer = std::move(e.nummer);
        ergebnis.gespraeche.push_back(std::move(g));
    }
    return ergebnis;
}

std::string NichtZuordenbarText(const std::vector<NichtZuordenbar>& nichtZuordenbar) {
    std::string text;
    for (const NichtZuordenbar& n : nichtZuordenbar) {
        if (!text.empty()) {
            text += "; ";
        }
        // Each kind becomes "count name", optionally followed by its numbers in parentheses, and
        // kinds are joined with "; ".
        text += std::to_string(n.anzahl) + " " + std::string(Nummernartname(n.art));
        if (!n.nummern.empty()) {
            text += " (";
            for (std::size_t i = 0; i < n.nummern.size(); ++i) {
                if (i > 0) {
                    text += ", ";
                }
                text += n.nummern[i];
            }
            // The ellipsis appears only when the list of numbers is full and more calls were
            // counted. With 25 calls and 20 numbers it ends ", …)". With 25 calls and 3 numbers
            // (repeats) it ends ")".
            text += n.anzahl > static_cast<long long>(n.nummern.size()) &&
                            n.nummern.size() == kNummernJeArtBenannt
                        ? ", …)"
                        : ")";
        }
    }
    return text;
}

std::string AnruflistenMeldung(const Anrufliste& liste, const Anruflistengespraeche& gespraeche) {
    std::string text;
    for (const std::string& zeile : AnruflistenZusammenfassung(liste)) {
        // The summary lines are joined with "\n", with no leading line break.
        text += (text.empty() ? "" : "\n") + zeile;
    }
    if (!gespraeche.nichtZuordenbar.empty()) {
        text += "\nNicht zuzuordnen, nicht bewertet: " + NichtZuordenbarText(gespraeche.nichtZuordenbar);
    }
    return text;
}

std::vector<Listenfeld> AnruflistenKopf(const std::string& datei, const Anrufliste& liste,
                                        const Anruflistengespraeche& gespraeche) {
    // The first summary line serves as the format field.
    const auto zusammenfassung = AnruflistenZusammenfassung(liste);
    return {
        {"anrufliste", datei},
        {"anruflistenformat", zusammenfassung.front()},
        {"abgehendTyp", static_cast<long long>(liste.abgehendTyp)},
        {"minutenGerundet", liste.minutenGerundet},
        {"hinweis", liste.minutenGerundet ? std::string(kMinutenGerundetHinweis) : std::string()},
        {"beschaedigteZeilen", liste.beschaedigt},
        {"ausserhalbDesZeitraums", gespraeche.ausserhalb},
    };
}

Liste NichtZuordenbarAlsListe(const Anruflistengespraeche& gespraeche) {
    Liste liste;
    liste.spalten = {"art", "anzahl", "nummern"};
    for (const NichtZuordenbar& n : gespraeche.nichtZuordenbar) {
        std::string nummern;
        for (const std::string& nummer : n.nummern) {
            if (!nummern.empty()) {
                nummern += ", ";
            }
            nummern += nummer;
        }
        // All of a kind's numbers go into one cell joined by ", ". A kind with no listed numbers
        // gets an empty cell.
        liste.zeilen.push_back({std::string(Nummernartname(n.art)), n.anzahl, nummern});
    }
    return liste;
}

} // namespace zarn
