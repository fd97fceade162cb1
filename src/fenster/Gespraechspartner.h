#pragma once
// The small window in which the user picks call partners for the tables:
// every partner of the main window's box, several at a time.

#include "bedienung/Anwendung.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace zarn {

class Gespraechspartner final : public QDialog {
public:
    Gespraechspartner(Anwendung& anwendung, QWidget* hauptfenster);

    // The names chosen, in list order.
    std::vector<std::string> Ausgewaehlt() const;

    void setVisible(bool sichtbar) override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void Fuellen();

    Anwendung& anwendung_;
    QListWidget* liste_ = nullptr;
};

} // namespace zarn
