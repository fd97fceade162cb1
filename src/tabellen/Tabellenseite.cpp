/*
 * Helpers for writing the tariff tables. Wochentagsnummer and TagSuchen find the working day or
 * Saturday a table is computed for, skipping holidays. StundenzeilenSchreiben turns one pass of
 * hourly cells into HTML rows, merging equal neighbours with rowspan and colspan.
 * TextzeilenSchreiben gives the same cells as tab-separated lines. DurchgangsfussSchreiben closes
 * each pass, and TabellenFuss ends the page with the provider legend, a VAT note and SeitenEnde.
 */
#include "tabellen/Tabellenseite.h"

#include "tabellen/Html.h"
#include "tarif/Geldtext.h"

#include <string_view>

namespace zarn {

void DateinameBereinigen(std::string& name) {
    // This is the same set of characters as in the log file names. It is applied to the bytes as
    // given, without any code page conversion.
    static constexpr std::string_view kVerboten = " +/\\*?,.;:{}[]()";
    std::string rein;
    for (const char c : name) {
        if (kVerboten.find(c) == std::string_view::npos) {
            rein += c;
        }
    }
    name = std::move(rein);
}

int Wochentagsnummer(Datum datum) {
    // c_encoding counts Sunday as 0, so the result runs from Sunday = 1 to Saturday = 7.
    return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(datum)).c_encoding()) + 1;
}

Datum TagSuchen(Datum datum, int art) {
    // A year holds Saturdays and working days within a few days; the bound
    // only guards against a date the calendar cannot step.
    for (int schritt = 0; schritt < 400 && datum.ok(); ++schritt) {
        const int tag = Wochentagsnummer(datum);
        // Kind 1 wants Monday (2) to Friday (6); any other kind wants Saturday (7). From a
        // Saturday, kind 1 steps to Monday, or to Tuesday when that Monday is a holiday.
        const bool passt = art == 1 ? (tag >= 2 && tag <= 6) : tag == 7;
        if (passt && TarifTagtyp(datum) != Feiertag) {
            return datum;
        }
        datum = Datum(std::chrono::sys_days(datum) + std::chrono::days(1));
    }
    // After 400 steps, or once the date is no longer valid, the last date reached is returned
    // unchecked.
    return datum;
}

void StundenzeilenSchreiben(Seitentext& seite, const Durchgang& durchgang, int a, int d) {
    // zellen[c][i] is column c at hour position i, which stands for hour (a + i) % 24, for i from
    // 0 to d.
    const std::size_t C = durchgang.zellen.size();
    // Groups: the first hour position of each run of equal rows.
    std::vector<int> gruppen;
    // A row starts a new group when any column differs from the group's first row, e.g. positions
    // 0-5 equal and 6 different give groups {0, 6}.
    for (int i = 0; i <= d; ++i) {
        bool neu = gruppen.empty();
        for (std::size_t c = 0; c < C && !neu; ++c) {
            neu = durchgang.zellen[c][static_cast<std::size_t>(i)] !=
                  durchgang.zellen[c][static_cast<std::size_t>(gruppen.back())];
        }
        if (neu) {
            gruppen.push_back(i);
        }
    }
    const std::size_t G = gruppen.size();
    // The cell text of each group and column; emptied when merged.
    std::vector<std::vector<std::string>> text(G, std::vector<std::string>(C));
    for (std::size_t g = 0; g < G; ++g) {
        for (std::size_t c = 0; c < C; ++c) {
            text[g][c] = durchgang.zellen[c][static_cast<std::size_t>(gruppen[g])];
        }
    }
    for (std::size_t g = 0; g < G; ++g) {
        // With a = 18, groups {0, 6} and d = 11, the rows read 18:00-23:59 and 0:00-5:59.
        const int erste = (a + gruppen[g]) % 24;
        const int letzte = (a + (g + 1 < G ? gruppen[g + 1] - 1 : d)) % 24;
        seite.Stueck("<tr><td align=center>" + std::to_string(erste) + ":00<BR><font size=-1>- " +
                     std::to_string(letzte) + ":59</font>");
        for (std::size_t c = 0; c < C; ++c) {
            const std::string zelle = text[g][c];
            // An emptied cell is already covered by an earlier span, so it gets no td of its own.
            if (zelle.empty()) {
                continue;
            }
            std::size_t zeilen = 1;
            // The span first grows downward, over later groups of the same column with the same
            // text, clearing them.
            while (g + zeilen < G && text[g + zeilen][c] == zelle) {
                text[g + zeilen][c].clear();
                ++zeilen;
            }
            // A neighbour joins only when it holds the same text in every
            // row of the span; otherwise its own cells would be lost.
            std::size_t spalten = 1;
            while (c + spalten < C) {
                bool gleich = true;
                for (std::size_t r = g; r < g + zeilen && gleich; ++r) {
                    gleich = text[r][c + spalten] == zelle;
                }
                if (!gleich) {
                    break;
                }
                for (std::size_t r = g; r < g + zeilen; ++r) {
                    text[r][c + spalten].clear();
                }
                ++spalten;
            }
            // E.g. a text covering two groups and three columns is written as "rowspan=2
            // colspan=3".
            seite.Zeile("<td rowspan=" + std::to_string(zeilen) + " colspan=" + std::to_string(spalten) +
                        ">" + zelle);
        }
    }
}

