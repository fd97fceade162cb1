/*
 * Converts between layout units (twips, 1/1440 inch) and pixels and paints a computed graph or a
 * whole sheet. GrafikMalen maps graph coordinates linearly onto a pixel rectangle, draws each line
 * as a polyline and each text with its top-left corner at the mapped point. BlattMalen scales the
 * sheet's twips to pixels, shifts the painter down to the graph's top, lets GrafikMalen paint the
 * surface there, and then draws the colour fields and the sheet texts. A DPI of zero or less falls
 * back to 96 in every function.
 */
#include "fenster/Grafikmaler.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zarn {

namespace {

// Takes 0xRRGGBB. For example, 0x102030 gives red 16, green 32 and blue 48.
QColor Farbe(unsigned rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// Graph coordinates -> pixels of the painted rectangle.
struct Abbildung {
    double links, oben, sx, sy;
    // The y axis is flipped so that oben lands at pixel 0. With links 0, oben 10 and sx = sy = 20,
    // the point (2, 4) maps to (40, 120).
    QPointF operator()(const Grafikpunkt& p) const { return {(p.x - links) * sx, (oben - p.y) * sy}; }
};

} // namespace

QFont Grafikschrift() {
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPointSizeF(8.25);
    schrift.setBold(true);
    return schrift;
}

Textbreite TextbreiteFuer(const QFont& schrift, double dpiX) {
    // Twips per pixel: at 96 DPI this is 15.
    const double faktor = 1440.0 / (dpiX > 0 ? dpiX : 96.0);
    // The metrics belong to the screen the font was resolved for; copied so
    // the function can outlive the caller's objects.
    auto metrik = std::make_shared<QFontMetricsF>(schrift);
    // The closure holds the metrics through a shared_ptr, so every copy of the function keeps them
    // alive.
    return [metrik, faktor](const std::string& text) {
        return metrik->horizontalAdvance(QString::fromStdString(text)) * faktor;
    };
}

// For example, 640 pixels at 96 DPI give 640 × 1440 / 96 = 9600 twips.
Zeichenflaeche FlaecheInTwips(QSize pixel, double dpiX, double dpiY) {
    return {pixel.width() * 1440.0 / (dpiX > 0 ? dpiX : 96.0),
            pixel.height() * 1440.0 / (dpiY > 0 ? dpiY : 96.0)};
}

void GrafikMalen(QPainter& maler, const Grafikbild& bild, QSize groesse, const QFont& schrift) {
    maler.save();
    maler.fillRect(QRect(QPoint(0, 0), groesse), Qt::white);
    const double breite = bild.rechts - bild.links;
    const double hoehe = bild.oben - bild.unten;
    // Rejects zero, negative, NaN (every comparison with NaN is false) and infinite extents before
    // they are divided by, so the area stays plain white.
    if (!(breite > 0) || !(hoehe > 0) || !std::isfinite(breite) || !std::isfinite(hoehe)) {
        maler.restore();
        return;
    }
    // Pixels per graph unit: a 400-pixel width over a graph width of 20 gives sx = 20.
    const Abbildung abbilden{bild.links, bild.oben, groesse.width() / breite, groesse.height() / hoehe};

    // Antialiasing is off, so lines stay one crisp pixel wide.
    maler.setRenderHint(QPainter::Antialiasing, false);
    QPolygonF zug;
    for (const Grafiklinie& linie : bild.linien) {
        QPen stift(Farbe(linie.farbe));
        stift.setWidth(linie.breite);
        stift.setStyle(linie.gepunktet ? Qt::DotLine : Qt::SolidLine);
        stift.setCapStyle(Qt::FlatCap);
        stift.setJoinStyle(Qt::MiterJoin);
        maler.setPen(stift);
        zug.clear();
        zug.reserve(static_cast<qsizetype>(linie.punkte.size()));
        for (const Grafikpunkt& p : linie.punkte) {
            zug.append(abbilden(p));
        }
        maler.drawPolyline(zug);
    }

    maler.setFont(schrift);
    // The metrics are taken for the paint device, so the ascent matches the device's resolution,
    // not the screen's.
    const QFontMetricsF metrik(schrift, maler.device());
    for (const Grafiktext& text : bild.texte) {
        maler.setPen(Farbe(text.farbe));
        const QPointF oben = abbilden(text.obenLinks);
        // drawText places the baseline, so the ascent is added to put the text's top at the mapped
        // point.
        maler.drawText(QPointF(oben.x(), oben.y() + metrik.ascent()), QString::fromStdString(text.text));
    }
    maler.restore();
}

QSize BlattInPixel(const Grafikblatt& blatt, double dpiX, double dpiY) {
    const double fx = (dpiX > 0 ? dpiX : 96.0) / 1440.0;
    const double fy = (dpiY > 0 ? dpiY : 96.0) / 1440.0;
    // Rounds to whole pixels with at least 1. A sheet 14400 twips wide at 96 DPI is 960 pixels.
    return {std::max(1, static_cast<int>(std::lround(blatt.breite * fx))),
            std::max(1, static_cast<int>(std::lround(blatt.hoehe * fy)))};
}

void BlattMalen(QPainter& maler, const Grafikblatt& blatt, double dpiX, double dpiY, const QFont& schrift) {
    const double fx = (dpiX > 0 ? dpiX : 96.0) / 1440.0;
    const double fy = (dpiY > 0 ? dpiY : 96.0) / 1440.0;
    maler.save();
    maler.fillRect(QRect(QPoint(0, 0), BlattInPixel(blatt, dpiX, dpiY)), Qt::white);
    const int grafikOben = static_cast<int>(std::lround(blatt.grafikOben * fy));
    const QSize flaeche(std::max(1, static_cast<int>(std::lround(blatt.flaeche.breite * fx))),
                        std::max(1, static_cast<int>(std::lround(blatt.flaeche.hoehe * fy))));
    // GrafikMalen paints from 0,0, so the painter is shifted to the graph's top and shifted back
    // after it returns. GrafikMalen restores only its own saved state.
    maler.translate(0, grafikOben);
    GrafikMalen(maler, blatt.bild, flaeche, schrift);
    maler.translate(0, -grafikOben);

    maler.setPen(QColor(0x80, 0x80, 0x80));
    for (const Farbfeld& f : blatt.felder) {
        maler.setBrush(Farbe(f.farbe));
        // One pixel is taken off each side because a rectangle of width w drawn with a one-pixel
        // pen covers w + 1 pixels, so the outline stays inside the field.
        maler.drawRect(QRectF(f.links * fx, f.oben * fy, f.breite * fx - 1, f.hoehe * fy - 1));
    }
    maler.setBrush(Qt::NoBrush);
    maler.setFont(schrift);
    const QFontMetricsF metrik(schrift, maler.device());
    for (const Grafiktext& text : blatt.texte) {
        maler.setPen(Farbe(text.farbe));
        // Sheet texts are already in twips and are scaled directly, not through the graph's
        // mapping.
        maler.drawText(QPointF(text.obenLinks.x * fx, text.obenLinks.y * fy + metrik.ascent()),
                       QString::fromStdString(text.text));
    }
    maler.restore();
}

} // namespace zarn
