#pragma once
// Readers return a complete value or an error, never a half-filled object.
// Erwartet is std::expected where the library offers it; the fuzzing build
// (clang 14 with libstdc++ 12) cannot compile <expected>, so it gets the
// small subset the core uses.

#include <type_traits>
#include <utility>
#include <version>

#if defined(__cpp_lib_expected)
#include <expected>

namespace zarn {

template <class T, class E> using Erwartet = std::expected<T, E>;

template <class E> auto Unerwartet(E&& fehler) {
    return std::unexpected<std::decay_t<E>>(std::forward<E>(fehler));
}

} // namespace zarn

#else
#include <variant>

namespace zarn {

template <class E> struct UnerwartetWert { E wert; };

template <class E> UnerwartetWert<std::decay_t<E>> Unerwartet(E&& fehler) {
    return {std::forward<E>(fehler)};
}

template <class T, class E> class Erwartet {
public:
    Erwartet(const T& wert) : inhalt_(std::in_place_index<0>, wert) {}
    Erwartet(T&& wert) : inhalt_(std::in_place_index<0>, std::move(wert)) {}
    template <class G>
    Erwartet(UnerwartetWert<G> fehler) : inhalt_(std::in_place_index<1>, std::move(fehler.wert)) {}

    bool has_value() const { return inhalt_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& operator*() & { return std::get<0>(inhalt_); }
    const T& operator*() const& { return std::get<0>(inhalt_); }
    T&& operator*() && { return std::get<0>(std::move(inhalt_)); }
    T* operator->() { return &std::get<0>(inhalt_); }
    const T* operator->() const { return &std::get<0>(inhalt_); }
    T& value() & { return std::get<0>(inhalt_); }
    const T& value() const& { return std::get<0>(inhalt_); }
    E& error() & { return std::get<1>(inhalt_); }
    const E& error() const& { return std::get<1>(inhalt_); }

private:
    std::variant<T, E> inhalt_;
};

} // namespace zarn
#endif
