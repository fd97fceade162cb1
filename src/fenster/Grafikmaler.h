#pragma once
// Draws a computed graph (Grafikgeometrie.h) with a QPainter: the shapes
// are mapped from graph coordinates onto the painter's rectangle and drawn
// as they are. Used for the window's surface, for saved PNG and SVG files
// and for the clipboard.

#include "grafik/Grafikblatt.h"
#include "grafik/Grafikgeometrie.h"

#include <QFont>
#include <QSize>

class QPainter;
class QPaintDevice;

namespace zarn {

// The window font of the graph: bold sans serif, 8.25 points.
QFont Grafikschrift();

// Text width in layout units (1/1440 inch) with the given font and DPI.
Textbreite TextbreiteFuer(const QFont& schrift, double dpiX);

// Layout-unit size of a surface of this many pixels.
Zeichenflaeche FlaecheInTwips(QSize pixel, double dpiX, double dpiY);

// Clears the rectangle 0,0..groesse to white and draws the graph.
void GrafikMalen(QPainter& maler, const Grafikbild& bild, QSize groesse, const QFont& schrift);

// Pixel size of a sheet at the given DPI.
QSize BlattInPixel(const Grafikblatt& blatt, double dpiX, double dpiY);

// Draws the whole sheet (title, surface, legend fields and lower legend)
// into the rectangle 0,0..BlattInPixel.
void BlattMalen(QPainter& maler, const Grafikblatt& blatt, double dpiX, double dpiY, const QFont& schrift);

} // namespace zarn
