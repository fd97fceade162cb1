// The windows the main window opens (providers, graph, evaluation,
// partners, info) and the tariff update, which holds the timer while new
// tariff files come.

#include "auswertung/Tarifvergleich.h"
#include "bedienung/Vergleichsgrundlage.h"
#include "fenster/Anbieter.h"
#include "fenster/Auswertung.h"
#include "fenster/Gespraechspartner.h"
#include "fenster/Grafik.h"
#include "fenster/Hilfe.h"
#include "fenster/Zarn.h"
#include "fenster/ZarnInfo.h"
#include "programm/Tarifupdate.h"
#include "update/Updatewege.h"

#include <QTimer>

namespace zarn {

void Zarn::InfoZeigen() {
    ZarnInfo::Zeigen(anwendung_, this);
    f_.NeuBerechnen = true;
    Anzeigen();
}

fenster::Anbieter* Zarn::Anbieterfenster() {
    if (anbieter_ == nullptr) {
        anbieter_ = new fenster::Anbieter(anwendung_, this, [this](const std::string& stichwort) {
            HilfeZeigen(anwendung_, this, stichwort);
        });
        // The overview follows every change of the selection at once.
        anbieter_->geaendert = [this] { Zeit1_Timer(); };
    }
    return anbieter_;
}

void Zarn::ZeigGrafik_Click(int i) {
    Handlung([this, i] {
        TexteEinlesen();
        if (grafik_ == nullptr) {
            grafik_ = new Grafik(anwendung_, this);
        }
        grafik_->ZeigGrafik(i);
    });
}

Grafik* Zarn::Grafikfenster() {
    return grafik_;
}

void Zarn::AnbieterfensterOeffnen() {
    Anbieterfenster()->Oeffnen();
}

fenster::Auswertung* Zarn::Auswertungsfenster() {
    if (auswertung_ == nullptr) {
        auswertung_ = new fenster::Auswertung(anwendung_, this, [this](int anbieter) {
            TexteEinlesen();
            return TarifvergleichBauen(anwendung_, anbieter);
        });
        // A call just logged shows at once while the window is open.
        anwendung_.auswertungAuffrischen = [this] {
            if (auswertung_ != nullptr) {
                auswertung_->Auffrischen();
            }
        };
    }
    return auswertung_;
}

void Zarn::AuswertungZeigen() {
    TexteEinlesen();
    Auswertungsfenster()->Zeigen();
}

Gespraechspartner* Zarn::PartnerFenster() {
    if (partnerFenster_ == nullptr) {
        partnerFenster_ = new Gespraechspartner(anwendung_, this);
    }
    return partnerFenster_;
}

void Zarn::UpdatewegeSetzen(Updatewege wege) {
    updatewege_ = std::make_unique<Updatewege>(std::move(wege));
}

void Zarn::TarifUpdate(bool ausDatei) {
    TarifUpdate([this, ausDatei] {
        return ausDatei ? TarifarchivAusDatei(anwendung_, *updatewege_)
                        : TarifeAktualisieren(anwendung_, *updatewege_);
    });
}

void Zarn::TarifUpdate(const std::function<bool()>& schritt) {
    if (!updatewege_) {
        updatewege_ = std::make_unique<Updatewege>(update::ProgrammUpdatewege(anwendung_.ordner));
    }
    // The library serves this window's events while it runs; the timer
    // must not price with new tariff files against the old directory.
    const bool lief = zeit1_->isActive();
    zeit1_->stop();
    bool neu = false;
    Handlung([this, &schritt, &neu] { neu = schritt() && TarifeNeuLaden(anwendung_); });
    if (neu) {
        // The overview with the new tariffs at once, not at the next tick.
        Zeit1_Timer();
    }
    if (lief) {
        zeit1_->start();
    }
}

} // namespace zarn
