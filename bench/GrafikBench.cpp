// The comparison graph with every provider of the data set: the collection
// over the day (26 overviews) and over 15 call lengths (17 overviews), and
// the whole graph drawn at 1920 × 1080 (geometry and painting). The real
// 2005 data set where present, else the sample.

#include "fenster/Grafik.h"

#include "Benchordner.h"
#include "bedienung/Eingaben.h"
#include "bedienung/Hauptuebersicht.h"
#include "bedienung/Protokoll.h"
#include "fenster/Grafikmaler.h"
#include "fenster/QtPlattform.h"
#include "programm/Start.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace zarn;
using namespace std::chrono;

// Fixture shared by both benchmarks. The Benchordner comes first: it creates the folder before
// `anwendung` is built in it, and it is destroyed last, so the folder is removed only after the
// application has been torn down.
struct Daten {
    bench::Benchordner ordner{"zarn-grafikbench"};
    QtPlattform plattform;
    Stelluhr uhr{2005y / June / 1, 10 * 3600};
    std::unique_ptr<Anwendung> anwendung;

    Daten() {
        anwendung = std::make_unique<Anwendung>(ordner.Pfad(), plattform, uhr);
        Starten(*anwendung, StartoptionenAusArgumenten({}), std::string());
        // Computes the overview the way the main window does. `Auftrag` then reads the window's
        // date and time texts and the display settings from `anwendung`.
        UebersichtBerechnen(*anwendung, true, Aufrufart::Hauptfenster);
    }

    // Builds the graph request from the current window state. Only the length text and the sweep
    // range depend on `modus`.
    Grafikauftrag Auftrag(Grafikmodus modus) const {
        Grafikauftrag a;
        a.modus = modus;
        a.zonenText = ZonenText(*anwendung);
        a.datumText = anwendung->fenster.ZarnDatum.text;
        a.zeitText = anwendung->fenster.Zeit[0].text;
        // In day mode the start time is swept, so the length text is "0:00". In length mode the
        // length is swept, and "5:00" is the fixed length text.
        a.dauerText = modus == Grafikmodus::Tag ? "0:00" : "5:00";
        a.anzeige = anwendung->Anzeige();
        // Sweep bounds and step as text fields: 0:00 to 24:00 in 1:00 steps over the day, or 0:00
        // to 15:00 in 1:00 steps for lengths.
        a.bereich = modus == Grafikmodus::Tag ? Bereichsfelder{"0:00", "24:00", "1:00"}
                                              : Bereichsfelder{"0:00", "15:00", "1:00"};
        // One row slot per provider in the directory.
        a.zeilenplaetze = anwendung->verzeichnis.anzahl();
        return a;
    }
};

void Sammeln(benchmark::State& state, Grafikmodus modus) {
    Daten d;
    const Grafikauftrag auftrag = d.Auftrag(modus);
    // Built once outside the loop, so only the collection itself is timed.
    const Uebersichtsrechner rechner = GrafikUebersichtsrechner(*d.anwendung, modus);
    std::size_t kurven = 0;
    for (auto _ : state) {
        const Grafikdaten daten = GrafikDatenSammeln(auftrag, rechner);
        // Counts the curves that got a label. The value kept is the one from the last iteration.
        kurven = static_cast<std::size_t>(std::count_if(daten.beschriftung.begin(), daten.beschriftung.end(),
                                                        [](const auto& b) { return !b.empty(); }));
        benchmark::DoNotOptimize(daten.maximum);
    }
    state.counters["Kurven"] = static_cast<double>(kurven);
    state.counters["Anbieter"] = d.anwendung->verzeichnis.anzahl();
}

void BM_Sammeln24Stunden(benchmark::State& state) {
    Sammeln(state, Grafikmodus::Tag);
}
BENCHMARK(BM_Sammeln24Stunden)->Unit(benchmark::kMillisecond);

void BM_Sammeln15Laengen(benchmark::State& state) {
    Sammeln(state, Grafikmodus::Dauer);
}
BENCHMARK(BM_Sammeln15Laengen)->Unit(benchmark::kMillisecond);

void Zeichnen(benchmark::State& state, Grafikmodus modus) {
    Daten d;
    // Collected once before the loop, so only geometry and painting are timed.
    const Grafikdaten daten =
        GrafikDatenSammeln(d.Auftrag(modus), GrafikUebersichtsrechner(*d.anwendung, modus));
    const QSize groesse(1920, 1080);
    QImage bild(groesse, QImage::Format_RGB32);
    const QFont schrift = Grafikschrift();
    Grafikansicht ansicht;
    // Converts the 1920 × 1080 pixel area to twips at 96 dpi on both axes. `TextbreiteFuer` below
    // uses the same 96.
    ansicht.flaeche = FlaecheInTwips(groesse, 96, 96);
    ansicht.zeitText = d.anwendung->fenster.Zeit[0].text;
    ansicht.datumText = d.anwendung->fenster.ZarnDatum.text;
    ansicht.anzeige = d.anwendung->Anzeige();
    ansicht.textbreite = TextbreiteFuer(schrift, 96);
    for (auto _ : state) {
        const Grafikbild geometrie = GrafikGeometrie(daten, ansicht);
        // A new painter on the same image each iteration; it ends at the end of the loop body, so
        // each painting finishes inside its own iteration.
        QPainter maler(&bild);
        GrafikMalen(maler, geometrie, groesse, schrift);
    }
    state.counters["Kurven"] = static_cast<double>(daten.legende.size());
}

void BM_Zeichnen1920x1080Tag(benchmark::State& state) {
    Zeichnen(state, Grafikmodus::Tag);
}
BENCHMARK(BM_Zeichnen1920x1080Tag)->Unit(benchmark::kMillisecond);

void BM_Zeichnen1920x1080Dauer(benchmark::State& state) {
    Zeichnen(state, Grafikmodus::Dauer);
}
BENCHMARK(BM_Zeichnen1920x1080Dauer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the window code run without a display. QApplication must exist
    // before any font or image is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
