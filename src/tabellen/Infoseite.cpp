/*
 * Builds the provider overview page in a Seitentext. It writes a header, then one table row per
 * provider with web link, info link, access code, sign-up, hotline and mail, then a news link and
 * the common page end from SeitenEnde. AnbieterWebLink and AnbieterInfoLink are also used for the
 * table legend. Every data text goes through HtmlText, and every link goes through Verweis,
 * HrefWert or Abfragewert.
 */
#include "tabellen/Infoseite.h"

#include "basis/Schreibweise.h"
#include "tabellen/Html.h"

namespace zarn {
namespace {

bool BeginntMitHttp(const std::string& adresse) {
    if (adresse.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = adresse[i];
        // OR-ing 0x20 lowers ASCII letters, so "HTTP" and "Http" match. Only these four letters
        // are checked; an address like "httpfoo.de" stays as it is, and Verweis then shows the
        // name without a link.
        if ((c | 0x20) != "http"[i]) {
            return false;
        }
    }
    return true;
}

std::string MitHttp(const std::string& adresse) {
    return BeginntMitHttp(adresse) ? adresse : "http://" + adresse;
}

std::string OhneRandblanks(const std::string& text) {
    // Blanks are trimmed at both ends; a text of only blanks gives "".
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos) {
        return {};
    }
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

} // namespace

std::string AnbieterWebLink(const Anbieter& anbieter) {
    const std::string& homepage = anbieter.AktuellerTarif.Homepage;
    const std::string name = HtmlText(anbieter.Name);
    // A homepage of 12 characters or fewer, an empty one included, leaves the name without a link.
    if (Zeichenzahl(homepage) > 12) {
        return Verweis(MitHttp(homepage), name, "</a>");
    }
    return name;
}

std::string AnbieterInfoLink(const Anbieter& anbieter, const std::string& host) {
    const std::string& tarif = anbieter.AktuellerTarif.Tarifname;
    // Only the displayed text is trimmed; the query below carries the tariff name as stored.
    std::string text = HtmlText(OhneRandblanks(tarif));
    if (Zeichenzahl(tarif) > 20) {
        text = "<font size=-1>" + text + "</font>";
    }
    // Host, name and tariff are each encoded with Abfragewert; the "&" between the parameters is
    // written as it is.
    return "<a href=http://" + Abfragewert(host) +
           "/php3/information.php3?career=" + Abfragewert(anbieter.Name) + "&modell=" + Abfragewert(tarif) +
           ">" + text + "</a>";
}

std::string Downloadadresse(const std::string& host) {
    // An empty host gives "", which as `downloadseite` means no link. Newsadresse has no such
    // case.
    return host.empty() ? std::string() : "https://" + host + "/downloads/zarn.php3";
}

std::string Newsadresse(const std::string& host) {
    return "https://" + host + "/zarn.php3";
}

void SeitenEnde(Seitentext& seite, const Seitenendedaten& ende) {
    const std::string titel = HtmlText(ende.programmtitel);
    // The download address is quoted and escaped but not checked with LinkZielErlaubt.
    const std::string programm = ende.downloadseite.empty()
                                     ? titel
                                     : "<A HREF=\"" + HtmlText(ende.downloadseite) + "\">" + titel + "</a>";
    seite.Zeile("<P>" + programm + ", ");
    const std::string hersteller = HtmlText(ende.hersteller);
    const std::string credit =
        ende.supportadresse.empty()
            ? hersteller
            : "<A HREF=\"mailto:" + HtmlText(ende.supportadresse) + "\">" + hersteller + "</a>";
    seite.Zeile("Stand: 04.6.2003, " + credit + ", Angaben ohne Gew&auml;hr");
    seite.Zeile("</body></html>");
}

Seitentext AnbieterInfoSeite(const Anbieterverzeichnis& verzeichnis, const std::string& host,
                             const Seitenendedaten& ende) {
    Seitentext seite;
    seite.Zeile("<HTML><HEAD><TITLE>Zarn Anbieter&uuml;bersicht</TITLE></HEAD>");
    seite.Zeile("<BODY><TABLE border=1 cellpadding=2>");
    seite.Zeile("<TR><TH>Anbieter<TH>Tarif<TH>Kennzahl<TH>Anmeldung<TH>Hotline<TH>Mail</TR>");
    for (const Anbieter& anbieter : verzeichnis.anbieter) {
        const TarifSatz& tarif = anbieter.AktuellerTarif;
        seite.Zeile("<TR><TD>" + AnbieterWebLink(anbieter) + "&nbsp;</TD>");
        seite.Zeile("<TD>" + AnbieterInfoLink(anbieter, host) + "&nbsp;</TD>");
        seite.Zeile("<TD>" + HtmlText(tarif.Kennzahl) + "&nbsp");
        // Providers of class 0 need no sign-up ("-"). A sign-up address longer than 12 characters
        // turns "-" into "möglich" and links the text.
        std::string anmeldung = anbieter.Anbieterklasse == 0 ? "-" : "notwendig";
        if (Zeichenzahl(tarif.Anmeldung) > 12) {
            if (anmeldung == "-") {
                anmeldung = "m&ouml;glich";
            }
            const std::string ziel = MitHttp(tarif.Anmeldung);
            // A target still refused after MitHttp keeps the text but without a link.
            seite.Zeile(LinkZielErlaubt(ziel) ? "<TD>" + Verweis(ziel, anmeldung, "</a>") + "</TD>"
                                              : "<TD>" + anmeldung + "</TD>");
        } else {
            seite.Zeile("<TD>" + anmeldung + "</TD>");
        }
        seite.Zeile("<TD>" + HtmlText(tarif.Hotline) + "&nbsp");
        const std::string mail = HtmlText(tarif.Mail);
        // An empty Mail gives exactly "mailto:", which LinkZielErlaubt refuses, so the cell gets
        // the empty text without a link.
        seite.Zeile("<TD>" + Verweis("mailto:" + tarif.Mail, mail, "</a>") + "&nbsp;</TD>");
        seite.Zeile("</TR>");
    }
    // Stueck leaves the line open, so "<P>" and the news link end up on one line.
    seite.Stueck("</TABLE><P>");
    seite.Zeile("<A HREF=" + HrefWert(Newsadresse(host)) + ">Aktuelle News</A><P>");
    SeitenEnde(seite, ende);
    return seite;
}

} // namespace zarn
