#include "bedienung/Tabellendialog.h"

#include "basis/Zahltext.h"

#include <algorithm>

namespace zarn {

std::array<bool, 8> ZonenAusEinstellung(const std::string& tabZonen) {
    std::array<bool, 8> an{};
    bool eine = false;
    for (std::size_t i = 0; i < kTabellenzonen.size(); ++i) {
        an[i] = tabZonen.find(std::to_string(kTabellenzonen[i]) + "|") != std::string::npos;
        eine = eine || an[i];
    }
    if (!eine) {
        an[1] = an[2] = an[4] = true;
    }
    return an;
}

int TagTypAusEinstellung(std::optional<int> tabTagTyp) {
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
    w.typ = std::clamp(e.Zahl(TabellenTyp, 1), 1, 4);
    w.zonen = ZonenAusEinstellung(e[TabZonen]);
    w.dauern = e[TabelleEinstellung].empty() ? "0:15,5:01,60:01" : e[TabelleEinstellung];
    w.vergleich = e[AnbieterVergleich];
    w.start = e[TabStart];
    w.stop = e[TabStop];
    w.tagTyp = TagTypAusEinstellung(e.Zahl(TabTagTyp));
    w.anbieter = AnbieteranzeigeAus(e);
    w.mindestens = e[MinAnbieter];
    w.sekundenGenau = e.Schalter(SekundenGenau);
    w.anbieterLinks = e.Schalter(AnbieterLinks);
    w.legende = e.Schalter(AnbieterLegende);
    w.preis = PreisanzeigeAus(e);
    w.anhaengen = e.Schalter(TabAnhaengen);
    w.browser = e.Schalter(StartBrowser);
    return w;
}

void TabellendialogSchreiben(Einstellungen& einstellungen, const Tabellendialogwerte& werte) {
    auto& e = einstellungen;
    e.ZahlSetzen(TabellenTyp, werte.typ);
    e[TabZonen] = ZonenAlsEinstellung(werte.zonen);
    e[TabelleEinstellung] = werte.dauern;
    e[AnbieterVergleich] = werte.vergleich;
    e[TabStart] = werte.start;
    e[TabStop] = werte.stop;
    e.ZahlSetzen(TabTagTyp, werte.tagTyp == 1 ? 1 : 0);
    e.ZahlSetzen(AnbieterZeigen, static_cast<long>(werte.anbieter));
    e[MinAnbieter] = werte.mindestens;
    e.SchalterSetzen(SekundenGenau, werte.sekundenGenau);
    e.SchalterSetzen(AnbieterLinks, werte.anbieterLinks);
    e.SchalterSetzen(AnbieterLegende, werte.legende);
    e.ZahlSetzen(ZeigPreis, static_cast<long>(werte.preis));
    e.SchalterSetzen(TabAnhaengen, werte.anhaengen);
    e.SchalterSetzen(StartBrowser, werte.browser);
}

std::optional<std::string> AnzahlKorrigieren(const std::string& text) {
    const double wert = ZahlAmAnfang(text).value_or(0);
    return (wert < 1 || wert > 99) ? std::optional<std::string>("2") : std::nullopt;
}

std::optional<std::string> StundeKorrigieren(const std::string& text) {
    const double wert = ZahlAmAnfang(text).value_or(0);
    return (wert < 1 || wert > 24) ? std::optional<std::string>("0") : std::nullopt;
}

} // namespace zarn
