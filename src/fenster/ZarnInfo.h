#pragma once
// The Info dialog: program title, the two contact addresses and the
// download page, each in a read-only field whose text (or the selected part
// of it) the button "&Kopieren" puts on the clipboard. It closes itself as
// soon as another window of the program becomes the active one.

#include "bedienung/Anwendung.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zarn {

// The credit line and the terms of use the dialog shows.
inline constexpr const char* kZarnInfoHersteller = "Zarn – Tarifvergleich für Call-by-Call";
inline constexpr const char* kZarnInfoStand = "Stand: 04.6.2003";
inline constexpr const char* kZarnInfoNutzung =
    "Zarn ist Freeware: Nutzung und Weitergabe sind kostenlos, alle Angaben ohne Gewähr.";

// The address of the program's download page on the tariff service's site.
std::string Downloadseite(const Anwendung& anwendung);

class ZarnInfo final : public QDialog {
public:
    ZarnInfo(Anwendung& anwendung, QWidget* hauptfenster);

    // Shows the dialog modally over the main window; afterwards the
    // overview is recalculated at the next tick (the menu entry "&Info").
    static void Zeigen(Anwendung& anwendung, QWidget* hauptfenster);

    // The text the next "&Kopieren" puts on the clipboard.
    const std::string& Kopiertext() const { return kopiertext_; }

    void setVisible(bool sichtbar) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    bool event(QEvent* ereignis) override;

private:
    void Text1_LostFocus(QLineEdit* feld);
    void Copy_Click();
    void Form_Deactivate();
    void VordergrundAnwenden();

    Anwendung& anwendung_;
    QWidget* hauptfenster_;
    std::array<QLineEdit*, 3> text1_{};
    QPushButton* copy_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::string kopiertext_;
    bool zentriert_ = false;
};

} // namespace zarn
