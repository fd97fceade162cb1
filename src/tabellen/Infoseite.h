#pragma once
// The provider info page info.htm and the two links per provider that the
// table legend uses as well: the provider's own web site and its entry on
// the tariff service's information page.

#include "tabellen/Seitentext.h"
#include "tarif/Anbieterverzeichnis.h"

#include <string>

namespace zarn {

// What the common end of generated pages names: the program title, the
// download page ("" = no link), the support address ("" = no link) and the
// maker credit.
struct Seitenendedaten {
    std::string programmtitel;
    std::string downloadseite;
    std::string supportadresse;
    std::string hersteller;
};

// The provider's name, linked to its Homepage when that is longer than 12
// characters ("http://" put in front unless it begins with "HTTP").
std::string AnbieterWebLink(const Anbieter& anbieter);

// The link to the provider's entry on the tariff service's site `host`.
std::string AnbieterInfoLink(const Anbieter& anbieter, const std::string& host);

// The common end of generated pages.
void SeitenEnde(Seitentext& seite, const Seitenendedaten& ende);

// The whole info page for every provider of the directory; `host` is the
// tariff service's web site.
Seitentext AnbieterInfoSeite(const Anbieterverzeichnis& verzeichnis, const std::string& host,
                             const Seitenendedaten& ende);

// Download page and news page of the tariff service's site.
std::string Downloadadresse(const std::string& host);
std::string Newsadresse(const std::string& host);

} // namespace zarn
