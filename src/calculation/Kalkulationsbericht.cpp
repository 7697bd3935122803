#include "calculation/Kalkulationsbericht.h"

std::string Kalkulationsbericht::Text() const
{
    std::string text;
    for (const auto& s : Stuecke) text += s.Text;
    return text;
}

std::vector<std::string> Kalkulationsbericht::FetteTexte() const
{
    std::vector<std::string> texte;
    for (const auto& s : Stuecke)
        if (s.Fett) texte.push_back(s.Text);
    return texte;
}
