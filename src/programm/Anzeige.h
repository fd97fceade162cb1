#pragma once
// Whether the program can open a window: Qt ends a program that finds no
// display with an English message and an abort, so the program looks first
// and says it in German.

#include <string>

namespace zarn {

// True when a display is named (X11's DISPLAY or WAYLAND_DISPLAY) or Qt is
// told to draw elsewhere (QT_QPA_PLATFORM, e.g. offscreen or vnc). Whether
// a named display answers only Qt can tell.
bool AnzeigeGenannt();

// The German explanation for a run that needs a display but has none;
// `wofuer` says what needs it ("für sein Fenster"), `grund` what was
// missing or what failed.
std::string KeineAnzeigeMeldung(const std::string& wofuer, const std::string& grund);

} // namespace zarn
