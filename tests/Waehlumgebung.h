/*
 * A fixture that writes a one-provider tariff set into a fresh folder and starts an application on
 * it with a fixed clock and a scripted platform; P may be a platform derived from
 * PlattformAttrappe.
 */
#pragma once
// A started application with one provider (prefix 01012), an outside-line 0
// and the number fields shown, ready for the dial button.

#include "PlattformAttrappe.h"
#include "Programmordner.h"
#include "bedienung/Anwendung.h"
#include "programm/Start.h"
#include "tarif/Testdaten.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zarn::test {

template <class P = PlattformAttrappe> class Waehlumgebung : public testing::Test {
protected:
    Waehlumgebung() : ordner_("waehlen"), uhr_(std::chrono::year{2003} / std::chrono::June / 4, 10 * 3600) {
        ordner_.Schreiben("anbieter.dat", AnbieterDat({{"Sparruf", {Tarif{.kennzahl = "01012"}}}}));
        ordner_.Schreiben("tarife.dat", TarifeDat({UeberallGleich({Slot(24, 0.06f)})}));
        anwendung_ = std::make_unique<Anwendung>(ordner_.pfad(), plattform_, uhr_);
        Starten(*anwendung_, StartoptionenAusArgumenten({}), std::string());
        auto& f = anwendung_->fenster;
        f.OrtNach.sichtbar = true;
        f.OrtNach.aktiv = true;
        f.OrtNach.text = "0201-123456";
        f.fokus = Fokus::Keiner;
        anwendung_->einstellungen[Einstellung::Null] = "1";
        // Messages from the start are dropped, so a test sees only what its own step reports.
        plattform_.meldungen.clear();
    }

    // These are declared before anwendung_, so the folder, clock and platform exist when the body
    // builds the application on them, and they outlive it when the fixture is destroyed.
    Programmordner ordner_;
    Stelluhr uhr_;
    P plattform_;
    std::unique_ptr<Anwendung> anwendung_;
};

} // namespace zarn::test
