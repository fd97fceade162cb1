#pragma once
// What every window of the program needs alike: sizes in twips (1/1440
// inch, the unit of the stored window places and of the layout rules)
// converted through the screen's logical DPI, and the "always on top"
// setting.

#include <QRect>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "profiles/Einstellungen.h"
#include "bedienung/Fensterplatz.h"

namespace zarn {

inline double LogischeDpi(const QWidget* w, bool waagerecht) {
    const double dpi = waagerecht ? w->logicalDpiX() : w->logicalDpiY();
    return dpi > 0 ? dpi : 96.0;
}

inline int PixelInTwips(const QWidget* w, int pixel, bool waagerecht) {
    return static_cast<int>(std::lround(pixel * 1440.0 / LogischeDpi(w, waagerecht)));
}

// Absurd stored values must not overflow; they fail any screen check.
inline int TwipsInPixel(const QWidget* w, double twips, bool waagerecht) {
    const double pixel = twips * LogischeDpi(w, waagerecht) / 1440.0;
    return static_cast<int>(std::lround(std::clamp(pixel, -1e6, 1e6)));
}

// Makes the window topmost when the switch Vordergrund is on, otherwise
// not, without moving it. A shown window keeps showing: setting the flags
// anew would hide it (and end a modal run).
inline void VordergrundAnwenden(QWidget* fenster, const Einstellungen& einstellungen) {
    const bool oben = einstellungen.Schalter(Vordergrund);
    Qt::WindowFlags flaggen = fenster->windowFlags();
    if (flaggen.testFlag(Qt::WindowStaysOnTopHint) == oben) {
        return;
    }
    flaggen.setFlag(Qt::WindowStaysOnTopHint, oben);
    if (fenster->isVisible() && fenster->windowHandle() != nullptr) {
        fenster->overrideWindowFlags(flaggen);
        fenster->windowHandle()->setFlags(flaggen);
    } else {
        fenster->setWindowFlags(flaggen);
    }
}

// Moves any window of the program to the place stored in its two settings
// (left and top, twips from the corner of the work area `flaeche`) when it
// lies fully on the screen there; otherwise it stays where it opened.
inline void FensterPositionLaden(QWidget* fenster, const Einstellungen& einstellungen, Einstellung links,
                                 Einstellung oben, const QRect& flaeche) {
    const QSize groesse = fenster->frameGeometry().size();
    const auto platz = GespeicherterFensterplatz(
        einstellungen[links], einstellungen[oben], PixelInTwips(fenster, flaeche.width(), true),
        PixelInTwips(fenster, flaeche.height(), false), PixelInTwips(fenster, groesse.width(), true),
        PixelInTwips(fenster, groesse.height(), false));
    if (platz) {
        fenster->move(flaeche.left() + TwipsInPixel(fenster, platz->links, true),
                      flaeche.top() + TwipsInPixel(fenster, platz->oben, false));
    }
}

} // namespace zarn
