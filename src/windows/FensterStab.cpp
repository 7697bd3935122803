/*
 * Splits bar addresses into their two field addresses, measures a bar's drawn length and converts
 * bar sizes between numbers and the program's number text, for the header's templates used by
 * CPfosten and CRiegel.
 */
#include "windows/FensterStab.h"

#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"

#include <algorithm>
#include <charconv>

namespace FensterAdresse {
namespace {
std::size_t haelfte(const std::string& stabOrt)
{
    // For "1_2" (size 3) k is 1, giving "1" and "2"; for "121_122" (size 7) k is 3. An empty
    // address gives -0.5, and the guard below returns 0 for anything at or under zero.
    const double k = (static_cast<double>(stabOrt.size()) - 1.0) / 2.0;
    const std::int32_t gerundet = Zahlen::CLng(k);
    if (gerundet <= 0) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(gerundet), stabOrt.size());
}
} // namespace

std::string FeldLinks(const std::string& stabOrt) { return stabOrt.substr(0, haelfte(stabOrt)); }

std::string FeldRechts(const std::string& stabOrt)
{
    const std::size_t k = haelfte(stabOrt);
    // The right half is taken from the end, so it skips the "_" between the halves.
    return stabOrt.substr(stabOrt.size() - k);
}
} // namespace FensterAdresse

double FensterStabLaenge(double x1, double y1, double x2, double y2) { return MathModule::Abstand2D(x1, y1, x2, y2); }

namespace FensterStabMass {
// The shortest text that reads back as the same double, with the locale's decimal separator.
void Schreiben(std::string& ziel, double wert)
{
    char puffer[40];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
    ziel.assign(puffer, ende);
    for (char& c : ziel)
        if (c == '.') c = Zahlen::Dezimalzeichen();
}
double Lesen(const std::string& wert) { return Stringoperationen::TextZuZahl(wert); }
} // namespace FensterStabMass
