#pragma once
// The first-start dialog: shown once, when no settings file exists yet and
// the main window is about to open. It asks for the own area code (empty at
// first) and says where tariffs come from; the check and the texts are the
// core's (bedienung/Erststartfragen.h).

#include "bedienung/Anwendung.h"

#include <QDialog>

class QLineEdit;
class QLabel;

namespace zarn {

class Erststart final : public QDialog {
public:
    explicit Erststart(Anwendung& anwendung, QWidget* eltern = nullptr);

    // Shows the dialog modally; true when an area code was taken over.
    static bool Fragen(Anwendung& anwendung);

private:
    void OK_Click();

    Anwendung& anwendung_;
    QLineEdit* vorwahl_ = nullptr;
};

} // namespace zarn
