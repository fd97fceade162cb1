// The graph window's picture leaving the window: the whole sheet (title
// line, graph and legend) saved as PNG or SVG, or copied to the clipboard.

#include "basis/NeueDatei.h"
#include "fenster/Fensterhilfen.h"
#include "fenster/Grafik.h"
#include "fenster/Grafikflaeche.h"
#include "fenster/Grafikmaler.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace zarn {
namespace {

// The picture's types in the program's form of a file filter.
constexpr const char* kBildfilter = "PNG-Bild (*.png)|*.png|SVG-Grafik (*.svg)|*.svg";

} // namespace

QImage Grafik::Bild() const {
    return g_->Bild();
}

Grafikblatt Grafik::Blatt() const {
    return GrafikBlatt(daten_, Ansicht());
}

QImage Grafik::BlattBild() const {
    const Grafikblatt blatt = Blatt();
    const double dpiX = LogischeDpi(this, true);
    const double dpiY = LogischeDpi(this, false);
    QImage bild(BlattInPixel(blatt, dpiX, dpiY), QImage::Format_RGB32);
    QPainter maler(&bild);
    BlattMalen(maler, blatt, dpiX, dpiY, Grafikschrift());
    return bild;
}

bool Grafik::BildSpeichern(const std::filesystem::path& datei) {
    // The whole sheet (title, graph, legend), drawn from the data the
    // window shows; into memory first, the file is then written by the one
    // writer of the program, with its rule for links and targets that are
    // no files.
    QByteArray bytes;
    QBuffer ziel(&bytes);
    ziel.open(QIODevice::WriteOnly);
    const QString endung = QString::fromStdString(datei.extension().string()).toLower();
    if (endung == QLatin1String(".svg")) {
        const Grafikblatt blatt = Blatt();
        const double dpiX = LogischeDpi(this, true);
        const double dpiY = LogischeDpi(this, false);
        const QSize groesse = BlattInPixel(blatt, dpiX, dpiY);
        QSvgGenerator svg;
        svg.setOutputDevice(&ziel);
        svg.setSize(groesse);
        svg.setViewBox(QRect(QPoint(0, 0), groesse));
        svg.setResolution(static_cast<int>(std::lround(dpiX)));
        svg.setTitle(windowTitle());
        QPainter maler;
        if (!maler.begin(&svg)) {
            return false;
        }
        BlattMalen(maler, blatt, dpiX, dpiY, Grafikschrift());
        maler.end();
    } else if (!BlattBild().save(&ziel, "PNG")) {
        return false;
    }
    ziel.close();
    return DateiAtomarErsetzen(datei,
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .has_value();
}

void Grafik::BildSpeichern_Click() {
    const auto datei =
        anwendung_.plattform.DateiSpeichernWaehlen("Bild speichern", "Anbietervergleich.png", kBildfilter);
    if (!datei) {
        return;
    }
    std::filesystem::path ziel = *datei;
    if (ziel.extension().empty()) {
        ziel += ".png";
    }
    if (!BildSpeichern(ziel)) {
        anwendung_.plattform.Meldung("Das Bild konnte nicht gespeichert werden:\n" + ziel.string(),
                                     Symbol::Fehler);
    }
}

void Grafik::BildKopieren() {
    if (!g_->Bild().isNull()) {
        QApplication::clipboard()->setImage(BlattBild());
    }
}

} // namespace zarn
