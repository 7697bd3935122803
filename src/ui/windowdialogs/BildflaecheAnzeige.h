#pragma once
// Shows a picture box of the window dialogs as it stands and reports the pointer in the box's
// user units (the window plane's metres for the front views). Places given in user units are
// turned into the widget's pixels for the controls that lie on the picture.
#include <QWidget>

class BildflaecheBild;

class BildflaecheAnzeige : public QWidget {
    Q_OBJECT
public:
    BildflaecheAnzeige(const BildflaecheBild& bild, QWidget* parent = nullptr);

    // User units to the widget's pixels and back.
    QPointF Pixel(double x, double y) const;
    QPointF Einheiten(const QPointF& pixel) const;
    // A length in user units as pixels, along X and along Y.
    double PixelBreite(double laenge) const;
    double PixelHoehe(double laenge) const;
    // A length in pixels as user units along X and along Y.
    double EinheitenBreite(double pixel) const;
    double EinheitenHoehe(double pixel) const;

signals:
    void bewegt(float x, float y);
    void geklickt(float x, float y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    const BildflaecheBild& bild_;
};
