/*
 * Checks a file set for faults in the same files the program loads, collecting Befund entries
 * (file, place, text, blocking flag) instead of stopping at the first fault. DateienPruefen runs
 * one Pruefer. Its pruefen first loads ausland.dat, the table count and the tarife.dat structure
 * into members that the later checks share. It then checks Datum.Dat, anbieter.dat, tarife.dat,
 * vorwahl.dat and ausland.dat in that order. auslandPruefen depends on the group counts that
 * tarifePruefen computes at its end, so that order must be kept.
 */
#include "zarn-daten/Pruefung.h"

#include "basis/BinaerLeser.h"
#include "basis/Zeichensatz.h"
#include "tarif/Anbieterverzeichnis.h"
#include "tarif/Tariftabelle.h"
#include "zarn-daten/Tarifestruktur.h"
#include "zonen/AuslandDatei.h"
#include "zonen/Tarifstand.h"
#include "zonen/VorwahlDatei.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

namespace zarn::daten {
namespace {

// An empty string counts as no digits.
bool NurZiffern(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Does no checking of its own. Callers pass only strings that NurZiffern accepted, and at most
// four digits, so the result cannot overflow.
int Zahl(std::string_view s) {
    int wert = 0;
    for (char c : s) {
        wert = wert * 10 + (c - '0');
    }
    return wert;
}

// Requires the exact form yyyy-mm-dd, then a real calendar day. Month 00, or day 31 in April,
// fails ok().
bool DatumOk(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !NurZiffern(s.substr(0, 4)) ||
        !NurZiffern(s.substr(5, 2)) || !NurZiffern(s.substr(8, 2))) {
        return false;
    }
    const std::chrono::year_month_day datum{std::chrono::year(Zahl(s.substr(0, 4))),
                                            std::chrono::month(static_cast<unsigned>(Zahl(s.substr(5, 2)))),
                                            std::chrono::day(static_cast<unsigned>(Zahl(s.substr(8, 2))))};
    return datum.ok();
}

std::string Zitat(std::string_view s) {
    return "„" + std::string(s) + "“";
}

// %g keeps six significant digits, so a message can show a rounded value; NaN and infinity print
// as words.
std::string Zahltext(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
}

bool PreisOk(float f) {
    return BetragPlausibel(f);
}

// One-shot checker. pruefen must be called once, after which befunde holds every finding in check
// order.
class Pruefer {
public:
    // Keeps a reference to the file set, so the set must outlive the checker. herkunft may be
    // null, in which case rate tables are named from their place.
    Pruefer(const Dateisatz& d, const std::map<std::int32_t, std::string>* herkunft)
        : d_(d), herkunft_(herkunft) {}

    std::vector<Befund> befunde;

    void pruefen() {
        if (auto ausland = AuslandDateiLesen(std::span<const std::uint8_t>(d_.ausland))) {
            ausland_ = std::move(*ausland);
        } else {
            auslandFehler_ = ausland.error().beschreibung;
        }
        tabellenzahl_ = Tabellenzahl(d_.tarife);
        // When ausland.dat is unreadable, the structure is read with no group counts, and the
        // fault is reported later by auslandPruefen.
        gruppenzahlen_ = ausland_ ? Gruppenzahlen(*ausland_, tabellenzahl_) : std::vector<int>{};
        struktur_ = TarifestrukturLesen(d_.tarife, gruppenzahlen_);
        datumPruefen();
        anbieterPruefen();
        tarifePruefen();
        vorwahlPruefen();
        auslandPruefen();
    }

private:
    // A finding does not block unless sperrt is passed as true.
    void melden(std::string datei, std::string ort, std::string text, bool sperrt = false) {
        befunde.push_back({std::move(datei), std::move(ort), std::move(text), sperrt});
    }

