#pragma once
// An AT-command modem on a serial device that dials for the telephone on
// the same line: the modem dials and stays in command mode (the ";" after
// the number), the user picks up the handset, and the modem hangs up its own
// side, leaving the call to the handset.
//
// POSIX only. Every wait for the modem goes through poll() with a time
// limit, so an unplugged or silent device costs at most that limit.

#include "modem/Anrufergebnis.h"

#include <chrono>
#include <string>

namespace zarn {

struct Modemfristen {
    // For "AT" and "ATH": a modem that is there answers at once.
    std::chrono::milliseconds bereitschaft{3000};
    // For the dial command: the modem answers once the last digit is out,
    // which with pauses and a slow dial tone takes a while.
    std::chrono::milliseconds wahl{60000};
};

// Text of the second error line when the modem kept silent.
inline constexpr const char* kModemStumm = "Das Modem antwortet nicht.";

class Modemverbindung {
public:
    explicit Modemverbindung(Modemfristen fristen = {});
    ~Modemverbindung(); // lets go of the device (the modem hangs up on the dropped DTR)
    Modemverbindung(const Modemverbindung&) = delete;
    Modemverbindung& operator=(const Modemverbindung&) = delete;

    // Opens the device, claims it for itself, sets raw 8N1, drops whatever
    // the modem said before and asks "AT" to see that a modem answers.
    // kKeineTelefonanwendung: missing, not openable or not a terminal;
    // kWarteschlangeVoll: another program holds the device;
    // kAnrufUnbekannterFehler: no "OK" (the answer, or the silence, in zusatz).
    Anrufergebnis Oeffnen(const std::string& geraet);

    // "ATDT" + waehlstring + ";". kUngueltigeNummer when the modem says
    // "ERROR", or without sending anything when the dial string holds a
    // character that could end the command (";", control characters) or
    // that no modem dials; kAnrufUnbekannterFehler for any other answer
    // (BUSY, NO DIALTONE, ...) or none in time. After a time-out the modem
    // is hung up, since it may still be off-hook.
    Anrufergebnis Waehlen(const std::string& waehlstring);

    // "ATH": the modem leaves the line (the handset keeps the call); then
    // the device is let go. Does nothing when no device is open.
    void Auflegen();

    // Characters a dial string may hold: digits, "*#+", the tone letters
    // A-D, the dial modifiers ",WwPpTt!@" and the separators " -()./".
    static bool Waehlbar(const std::string& waehlstring);

private:
    enum class Schluss { Ok, Fehler, Anderes, Stumm };
    struct Antwort {
        Schluss schluss = Schluss::Stumm;
        std::string zeile;
    };

    bool Senden(const std::string& befehl, std::chrono::steady_clock::time_point frist);
    Antwort Befehl(const std::string& befehl, std::chrono::milliseconds frist);
    static Anrufergebnis Abgelehnt(int ergebnis, const Antwort& antwort);
    void Schliessen();

    Modemfristen fristen_;
    int fd_ = -1;
    std::string eingang_; // received bytes not yet making a whole line
};

} // namespace zarn
