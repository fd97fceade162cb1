// One recalculation as the main window does it at a timer tick: the
// overview of every provider priced, the grid rewritten, and (second case)
// the window drawn. The real 2005 data set where present, else the sample.

#include "Benchordner.h"
#include "bedienung/Eingaben.h"
#include "fenster/QtPlattform.h"
#include "fenster/Zarn.h"
#include "programm/Start.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace zarn;
using namespace std::chrono;

struct Fenster {
    bench::Benchordner ordner{"zarn-fensterbench"};
    QtPlattform plattform;
    Stelluhr uhr{2005y / June / 1, 10 * 3600};
    std::unique_ptr<Anwendung> anwendung;
    std::unique_ptr<Zarn> zarn;

    Fenster() {
        anwendung = std::make_unique<Anwendung>(ordner.Pfad(), plattform, uhr);
        Starten(*anwendung, StartoptionenAusArgumenten({}), std::string());
        zarn = std::make_unique<Zarn>(*anwendung);
        zarn->Zeigen(false);
        zarn->Zeitgeber()->stop();
        QApplication::processEvents();
    }

    // Alternates between a per-minute and a per-call overview, so that every
    // tick rewrites the whole grid.
    void Neuberechnung(std::int64_t n) {
        DauerSetzen(*anwendung, n % 2 == 0 ? "0" : "5:00");
        anwendung->fenster.NeuBerechnen = true;
        zarn->Zeit1_Timer();
    }
};

void BM_NeuberechnungMitGitter(benchmark::State& state) {
    Fenster f;
    std::int64_t n = 0;
    for (auto _ : state) {
        f.Neuberechnung(n++);
    }
    state.counters["Zeilen"] = static_cast<double>(f.anwendung->fenster.Liste.size() - 1);
}
BENCHMARK(BM_NeuberechnungMitGitter)->Unit(benchmark::kMicrosecond);

// The grid drawn anew after each recalculation (what a user sees change).
void BM_NeuberechnungGitterGezeichnet(benchmark::State& state) {
    Fenster f;
    auto* liste = f.zarn->findChild<QTableWidget*>(QStringLiteral("Liste"));
    std::int64_t n = 0;
    for (auto _ : state) {
        f.Neuberechnung(n++);
        liste->viewport()->repaint();
    }
}
BENCHMARK(BM_NeuberechnungGitterGezeichnet)->Unit(benchmark::kMicrosecond);

// The whole window drawn anew, for comparison.
void BM_NeuberechnungGezeichnet(benchmark::State& state) {
    Fenster f;
    std::int64_t n = 0;
    for (auto _ : state) {
        f.Neuberechnung(n++);
        f.zarn->repaint();
    }
}
BENCHMARK(BM_NeuberechnungGezeichnet)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
