#pragma once
// What every window of the program needs alike: texts between the core's
// UTF-8 and Qt, the character a key types, sizes in twips (1/1440 inch, the
// unit of the stored window places and of the layout rules) converted
// through the screen's logical DPI, and the "always on top" setting.

#include "bedienung/Fensterplatz.h"
#include "einstellungen/Einstellungen.h"

#include <QKeyEvent>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace zarn {

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string S(const QString& text) {
    return text.toStdString();
}

// The character a key types, as the key handlers of the core see it:
// Enter 13, Backspace 8, Escape 27, else the typed character. Keys that
// type nothing (arrows, Delete, shortcuts) are not the handlers' business.
// A window whose Escape belongs to Qt (a dialog closes with it) passes
// escapeLiefern = false and gets nothing for Escape.
inline std::optional<char32_t> Tastenzeichen(const QKeyEvent* taste, bool escapeLiefern = true) {
    if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return escapeLiefern ? std::optional<char32_t>(27) : std::nullopt;
    default:
        break;
    }
    const QList<uint> zeichen = taste->text().toUcs4();
    if (zeichen.isEmpty() || zeichen.front() < 32 || zeichen.front() == 127) {
        return std::nullopt;
    }
    return static_cast<char32_t>(zeichen.front());
}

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
    const bool oben = einstellungen.Schalter(Einstellung::Vordergrund);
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
// The size of the whole window, frame and title bar included. Before it is
// first shown the window manager has not framed it yet and Qt knows only
// the bare window; then a title bar and borders of the usual size count, so
// that a window placed from that size keeps its bottom edge on the screen.
inline constexpr int kRahmenBreiteTwips = 120; // both borders
inline constexpr int kRahmenHoeheTwips = 480;  // title bar and both borders
inline QSize GanzesFenster(const QWidget* fenster) {
    const QSize mitRahmen = fenster->frameGeometry().size();
    if (mitRahmen != fenster->size()) {
        return mitRahmen;
    }
    return mitRahmen + QSize(TwipsInPixel(fenster, kRahmenBreiteTwips, true),
                             TwipsInPixel(fenster, kRahmenHoeheTwips, false));
}

inline void FensterPositionLaden(QWidget* fenster, const Einstellungen& einstellungen, Einstellung links,
                                 Einstellung oben, const QRect& flaeche) {
    const QSize groesse = GanzesFenster(fenster);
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