    // Accepts either exactly ten characters, the date alone, or sixteen characters "yyyy-mm-dd
    // hh:mm" with hour below 24 and minute below 60. A thirteen-character line fails, because
    // zeitOk starts out false for every length other than ten.
    void datumPruefen() {
        const std::string zeile = Cp1252NachUtf8(DatumDatErsteZeile(d_.datum));
        const bool datumOk = zeile.size() >= 10 && DatumOk(std::string_view(zeile).substr(0, 10));
        bool zeitOk = zeile.size() == 10;
        if (zeile.size() == 16 && zeile[10] == ' ' && zeile[13] == ':' && NurZiffern(zeile.substr(11, 2)) &&
            NurZiffern(zeile.substr(14, 2))) {
            zeitOk = Zahl(zeile.substr(11, 2)) < 24 && Zahl(zeile.substr(14, 2)) < 60;
        }
        if (!datumOk || !zeitOk) {
            melden("Datum.Dat", "stand",
                   "erste Zeile " + Zitat(zeile) + " hat nicht die Form jjjj-mm-tt hh:mm" +
                       (zeile.size() <= 9 ? "; der Tarifstand im Fenstertitel bleibt leer" : ""));
        }
    }

    // A directory that cannot be loaded gives one blocking finding and ends this check, since
    // nothing else in the file can be located.
    void anbieterPruefen() {
        const auto& datei = d_.anbieter;
        const auto verzeichnis = AnbieterLaden(&datei);
        if (!verzeichnis) {
            std::string meldung = verzeichnis.error().meldung;
            std::replace(meldung.begin(), meldung.end(), '\r', ' ');
            std::replace(meldung.begin(), meldung.end(), '\n', ' ');
            melden("anbieter.dat", "", meldung, true);
            return;
        }
        if (verzeichnis->anzahl() == 0) {
            melden("anbieter.dat", "", "keine Anbieter");
        }
        std::map<std::string, std::size_t> namen;
        const auto groesse = static_cast<std::int64_t>(datei.size());
        for (std::size_t i = 0; i < verzeichnis->anbieter.size(); ++i) {
            const auto& a = verzeichnis->anbieter[i];
            const std::string ort = "anbieter[" + std::to_string(i) + "]";
            // emplace keeps the first index for a name, so every later duplicate is reported
            // against that first entry.
            if (auto [it, neu] = namen.emplace(a.Name, i); !neu) {
                melden("anbieter.dat", ort + ".name",
                       Zitat(a.Name) + " heißt schon anbieter[" + std::to_string(it->second) +
                           "]; Auswahl und Profile finden Anbieter über den Namen");
            }
            const std::int64_t position = a.Tarifblockposition;
            // Positions from 1 to size - 1 pass. A position outside that range skips the block,
            // because its tariffs cannot be read.
            if (position < 1 || position + 1 > groesse) {
                melden("anbieter.dat", ort,
                       "Tarifblockposition " + std::to_string(position) + " liegt außerhalb der Datei (" +
                           std::to_string(groesse) + " Bytes)");
                continue;
            }
            // The tariffs are still read and checked after tarifblockPruefen, even when it has
            // reported a fault.
            tarifblockPruefen(position, ort);
            const auto tarife = TarifblockLesen(datei, a.Tarifblockposition);
            for (std::size_t t = 0; t < tarife.size(); ++t) {
                tarifPruefen(tarife[t], ort + ".tarife[" + std::to_string(t) + "]");
            }
        }
    }

