/*
 * Builds a Vergleichsgrundlage from the application and the main window as they stand and hands it
 * to the comparison builders. The grundlage is valid only while the application is unchanged, so
 * each builder makes a fresh one per call.
 */
#include "bedienung/Vergleichsgrundlage.h"

#include "bedienung/Hauptuebersicht.h"

namespace zarn {

// The options come from HauptfensterOptionen for the main window, with false as its second
// argument. The partner names and slots are taken from the window's LogPartner box.
Vergleichsgrundlage VergleichsgrundlageAus(const Anwendung& anwendung) {
    const auto& f = anwendung.fenster;
    return Vergleichsgrundlage{
        .tarifdaten = anwendung.tarifdaten,
        .zonen = anwendung.zonen,
        .partnernamen = f.LogPartner.eintraege,
        .partnerslots = f.LogPartner.daten,
        .partner = anwendung.partner,
        .optionen = HauptfensterOptionen(anwendung, false, Aufrufart::Hauptfenster),
        .anzeige = anwendung.Anzeige(),
        .waehlbareAnbieter = f.AnbieterWahl.anzahl(),
        .zone = f.AktuelleZone,
        .eigeneVorwahl = f.OrtVon.text,
        .laender = f.TarifWahl.eintraege,
        .land = f.TarifWahl.gewaehlt,
        .auslandWahl = anwendung.einstellungen[Einstellung::AuslandWahl],
    };
}

// Each box entry is paired with its stored number, and entries whose data yield no number are left
// out. So three entries, one of them without a number, give two Partnernummer.
std::vector<Partnernummer> Partnernummern(const Anwendung& anwendung) {
    const auto& box = anwendung.fenster.LogPartner;
    std::vector<Partnernummer> partner;
    for (std::size_t i = 0; i < box.eintraege.size(); ++i) {
        // A box with fewer slots than entries reads slot 0 for the rest. For example, with three
        // entries and two slots, the third entry uses slot 0.
        const int slot = i < box.daten.size() ? box.daten[i] : 0;
        Partnerdaten d = PartnerDatenZerlegen(box.eintraege[i], anwendung.partner.Daten(slot));
        if (!d.nummer.empty()) {
            partner.push_back({box.eintraege[i], std::move(d.nummer)});
        }
    }
    return partner;
}

std::unique_ptr<Vergleichsrechner> TarifvergleichBauen(const Anwendung& anwendung, int anbieter) {
    return TarifvergleichBauen(VergleichsgrundlageAus(anwendung), anbieter);
}

std::unique_ptr<Mehrfachvergleich> MehrfachvergleichBauen(const Anwendung& anwendung,
                                                          std::vector<int> anbieter) {
    return MehrfachvergleichBauen(VergleichsgrundlageAus(anwendung), std::move(anbieter));
}

} // namespace zarn
