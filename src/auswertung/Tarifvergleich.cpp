#include "auswertung/Tarifvergleich.h"

#include "basis/Zahltext.h"
#include "protokolle/Logzeile.h"
#include "tarif/Zeittext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace zarn {
namespace {

// The amount of the price label's text, two decimals in the display
// currency, as the text would read back; without making the text where the
// amount is in the range the text shows plainly.
double Labelbetrag(double euro, const Anzeigeeinstellungen& anzeige, Datum datum) {
    const double wert = !anzeige.EUR ? euro * kDmProEuro : euro;
    const double hundertstel = std::floor(100.0 * wert + 0.500000001);
    if (hundertstel >= 0 && hundertstel < 1e13) {
        return hundertstel / 100.0;
    }
    return ZahlAmAnfang(Geldtext(euro, {}, anzeige, datum)).value_or(0);
}

// The main window's zone choice, played through on copies: a chosen
// partner's number, zone and country, or a zone option, change zone,
// country and own area code exactly as they would change the window's, and
// each choice builds on the one before (the country last chosen abroad is
// taken again when a zone alone is given). Questions are answered as a
// silent user would: two countries sharing a code keep the first.
class Zonenwahl {
public:
    explicit Zonenwahl(const Vergleichsgrundlage& g)
        : zonen_(g.zonen), zone_(g.zone), eigeneVorwahl_(g.eigeneVorwahl), laender_(g.laender), land_(g.land),
          auslandWahl_(g.auslandWahl) {}

    int zone() const { return zone_; }
    const std::string& eigeneVorwahl() const { return eigeneVorwahl_; }
    AuslandsTarifgruppeFn Auslandsgruppe() { return zonen_.AuslandsTarifgruppen(zonen_.Laenderzeile(land_)); }

    // A zone option chosen.
    void Gebuehren(int zone) {
        if (zone < 0 || zone >= kZonenzahl) {
            return;
        }
        if (zone == ZoneService) {
            Gebuehren(ZoneNah);
            return;
        }
        zone_ = zone;
        if (zone != ZoneAusland) {
            return;
        }
        // The window reads ausland.dat at every choice abroad; one run
        // holds the files fast, so the list read first is the list of
        // every later choice (and the countries' codes stay in zonen_).
        if (!laenderGelesen_) {
            laenderliste_ = zonen_.LaenderLaden();
            laenderGelesen_ = true;
        }
        land_ = -1;
        if (!laenderliste_) {
            laender_.clear();
            laenderAusDatei_ = false;
            Gebuehren(ZoneNah);
            return;
        }
        if (!laenderAusDatei_) {
            laender_ = *laenderliste_;
            laenderAusDatei_ = true;
        }
        for (std::size_t j = 0; j < laender_.size(); ++j) {
            if (laender_[j] == auslandWahl_) {
                LandWaehlen(static_cast<int>(j));
                break;
            }
        }
        if (land_ < 0 && !laender_.empty()) {
            LandWaehlen(0);
        }
    }

    // A partner chosen: its zone and country, or the zone its number gives.
    void Partner(const Partnerdaten& d) {
        if (d.zone >= 0) {
            Gebuehren(d.zone);
            if (d.zone == ZoneAusland || d.zone == ZoneService) {
                for (std::size_t j = 0; j < laender_.size(); ++j) {
                    if (laender_[j] == d.land) {
                        LandWaehlen(static_cast<int>(j));
                        break;
                    }
                }
                return;
            }
        }
        if (!d.nummer.empty()) {
            ZoneBestimmen(d.nummer);
        }
    }

private:
    void LandWaehlen(int j) {
        land_ = (j >= 0 && j < static_cast<int>(laender_.size())) ? j : -1;
        if (zone_ == ZoneAusland) {
            auslandWahl_ = land_ >= 0 ? laender_[static_cast<std::size_t>(land_)] : std::string();
        }
    }

    Vorwahlpruefung Pruefen(std::string& text) {
        bool ohneListe = false;
        const Vorwahlpruefung ergebnis = NummerPruefen(zonen_, text, &ohneListe);
        if (ohneListe) {
            zonen_.VorwahlFehlt = true;
        }
        return ergebnis;
    }

