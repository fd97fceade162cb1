#include "auswertung/Tarifvergleich.h"

#include <cmath>

#include "bedienung/Protokoll.h"
#include "bedienung/Uebersicht.h"
#include "basis/Zahltext.h"
#include "tariff/Zeittext.h"
#include "bedienung/Laender.h"
#include "bedienung/Partner.h"

namespace zarn {
namespace {

// Questions of the scratch state (a zone the number cannot give, a missing
// country file) are not the user's business in the middle of a run: the
// call then gets its marker.
class StillePlattform final : public Plattform {
public:
    Antwort Meldung(const std::string&, Symbol, Knoepfe knoepfe, const std::string&) override {
        return knoepfe == Knoepfe::OkAbbrechen ? Antwort::Abbrechen : Antwort::Nein;
    }
    std::optional<std::string> Eingabe(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ZwischenablageLesen() override { return std::nullopt; }
    bool ZwischenablageSchreiben(const std::string&) override { return false; }
    std::optional<std::filesystem::path> DateiSpeichernWaehlen(const std::string&, const std::string&,
                                                               const std::string&) override {
        return std::nullopt;
    }
    bool Oeffnen(const std::string&) override { return false; }
};

class Tarifvergleich final : public Vergleichsrechner {
public:
    Tarifvergleich(const Kern& kern, int anbieter)
        : kern_(kern.programmordner, plattform_, kern.uhr), anbieter_(anbieter) {
        kern_.verzeichnis = kern.verzeichnis;
        kern_.einstellungen = kern.einstellungen;
        kern_.iniDatei = kern.iniDatei;
        kern_.auswahl = kern.auswahl;
        kern_.fenster = kern.fenster;
        kern_.letztesRechendatum = kern.letztesRechendatum;
        auto& f = kern_.fenster;
        f.UhrLaeuft = false;
        f.JetztModus = false;
        f.PartnerAendern = false;
        // The comparison wants the gross price of the label.
        f.Netto = false;
        f.AnbieterAuto = anbieter < 0 ? 1 : 0;
    }

    Vergleichspreis Preis(const Vergleichsgespraech& g) override {
        auto& f = kern_.fenster;
        f.Zeit[0].text = SekundenInUhrzeit(std::llround(g.start));
        f.ZarnDatum.text = DatumAlsText(g.datum);
        f.Dauer.text = SekundenInDauerText(g.dauer);

        // The first partner whose name begins with the logged one: a name
        // cut to 20 characters in the log still finds the longer one.
        int partner = -1;
        if (!g.name.empty()) {
            for (int i = 0; i < f.LogPartner.anzahl(); ++i) {
                if (f.LogPartner.eintraege[static_cast<std::size_t>(i)].starts_with(g.name)) {
                    partner = i;
                    break;
                }
            }
        }
        if (partner >= 0) {
            LogPartnerWaehlen(kern_, partner);
        }

        if (anbieter_ >= 0) {
            if (anbieter_ >= kern_.verzeichnis.anzahl() || anbieter_ >= f.AnbieterWahl.anzahl()) {
                return {0, Vergleichsmarke::NichtWaehlbar};
            }
            f.AnbieterAuto = 0;
            f.AnbieterWahl.Waehlen(anbieter_);
        } else {
            f.AnbieterAuto = 1;
        }

        bool ok = partner >= 0;
        if (!ok && !g.zone.empty()) {
            for (int z = 0; z < kZonenzahl; ++z) {
                if (OhneZugriffstaste(Zonenbeschriftung(z)) == g.zone) {
                    f.LogPartner.text.clear();
                    f.LogPartner.gewaehlt = -1;
                    f.ZoneAutomatisch = false;
                    GebuehrenClick(kern_, z);
                    ok = true;
                    break;
                }
            }
        }
        if (!ok) {
            return {0, Vergleichsmarke::ZoneUnbekannt};
        }
        UebersichtBerechnen(kern_, false, Aufrufart::Hauptfenster);
        f.NeuBerechnen = false;
        if (kern_.uebersicht.gueltigkeitstext.empty()) {
            return {0, Vergleichsmarke::KeinTarif};
        }
        // The value of the label's text: two decimals in the display currency.
        const std::string text =
            Geldtext(kern_.uebersicht.angezeigterBetrag, false, false, false, kern_.Anzeige(), g.datum, true);
        return {ZahlAmAnfang(text).value_or(0), Vergleichsmarke::Keine};
    }

private:
    StillePlattform plattform_;
    Kern kern_;
    int anbieter_;
};

} // namespace

std::unique_ptr<Vergleichsrechner> TarifvergleichBauen(const Kern& kern, int anbieter) {
    return std::make_unique<Tarifvergleich>(kern, anbieter);
}

} // namespace zarn
