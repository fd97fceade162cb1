#pragma once
// What the main window's files share among themselves and nobody else
// needs: the size of the window's frame and the sizing of the boxes.

class QComboBox;

namespace zarn {

// What the frame, the title bar and the menu bar of a window of the designed
// size take, in twips: the designed sizes are those of the whole window.
inline constexpr int kRandBreite = 120;
inline constexpr int kRandHoehe = 720;

// The open list of a box shows every entry whole ("Großbritannien 0044",
// a provider's long name), wider than the box itself if need be.
void KomboListeBreitGenug(QComboBox* box);

// A box too narrow for its text shows its start, and the whole text as a
// tooltip.
void KomboHinweisSetzen(QComboBox* box);

} // namespace zarn
