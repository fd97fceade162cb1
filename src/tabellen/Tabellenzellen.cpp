/*
 * Builds the cells of one day pass of a provider table. StundenTabelle (types 1, 2 and 4) and
 * DauerTabelle (type 3) walk the hours a to a + d, modulo 24, and the columns. For each call they
 * ask the Tabellenquelle for the overview rows, cheapest first, and turn them into the text of one
 * cell. StundenTabelle leaves each cell to Stundenzelle, which picks candidates, gives them marks
 * and writes HTML or tab-separated LCR text. A Namensindex built once per pass maps the overview's
 * names back to directory entries. Both tables check Abgebrochen after each hour and stop there,
 * leaving the cells of later hours empty.
 */
#include "tabellen/Tabellenzellen.h"

#include "basis/Zahltext.h"
#include "tabellen/Html.h"
#include "tarif/Zeittext.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

namespace zarn {
namespace {

// Trims only blanks, not tabs; a text of nothing but blanks gives an empty string.
std::string OhneRandblanks(std::string_view text) {
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos) {
        return {};
    }
    const auto ende = text.find_last_not_of(' ');
    return std::string(text.substr(anfang, ende - anfang + 1));
}

// The label of an overview row is "Kennzahl Name"; a label without blank
// is all name.
std::string NachErstemBlank(const std::string& label) {
    const auto p = label.find(' ');
    return p == std::string::npos ? label : label.substr(p + 1);
}

// The prefix part of a label; it is empty when the label has no blank, so a label that is only a
// name shows no prefix.
std::string VorErstemBlank(const std::string& label) {
    const auto p = label.find(' ');
    return p == std::string::npos ? std::string() : label.substr(0, p);
}

// Reads the number at the start of a shown text; a text that yields none counts as 0.
double Wert(std::string_view text) {
    return ZahlAmAnfang(text).value_or(0);
}

// A tab or line end inside a name would shift the columns of the LCR file.
std::string LcrText(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

class Namensindex {
public:
    explicit Namensindex(const Anbieterverzeichnis& verzeichnis) {
        // Filling from the last entry back to the first lets an earlier entry overwrite a later
        // one with the same name, so a duplicate name finds the first.
        for (int i = verzeichnis.anzahl() - 1; i >= 0; --i) {
            erster_[verzeichnis.anbieter[static_cast<std::size_t>(i)].Name] = i;
        }
    }
    // The first provider in directory order with this name, -1 when none.
    int Suchen(const std::string& name) const {
        const auto it = erster_.find(name);
        return it == erster_.end() ? -1 : it->second;
    }

private:
    std::unordered_map<std::string, int> erster_;
};

// The rows of an overview up to the first empty label, at most one per
// provider entry.
std::size_t Zeilenzahl(const Uebersichtszeilen& zeilen, int anbieterzahl) {
    // A negative provider count allows no rows at all.
    std::size_t n = 0;
    while (n < zeilen.size() && n < static_cast<std::size_t>(std::max(anbieterzahl, 0)) &&
           !zeilen[n][0].empty()) {
        ++n;
    }
    return n;
}

// The colspan covers the time column plus each call column.
std::string Titelzeile(int spalten, const std::string& titel, const std::string& profil) {
    return "<tr><td align=center colspan=" + std::to_string(spalten + 1) + "><B><FONT SIZE=+2>" + titel +
           "&nbsp;</FONT></B> (" + HtmlText(profil) + ")</td></tr>";
}

// A row that may enter a cell: its directory index, its price text, and its mark. The mark is 0
// for per-second rows and rows up to them, -1 for rows kept only by the M limit or by a price tie,
// and otherwise the minutes from Mindestminuten.
struct Kandidat {
    int anbieter = -1;
    std::string fragment;
    int marke = 0;
};

std::string Stundenzelle(const Tabellenoptionen& o, const Tabellenspalte& spalte, const Zellaufruf& aufruf,
                         const Uebersichtszeilen& zeilen, const Anbieterverzeichnis& verzeichnis,
                         const Namensindex& namen, Datum datum, Tabellenquelle& quelle) {
    const bool html = o.typ != 4;
    const std::size_t n = Zeilenzahl(zeilen, verzeichnis.anzahl());
    // s counts overview rows from 1; 0 = no row billed by the second.
    std::size_t s = 0;
    // Finds the first row with a tariff that is billed by the second; because the rows are sorted
    // cheapest first, every row before it is cheaper per minute.
    for (std::size_t z = 0; z < n; ++z) {
        if (zeilen[z][1] != kKeinTarifText && zeilen[z][2] == "1s") {
            s = z + 1;
            break;
        }
    }
    // The price part of a candidate: in HTML a right-aligned cell opened by closing the name cell,
    // in LCR text two tab-separated fields.
    auto preisfragment = [html](const std::array<std::string, 3>& zeile) {
        return html ? "</TD><TD align=right>&nbsp;<font size=-1>" + HtmlText(OhneRandblanks(zeile[1])) +
                          ",&nbsp;" + HtmlText(zeile[2]) + "</font>"
                    : LcrText(OhneRandblanks(zeile[1])) + "\t" + LcrText(zeile[2]);
    };
    const std::size_t mGrenze = static_cast<std::size_t>(std::max(o.M, 0));
    // Without a per-second row only the M cheapest would be candidates, and
    // a provider as cheap as the M-th or the first would be dropped at
    // random by the sort order; it stays in the race.
    std::string fragmentM;
    if (s == 0 && n > 0) {
        // The index of the M-th row, clamped to the last row; M = 0 takes the first row. With M =
        // 3 and five rows it is index 2; with two rows it is index 1.
        fragmentM = preisfragment(zeilen[std::min(mGrenze, n) - (mGrenze > 0 ? 1 : 0)]);
    }
    std::vector<Kandidat> kandidaten;
    for (std::size_t z = 0; z < n; ++z) {
        const auto& zeile = zeilen[z];
        const std::size_t nr = z + 1;
        int marke = 0;
        // Marks by position: rows through the first per-second row, and later per-second rows at
        // its price, get 0. Otherwise the first M rows get -1, and so do rows tying the first row
        // in price and billing or matching the M-th row's price text when there is no per-second
        // row. All other rows are dropped.
        if (nr <= s || (s > 0 && zeile[2] == "1s" && zeile[1] == zeilen[s - 1][1])) {
            marke = 0;
        } else if (nr <= mGrenze) {
            marke = -1;
        } else if (s == 0 && zeile[1] == zeilen[0][1] && zeile[2] == zeilen[0][2]) {
            marke = -1;
        } else if (s == 0 && preisfragment(zeile) == fragmentM) {
            marke = -1;
        } else {
            continue;
        }
        // A marked row still never becomes a candidate when it has no tariff or its name is not in
        // the directory.
        if (zeile[1] == kKeinTarifText) {
            continue;
        }
        const int anbieter = namen.Suchen(NachErstemBlank(zeile[0]));
        if (anbieter < 0) {
            continue;
        }
        if (nr < s) {
            if (const auto tarif = quelle.Tarif(aufruf, anbieter)) {
                const double minuten = Mindestminuten(Wert(zeile[1]), Wert(zeilen[s - 1][1]), *tarif,
                                                      aufruf.start, o.Netto, o.anzeige, datum);
                // Rounds the break-even minutes up, except for fractions below 0.01: 2.3 gives 3,
                // while 2.0 and 2.005 both give 2.
                marke = static_cast<int>(std::floor(minuten + 0.99));
            }
        }
        kandidaten.push_back({anbieter, preisfragment(zeile), marke});
    }

    const bool sekundenGenau = o.SekundenGenau;
    const long long N = static_cast<long long>(kandidaten.size());
    const long long M = o.M;
    const long long S = static_cast<long long>(s);
    // fM is the price text of the M-th candidate, counted among candidates and not overview rows;
    // a candidate with the same text is shown along with the first M.
    const std::string* fM =
        (M >= 1 && M - 1 < N) ? &kandidaten[static_cast<std::size_t>(M - 1)].fragment : nullptr;

    std::string zelle =
        html ? "<table width=100% cellspacing=0 cellpadding=0>" : LcrText(spalte.zonentext) + "\t";
    for (long long k = 0; k < N; ++k) {
        const auto& kandidat = kandidaten[static_cast<std::size_t>(k)];
        const int m = kandidat.marke;
        const bool gleichErster = kandidat.fragment == kandidaten.front().fragment;
        bool T = false;
        bool schreiben = false;
        // Without per-second precision a cell shows the first candidate, every candidate priced
        // like it, the first M candidates, and ties with the M-th.
        if (!sekundenGenau) {
            T = k == 0 || gleichErster;
            schreiben = T || k < M || (fM != nullptr && kandidat.fragment == *fM);
        } else {
            // Here T also holds for mark 0 and for marks below the first candidate's mark. After
            // position S the limit is M. Up to S the position is shifted by N - S + 1, and short
            // break-evens (mark below 4) get twice M. Example: N = 6, S = 2, M = 3, k = 1 gives q
            // = 6, so that candidate appears only through T.
            T = k == 0 || m == 0 || m < kandidaten.front().marke || gleichErster;
            if (T) {
                schreiben = true;
            } else if (k > S) {
                schreiben = k <= M;
            } else {
                const long long q = k + N - S + 1;
                schreiben = q < M || (m < 4 && q < 2 * M);
            }
        }
        if (!schreiben) {
            continue;
        }
        // Bold marks the first candidate and every T-candidate whose mark is not -1.
        const bool fett = k == 0 || (m >= 0 && T);
        const Anbieter& anbieter = verzeichnis.anbieter[static_cast<std::size_t>(kandidat.anbieter)];
        const std::string& kennzahl = anbieter.AktuellerTarif.Kennzahl;
        if (!html) {
            // LCR output ignores the display options: each written candidate adds its prefix and
            // name, then the price and billing fields.
            zelle += "\t" + LcrText(kennzahl) + " " + LcrText(anbieter.Name) + "\t" + kandidat.fragment;
            continue;
        }
        auto hervorheben = [fett](const std::string& text) { return fett ? "<b>" + text + "</b>" : text; };
        std::string teil;
        if (o.AnbieterZeigen == Anbieteranzeige::NetzNr) {
            teil = hervorheben(HtmlText(kennzahl));
        } else if (o.AnbieterZeigen == Anbieteranzeige::Beides) {
            teil = hervorheben(HtmlText(kennzahl)) + " <font size=-1>" + HtmlText(anbieter.Name) + "</font>";
        } else {
            teil = hervorheben(HtmlText(anbieter.Name));
        }
        const std::string& homepage = anbieter.AktuellerTarif.Homepage;
        if (!homepage.empty() && o.AnbieterLinks) {
            teil = Verweis(homepage, teil, "</A>");
        }
        if (o.ZeigPreis == Preisanzeige::NeueZeile) {
            // Closing the row here puts the price, and any break-even mark, on a row of its own.
            teil += "</TD></TR><TR><TD>";
        }
        // The break-even minutes are shown as ">m".
        if (sekundenGenau && m > 0) {
            teil += "&nbsp;<font size=-1>&gt;" + std::to_string(m) + "</font>";
        }
        if (o.ZeigPreis != Preisanzeige::Keine) {
            teil += kandidat.fragment;
        }
        zelle += "<TR><TD colspan=2>" + teil + "</TD></TR>";
    }
    if (html) {
        zelle += "</TABLE>";
    }
    return zelle;
}

} // namespace

Anbieteranzeige AnbieteranzeigeAus(const Einstellungen& einstellungen) {
    switch (einstellungen.Zahl(AnbieterZeigen, 2)) {
    case 0:
        return Anbieteranzeige::Name;
    case 1:
        return Anbieteranzeige::NetzNr;
    default:
        return Anbieteranzeige::Beides;
    }
}

Preisanzeige PreisanzeigeAus(const Einstellungen& einstellungen) {
    switch (einstellungen.Zahl(ZeigPreis, 2)) {
    case 0:
        return Preisanzeige::Keine;
    case 1:
        return Preisanzeige::NeueZeile;
    default:
        return Preisanzeige::GleicheZeile;
    }
}

double Mindestminuten(double pn, double ps, const Tagestarif& tarif, double start, bool netto,
                      const Anzeigeeinstellungen& anzeige, Datum datum) {
    // How much more the per-second row costs per minute than this row.
    const double delta = ps - pn;
    const Zeitfenster& z = tarif.Fenster[static_cast<std::size_t>(ZeitfensterVon(tarif, start))];
    // A longer first step followed by per-second billing: the break-even is the cost of the first
    // step at price pn, Takt1 * pn / 60, divided by ps. Takt1 = 60, pn = 5 and ps = 10 give 0.5.
    if (z.Takt1 > 1 && z.Takt2 == 1) {
        return ps == 0 ? 0 : (z.Takt1 * pn / 60) / ps;
    }
    // Otherwise the extra cost is the connection price when billing is by the second, or else half
    // a billing step at the minute price: Minutenpreis 12 with Takt2 60 gives 6.
    const double mehrkosten = z.Takt2 == 1 ? z.Verbindungspreis : z.Minutenpreis / 60.0 * z.Takt2 / 2;
    if (delta == 0) {
        return 0;
    }
    // The extra cost goes through Geldtext so it takes the same form (hundredths, net or gross) as
    // the shown prices pn and ps. A shown 6 divided by a delta of 2 gives 3 minutes.
    return Wert(Geldtext(mehrkosten, {.inHundertsteln = true, .netto = netto}, anzeige, datum)) / delta;
}

Durchgang StundenTabelle(const Tabellenoptionen& o, const std::vector<Tabellenspalte>& spalten,
                         const std::string& titel, const Anbieterverzeichnis& verzeichnis, Datum datum,
                         Tabellenquelle& quelle) {
    Durchgang durchgang;
    durchgang.spalten = static_cast<int>(spalten.size());
    // One cell for each column and hour position, d + 1 positions in all; the cells of hours after
    // a cancel stay empty.
    durchgang.zellen.assign(spalten.size(), std::vector<std::string>(static_cast<std::size_t>(o.d + 1)));
    if (o.typ != 4) {
        durchgang.kopf.push_back("<table border=1 cellpadding=3>");
        durchgang.kopf.push_back(Titelzeile(durchgang.spalten, titel, o.AktivesProfil));
        durchgang.kopf.push_back("<tr><th>Zeit");
        for (const auto& spalte : spalten) {
            std::string kopf;
            if (o.typ == 2) {
                kopf = HtmlText(spalte.name) + "<BR>" +
                       (spalte.nummer.empty() ? "(" + HtmlText(spalte.zonentext) + ")"
                                              : HtmlText(spalte.nummer));
            } else {
                kopf = HtmlText(spalte.zonentext);
            }
            durchgang.kopf.push_back("<th>" + kopf);
        }
    }
    const Namensindex namen(verzeichnis);
    for (int i = 0; i <= o.d; ++i) {
        // Hours wrap past midnight: a = 22 and d = 3 give the hours 22, 23, 0 and 1.
        const int stunde = (o.a + i) % 24;
        for (std::size_t c = 0; c < spalten.size(); ++c) {
            const Zellaufruf aufruf{&spalten[c], stunde * 3600.0, "", true};
            const auto zeilen = quelle.Uebersicht(aufruf);
            durchgang.zellen[c][static_cast<std::size_t>(i)] =
                Stundenzelle(o, spalten[c], aufruf, zeilen, verzeichnis, namen, datum, quelle);
        }
        // Cancel is checked only after a whole hour, so every column of the last computed hour is
        // filled.
        if (quelle.Abgebrochen()) {
            durchgang.abgebrochen = true;
            break;
        }
    }
    return durchgang;
}

std::optional<std::vector<std::string>> Gespraechsdauern(const std::string& liste) {
    std::vector<std::string> dauern;
    std::size_t anfang = 0;
    // Using <= lets the empty piece after a trailing comma be examined too; the loop ends once
    // anfang is one past the end.
    while (anfang <= liste.size()) {
        auto ende = liste.find(',', anfang);
        if (ende == std::string::npos) {
            ende = liste.size();
        }
        const std::string stueck = liste.substr(anfang, ende - anfang);
        // Pieces that do not read as a positive length are skipped, and so are valid pieces after
        // the tenth.
        if (ZeitTextInSekunden(stueck, 60) > 0 && dauern.size() < 10) {
            dauern.push_back(stueck);
        }
        anfang = ende + 1;
    }
    if (dauern.empty()) {
        return std::nullopt;
    }
    return dauern;
}

Durchgang DauerTabelle(const Tabellenoptionen& o, const std::string& titel,
                       const Anbieterverzeichnis& verzeichnis, Tabellenquelle& quelle) {
    Durchgang durchgang;
    auto dauern = Gespraechsdauern(o.Tabelle);
    if (!dauern) {
        durchgang.ersatzDauerliste = kStandardDauerliste;
        dauern = Gespraechsdauern(kStandardDauerliste);
    }
    const std::size_t C = dauern->size();
    durchgang.spalten = static_cast<int>(C);
    durchgang.zellen.assign(C, std::vector<std::string>(static_cast<std::size_t>(o.d + 1)));
    durchgang.kopf.push_back("<table border=1 cellpadding=2>");
    durchgang.kopf.push_back(Titelzeile(durchgang.spalten, titel, o.AktivesProfil));
    const Namensindex namen(verzeichnis);
    const std::string waehrung = Einheitentext({}, o.anzeige);
    for (int i = 0; i <= o.d; ++i) {
        const int stunde = (o.a + i) % 24;
        // The head is built during the first hour, so it is complete even if the run stops right
        // after that hour.
        if (i == 0) {
            durchgang.kopf.push_back("<tr><th>Uhrzeit");
        }
        for (std::size_t j = 0; j < C; ++j) {
            const Zellaufruf aufruf{nullptr, stunde * 3600.0, (*dauern)[j], false};
            const auto zeilen = quelle.Uebersicht(aufruf);
            const std::size_t n = Zeilenzahl(zeilen, verzeichnis.anzahl());
            std::string zelle = "<table cellpadding=0 cellspacing=0 width=100%>";
            double v = 0;
            for (std::size_t z = 0; z < n; ++z) {
                // The comparison price comes from the row naming AnbieterVergleich; with several
                // such rows the last one wins. If there is none, v stays 0 and the percentage
                // column is left out.
                if (NachErstemBlank(zeilen[z][0]) == o.AnbieterVergleich) {
                    v = Wert(zeilen[z][1]);
                    durchgang.vergleichGefunden = true;
                }
            }
            for (std::size_t z = 0; z < n && z < static_cast<std::size_t>(std::max(o.M, 0)); ++z) {
                const auto& zeile = zeilen[z];
                if (zeile[1] == kKeinTarifText) {
                    continue;
                }
                const int anbieter = namen.Suchen(NachErstemBlank(zeile[0]));
                if (anbieter < 0) {
                    continue;
                }
                zelle += "<tr><td align=left colspan=2>";
                // The rank is the row's position in the overview, so skipped rows leave gaps in
                // the numbering.
                if (o.M > 1) {
                    zelle += std::to_string(z + 1) + ". ";
                }
                std::string name;
                if (o.AnbieterZeigen == Anbieteranzeige::NetzNr) {
                    name = VorErstemBlank(zeile[0]);
                } else if (o.AnbieterZeigen == Anbieteranzeige::Beides) {
                    name = zeile[0];
                } else {
                    name = NachErstemBlank(zeile[0]);
                }
                name = HtmlText(name);
                const std::string& homepage =
                    verzeichnis.anbieter[static_cast<std::size_t>(anbieter)].AktuellerTarif.Homepage;
                // In this table a home page becomes a link only when LinkZielErlaubt accepts it.
                if (!homepage.empty() && o.AnbieterLinks && LinkZielErlaubt(homepage)) {
                    zelle += "<B>" + Verweis(homepage, name, "</A>") + "</B></TD>";
                } else {
                    zelle += "<B>" + name + "</B></TD>";
                }
                if (o.ZeigPreis == Preisanzeige::NeueZeile) {
                    zelle += "<tr>";
                }
                if (o.ZeigPreis != Preisanzeige::Keine) {
                    zelle += "<td align=right>&nbsp;" + HtmlText(OhneRandblanks(zeile[1])) + "&nbsp;" +
                             waehrung + "</td>";
                }
                if (v > 0) {
                    const double preis = Wert(zeile[1]);
                    // The percentage above the comparison price, rounded down: with v = 50, a
                    // price of 45 gives -10% and a price of 51 gives 2%.
                    zelle += "<td align=right>" +
                             std::to_string(static_cast<long long>(std::floor((preis - v) * 100 / v))) +
                             "%</td>";
                }
            }
            zelle += "</table>";
            durchgang.zellen[j][static_cast<std::size_t>(i)] = std::move(zelle);
            if (i == 0) {
                durchgang.kopf.push_back("<th>" + HtmlText((*dauern)[j]) + " Min:Sek");
            }
        }
        if (quelle.Abgebrochen()) {
            durchgang.abgebrochen = true;
            break;
        }
    }
    return durchgang;
}

} // namespace zarn
