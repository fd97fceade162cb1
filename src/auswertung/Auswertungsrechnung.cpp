/*
 * Computes an evaluation. It reads each source's call records, keeps those in the period, groups
 * them into rows by a text key built from the checked columns, and sums the amounts and the
 * optional comparison prices per row and overall. A source can be a log file of fixed-size
 * records, a damaged log read line by line, or a router call list. AuswertungBerechnen parses the
 * period, sets up one Lauf and calls Lauf::Datei for each source in order. It then orders the rows
 * through Zeilenfolge and fills their cells. Lauf holds the shared state: totals, rows, a key
 * index and reused buffers. Every record from every kind of source passes through Lauf::Bewerten.
 */
#include "auswertung/Auswertungsrechnung.h"

#include "auswertung/Auswertungstexte.h"
#include "basis/Schreibweise.h"
#include "basis/Zahltext.h"
#include "basis/Zeichensatz.h"
#include "protokolle/Logleser.h"
#include "protokolle/Logzeile.h"
#include "tarif/Zeittext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <numeric>

namespace zarn {

namespace {

// Marks the date field inside a row key, so the grid can show it short.
// The character 255 of the code page, as UTF-8.
constexpr std::string_view kDatumsmarke = "\xC3\xBF";

// Going through sys_days handles the month and year rollover, so 31.12.2024 gives 01.01.2025. It
// is used to make the period's end exclusive.
Datum Folgetag(Datum datum) {
    return std::chrono::year_month_day(std::chrono::sys_days(datum) + std::chrono::days(1));
}

// Field 2 of the row key from a duration text.
std::string Dauerfeld(std::string_view dauer) {
    // An eight-character "hh:mm:ss" becomes minutes plus ":ss", so "01:02:03" gives "62:03".
    // Shorter texts are left-padded with zeros to five characters, so "2:05" gives "02:05".
    std::string text(OhneAnfangsleer(dauer));
    if (text.size() == 8) {
        const long long minuten = 60LL * Satzzahl(text.substr(0, 2)) + Satzzahl(text.substr(3, 2));
        return std::to_string(minuten) + text.substr(5);
    }
    if (text.size() < 5) {
        text.insert(0, 5 - text.size(), '0');
    }
    return text;
}

// Seconds of a duration text: "m:ss" from the own logs, "hh:mm:ss" from
// Crosspoint.
double DauerSekunden(std::string_view dauer) {
    // Two or more colons mean hours come first, so the first field counts 3600 seconds; otherwise
    // it counts 60.
    const auto felder = std::count(dauer.begin(), dauer.end(), ':');
    return ZeitTextInSekunden(dauer, felder >= 2 ? 3600 : 60);
}

// The state of one evaluation run, shared by the readers of all sources. beginn and ende are the
// inclusive start and the exclusive end in record date form.
struct Lauf {
    const Auswertungsauftrag& auftrag;
    Plattform& plattform;
    Satzdatum beginn; // slot 1
    Satzdatum ende;   // slot 2: the day after the period
    std::array<bool, 5> anzeige{};
    double summe = 0;
    double vergleichssumme = 0;
    bool unvollstaendig = false;
    bool minutenGerundet = false;
    Datum von{}; // the period as days, for call lists
    Datum bis{};
    // Rows keep their place as more are added, so the index can refer to
    // their keys instead of holding a copy of each.
    std::deque<Auswertungszeile> zeilen;
    // The keys are string_views into the rows' own schluessel. That holds only because
    // emplace_back on a deque never moves existing elements, and because rows are neither erased
    // nor moved while the index is in use.
    std::unordered_map<std::string_view, std::size_t> index;
    std::string anbieter;                    // Satzanbieter
    std::string schluessel;                  // buffer of the key being built
    // Reused for every log record so that its strings keep their capacity.
    Vergleichsgespraech vergleichsgespraech; // the record's call, kept for its buffers