    // The structure of a block: its count and that every record with its
    // texts lies inside the file.
    void tarifblockPruefen(std::int64_t position, const std::string& ort) {
        BinaerLeser leser(d_.anbieter);
        leser.setzePosition(position);
        const std::int16_t anzahl = leser.int16();
        if (anzahl < 0) {
            melden("anbieter.dat", ort, "negative Tarifanzahl " + std::to_string(anzahl));
            return;
        }
        for (int t = 0; t < anzahl; ++t) {
            bool textOk = true;
            // textOk latches. After the first unreadable text, the && skips rohtext, so the reader
            // no longer moves over the later texts.
            auto text = [&] { textOk = textOk && leser.rohtext().has_value(); };
            text();
            text();
            leser.int32();
            text();
            text();
            leser.setzePosition(leser.position() + 2 + 4 + 4 + 4);
            for (int i = 0; i < 5; ++i) {
                text();
            }
            leser.int16();
            text();
            text();
            const std::string tOrt = ort + ".tarife[" + std::to_string(t) + "]";
            if (!textOk) {
                melden("anbieter.dat", tOrt, "Text mit negativer Länge; der Tarifblock ist ab hier unlesbar");
                return;
            }
            if (leser.position() > static_cast<std::int64_t>(d_.anbieter.size()) + 1) {
                melden("anbieter.dat", tOrt, "Tarif reicht über das Dateiende");
                return;
            }
        }
    }

    // Reports fields that leave a tariff unusable or never chosen. Only bad amounts block.
    void tarifPruefen(const TarifSatz& t, const std::string& ort) {
        if (!NurZiffern(t.Kennzahl)) {
            melden("anbieter.dat", ort + ".kennzahl",
                   "Kennzahl " + Zitat(t.Kennzahl) + " besteht nicht aus Ziffern");
        }
        // A table number of zero or less is not checked.
        if (t.Tabellennummer > 0) {
            if (t.Tabellennummer > tabellenzahl_) {
                melden("anbieter.dat", ort + ".tabelle",
                       "Tabelle " + std::to_string(t.Tabellennummer) + " liegt über der Tabellenzahl " +
                           std::to_string(tabellenzahl_) + " von tarife.dat: der Tarif hat nie einen Preis");
            } else {
                const auto index = TabellenIndex(d_.tarife, t.Tabellennummer);
                if (index.inland <= 0 && index.ausland <= 0) {
                    melden("anbieter.dat", ort + ".tabelle",
                           "Tabelle " + std::to_string(t.Tabellennummer) +
                               " hat in tarife.dat weder Inlands- noch Auslandsblock");
                }
            }
        }
        const bool abOk = GueltigkeitsdatumOk(t.GueltigAb);
        const bool bisOk = GueltigkeitsdatumOk(t.GueltigBis);
        if (!abOk) {
            melden("anbieter.dat", ort + ".gueltig_ab",
                   Zitat(t.GueltigAb) + " ist kein Datum jjjj-mm-tt und nicht 0000-00-00");
        }
        if (!bisOk) {
            melden("anbieter.dat", ort + ".gueltig_bis",
                   Zitat(t.GueltigBis) + " ist kein Datum jjjj-mm-tt und nicht 0000-00-00");
        }
        // "0000-00-00" on either side means no limit. Otherwise the strings are compared directly,
        // which for the yyyy-mm-dd form gives calendar order.
        if (abOk && bisOk && t.GueltigAb != "0000-00-00" && t.GueltigBis != "0000-00-00" &&
            t.GueltigAb > t.GueltigBis) {
            melden("anbieter.dat", ort + ".gueltig_ab",
                   "gültig ab " + t.GueltigAb + " liegt nach gültig bis " + t.GueltigBis +
                       ": der Tarif gilt nie");
        }
        // Merkmale must equal exactly one of the three constants; combined values are reported
        // too.
        if (t.Merkmale != OhneAnmeldung && t.Merkmale != MitAnmeldung && t.Merkmale != Ersatztarif) {
            melden("anbieter.dat", ort + ".merkmale",
                   "Merkmale " + std::to_string(t.Merkmale) +
                       " ist weder 1 (ohne Anmeldung) noch 2 (mit Anmeldung) noch 4 (Ersatztarif): "
                       "der Tarif wird nie von selbst gewählt");
        }
        if (!PreisOk(t.Mindestumsatz)) {
            melden("anbieter.dat", ort + ".mindestumsatz",
                   "Mindestumsatz " + Zahltext(t.Mindestumsatz) + " ist kein Betrag", true);
        }
        if (!PreisOk(t.Zusatzbetrag)) {
            melden("anbieter.dat", ort + ".zusatzbetrag",
                   "Zusatzbetrag " + Zahltext(t.Zusatzbetrag) + " ist kein Betrag", true);
        }
    }

