#pragma once
// The whole overview of a described call for scripts and spreadsheets
// (/LISTE): every provider the overview shows, cheapest first as the window
// lists them, each with its dial prefix, tariff, value in euro at full
// precision and as shown, billing intervals and the row's rest text. The
// JSON form puts the description of the call in front of the rows.

#include "basis/Listenausgabe.h"
#include "tarif/Anbieterverzeichnis.h"
#include "uebersicht/Uebersichtsergebnis.h"

#include <string>
#include <vector>

namespace zarn {

// The rows of `ergebnis` in price order. `taktung` is the same call priced
// per minute (or `ergebnis` itself when that is per minute): its rows carry
// each provider's billing intervals at the start of the call. `gewaehlt`
// marks the provider the window selects (the cheapest, or the one of /A:).
Liste UebersichtAlsListe(const Uebersichtsergebnis& ergebnis, const Uebersichtsergebnis& taktung,
                         const Anbieterverzeichnis& tarife, int gewaehlt);

// The list in the chosen form; `kopf` describes the call (JSON only).
std::string UebersichtslisteText(const Liste& liste, const std::vector<Listenfeld>& kopf,
                                 Listenformat format);

} // namespace zarn
