#pragma once
// A scripted platform for core tests: questions and input boxes take their
// answers from queues the test fills beforehand, and every message, input
// box, clipboard write and opened address is recorded for the assertions.
//
// A plain message (Knoepfe::Ok) needs no queued answer and gives Ok. Any
// other question, or an input box, with an empty queue is a test failure
// (an unexpected question) and gives the default button or a cancel.

#include "basis/Plattform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zarn::test {

class PlattformAttrappe : public Plattform {
public:
    struct Meldungseintrag {
        std::string text;
        Symbol symbol = Symbol::Keins;
        Knoepfe knoepfe = Knoepfe::Ok;
        std::string titel;
        // The window the box opened over ("" for the main window).
        std::string fenster;
    };
    struct Eingabeeintrag {
        std::string aufforderung;
        std::string titel;
        std::string vorschlag;
    };

    // Scripted answers, taken from the front.
    std::deque<Antwort> antworten;
    std::deque<std::optional<std::string>> eingaben; // nullopt = cancelled
    std::deque<std::optional<std::filesystem::path>> dateiwahlen;

    // What the core did.
    std::vector<Meldungseintrag> meldungen;
    std::vector<Eingabeeintrag> eingabeaufrufe;
    std::vector<std::string> geoeffnet;
    // The filter of every save dialog asked for, in the program's form.
    std::vector<std::string> dateifilter;

    // The clipboard: nullopt reads as unreadable; writes fail when
    // zwischenablageSchreibbar is false.
    std::optional<std::string> zwischenablage = std::string();
    bool zwischenablageSchreibbar = true;
    bool oeffnenGelingt = true;

    Antwort Meldung(const std::string& text, Symbol symbol = Symbol::Keins, Knoepfe knoepfe = Knoepfe::Ok,
                    const std::string& titel = kFenstertitel) override {
        meldungen.push_back({text, symbol, knoepfe, titel, meldungsfenster});
        if (knoepfe == Knoepfe::Ok) {
            return Antwort::Ok;
        }
        if (antworten.empty()) {
            ADD_FAILURE() << "unerwartete Frage: " << text;
            return Vorgabe(knoepfe);
        }
        const Antwort antwort = antworten.front();
        antworten.pop_front();
        return antwort;
    }

    std::optional<std::string> Eingabe(const std::string& aufforderung, const std::string& titel,
                                       const std::string& vorschlag) override {
        eingabeaufrufe.push_back({aufforderung, titel, vorschlag});
        if (eingaben.empty()) {
            ADD_FAILURE() << "unerwartete Eingabe: " << aufforderung;
            return std::nullopt;
        }
        auto antwort = eingaben.front();
        eingaben.pop_front();
        return antwort;
    }

    std::optional<std::string> ZwischenablageLesen() override { return zwischenablage; }

    bool ZwischenablageSchreiben(const std::string& text) override {
        if (!zwischenablageSchreibbar) {
            return false;
        }
        zwischenablage = text;
        return true;
    }

    std::optional<std::filesystem::path> DateiSpeichernWaehlen(const std::string& titel, const std::string&,
                                                               const std::string& filter) override {
        dateifilter.push_back(filter);
        if (dateiwahlen.empty()) {
            ADD_FAILURE() << "unerwarteter Dateidialog: " << titel;
            return std::nullopt;
        }
        auto wahl = dateiwahlen.front();
        dateiwahlen.pop_front();
        return wahl;
    }

    std::optional<std::filesystem::path> DateiOeffnenWaehlen(const std::string& titel,
                                                             const std::string&) override {
        if (dateiwahlen.empty()) {
            ADD_FAILURE() << "unerwarteter Dateidialog: " << titel;
            return std::nullopt;
        }
        auto wahl = dateiwahlen.front();
        dateiwahlen.pop_front();
        return wahl;
    }

    bool Oeffnen(const std::string& adresse) override {
        geoeffnet.push_back(adresse);
        return oeffnenGelingt;
    }

    // Programs started: the program and its arguments; a start succeeds
    // when the program is in startbareProgramme.
    std::vector<std::vector<std::string>> gestartet;
    std::vector<std::string> startbareProgramme;
    std::deque<std::optional<std::filesystem::path>> programmwahlen;

    bool ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) override {
        std::vector<std::string> aufruf{programm};
        aufruf.insert(aufruf.end(), argumente.begin(), argumente.end());
        gestartet.push_back(aufruf);
        return std::find(startbareProgramme.begin(), startbareProgramme.end(), programm) !=
               startbareProgramme.end();
    }

    std::optional<std::filesystem::path> ProgrammWaehlen(const std::string&) override {
        if (programmwahlen.empty()) {
            ADD_FAILURE() << "unerwartete Programmauswahl";
            return std::nullopt;
        }
        auto wahl = programmwahlen.front();
        programmwahlen.pop_front();
        return wahl;
    }

    // The texts of the recorded messages, for compact assertions.
    std::vector<std::string> Meldungstexte() const {
        std::vector<std::string> texte;
        for (const auto& m : meldungen) {
            texte.push_back(m.text);
        }
        return texte;
    }

private:
    static Antwort Vorgabe(Knoepfe knoepfe) {
        switch (knoepfe) {
        case Knoepfe::Ok:
            return Antwort::Ok;
        case Knoepfe::OkAbbrechen:
            return Antwort::Ok;
        case Knoepfe::JaNein:
            return Antwort::Ja;
        case Knoepfe::JaNeinNeinVorgabe:
            return Antwort::Nein;
        }
        return Antwort::Ok;
    }
};

} // namespace zarn::test
