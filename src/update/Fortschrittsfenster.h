#pragma once
// The library's own progress window "ZarnUpdate v1.2": a two-line text and
// one button, "Abbrechen" while downloading and "OK" at the end. It belongs
// to the caller's thread; the worker only leaves its texts here, and the
// waiting loop, which keeps serving all windows of the caller, shows them.

#include "update/Tarifabruf.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <atomic>
#include <mutex>

namespace zarn::update {

class Fortschrittsfenster : public Fortschrittsanzeige {
public:
    Fortschrittsfenster();
    ~Fortschrittsfenster() override;

    void Meldung(const std::string& text) override;
    void Warten(const std::atomic<int>& ergebnis, std::atomic<int>& abbruch) override;
    void WartenAufOK() override;

    QWidget* fenster() { return fenster_; }

private:
    void TextUebernehmen();
    void Einpassen();
    void DetailsUmschalten();

    QWidget* fenster_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* knopf_ = nullptr;
    // An error's details (curl's words) behind this button, not in the text.
    QPushButton* detailsKnopf_ = nullptr;
    QString satz_;
    QString details_;
    std::atomic<int>* abbruch_ = nullptr;
    bool okGedrueckt_ = false;

    std::mutex sperre_;
    std::string neuerText_;
    std::atomic<bool> textNeu_{false};
};

} // namespace zarn::update
