#include "fenster/Anbieter.h"

#include "fenster/Fensterhilfen.h"
#include "fenster/Hilfe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zarn::fenster {

namespace {

// The designed size of the whole window, frame and title bar included, in
// twips, and what frame and title bar take of it.
constexpr int kEntwurfsbreite = 6075;
constexpr int kEntwurfshoehe = 6660;
constexpr int kRandBreite = 120;
constexpr int kRandHoehe = 420;

// The row a mouse press found current, so that a click on the row that
// already was current still counts as a click.
constexpr const char* kZeileVorDemDruck = "zarnZeileVorDemDruck";

// Replaces the lines of a list when its texts differ; gives true when it did.
bool ZeilenSetzen(QListWidget* liste, const std::vector<std::string>& zeilen) {
    bool gleich = liste->count() == static_cast<int>(zeilen.size());
    for (int i = 0; gleich && i < liste->count(); ++i) {
        gleich = liste->item(i)->text() == Q(zeilen[static_cast<std::size_t>(i)]);
    }
    if (gleich) {
        return false;
    }
    liste->clear();
    for (const std::string& zeile : zeilen) {
        liste->addItem(Q(zeile));
    }
    return true;
}

void ZeileWaehlen(QListWidget* liste, int zeile) {
    if (zeile < 0 || zeile >= liste->count()) {
        if (liste->currentRow() != -1 || !liste->selectedItems().isEmpty()) {
            liste->setCurrentRow(-1);
            liste->clearSelection();
        }
        return;
    }
    if (liste->currentRow() != zeile || !liste->item(zeile)->isSelected()) {
        liste->setCurrentRow(zeile);
    }
}

void DatenSetzen(QListWidgetItem* eintrag, int wert) {
    if (eintrag->data(Qt::UserRole) != QVariant(wert)) {
        eintrag->setData(Qt::UserRole, wert);
    }
}

} // namespace

Anbieter::Anbieter(Anwendung& anwendung, QWidget* hauptfenster, Hilfeaufruf hilfe)
    : QDialog(hauptfenster), anwendung_(anwendung), hilfe_(std::move(hilfe)) {
    setObjectName(QStringLiteral("Anbieter"));
    HilfetasteSetzen(this, anwendung_, "Übersicht");
    setWindowTitle(QStringLiteral("Auswahl Anbieter und Tarife"));
    setModal(false);
    Aufbauen();
    resize(Pixel(kEntwurfsbreite - kRandBreite, true), Pixel(kEntwurfshoehe - kRandHoehe, false));
    Anzeigen();
}

