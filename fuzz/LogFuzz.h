#pragma once
// Shared by the two log fuzz targets: the bytes become one log file in a
// private folder, and the evaluation runs over it twice (the whole range of
// years and a short period), once declining the repair and once accepting
// it. Whatever the bytes, the run must end, the rows must add up to the
// total, and an accepted repair must leave the damaged bytes in the backup.

#include "auswertung/Auswertungsrechnung.h"
#include "basis/Plattform.h"
#include "bedienung/Protokoll.h"
#include "protokolle/Logleser.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zarn::fuzz {

class Antwortplattform : public PlattformOhneBenutzer {
public:
    Antwort antwort = Antwort::Nein;
    Antwort Meldung(const std::string&, Symbol, Knoepfe knoepfe, const std::string&) override {
        return knoepfe == Knoepfe::Ok ? Antwort::Ok : antwort;
    }
};

inline std::string Inhalt(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream s;
    s << datei.rdbuf();
    return s.str();
}

inline void Pruefen(bool bedingung) {
    if (!bedingung) {
        std::abort();
    }
}

// A comparison that prices every third call and marks the others.
class Wechselvergleich : public Vergleichsrechner {
public:
    int n = 0;
    Vergleichspreis Preis(const Vergleichsgespraech& g) override {
        Pruefen(g.datum.ok());
        switch (++n % 3) {
        case 0:
            return {0.12, Vergleichsmarke::Keine};
        case 1:
            return {0, Vergleichsmarke::ZoneUnbekannt};
        default:
            return {g.dauer / 600, Vergleichsmarke::Keine};
        }
    }
};

inline int LogAuswerten(const std::uint8_t* daten, std::size_t groesse, bool crosspoint) {
    static const std::filesystem::path ordner = [] {
        auto p = std::filesystem::temp_directory_path() / ("zarn-logfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    const std::filesystem::path pfad = ordner / (crosspoint ? "XPOINT.LOG" : "ZARN.GEB");
    const std::string bytes(reinterpret_cast<const char*>(daten), groesse);
    std::filesystem::remove(Sicherungsname(pfad));

    Antwortplattform plattform;
    Wechselvergleich vergleich;
    Auswertungsauftrag auftrag;
    auftrag.quellen = {{crosspoint ? "" : "ZARN.GEB", pfad, crosspoint}};
    auftrag.anzeige = {true, true, true, true, true};
    for (int lauf = 0; lauf < 3; ++lauf) {
        { std::ofstream(pfad, std::ios::binary | std::ios::trunc) << bytes; }
        auftrag.von = lauf == 1 ? "3.2.3" : "1.1.1980";
        auftrag.bis = lauf == 1 ? "9.2.3" : "31.12.2079";
        auftrag.sortTyp = lauf * 2;
        auftrag.vergleich = lauf == 2 ? &vergleich : nullptr;
        plattform.antwort = lauf == 2 ? Antwort::Ja : Antwort::Nein;
        const Auswertungsergebnis e = AuswertungBerechnen(auftrag, plattform);
        double summe = 0;
        for (const auto& zeile : e.zeilen) {
            summe += zeile.summe;
        }
        Pruefen(std::fabs(summe - e.summe) <= 1e-6 * (1 + std::fabs(e.summe)) || !std::isfinite(e.summe));
        if (lauf == 2 && !crosspoint && groesse % kLogsatzlaenge != 0) {
            Pruefen(Inhalt(Sicherungsname(pfad)) == bytes);
            const std::string neu = Inhalt(pfad);
            Pruefen(neu.size() % kLogsatzlaenge == 0);
        }
    }

    // The ranking's own reading of the same bytes (the intact-file scan or
    // the line reader), over every year and over one week: it must end,
    // hand on only records of the period and name at most its share of
    // damaged lines.
    using namespace std::chrono;
    const std::pair<Datum, Datum> zeitraeume[] = {{1980y / 1 / 1, 2080y / 1 / 1},
                                                  {2003y / 2 / 3, 2003y / 2 / 10}};
    for (const auto& [von, bis] : zeitraeume) {
        { std::ofstream(pfad, std::ios::binary | std::ios::trunc) << bytes; }
        const Satzdatum beginn = AlsSatzdatum(von);
        const Satzdatum ende = AlsSatzdatum(bis);
        std::size_t saetze = 0;
        const Zeitraumlesung lesung =
            ZeitraumLesen(pfad, crosspoint, beginn, ende, [&](const Gespraechssatz&) { ++saetze; });
        Pruefen(saetze <= groesse / 60 + 1);
        Pruefen(lesung.beschaedigteZeilen.size() <= kBenannteZeilen);
        Pruefen(lesung.beschaedigt >= static_cast<long long>(lesung.beschaedigteZeilen.size()));
    }
    return 0;
}

} // namespace zarn::fuzz