    // The key's fields, written into one buffer that is reused for every
    // record: the evaluation of a year's calls builds 100 000 keys.
    void FeldAnhaengen(int i, const Gespraechssatz& satz, std::string& aus) const {
        switch (i) {
        case 0: {
            // The date is written as the marker followed by yyyymmdd, with the year stored as an
            // offset from 1900. For example, jahr 124, monat 3, tag 7 gives "20240307". Values
            // outside the fast path's range go through snprintf and may give another width.
            aus += kDatumsmarke;
            const int jahr = 1900 + satz.datum.jahr;
            if (jahr >= 0 && jahr <= 9999 && satz.datum.monat >= 0 && satz.datum.monat <= 99 &&
                satz.datum.tag >= 0 && satz.datum.tag <= 99) {
                const char ziffern[8] = {static_cast<char>('0' + jahr / 1000),
                                         static_cast<char>('0' + jahr / 100 % 10),
                                         static_cast<char>('0' + jahr / 10 % 10),
                                         static_cast<char>('0' + jahr % 10),
                                         static_cast<char>('0' + satz.datum.monat / 10),
                                         static_cast<char>('0' + satz.datum.monat % 10),
                                         static_cast<char>('0' + satz.datum.tag / 10),
                                         static_cast<char>('0' + satz.datum.tag % 10)};
                aus.append(ziffern, 8);
            } else {
                char puffer[64];
                std::snprintf(puffer, sizeof puffer, "%04d%02d%02d", jahr, satz.datum.monat, satz.datum.tag);
                aus += puffer;
            }
            break;
        }
        case 1: {
            // Only the last five characters of the trimmed time are kept. A shorter time gets one
            // leading zero, so "9:05" becomes "09:05".
            const std::string_view zeit = OhneAnfangsleer(satz.zeit);
            if (zeit.size() >= 5) {
                aus += zeit.substr(zeit.size() - 5);
            } else {
                aus += ("0" + std::string(zeit));
            }
            break;
        }
        case 2:
            aus += Dauerfeld(satz.dauer);
            break;
        case 3:
            aus += anbieter;
            break;
        default:
            aus += satz.name;
            break;
        }
        // Every field ends with a blank; FelderBilden removes it again.
        aus += ' ';
    }

    // The sort field comes first, then the other checked fields in index order. Name is added even
    // when unchecked if nothing has been written yet. A sortTyp outside 0..4 adds no sort field.
    void SchluesselBilden(const Gespraechssatz& satz, std::string& schluessel) const {
        schluessel.clear();
        const int sort = auftrag.sortTyp;
        if (sort >= 0 && sort < 5) {
            FeldAnhaengen(sort, satz, schluessel);
        }
        for (int i = 0; i < 5; ++i) {
            if (i == sort) {
                continue;
            }
            if (anzeige[static_cast<std::size_t>(i)] || (i == 4 && schluessel.empty())) {
                FeldAnhaengen(i, satz, schluessel);
            }
        }
    }

    // The key's fields one by one, for an export that gives each its own
    // column; built once per row, not per record. The date with its year.
    void FelderBilden(const Gespraechssatz& satz, std::array<std::string, 5>& felder) const {
        for (int i = 0; i < 5; ++i) {
            auto& feld = felder[static_cast<std::size_t>(i)];
            feld.clear();
            if (!anzeige[static_cast<std::size_t>(i)]) {
                continue; // the run makes sure the key's columns are checked
            }
            FeldAnhaengen(i, satz, feld);
            feld.pop_back(); // the blank between the key's fields
            // The date is turned from the marker plus yyyymmdd into dd.mm.yyyy, so "20240307"
            // gives "07.03.2024". Digits of any other length are kept as they are.
            if (i == 0) {
                const std::string ziffern = feld.substr(kDatumsmarke.size());
                feld = ziffern.size() == 8
                           ? ziffern.substr(6, 2) + '.' + ziffern.substr(4, 2) + '.' + ziffern.substr(0, 4)
                           : ziffern;
            }
        }
    }