    // A name from herkunft wins. Without one, a shared table is named raten.<name> with the same
    // KanonischerName that names shared tables in q.raten, and a table used once is named by the
    // text of its place.
    std::string ratenname(const Ratenverweis& v, bool geteilt) const {
        if (herkunft_ != nullptr) {
            if (const auto it = herkunft_->find(v.position); it != herkunft_->end()) {
                return it->second;
            }
        }
        return geteilt ? "raten." + KanonischerName(v.ort) : OrtText(v.ort);
    }

    // A file of fewer than two bytes, or a negative table count, stops this check. An index that
    // runs past the end is reported, but checking goes on.
    void tarifePruefen() {
        const auto groesse = static_cast<std::int64_t>(d_.tarife.size());
        if (groesse < 2) {
            melden("tarife.dat", "", "die Datei ist zu kurz für die Tabellenzahl");
            return;
        }
        if (tabellenzahl_ < 0) {
            melden("tarife.dat", "", "negative Tabellenzahl " + std::to_string(tabellenzahl_));
            return;
        }
        // The index takes 2 bytes plus 8 per table: ten tables need 82 bytes.
        if (2 + 8 * static_cast<std::int64_t>(tabellenzahl_) > groesse) {
            melden("tarife.dat", "",
                   "der Index für " + std::to_string(tabellenzahl_) +
                       " Tabellen reicht über das Dateiende (" + std::to_string(groesse) + " Bytes)");
        }
        if (struktur_.gekappt) {
            melden("tarife.dat", "",
                   "mehr als " + std::to_string(kHoechsteAuslandseintraege) +
                       " Auslandseinträge; weitere Tabellen werden nicht geprüft");
        }
        for (const auto& b : struktur_.bloecke) {
            // A domestic block is taken to reach 63 bytes past its position.
            if (b.index.inland > 0 && static_cast<std::int64_t>(b.index.inland) + 63 > groesse) {
                melden("tarife.dat", "Tabelle " + std::to_string(b.nummer),
                       "Inlandsblock an Position " + std::to_string(b.index.inland) +
                           " reicht über das Dateiende");
            }
        }
        std::map<std::int32_t, int> bezuege;
        for (const auto& v : struktur_.verweise) {
            ++bezuege[v.position];
        }
        std::set<std::int32_t> geprueft;
        for (const auto& v : struktur_.verweise) {
            // Each distinct position is checked once, under the name of its first reference, and
            // counts as shared when referenced more than once.
            if (geprueft.insert(v.position).second) {
                ratentabellePruefen(v.position, ratenname(v, bezuege[v.position] > 1));
            }
        }
        auslandsbloeckeAbgrenzen();
    }

