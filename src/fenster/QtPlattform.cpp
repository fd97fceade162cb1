/*
 * Implements the Plattform port with Qt widgets. Every box and dialog takes its parent from
 * Eltern. Meldung maps the symbol and the button set onto a QMessageBox and its result back to an
 * Antwort. Both file dialogs share the folder kept by Dialogordner and DialogordnerMerken. Oeffnen
 * passes addresses to QDesktopServices after checking tel: addresses with TelProgrammVorhanden.
 * The free functions cover that tel: check and loading Qt's German texts.
 */
#include "fenster/QtPlattform.h"

#include "bedienung/Dateifilter.h"
#include "fenster/Fensterhilfen.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

namespace zarn {

namespace {

QMessageBox::Icon Qsymbol(Symbol symbol) {
    switch (symbol) {
    case Symbol::Fehler:
        return QMessageBox::Critical;
    case Symbol::Warnung:
        return QMessageBox::Warning;
    case Symbol::Frage:
        return QMessageBox::Question;
    case Symbol::Information:
        return QMessageBox::Information;
    // Keins and any value not listed here end as NoIcon.
    case Symbol::Keins:
        break;
    }
    return QMessageBox::NoIcon;
}

// The data files of the program write CR LF, and some messages join their
// lines that way; a box shows one line break for each pair.
QString Zeilen(const std::string& text) {
    QString s = Q(text);
    // The order matters: CR LF goes first, so that it does not become two breaks. For example,
    // "a\r\nb\rc" becomes "a\nb\nc".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

QWidget* QtPlattform::Eltern() const {
    if (!meldungsfenster.empty()) {
        const QString name = Q(meldungsfenster);
        // The first visible top-level window with that object name wins. Otherwise fenster_ is
        // used, which as a QPointer is null once the main window is gone, leaving the box without
        // a parent.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == name) {
                return w;
            }
        }
    }
    return fenster_.data();
}

Antwort QtPlattform::Meldung(const std::string& text, Symbol symbol, Knoepfe knoepfe,
                             const std::string& titel) {
    QMessageBox box(Qsymbol(symbol), Q(titel), Zeilen(text), QMessageBox::NoButton, Eltern());
    switch (knoepfe) {
    case Knoepfe::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Knoepfe::OkAbbrechen:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Knoepfe::JaNein:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Knoepfe::JaNeinNeinVorgabe:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    // exec returns the standard button that was pressed. Ok is not listed here, so it falls
    // through to the checks below.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Antwort::Ja;
    case QMessageBox::No:
        return Antwort::Nein;
    case QMessageBox::Cancel:
        return Antwort::Abbrechen;
    default:
        break;
    }
    // Closing a question box without a button is its cancel or "No".
    if (knoepfe == Knoepfe::OkAbbrechen) {
        // Here a pressed Ok gives Ok, and Escape or the close button gives Abbrechen.
        return box.clickedButton() == box.button(QMessageBox::Ok) ? Antwort::Ok : Antwort::Abbrechen;
    }
    if (knoepfe == Knoepfe::JaNein || knoepfe == Knoepfe::JaNeinNeinVorgabe) {
        return Antwort::Nein;
    }
    return Antwort::Ok;
}

std::optional<std::string> QtPlattform::Eingabe(const std::string& aufforderung, const std::string& titel,
                                                const std::string& vorschlag) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(Eltern(), Q(titel), Zeilen(aufforderung), QLineEdit::Normal, Q(vorschlag), &ok);
    // Cancelling gives nullopt, while confirming an empty field gives an empty string.
    if (!ok) {
        return std::nullopt;
    }
    return text.toStdString();
}

std::optional<std::string> QtPlattform::ZwischenablageLesen() {
    QClipboard* ablage = QGuiApplication::clipboard();
    if (ablage == nullptr) {
        return std::nullopt;
    }
    // nullopt comes only without a clipboard; an empty clipboard gives "".
    return ablage->text().toStdString();
}

bool QtPlattform::ZwischenablageSchreiben(const std::string& text) {
    QClipboard* ablage = QGuiApplication::clipboard();
    if (ablage == nullptr) {
        return false;
    }
    ablage->setText(Q(text));
    return true;
}