    // One record; true when it lies on or after the end of the period. A
    // call of a call list comes as the call the comparison prices.
    bool Bewerten(bool gefunden, const Gespraechssatz& satz, const Vergleichsgespraech* gespraech = nullptr) {
        // The callback runs once per record before any check, including records skipped during the
        // search.
        if (auftrag.ereignisse) {
            auftrag.ereignisse();
        }
        if (!gefunden) {
            return false;
        }
        // Returning true makes the file readers stop. The call-list path ignores the result
        // because its calls are already limited to the period.
        if (DatumErreicht(satz.datum, ende)) {
            return true;
        }
        std::optional<Vergleichspreis> vergleich;
        // A call-list record is priced as given, with its number. A log record is converted first,
        // and a record with an impossible date gets the KeinTarif marker instead of a price.
        if (auftrag.vergleich != nullptr) {
            if (gespraech != nullptr) {
                vergleich = auftrag.vergleich->Preis(*gespraech);
            } else if (VergleichsgespraechFuellen(satz, vergleichsgespraech)) {
                vergleich = auftrag.vergleich->Preis(vergleichsgespraech);
            } else {
                vergleich = Vergleichspreis{0, Vergleichsmarke::KeinTarif};
            }
        }

        // The overall sum counts every record of the period, whatever its comparison result.
        summe += satz.betrag;
        SchluesselBilden(satz, schluessel);
        auto eintrag = index.find(schluessel);
        // For a new row the key buffer is copied into the row, and the index is keyed on that
        // copy, because the buffer is overwritten by the next record.
        if (eintrag == index.end()) {
            Auswertungszeile& neu = zeilen.emplace_back();
            neu.schluessel = schluessel;
            FelderBilden(satz, neu.felder);
            eintrag = index.emplace(neu.schluessel, zeilen.size() - 1).first;
        }
        Auswertungszeile& zeile = zeilen[eintrag->second];
        zeile.summe += satz.betrag;
        if (vergleich) {
            // Priced calls add to the sums. A marker only counts: the row keeps the first marker
            // it met, and any marker makes the whole comparison incomplete.
            if (vergleich->marke == Vergleichsmarke::Keine) {
                zeile.vergleichssumme += vergleich->betrag;
                ++zeile.bepreist;
                vergleichssumme += vergleich->betrag;
            } else {
                if (zeile.markiert == 0) {
                    zeile.marke = vergleich->marke;
                }
                ++zeile.markiert;
                unvollstaendig = true;
            }
        }
        return false;
    }

    void Dateifehler() { plattform.Meldung(std::string(kDateifehler), Symbol::Fehler); }

    // The records of an intact file, entered by the halving search; only
    // the pieces of the file it steps on are read.
    void SaetzeAuswerten(Logdatei& datei, std::size_t laenge, bool crosspoint) {
        // Suchschritt moves the position by halving, told whether the record read lies on or after
        // beginn. Once gefunden is set, each record goes through Bewerten until the end of the
        // period or until the position leaves 1..anzahl.
        Satzleser saetze(datei, laenge);
        const long long anzahl = saetze.anzahl();
        Suchstand suche = SucheBeginnen(anzahl);
        Gespraechssatz satz;
        while (suche.position <= anzahl && suche.position >= 1) {
            // A step longer than a piece uses one record of it.
            const auto gelesen = !suche.gefunden && suche.schritt > saetze.jeStueck()
                                     ? saetze.EinzelnerSatz(suche.position)
                                     : saetze.Satz(suche.position);
            // A failed read ends this file with an error. The records already taken stay in the
            // totals.
            if (!gelesen) {
                Dateifehler();
                return;
            }
            const std::string_view satzbytes = *gelesen;
            if (crosspoint) {
                CrosspointSatzLesen(satzbytes, satz);
            } else {
                EigenenSatzLesen(satzbytes, satz);
            }
            Suchschritt(suche, anzahl, DatumErreicht(satz.datum, beginn));
            if (Bewerten(suche.gefunden, satz)) {
                break;
            }
        }
    }

