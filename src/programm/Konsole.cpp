/*
 * Sends output to file descriptors 1 and 2 through a small stream buffer of its own and makes
 * message texts harmless for a terminal. Each stream and its buffer are made by their function on
 * its first call and then kept; because unitbuf is set, every output operation ends in sync, which
 * hands the buffered bytes to write until they are all out.
 */
#include "programm/Konsole.h"

#include <unistd.h>

#include <cerrno>
#include <streambuf>

namespace zarn {
namespace {

class Dateideskriptorpuffer final : public std::streambuf {
public:
    explicit Dateideskriptorpuffer(int fd) : fd_(fd) { setp(puffer_, puffer_ + sizeof puffer_); }
    ~Dateideskriptorpuffer() override { sync(); }

protected:
    // Called when the 4096-byte buffer is full: it is emptied first, then the character that did
    // not fit becomes its first byte; an eof argument only empties it, and not_eof keeps a success
    // from looking like eof.
    int_type overflow(int_type zeichen) override {
        if (sync() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(zeichen, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(zeichen);
            pbump(1);
        }
        return traits_type::not_eof(zeichen);
    }

    int sync() override {
        const char* anfang = pbase();
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
        // interrupted by a signal is tried again.
        while (anfang < pptr()) {
            const ssize_t n = ::write(fd_, anfang, static_cast<std::size_t>(pptr() - anfang));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // On a failure the buffer is reset anyway, so the bytes not yet written are dropped
            // and the stream sees -1.
            if (n <= 0) {
                setp(puffer_, puffer_ + sizeof puffer_);
                return -1;
            }
            anfang += n;
        }
        setp(puffer_, puffer_ + sizeof puffer_);
        return 0;
    }

private:
    int fd_;
    char puffer_[4096];
};

} // namespace

std::ostream& Standardausgabe() {
    static Dateideskriptorpuffer puffer(1);
    static std::ostream strom(&puffer);
    strom.setf(std::ios::unitbuf);
    return strom;
}

std::ostream& Fehlerausgabe() {
    static Dateideskriptorpuffer puffer(2);
    static std::ostream strom(&puffer);
    strom.setf(std::ios::unitbuf);
    return strom;
}

std::string Terminaltext(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            // A line end and its partner count as one: "\r\n" and "\n\r" each give one LF, while
            // "\r\r" gives two.
            const char paar = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == paar) {
                ++i;
            }
            aus.push_back('\n');
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // U+0080..U+009F: CSI and the other C1 controls.
            ++i;
            aus.push_back('?');
        } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            aus.push_back('?');
        } else {
            aus.push_back(static_cast<char>(c));
        }
    }
    return aus;
}

} // namespace zarn