    // The own area code's check, once per text: the check may write the
    // text (a hyphen after the code), and checking the result again gives
    // the same. Only a found code is kept; anything else is checked anew.
    Vorwahlpruefung EigenePruefen() {
        if (eigeneGeprueft_ && eigeneVorwahl_ == eigeneNachher_) {
            return eigene_;
        }
        const Vorwahlpruefung ergebnis = Pruefen(eigeneVorwahl_);
        eigeneGeprueft_ = ergebnis.index > 0;
        eigene_ = ergebnis;
        eigeneNachher_ = eigeneVorwahl_;
        return ergebnis;
    }

    // The area code of a typed number. The list is searched for the first
    // code the number begins with, about 5 000 comparisons; a list of calls
    // names the same few codes again and again. A code found once is kept
    // when no code before it in the list begins with it: then every number
    // that begins with it finds that code first, and the search is skipped.
    // Numbers the check treats apart (0212, 0621 alone, 06219…) are always
    // checked.
    Vorwahlpruefung ZielPruefen(std::string nach) {
        std::string ziffern = nach;
        if (ziffern.starts_with('0')) {
            ziffern.erase(0, 1);
        }
        NurZiffern(ziffern);
        const bool sonderfall =
            ziffern == "212" || ziffern == "621" || ziffern.starts_with("6219") || !zonen_.OrtsnetzeGeladen();
        std::string_view schluessel = ziffern;
        if (schluessel.starts_with('0')) {
            schluessel.remove_prefix(1);
        }
        if (!sonderfall) {
            for (std::size_t n = 1; n <= std::min<std::size_t>(schluessel.size(), 5); ++n) {
                const auto gefunden = vorwahlen_.find(std::string(schluessel.substr(0, n)));
                if (gefunden != vorwahlen_.end()) {
                    return Vorwahlpruefung{gefunden->second, {}};
                }
            }
        }
        const Vorwahlpruefung ziel = Pruefen(nach);
        if (!sonderfall && ziel.index > 0 && ziel.meldung.empty()) {
            const std::string code = zonen_.Ortsnetzliste[static_cast<std::size_t>(ziel.index)];
            bool eindeutig = schluessel.starts_with(code);
            for (int j = 1; eindeutig && j < ziel.index; ++j) {
                eindeutig = !zonen_.Ortsnetzliste[static_cast<std::size_t>(j)].starts_with(code);
            }
            if (eindeutig) {
                vorwahlen_.emplace(code, ziel.index);
            }
        }
        return ziel;
    }

public:
    // A typed number: true when it chose a zone (and, abroad, a country).
    bool ZoneBestimmen(std::string nach) {
        const Vorwahlpruefung eigene = eigeneVorwahl_.empty() ? Vorwahlpruefung{} : EigenePruefen();
        std::string zielziffern = nach;
        NurZiffern(zielziffern);
        int zone = -1;
        if (nach.starts_with("00")) {
            zone = ZoneAusland;
        } else if (nach.starts_with("01") || nach.starts_with("0700") || nach.starts_with("0800") ||
                   nach == "02000") {
            zone = Mobilzone(nach).value_or(-1);
        }
        if (zone >= 0) {
            Gebuehren(zone);
            if (zone == ZoneAusland) {
                // Without ausland.dat the zone option falls back to Nah.
                return LandBestimmen(zielziffern) && zone_ == ZoneAusland;
            }
            return true;
        }
        if (eigene.index == 0) {
            return false;
        }
        const Vorwahlpruefung ziel = ZielPruefen(nach);
        if (ziel.index == 0) {
            return false;
        }
        // The zone between two codes is read from vorwahl.dat; each pair once.
        const auto [paar, neu] = zonenZwischen_.try_emplace({eigene.index, ziel.index});
        if (neu) {
            paar->second = zonen_.ZoneZwischen(eigene.index, ziel.index);
        }
        const std::optional<int> gefunden = paar->second;
        if (!gefunden) {
            zonen_.VorwahlFehlt = true;
            return false;
        }
        Gebuehren(*gefunden);
        return true;
    }

private:
    // The longest code the number begins with chooses the country; of two
    // countries with a code of the same length the first stays.
    bool LandBestimmen(std::string_view ziffern) {
        std::size_t bester = 0;
        for (std::size_t j = 0; j < laender_.size(); ++j) {
            const std::size_t passend = Laendertreffer(
                j < zonen_.Vorwahlen.size() ? std::string_view(zonen_.Vorwahlen[j]) : std::string_view(),
                ziffern);
            if (passend == 0) {
                continue;
            }
            if (bester > 0 && passend == bester) {
                break;
            }
            if (bester == 0 || passend >= bester) {
                bester = passend;
                LandWaehlen(static_cast<int>(j));
            }
        }
        return bester > 0;
    }