    // A damaged file, line by line; the records of the period are taken
    // until the first one on or after its end.
    void ZeilenAuswerten(std::string_view bytes, bool crosspoint) {
        // Every non-empty line is evaluated, and lines before beginn are skipped. The first line
        // on or after the end stops the loop, so later lines are never read.
        for (const std::string_view zeile : Zeilen(bytes)) {
            if (zeile.empty()) {
                continue;
            }
            const Gespraechssatz satz = crosspoint ? CrosspointZeileLesen(zeile) : EigeneZeileLesen(zeile);
            if (Bewerten(DatumErreicht(satz.datum, beginn), satz)) {
                break;
            }
        }
    }

    void Reparieren(const std::filesystem::path& pfad, const std::string& bytes, bool crosspoint) {
        // Crosspoint files are only reported, never repaired.
        if (crosspoint) {
            plattform.Meldung(FormatFehlerhaftMeldung(pfad), Symbol::Information);
            ZeilenAuswerten(bytes, true);
            return;
        }
        // Own logs ask first. On Yes the file is replaced with repaired lines, and an empty reason
        // means success. Either way the bytes read before the repair are evaluated. On No or on
        // failure they are evaluated all the same.
        const bool reparieren =
            plattform.Meldung(ReparaturFrage(pfad), Symbol::Frage, Knoepfe::JaNein) == Antwort::Ja;
        if (reparieren) {
            const std::string grund = LogdateiErsetzen(pfad, bytes, ReparierteZeilen(bytes, auftrag.geld));
            if (grund.empty()) {
                ZeilenAuswerten(bytes, false);
                plattform.Meldung(UmbenanntMeldung(Sicherungsname(pfad)), Symbol::Information);
                return;
            }
            plattform.Meldung(ReparaturFehlgeschlagenMeldung(pfad, grund), Symbol::Fehler);
        }
        ZeilenAuswerten(bytes, false);
    }

    // A router's call list: its calls of the period, whatever their order.
    void AnruflisteAuswerten(const Auswertungsquelle& quelle) {
        const auto liste = AnruflisteLaden(quelle.pfad);
        if (!liste) {
            plattform.Meldung(liste.error(), Symbol::Fehler);
            return;
        }
        const Anruflistengespraeche gespraeche =
            AnruflistenGespraeche(*liste, von, bis, auftrag.eigeneVorwahl, auftrag.partnernummern);
        // Rounding is flagged only when the list yielded at least one call in the period.
        if (!gespraeche.gespraeche.empty() && liste->minutenGerundet) {
            minutenGerundet = true;
        }
        // The message appears only when there are damaged lines or numbers that cannot be placed.
        if (liste->beschaedigt > 0 || !gespraeche.nichtZuordenbar.empty()) {
            plattform.Meldung(quelle.eintrag + "\n" + AnruflistenMeldung(*liste, gespraeche),
                              Symbol::Information);
        }
        Gespraechssatz satz;
        for (const Vergleichsgespraech& g : gespraeche.gespraeche) {
            // Each call is rebuilt as a record so the key fields can be formed. A start of 45296
            // seconds gives "12:34", and a duration of 125 seconds gives "2:05". Taking the hours
            // modulo 100 keeps them at two digits.
            satz.datum = AlsSatzdatum(g.datum);
            const auto s = static_cast<int>(g.start);
            const auto d = static_cast<int>(g.dauer);
            char puffer[32];
            std::snprintf(puffer, sizeof puffer, "%02d:%02d", s / 3600 % 100, s / 60 % 60);
            satz.zeit = puffer;
            std::snprintf(puffer, sizeof puffer, "%d:%02d", d / 60, d % 60);
            satz.dauer = puffer;
            satz.name = g.name;
            satz.nummer = g.nummer;
            Bewerten(true, satz, &g);
        }
    }

