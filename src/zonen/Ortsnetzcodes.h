#pragma once
// The area codes of vorwahl.dat in file order, as numbers: a batch price is
// a whole process, and 8 000 codes as separate texts would cost it dozens of
// fresh memory pages at every start. Entry 0 stands for "no area code" and
// reads as "".

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

class Ortsnetzcodes {
public:
    // Only entry 0.
    void Leeren() { codes_.clear(); }
    void Reservieren(std::size_t anzahl) { codes_.reserve(anzahl); }
    // The code as stored in vorwahl.dat: the digits after the leading 0 as
    // a number (0 .. 65535).
    void Hinzufuegen(std::uint16_t code) { codes_.push_back(code); }

    // Entries including entry 0.
    std::size_t size() const { return codes_.size() + 1; }
    // The digits of entry `index` without the leading 0; "" for entry 0 and
    // beyond the end.
    std::string operator[](std::size_t index) const;
    // Whether `text` begins with the digits of entry `index` (>= 1).
    bool IstAnfangVon(std::size_t index, std::string_view text) const;

    bool operator==(const std::vector<std::string>& texte) const;

    // The entries as texts, entry 0 first.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        Iterator(const Ortsnetzcodes* liste, std::size_t index) : liste_(liste), index_(index) {}
        std::string operator*() const { return (*liste_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& anderer) const { return index_ == anderer.index_; }

    private:
        const Ortsnetzcodes* liste_;
        std::size_t index_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    std::vector<std::uint16_t> codes_;
};

} // namespace zarn
