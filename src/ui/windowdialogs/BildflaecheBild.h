#pragma once
// A picture box of the window dialogs drawn into an image: one pixel for every 15 twips, white
// until drawn on. The image is the persistent drawing; a widget shows it as it stands.
#include "windows/Bildflaeche.h"

#include <QFont>
#include <QImage>

class BildflaecheBild : public Bildflaeche {
public:
    explicit BildflaecheBild(int breiteTwips = 7000, int hoeheTwips = 7000);

    const QImage& Bild() const { return bild_; }

protected:
    void linieZeichnen(float x1, float y1, float x2, float y2) override;
    void textZeichnen(const std::string& text, float x, float y) override;
    void leeren() override;
    void groesseGeaendert() override;
    float textBreiteTwips(const std::string& text) const override;
    float textHoeheTwips(const std::string& text) const override;

private:
    QFont schrift() const;
    static QColor farbe(std::uint32_t rgb);

    QImage bild_;
};