    // Checks a table's bounds, the order of its slot ends, its Takt values and its prices. Only
    // bad prices block.
    void ratentabellePruefen(std::int32_t position, const std::string& ort) {
        const auto groesse = static_cast<std::int64_t>(d_.tarife.size());
        if (static_cast<std::int64_t>(position) + 13 > groesse) {
            melden("tarife.dat", ort,
                   "Ratentabelle an Position " + std::to_string(position) + " liegt außerhalb der Datei");
            return;
        }
        const Ratentabelle r = RatentabelleLesen(d_.tarife, position);
        // Each slot takes 14 bytes: at position 100, three slots need the file to reach byte 141.
        if (static_cast<std::int64_t>(position) + 14 * r.anzahl - 1 > groesse) {
            melden("tarife.dat", ort, "Ratentabelle reicht über das Dateiende");
        }
        if (!r.endetUm24) {
            melden("tarife.dat", ort, "kein Slot endet um 24 (innerhalb von sieben Slots): kein Tarif");
        }
        // Slot ends must rise strictly from 0 and never pass 24. Ends 8, 18, 24 pass; ends 8, 8
        // fail at slot 1. The first fault ends this loop.
        int vorher = 0;
        for (int i = 0; i < r.anzahl; ++i) {
            const Zeitfenster& f = r.fenster[static_cast<std::size_t>(i)];
            const std::string sOrt = ort + "[" + std::to_string(i) + "]";
            if (f.EndeStunde <= vorher) {
                melden("tarife.dat", sOrt + ".bis",
                       "Slot endet um " + std::to_string(f.EndeStunde) + ", nicht nach " +
                           std::to_string(vorher) +
                           (i > 0 ? " (Ende des vorigen Slots): kein Tarif" : " (Tagesbeginn)"));
                break;
            }
            if (f.EndeStunde > 24) {
                melden("tarife.dat", sOrt + ".bis",
                       "Slot endet um " + std::to_string(f.EndeStunde) + ", nach 24 Uhr");
                break;
            }
            vorher = f.EndeStunde;
        }
        // Takt and prices are checked in every slot, even after the order check above has stopped.
        for (int i = 0; i < r.anzahl; ++i) {
            const Zeitfenster& f = r.fenster[static_cast<std::size_t>(i)];
            const std::string sOrt = ort + "[" + std::to_string(i) + "]";
            if (f.Takt1 < 1 || f.Takt2 < 1) {
                melden("tarife.dat", sOrt + ".takt",
                       "Takt [" + std::to_string(f.Takt1) + ", " + std::to_string(f.Takt2) +
                           "] unter 1 Sekunde; gerechnet wird dann mit 60");
            }
            if (!PreisOk(f.Minutenpreis)) {
                melden("tarife.dat", sOrt + ".minute",
                       "Minutenpreis " + Zahltext(f.Minutenpreis) + " ist kein Betrag", true);
            }
            if (!PreisOk(f.Verbindungspreis)) {
                melden("tarife.dat", sOrt + ".verbindung",
                       "Verbindungspreis " + Zahltext(f.Verbindungspreis) + " ist kein Betrag", true);
            }
        }
    }

    // The file does not say how many groups a foreign block has. A group's
    // entry is taken as missing when it reaches into the next structure
    // that begins after the block: another block, or a rate table that a
    // domestic entry or an earlier group of this block points to.
    void auslandsbloeckeAbgrenzen() {
        const auto groesse = static_cast<std::int64_t>(d_.tarife.size());
        // Size + 1 is the final start, so a block with nothing after it is bounded by the file's
        // end.
        std::set<std::int64_t> anfaenge{groesse + 1};
        for (const auto& b : struktur_.bloecke) {
            anfaenge.insert(b.index.inland);
            anfaenge.insert(b.index.ausland);
            for (const auto& e : b.inland) {
                anfaenge.insert(e.werktag);
                anfaenge.insert(e.wochenende);
            }
        }
        for (const auto& b : struktur_.bloecke) {
            const std::int64_t anfang = b.index.ausland;
            if (anfang <= 0) {
                continue;
            }
            std::int64_t grenze = *anfaenge.upper_bound(anfang);
            int vorhanden = 0;
            for (const auto& e : b.ausland) {
                if (anfang + 8 * (vorhanden + 1) > grenze) {
                    break;
                }
                ++vorhanden;
                for (std::int64_t p : {e.werktag, e.wochenende}) {
                    if (p > anfang) {
                        grenze = std::min(grenze, p);
                    }
                }
            }
            gruppenImBlock_[b.nummer] = vorhanden;
        }
    }

