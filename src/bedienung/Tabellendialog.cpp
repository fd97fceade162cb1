/*
 * Moves the table dialog's values between the stored settings and a Tabellendialogwerte, and
 * checks two text fields when they are left. TabellendialogLesen fills defaults and keeps values
 * in range, and TabellendialogSchreiben stores each field back under the same setting. The zone
 * boxes go through a "number|" text built and read by the two zone helpers, so a stored text read
 * and written again keeps the same ticks.
 */
#include "bedienung/Tabellendialog.h"

#include "basis/Zahltext.h"

#include <algorithm>

namespace zarn {

std::array<bool, 8> ZonenAusEinstellung(const std::string& tabZonen) {
    std::array<bool, 8> an{};
    bool eine = false;
    // Box i belongs to zone kTabellenzonen[i]. An empty or unmatched text ticks nothing in the
    // loop, so `eine` stays false.
    for (std::size_t i = 0; i < kTabellenzonen.size(); ++i) {
        an[i] = tabZonen.find(std::to_string(kTabellenzonen[i]) + "|") != std::string::npos;
        eine = eine || an[i];
    }
    if (!eine) {
        // These are box indices, not zone numbers: boxes 1, 2 and 4 are zones 1, 3 and 6 in
        // kTabellenzonen.
        an[1] = an[2] = an[4] = true;
    }
    return an;
}

int TagTypAusEinstellung(std::optional<int> tabTagTyp) {
    // An empty optional never equals 1. So nullopt, 0, 2 or -5 all give 0, and only 1 gives 1.
    return tabTagTyp == 1 ? 1 : 0;
}

std::string ZonenAlsEinstellung(const std::array<bool, 8>& angekreuzt) {
    std::string text;
    for (std::size_t i = 0; i < kTabellenzonen.size(); ++i) {
        if (angekreuzt[i]) {
            text += std::to_string(kTabellenzonen[i]) + "|";
        }
    }
    return text;
}

Tabellendialogwerte TabellendialogLesen(const Einstellungen& einstellungen) {
    const auto& e = einstellungen;
    Tabellendialogwerte w;
    // The stored type is clamped to 1 .. 4, with 1 when none is stored: 7 gives 4 and 0 gives 1.
    w.typ = std::clamp(e.Zahl(Einstellung::TabellenTyp, 1), 1, 4);
    w.zonen = ZonenAusEinstellung(e[Einstellung::TabZonen]);
    // No stored lengths show the three lengths 0:15, 5:01 and 60:01.
    w.dauern = e[Einstellung::Tabelle].empty() ? "0:15,5:01,60:01" : e[Einstellung::Tabelle];
    w.vergleich = e[Einstellung::AnbieterVergleich];
    w.start = e[Einstellung::TabStart];
    w.stop = e[Einstellung::TabStop];
    w.tagTyp = TagTypAusEinstellung(e.Zahl(Einstellung::TabTagTyp));
    w.anbieter = AnbieteranzeigeAus(e);
    w.mindestens = e[Einstellung::MinAnbieter];
    w.sekundenGenau = e.Schalter(Einstellung::SekundenGenau);
    w.anbieterLinks = e.Schalter(Einstellung::AnbieterLinks);
    w.legende = e.Schalter(Einstellung::AnbieterLegende);
    w.preis = PreisanzeigeAus(e);
    w.anhaengen = e.Schalter(Einstellung::TabAnhaengen);
    w.browser = e.Schalter(Einstellung::StartBrowser);
    return w;
}

void TabellendialogSchreiben(Einstellungen& einstellungen, const Tabellendialogwerte& werte) {
    auto& e = einstellungen;
    e.ZahlSetzen(Einstellung::TabellenTyp, werte.typ);
    e[Einstellung::TabZonen] = ZonenAlsEinstellung(werte.zonen);
    e[Einstellung::Tabelle] = werte.dauern;
    e[Einstellung::AnbieterVergleich] = werte.vergleich;
    e[Einstellung::TabStart] = werte.start;
    e[Einstellung::TabStop] = werte.stop;
    // Any value other than 1 is stored as 0, matching what TagTypAusEinstellung reads back.
    e.ZahlSetzen(Einstellung::TabTagTyp, werte.tagTyp == 1 ? 1 : 0);
    e.ZahlSetzen(Einstellung::AnbieterZeigen, static_cast<long>(werte.anbieter));
    e[Einstellung::MinAnbieter] = werte.mindestens;
    e.SchalterSetzen(Einstellung::SekundenGenau, werte.sekundenGenau);
    e.SchalterSetzen(Einstellung::AnbieterLinks, werte.anbieterLinks);
    e.SchalterSetzen(Einstellung::AnbieterLegende, werte.legende);
    e.ZahlSetzen(Einstellung::ZeigPreis, static_cast<long>(werte.preis));
    e.SchalterSetzen(Einstellung::TabAnhaengen, werte.anhaengen);
    e.SchalterSetzen(Einstellung::StartBrowser, werte.browser);
}

std::optional<std::string> AnzahlKorrigieren(const std::string& text) {
    // Text without a leading number counts as 0 and so is corrected: "abc" and "" become "2", and
    // "150" too. "5x" stays.
    const double wert = ZahlAmAnfang(text).value_or(0);
    return (wert < 1 || wert > 99) ? std::optional<std::string>("2") : std::nullopt;
}

std::optional<std::string> StundeKorrigieren(const std::string& text) {
    const double wert = ZahlAmAnfang(text).value_or(0);
    // "25" and "" become "0"; "7" stays, and so does "24".
    return (wert < 1 || wert > 24) ? std::optional<std::string>("0") : std::nullopt;
}

} // namespace zarn
