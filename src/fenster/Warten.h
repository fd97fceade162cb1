#pragma once
// The wait box "Moment bitte..." of long runs (graph collection, tables):
// one button "A&bbrechen" whose enabled state is the cancel flag. The run
// shows it without blocking, disables the main window, lets pending events
// run after each unit of work (that is when a click or Esc arrives) and
// stops once the button is disabled.

#include <QDialog>
#include <QPointer>

#include <memory>

class QPushButton;

namespace zarn {

class Warten final : public QDialog {
public:
    // Not a child of the main window: the run disables that window, and a
    // disabled parent would disable its boxes with it. It still stays in
    // front of it and opens centred over it.
    explicit Warten(QWidget* hauptfenster);

    // The user asked to cancel (the button is disabled).
    bool Abgebrochen() const;

    // Esc and a close request of the window system cancel like the button;
    // the box itself stays until the run closes it.
    void reject() override;

    void setVisible(bool sichtbar) override;

private:
    void Abbrechen_Click();

    QPointer<QWidget> hauptfenster_;
    QPushButton* abbrechen_ = nullptr;
};

// One long run: shows the box over the main window and disables the main
// window; on destruction closes the box and enables the main window again
// (also when the run ends by an exception).
//
//     Wartelauf lauf(hauptfenster);
//     for (...) { ...one unit...; if (!lauf.Weiter()) break; }
class Wartelauf {
public:
    explicit Wartelauf(QWidget* hauptfenster);
    ~Wartelauf();
    Wartelauf(const Wartelauf&) = delete;
    Wartelauf& operator=(const Wartelauf&) = delete;

    // Lets pending window events run; false once the user has cancelled.
    bool Weiter();
    bool Abgebrochen() const { return box_->Abgebrochen(); }

    Warten& Box() { return *box_; }

private:
    QPointer<QWidget> hauptfenster_;
    bool hauptfensterWarAktiv_ = true;
    std::unique_ptr<Warten> box_;
};

} // namespace zarn
