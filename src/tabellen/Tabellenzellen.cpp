#include "tabellen/Tabellenzellen.h"

#include "basis/Zahltext.h"
#include "tabellen/Html.h"
#include "tarif/Zeittext.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

namespace zarn {
namespace {

std::string OhneRandblanks(std::string_view text) {
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos) {
        return {};
    }
    const auto ende = text.find_last_not_of(' ');
    return std::string(text.substr(anfang, ende - anfang + 1));
}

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

// What every cell of a pass works with.
struct Zellumfeld {
    const Tabellenoptionen& o;
    const Anbieterverzeichnis& verzeichnis;
    const Namensindex& namen;
    Tabellenquelle& quelle;

    // The provider a row was priced for; nullptr for an index outside the
    // directory.
    const Anbieter* Eigener(const Uebersichtszeile& zeile) const {
        if (zeile.anbieter < 0 || zeile.anbieter >= verzeichnis.anzahl()) {
            return nullptr;
        }
        return &verzeichnis.anbieter[static_cast<std::size_t>(zeile.anbieter)];
    }
    // The provider a cell names for a row: the first in directory order
    // with the name of the row's provider; -1 when there is none.
    int Genannter(const Uebersichtszeile& zeile) const {
        const Anbieter* eigener = Eigener(zeile);
        return eigener == nullptr ? -1 : namen.Suchen(eigener->Name);
    }
};

// Per minute billed by the second from the first second, without a fee.
bool ProSekunde(const Uebersichtszeile& zeile) {
    return zeile.mitTarif && zeile.sekundentakt;
}

// The price as the overview shows it (rounded, net when asked, in the
// unit of the run) read as a number: the cells compare and divide the
// prices they print, so that a figure matches the prices beside it.
double AngezeigterPreis(const Uebersichtszeile& zeile) {
    return zeile.mitTarif ? Wert(zeile.spalten[1]) : 0.0;
}

std::string Titelzeile(int spalten, const std::string& titel, const std::string& profil) {
    return "<tr><td align=center colspan=" + std::to_string(spalten + 1) + "><B><FONT SIZE=+2>" + titel +
           "&nbsp;</FONT></B> (" + HtmlText(profil) + ")</td></tr>";
}

// The row's price and billing texts as the cell writes them.
std::string Preisfragment(bool html, const Uebersichtszeile& zeile) {
    return html ? "</TD><TD align=right>&nbsp;<font size=-1>" + HtmlText(OhneRandblanks(zeile.spalten[1])) +
                      ",&nbsp;" + HtmlText(zeile.spalten[2]) + "</font>"
                : LcrText(OhneRandblanks(zeile.spalten[1])) + "\t" + LcrText(zeile.spalten[2]);
}

struct Kandidat {
    int anbieter = -1;
    std::string fragment;
    int marke = 0;
};

// The rows that may be written, with their marks. s counts overview rows
// from 1: the first row billed by the second, 0 when there is none.
std::vector<Kandidat> KandidatenSammeln(const Zellumfeld& u, const Zellaufruf& aufruf,
                                        const Uebersichtszeilen& zeilen, std::size_t s, Datum datum) {
    const bool html = u.o.typ != 4;
    const std::size_t n = zeilen.size();
    const std::size_t mGrenze = static_cast<std::size_t>(std::max(u.o.M, 0));
    // Without a per-second row only the M cheapest would be candidates, and
    // a provider as cheap as the M-th or the first would be dropped at
    // random by the sort order; it stays in the race.
    std::string fragmentM;
    if (s == 0 && n > 0) {
        fragmentM = Preisfragment(html, *zeilen[std::min(mGrenze, n) - (mGrenze > 0 ? 1 : 0)]);
    }
    std::vector<Kandidat> kandidaten;
    for (std::size_t z = 0; z < n; ++z) {
        const Uebersichtszeile& zeile = *zeilen[z];
        const Uebersichtszeile& erste = *zeilen[0];
        const std::size_t nr = z + 1;
        int marke = 0;
        if (nr <= s || (s > 0 && ProSekunde(zeile) && zeile.spalten[1] == zeilen[s - 1]->spalten[1])) {
            marke = 0;
        } else if (nr <= mGrenze) {
            marke = -1;
        } else if (s == 0 && zeile.spalten[1] == erste.spalten[1] && zeile.spalten[2] == erste.spalten[2]) {
            marke = -1;
        } else if (s == 0 && Preisfragment(html, zeile) == fragmentM) {
            marke = -1;
        } else {
            continue;
        }
        const int anbieter = zeile.mitTarif ? u.Genannter(zeile) : -1;
        if (anbieter < 0) {
            continue;
        }
        if (nr < s) {
            if (const auto tarif = u.quelle.Tarif(aufruf, anbieter)) {
                const double minuten =
                    Mindestminuten(AngezeigterPreis(zeile), AngezeigterPreis(*zeilen[s - 1]), *tarif,
                                   aufruf.start, u.o.Netto, u.o.anzeige, datum);
                marke = static_cast<int>(std::floor(minuten + 0.99));
            }
        }
        kandidaten.push_back({anbieter, Preisfragment(html, zeile), marke});
    }
    return kandidaten;
}

struct Auswahl {
    bool schreiben = false;
    bool fett = false;
};

// Whether candidate k (0 the cheapest) is written, and in bold.
Auswahl KandidatWaehlen(const Tabellenoptionen& o, const std::vector<Kandidat>& kandidaten, long long k,
                        std::size_t s) {
    const long long N = static_cast<long long>(kandidaten.size());
    const long long M = o.M;
    const long long S = static_cast<long long>(s);
    const Kandidat& kandidat = kandidaten[static_cast<std::size_t>(k)];
    const int m = kandidat.marke;
    const bool gleichErster = kandidat.fragment == kandidaten.front().fragment;
    bool T = false;
    Auswahl auswahl;
    if (!o.SekundenGenau) {
        T = k == 0 || gleichErster;
        const bool gleichMtem =
            M >= 1 && M - 1 < N && kandidat.fragment == kandidaten[static_cast<std::size_t>(M - 1)].fragment;
        auswahl.schreiben = T || k < M || gleichMtem;
    } else {
        T = k == 0 || m == 0 || m < kandidaten.front().marke || gleichErster;
        if (T) {
            auswahl.schreiben = true;
        } else if (k > S) {
            auswahl.schreiben = k <= M;
        } else {
            const long long q = k + N - S + 1;
            auswahl.schreiben = q < M || (m < 4 && q < 2 * M);
        }
    }
    auswahl.fett = k == 0 || (m >= 0 && T);
    return auswahl;
}

// A written candidate of an HTML cell: name or prefix, link, mark, price.
std::string HtmlTeil(const Tabellenoptionen& o, const Anbieter& anbieter, const Kandidat& kandidat,
                     bool fett) {
    const std::string& kennzahl = anbieter.AktuellerTarif.Kennzahl;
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
        teil += "</TD></TR><TR><TD>";
    }
    if (o.SekundenGenau && kandidat.marke > 0) {
        teil += "&nbsp;<font size=-1>&gt;" + std::to_string(kandidat.marke) + "</font>";
    }
    if (o.ZeigPreis != Preisanzeige::Keine) {
        teil += kandidat.fragment;
    }
    return teil;
}