    Zonendaten zonen_;
    int zone_;
    std::string eigeneVorwahl_;
    std::vector<std::string> laender_;
    int land_;
    std::string auslandWahl_;
    // What one run has read once (see Gebuehren, EigenePruefen, ZielPruefen).
    bool laenderGelesen_ = false;
    std::optional<std::vector<std::string>> laenderliste_;
    bool laenderAusDatei_ = false; // laender_ holds laenderliste_
    bool eigeneGeprueft_ = false;
    Vorwahlpruefung eigene_;
    std::string eigeneNachher_;
    std::unordered_map<std::string, int> vorwahlen_;
    std::map<std::pair<int, int>, std::optional<int>> zonenZwischen_;
};

class Tarifvergleich final : public Vergleichsrechner, public Mehrfachvergleich {
public:
    Tarifvergleich(const Vergleichsgrundlage& grundlage, int anbieter, std::vector<int> mehrere = {})
        // Held fast below: no watch of the folder needed.
        : tarifdaten_(grundlage.tarifdaten.anbieterDat.pfad().parent_path(), nullptr), zonenwahl_(grundlage),
          partnernamen_(grundlage.partnernamen), anbieter_(anbieter), mehrere_(std::move(mehrere)),
          waehlbar_(grundlage.waehlbareAnbieter), anzeige_(grundlage.anzeige) {
        tarifdaten_.verzeichnis = grundlage.tarifdaten.verzeichnis;
        // One run prices up to a year of calls on one state of the tariff
        // files; asking the file system for each call would cost more than
        // the pricing. The next run makes a new copy and sees a new file.
        tarifdaten_.anbieterDat.Festhalten();
        tarifdaten_.tarifeDat.Festhalten();
        // Its copy of the directory is its own: nothing changes a choice.
        tarifdaten_.VerzeichnisFesthalten();
        for (std::size_t i = 0; i < partnernamen_.size(); ++i) {
            const int slot = i < grundlage.partnerslots.size() ? grundlage.partnerslots[i] : 0;
            partnerdaten_.push_back(grundlage.partner.Daten(slot));
        }
        partnerorte_.resize(partnernamen_.size());
        for (int z = 0; z < kZonenzahl; ++z) {
            zonentexte_[static_cast<std::size_t>(z)] = OhneZugriffstaste(Zonenbeschriftung(z));
        }
        optionen_ = grundlage.optionen;
        // The comparison wants the gross price of the label.
        optionen_.netto = false;
        optionen_.proMinute = false;
        optionen_.sortiert = false;
        optionen_.nurBetrag = true;
        optionen_.uebersicht = anbieter < 0;
        optionen_.anbieter = anbieter;
    }