void Anbieter::Aufbauen() {
    auto knopf = [](QWidget* eltern, const char* name, const char* text) {
        auto* k = new QPushButton(QString::fromUtf8(text), eltern);
        k->setObjectName(QLatin1String(name));
        k->setAutoDefault(false);
        return k;
    };
    auto liste = [](QWidget* eltern, const char* name) {
        auto* l = new QListWidget(eltern);
        l->setObjectName(QLatin1String(name));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->setUniformItemSizes(true);
        return l;
    };
    auto beschriftung = [this](const char* name, const char* text, QWidget* fuer) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QLatin1String(name));
        if (fuer != nullptr) {
            l->setBuddy(fuer);
        }
        return l;
    };

    // The profiles, with their two buttons beside the list.
    rahmen1_ = new QGroupBox(QStringLiteral("Anbieterprofile"), this);
    rahmen1_->setObjectName(QStringLiteral("Rahmen1"));
    profile_ = liste(rahmen1_, "Profile");
    speichern_ = knopf(rahmen1_, "Speichern", "S&peichern");
    loeschen_ = knopf(rahmen1_, "Loeschen", "&Löschen");
    {
        auto* aufbau = new QHBoxLayout(rahmen1_);
        auto* knoepfe = new QVBoxLayout;
        knoepfe->addWidget(speichern_);
        knoepfe->addWidget(loeschen_);
        knoepfe->addStretch(1);
        aufbau->addWidget(profile_, 1);
        aufbau->addLayout(knoepfe);
    }

    // All providers, the two arrows, the chosen ones.
    aktiv_ = liste(this, "Aktiv");
    hinzu_ = knopf(this, "Hinzu", "=>");
    weg_ = knopf(this, "Weg", "<=");
    gewaehlt_ = liste(this, "Gewaehlt");
    auto* beschriftungAktiv = beschriftung("BeschriftungAktiv", "Liste aller Anbieter", aktiv_);
    auto* beschriftungGewaehlt =
        beschriftung("BeschriftungGewaehlt", "Gewählte Anbieter und Tarife", gewaehlt_);

    // The tariff choice of the provider highlighted among the chosen.
    tarifGewaehlt_ = liste(this, "TarifGewaehlt");
    bezeichnung2_ = beschriftung("Bezeichnung2", "Tarifwahl für", tarifGewaehlt_);
    nameAnbieter_ = beschriftung("NameAnbieter", "-", nullptr);
    QFont fett = nameAnbieter_->font();
    fett.setBold(true);
    nameAnbieter_->setFont(fett);
    bezeichnung3_ = beschriftung("Bezeichnung3", "[x.xx DM] gibt Mindestumsatz an", nullptr);
    bezeichnung3_->setWordWrap(true);
    QFont klein = bezeichnung3_->font();
    if (klein.pointSizeF() > 0) {
        klein.setPointSizeF(klein.pointSizeF() * 0.9);
        bezeichnung3_->setFont(klein);
    }

    immer_ = new QCheckBox(QStringLiteral("&Anbieter ohne Anmeldung"), this);
    immer_->setObjectName(QStringLiteral("Immer"));
    auto* beschriftungImmer = beschriftung("BeschriftungImmer", "immer in Übersicht zeigen", nullptr);
    kein190_ = new QCheckBox(QStringLiteral("0190-Anb. ausblenden"), this);
    kein190_->setObjectName(QStringLiteral("Kein190"));

    ok_ = knopf(this, "OK", "&Schließen");
    hilfeKnopf_ = knopf(this, "Hilfe", "&Hilfe");

    // Two columns under the profiles: the directory, and the chosen
    // providers with the tariffs of the highlighted one.
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(6);
    raster->addWidget(beschriftungAktiv, 0, 0);
    raster->addWidget(beschriftungGewaehlt, 0, 2);
    raster->addWidget(aktiv_, 1, 0, 2, 1);
    {
        auto* pfeile = new QVBoxLayout;
        pfeile->addStretch(1);
        pfeile->addWidget(hinzu_);
        pfeile->addWidget(weg_);
        pfeile->addStretch(1);
        raster->addLayout(pfeile, 1, 1);
    }
    raster->addWidget(gewaehlt_, 1, 2);
    {
        auto* tarifwahl = new QVBoxLayout;
        tarifwahl->setSpacing(2);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(bezeichnung2_);
        zeile->addWidget(nameAnbieter_, 1);
        tarifwahl->addLayout(zeile);
        tarifwahl->addWidget(tarifGewaehlt_);
        tarifwahl->addWidget(bezeichnung3_);
        raster->addLayout(tarifwahl, 2, 2);
    }
    raster->setColumnStretch(0, 1);
    raster->setColumnStretch(2, 1);
    raster->setRowStretch(1, 1);

    // The display switches, and the window's buttons beside them.
    auto* schalter = new QVBoxLayout;
    schalter->setSpacing(2);
    schalter->addWidget(immer_);
    // The second line of the check box's caption, under its text.
    const int einzug = immer_->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                       immer_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    beschriftungImmer->setContentsMargins(einzug, 0, 0, 0);
    schalter->addWidget(beschriftungImmer);
    schalter->addSpacing(4);
    schalter->addWidget(kein190_);
    auto* unten = new QHBoxLayout;
    unten->addLayout(schalter);
    unten->addStretch(1);
    unten->addWidget(hilfeKnopf_, 0, Qt::AlignBottom);
    unten->addWidget(ok_, 0, Qt::AlignBottom);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(8, 8, 8, 8);
    aufbau->setSpacing(4);
    aufbau->addWidget(rahmen1_);
    aufbau->addLayout(raster, 1);
    aufbau->addSpacing(4);
    aufbau->addLayout(unten);

    // Narrow arrows, as tall as the other buttons.
    for (QPushButton* pfeil : {hinzu_, weg_}) {
        pfeil->setFixedWidth(pfeil->fontMetrics().horizontalAdvance(QStringLiteral("=>")) + 24);
    }
    // A provider has a handful of tariffs; the chosen providers get the
    // rest of the height.
    auto zeilenhoehe = [](QListWidget* liste, int zeilen) {
        return liste->fontMetrics().lineSpacing() * zeilen + 2 * liste->frameWidth() + 4;
    };
    tarifGewaehlt_->setFixedHeight(zeilenhoehe(tarifGewaehlt_, 3));
    // The built-in profiles and a few of the user's, scrolling beyond.
    profile_->setFixedHeight(zeilenhoehe(profile_, 4));

    Klickbar(profile_, &Anbieter::Profile_Click);
    Klickbar(gewaehlt_, &Anbieter::Gewaehlt_Click);
    Klickbar(tarifGewaehlt_, &Anbieter::TarifGewaehlt_Click);
    connect(speichern_, &QPushButton::clicked, this, [this] { Speichern_Click(); });
    connect(loeschen_, &QPushButton::clicked, this, [this] { Loeschen_Click(); });
    connect(hinzu_, &QPushButton::clicked, this, [this] { Hinzu_Click(); });
    connect(weg_, &QPushButton::clicked, this, [this] { Weg_Click(); });
    connect(immer_, &QCheckBox::clicked, this, [this](bool an) { Immer_Click(an); });
    connect(kein190_, &QCheckBox::clicked, this, [this](bool an) { Kein190_Click(an); });
    connect(ok_, &QPushButton::clicked, this, [this] { hide(); });
    connect(hilfeKnopf_, &QPushButton::clicked, this, [this] {
        if (hilfe_) {
            hilfe_("Übersicht");
        }
    });
}