std::string Stundenzelle(const Zellumfeld& u, const Tabellenspalte& spalte, const Zellaufruf& aufruf,
                         const Uebersichtszeilen& zeilen, Datum datum) {
    const bool html = u.o.typ != 4;
    std::size_t s = 0;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        if (ProSekunde(*zeilen[z])) {
            s = z + 1;
            break;
        }
    }
    const auto kandidaten = KandidatenSammeln(u, aufruf, zeilen, s, datum);
    std::string zelle =
        html ? "<table width=100% cellspacing=0 cellpadding=0>" : LcrText(spalte.zonentext) + "\t";
    for (std::size_t k = 0; k < kandidaten.size(); ++k) {
        const Auswahl auswahl = KandidatWaehlen(u.o, kandidaten, static_cast<long long>(k), s);
        if (!auswahl.schreiben) {
            continue;
        }
        const Anbieter& anbieter = u.verzeichnis.anbieter[static_cast<std::size_t>(kandidaten[k].anbieter)];
        if (html) {
            zelle +=
                "<TR><TD colspan=2>" + HtmlTeil(u.o, anbieter, kandidaten[k], auswahl.fett) + "</TD></TR>";
        } else {
            zelle += "\t" + LcrText(anbieter.AktuellerTarif.Kennzahl) + " " + LcrText(anbieter.Name) + "\t" +
                     kandidaten[k].fragment;
        }
    }
    if (html) {
        zelle += "</TABLE>";
    }
    return zelle;
}