    // An unreadable list is a blocking fault. Otherwise every area code is checked against the
    // codes before it, and its zone record is checked.
    void vorwahlPruefen() {
        const auto& datei = d_.vorwahl;
        const auto vorwahlen = VorwahlDateiLesen(std::span<const std::uint8_t>(datei));
        if (!vorwahlen) {
            melden("vorwahl.dat", "", vorwahlen.error().beschreibung + ": die Datei gilt als fehlerhaft",
                   true);
            return;
        }
        const auto groesse = static_cast<std::int64_t>(datei.size());
        const std::int64_t n = vorwahlen->anzahl();
        // 4 bytes and 2 bytes per code plus 3: a hundred codes need 603 bytes.
        if (4 * n + 3 + 2 * n > groesse) {
            melden("vorwahl.dat", "",
                   "die Liste der " + std::to_string(n) + " Vorwahlen reicht über das Dateiende");
        }
        std::map<std::string, std::size_t> gesehen;
        for (std::size_t i = 0; i < vorwahlen->ortsnetze.size(); ++i) {
            const std::string& code = vorwahlen->ortsnetze[i];
            const std::string ort = "vorwahlen[" + std::to_string(i) + "] (0" + code + ")";
            // Tries each leading part of the code, shortest first, against the earlier codes. With
            // "30" earlier, "301" is reported as shadowed, and an exact repeat is reported as
            // already listed. Only the first match is reported.
            for (std::size_t laenge = 1; laenge <= code.size(); ++laenge) {
                const auto it = gesehen.find(code.substr(0, laenge));
                if (it == gesehen.end()) {
                    continue;
                }
                const std::string vorige = "vorwahlen[" + std::to_string(it->second) + "]";
                melden("vorwahl.dat", ort,
                       laenge == code.size()
                           ? "steht schon als " + vorige + " in der Liste"
                           : "steht hinter " + vorige + " (0" + it->first +
                                 "), die ihr Anfang ist: die Suche nach dem ersten Treffer findet sie nie");
                break;
            }
            gesehen.emplace(code, i);
            zonensatzPruefen(vorwahlen->zonensatzpositionen[i], ort);
        }
    }

    // Position 0 and out-of-range positions are reported and end the check. A head that cannot be
    // read ends it silently.
    void zonensatzPruefen(std::int32_t position, const std::string& ort) {
        const auto groesse = static_cast<std::int64_t>(d_.vorwahl.size());
        if (position == 0) {
            melden("vorwahl.dat", ort,
                   "kein Zonensatz (Position 0): als eigene Vorwahl schaltet sie die Zonenbestimmung ab");
            return;
        }
        if (position < 0 || position > groesse) {
            melden("vorwahl.dat", ort,
                   "Zonensatzposition " + std::to_string(position) + " liegt außerhalb der Datei (" +
                       std::to_string(groesse) + " Bytes)");
            return;
        }
        const auto zonen = ZonensatzkopfLesen(d_.vorwahl, position);
        if (!zonen) {
            return;
        }
        for (std::size_t z = 0; z < 3; ++z) {
            if (zonen->anzahlen[z] < 0) {
                melden("vorwahl.dat", ort,
                       "Zonenliste " + std::to_string(z) + " hat die negative Länge " +
                           std::to_string(zonen->anzahlen[z]));
            }
        }
        if (zonen->ende - 1 > groesse) {
            melden("vorwahl.dat", ort, "Zonensatz reicht über das Dateiende");
        }
    }

