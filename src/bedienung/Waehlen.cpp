/*
 * Dials the destination. Waehlen checks that there is a number, switches the panel to the provider
 * choice and calls Anrufen. Anrufen builds the dial form of the dial string and hands it to the
 * backend named by the setting Telefonie: a modem, the desktop's tel: handler, or nothing.
 * Refusals come back as an Anrufergebnis code, which Waehlfehlertext turns into the message text.
 * Only the no-telephony case puts the panel back as it was.
 */
#include "bedienung/Waehlen.h"

#include "bedienung/Anwendung.h"
#include "bedienung/Uebersichtsaktionen.h"
#include "bedienung/Waehlstring.h"

#include <string_view>

namespace zarn {

// Any code without its own text falls to the default.
std::string Waehlfehlertext(int ergebnis, std::string_view telefonie) {
    switch (ergebnis) {
    // Telefonie decides which missing piece is named. Any value other than keine or modem gets the
    // tel: text.
    case kKeineTelefonanwendung:
        if (telefonie == kTelefonieKeine) {
            return "Das Wählen ist abgeschaltet (Telefonie=keine in ZARN.INI).";
        }
        if (telefonie == kTelefonieModem) {
            return "Kein Modem zum Wählen gefunden.";
        }
        return "Kein Programm für tel:-Adressen gefunden.";
    case kWarteschlangeVoll:
        return "Die Warteschlange von Wählanfragen ist voll.";
    case kUngueltigeNummer:
        return "Ungültige Telefonnummer.";
    default:
        return "Unbekannter Fehler.";
    }
}

// Each byte outside the kept set becomes "%" and two upper-case hex digits. For example, "*31#"
// becomes "tel:*31%23", since "#" is 0x23. A multi-byte character is encoded byte by byte.
std::string TelAdresse(const std::string& waehlstring) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string adresse = "tel:";
    for (const char c : waehlstring) {
        const auto b = static_cast<unsigned char>(c);
        const bool bleibt = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                            std::string_view("+-.()*,").find(c) != std::string_view::npos;
        if (bleibt) {
            adresse += c;
        } else {
            adresse += '%';
            adresse += kHex[b >> 4];
            adresse += kHex[b & 0x0F];
        }
    }
    return adresse;
}

namespace {

// Dialling happens only after opening the device named by the setting Modem succeeded. Either
// refusal is passed back unchanged, with any extra text the modem gave.
Anrufergebnis UeberModem(Anwendung& anwendung, const std::string& waehlstring, const Modemfristen& fristen) {
    Modemverbindung modem(fristen);
    Anrufergebnis ergebnis = modem.Oeffnen(anwendung.einstellungen[Einstellung::Modem]);
    if (ergebnis.ergebnis == kAnrufAngenommen) {
        ergebnis = modem.Waehlen(waehlstring);
    }
    if (ergebnis.ergebnis != kAnrufAngenommen) {
        return ergebnis;
    }
    // The modem holds the line until the handset is up; hanging it up
    // earlier would drop the call.
    anwendung.plattform.Meldung(
        "Die Nummer " + WaehlstringBilden(anwendung, kAnzeigeform) +
            " wird gewählt.\r\nBitte nehmen Sie den Hörer ab und klicken Sie dann auf OK.",
        Symbol::Information);
    // The call is hung up only after the user closed the message box.
    modem.Auflegen();
    return {};
}

} // namespace

Anrufergebnis Anrufen(Anwendung& anwendung, const Modemfristen& fristen) {
    // The dial form carries no dashes in the number.
    const std::string waehlstring = WaehlstringBilden(anwendung, kWaehlform);
    const std::string& telefonie = anwendung.einstellungen[Einstellung::Telefonie];
    if (telefonie == kTelefonieModem) {
        return UeberModem(anwendung, waehlstring, fristen);
    }
    if (telefonie == kTelefonieKeine) {
        return {kKeineTelefonanwendung, {}};
    }
    // Anything else is the default, as reading the settings makes it.
    if (anwendung.plattform.Oeffnen(TelAdresse(waehlstring))) {
        return {};
    }
    return {kKeineTelefonanwendung, {}};
}

std::string TelefonieHinweis() {
    return "So richten Sie das Wählen ein: in ZARN.INI Telefonie=modem und unter Modem= die Gerätedatei "
           "Ihres Modems (etwa /dev/ttyACM0) eintragen, oder Telefonie=tel und ein Programm für "
           "tel:-Adressen "
           "festlegen (xdg-mime default PROGRAMM.desktop x-scheme-handler/tel).";
}

void Waehlen(Anwendung& anwendung, const Modemfristen& fristen) {
    auto& f = anwendung.fenster;
    if (f.OrtNach.text.empty()) {
        anwendung.plattform.Meldung("Keine Telefonnummer angegeben", Symbol::Information);
        if (f.OrtNach.aktiv && f.OrtNach.sichtbar) {
            f.fokus = Fokus::OrtNach;
        }
        return;
    }
    // The choice box, the provider choice's enabled state and the focus are saved so that a call
    // that never went out can leave the panel unchanged.
    const int vorherAuto = f.AnbieterAuto;
    const bool vorherAktiv = f.AnbieterWahl.aktiv;
    const Fokus vorherFokus = f.fokus;
    // The box is cleared and its click handler run as a user's click would run it. This hands over
    // to the provider choice, whose selection gives the dialled prefix. When the box is already 0,
    // nothing changes.
    if (f.AnbieterAuto != 0) {
        f.AnbieterAuto = 0;
        AnbieterAutoClick(anwendung);
    }
    const Anrufergebnis anruf = Anrufen(anwendung, fristen);
    if (anruf.ergebnis != kAnrufAngenommen) {
        std::string text = "Fehler beim Wählen: " +
                           Waehlfehlertext(anruf.ergebnis, anwendung.einstellungen[Einstellung::Telefonie]);
        if (!anruf.zusatz.empty()) {
            text += "\r\n" + anruf.zusatz;
        }
        // Only here is the saved state restored. Other refusals leave the panel on the provider
        // choice.
        if (anruf.ergebnis == kKeineTelefonanwendung) {
            // Nothing was dialled, so the panel stays as it was; the user
            // learns what to set up instead.
            text += "\r\n" + TelefonieHinweis();
            f.AnbieterAuto = vorherAuto;
            f.AnbieterWahl.aktiv = vorherAktiv;
            f.fokus = vorherFokus;
        }
        anwendung.plattform.Meldung(text, Symbol::Keins, Knoepfe::Ok);
    }
}

} // namespace zarn
