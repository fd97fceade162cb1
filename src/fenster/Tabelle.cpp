/*
 * Builds the table dialog's controls in the constructor, fills them from the settings in Laden,
 * and on OK writes them back to the settings before accepting. The event filter on six text and
 * list fields ties focus to the table type, selects field text on entry, corrects counts and hours
 * on leaving, and turns Enter into a move to the next field. Ausfuehren centres the dialog, runs
 * it modally and returns only the file name; everything else reaches the run through the settings.
 * A type-2 table needs a partner choice in the separate partner window first.
 */
#include "fenster/Tabelle.h"

#include "bedienung/Protokoll.h"
#include "bedienung/Tabellendialog.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Gespraechspartner.h"
#include "fenster/Hilfe.h"
#include "fenster/Zentrieren.h"
#include "tabellen/Tabellenzellen.h"
#include "tarif/Kalender.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zarn {
namespace {

// The day's name for the caption "aktueller Tag": the holiday or weekday
// in front of the date.
std::string Tagesname(const std::string& datumsfeld) {
    // With no name for the date the fallback is used; it holds no ", ", so find gives npos and
    // substr keeps the whole text. For a name such as "X, date" the result is "X".
    const std::string bezeichnung = Tagesbezeichnung(datumsfeld).value_or("aktueller Tag");
    return bezeichnung.substr(0, bezeichnung.find(", "));
}

} // namespace

