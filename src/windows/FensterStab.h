#pragma once
// Mullions (CPfosten, vertical bars between width parts) and transoms (CRiegel, horizontal bars
// between height parts). Both are addressed by their two neighbouring fields joined by "_", the
// left or upper field first ("1_2", "121_122"); the two records differ only in how they hold the
// profile's width and depth: the mullion as text in the program's number format, the transom as
// a number.
#include "windows/Farbtextur.h"
#include "windows/FensterSammlung.h"

#include <cstdint>
#include <string>

namespace FensterAdresse {
// The first and the last half of a bar address: k = (length - 1) / 2, rounded half to even.
std::string FeldLinks(const std::string& stabOrt);
std::string FeldRechts(const std::string& stabOrt);
} // namespace FensterAdresse

// The one writer and reader of bar sizes: a mullion keeps them as text in the program's number
// format, as the shortest text that reads back as the same number (with TextZuZahl), a transom
// as numbers.
namespace FensterStabMass {
inline void Schreiben(double& ziel, double wert) { ziel = wert; }
void Schreiben(std::string& ziel, double wert);
inline double Lesen(double wert) { return wert; }
double Lesen(const std::string& wert);
} // namespace FensterStabMass

template <typename Mass>
class FensterStab {
public:
    std::string Ort;
    Mass Breite{};
    Mass Tiefe{};
    std::string Index;
    std::int32_t ID = 0;
    Farbtextur TexturInnen;
    Farbtextur TexturAussen;
    // Centre line in the window plane, set when the bar is drawn; 0 until then.
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    // Left field of a mullion, upper field of a transom.
    std::string GetFeldLinks() const { return FensterAdresse::FeldLinks(Ort); }
    // Right field of a mullion, lower field of a transom.
    std::string GetFeldRechts() const { return FensterAdresse::FeldRechts(Ort); }
    double GetLaenge() const;

    // Width and depth of the bar profile in metres, whichever way the record holds them.
    void MasseSetzen(double breite, double tiefe)
    {
        FensterStabMass::Schreiben(Breite, breite);
        FensterStabMass::Schreiben(Tiefe, tiefe);
    }
    double BreiteWert() const { return FensterStabMass::Lesen(Breite); }
    double TiefeWert() const { return FensterStabMass::Lesen(Tiefe); }
};

class CPfosten : public FensterStab<std::string> {};
class CRiegel : public FensterStab<double> {};
class ColPfosten : public FensterSammlung<CPfosten> {};
class ColRiegel : public FensterSammlung<CRiegel> {};

double FensterStabLaenge(double x1, double y1, double x2, double y2);

template <typename Mass>
double FensterStab<Mass>::GetLaenge() const
{
    return FensterStabLaenge(x1, y1, x2, y2);
}