std::optional<std::filesystem::path> QtPlattform::DateiSpeichernWaehlen(const std::string& titel,
                                                                        const std::string& vorschlag,
                                                                        const std::string& filter) {
    // An empty or absolute suggestion is used as it is. A relative one such as "preise.csv" is
    // placed inside the dialog folder.
    const QString start = vorschlag.empty() || std::filesystem::path(vorschlag).is_absolute()
                              ? Q(vorschlag)
                              : QDir(Dialogordner()).filePath(Q(vorschlag));
    QString gewaehlt;
    const QString datei =
        QFileDialog::getSaveFileName(Eltern(), Q(titel), start, Q(DialogDateifilter(filter)), &gewaehlt);
    if (datei.isEmpty()) {
        return std::nullopt;
    }
    DialogordnerMerken(datei);
    return EndungErgaenzen(std::filesystem::path(datei.toStdString()), gewaehlt.toStdString());
}

std::optional<std::filesystem::path> QtPlattform::DateiOeffnenWaehlen(const std::string& titel,
                                                                      const std::string& filter) {
    // Unlike the save dialog, the filter is handed over without conversion by DialogDateifilter.
    const QString datei = QFileDialog::getOpenFileName(Eltern(), Q(titel), Dialogordner(), Q(filter));
    if (datei.isEmpty()) {
        return std::nullopt;
    }
    DialogordnerMerken(datei);
    return std::filesystem::path(datei.toStdString());
}

QString QtPlattform::Dialogordner() const {
    if (!letzterOrdner_.isEmpty()) {
        return letzterOrdner_;
    }
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is used only if it exists; otherwise the home folder.
    return !dokumente.isEmpty() && QDir(dokumente).exists() ? dokumente : QDir::homePath();
}

void QtPlattform::DialogordnerMerken(const QString& datei) {
    letzterOrdner_ = QFileInfo(datei).absolutePath();
}

bool QtPlattform::Oeffnen(const std::string& adresse) {
    QUrl url(Q(adresse));
    // A tel: address with no handler fails here, before anything is opened.
    if (url.scheme() == QLatin1String("tel") && !TelProgrammVorhanden()) {
        return false;
    }
    // A one-letter scheme comes from a path such as "C:\x", so it is treated as a local file like
    // an address without a scheme.
    if (url.scheme().isEmpty() || url.scheme().size() == 1) {
        // A plain path (or a drive-letter-like one) is a local file.
        url = QUrl::fromLocalFile(Q(adresse));
    }
    return QDesktopServices::openUrl(url);
}

bool QtPlattform::ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) {
    if (programm.empty()) {
        return false;
    }
    QStringList liste;
    for (const auto& argument : argumente) {
        liste << Q(argument);
    }
    // The program runs detached; the result only says whether it started.
    return QProcess::startDetached(Q(programm), liste);
}

std::optional<std::filesystem::path> QtPlattform::ProgrammWaehlen(const std::string& titel) {
    // Any executable file will do; the dialog keeps asking until one is
    // chosen or the user cancels.
    for (;;) {
        // Each attempt starts in /usr/bin, not in the remembered dialog folder.
        const QString datei = QFileDialog::getOpenFileName(Eltern(), Q(titel), QStringLiteral("/usr/bin"));
        if (datei.isEmpty()) {
            return std::nullopt;
        }
        const QFileInfo info(datei);
        if (info.isFile() && info.isExecutable()) {
            return std::filesystem::path(datei.toStdString());
        }
        QMessageBox::warning(Eltern(), QStringLiteral("Zarn"),
                             QStringLiteral("%1 ist kein ausführbares Programm.").arg(datei));
    }
}

bool TelProgrammVorhanden() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) {
        return true;
    }
    QProcess abfrage;
    abfrage.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                            QStringLiteral("x-scheme-handler/tel")});
    // Waits three seconds. A hung query is killed, given one more second, and counted as unknown
    // (true).
    if (!abfrage.waitForFinished(3000)) {
        abfrage.kill();
        abfrage.waitForFinished(1000);
        return true;
    }
    // Returns false only when the query exited normally with code 0 and printed nothing.
    return abfrage.exitStatus() != QProcess::NormalExit || abfrage.exitCode() != 0 ||
           !abfrage.readAllStandardOutput().trimmed().isEmpty();
}

void DeutscheUebersetzungLaden() {
    // The application owns the translator. It is deleted when no German qtbase file is found in
    // Qt's translations folder.
    auto* uebersetzung = new QTranslator(qApp);
    if (uebersetzung->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(uebersetzung);
    } else {
        delete uebersetzung;
    }
}

} // namespace zarn