Tabelle::Tabelle(Anwendung& anwendung, QWidget* hauptfenster, Gespraechspartner* partner,
                 const std::string& dateiname)
    : QDialog(hauptfenster), anwendung_(anwendung), hauptfenster_(hauptfenster), partner_(partner) {
    setObjectName(QStringLiteral("Tabelle"));
    HilfetasteSetzen(this, anwendung_, "HTML");
    setWindowTitle(QStringLiteral("Anbietertabelle erstellen"));
    auto* haupt = new QVBoxLayout(this);

    auto* typen = new QGroupBox(QStringLiteral("Tabellentyp"), this);
    auto* typLayout = new QGridLayout(typen);
    // Button ids are 1 to 4, the same numbers stored as TabellenTyp; the group is exclusive, so
    // checking one type unchecks the others.
    auto* typGruppe = new QButtonGroup(this);
    // Type 1 has only its number as caption: the zone boxes placed beside it in row 0 stand for
    // its text.
    const std::array<std::string, 4> typTexte{"&1.", "&2. eine Auswahl von Gesprächspartnern",
                                              "&3. Zone " + ZonenText(anwendung_),
                                              "&4. LCR-Programme (Zarn Utilities)"};
    for (std::size_t i = 0; i < typ_.size(); ++i) {
        typ_[i] = new QRadioButton(Q(typTexte[i]), typen);
        typ_[i]->setObjectName(QStringLiteral("TabellentypWahl%1").arg(i + 1));
        typGruppe->addButton(typ_[i], static_cast<int>(i + 1));
    }
    typLayout->addWidget(typ_[0], 0, 0);
    auto* zonen = new QHBoxLayout;
    // One checkbox per entry of zone_, captioned from kTabellenzonennamen in the same order; Laden
    // and OK_Click use that order when they map the stored zones.
    for (std::size_t i = 0; i < zone_.size(); ++i) {
        zone_[i] = new QCheckBox(QString::fromUtf8(kTabellenzonennamen[i]), typen);
        zone_[i]->setObjectName(QStringLiteral("Zone%1").arg(i));
        zonen->addWidget(zone_[i]);
    }
    typLayout->addLayout(zonen, 0, 1);
    typLayout->addWidget(typ_[1], 1, 0, 1, 2);
    typLayout->addWidget(typ_[2], 2, 0);
    // Duration list and comparison box sit beside type 3 in row 2, column 1; focusing either of
    // them checks type 3 in eventFilter.
    auto* dauer = new QGridLayout;
    auto* dauerText = new QLabel(QStringLiteral("Gesprächsdaue&r (mit Komma trennen)"), typen);
    dauerListe_ = new QLineEdit(typen);
    dauerListe_->setObjectName(QStringLiteral("DauerListe"));
    dauerText->setBuddy(dauerListe_);
    auto* vglText = new QLabel(QStringLiteral("Vergleichen &mit"), typen);
    vglListe_ = new QComboBox(typen);
    vglListe_->setObjectName(QStringLiteral("VglListe"));
    vglText->setBuddy(vglListe_);
    dauer->addWidget(dauerText, 0, 0);
    dauer->addWidget(dauerListe_, 0, 1);
    dauer->addWidget(vglText, 1, 0);
    dauer->addWidget(vglListe_, 1, 1);
    typLayout->addLayout(dauer, 2, 1);
    typLayout->addWidget(typ_[3], 3, 0, 1, 2);
    haupt->addWidget(typen);

    auto* mitte = new QHBoxLayout;
    auto* uhrzeit = new QGroupBox(QStringLiteral("Uhrzeit"), this);
    auto* uhrLayout = new QHBoxLayout(uhrzeit);
    // Shared maker for the small line edits: it sets the object name and caps the width in pixels.
    auto feld = [](QWidget* eltern, const char* name, int breite) {
        auto* f = new QLineEdit(eltern);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaximumWidth(breite);
        return f;
    };
    auto* von = new QLabel(QStringLiteral("&von"), uhrzeit);
    startAt_ = feld(uhrzeit, "StartAt", 40);
    von->setBuddy(startAt_);
    auto* bis = new QLabel(QStringLiteral("&bis"), uhrzeit);
    stopAt_ = feld(uhrzeit, "StopAt", 40);
    bis->setBuddy(stopAt_);
    uhrLayout->addWidget(von);
    uhrLayout->addWidget(startAt_);
    // The fixed ":00" and ":59" show that the hours are whole: von 8 bis 17 reads as 8:00 to
    // 17:59.
    uhrLayout->addWidget(new QLabel(QStringLiteral(":00"), uhrzeit));
    uhrLayout->addWidget(bis);
    uhrLayout->addWidget(stopAt_);
    uhrLayout->addWidget(new QLabel(QStringLiteral(":59"), uhrzeit));
    mitte->addWidget(uhrzeit);

    auto* datum = new QGroupBox(QStringLiteral("Datum"), this);
    auto* datumLayout = new QVBoxLayout(datum);
    // Both day types have the group box as parent, so as auto-exclusive radio buttons only one is
    // checked at a time.
    tagTyp_[0] = new QRadioButton(QStringLiteral("&Werktag+Wochenende"), datum);
    // The caption follows the main window's date field as it is when the dialog is built.
    tagTyp_[1] = new QRadioButton(Q(Tagesname(anwendung_.fenster.ZarnDatum.text)), datum);
    for (std::size_t i = 0; i < tagTyp_.size(); ++i) {
        tagTyp_[i]->setObjectName(QStringLiteral("TagTyp%1").arg(i));
        datumLayout->addWidget(tagTyp_[i]);
    }
    mitte->addWidget(datum);

    auto* anzeige = new QGroupBox(QStringLiteral("Anbieter"), this);
    auto* anzeigeLayout = new QGridLayout(anzeige);
    const std::array<const char*, 3> anzeigeTexte{"Name", "NetzNr", "beides"};
    for (std::size_t i = 0; i < anbieterAnzeige_.size(); ++i) {
        anbieterAnzeige_[i] = new QRadioButton(QString::fromLatin1(anzeigeTexte[i]), anzeige);
        anbieterAnzeige_[i]->setObjectName(QStringLiteral("AnbieterAnzeige%1").arg(i));
        anzeigeLayout->addWidget(anbieterAnzeige_[i], 0, static_cast<int>(i));
    }
    auto* mindestens = new QLabel(QStringLiteral("M&indestens"), anzeige);
    anzAnbieter_ = feld(anzeige, "AnzAnbieter", 40);
    mindestens->setBuddy(anzAnbieter_);
    anzeigeLayout->addWidget(mindestens, 1, 0);
    anzeigeLayout->addWidget(anzAnbieter_, 1, 1);
    anzeigeLayout->addWidget(new QLabel(QStringLiteral("Anbieter/Zelle"), anzeige), 1, 2);
    sekGenau_ = new QCheckBox(QStringLiteral("Sekunden&takt beachten"), anzeige);
    sekGenau_->setObjectName(QStringLiteral("SekGenau"));
    anbieterLinks_ = new QCheckBox(QStringLiteral("Anbieter&links"), anzeige);
    anbieterLinks_->setObjectName(QStringLiteral("AnbieterLinks"));
    anbieterLegende_ = new QCheckBox(QStringLiteral("L&egende"), anzeige);
    anbieterLegende_->setObjectName(QStringLiteral("AnbieterLegende"));
    anzeigeLayout->addWidget(sekGenau_, 2, 0, 1, 3);
    anzeigeLayout->addWidget(anbieterLinks_, 3, 0, 1, 2);
    anzeigeLayout->addWidget(anbieterLegende_, 3, 2);
    mitte->addWidget(anzeige);

    auto* preis = new QGroupBox(QStringLiteral("&Preisanzeige"), this);
    auto* preisLayout = new QVBoxLayout(preis);
    const std::array<const char*, 3> preisTexte{"keine", "neue Zeile", "gleiche Zeile"};
    for (std::size_t i = 0; i < zeigGebuehren_.size(); ++i) {
        zeigGebuehren_[i] = new QRadioButton(QString::fromLatin1(preisTexte[i]), preis);
        zeigGebuehren_[i]->setObjectName(QStringLiteral("ZeigGebuehren%1").arg(i));
        preisLayout->addWidget(zeigGebuehren_[i]);
    }
    mitte->addWidget(preis);
    haupt->addLayout(mitte);

    auto* unten = new QHBoxLayout;
    auto* nameText = new QLabel(QStringLiteral("&Dateiname"), this);
    dateiname_ = feld(this, "Dateiname", 100);
    // Eight characters at most, both as typed and as passed in; ".htm" is only a label and is not
    // part of the returned text.
    dateiname_->setMaxLength(8);
    dateiname_->setText(Q(dateiname.substr(0, 8)));
    nameText->setBuddy(dateiname_);
    unten->addWidget(nameText);
    unten->addWidget(dateiname_);
    unten->addWidget(new QLabel(QStringLiteral(".htm"), this));
    doAppend_ = new QCheckBox(QStringLiteral("Anh&ängen"), this);
    doAppend_->setObjectName(QStringLiteral("DoAppend"));
    startBrowser_ = new QCheckBox(QStringLiteral("Browser&start"), this);
    startBrowser_->setObjectName(QStringLiteral("StartBrowser"));
    unten->addWidget(doAppend_);
    unten->addWidget(startBrowser_);
    unten->addStretch();
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("OK"));
    ok_->setDefault(true);
    abbrechen_ = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen_->setObjectName(QStringLiteral("Abbrechen"));
    hilfe_ = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe_->setObjectName(QStringLiteral("Hilfe"));
    unten->addWidget(ok_);
    unten->addWidget(abbrechen_);
    unten->addWidget(hilfe_);
    haupt->addLayout(unten);

    connect(ok_, &QPushButton::clicked, this, [this] { OK_Click(); });
    // Cancel rejects at once, so no setting is written.
    connect(abbrechen_, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe_, &QPushButton::clicked, this, [this] { Hilfe_Click(); });
    // Only these six get the filter, so focus handling, corrections and Enter apply to them alone;
    // elsewhere Enter keeps Qt's dialog behaviour and presses the default OK button.
    for (QWidget* w : std::initializer_list<QWidget*>{dauerListe_, vglListe_, startAt_, stopAt_, anzAnbieter_,
                                                      dateiname_}) {
        w->installEventFilter(this);
    }
    // Runs last: it needs every control built and the comparison list still empty before it adds
    // entries.
    Laden();
}

