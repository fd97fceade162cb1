#pragma once
// The small windows of the program open centred over the main window: the
// top is the main window's top plus the whole part of half the height
// difference, the left likewise (a box larger than the main window sticks
// out on both sides). Frames count, as the user sees them.

#include <QWidget>

#include <cmath>

namespace zarn {

inline void UeberHauptfensterZentrieren(QWidget* fenster, const QWidget* hauptfenster) {
    if (fenster == nullptr || hauptfenster == nullptr) {
        return;
    }
    const QWidget* hauptrahmen = hauptfenster->window();
    const QRect haupt = hauptrahmen->frameGeometry();
    QSize groesse = fenster->frameGeometry().size();
    if (!fenster->isVisible()) {
        // Before its first showing a window knows no frame yet; it will get
        // one like the main window's.
        groesse = fenster->size() + (haupt.size() - hauptrahmen->size());
    }
    auto haelfte = [](int unterschied) { return static_cast<int>(std::floor(unterschied / 2.0)); };
    fenster->move(haupt.left() + haelfte(haupt.width() - groesse.width()),
                  haupt.top() + haelfte(haupt.height() - groesse.height()));
}

} // namespace zarn
