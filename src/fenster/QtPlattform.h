#pragma once
// The platform port of the windows: message and input boxes, the clipboard,
// the file-save dialog and the system "open" action through Qt. Boxes are
// parented to the window whose handler asks (meldungsfenster), else to the
// main window once it exists, so that they stay in front of it and are
// centred over it.

#include "basis/Plattform.h"

#include <QPointer>
#include <QWidget>

namespace zarn {

class QtPlattform final : public Plattform {
public:
    void FensterSetzen(QWidget* fenster) { fenster_ = fenster; }

    Antwort Meldung(const std::string& text, Symbol symbol, Knoepfe knoepfe,
                    const std::string& titel) override;
    std::optional<std::string> Eingabe(const std::string& aufforderung, const std::string& titel,
                                       const std::string& vorschlag) override;
    std::optional<std::string> ZwischenablageLesen() override;
    bool ZwischenablageSchreiben(const std::string& text) override;
    std::optional<std::filesystem::path> DateiSpeichernWaehlen(const std::string& titel,
                                                               const std::string& vorschlag,
                                                               const std::string& filter) override;
    std::optional<std::filesystem::path> DateiOeffnenWaehlen(const std::string& titel,
                                                             const std::string& filter) override;
    bool Oeffnen(const std::string& adresse) override;
    bool ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) override;
    std::optional<std::filesystem::path> ProgrammWaehlen(const std::string& titel) override;

private:
    // File dialogs open in the folder last used, at first in the user's
    // documents folder, never in the program's own.
    QString Dialogordner() const;
    void DialogordnerMerken(const QString& datei);

    // The parent of boxes and dialogs: the visible window named by
    // meldungsfenster, else the main window.
    QWidget* Eltern() const;

    QPointer<QWidget> fenster_;
    QString letzterOrdner_;
};

// Whether the desktop names a program for tel: addresses (xdg-mime). Without
// one, xdg-open hands the address to the web browser, and the user would face
// a browser window instead of being told that nothing here can dial. True
// when it cannot be told (no xdg-mime, or it hangs): the open action decides.
bool TelProgrammVorhanden();

// Loads Qt's German texts for the standard buttons ("Abbrechen", "Nein").
void DeutscheUebersetzungLaden();

} // namespace zarn
