#pragma once
// Downloads over HTTP(S) with libcurl. HTTPS is verified against the
// system's certificate store; redirects, the connection time and a stalled
// transfer are bounded, and so is the size.

#include "update/Tarifabruf.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace zarn::update {

struct Ladegrenzen {
    long weiterleitungen = 5;
    std::chrono::seconds verbindungsaufbau{20};
    // A transfer slower than one byte per second for this long has stalled.
    std::chrono::seconds stillstand{30};
    std::uintmax_t hoechstgroesse = 0; // 0: the archive cap
    // The whole transfer, however it trickles: a server sending a byte
    // every half second never stalls, but is given up after this.
    std::chrono::seconds gesamtzeit{600};
    // Where a redirect may lead: only to https, so that an answer from a
    // plain-http server (or someone on the way) cannot send the download
    // on unverified. Tests against their local server widen it.
    std::string weiterleitungsziele = "https";
};

// The overall time limit and the redirect rule of the limits on a handle.
void ZeitUndZielBegrenzen(void* curl, const Ladegrenzen& grenzen);

inline constexpr const char* kMeldungKeineVerbindung = "Verbindung konnte nicht hergestellt werden!";

class CurlHerunterlader : public Herunterlader {
public:
    explicit CurlHerunterlader(Ladegrenzen grenzen = {}) : grenzen_(grenzen) {}

    // Results as Ladeergebnis. A transfer that breaks off (a read error, a
    // body shorter than announced, a stall) is an error, never a complete
    // file; an HTTP error status counts like an error page.
    int Herunterladen(const std::string& url, const std::filesystem::path& datei,
                      std::string_view erwarteterAnfang, const std::atomic<int>& abbruch,
                      const std::function<void(const std::string&)>& fortschritt,
                      std::string& fehlertext) override;

private:
    Ladegrenzen grenzen_;
};

// Sets up libcurl for the process; false when it cannot be used.
bool CurlBereit();

} // namespace zarn::update