void DurchgangsfussSchreiben(Seitentext& seite, int typ, const std::string& datumstext,
                             const Tabellenoptionen& o) {
    seite.Zeile("</table>");
    seite.Stueck("Tarife am " + HtmlText(datumstext));
    // Only types 1 and 2 get the note on prices and codes; other types get just the date.
    if (typ == 1 || typ == 2) {
        if (o.ZeigPreis != Preisanzeige::Keine) {
            seite.Zeile(std::string(": Angegeben sind der Preis in <b>") +
                        (o.anzeige.EUR ? "Euro Cent" : "Pfennig") +
                        " pro Minute</b> und der Abrechnungstakt.");
        } else {
            seite.Zeile(" sortiert nach Minutenpreisen, g&uuml;nstigster Anbieter zuerst.");
        }
        seite.Stueck("<br>W&auml;hle <b>fettgedruckte</b> Kennzahl");
        if (o.SekundenGenau) {
            seite.Stueck(" mit passender Gespr&auml;chsl&auml;nge (<B>&gt;x</B> hei&szlig;t <B>mindestens x "
                         "Minuten</B>)");
        }
        seite.Zeile(", bei besetzt auch andere Kennzahlen versuchen.");
    }
    seite.Zeile("<P>");
}

void TextzeilenSchreiben(Seitentext& seite, const Durchgang& durchgang, int a, int d, int wochentag) {
    for (const auto& spalte : durchgang.zellen) {
        for (int i = 0; i <= d; ++i) {
            seite.Zeile(std::to_string((a + i) % 24) + ":00\t" + std::to_string(wochentag) + "\t" +
                        spalte[static_cast<std::size_t>(i)]);
        }
    }
}

void TabellenFuss(Seitentext& seite, const Anbieterverzeichnis& verzeichnis, const Fussdaten& fuss) {
    seite.Zeile("<P>");
    seite.Zeile("Die G&uuml;ltigkeit der Tariftabellen kann durch Sondertarife (z.B. Weihnachten) zeitlich "
                "beschr&auml;nkt sein.");
    if (fuss.legendeZeigen) {
        seite.Stueck("Anbieter: ");
        bool erster = true;
        for (const int i : fuss.legende) {
            // Legend indexes outside the directory are skipped, and the comma is written only
            // between entries that are actually shown.
            if (i < 0 || i >= verzeichnis.anzahl()) {
                continue;
            }
            const Anbieter& anbieter = verzeichnis.anbieter[static_cast<std::size_t>(i)];
            seite.Stueck((erster ? "" : ", ") + AnbieterWebLink(anbieter) + "&nbsp;(" +
                         AnbieterInfoLink(anbieter, fuss.host) + ")");
            erster = false;
        }
        seite.Zeile(". ");
    }
    if (fuss.ZeigPreis != Preisanzeige::Keine) {
        seite.Stueck("Alle Preise ");
        if (fuss.netto) {
            seite.Stueck("netto ohne");
        } else {
            // A factor below 1.155 reads as 15 %, otherwise 16 %, e.g. 1.15 gives "15" and 1.16
            // gives "16".
            seite.Stueck("inkl. " + std::string(Mehrwertsteuerfaktor(fuss.datum) < 1.155 ? "15" : "16") +
                         "%");
        }
        seite.Zeile(" MwSt. ");
    }
    // The comparison note appears only for type 3 and only when the comparison tariff was found.
    if (fuss.typ == 3 && fuss.vergleichGefunden) {
        seite.Zeile(" In Prozent die Abweichung zum Vergleichstarif von " + HtmlText(fuss.AnbieterVergleich) +
                    ". ");
    }
    SeitenEnde(seite, fuss.ende);
}

} // namespace zarn
