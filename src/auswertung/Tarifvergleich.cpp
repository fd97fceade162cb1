#include "auswertung/Tarifvergleich.h"

#include <cmath>
#include <map>
#include <optional>

#include "bedienung/Protokoll.h"
#include "bedienung/Uebersicht.h"
#include "uebersicht/Uebersicht.h"
#include "basis/Zahltext.h"
#include "tariff/Zeittext.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"

namespace zarn {
namespace {

// Questions of the scratch state (a zone the number cannot give, a missing
// country file) are not the user's business in the middle of a run: the
// call then gets its marker.
class StillePlattform final : public PlattformOhneBenutzer {
public:
    Antwort Meldung(const std::string&, Symbol, Knoepfe knoepfe, const std::string&) override {
        return knoepfe == Knoepfe::OkAbbrechen ? Antwort::Abbrechen : Antwort::Nein;
    }
};

// The amount of the price label's text, two decimals in the display
// currency, as the text would read back; without making the text where the
// amount is in the range the text shows plainly.
double Labelbetrag(double euro, const Anzeigeeinstellungen& anzeige, Datum datum) {
    const double wert = !anzeige.EUR ? euro * kDmProEuro : euro;
    const double hundertstel = std::floor(100.0 * wert + 0.500000001);
    if (hundertstel >= 0 && hundertstel < 1e13) {
        return hundertstel / 100.0;
    }
    return ZahlAmAnfang(Geldtext(euro, false, false, false, anzeige, datum, true)).value_or(0);
}

class Tarifvergleich final : public Vergleichsrechner, public Mehrfachvergleich {
public:
    Tarifvergleich(const Anwendung& anwendung, int anbieter, std::vector<int> mehrere = {})
        : anwendung_(anwendung.programmordner, plattform_, anwendung.uhr), anbieter_(anbieter),
          mehrere_(std::move(mehrere)) {
        anwendung_.verzeichnis = anwendung.verzeichnis;
        anwendung_.einstellungen = anwendung.einstellungen;
        anwendung_.iniDatei = anwendung.iniDatei;
        anwendung_.auswahl = anwendung.auswahl;
        anwendung_.fenster = anwendung.fenster;
        anwendung_.zonen = anwendung.zonen;
        anwendung_.letztesRechendatum = anwendung.letztesRechendatum;
        // One run prices up to a year of calls on one state of the tariff
        // files; asking the file system for each call would cost more than
        // the pricing. The next run makes a new copy and sees a new file.
        anwendung_.tarifdaten.anbieterDat.Festhalten();
        anwendung_.tarifdaten.tarifeDat.Festhalten();
        auto& f = anwendung_.fenster;
        f.UhrLaeuft = false;
        f.JetztModus = false;
        f.PartnerAendern = false;
        // The comparison wants the gross price of the label.
        f.Netto = false;
        f.AnbieterAuto = anbieter < 0 ? 1 : 0;
        optionen_ = HauptfensterOptionen(anwendung, false, Aufrufart::Hauptfenster);
        optionen_.netto = false;
        optionen_.sortiert = false;
        optionen_.nurBetrag = true;
        optionen_.uebersicht = anbieter < 0;
        optionen_.anbieter = anbieter;
        anzeige_ = anwendung.Anzeige();
    }

    Vergleichspreis Preis(const Vergleichsgespraech& g) override {
        auto& f = anwendung_.fenster;
        if (anbieter_ >= 0 &&
            (anbieter_ >= anwendung_.verzeichnis.anzahl() || anbieter_ >= f.AnbieterWahl.anzahl())) {
            return {0, Vergleichsmarke::NichtWaehlbar};
        }
        const auto ort = Zone(g);
        if (!ort) {
            return {0, Vergleichsmarke::ZoneUnbekannt};
        }
        const Uebersichtsergebnis ergebnis =
            UebersichtRechnen(anwendung_.tarifdaten, Beschreibung(g, *ort), optionen_);
        if (!ergebnis.mitTarif()) {
            return {0, Vergleichsmarke::KeinTarif};
        }
        return {Labelbetrag(ergebnis.angezeigterBetrag, anzeige_, g.datum), Vergleichsmarke::Keine};
    }