    Vergleichspreis Preis(const Vergleichsgespraech& g) override {
        if (anbieter_ >= 0 && (anbieter_ >= tarifdaten_.verzeichnis.anzahl() || anbieter_ >= waehlbar_)) {
            return {0, Vergleichsmarke::NichtWaehlbar};
        }
        const Ort* ort = Zone(g);
        if (ort == nullptr) {
            return {0, Vergleichsmarke::ZoneUnbekannt};
        }
        // The description and the result are kept from call to call for
        // their buffers; the country's groups change with the place only.
        gespraech_.datum = g.datum;
        gespraech_.start = std::fmod(g.start, 86400.0);
        gespraech_.dauer = g.dauer;
        gespraech_.zone = ort->zone;
        if (ort != letzterOrt_) {
            gespraech_.auslandsgruppe = ort->auslandsgruppe;
            letzterOrt_ = ort;
        }
        if (gespraech_.eigeneVorwahl != zonenwahl_.eigeneVorwahl()) {
            gespraech_.eigeneVorwahl = zonenwahl_.eigeneVorwahl();
        }
        UebersichtRechnen(tarifdaten_, gespraech_, optionen_, ergebnis_);
        if (!ergebnis_.mitTarif()) {
            return {0, Vergleichsmarke::KeinTarif};
        }
        return {Labelbetrag(ergebnis_.angezeigterBetrag, anzeige_, g.datum), Vergleichsmarke::Keine};
    }

    void Preise(const Vergleichsgespraech& g, std::vector<Vergleichspreis>& preise) override {
        PreiseAm(tarifdaten_, g, Zone(g), preise);
    }

