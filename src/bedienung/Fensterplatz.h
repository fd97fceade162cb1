#pragma once
// Where a window opens from its stored place. Every window keeps its left
// and top edge in two settings (twips from the corner of the screen's work
// area); a stored place is taken only when the whole window lies on the
// screen there, so that a window never opens out of reach after the screen
// became smaller. The windows convert their sizes to twips and move there.

#include <optional>
#include <string_view>

namespace zarn {

struct Fensterplatz {
    int links = 0;
    int oben = 0;
    bool operator==(const Fensterplatz&) const = default;
};

// The stored place, or nullopt when the left value is empty or the window
// of the given size would not lie fully on a work area of the given size.
// The values are read as the number at the start of the text, exponent
// included (an unreadable one counts as 0). All sizes in twips.
std::optional<Fensterplatz> GespeicherterFensterplatz(std::string_view links, std::string_view oben,
                                                      int flaecheBreite, int flaecheHoehe, int fensterBreite,
                                                      int fensterHoehe);

} // namespace zarn