    void Datei(const Auswertungsquelle& quelle) {
        // The provider column of the key is the source entry for own logs and empty for Crosspoint
        // files.
        anbieter = quelle.crosspoint ? std::string() : quelle.eintrag;
        if (quelle.anrufliste) {
            AnruflisteAuswerten(quelle);
            return;
        }
        Logdatei datei(quelle.pfad);
        if (!datei.offen()) {
            // Only an unreadable file is reported; any other failure to open is silent.
            if (datei.fehler() == Lesefehler::Unlesbar) {
                Dateifehler();
            }
            return;
        }
        const std::size_t laenge = quelle.crosspoint ? kCrosspointsatzlaenge : kLogsatzlaenge;
        if (datei.groesse() == 0) {
            return;
        }
        // A size that is not a whole number of records marks the file as damaged. It is then read
        // whole and goes down the repair path instead of the search.
        if (datei.groesse() % laenge != 0) {
            const auto bytes = datei.Alles();
            if (!bytes) {
                Dateifehler();
                return;
            }
            Reparieren(quelle.pfad, *bytes, quelle.crosspoint);
            return;
        }
        SaetzeAuswerten(datei, laenge, quelle.crosspoint);
    }
};

// Replaces the first marker and its eight digits with "dd.mm", or "dd.mm.yyyy" when the period
// spans years. For example, marker+"20240307 12:00 " becomes "07.03 12:00 ". Keys without a
// marker, or too short after it, are returned unchanged.
std::string Datumsanzeige(const std::string& schluessel, bool gleichesJahr) {
    const auto p = schluessel.find(kDatumsmarke);
    if (p == std::string::npos || p + kDatumsmarke.size() + 8 > schluessel.size()) {
        return schluessel;
    }
    const std::size_t ziffern = p + kDatumsmarke.size();
    std::string text;
    text.reserve(schluessel.size());
    text.append(schluessel, 0, p);
    text.append(schluessel, ziffern + 6, 2);
    text += '.';
    text.append(schluessel, ziffern + 4, 2);
    if (!gleichesJahr) {
        text += '.';
        text.append(schluessel, ziffern, 4);
    }
    text.append(schluessel, ziffern + 8);
    return text;
}

} // namespace

// Splits the calls into teile consecutive parts at the bounds given by Teilanfang. For each call
// it fills the reused preise vector and passes the part index, the call index and the prices to
// je.
void Mehrfachvergleich::AllePreise(std::span<const Vergleichsgespraech> gespraeche, std::size_t teile,
                                   const Jepreis& je) {
    std::vector<Vergleichspreis> preise;
    for (std::size_t teil = 0; teil < teile; ++teil) {
        const std::size_t bis = Teilanfang(teil + 1, gespraeche.size(), teile);
        for (std::size_t i = Teilanfang(teil, gespraeche.size(), teile); i < bis; ++i) {
            Preise(gespraeche[i], preise);
            je(teil, i, preise);
        }
    }
}

std::string_view Markentext(Vergleichsmarke marke) {
    switch (marke) {
    case Vergleichsmarke::ZoneUnbekannt:
        return "Zone?";
    case Vergleichsmarke::KeinTarif:
        return "Tarif?";
    case Vergleichsmarke::NichtWaehlbar:
        return "NoCbC";
    case Vergleichsmarke::Keine:
        break;
    }
    // Keine and any other value give an empty text.
    return {};
}

// Reads "d.m" or "d.m.y" with optional blanks around it. Each part has one to four digits, day
// first. Two-digit years below 80 become 20xx, and years 80 to 99 become 19xx. Other years below
// 1900 get 1900 added, so 124 gives 2024. Then 1900 to 1979 get another 100, so "1.1.1975" gives
// 2075 while "1.1.85" gives 1985. Without a year, aktuellesJahr is used unchanged. Impossible
// dates such as "31.2" give nullopt.
std::optional<Datum> ZeitraumdatumLesen(std::string_view text, int aktuellesJahr) {
    std::array<int, 3> teile{};
    int anzahl = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    while (anzahl < 3) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        long long wert = 0;
        int ziffern = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            wert = wert * 10 + (text[i] - '0');
            if (++ziffern > 4) {
                return std::nullopt;
            }
            ++i;
        }
        teile[static_cast<std::size_t>(anzahl++)] = static_cast<int>(wert);
        // A dot is consumed only after the first or second part, so "1.2." fails on the missing
        // third part.
        if (i < text.size() && text[i] == '.' && anzahl < 3) {
            ++i;
            continue;
        }
        break;
    }
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i != text.size() || anzahl < 2) {
        return std::nullopt;
    }
    int jahr = anzahl == 3 ? teile[2] : aktuellesJahr;
    if (anzahl == 3) {
        if (jahr < 80 && teile[2] < 100) {
            jahr += 2000;
        } else if (jahr < 100) {
            jahr += 1900;
        } else if (jahr < 1900) {
            jahr += 1900;
        }
        if (jahr >= 1900 && jahr < 1980) {
            jahr += 100;
        }
    }
    const Datum datum{std::chrono::year(jahr), std::chrono::month(static_cast<unsigned>(teile[1])),
                      std::chrono::day(static_cast<unsigned>(teile[0]))};
    if (!datum.ok()) {
        return std::nullopt;
    }
    return datum;
}