    // An unreadable ausland.dat is reported here without the blocking flag.
    void auslandPruefen() {
        if (!ausland_) {
            melden("ausland.dat", "", auslandFehler_ + ": die Datei gilt als fehlerhaft");
            return;
        }
        const AuslandDatei& a = *ausland_;
        if (!a.vollstaendig) {
            melden("ausland.dat", "", "Matrix oder Länderdatensätze reichen über das Dateiende");
        }
        if (a.spaltenzahl != tabellenzahl_) {
            melden("ausland.dat", "auslandsspalten",
                   std::to_string(a.spaltenzahl) + " Anbieterspalten, aber tarife.dat hat die Tabellenzahl " +
                       std::to_string(tabellenzahl_));
        }
        if (a.laenderzahl == 0) {
            melden("ausland.dat", "", "keine Länder: die Zone Ausland bleibt leer");
        }
        for (int r = 0; r < a.laenderzahl; ++r) {
            const zarn::Land& land = a.laender[static_cast<std::size_t>(r)];
            const std::string ort = "laender[" + std::to_string(r) + "] (" + land.name + ")";
            if (land.vorwahlen.empty()) {
                melden("ausland.dat", ort + ".vorwahlen", "keine Vorwahl");
            } else {
                std::set<std::string> codes;
                std::size_t anfang = 0;
                // Splits at ':' like the reader. An empty piece, as in "49::1", fails NurZiffern
                // and is reported as not digits. Repeats are reported only within one country.
                for (;;) {
                    const auto trenner = land.vorwahlen.find(':', anfang);
                    const std::string code = land.vorwahlen.substr(anfang, trenner - anfang);
                    if (!NurZiffern(code)) {
                        melden("ausland.dat", ort + ".vorwahlen",
                               "Vorwahl " + Zitat(code) + " besteht nicht aus Ziffern");
                    } else if (!codes.insert(code).second) {
                        melden("ausland.dat", ort + ".vorwahlen", "Vorwahl " + code + " steht doppelt");
                    }
                    if (trenner == std::string::npos) {
                        break;
                    }
                    anfang = trenner + 1;
                }
            }
            for (int k = 1; k <= a.spaltenInDatei(r); ++k) {
                if (const int g = a.gruppe(r, k); g != 0) {
                    gruppePruefen(g, k, ort + ".gruppen." + std::to_string(k));
                }
            }
        }
    }

    // A negative group is reported. Group 0 and columns beyond the table count are not checked.
    void gruppePruefen(int g, int k, const std::string& ort) {
        if (g < 0) {
            melden("ausland.dat", ort, "negative Gruppe " + std::to_string(g));
            return;
        }
        if (g == 0 || k > tabellenzahl_) {
            return;
        }
        const auto& b = struktur_.bloecke[static_cast<std::size_t>(k - 1)];
        if (b.index.ausland <= 0) {
            melden("ausland.dat", ort,
                   "Gruppe " + std::to_string(g) + ", aber Tabelle " + std::to_string(k) +
                       " hat keinen Auslandsblock");
            return;
        }
        const auto it = gruppenImBlock_.find(k);
        // A table with no count stored is treated as holding zero groups. Groups count from 1, so
        // a group equal to the stored count still fits.
        const int vorhanden = it == gruppenImBlock_.end() ? 0 : it->second;
        if (g > vorhanden) {
            melden("ausland.dat", ort,
                   "Gruppe " + std::to_string(g) + " fehlt im Auslandsblock von Tabelle " +
                       std::to_string(k) + " (" + std::to_string(vorhanden) + " Gruppen)");
        }
    }

    const Dateisatz& d_;
    const std::map<std::int32_t, std::string>* herkunft_;
    // Empty when ausland.dat is unreadable; auslandFehler_ then holds the loader's description.
    std::optional<AuslandDatei> ausland_;
    std::string auslandFehler_;
    std::int16_t tabellenzahl_ = 0;
    std::vector<int> gruppenzahlen_;
    Tarifestruktur struktur_;
    // Filled by auslandsbloeckeAbgrenzen at the end of tarifePruefen, and read by gruppePruefen.
    std::map<int, int> gruppenImBlock_;
};

} // namespace

bool GueltigkeitsdatumOk(std::string_view text) {
    return text == "0000-00-00" || DatumOk(text);
}

std::vector<Befund> DateienPruefen(const Dateisatz& dateien,
                                   const std::map<std::int32_t, std::string>* ratenherkunft) {
    Pruefer p(dateien, ratenherkunft);
    p.pruefen();
    // The findings are moved out, since the checker is not used again.
    return std::move(p.befunde);
}

std::string BefundText(const Befund& befund) {
    // Gives "file: place: text", with the place part left out when it is empty.
    return befund.datei + ": " + (befund.ort.empty() ? "" : befund.ort + ": ") + befund.text;
}

} // namespace zarn::daten
