#pragma once
// A small conservatory built by hand (no segment models, no 3D view) and a program folder in a
// temporary folder with the calculation settings file and the profile index, for the price
// calculation and the take-off. Numbers use the decimal point.
#include "calculation/Preiskalkulation.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "scene/ColEinzelteil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace kalktest {

namespace T = TALVDeklarationen;

inline std::shared_ptr<CEinzelteil> teil(const std::string& art, double x1, double y1, double z1, double x2, double y2,
                                         double z2)
{
    auto t = std::make_shared<CEinzelteil>();
    t->Art = art;
    t->x1 = x1, t->y1 = y1, t->z1 = z1, t->x2 = x2, t->y2 = y2, t->z2 = z2;
    return t;
}
// A part of this kind and length along X, at height z (distinct z: distinct members).
inline std::shared_ptr<CEinzelteil> stab(const std::string& art, double laenge, double z = 0)
{
    return teil(art, 0, 0, z, laenge, 0, z);
}

class Kalkulationstest : public ::testing::Test {
protected:
    testsupport::TempDir ordner;
    CWintergarten wg;
    Preiskalkulation::Quellen quellen;

    void SetUp() override
    {
        T::ProgrammPfad = ordner.str();
        T::Sprache = "Deutsch";
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
        quellen.Einstellungsdatei = ordner.str() + "standards/Kalkulationsgrundlage.ini";
        quellen.Profilindex = ordner.str() + "Profile/profilsysteme.ini";
        quellen.Positionstabelle = "AN1Positionen";
        einstellungen("");
    }

    // The settings file; without a VAT rate of its own it gets 0 % (the first section of a name
    // counts), so the sums are complete.
    void einstellungen(const std::string& text) { einstellungenRoh(text + "\n[MwSt]\nProzent=0\n"); }
    void einstellungenRoh(const std::string& text) { testsupport::writeFile(quellen.Einstellungsdatei, text); }
    void datei(const std::string& relativ, const std::string& text) { testsupport::writeFile(ordner / relativ, text); }

    // A segment with a rectangular floor of breite × tiefe metres.
    CSegment& segment(const std::string& name, double breite = 0, double tiefe = 0, const std::string& wo = "links")
    {
        auto s = wg.Segmente.Add();
        s->Bezeichnung = name, s->wo = wo, s->TALV = &wg;
        if (breite > 0 && tiefe > 0) {
            s->AddPunkt(0, 0, 0), s->AddPunkt(breite, 0, 0), s->AddPunkt(breite, tiefe, 0), s->AddPunkt(0, tiefe, 0);
            s->AnzFussbodenPunkte = 4;
        }
        return *s;
    }
    // A facade element of the segment holding a window position.
    CFassadenelement& element(CSegment& s, std::int32_t position, float glas = 0, std::int32_t felder = 0)
    {
        auto& fassade = s.Fassaden.Count() ? *s.Fassaden.Item(1) : *s.Fassaden.Add();
        auto e = fassade.Fassadenelemente.Add();
        e->ID_Position = position, e->Glas_m2 = glas, e->AnzFelder = felder;
        return *e;
    }

    Kalkulationsbericht lauf() { return Preiskalkulation::Berechnen(wg, quellen); }
};

inline std::string leer(std::size_t n) { return std::string(n, ' '); }

// The lines of a report text (without their line breaks).
inline std::vector<std::string> alleZeilen(const std::string& text)
{
    std::vector<std::string> z;
    std::size_t anfang = 0;
    for (std::size_t p; (p = text.find("\r\n", anfang)) != std::string::npos; anfang = p + 2)
        z.push_back(text.substr(anfang, p - anfang));
    if (anfang < text.size()) z.push_back(text.substr(anfang));
    return z;
}
// Whether a line is the reckoning under an amount (indented by six, where the sums stand further in).
inline bool istRechnung(const std::string& zeile)
{
    return zeile.size() > 6 && zeile.rfind(leer(6), 0) == 0 && zeile[6] != ' ';
}
// The lines without the reckonings under the amounts.
// The note under the sums as it reads: the lines it is broken into joined by blanks.
inline std::string hinweisText(const Kalkulationsbericht& b)
{
    std::string t = b.FetteTexte().back();
    for (std::size_t i; (i = t.find("\r\n")) != std::string::npos;) t.replace(i, 2, " ");
    return t;
}

inline std::vector<std::string> zeilen(const std::string& text)
{
    auto z = alleZeilen(text);
    z.erase(std::remove_if(z.begin(), z.end(), istRechnung), z.end());
    return z;
}

} // namespace kalktest
