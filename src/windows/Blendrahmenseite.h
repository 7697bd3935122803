#pragma once
// The seven members of one side's frame widening in CFenster, so that the accessory walk that
// fills them and the widening's builder that reads them name each side's members in one place.
#include "windows/CFenster.h"

#include <string>

struct Blendrahmenseite {
    double CFenster::*m1;
    double CFenster::*m2;
    double CFenster::*m3;
    std::string CFenster::*lage;
    double CFenster::*einbaumass1;
    double CFenster::*einbaumass2;
    double CFenster::*einbaumass3;
};

inline constexpr Blendrahmenseite BlendrahmenseiteO{
    &CFenster::BlendrahmenM1o,          &CFenster::BlendrahmenM2o,          &CFenster::BlendrahmenM3o,
    &CFenster::BlendrahmenLageo,        &CFenster::BlendrahmenEinbaumass1o, &CFenster::BlendrahmenEinbaumass2o,
    &CFenster::BlendrahmenEinbaumass3o};
inline constexpr Blendrahmenseite BlendrahmenseiteU{
    &CFenster::BlendrahmenM1u,          &CFenster::BlendrahmenM2u,          &CFenster::BlendrahmenM3u,
    &CFenster::BlendrahmenLageu,        &CFenster::BlendrahmenEinbaumass1u, &CFenster::BlendrahmenEinbaumass2u,
    &CFenster::BlendrahmenEinbaumass3u};
inline constexpr Blendrahmenseite BlendrahmenseiteL{
    &CFenster::BlendrahmenM1l,          &CFenster::BlendrahmenM2l,          &CFenster::BlendrahmenM3l,
    &CFenster::BlendrahmenLagel,        &CFenster::BlendrahmenEinbaumass1l, &CFenster::BlendrahmenEinbaumass2l,
    &CFenster::BlendrahmenEinbaumass3l};
inline constexpr Blendrahmenseite BlendrahmenseiteR{
    &CFenster::BlendrahmenM1r,          &CFenster::BlendrahmenM2r,          &CFenster::BlendrahmenM3r,
    &CFenster::BlendrahmenLager,        &CFenster::BlendrahmenEinbaumass1r, &CFenster::BlendrahmenEinbaumass2r,
    &CFenster::BlendrahmenEinbaumass3r};

// The side named by its letter, compared exactly: "o" top, "u" bottom, "l" left, "r" right;
// nullptr for any other text.
inline const Blendrahmenseite* BlendrahmenseiteVon(const std::string& wo)
{
    if (wo == "o") return &BlendrahmenseiteO;
    if (wo == "u") return &BlendrahmenseiteU;
    if (wo == "l") return &BlendrahmenseiteL;
    if (wo == "r") return &BlendrahmenseiteR;
    return nullptr;
}