void Tabelle::Laden() {
    const auto& e = anwendung_.einstellungen;
    // Index 0 is the no-comparison entry, so provider i of the directory lands at index i+1.
    vglListe_->addItem(QStringLiteral("- kein Vergleich -"));
    for (const auto& anbieter : anwendung_.verzeichnis.anbieter) {
        vglListe_->addItem(Q(anbieter.Name));
    }
    // An unknown or empty stored name gives findText -1, which max turns into index 0, the
    // no-comparison entry.
    vglListe_->setCurrentIndex(std::max(0, vglListe_->findText(Q(e[Einstellung::AnbieterVergleich]))));
    // A missing value counts as 1 and anything outside 1..4 is clamped, so the index below is
    // always 0..3; a stored 7 selects type 4.
    const int typ = std::clamp(e.Zahl(Einstellung::TabellenTyp, 1), 1, 4);
    typ_[static_cast<std::size_t>(typ - 1)]->setChecked(true);
    const auto zonen = ZonenAusEinstellung(e[Einstellung::TabZonen]);
    for (std::size_t i = 0; i < zone_.size(); ++i) {
        zone_[i]->setChecked(zonen[i]);
    }
    // An empty stored list falls back to three sample durations.
    dauerListe_->setText(Q(e[Einstellung::Tabelle].empty() ? "0:15,5:01,60:01" : e[Einstellung::Tabelle]));
    startAt_->setText(Q(e[Einstellung::TabStart]));
    stopAt_->setText(Q(e[Einstellung::TabStop]));
    tagTyp_[TagTypAusEinstellung(e.Zahl(Einstellung::TabTagTyp))]->setChecked(true);
    anbieterAnzeige_[static_cast<std::size_t>(AnbieteranzeigeAus(e))]->setChecked(true);
    anzAnbieter_->setText(Q(e[Einstellung::MinAnbieter]));
    sekGenau_->setChecked(e.Schalter(Einstellung::SekundenGenau));
    anbieterLinks_->setChecked(e.Schalter(Einstellung::AnbieterLinks));
    anbieterLegende_->setChecked(e.Schalter(Einstellung::AnbieterLegende));
    zeigGebuehren_[static_cast<std::size_t>(PreisanzeigeAus(e))]->setChecked(true);
    doAppend_->setChecked(e.Schalter(Einstellung::TabAnhaengen));
    startBrowser_->setChecked(e.Schalter(Einstellung::StartBrowser));
}

