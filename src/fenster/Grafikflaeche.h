#pragma once
// The graph window's drawing surface G: keeps the last picture the window
// drew, paints it, and reports the mouse to the window for the readout;
// its context menu saves or copies the picture.

#include <QImage>
#include <QWidget>

namespace zarn {

class Grafik;

class Grafikflaeche final : public QWidget {
public:
    explicit Grafikflaeche(Grafik& grafik);

    void BildSetzen(QImage bild);
    const QImage& Bild() const { return bild_; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    Grafik& grafik_;
    QImage bild_;
};

} // namespace zarn