std::optional<Vergleichsgespraech> VergleichsgespraechAus(const Gespraechssatz& satz) {
    Vergleichsgespraech gespraech;
    if (!VergleichsgespraechFuellen(satz, gespraech)) {
        return std::nullopt;
    }
    return gespraech;
}

// gespraech is left untouched when the date is impossible. The number is cleared because log
// records carry none, and assign reuses the existing string buffers.
bool VergleichsgespraechFuellen(const Gespraechssatz& satz, Vergleichsgespraech& gespraech) {
    const Datum tag{std::chrono::year(1900 + satz.datum.jahr),
                    std::chrono::month(static_cast<unsigned>(satz.datum.monat)),
                    std::chrono::day(static_cast<unsigned>(satz.datum.tag))};
    if (!tag.ok()) {
        return false;
    }
    gespraech.datum = tag;
    gespraech.start = ZeitTextInSekunden(satz.zeit, 3600);
    gespraech.dauer = DauerSekunden(satz.dauer);
    gespraech.name.assign(satz.name);
    gespraech.zone.assign(satz.zone);
    gespraech.nummer.clear();
    return true;
}

namespace {

// The period from its two texts, written back into `ergebnis`; nullopt
// (and `ergebnis` set to say which field) when one holds no date. An end
// before the start is the start's day.
std::optional<std::array<Datum, 2>> ZeitraumBestimmen(const Auswertungsauftrag& auftrag, Plattform& plattform,
                                                      Auswertungsergebnis& ergebnis) {
    // An empty field fails without a message but still ends the run with DatumUngueltig. The
    // original texts go back into the result so they can be shown again.
    const std::array<const std::string*, 2> texte{&auftrag.von, &auftrag.bis};
    std::array<Datum, 2> zeitraum{};
    for (int i = 0; i < 2; ++i) {
        const auto datum = ZeitraumdatumLesen(*texte[static_cast<std::size_t>(i)], auftrag.aktuellesJahr);
        if (!datum) {
            if (!texte[static_cast<std::size_t>(i)]->empty()) {
                plattform.Meldung(std::string(kDatumUngueltigMeldung), Symbol::Fehler);
            }
            ergebnis.ende = Laufende::DatumUngueltig;
            ergebnis.ungueltigesFeld = i;
            ergebnis.von = auftrag.von;
            ergebnis.bis = auftrag.bis;
            return std::nullopt;
        }
        zeitraum[static_cast<std::size_t>(i)] = *datum;
    }
    if (zeitraum[1] < zeitraum[0]) {
        zeitraum[1] = zeitraum[0];
    }
    ergebnis.von = DatumAlsText(zeitraum[0]);
    ergebnis.bis = DatumAlsText(zeitraum[1]);
    return zeitraum;
}

// A key needs at least one column: the sort column, else Name.
void SchluesselspalteSichern(std::array<bool, 5>& anzeige, int sortTyp) {
    for (int i = 0; i < 5; ++i) {
        if (i == sortTyp) {
            anzeige[static_cast<std::size_t>(i)] = true;
        }
        if (anzeige[static_cast<std::size_t>(i)]) {
            break;
        }
        if (i == 4) {
            anzeige[4] = true;
        }
    }
}

} // namespace

