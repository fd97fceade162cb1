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
        while (anfang < pptr()) {
            const ssize_t n = ::write(fd_, anfang, static_cast<std::size_t>(pptr() - anfang));
            if (n < 0 && errno == EINTR) {
                continue;
            }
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

} // namespace zarn