// A list's click: a move of the current row by mouse or keys, or a mouse
// click on the row that already was current. Rows set by Anzeigen come
// with signals blocked and are no clicks.
void Anbieter::Klickbar(QListWidget* liste, void (Anbieter::*handler)(int)) {
    liste->viewport()->installEventFilter(this);
    connect(liste, &QListWidget::currentRowChanged, this, [this, handler](int zeile) {
        if (zeile >= 0) {
            (this->*handler)(zeile);
        }
    });
    connect(liste, &QListWidget::itemClicked, this, [this, liste, handler](QListWidgetItem* eintrag) {
        const int zeile = liste->row(eintrag);
        if (zeile >= 0 && liste->property(kZeileVorDemDruck).toInt() == zeile) {
            (this->*handler)(zeile);
        }
    });
}

bool Anbieter::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonPress) {
        for (QListWidget* liste : {profile_, gewaehlt_, tarifGewaehlt_}) {
            if (objekt == liste->viewport()) {
                liste->setProperty(kZeileVorDemDruck, liste->currentRow());
            }
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Anbieter::Handlung(const std::function<void()>& handler) {
    handler();
    Anzeigen();
    if (geaendert) {
        geaendert();
    }
}

void Anbieter::Profile_Click(int eintrag) {
    Handlung([this, eintrag] {
        tarifAnbieter_ = -1;
        ProfilWaehlen(anwendung_, eintrag);
    });
}

void Anbieter::Hinzu_Click() {
    const int anbieter = aktiv_->currentRow();
    Handlung([this, anbieter] {
        tarifAnbieter_ = -1;
        ProfilAnwenden(anwendung_, anbieter, -1);
        // Cancelling the name question stores nothing; the selection then
        // goes back to what the active profile holds.
        if (!ProfilSpeichern(anwendung_, false)) {
            ProfilAnwenden(anwendung_, -1, -1);
        }
    });
}

void Anbieter::Weg_Click() {
    const int anbieter = HervorgehobenerAnbieter();
    Handlung([this, anbieter] {
        if (anbieter >= 0) {
            tarifAnbieter_ = -1;
            ProfilAnwenden(anwendung_, -1, anbieter);
            if (!ProfilSpeichern(anwendung_, false)) {
                ProfilAnwenden(anwendung_, -1, -1);
            }
        }
        TariflisteAuffrischen();
    });
}

void Anbieter::Speichern_Click() {
    Handlung([this] { ProfilSpeichern(anwendung_, true); });
}

void Anbieter::Loeschen_Click() {
    Handlung([this] {
        const bool eingebaut = anwendung_.auswahl.gewaehltesProfil < kEingebauteProfile;
        ProfilLoeschen(anwendung_);
        if (!eingebaut) {
            tarifAnbieter_ = -1;
        }
    });
}

void Anbieter::Gewaehlt_Click(int zeile) {
    Handlung([this, zeile] {
        anwendung_.auswahl.Gewaehlt.Waehlen(zeile);
        TariflisteAuffrischen();
    });
}

void Anbieter::TarifGewaehlt_Click(int zeile) {
    const int anbieter = HervorgehobenerAnbieter();
    if (anbieter < 0 || anbieter != tarifAnbieter_ || zeile >= tarifGewaehlt_->count()) {
        return;
    }
    const std::string tarif = tarifGewaehlt_->item(zeile)->text().toStdString();
    Handlung([this, anbieter, &tarif] {
        TarifWaehlen(anwendung_, anbieter, tarif);
        // A choice the profile did not take (its name question was
        // cancelled) is gone again: the mark follows the tariff in use.
        TariflisteAuffrischen();
    });
    // The mouse press that chose the line goes on selecting it after this
    // handler; the lists show the state once it is done.
    QTimer::singleShot(0, this, [this] { Anzeigen(); });
}

void Anbieter::Immer_Click(bool an) {
    Handlung([this, an] {
        anwendung_.auswahl.Immer = an;
        anwendung_.einstellungen.SchalterSetzen(Einstellung::OhneAnmeldungImmer, an);
        anwendung_.fenster.NeuBerechnen = true;
    });
}

void Anbieter::Kein190_Click(bool an) {
    Handlung([this, an] {
        anwendung_.auswahl.Kein190 = an;
        anwendung_.einstellungen.SchalterSetzen(Einstellung::Keine0190, an);
        anwendung_.fenster.NeuBerechnen = true;
    });
}

// The provider of the highlighted line of Gewaehlt, -1 without one.
int Anbieter::HervorgehobenerAnbieter() const {
    const Kombifeld& gewaehlt = anwendung_.auswahl.Gewaehlt;
    if (gewaehlt.gewaehlt < 0 || gewaehlt.gewaehlt >= gewaehlt.anzahl()) {
        return -1;
    }
    return gewaehlt.daten[static_cast<std::size_t>(gewaehlt.gewaehlt)];
}

void Anbieter::TariflisteAuffrischen() {
    tarifAnbieter_ = HervorgehobenerAnbieter();
    tarifliste_ = tarifAnbieter_ >= 0 ? TariflisteZeilen(anwendung_, tarifAnbieter_) : Tarifliste{};
}

void Anbieter::Anzeigen() {
    // The profile list, with the active profile selected.
    {
        const QSignalBlocker sperre(profile_);
        std::vector<std::string> namen;
        for (const Profil& profil : anwendung_.einstellungen.profile()) {
            namen.push_back(profil.name);
        }
        ZeilenSetzen(profile_, namen);
        ZeileWaehlen(profile_, anwendung_.auswahl.gewaehltesProfil);
    }

    // Every provider by name; the item data is its class, which follows
    // the tariffs of the day.
    {
        const QSignalBlocker sperre(aktiv_);
        const auto& verzeichnis = anwendung_.verzeichnis.anbieter;
        std::vector<std::string> namen;
        for (const auto& a : verzeichnis) {
            namen.push_back(a.Name);
        }
        ZeilenSetzen(aktiv_, namen);
        for (int i = 0; i < aktiv_->count(); ++i) {
            DatenSetzen(aktiv_->item(i), verzeichnis[static_cast<std::size_t>(i)].Anbieterklasse);
        }
    }

    // The chosen providers; the item data is the provider's index.
    const Kombifeld& auswahl = anwendung_.auswahl.Gewaehlt;
    {
        const QSignalBlocker sperre(gewaehlt_);
        ZeilenSetzen(gewaehlt_, auswahl.eintraege);
        for (int i = 0; i < gewaehlt_->count(); ++i) {
            DatenSetzen(gewaehlt_->item(i), auswahl.daten[static_cast<std::size_t>(i)]);
        }
        ZeileWaehlen(gewaehlt_, auswahl.gewaehlt);
    }

    // The tariff list belongs to the highlighted chosen provider; when the
    // selection was rebuilt meanwhile (a profile, a new date) it is gone.
    if (tarifAnbieter_ >= 0 &&
        (tarifAnbieter_ != HervorgehobenerAnbieter() || tarifAnbieter_ >= anwendung_.verzeichnis.anzahl())) {
        tarifAnbieter_ = -1;
        tarifliste_ = {};
    }
    const QString name =
        tarifAnbieter_ >= 0
            ? Q(anwendung_.verzeichnis.anbieter[static_cast<std::size_t>(tarifAnbieter_)].Name)
            : QStringLiteral("-");
    if (nameAnbieter_->text() != name) {
        nameAnbieter_->setText(name);
    }
    {
        const QSignalBlocker sperre(tarifGewaehlt_);
        ZeilenSetzen(tarifGewaehlt_, tarifliste_.zeilen);
        ZeileWaehlen(tarifGewaehlt_, tarifliste_.markiert);
    }

    for (auto [box, an] :
         {std::pair{immer_, anwendung_.auswahl.Immer}, std::pair{kein190_, anwendung_.auswahl.Kein190}}) {
        if (box->isChecked() != an) {
            const QSignalBlocker sperre(box);
            box->setChecked(an);
        }
    }
}

void Anbieter::Oeffnen() {
    if (!isVisible()) {
        if (QWidget* haupt = parentWidget()) {
            const QRect h = haupt->frameGeometry();
            const QSize eigene = frameGeometry().size();
            move(h.left() + (h.width() - eigene.width()) / 2, h.top() + (h.height() - eigene.height()) / 2);
        }
        PositionLaden();
        VordergrundAnwenden();
        Anzeigen();
        show();
    }
    raise();
    activateWindow();
}

std::optional<Fensterposition> Anbieter::Lage() const {
    if (!isVisible()) {
        return std::nullopt;
    }
    return Position();
}

Fensterposition Anbieter::Position() const {
    const QPoint ecke = frameGeometry().topLeft() - Bildschirmflaeche().topLeft();
    return {Twips(ecke.x(), true), Twips(ecke.y(), false)};
}

// The stored place is taken only when the whole window lies on the screen
// there; otherwise the window stays where it opened.
void Anbieter::PositionLaden() {
    FensterPositionLaden(this, anwendung_.einstellungen, Einstellung::AnbLeft, Einstellung::AnbTop,
                         Bildschirmflaeche());
}

void Anbieter::PositionSpeichern() {
    const Fensterposition lage = Position();
    anwendung_.einstellungen.ZahlSetzen(Einstellung::AnbTop, lage.oben);
    anwendung_.einstellungen.ZahlSetzen(Einstellung::AnbLeft, lage.links);
}

void Anbieter::VordergrundAnwenden() {
    zarn::VordergrundAnwenden(this, anwendung_.einstellungen);
}

QRect Anbieter::Bildschirmflaeche() const {
    const QWidget* bezug = parentWidget() != nullptr ? parentWidget() : this;
    const QScreen* bildschirm = bezug->screen();
    return bildschirm != nullptr ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
}

int Anbieter::Twips(int pixel, bool waagerecht) const {
    return PixelInTwips(this, pixel, waagerecht);
}

int Anbieter::Pixel(double twips, bool waagerecht) const {
    return TwipsInPixel(this, twips, waagerecht);
}

void Anbieter::showEvent(QShowEvent* ereignis) {
    anwendung_.auswahl.sichtbar = true;
    QDialog::showEvent(ereignis);
}

void Anbieter::hideEvent(QHideEvent* ereignis) {
    if (!ereignis->spontaneous()) {
        PositionSpeichern();
        anwendung_.auswahl.sichtbar = false;
    }
    QDialog::hideEvent(ereignis);
}

void Anbieter::changeEvent(QEvent* ereignis) {
    if (ereignis->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            VordergrundAnwenden();
        } else if (isVisible()) {
            PositionSpeichern();
        }
    }
    QDialog::changeEvent(ereignis);
}

// Closing only hides the window; while the program ends it really closes.
void Anbieter::closeEvent(QCloseEvent* ereignis) {
    if (!anwendung_.fenster.Endeanforderung) {
        ereignis->ignore();
        hide();
        return;
    }
    QDialog::closeEvent(ereignis);
}

} // namespace zarn::fenster