    void AllePreise(std::span<const Vergleichsgespraech> gespraeche, std::size_t teile,
                    const Jepreis& je) override {
        // The zones first, in the order of the calls: each choice of the
        // main window builds on the one before.
        std::vector<const Ort*> orte(gespraeche.size());
        for (std::size_t i = 0; i < gespraeche.size(); ++i) {
            orte[i] = Zone(gespraeche[i]);
        }
        auto teil = [&](std::size_t t, Tarifdaten& daten) {
            std::vector<Vergleichspreis> preise;
            const std::size_t bis = Teilanfang(t + 1, gespraeche.size(), teile);
            for (std::size_t i = Teilanfang(t, gespraeche.size(), teile); i < bis; ++i) {
                PreiseAm(daten, gespraeche[i], orte[i], preise);
                je(t, i, preise);
            }
        };
        // Each further part prices on its own copy of the tariff data (its
        // tariffs per date are a cache of its own), all of one state of the
        // files: both are read before they are shared.
        tarifdaten_.anbieterDat.inhalt();
        tarifdaten_.tarifeDat.inhalt();
        std::vector<std::unique_ptr<Tarifdaten>> kopien;
        std::vector<std::thread> faeden;
        std::vector<std::exception_ptr> fehler(teile);
        std::vector<std::size_t> hier = {0};
        for (std::size_t t = 1; t < teile; ++t) {
            auto& daten = *kopien.emplace_back(
                std::make_unique<Tarifdaten>(tarifdaten_.anbieterDat.pfad().parent_path(), nullptr));
            daten.anbieterDat = tarifdaten_.anbieterDat;
            daten.tarifeDat = tarifdaten_.tarifeDat;
            daten.verzeichnis = tarifdaten_.verzeichnis;
            daten.VerzeichnisFesthalten();
            try {
                faeden.emplace_back([&, t, d = &daten] {
                    try {
                        teil(t, *d);
                    } catch (...) {
                        fehler[t] = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                hier.push_back(t); // no thread to be had: priced here afterwards
            }
        }
        for (const std::size_t t : hier) {
            try {
                teil(t, t == 0 ? tarifdaten_ : *kopien[t - 1]);
            } catch (...) {
                fehler[t] = std::current_exception();
            }
        }
        for (std::thread& faden : faeden) {
            faden.join();
        }
        for (const std::exception_ptr& f : fehler) {
            if (f) {
                std::rethrow_exception(f);
            }
        }
    }

private:
    struct Ort {
        int zone = 0;
        AuslandsTarifgruppeFn auslandsgruppe;
    };

    void PreiseAm(Tarifdaten& daten, const Vergleichsgespraech& g, const Ort* ort,
                  std::vector<Vergleichspreis>& preise) const {
        preise.assign(mehrere_.size(), Vergleichspreis{});
        std::optional<Preisvergleich> vergleich;
        if (ort != nullptr) {
            vergleich = PreiseRechnen(daten, Beschreibung(g, *ort), optionen_);
        }
        for (std::size_t k = 0; k < mehrere_.size(); ++k) {
            const int a = mehrere_[k];
            if (a >= 0 && (a >= daten.verzeichnis.anzahl() || a >= waehlbar_)) {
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

    Gespraechsbeschreibung Beschreibung(const Vergleichsgespraech& g, const Ort& ort) const {
        Gespraechsbeschreibung gespraech;
        gespraech.datum = g.datum;
        gespraech.start = std::fmod(g.start, 86400.0);
        gespraech.dauer = g.dauer;
        gespraech.zone = ort.zone;
        gespraech.auslandsgruppe = ort.auslandsgruppe;
        gespraech.eigeneVorwahl = zonenwahl_.eigeneVorwahl();
        return gespraech;
    }

    // The zone the main window would take for the call: the first partner
    // whose name begins with the logged one (a name cut to 20 characters in
    // the log still finds the longer one), else the zone option whose
    // caption is the zone text. Found once per partner or zone option and
    // kept by its number, so that a call costs no key text.
    const Ort* Zone(const Vergleichsgespraech& g) {
        if (!g.nummer.empty()) {
            auto [eintrag, neu] = nummernorte_.try_emplace(g.nummer);
            if (neu && zonenwahl_.ZoneBestimmen(g.nummer)) {
                eintrag->second = Ort{zonenwahl_.zone(), zonenwahl_.Auslandsgruppe()};
            }
            return eintrag->second ? &*eintrag->second : nullptr;
        }
        if (!g.name.empty()) {
            for (std::size_t i = 0; i < partnernamen_.size(); ++i) {
                if (partnernamen_[i].starts_with(g.name)) {
                    auto& ort = partnerorte_[i];
                    if (!ort) {
                        zonenwahl_.Partner(PartnerDatenZerlegen(partnernamen_[i], partnerdaten_[i]));
                        ort = Ort{zonenwahl_.zone(), zonenwahl_.Auslandsgruppe()};
                    }
                    return &*ort;
                }
            }
        }
        for (std::size_t z = 0; z < zonentexte_.size(); ++z) {
            if (!g.zone.empty() && zonentexte_[z] == g.zone) {
                auto& ort = zonenorte_[z];
                if (!ort) {
                    zonenwahl_.Gebuehren(static_cast<int>(z));
                    ort = Ort{zonenwahl_.zone(), zonenwahl_.Auslandsgruppe()};
                }
                return &*ort;
            }
        }
        return nullptr;
    }

    Tarifdaten tarifdaten_;
    Zonenwahl zonenwahl_;
    std::vector<std::string> partnernamen_;
    std::vector<std::string> partnerdaten_;
    int anbieter_;
    std::vector<int> mehrere_;
    int waehlbar_;
    Uebersichtsoptionen optionen_;
    Anzeigeeinstellungen anzeige_;
    std::vector<std::optional<Ort>> partnerorte_;
    std::array<std::string, kZonenzahl> zonentexte_;
    std::array<std::optional<Ort>, kZonenzahl> zonenorte_;
    // The numbers of call lists, each looked up once; none: cannot be placed.
    std::unordered_map<std::string, std::optional<Ort>> nummernorte_;
    // Preis: the last call's description, its place and its result. A place
    // once found never changes, so the same address is the same place.
    Gespraechsbeschreibung gespraech_;
    const Ort* letzterOrt_ = nullptr;
    Uebersichtsergebnis ergebnis_;
};

} // namespace

std::unique_ptr<Vergleichsrechner> TarifvergleichBauen(const Vergleichsgrundlage& grundlage, int anbieter) {
    return std::make_unique<Tarifvergleich>(grundlage, anbieter);
}

std::unique_ptr<Mehrfachvergleich> MehrfachvergleichBauen(const Vergleichsgrundlage& grundlage,
                                                          std::vector<int> anbieter) {
    return std::make_unique<Tarifvergleich>(grundlage, -1, std::move(anbieter));
}

} // namespace zarn