    void Preise(const Vergleichsgespraech& g, std::vector<Vergleichspreis>& preise) override {
        auto& f = anwendung_.fenster;
        preise.assign(mehrere_.size(), Vergleichspreis{});
        const auto ort = Zone(g);
        std::optional<Preisvergleich> vergleich;
        if (ort) {
            vergleich = PreiseRechnen(anwendung_.tarifdaten, Beschreibung(g, *ort), optionen_);
        }
        for (std::size_t k = 0; k < mehrere_.size(); ++k) {
            const int a = mehrere_[k];
            if (a >= 0 && (a >= anwendung_.verzeichnis.anzahl() || a >= f.AnbieterWahl.anzahl())) {
                preise[k].marke = Vergleichsmarke::NichtWaehlbar;
                continue;
            }
            if (!vergleich) {
                preise[k].marke = Vergleichsmarke::ZoneUnbekannt;
                continue;
            }
            const auto& betrag = a < 0 ? vergleich->guenstigster
                                 : static_cast<std::size_t>(a) < vergleich->anbieter.size()
                                     ? vergleich->anbieter[static_cast<std::size_t>(a)]
                                     : std::optional<double>();
            if (!betrag) {
                preise[k].marke = Vergleichsmarke::KeinTarif;
                continue;
            }
            preise[k].betrag = Labelbetrag(*betrag, anzeige_, g.datum);
        }
    }

private:
    struct Ort {
        int zone = 0;
        AuslandsTarifgruppeFn auslandsgruppe;
    };

    Gespraechsbeschreibung Beschreibung(const Vergleichsgespraech& g, const Ort& ort) const {
        Gespraechsbeschreibung gespraech;
        gespraech.datum = g.datum;
        gespraech.start = std::fmod(g.start, 86400.0);
        gespraech.dauer = g.dauer;
        gespraech.zone = ort.zone;
        gespraech.auslandsgruppe = ort.auslandsgruppe;
        gespraech.eigeneVorwahl = anwendung_.fenster.OrtVon.text;
        return gespraech;
    }

    // The zone the main window would take for the call: the first partner
    // whose name begins with the logged one (a name cut to 20 characters in
    // the log still finds the longer one), else the zone option whose
    // caption is the zone text. Found once per partner or zone text.
    std::optional<Ort> Zone(const Vergleichsgespraech& g) {
        auto& f = anwendung_.fenster;
        int partner = -1;
        if (!g.name.empty()) {
            for (int i = 0; i < f.LogPartner.anzahl(); ++i) {
                if (f.LogPartner.eintraege[static_cast<std::size_t>(i)].starts_with(g.name)) {
                    partner = i;
                    break;
                }
            }
        }
        const std::string schluessel = partner >= 0 ? "P" + std::to_string(partner) : "Z" + g.zone;
        if (const auto it = orte_.find(schluessel); it != orte_.end()) {
            return it->second;
        }
        std::optional<Ort> ort;
        if (partner >= 0) {
            LogPartnerWaehlen(anwendung_, partner);
            ort = Ort{f.AktuelleZone, AuslandsTarifgruppeFunktion(anwendung_)};
        } else if (!g.zone.empty()) {
            for (int z = 0; z < kZonenzahl; ++z) {
                if (OhneZugriffstaste(Zonenbeschriftung(z)) == g.zone) {
                    f.LogPartner.text.clear();
                    f.LogPartner.gewaehlt = -1;
                    f.ZoneAutomatisch = false;
                    GebuehrenClick(anwendung_, z);
                    ort = Ort{f.AktuelleZone, AuslandsTarifgruppeFunktion(anwendung_)};
                    break;
                }
            }
        }
        orte_.emplace(schluessel, ort);
        return ort;
    }

    StillePlattform plattform_;
    Anwendung anwendung_;
    int anbieter_;
    std::vector<int> mehrere_;
    Uebersichtsoptionen optionen_;
    Anzeigeeinstellungen anzeige_;
    std::map<std::string, std::optional<Ort>> orte_;
};

} // namespace

std::unique_ptr<Vergleichsrechner> TarifvergleichBauen(const Anwendung& anwendung, int anbieter) {
    return std::make_unique<Tarifvergleich>(anwendung, anbieter);
}

std::unique_ptr<Mehrfachvergleich> MehrfachvergleichBauen(const Anwendung& anwendung,
                                                          std::vector<int> anbieter) {
    return std::make_unique<Tarifvergleich>(anwendung, -1, std::move(anbieter));
}

} // namespace zarn
