#include "modem/Modem.h"

#include "basis/Schreibweise.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string_view>

namespace zarn {

namespace {

using Uhr = std::chrono::steady_clock;

// A line longer than this without an end is noise (a modem at the wrong
// speed); it is dropped rather than kept growing.
constexpr std::size_t kHoechstzeile = 1024;

std::string_view Beschnitten(std::string_view zeile) {
    const auto anfang = zeile.find_first_not_of(" \t");
    if (anfang == std::string_view::npos) {
        return {};
    }
    const auto ende = zeile.find_last_not_of(" \t");
    return zeile.substr(anfang, ende - anfang + 1);
}

int PollWartezeit(Uhr::time_point frist) {
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(frist - Uhr::now()).count();
    return static_cast<int>(std::clamp<long long>(rest, 0, INT_MAX));
}

} // namespace

Modemverbindung::Modemverbindung(Modemfristen fristen) : fristen_(fristen) {}

Modemverbindung::~Modemverbindung() {
    Schliessen();
}

bool Modemverbindung::Waehlbar(const std::string& waehlstring) {
    static constexpr std::string_view kErlaubt = "0123456789*#+ABCDabcd,WwPpTt!@ -()./";
    return !waehlstring.empty() && std::all_of(waehlstring.begin(), waehlstring.end(), [](char c) {
        return kErlaubt.find(c) != std::string_view::npos;
    });
}

Anrufergebnis Modemverbindung::Oeffnen(const std::string& geraet) {
    Schliessen();
    eingang_.clear();
    // O_NONBLOCK: a serial line without carrier would otherwise block the
    // open itself; all reading and writing waits through poll() anyway.
    fd_ = ::open(geraet.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        // EBUSY: another program opened the terminal in exclusive mode.
        if (errno == EBUSY) {
            return {kWarteschlangeVoll, {}};
        }
        // Say which device was tried and why, so that the setting or the
        // user's groups can be put right.
        if (errno == EACCES || errno == EPERM) {
            return {kKeineTelefonanwendung,
                    "Keine Berechtigung für das Modem " + geraet + " (Mitglied der Gruppe dialout?)."};
        }
        return {kKeineTelefonanwendung, "Kein Modem unter " + geraet + " gefunden."};
    }
    if (::isatty(fd_) == 0) {
        Schliessen();
        return {kKeineTelefonanwendung, geraet + " ist kein Modem."};
    }
    // Terminal programs such as picocom hold the device with flock; a modem
    // in the middle of their session must not get our commands.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        Schliessen();
        return {kWarteschlangeVoll, {}};
    }
    // And while we talk to it, nobody else opens it (not binding for root).
    ::ioctl(fd_, TIOCEXCL);

    termios t{};
    if (::tcgetattr(fd_, &t) != 0) {
        Schliessen();
        return {kKeineTelefonanwendung, {}};
    }
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL: no carrier is needed to talk to the modem; HUPCL: DTR drops
    // on close, so a modem left off-hook by a crash or a time-out hangs up.
    t.c_cflag |= CS8 | CREAD | CLOCAL | HUPCL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    // Serial modems adapt to the speed of "AT"; USB ones ignore it.
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) {
        Schliessen();
        return {kKeineTelefonanwendung, {}};
    }
    // A "NO CARRIER" of some earlier call must not be taken for our answer.
    ::tcflush(fd_, TCIOFLUSH);

    const Antwort antwort = Befehl("AT", fristen_.bereitschaft);
    if (antwort.schluss == Schluss::Ok) {
        return {};
    }
    Schliessen();
    return Abgelehnt(kAnrufUnbekannterFehler, antwort);
}

Anrufergebnis Modemverbindung::Waehlen(const std::string& waehlstring) {
    if (fd_ < 0) {
        return {kKeineTelefonanwendung, {}};
    }
    if (!Waehlbar(waehlstring)) {
        return {kUngueltigeNummer, {}};
    }
    const Antwort antwort = Befehl("ATDT" + waehlstring + ";", fristen_.wahl);
    switch (antwort.schluss) {
    case Schluss::Ok:
        return {};
    case Schluss::Fehler:
        Schliessen();
        return {kUngueltigeNummer, {}};
    case Schluss::Stumm:
        // It may still be dialling or off-hook: any character stops the
        // dialling, and "ATH" puts it on-hook.
        Auflegen();
        break;
    case Schluss::Anderes:
        Schliessen();
        break;
    }
    return Abgelehnt(kAnrufUnbekannterFehler, antwort);
}

