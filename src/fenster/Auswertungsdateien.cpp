// The evaluation window's files: a log opened in the desktop's editor and
// watched for its changes, the result exported as CSV, and a router's call
// list added to the data list.

#include "auswertung/Auswertungsexport.h"
#include "bedienung/Protokoll.h"
#include "fenster/Auswertung.h"
#include "fenster/Fensterhilfen.h"
#include "protokolle/Logzeile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QTimer>

namespace zarn::fenster {

void Auswertung::Edit_Click() {
    const MeldungenUeber meldungen(anwendung_.plattform, S(objectName()));
    int gewaehlt = -1;
    for (int i = 0; i < auswListe_->count(); ++i) {
        if (auswListe_->item(i)->isSelected()) {
            gewaehlt = i;
            break;
        }
    }
    if (gewaehlt < 0) {
        return;
    }
    const auto pfad = AuswertungsdateiFuer(anwendung_, listen_, gewaehlt);
    if (!DateiVorhanden(pfad)) {
        anwendung_.plattform.Meldung("Für " + listen_.daten[static_cast<std::size_t>(gewaehlt)] +
                                         " sind noch keine Daten protokolliert",
                                     Symbol::Information);
        return;
    }
    // The desktop's editor returns at once; a change on disk brings the
    // new evaluation instead of waiting for the editor to end.
    const QString datei = Q(std::filesystem::absolute(pfad).string());
    if (!beobachter_->files().contains(datei)) {
        beobachter_->addPath(datei);
    }
    if (!anwendung_.plattform.Oeffnen(pfad.string())) {
        anwendung_.plattform.Meldung("Die Datei " + pfad.string() + " konnte nicht geöffnet werden.",
                                     Symbol::Fehler);
    }
}

void Auswertung::Logdatei_Geaendert() {
    // Editors save by replacing the file: watch the new one as well.
    for (const QString& datei : beobachter_->files()) {
        if (!QFileInfo::exists(datei)) {
            beobachter_->removePath(datei);
        }
    }
    QTimer::singleShot(200, this, [this] {
        for (int i = 0; i < auswListe_->count(); ++i) {
            const QString datei =
                Q(std::filesystem::absolute(AuswertungsdateiFuer(anwendung_, listen_, i)).string());
            if (QFileInfo::exists(datei) && !beobachter_->files().contains(datei) &&
                auswListe_->item(i)->isSelected()) {
                beobachter_->addPath(datei);
            }
        }
        if (gitter_ == Gitter::Gefuellt) {
            NeuAuswerten(nullptr);
        }
    });
}

void Auswertung::Export_Click() {
    const MeldungenUeber meldungen(anwendung_.plattform, S(objectName()));
    if (gitter_ != Gitter::Gefuellt) {
        return;
    }
    const auto pfad = anwendung_.plattform.DateiSpeichernWaehlen("Auswertung exportieren", "Auswertung.csv",
                                                                 "CSV-Dateien (*.csv)|*.csv");
    if (!pfad) {
        return;
    }
    if (!AuswertungExportieren(ergebnis_, *pfad)) {
        anwendung_.plattform.Meldung(kExportFehler + pfad->string(), Symbol::Fehler);
    }
}

void Auswertung::AnruflisteHinzufuegen_Click() {
    const MeldungenUeber meldungen(anwendung_.plattform, S(objectName()));
    const auto pfad = anwendung_.plattform.DateiOeffnenWaehlen("Anrufliste hinzufügen",
                                                               "Anruflisten (*.csv *.txt);;Alle Dateien (*)");
    if (!pfad) {
        return;
    }
    const auto listen = AnruflisteHinzufuegen(AnruflistenLesen(anwendung_.einstellungen), *pfad);
    if (!listen) {
        anwendung_.plattform.Meldung(listen.error(), Symbol::Fehler);
        return;
    }
    AnruflistenSchreiben(anwendung_.einstellungen, *listen);
    // The lists are filled anew: the selection, the comparison and the
    // new list chosen keep what the user sees.
    const std::string gespeichert = DatenText(listen_.daten, Auswahl()) + Anruflisteneintrag(listen->back());
    {
        Automatisch l(listenAutomatisch_);
        const int wenn = wenn_->currentIndex();
        ListenFuellen();
        wenn_->setCurrentIndex(wenn);
        AuswahlSetzen(DatenAuswaehlen(listen_.daten, gespeichert));
    }
    AuswListe_Click();
}

} // namespace zarn::fenster
