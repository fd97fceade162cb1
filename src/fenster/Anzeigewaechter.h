#pragma once
// Qt ends the process with an English message and abort() when it cannot
// reach the display named in DISPLAY. While a Qt application object is
// being built, this guard turns that end into a German message and the exit
// status 1, and keeps Qt's English reasons off the terminal.

namespace zarn {

class Anzeigewaechter {
public:
    // `wofuer` as in KeineAnzeigeMeldung ("für sein Fenster"); `still`
    // ends without any message (a helper process whose parent reports).
    explicit Anzeigewaechter(const char* wofuer, bool still = false);
    ~Anzeigewaechter();
    Anzeigewaechter(const Anzeigewaechter&) = delete;
    Anzeigewaechter& operator=(const Anzeigewaechter&) = delete;
};

} // namespace zarn
