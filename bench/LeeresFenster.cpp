// The baseline of the window start: a bare Qt Widgets main window with an
// empty table, started as the program's window is. On the first paint of
// the table it writes the moment (nanoseconds of the real-time clock) into
// the file named by ZARN_ERSTE_ANZEIGE, as the program's window does, and
// ends.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class Erstes final : public QObject {
public:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint && !gemeldet_) {
            gemeldet_ = true;
            timespec jetzt{};
            ::clock_gettime(CLOCK_REALTIME, &jetzt);
            if (const char* datei = std::getenv("ZARN_ERSTE_ANZEIGE")) {
                if (std::FILE* aus = std::fopen(datei, "w")) {
                    std::fprintf(aus, "%lld\n",
                                 static_cast<long long>(jetzt.tv_sec) * 1000000000LL + jetzt.tv_nsec);
                    std::fclose(aus);
                }
            }
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    bool gemeldet_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow fenster;
    auto* tabelle = new QTableWidget(20, 6, &fenster);
    fenster.setCentralWidget(tabelle);
    Erstes erstes;
    tabelle->viewport()->installEventFilter(&erstes);
    fenster.resize(640, 480);
    fenster.show();
    return app.exec();
}
