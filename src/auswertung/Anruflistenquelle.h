#pragma once
// A router's call list as a source of calls for the evaluation and the
// ranking: its outgoing calls of a period become the same call records the
// logs give (Vergleichsgespraech), with the number in the form the main
// window takes typed, so the comparison finds each zone as for a typed
// number. Numbers that cannot be placed (withheld, internal, service) are
// counted and listed by kind, never priced.
//
//   Anrufliste ──AnruflistenGespraeche(period, own area code, partners)──>
//     calls to price + the unplaced ones by kind

#include "auswertung/Vergleich.h"
#include "basis/Listenausgabe.h"
#include "protokolle/Anrufliste.h"

#include <array>
#include <string>
#include <vector>

namespace zarn {

// Numbers of one kind listed; the count is always whole.
inline constexpr std::size_t kNummernJeArtBenannt = 20;

struct NichtZuordenbar {
    Nummernart art = Nummernart::Unterdrueckt;
    long long anzahl = 0;
    std::vector<std::string> nummern; // distinct, as the list holds them; the first kNummernJeArtBenannt

    bool operator==(const NichtZuordenbar&) const = default;
};

struct Anruflistengespraeche {
    std::vector<Vergleichsgespraech> gespraeche; // in list order
    // One entry per kind that occurred: withheld, internal, service numbers.
    std::vector<NichtZuordenbar> nichtZuordenbar;
    long long ausserhalb = 0; // calls outside the period
};

// A partner of ZARN.DAT with its number as stored.
struct Partnernummer {
    std::string name;
    std::string nummer;
};

// The calls of the list from `von` to `bis` (both days included). The name
// of each call is the list's name, else the first partner whose number is
// the same (compared in national form), else the number as the list holds it.
Anruflistengespraeche AnruflistenGespraeche(const Anrufliste& liste, Datum von, Datum bis,
                                            std::string_view eigeneVorwahl,
                                            const std::vector<Partnernummer>& partner);

// "2 unterdrückt; 1 intern (**610); ..." for messages and the ranking's head.
std::string NichtZuordenbarText(const std::vector<NichtZuordenbar>& nichtZuordenbar);

// What a run over a call list tells the user once: the summary of the list
// (format, codes taken, damaged lines, rounding) and the numbers that could
// not be placed, one line each.
std::string AnruflistenMeldung(const Anrufliste& liste, const Anruflistengespraeche& gespraeche);

// The head fields of the ranking's JSON for a call list: anrufliste,
// anruflistenformat, abgehendTyp, minutenGerundet, hinweis (the rounding
// text or ""), beschaedigteZeilen, ausserhalbDesZeitraums; and the list
// nichtZuordenbar (art, anzahl, nummern).
std::vector<Listenfeld> AnruflistenKopf(const std::string& datei, const Anrufliste& liste,
                                        const Anruflistengespraeche& gespraeche);
Liste NichtZuordenbarAlsListe(const Anruflistengespraeche& gespraeche);

} // namespace zarn