// One cell of type 3: the M cheapest for a call of one length, with price
// and the difference to the provider compared with.
std::string Dauerzelle(const Zellumfeld& u, const Uebersichtszeilen& zeilen, const std::string& waehrung,
                       bool& vergleichGefunden) {
    const Tabellenoptionen& o = u.o;
    double v = 0;
    for (const Uebersichtszeile* zeile : zeilen) {
        const Anbieter* eigener = u.Eigener(*zeile);
        if (eigener != nullptr && eigener->Name == o.AnbieterVergleich) {
            v = AngezeigterPreis(*zeile);
            vergleichGefunden = true;
        }
    }
    std::string zelle = "<table cellpadding=0 cellspacing=0 width=100%>";
    for (std::size_t z = 0; z < zeilen.size() && z < static_cast<std::size_t>(std::max(o.M, 0)); ++z) {
        const Uebersichtszeile& zeile = *zeilen[z];
        const int anbieter = zeile.mitTarif ? u.Genannter(zeile) : -1;
        if (anbieter < 0) {
            continue;
        }
        zelle += "<tr><td align=left colspan=2>";
        if (o.M > 1) {
            zelle += std::to_string(z + 1) + ". ";
        }
        const Anbieter& eigener = *u.Eigener(zeile);
        std::string name;
        if (o.AnbieterZeigen == Anbieteranzeige::NetzNr) {
            name = HtmlText(eigener.AktuellerTarif.Kennzahl);
        } else if (o.AnbieterZeigen == Anbieteranzeige::Beides) {
            name = HtmlText(zeile.spalten[0]);
        } else {
            name = HtmlText(eigener.Name);
        }
        const std::string& homepage =
            u.verzeichnis.anbieter[static_cast<std::size_t>(anbieter)].AktuellerTarif.Homepage;
        if (!homepage.empty() && o.AnbieterLinks && LinkZielErlaubt(homepage)) {
            zelle += "<B>" + Verweis(homepage, name, "</A>") + "</B></TD>";
        } else {
            zelle += "<B>" + name + "</B></TD>";
        }
        if (o.ZeigPreis == Preisanzeige::NeueZeile) {
            zelle += "<tr>";
        }
        if (o.ZeigPreis != Preisanzeige::Keine) {
            zelle += "<td align=right>&nbsp;" + HtmlText(OhneRandblanks(zeile.spalten[1])) + "&nbsp;" +
                     waehrung + "</td>";
        }
        if (v > 0) {
            const double preis = AngezeigterPreis(zeile);
            zelle += "<td align=right>" +
                     std::to_string(static_cast<long long>(std::floor((preis - v) * 100 / v))) + "%</td>";
        }
    }
    return zelle + "</table>";
}

} // namespace

Anbieteranzeige AnbieteranzeigeAus(const Einstellungen& einstellungen) {
    switch (einstellungen.Zahl(Einstellung::AnbieterZeigen, 2)) {
    case 0:
        return Anbieteranzeige::Name;
    case 1:
        return Anbieteranzeige::NetzNr;
    default:
        return Anbieteranzeige::Beides;
    }
}

Preisanzeige PreisanzeigeAus(const Einstellungen& einstellungen) {
    switch (einstellungen.Zahl(Einstellung::ZeigPreis, 2)) {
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
    const double delta = ps - pn;
    const Zeitfenster& z = tarif.Fenster[static_cast<std::size_t>(ZeitfensterVon(tarif, start))];
    if (z.Takt1 > 1 && z.Takt2 == 1) {
        return ps == 0 ? 0 : (z.Takt1 * pn / 60) / ps;
    }
    const double mehrkosten = z.Takt2 == 1 ? z.Verbindungspreis : z.Minutenpreis / 60.0 * z.Takt2 / 2;
    if (delta == 0) {
        return 0;
    }
    return Wert(Geldtext(mehrkosten, {.inHundertsteln = true, .netto = netto}, anzeige, datum)) / delta;
}

Durchgang StundenTabelle(const Tabellenoptionen& o, const std::vector<Tabellenspalte>& spalten,
                         const std::string& titel, const Anbieterverzeichnis& verzeichnis, Datum datum,
                         Tabellenquelle& quelle) {
    Durchgang durchgang;
    durchgang.spalten = static_cast<int>(spalten.size());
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
    const Zellumfeld umfeld{o, verzeichnis, namen, quelle};
    for (int i = 0; i <= o.d; ++i) {
        const int stunde = (o.a + i) % 24;
        for (std::size_t c = 0; c < spalten.size(); ++c) {
            const Zellaufruf aufruf{&spalten[c], stunde * 3600.0, "", true};
            const auto zeilen = quelle.Uebersicht(aufruf);
            durchgang.zellen[c][static_cast<std::size_t>(i)] =
                Stundenzelle(umfeld, spalten[c], aufruf, zeilen, datum);
        }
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
    while (anfang <= liste.size()) {
        auto ende = liste.find(',', anfang);
        if (ende == std::string::npos) {
            ende = liste.size();
        }
        const std::string stueck = liste.substr(anfang, ende - anfang);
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
    const Zellumfeld umfeld{o, verzeichnis, namen, quelle};
    const std::string waehrung = Einheitentext({}, o.anzeige);
    for (int i = 0; i <= o.d; ++i) {
        const int stunde = (o.a + i) % 24;
        if (i == 0) {
            durchgang.kopf.push_back("<tr><th>Uhrzeit");
        }
        for (std::size_t j = 0; j < C; ++j) {
            const Zellaufruf aufruf{nullptr, stunde * 3600.0, (*dauern)[j], false};
            durchgang.zellen[j][static_cast<std::size_t>(i)] =
                Dauerzelle(umfeld, quelle.Uebersicht(aufruf), waehrung, durchgang.vergleichGefunden);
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
