#pragma once
// The cases of the range check of typed values, for the check itself (core) and for its
// variants on a control (ui/common), which must give the same texts.
#include "core/Zahlen.h"

#include <cmath>
#include <vector>

struct EingabePruefenFall {
    Zahlen::DezimalArt art;
    const char* text;
    double min, max;
    const char* erwartet;
};

inline const std::vector<EingabePruefenFall>& EingabePruefenFaelle()
{
    constexpr Zahlen::DezimalArt K = Zahlen::DezimalArt::Komma;
    constexpr Zahlen::DezimalArt P = Zahlen::DezimalArt::Punkt;
    static const std::vector<EingabePruefenFall> faelle = {
        {K, "", 0, 10, "0"},      {K, "", 1, 10, "x"},       {K, "abc", 0, 10, "x"},
        {K, "2,5", 2, 3, "2,5"},  {K, "2.5", 2, 3, "2,5"},   {K, "3", 2, 3, "3"},
        {K, "2", 2, 3, "2"},      {K, "3.01", 2, 3, "x"},    {K, "1.000.000", 0, 10, "x"},
        {K, "1.000.000", 0, 1e7, "1000000"}, {K, "12.000", 0, 20, "x"}, {K, "12.000", 0, 20000, "12000"},
        {K, "1.2.3", -10, 10, "x"}, {K, "12abc", 0, 20, "x"},
        {K, "-", -10, 10, "x"},   {K, "?", -10, 10, "x"},    {K, " -1,5 ", -2, 0, "-1,5"},
        {P, "2,5", 2, 3, "2.5"},  {P, "1,2,3", 0, 1, "x"},   {P, "12,000", 0, 20000, "12000"},
        {P, "4", 0, std::nan(""), "x"},
        // An exponent after a grouped or foreign-separated mantissa reads two ways; blanks read
        // as the empty box does.
        {K, "1.234e3", 0, 1e7, "x"}, {K, "1.000E2", 0, 1e6, "x"}, {K, "1.234,5e1", 0, 1e6, "x"},
        {K, "1,5E3", 0, 1e4, "1,5E3"}, {K, " ", 0, 10, "0"},     {K, " \t ", 1, 10, "x"},
        {P, "1,234e3", 0, 1e7, "x"}, {P, "1,000E2", 0, 1e6, "x"}, {P, "1,234.5e1", 0, 1e6, "x"},
        {P, "1.5E3", 0, 1e4, "1.5E3"}, {P, " ", 0, 10, "0"},     {P, "", 0, 10, "0"}};
    return faelle;
}
