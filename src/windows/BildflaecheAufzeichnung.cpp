/*
 * Stores each line and text with the colour, width and font state at the moment of the call. Texts
 * are measured with fixed em ratios.
 */
#include "windows/BildflaecheAufzeichnung.h"

namespace {
// 1440 twips per inch divided by 72 points per inch.
constexpr float TwipsJePunkt = 20.0f;
}

void BildflaecheAufzeichnung::linieZeichnen(float x1, float y1, float x2, float y2)
{
    Linien.push_back({x1, y1, x2, y2, ForeColor, DrawWidth});
}

void BildflaecheAufzeichnung::textZeichnen(const std::string& text, float x, float y)
{
    Texte.push_back({text, x, y, ForeColor, FontSize, !FontTransparent});
}

void BildflaecheAufzeichnung::leeren()
{
    Linien.clear();
    Texte.clear();
    // Counts clears, so a caller can see that Cls ran.
    ++AnzahlLeeren;
}

float BildflaecheAufzeichnung::textBreiteTwips(const std::string& text) const
{
    // Example: 5 characters at FontSize 6 give 5·0.556·6·20 = 333.6 twips.
    return static_cast<float>(text.size()) * ZeichenbreiteEm * FontSize * TwipsJePunkt;
}

float BildflaecheAufzeichnung::textHoeheTwips(const std::string&) const
{
    return ZeilenhoeheEm * FontSize * TwipsJePunkt;
}