Auswertungsergebnis AuswertungBerechnen(const Auswertungsauftrag& auftrag, Plattform& plattform) {
    Auswertungsergebnis ergebnis;
    ergebnis.anzeige = auftrag.anzeige;
    const auto zeitraum = ZeitraumBestimmen(auftrag, plattform, ergebnis);
    if (!zeitraum) {
        return ergebnis;
    }
    const auto [von, bis] = *zeitraum;

    // ende is the day after bis, which makes the last day inclusive for DatumErreicht.
    Lauf lauf{.auftrag = auftrag,
              .plattform = plattform,
              .beginn = AlsSatzdatum(von),
              .ende = AlsSatzdatum(Folgetag(bis))};
    lauf.index.reserve(4096);
    lauf.von = von;
    lauf.bis = bis;
    ergebnis.mitVergleich = auftrag.vergleich != nullptr;
    ergebnis.kopf = {"Gespräche", Einheitentext({}, auftrag.geld), ergebnis.mitVergleich ? "Vergl." : ""};
    // The columns are fixed before any source is read, because every key is built from
    // lauf.anzeige.
    SchluesselspalteSichern(ergebnis.anzeige, auftrag.sortTyp);
    lauf.anzeige = ergebnis.anzeige;

    for (const Auswertungsquelle& quelle : auftrag.quellen) {
        lauf.Datei(quelle);
    }

    const Datum waehrungsdatum = bis;
    // The rows show dates without the year only when the whole period lies in one year.
    const bool gleichesJahr = von.year() == bis.year();
    const std::vector<std::size_t> folge = Zeilenfolge(lauf.zeilen, auftrag, waehrungsdatum);
    ergebnis.zeilen.reserve(folge.size());
    for (const std::size_t r : folge) {
        // Rows are moved out of the run in Zeilenfolge order; the run's index is not used after
        // this.
        Auswertungszeile zeile = std::move(lauf.zeilen[r]);
        zeile.text = Datumsanzeige(zeile.schluessel, gleichesJahr);
        zeile.zellen[0] = zeile.text;
        zeile.zellen[1] = Geldzelle(zeile.summe, auftrag.netto, auftrag.geld, waehrungsdatum);
        if (ergebnis.mitVergleich) {
            zeile.zellen[2] = Vergleichszelle(zeile, auftrag.netto, auftrag.geld, waehrungsdatum);
        }
        ergebnis.zeilen.push_back(std::move(zeile));
    }

    ergebnis.summe = lauf.summe;
    ergebnis.vergleichssumme = lauf.vergleichssumme;
    // When the money is not EUR, the overall comparison total is divided by kDmProEuro.
    if (!auftrag.geld.EUR) {
        ergebnis.vergleichssumme /= kDmProEuro;
    }
    ergebnis.vergleichUnvollstaendig = lauf.unvollstaendig;
    ergebnis.minutenGerundet = lauf.minutenGerundet;
    GesamtBilden(ergebnis, auftrag, waehrungsdatum);
    return ergebnis;
}

} // namespace zarn
