#pragma once
// The small window in which the user picks call partners for the tables:
// every partner of the main window's box, several at a time.

#include <QDialog>

#include <string>
#include <vector>

#include "bedienung/Kern.h"

class QListWidget;

namespace zarn {

class Gespraechspartner final : public QDialog {
public:
    Gespraechspartner(Kern& kern, QWidget* hauptfenster);

    // The names chosen, in list order.
    std::vector<std::string> Ausgewaehlt() const;

    void setVisible(bool sichtbar) override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void Fuellen();

    Kern& kern_;
    QListWidget* liste_ = nullptr;
};

} // namespace zarn
