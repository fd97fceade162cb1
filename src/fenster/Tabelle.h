#pragma once
// The dialog "Anbietertabelle erstellen": the table type and its columns,
// the hours, the days, what a cell shows, and the file name. It loads its
// controls from its model (bedienung/Tabellendialog.h) when it opens and
// hands them back on OK, which stores them in the settings; the run itself
// (Tabellenlauf) reads them from there.

#include "bedienung/Anwendung.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zarn {

class Gespraechspartner;

class Tabelle final : public QDialog {
public:
    // `partner` is the window in which type-2 partners are chosen.
    Tabelle(Anwendung& anwendung, QWidget* hauptfenster, Gespraechspartner* partner,
            const std::string& dateiname);

    // Shows the dialog modally; the file name typed, or nullopt when
    // cancelled. On OK the settings have been stored.
    std::optional<std::string> Ausfuehren();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The dialog's parts, top to bottom and left to right.
    QGroupBox* TypenAufbauen();
    QGroupBox* UhrzeitAufbauen();
    QGroupBox* DatumAufbauen();
    QGroupBox* AnbieterAufbauen();
    QGroupBox* PreisAufbauen();
    QHBoxLayout* UntenAufbauen(const std::string& dateiname);

    void Laden();
    void OK_Click();
    void Hilfe_Click();

    Anwendung& anwendung_;
    QWidget* hauptfenster_;
    Gespraechspartner* partner_;
    std::array<QRadioButton*, 4> typ_{};
    std::array<QCheckBox*, 8> zone_{};
    QLineEdit* dauerListe_ = nullptr;
    QComboBox* vglListe_ = nullptr;
    QLineEdit* startAt_ = nullptr;
    QLineEdit* stopAt_ = nullptr;
    std::array<QRadioButton*, 2> tagTyp_{};
    std::array<QRadioButton*, 3> anbieterAnzeige_{};
    QLineEdit* anzAnbieter_ = nullptr;
    QCheckBox* sekGenau_ = nullptr;
    QCheckBox* anbieterLinks_ = nullptr;
    QCheckBox* anbieterLegende_ = nullptr;
    std::array<QRadioButton*, 3> zeigGebuehren_{};
    QLineEdit* dateiname_ = nullptr;
    QCheckBox* doAppend_ = nullptr;
    QCheckBox* startBrowser_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    QPushButton* hilfe_ = nullptr;
};

} // namespace zarn
