/*
 * Each message is either a constant or a small inline function that joins fixed text with the one
 * part that varies, such as a file name, a number, town names or a partner's name, into a new
 * std::string. Shared pieces such as kTelefonnummer and kFehltFehlerhaft are used by several
 * builders, so editing one changes every message built from it.
 */
#pragma once
// The German texts of the numbers, countries and call-partner part, in one
// place so that the messages, the tests and the batch output agree.

#include <string>
#include <string_view>

namespace zarn {

// DateiFehltMeldung appends this straight after a file name. It begins with a blank, so the name
// must not end with one.
inline constexpr std::string_view kFehltFehlerhaft =
    " fehlt/fehlerhaft. Diese Datei ist im Internet erhältlich, Adresse siehe im Menu ?/Info";

inline std::string DateiFehltMeldung(std::string_view datei) {
    return std::string(datei) + std::string(kFehltFehlerhaft);
}

// Used by both UngueltigeNummerMeldung and NummerAngebenAufforderung, so the two messages always
// spell the word the same way.
inline constexpr std::string_view kTelefonnummer = "Telefonnummer";

// The number is shown exactly as it is passed in, with no check of its own. For example, "0123"
// gives "Ungültige Telefonnummer: 0123".
inline std::string UngueltigeNummerMeldung(std::string_view nummer) {
    return "Ungültige " + std::string(kTelefonnummer) + ": " + std::string(nummer);
}

// `orte` is inserted unchanged into the fixed text, so it must already name both towns, as in
// "Mannheim und Ludwigshafen".
inline std::string MehrdeutigeVorwahlMeldung(std::string_view orte) {
    return "Diese Vorwahl ist den Orten " + std::string(orte) +
           " zugeordnet. Bitte geben Sie daher hinter der Vorwahl noch die Nummer des Teilnehmers an, da "
           "Zarn "
           "sonst die Tarifzone nicht bestimmen kann.";
}

inline constexpr std::string_view kNurFestnetzMeldung =
    "Zarn ist ein Programm für CallByCall-Gespräche aus dem Festnetz.\r\n"
    "Handy-Tarife sind wegen der zahlreichen Tarifvarianten nicht erfaßt.\r\n"
    "Bitte geben Sie daher in diesem Feld Ihre Ortsnetzvorwahl an!";

// The lines are separated by CR LF. `eintrag` appears twice: once in the pair of countries and
// once in the closing question.
inline std::string ZweiLaenderFrage(std::string_view bisher, std::string_view eintrag) {
    return "Dieser Vorwahl sind zwei Länder zugeordnet:\r\n" + std::string(bisher) + " und " +
           std::string(eintrag) + "\r\n" + std::string(eintrag) + " einstellen?";
}

inline std::string NeuerPartnerFrage(std::string_view name) {
    return "Neuer Gesprächspartner \n\r" + std::string(name) + "?";
}

inline std::string PartnerAendernFrage(std::string_view name) {
    return "Telefonnummer/Zone ändern für " + std::string(name) + "?";
}

inline std::string PartnerLoeschenFrage(std::string_view name) {
    return "Gesprächspartner " + std::string(name) + " löschen?";
}

inline std::string NummerAngebenAufforderung() {
    return "Geben Sie nun die " + std::string(kTelefonnummer) + " an";
}

inline constexpr std::string_view kZoneAngebenAufforderung = "Geben Sie nun die Tarifzone an";

inline constexpr std::string_view kPartnerLesefehler = "Fehler beim Lesen von ZARN.DAT";
inline constexpr std::string_view kPartnerSpeicherfehler = "Fehler beim Speichern der Gesprächspartner";

inline constexpr std::string_view kVorwahlAngeben = "Bitte geben Sie eine Vorwahl an";

inline std::string UngueltigeVorwahlMeldung(std::string_view vorwahl) {
    return "Ungültige Vorwahl: " + std::string(vorwahl);
}

inline std::string SchreibfehlerMeldung(std::string_view datei) {
    return "Fehler beim Schreiben nach " + std::string(datei);
}

} // namespace zarn
