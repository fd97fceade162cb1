/*
 * Serves canned HTTP replies from a loopback socket on a port the kernel picks. The constructor
 * binds, listens and starts one accepting thread, which starts one thread per connection. Each
 * connection thread reads the request head, records its path under the mutex, looks the path up in
 * the map and writes the chosen kind of reply. The map is not changed after construction, so these
 * threads read it without the lock. The destructor sets the stop flag, which the accept loop and
 * every pause poll every few milliseconds, and then joins all threads.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: each path answers
// in a given way (an archive, an error page, a slow, cut, stalled or
// oversized body, a redirect), every request path is recorded, and unknown
// paths get the error page a web server sends for a missing file.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zarn::test {

// One canned reply; the defaults are a 200 reply with the whole body, so a test sets only the
// fields it needs.
struct Antwort {
    enum class Art {
        Ganz,          // the whole body with its length
        Langsam,       // the whole body in small pieces with pauses
        Abgeschnitten, // the length of the whole body, then only half of it
        Stillstand,    // the length, a few bytes, then nothing more
        OhneLaenge,    // the body without a length, ended by closing
        // Always answered with a bare 302 to ziel; status, koerper and angekuendigteLaenge are
        // ignored for it.
        Weiterleitung,
    };
    Art art = Art::Ganz;
    int status = 200;
    std::string koerper;
    std::string ziel;                      // Location of a redirect
    // Lets the header claim a different length than the body sent; 0 falls back to the body size,
    // so a length of 0 cannot be announced this way.
    std::uint64_t angekuendigteLaenge = 0; // instead of the body's, when not 0
};

using Antworten = std::map<std::string, Antwort>;

class Testserver {
public:
    explicit Testserver(Antworten antworten) : antworten_(std::move(antworten)) {
        sock_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zero-initialised, so sin_port is 0 and bind takes any free port; getsockname then writes
        // the chosen port back into this same struct.
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t laenge = sizeof adresse;
        if (sock_ < 0 || ::bind(sock_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
            ::listen(sock_, 16) != 0 ||
            ::getsockname(sock_, reinterpret_cast<sockaddr*>(&adresse), &laenge) != 0) {
            throw std::runtime_error("Testserver");
        }
        port_ = ntohs(adresse.sin_port);
        // Started only after the socket listens and port_ is known, so adresse() is usable as soon
        // as the constructor returns.
        annehmer_ = std::thread([this] { Annehmen(); });
    }

    ~Testserver() {
        stop_ = true;
        // Joined first because only the acceptor appends to verbindungen_; once it has exited, the
        // vector no longer grows while it is iterated.
        annehmer_.join();
        // These threads end on their own, because Pause sees stop_ within about 10 ms, so a
        // stalled reply does not hold up destruction for its full 30 s.
        for (auto& t : verbindungen_) {
            t.join();
        }
        ::close(sock_);
    }

    std::string adresse() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Returns a copy taken under the lock, since connection threads may still be appending.
    std::vector<std::string> anfragen() {
        const std::lock_guard<std::mutex> halten(sperre_);
        return anfragen_;
    }

    static inline const std::string kFehlerseite =
        "<!DOCTYPE html><html><head><title>404 Not Found</title></head><body><h1>Not "
        "Found</h1></body></html>";

private:
    void Annehmen() {
        while (!stop_) {
            pollfd p{sock_, POLLIN, 0};
            // The 20 ms timeout bounds how long the destructor waits for this loop to notice
            // stop_.
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int verbindung = ::accept4(sock_, nullptr, nullptr, SOCK_CLOEXEC);
            if (verbindung >= 0) {
                // Each thread serves exactly one request (every reply says Connection: close) and
                // closes its own socket afterwards.
                verbindungen_.emplace_back([this, verbindung] {
                    Bedienen(verbindung);
                    ::close(verbindung);
                });
            }
        }
    }

    bool Senden(int fd, const std::string& daten) {
        std::size_t gesendet = 0;
        while (gesendet < daten.size()) {
            // Loops because send may write only part of the data; MSG_NOSIGNAL turns a vanished
            // client into an error return instead of SIGPIPE.
            const ssize_t n = ::send(fd, daten.data() + gesendet, daten.size() - gesendet, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            gesendet += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Waits, but returns early when the server stops or the client left.
    bool Pause(int fd, std::chrono::milliseconds dauer) {
        const auto ende = std::chrono::steady_clock::now() + dauer;
        while (!stop_ && std::chrono::steady_clock::now() < ende) {
            pollfd p{fd, POLLIN, 0};
            // Polls in 10 ms steps and drains incoming bytes one at a time; a recv of 0 (peer
            // closed) or an error ends the wait with false.
            if (::poll(&p, 1, 10) > 0) {
                char c;
                if (::recv(fd, &c, 1, MSG_DONTWAIT) <= 0) {
                    return false;
                }
            }
        }
        // Also false when the wait ended because the server is stopping, so callers abandon the
        // rest of the reply.
        return !stop_;
    }

    void Bedienen(int fd) {
        std::string anfrage;
        char puffer[1024];
        // Reads only until the blank line after the headers, or until at least 16384 bytes have
        // arrived; a request body is not waited for.
        while (anfrage.find("\r\n\r\n") == std::string::npos && anfrage.size() < 16384) {
            const ssize_t n = ::recv(fd, puffer, sizeof puffer, 0);
            if (n <= 0) {
                return;
            }
            anfrage.append(puffer, static_cast<std::size_t>(n));
        }
        const auto erstesLeer = anfrage.find(' ');
        const auto zweitesLeer = anfrage.find(' ', erstesLeer + 1);
        // The path is the text between the first two spaces, e.g. "GET /a.zip HTTP/1.1" gives
        // "/a.zip"; a query string stays part of the key.
        const std::string pfad = anfrage.substr(erstesLeer + 1, zweitesLeer - erstesLeer - 1);
        {
            const std::lock_guard<std::mutex> halten(sperre_);
            anfragen_.push_back(pfad);
        }
        // Fallback for unknown paths: a 404 with the error page as a whole body.
        Antwort a{Antwort::Art::Ganz, 404, kFehlerseite, "", 0};
        if (const auto it = antworten_.find(pfad); it != antworten_.end()) {
            a = it->second;
        }
        std::string kopf =
            "HTTP/1.1 " + std::to_string(a.status) + (a.status < 300 ? " OK" : " Fehler") + "\r\n";
        if (a.art == Antwort::Art::Weiterleitung) {
            Senden(fd, "HTTP/1.1 302 Found\r\nLocation: " + a.ziel +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        // Without Content-Length, the client can only find the end of the body when the connection
        // closes.
        if (a.art != Antwort::Art::OhneLaenge) {
            const std::uint64_t laenge =
                a.angekuendigteLaenge != 0 ? a.angekuendigteLaenge : a.koerper.size();
            kopf += "Content-Length: " + std::to_string(laenge) + "\r\n";
        }
        kopf += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        if (!Senden(fd, kopf)) {
            return;
        }
        switch (a.art) {
        case Antwort::Art::Ganz:
        case Antwort::Art::OhneLaenge:
            Senden(fd, a.koerper);
            break;
        case Antwort::Art::Langsam:
            // Sends 512-byte pieces 50 ms apart; a 200000-byte body takes 391 pieces, about 20 s,
            // unless the client leaves or the server stops.
            for (std::size_t i = 0; i < a.koerper.size(); i += 512) {
                if (!Senden(fd, a.koerper.substr(i, 512)) || !Pause(fd, std::chrono::milliseconds(50))) {
                    return;
                }
            }
            break;
        case Antwort::Art::Abgeschnitten:
            // Half, rounded down: a 101-byte body sends 50 bytes while the header announced 101.
            Senden(fd, a.koerper.substr(0, a.koerper.size() / 2));
            break;
        case Antwort::Art::Stillstand:
            // Sends at most the first 100 bytes, then holds the connection open for up to 30 s.
            if (Senden(fd, a.koerper.substr(0, 100))) {
                Pause(fd, std::chrono::seconds(30));
            }
            break;
        // Never reached, because redirects returned above; it is listed so the switch names every
        // kind.
        case Antwort::Art::Weiterleitung:
            break;
        }
        ::shutdown(fd, SHUT_WR);
    }

    Antworten antworten_;
    int sock_ = -1;
    std::uint16_t port_ = 0;
    // Written by the destructor and read by the acceptor and the connection threads.
    std::atomic<bool> stop_{false};
    std::thread annehmer_;
    std::vector<std::thread> verbindungen_;
    // Guards anfragen_ only.
    std::mutex sperre_;
    std::vector<std::string> anfragen_;
};

} // namespace zarn::test
