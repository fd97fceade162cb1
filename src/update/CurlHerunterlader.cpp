/*
 * Downloads one URL into a file with libcurl, limited in size, time, protocols and redirects. The
 * body must begin with an expected start. Herunterladen opens the file, fills an Uebertragung and
 * hands it to the two callbacks. Schreiben counts, checks and writes each chunk, and both
 * callbacks stop the transfer once the abort flag is set. After the transfer, the flags the
 * callbacks left and curl's code and HTTP status choose the result. On any result but Geladen the
 * file is removed.
 */
#include "update/CurlHerunterlader.h"

#include "archiv/Archivinstallation.h"
#include "basis/AllesSchreiben.h"
#include "update/Ladefehler.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

namespace zarn::update {
namespace {

constexpr std::size_t kBlock = 4096;

struct Uebertragung {
    int fd = -1;
    std::string_view erwarteterAnfang;
    const std::atomic<int>* abbruch = nullptr;
    const std::function<void(const std::string&)>* fortschritt = nullptr;
    std::string url;
    std::uintmax_t gesamt = 0;
    std::uintmax_t hoechstgroesse = 0;
    std::string anfang; // the first bytes, until the start can be judged
    bool anfangGeprueft = false;
    bool falscherAnfang = false;
    bool zuGross = false;
    bool schreibfehler = false;
};

// Returning CURL_WRITEFUNC_ERROR instead of `n` makes curl end the transfer; the flag set just
// before tells Herunterladen why.
std::size_t Schreiben(char* daten, std::size_t groesse, std::size_t anzahl, void* zeiger) {
    auto& u = *static_cast<Uebertragung*>(zeiger);
    const std::size_t n = groesse * anzahl;
    if (u.abbruch->load(std::memory_order_acquire) != 0) {
        return CURL_WRITEFUNC_ERROR;
    }
    // Counted before writing: with a limit of 1000 and chunks of 600, the second chunk makes 1200
    // and is not written.
    u.gesamt += n;
    if (u.gesamt > u.hoechstgroesse) {
        u.zuGross = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (!u.anfangGeprueft) {
        // The first bytes decide; a body shorter than the expected start
        // does not begin with it.
        u.anfang.append(daten, std::min(n, u.erwarteterAnfang.size() - u.anfang.size()));
        if (u.anfang.size() == u.erwarteterAnfang.size()) {
            u.anfangGeprueft = true;
            if (u.anfang != u.erwarteterAnfang) {
                u.falscherAnfang = true;
                return CURL_WRITEFUNC_ERROR;
            }
        }
    }
    // The whole chunk is written, including bytes past the expected start.
    if (!AllesSchreiben(u.fd, std::string_view(daten, n))) {
        u.schreibfehler = true;
        return CURL_WRITEFUNC_ERROR;
    }
    (*u.fortschritt)(u.url + "\n" + std::to_string(u.gesamt) + " Bytes gelesen");
    return n;
}

// A nonzero return ends the transfer, so an abort takes effect even while no data arrives.
int Fortschritt(void* zeiger, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& u = *static_cast<Uebertragung*>(zeiger);
    return u.abbruch->load(std::memory_order_acquire) != 0 ? 1 : 0;
}

struct CurlZu {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

} // namespace

void ZeitUndZielBegrenzen(void* curl, const Ladegrenzen& grenzen) {
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(grenzen.gesamtzeit.count()));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, grenzen.weiterleitungsziele.c_str());
}

bool CurlBereit() {
    // Initialised once per process; a failed init is kept, and every later call returns false.
    static const bool bereit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return bereit;
}

int CurlHerunterlader::Herunterladen(const std::string& url, const std::filesystem::path& datei,
                                     std::string_view erwarteterAnfang, const std::atomic<int>& abbruch,
                                     const std::function<void(const std::string&)>& fortschritt,
                                     std::string& fehlertext) {
    // CurlZu frees the handle on every return path.
    std::unique_ptr<CURL, CurlZu> curl(CurlBereit() ? curl_easy_init() : nullptr);
    if (!curl) {
        fehlertext = kMeldungKeineVerbindung;
        return Ladefehler;
    }
    // O_NOFOLLOW: a link lying in the folder under the archive's name is not
    // followed to somewhere else.
    Uebertragung u;
    u.fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (u.fd < 0) {
        fehlertext = datei.filename().string() + " konnte nicht zum Schreiben geöffnet werden!";
        return Ladefehler;
    }
    u.erwarteterAnfang = erwarteterAnfang;
    u.abbruch = &abbruch;
    u.fortschritt = &fortschritt;
    u.url = url;
    // A limit of 0 means the archive's default maximum.
    u.hoechstgroesse = grenzen_.hoechstgroesse != 0 ? grenzen_.hoechstgroesse : kArchivHoechstgroesse;

    // curl writes its message here during perform, so the buffer must outlive that call.
    char fehlerpuffer[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "ZarnUpdate");
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, grenzen_.weiterleitungen);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(grenzen_.verbindungsaufbau.count()));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte per second for `stillstand` seconds ends the transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(grenzen_.stillstand.count()));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl's own size limit ends a transfer whose declared length is too large, with
    // CURLE_FILESIZE_EXCEEDED.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(u.hoechstgroesse));
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(kBlock));
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehlerpuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Schreiben);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &u);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Fortschritt);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &u);
    // Without this the progress callback is never called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    ZeitUndZielBegrenzen(c, grenzen_);

    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Closed before judging, and a failed close counts as a write error.
    const bool schliessfehler = ::close(u.fd) != 0;

    int ergebnis = Geladen;
    // An abort is checked first, so the write errors it causes in the callbacks are not reported
    // as failures.
    if (abbruch.load(std::memory_order_acquire) != 0) {
        ergebnis = Abgebrochen;
    } else if (u.falscherAnfang || (code == CURLE_OK && (status >= 300 || !u.anfangGeprueft))) {
        // An error status is the server's page for a missing date, whatever
        // its body begins with.
        ergebnis = FalscherAnfang;
    } else if (u.zuGross || code == CURLE_FILESIZE_EXCEEDED) {
        fehlertext = Ladefehlertext(Ladefehlerart::ZuGross, url, "");
        ergebnis = Ladefehler;
    } else if (u.schreibfehler || schliessfehler) {
        fehlertext = datei.filename().string() + " konnte nicht geschrieben werden!";
        ergebnis = Ladefehler;
    } else if (code != CURLE_OK) {
        // Whether bytes had arrived helps tell the kind of failure; curl's own message is
        // preferred to its generic text.
        fehlertext = Ladefehlertext(LadefehlerartAusCurl(code, u.gesamt > 0), url,
                                    fehlerpuffer[0] != '\0' ? fehlerpuffer : curl_easy_strerror(code));
        ergebnis = Ladefehler;
    }
    // No partial or rejected file is left behind.
    if (ergebnis != Geladen) {
        ::unlink(datei.c_str());
    }
    return ergebnis;
}

} // namespace zarn::update