void Modemverbindung::Auflegen() {
    if (fd_ < 0) {
        return;
    }
    // The answer changes nothing: the device is let go either way, and the
    // dropped DTR hangs up a modem that missed the command.
    Befehl("ATH", fristen_.bereitschaft);
    Schliessen();
}

void Modemverbindung::Schliessen() {
    if (fd_ >= 0) {
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        fd_ = -1;
    }
}

Anrufergebnis Modemverbindung::Abgelehnt(int ergebnis, const Antwort& antwort) {
    if (antwort.schluss == Schluss::Stumm) {
        return {ergebnis, kModemStumm};
    }
    return {ergebnis, "Antwort des Modems: " + antwort.zeile};
}

bool Modemverbindung::Senden(const std::string& befehl, Uhr::time_point frist) {
    std::size_t gesendet = 0;
    while (gesendet < befehl.size()) {
        const ssize_t n = ::write(fd_, befehl.data() + gesendet, befehl.size() - gesendet);
        if (n > 0) {
            gesendet += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        pollfd p{fd_, POLLOUT, 0};
        const int bereit = ::poll(&p, 1, PollWartezeit(frist));
        if (bereit == 0 || (bereit < 0 && errno != EINTR) ||
            (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            return false;
        }
    }
    return true;
}

// Reads lines until a final result code of the command. Every other line
// is read past: the echo of the command (ATE1 is the factory setting) and
// unsolicited ones such as "RING" or "+CREG: 1".
Modemverbindung::Antwort Modemverbindung::Befehl(const std::string& befehl, std::chrono::milliseconds dauer) {
    // Verbose codes with their numeric forms (ATV0), shown verbose. CONNECT
    // and the GSM errors carry more text after the code.
    static constexpr struct {
        std::string_view text;
        std::string_view ziffer;
        Schluss schluss;
        bool mitRest;
    } kEndcodes[] = {
        {"OK", "0", Schluss::Ok, false},
        {"ERROR", "4", Schluss::Fehler, false},
        {"CONNECT", "1", Schluss::Anderes, true},
        {"NO CARRIER", "3", Schluss::Anderes, false},
        {"NO DIALTONE", "6", Schluss::Anderes, false},
        {"NO DIAL TONE", "", Schluss::Anderes, false},
        {"BUSY", "7", Schluss::Anderes, false},
        {"NO ANSWER", "8", Schluss::Anderes, false},
        {"DELAYED", "", Schluss::Anderes, false},
        {"BLACKLISTED", "", Schluss::Anderes, false},
        {"+CME ERROR", "", Schluss::Anderes, true},
        {"+CMS ERROR", "", Schluss::Anderes, true},
    };
    const Uhr::time_point frist = Uhr::now() + dauer;
    if (!Senden(befehl + "\r", frist)) {
        return {};
    }
    for (;;) {
        std::size_t ende;
        while ((ende = eingang_.find_first_of("\r\n")) != std::string::npos) {
            const std::string zeile(Beschnitten(std::string_view(eingang_).substr(0, ende)));
            eingang_.erase(0, ende + 1);
            if (zeile.empty()) {
                continue;
            }
            const std::string gross = GrossAscii(zeile);
            for (const auto& code : kEndcodes) {
                if (gross == code.ziffer) {
                    return {code.schluss, std::string(code.text)};
                }
                if (gross == code.text || (code.mitRest && gross.starts_with(code.text))) {
                    return {code.schluss, zeile};
                }
            }
        }
        if (eingang_.size() > kHoechstzeile) {
            eingang_.clear();
        }
        const int warten = PollWartezeit(frist);
        if (warten == 0) {
            return {};
        }
        pollfd p{fd_, POLLIN, 0};
        const int bereit = ::poll(&p, 1, warten);
        if (bereit < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {};
        }
        if (bereit == 0) {
            continue;
        }
        char puffer[256];
        const ssize_t n = ::read(fd_, puffer, sizeof puffer);
        if (n > 0) {
            eingang_.append(puffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            // The device went away (unplugged) or hung up.
            return {};
        }
    }
}

} // namespace zarn
