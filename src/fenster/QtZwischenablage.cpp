// The clipboard for batch runs, in the windows library so that the program
// itself never loads Qt. On X11 a clipboard text lives only as long as the
// process that owns it, so a small child process keeps it until another
// program takes the clipboard over (or a clipboard manager copies it).

#include "fenster/Anzeigewaechter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

bool AnzeigeVorhanden() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

int argc_ = 1;
char programmname_[] = "zarn";
char* argv_[] = {programmname_, nullptr};

} // namespace

extern "C" __attribute__((visibility("default"))) int zarn_zwischenablage_schreiben(const char* utf8) {
    if (!AnzeigeVorhanden()) {
        return -1;
    }
    if (QGuiApplication::instance() != nullptr) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
        return 0;
    }
    int rohr[2];
    if (::pipe(rohr) != 0) {
        return -1;
    }
    const pid_t kind = ::fork();
    if (kind < 0) {
        return -1;
    }
    if (kind == 0) {
        ::close(rohr[0]);
        ::setsid();
        // Without an answering display the parent reports the failure.
        std::optional<zarn::Anzeigewaechter> waechter(std::in_place, "für die Zwischenablage", true);
        QGuiApplication app(argc_, argv_);
        waechter.reset();
        QClipboard* ablage = QGuiApplication::clipboard();
        ablage->setText(QString::fromUtf8(utf8));
        const char ok = 1;
        (void)::write(rohr[1], &ok, 1);
        ::close(rohr[1]);
        QObject::connect(ablage, &QClipboard::changed, &app, [ablage](QClipboard::Mode modus) {
            if (modus == QClipboard::Clipboard && !ablage->ownsClipboard()) {
                QGuiApplication::quit();
            }
        });
        // Nobody pastes a price after an hour.
        QTimer::singleShot(3600 * 1000, &app, &QGuiApplication::quit);
        app.exec();
        ::_exit(0);
    }
    ::close(rohr[1]);
    char ok = 0;
    const bool gelesen = ::read(rohr[0], &ok, 1) == 1;
    ::close(rohr[0]);
    return (gelesen && ok == 1) ? 0 : -1;
}

extern "C" __attribute__((visibility("default"))) int zarn_zwischenablage_lesen(char* puffer, int groesse) {
    if (!AnzeigeVorhanden() || groesse <= 0) {
        return -1;
    }
    static QGuiApplication* app = [] {
        const zarn::Anzeigewaechter waechter("für die Zwischenablage");
        return QGuiApplication::instance() == nullptr ? new QGuiApplication(argc_, argv_) : nullptr;
    }();
    (void)app;
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    const int n = std::min<int>(static_cast<int>(text.size()), groesse);
    std::memcpy(puffer, text.constData(), static_cast<std::size_t>(n));
    return n;
}