bool Tabelle::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (ereignis->type() == QEvent::FocusIn) {
        if (objekt == dauerListe_ || objekt == vglListe_) {
            // A duration list or a comparison only belongs to type 3, so entering either field
            // selects that type.
            typ_[2]->setChecked(true);
        }
        if (feld != nullptr) {
            // Selection waits for the next pass of the event loop, after the event that brought
            // the focus; a mouse click would otherwise place the caret and clear it. The combo box
            // is no QLineEdit and gets no selection.
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
        }
    } else if (ereignis->type() == QEvent::FocusOut && feld != nullptr) {
        if (feld == anzAnbieter_) {
            // The helper returns a replacement only when the text needs one; the beep tells the
            // user the count was changed.
            if (const auto neu = AnzahlKorrigieren(S(feld->text()))) {
                feld->setText(Q(*neu));
                QApplication::beep();
            }
        } else if (feld == startAt_ || feld == stopAt_) {
            // Hours are corrected the same way, but silently.
            if (const auto neu = StundeKorrigieren(S(feld->text()))) {
                feld->setText(Q(*neu));
            }
        }
    } else if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            // Enter walks von to bis to Mindestens, and Dauer to Vergleich; from any other
            // filtered field it lands on OK, so a second Enter confirms.
            QWidget* weiter = ok_;
            if (objekt == startAt_) {
                weiter = stopAt_;
            } else if (objekt == stopAt_) {
                weiter = anzAnbieter_;
            } else if (objekt == dauerListe_) {
                weiter = vglListe_;
            }
            weiter->setFocus(Qt::TabFocusReason);
            // Consumed, so the first Enter does not already press the default button.
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Tabelle::OK_Click() {
    // Stays 1 if no type button is checked.
    int typ = 1;
    for (std::size_t i = 0; i < typ_.size(); ++i) {
        if (typ_[i]->isChecked()) {
            typ = static_cast<int>(i + 1);
        }
    }
    // Type 2 needs partners: without a partner window, or when the user chooses none, the dialog
    // stays open and no setting is written.
    if (typ == 2) {
        if (partner_ == nullptr) {
            return;
        }
        partner_->exec();
        if (partner_->Ausgewaehlt().empty()) {
            return;
        }
    }
    auto& e = anwendung_.einstellungen;
    e.ZahlSetzen(Einstellung::TabellenTyp, typ);
    // Eight entries, as zone_ has.
    std::array<bool, 8> zonen{};
    for (std::size_t i = 0; i < zone_.size(); ++i) {
        zonen[i] = zone_[i]->isChecked();
    }
    e[Einstellung::TabZonen] = ZonenAlsEinstellung(zonen);
    e[Einstellung::Tabelle] = S(dauerListe_->text());
    e[Einstellung::AnbieterVergleich] = S(vglListe_->currentText());
    e[Einstellung::TabStart] = S(startAt_->text());
    e[Einstellung::TabStop] = S(stopAt_->text());
    // Only two day types exist, stored as 0 or 1.
    e.ZahlSetzen(Einstellung::TabTagTyp, tagTyp_[1]->isChecked() ? 1 : 0);
    // Both radio groups have three buttons, so one loop stores the checked index of each; if none
    // is checked the stored value stays as it was.
    for (std::size_t i = 0; i < anbieterAnzeige_.size(); ++i) {
        if (anbieterAnzeige_[i]->isChecked()) {
            e.ZahlSetzen(Einstellung::AnbieterZeigen, static_cast<long>(i));
        }
        if (zeigGebuehren_[i]->isChecked()) {
            e.ZahlSetzen(Einstellung::ZeigPreis, static_cast<long>(i));
        }
    }
    e[Einstellung::MinAnbieter] = S(anzAnbieter_->text());
    e.SchalterSetzen(Einstellung::SekundenGenau, sekGenau_->isChecked());
    e.SchalterSetzen(Einstellung::AnbieterLinks, anbieterLinks_->isChecked());
    e.SchalterSetzen(Einstellung::AnbieterLegende, anbieterLegende_->isChecked());
    e.SchalterSetzen(Einstellung::TabAnhaengen, doAppend_->isChecked());
    e.SchalterSetzen(Einstellung::StartBrowser, startBrowser_->isChecked());
    // Settings are written before accept, so when Ausfuehren returns the name the run can read the
    // rest from the settings.
    accept();
}

void Tabelle::Hilfe_Click() {
    // Same help topic as the help key set in the constructor.
    HilfeZeigen(anwendung_, hauptfenster_, "HTML");
}

std::optional<std::string> Tabelle::Ausfuehren() {
    UeberHauptfensterZentrieren(this, hauptfenster_);
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Only the name is returned; text typed before a cancel is dropped with the nullopt.
    return S(dateiname_->text());
}

} // namespace zarn
