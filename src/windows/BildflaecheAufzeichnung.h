#pragma once
// A picture box that keeps what is drawn on it as a list of marks in user units, for tests and
// for callers that want the drawing as data. Texts are measured with fixed proportions of the
// font size (a digit of Arial: 0.556 em wide; a line 1.15 em high), so positions that depend on
// text sizes are reproducible without a font.
#include "windows/Bildflaeche.h"

#include <cstdint>
#include <string>
#include <vector>

class BildflaecheAufzeichnung : public Bildflaeche {
public:
    struct Linie {
        float x1, y1, x2, y2;
        std::uint32_t farbe;
        int breite = 1; // pixels
    };
    struct Text {
        std::string text;
        float x, y; // top-left corner
        std::uint32_t farbe;
        float schriftgroesse;
        bool deckend; // the background painted behind it
    };

    using Bildflaeche::Bildflaeche;

    // What the box shows now, in drawing order.
    std::vector<Linie> Linien;
    std::vector<Text> Texte;
    std::int32_t AnzahlLeeren = 0;

    static constexpr float ZeichenbreiteEm = 0.556f;
    static constexpr float ZeilenhoeheEm = 1.15f;

protected:
    void linieZeichnen(float x1, float y1, float x2, float y2) override;
    void textZeichnen(const std::string& text, float x, float y) override;
    void leeren() override;
    float textBreiteTwips(const std::string& text) const override;
    float textHoeheTwips(const std::string& text) const override;
};
