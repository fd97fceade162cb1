/*
 * Opens the main window and moves clipboard text through the helper program zarn-fenster. For the
 * window, FensterstarterAusfuehren replaces this process with the helper through execv. For the
 * clipboard, a Rohr pipe links this process to a helper started with posix_spawn. The child's
 * standard input or output goes on one end of the pipe, and this process keeps the other. Each
 * clipboard call runs in a fixed order: spawn, close the child's end here, read or write, close
 * our end, then wait for the exit status.
 */
#include "programm/Fensterstarter.h"

#include "basis/AllesSchreiben.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <vector>

namespace zarn {
namespace {

namespace fs = std::filesystem;

class Rohr {
public:
    Rohr() {
        // O_CLOEXEC keeps both ends out of the spawned child. Only the end that dup2 places on
        // descriptor 0 or 1 survives there, because dup2 clears that flag on the copy. On failure
        // both ends stay -1, so gut() reports false and the destructor closes nothing.
        if (::pipe2(enden_, O_CLOEXEC) != 0) {
            enden_[0] = enden_[1] = -1;
        }
    }
    ~Rohr() {
        Schliessen(0);
        Schliessen(1);
    }
    Rohr(const Rohr&) = delete;
    Rohr& operator=(const Rohr&) = delete;

    // pipe2 sets both ends or neither, so checking the read end is enough.
    bool gut() const { return enden_[0] >= 0; }
    int lesen() const { return enden_[0]; }
    int schreiben() const { return enden_[1]; }
    void Schliessen(int ende) {
        if (enden_[ende] >= 0) {
            ::close(enden_[ende]);
            enden_[ende] = -1;
        }
    }

private:
    int enden_[2] = {-1, -1};
};

// Starts zarn-fenster with one internal option, its standard input or
// output (`kindEnde`, 0 or 1) on the pipe's other end. The errno value
// when it cannot be started.
std::optional<int> Starten(const fs::path& programm, const char* option, Rohr& rohr, int kindEnde,
                           pid_t& kind) {
    posix_spawn_file_actions_t aktionen;
    if (::posix_spawn_file_actions_init(&aktionen) != 0) {
        return ENOMEM;
    }
    ::posix_spawn_file_actions_adddup2(&aktionen, kindEnde == 0 ? rohr.lesen() : rohr.schreiben(), kindEnde);
    std::string name = programm.string();
    std::string opt = option;
    // posix_spawn wants non-const char* arguments, hence the writable string copies that live
    // until the call returns.
    char* argv[] = {name.data(), opt.data(), nullptr};
    // posix_spawn returns the error number itself instead of setting errno.
    const int fehler = ::posix_spawn(&kind, name.c_str(), &aktionen, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0) {
        return fehler;
    }
    return std::nullopt;
}

// The exit status of the child, -1 when it did not end by itself.
int Abwarten(pid_t kind) {
    int status = 0;
    // A signal that interrupts the wait is retried; any other failure counts as no exit status.
    while (::waitpid(kind, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // A child killed by a signal yields -1, which never equals kStarterErfolg.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With SIGPIPE ignored, writing to a pipe whose reader is gone fails with EPIPE instead. The
// previous handling of the signal is restored afterwards.
bool OhneSigpipeSchreiben(int fd, std::string_view text) {
    // A helper that ended early must not end this process with SIGPIPE.
    struct sigaction ignorieren {};
    struct sigaction vorher {};
    ignorieren.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignorieren, &vorher);
    const bool gut = AllesSchreiben(fd, text);
    ::sigaction(SIGPIPE, &vorher, nullptr);
    return gut;
}

} // namespace

// /proc/self/exe names the running binary even when it was started through a link or PATH. Only if
// that cannot be read is argv[0] made absolute against the working directory.
fs::path Programmordner(const char* argv0) {
    std::error_code fehler;
    auto pfad = fs::read_symlink("/proc/self/exe", fehler);
    if (fehler) {
        pfad = fs::absolute(argv0, fehler);
    }
    return pfad.parent_path();
}

std::string Startfehlertext(const fs::path& programm, int fehlernummer) {
    const std::string name = programm.string();
    switch (fehlernummer) {
    case ENOENT:
        return name + " wurde nicht gefunden";
    case EACCES:
    case EPERM:
        return name + " darf nicht ausgeführt werden";
    case ENOEXEC:
        return name + " ist kein Programm";
    default:
        return name + " kann nicht gestartet werden (" + std::strerror(fehlernummer) + ")";
    }
}

// For example, six folders and argc 3 give argv[0], "--ordner", six folders, "--", two user
// arguments and nullptr: 11 entries within the reserved 12. ordner is taken by value, and
// ordnerOption and trenner are locals, so their data() pointers stay valid and writable through
// execv.
int FensterstarterAusfuehren(const fs::path& programmordner, std::vector<std::string> ordner, int argc,
                             char** argv, std::ostream& (*fehler)()) {
    const auto programm = programmordner / kFensterstarter;
    std::vector<char*> argumente;
    argumente.reserve(static_cast<std::size_t>(argc) + ordner.size() + 3);
    argumente.push_back(argv[0]);
    std::string ordnerOption = kStarterOrdner;
    if (!ordner.empty()) {
        argumente.push_back(ordnerOption.data());
        for (auto& o : ordner) {
            argumente.push_back(o.data());
        }
    }
    std::string trenner = kStarterArgumente;
    argumente.push_back(trenner.data());
    for (int i = 1; i < argc; ++i) {
        argumente.push_back(argv[i]);
    }
    argumente.push_back(nullptr);
    ::execv(programm.c_str(), argumente.data());
    // errno is saved at once, since writing the message could change it.
    const int fehlernummer = errno;
    fehler() << "zarn: Das Hauptfenster kann nicht geöffnet werden: "
             << Startfehlertext(programm, fehlernummer) << '\n';
    return 1;
}

std::optional<std::string> AblageUeberStarterLesen(const fs::path& programmordner) {
    Rohr rohr;
    if (!rohr.gut()) {
        return std::nullopt;
    }
    pid_t kind = 0;
    if (Starten(programmordner / kFensterstarter, kStarterAblageLesen, rohr, 1, kind)) {
        return std::nullopt;
    }
    // Our copy of the write end must be closed, or read would never see end of file after the
    // child exits.
    rohr.Schliessen(1);
    std::string text;
    char puffer[4096];
    while (text.size() < kAblageHoechstgroesse) {
        // This never asks for more than the limit allows. For example, with 65000 bytes already
        // read, wunsch is min(4096, 536) = 536.
        const std::size_t wunsch = std::min(sizeof puffer, kAblageHoechstgroesse - text.size());
        const ssize_t n = ::read(rohr.lesen(), puffer, wunsch);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        text.append(puffer, static_cast<std::size_t>(n));
    }
    // Whatever lies beyond the limit is not wanted; the helper must not
    // wait for a reader.
    rohr.Schliessen(0);
    // Text read from a helper that then failed is discarded.
    if (Abwarten(kind) != kStarterErfolg) {
        return std::nullopt;
    }
    return text;
}

bool AblageUeberStarterSchreiben(const fs::path& programmordner, const std::string& text,
                                 std::ostream& (*fehler)()) {
    const auto programm = programmordner / kFensterstarter;
    Rohr rohr;
    if (!rohr.gut()) {
        return false;
    }
    pid_t kind = 0;
    if (const auto startfehler = Starten(programm, kStarterAblageSchreiben, rohr, 0, kind)) {
        fehler() << "zarn: Die Fensterbibliothek fehlt: " << Startfehlertext(programm, *startfehler) << '\n';
        return false;
    }
    // Without our copy of the read end, a helper that has exited makes the write fail instead of
    // blocking once the pipe is full.
    rohr.Schliessen(0);
    // The text ends at its first NUL, as a C string for the library.
    const bool geschrieben = OhneSigpipeSchreiben(rohr.schreiben(), std::string_view(text.c_str()));
    // Closing gives the helper end of file, which it waits for before it loads the library.
    // Success needs both a complete write and exit status kStarterErfolg.
    rohr.Schliessen(1);
    return Abwarten(kind) == kStarterErfolg && geschrieben;
}

} // namespace zarn
